// The series voltage divider's handlers over field texts: the formulas, the empty-field test
// before any space is removed, and divisions by zero written like any result.
#include "handlers/seriesdivider.h"
#include "handlertable.h"

#include <QTest>

using fields::FieldTexts;
using fields::NoResult;
using namespace seriesdivider;

// Runs the divider's solve on plain field texts, without widgets, and compares the texts it
// leaves. The fields are Vin, R1, R2 and Vout in that order, tied by Vout = Vin × R2 / (R1 + R2);
// the target is the one computed from the other three. solve_data() gives the target with the
// texts before and after, and solve() passes Solve to the shared checker that goes through them.
// emptyFieldChangesNothing() covers the other way out, where an input is empty and all texts must
// stay.
class TestSeriesDivider : public QObject {
    Q_OBJECT

private slots:
    void solve_data();
    void solve();
    void emptyFieldChangesNothing();
};

void TestSeriesDivider::solve_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QStringList>("before"); // Txt(0) to Txt(3)
    QTest::addColumn<QStringList>("after");

    // Stands in the target's own field, whose old text must not matter.
    const QString any = "abc";
    QTest::newRow("worked example")
        << kExample.target << tests::exampleBefore(kExample) << tests::exampleAfter(kExample);
    QTest::newRow("Vin") << 0 << QStringList{any, "1000", "1000", "2.5"}
                         << QStringList{"5.", "1000", "1000", "2.5"};
    QTest::newRow("R1") << 1 << QStringList{"12", any, "1000", "3"}
                        << QStringList{"12", "3000.", "1000", "3"};
    QTest::newRow("R2") << 2 << QStringList{"5", "3000", any, "1.25"}
                        << QStringList{"5", "3000", "1000.", "1.25"};
    // 1 × 1000 / 2000: a result below 1 is written without its leading zero, and a whole one keeps
    // its point, as in "5." above.
    QTest::newRow("half") << 3 << QStringList{"1", "1000", "1000", ""}
                          << QStringList{"1", "1000", "1000", ".5"};
    QTest::newRow("12V 10k 4k7") << 3 << QStringList{"12", "10000", "4700", "7"}
                                 << QStringList{"12", "10000", "4700", "3.84"};
    // 10000 × (5 − 3.3) / 3.3 = 5151.515, rounded to two decimals.
    QTest::newRow("R1 for 3.3V") << 1 << QStringList{"5", "", "10000", "3.3"}
                                 << QStringList{"5", "5151.52", "10000", "3.3"};
    QTest::newRow("R2 for 5V") << 2 << QStringList{"12", "1000", "", "5"}
                               << QStringList{"12", "1000", "714.29", "5"};
    // 1000 × (5 − 10) / 10 = −500: a negative resistance is written like any other result.
    QTest::newRow("Vout above Vin")
        << 1 << QStringList{"5", any, "1000", "10"} << QStringList{"5", "-500.", "1000", "10"};
    QTest::newRow("negative Vin") << 3 << QStringList{"-5", "1000", "1000", any}
                                  << QStringList{"-5", "1000", "1000", "-2.5"};
    // Reading stops at the letter, so the k does not multiply: 5 × 10 / (4.7 + 10) = 3.40, written
    // without the last zero.
    QTest::newRow("letters not read")
        << 3 << QStringList{"5", "4.7k", "10k", any} << QStringList{"5", "4.7k", "10k", "3.4"};
    QTest::newRow("spaces removed")
        << 3 << QStringList{"5", "1 000", "2000", any} << QStringList{"5", "1000", "2000", "3.33"};
    // The two blanks pass the empty test, as it sees the text before its spaces go. R2 then reads
    // as 0, and the result 0 is written as a lone point.
    QTest::newRow("blanks only read as 0")
        << 3 << QStringList{" 5 ", "1000", "  ", " x "} << QStringList{"5", "1000", "", "."};
    // 1e39 exceeds a single's largest value, about 3.4e38, and reads as infinity; 5 × 1000 / ∞ is
    // 0.
    QTest::newRow("beyond single is infinite")
        << 3 << QStringList{"5", "1e39", "1000", any} << QStringList{"5", "1e39", "1000", "."};
    QTest::newRow("beyond double is infinite")
        << 3 << QStringList{"5", "1e400", "1000", any} << QStringList{"5", "1e400", "1000", "."};
    QTest::newRow("beyond double, negative") << 0 << QStringList{any, "-1e400", "1000", "2.5"}
                                             << QStringList{"-∞", "-1e400", "1000", "2.5"};
    QTest::newRow("earlier result overwritten")
        << 3 << QStringList{"5", "1000", "2000", "9."} << QStringList{"5", "1000", "2000", "3.33"};
    // Full-width digits are read as numbers, but their fields keep them as typed.
    QTest::newRow("full-width digits") << 3 << QStringList{"５", "１０００", "2000", any}
                                       << QStringList{"５", "１０００", "2000", "3.33"};
    // Divisions by zero are not checked: the display form of the value is written.
    QTest::newRow("Vin with R2 0")
        << 0 << QStringList{any, "1000", "0", "2.5"} << QStringList{"∞", "1000", "0", "2.5"};
    QTest::newRow("R1 with Vout 0")
        << 1 << QStringList{"5", any, "1000", "0"} << QStringList{"5", "∞", "1000", "0"};
    // −1000 × 5 / (5 − 5): the sign of R1 carries over to the infinity.
    QTest::newRow("R2 with Vin = Vout")
        << 2 << QStringList{"5", "-1000", any, "5"} << QStringList{"5", "-1000", "-∞", "5"};
    QTest::newRow("Vout 0 / 0") << 3 << QStringList{"5", "0", "0", any}
                                << QStringList{"5", "0", "0", "未定义"};
    QTest::newRow("infinity times 0")
        << 0 << QStringList{any, "1000", "0", "0"} << QStringList{"未定义", "1000", "0", "0"};
}

void TestSeriesDivider::solve()
{
    tests::verifySolve(Solve);
}

void TestSeriesDivider::emptyFieldChangesNothing()
{
    for (int k = 0; k < kQuantities; ++k) {
        QStringList before = {" 5 ", " 1 000", "2 000 ", "abc"};
        // Empties the field after the target, wrapping from Vout to Vin, so the empty one is an
        // input in every round.
        before[(k + 1) % kQuantities] = "";
        FieldTexts fields(before);

        Solve(fields, Quantity(k));

        QCOMPARE(tests::allTexts(fields), before);
        // The comparison above can't see a field rewritten with the text it already had; the
        // written flags can.
        for (int i = 0; i < kQuantities; ++i)
            QVERIFY(!fields.written(i));
    }
}

QTEST_MAIN(TestSeriesDivider)
#include "tst_seriesdivider.moc"
