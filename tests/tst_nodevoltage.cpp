// The node voltage handlers over field texts: the arithmetic, what a solve leaves in the six
// fields, where each kind of failure shows, and the empty-field test.
#include "handlers/nodevoltage.h"
#include "handlertable.h"

#include <QTest>

using fields::FieldTexts;
using fields::NoResult;
using namespace nodevoltage;

class TestNodeVoltage : public QObject {
    Q_OBJECT

private slots:
    void solve_data();
    void solve();
    void checkE_data();
    void checkE();
};

void TestNodeVoltage::solve_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QStringList>("before"); // TV1, TV2, TV3, TR1, TR2, TR3
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<NoResult>("why");
    QTest::addColumn<int>("field"); // where the reason belongs

    const NoResult none = NoResult::None;
    const NoResult zero = NoResult::ZeroDivisor;
    const NoResult range = NoResult::OutOfRange;
    const NoResult nan = NoResult::NotANumber;
    const NoResult beyond = NoResult::NumberBeyondRange;
    const QString any = "abc";
    const QString old = "old";
    // The texts after a solve that changes no field but its target: with its result, or kept
    // with no result.
    const auto solved = [](QStringList texts, int target, const QString& result) {
        texts[target] = result;
        return texts;
    };

    QTest::newRow("worked example") << kExample.target << tests::exampleBefore(kExample)
                                    << tests::exampleAfter(kExample) << none << -1;
    QTest::newRow("V1") << int(V1) << QStringList{any, "6", "8", "2", "3", "6"}
                        << QStringList{"12.", "6", "8", "2", "3", "6"} << none << -1;
    QTest::newRow("V2") << int(V2) << QStringList{"12", any, "8", "2", "3", "6"}
                        << QStringList{"12", "6.", "8", "2", "3", "6"} << none << -1;
    QTest::newRow("R1") << int(R1) << QStringList{"12", "6", "8", any, "3", "6"}
                        << QStringList{"12", "6", "8", "2.", "3", "6"} << none << -1;
    QTest::newRow("R2") << int(R2) << QStringList{"12", "6", "8", "2", any, "6"}
                        << QStringList{"12", "6", "8", "2", "3.", "6"} << none << -1;
    QTest::newRow("R3") << int(R3) << QStringList{"12", "6", "8", "2", "3", any}
                        << QStringList{"12", "6", "8", "2", "3", "6."} << none << -1;
    QTest::newRow("V3 sums through text")
        << int(V3) << QStringList{"5", "0", any, "1000", "1000", "1000"}
        << QStringList{"5", "0", "1.67", "1000", "1000", "1000"} << none << -1;
    QTest::newRow("R3 from the rounded V3")
        << int(R3) << QStringList{"5", "0", "1.67", "1000", "1000", any}
        << QStringList{"5", "0", "1.67", "1000", "1000", "1006.02"} << none << -1;
    // Each sum rounded to seven digits: without the text, the quotient would show ".88".
    QTest::newRow("V3 from seven-digit sums")
        << int(V3) << QStringList{"5", "3", any, "3300", "6800", "560"}
        << QStringList{"5", "3", ".87", "3300", "6800", "560"} << none << -1;
    QTest::newRow("V3 7.91") << int(V3) << QStringList{"12", "5", any, "1000", "2000", "3000"}
                             << QStringList{"12", "5", "7.91", "1000", "2000", "3000"} << none
                             << -1;
    QTest::newRow("V3 negative source")
        << int(V3) << QStringList{"12", "-6", any, "1", "1", "1"}
        << QStringList{"12", "-6", "2.", "1", "1", "1"} << none << -1;
    QTest::newRow("negative resistance")
        << int(R3) << QStringList{"12", "6", "10", "2", "3", any}
        << QStringList{"12", "6", "10", "2", "3", "-30."} << none << -1;
    QTest::newRow("R1 zero") << int(R1) << QStringList{"8", "6", "8", any, "3", "6"}
                             << QStringList{"8", "6", "8", ".", "3", "6"} << none << -1;
    const QStringList tiny = {"1e30", "1e30", "1e-30", "1", "1", old};
    QTest::newRow("too small is zero, no failure")
        << int(R3) << tiny << solved(tiny, R3, ".") << none << -1;
    const QStringList large = {old, "2e38", "1e38", "1", "1", "1"};
    QTest::newRow("large, still a single")
        << int(V1) << large << solved(large, V1, "1" + QString(38, '0') + ".") << none << -1;

    // Spaces and the empty-field test.
    QTest::newRow("spaces removed") << int(V1) << QStringList{any, "6", "8", "2", "3", " 6 "}
                                    << QStringList{"12.", "6", "8", "2", "3", "6"} << none << -1;
    QTest::newRow("empty target") << int(V3) << QStringList{"12", "6", "", "2", "3", "6"}
                                  << QStringList{"12", "6", "8.", "2", "3", "6"} << none << -1;
    QTest::newRow("spaces in the target")
        << int(R2) << QStringList{"1 2", "6", "8", "2", " 9 9 ", "6"}
        << QStringList{"12", "6", "8", "2", "3.", "6"} << none << -1;
    // A source empty, or blanks only: nothing is written or told, the spaces stay removed.
    QTest::newRow("source empty") << int(V3) << QStringList{"12", "", "x", "2", "3", "6"}
                                  << QStringList{"12", "", "x", "2", "3", "6"} << none << -1;
    QTest::newRow("source spaces only")
        << int(R1) << QStringList{" 1 2", "6", "8", "o l d", "3", "  "}
        << QStringList{"12", "6", "8", "old", "3", ""} << none << -1;
    QTest::newRow("empty before a bad number")
        << int(V1) << QStringList{"", "1k", "", "2", "3", "6"}
        << QStringList{"", "1k", "", "2", "3", "6"} << none << -1;

    // No result: the target keeps its text, the reason is told. A zero divisor, its infinity
    // kept to the end.
    const auto failed = [&](const char* name, Quantity target, const QStringList& before,
                            NoResult why, int field) {
        QTest::newRow(name) << int(target) << before << before << why << field;
    };
    failed("V1, R3 zero", V1, {old, "6", "8", "2", "3", "0"}, zero, V1);
    failed("V2, R1 zero", V2, {"12", old, "8", "0", "3", "6"}, zero, V2);
    failed("V3, R2 zero in the first sum", V3, {"12", "6", old, "2", "0", "6"}, zero, V3);
    failed("V3, minus zero", V3, {"12", "6", old, "2", "3", "-0"}, zero, V3);
    failed("R1, no current through R1", R1, {"12", "6", "4", old, "3", "6"}, zero, R1);
    QTest::newRow("R3 zero in the first sum")
        << int(V3) << QStringList{"12", "6", " 4 2 ", "2", "3", "0"}
        << QStringList{"12", "6", "42", "2", "3", "0"} << zero << int(V3);
    // An infinity that a later division turns into 0.
    failed("R1, R3 zero vanishes", R1, {"12", "6", "8", old, "3", "0"}, zero, R1);
    failed("R2, R1 zero vanishes", R2, {"12", "6", "8", "0", old, "6"}, zero, R2);
    failed("R3, R2 zero vanishes", R3, {"12", "6", "8", "2", "0", old}, zero, R3);
    // 0 ÷ 0.
    failed("R1, 0 / 0", R1, {"4", "6", "4", old, "3", "6"}, zero, R1);
    failed("R3, 0 / 0", R3, {"0", "0", "0", "2", "3", old}, zero, R3);

    // Beyond a single at each of the three points of V3, and at the end of the others.
    failed("V3, first sum", V3, {"12", "6", old, "1e-39", "3", "6"}, range, V3);
    failed("V3, second sum", V3, {"3e38", "0", old, ".5", "-.5", "1"}, range, V3);
    failed("V3, quotient", V3, {"10", "0", old, "1", "-1", "1e38"}, range, V3);
    failed("V1, product", V1, {old, "0", "3e38", "3e38", "1", "1"}, range, V1);
    failed("R3, quotient", R3, {"3e38", "2e38", "3e38", "1", "3e38", old}, range, R3);

    // Sources that are not one number; the first in field order is told, the target never
    // read, the stripped spaces stay removed.
    QTest::newRow("1k in a source")
        << int(V3) << QStringList{"12", "6", old, "1k", " 3", "6"}
        << QStringList{"12", "6", old, "1k", "3", "6"} << nan << int(R1);
    failed("first of two", V3, {"12", "x", old, "1k", "3", "6"}, nan, V2);
    failed("first of the sources", R3, {"12", "6", "8", "x", "1k", old}, nan, R1);
    // A number too large for a single is a number all the same, unlike the text around it.
    failed("beyond a single", R1, {"12", "6", "8", old, "1e39", "6"}, beyond, R2);
    QTest::newRow("number beyond a single, stripped")
        << int(R3) << QStringList{"12", "6", "8", "2", " 1e39", old}
        << QStringList{"12", "6", "8", "2", "1e39", old} << beyond << int(R2);
    failed("beyond a double", R1, {"12", "6", "8", old, "3", "-1e400"}, beyond, R3);
    failed("beyond a single, then letters", R1, {"12", "6", "8", old, "1e39V", "6"}, nan, R2);
    QTest::newRow("letters in the target")
        << int(R2) << QStringList{"12", "6", "8", "2", "x", "6"}
        << QStringList{"12", "6", "8", "2", "3.", "6"} << none << -1;
}

void TestNodeVoltage::solve()
{
    tests::verifySolve(Solve, true);
}

void TestNodeVoltage::checkE_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("all filled") << int(V1) << QStringList{" 1", "2 ", "3", "4", "5", "6"} << true
                                << QStringList{"1", "2", "3", "4", "5", "6"};
    QTest::newRow("target empty") << int(R3) << QStringList{"1", "2", "3", "4", "5", ""} << true
                                  << QStringList{"1", "2", "3", "4", "5", ""};
    QTest::newRow("target spaces") << int(R3) << QStringList{"1", "2", "3", "4", "5", "  "} << true
                                   << QStringList{"1", "2", "3", "4", "5", ""};
    QTest::newRow("source empty") << int(V1) << QStringList{"1 ", "2", "", "4", "5", " 6"} << false
                                  << QStringList{"1", "2", "", "4", "5", "6"};
    QTest::newRow("source spaces only") << int(R2) << QStringList{"1", " ", "3", "4", "5", "6 "}
                                        << false << QStringList{"1", "", "3", "4", "5", "6"};
    QTest::newRow("tab stays") << int(V3) << QStringList{"\t", "2", "", "4", "5", "6"} << true
                               << QStringList{"\t", "2", "", "4", "5", "6"};
}

void TestNodeVoltage::checkE()
{
    QFETCH(int, target);
    QFETCH(QStringList, before);
    QFETCH(bool, filled);
    QFETCH(QStringList, after);
    FieldTexts fields(before);

    QCOMPARE(CheckE(fields, Quantity(target)), filled);

    for (int i = 0; i < kQuantities; ++i) {
        QCOMPARE(fields.text(i), after[i]);
        QVERIFY(fields.written(i));
    }

    // A solve that finds a field empty stays silent and writes nothing more.
    FieldTexts solved(before);
    Solve(solved, Quantity(target));
    if (!filled) {
        for (int i = 0; i < kQuantities; ++i)
            QCOMPARE(solved.text(i), after[i]);
        QCOMPARE(solved.noResult(), NoResult::None);
    }
}

QTEST_MAIN(TestNodeVoltage)
#include "tst_nodevoltage.moc"
