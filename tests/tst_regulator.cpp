// The adjustable regulator's handlers over field texts: the formulas in doubles, which fields
// are stripped and tested, and where each kind of failure shows.
#include "handlers/regulator.h"
#include "handlertable.h"

#include <QTest>

using fields::FieldTexts;
using fields::NoResult;
using namespace regulator;

// Runs Solve over tables of four field texts and states what the texts should be afterwards. One
// table holds the solves that end without a reason, including those that stop at an empty field;
// the other adds the expected reason and the field it belongs to. Both tables start with the same
// columns and go through the same helper, so a row differs only in its data. The expected texts
// cover the given fields as well as the target, which pins down the stripping along with the
// arithmetic.
class TestRegulator : public QObject {
    Q_OBJECT

    // Vref, R1, R2 and Vout, the order of the texts in every table below.
    static void addColumns()
    {
        // Row values are streamed in the order the columns are added, and their types must match
        // exactly. That is why the rows below convert the field enumerators with int().
        QTest::addColumn<int>("target");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
    }

private slots:
    // Qt Test calls a _data slot first, then the slot of the same name once for each row, so the
    // names must stay paired.
    void solve_data();
    void solve();
    void noResult_data();
    void noResult();
};

void TestRegulator::solve_data()
{
    addColumns();
    // Fills the target's place where its old text must not matter. It holds no number, so a result
    // can't come from it by accident.
    const QString any = "abc";
    QTest::newRow("worked example")
        << kExample.target << tests::exampleBefore(kExample) << tests::exampleAfter(kExample);
    // The other worked examples of the panel.
    QTest::newRow("R1") << int(R1) << QStringList{"1.25", any, "720", "5"}
                        << QStringList{"1.25", "240.", "720", "5"};
    // (5 - 1.25) / 1.25 * 240 = 720. A whole result keeps its decimal point, hence "720." against
    // the typed "720".
    QTest::newRow("R2") << int(R2) << QStringList{"1.25", "240", any, "5"}
                        << QStringList{"1.25", "240", "720.", "5"};
    // (240 + 390) / 240 * 1.25 = 3.28125, written with two decimals.
    QTest::newRow("Vout 3.28") << int(Vout) << QStringList{"1.25", "240", "390", any}
                               << QStringList{"1.25", "240", "390", "3.28"};
    // 1000 * 1.25 / (3.3 - 1.25) = 609.756, rounded up to 609.76.
    QTest::newRow("R1 for 3.3V") << int(R1) << QStringList{"1.25", any, "1000", "3.3"}
                                 << QStringList{"1.25", "609.76", "1000", "3.3"};
    // A negative resistance counts as a result: 100 * 1.25 / (1 - 1.25) = -500.
    QTest::newRow("Vout below Vref") << int(R1) << QStringList{"1.25", any, "100", "1"}
                                     << QStringList{"1.25", "-500.", "100", "1"};
    // The difference is 0 here but is the dividend, so R2 is 0, and a zero is written as a lone
    // point. The same voltages leave R1 without a result.
    QTest::newRow("Vout equal to Vref") << int(R2) << QStringList{"1.25", "240", any, "1.25"}
                                        << QStringList{"1.25", "240", ".", "1.25"};
    QTest::newRow("R2 reads as 0") << int(Vout) << QStringList{"1.25", "240", "abc", any}
                                   << QStringList{"1.25", "240", "abc", "1.25"};
    // Stripping and the empty-field test.
    QTest::newRow("spaces removed") << int(Vout) << QStringList{"1.25", " 2 40", "720", any}
                                    << QStringList{"1.25", "240", "720", "5."};
    // An empty given field ends the solve with the target's old text kept, yet R1 has already been
    // stripped.
    QTest::newRow("R2 empty") << int(Vout) << QStringList{"1.25", " 240 ", "", "old"}
                              << QStringList{"1.25", "240", "", "old"};
    // The test for empty comes after the stripping, so a field of spaces counts as empty and is
    // left empty.
    QTest::newRow("R2 of spaces") << int(Vout) << QStringList{"1.25", "240", "  ", "old"}
                                  << QStringList{"1.25", "240", "", "old"};
    // An empty TxtJZ stops the solve too, but only after the other given fields are stripped.
    QTest::newRow("TxtJZ empty") << int(R2) << QStringList{"", " 240", " x ", " 5 "}
                                 << QStringList{"", "240", " x ", "5"};
    QTest::newRow("TxtJZ not stripped") << int(Vout) << QStringList{" 1.25", "240", "720", ""}
                                        << QStringList{" 1.25", "240", "720", "5."};
    // Since TxtJZ isn't stripped, its spaces pass the test for empty and read as 0, which gives 4
    // * 0.
    QTest::newRow("TxtJZ of spaces, Vout") << int(Vout) << QStringList{"  ", "240", "720", any}
                                           << QStringList{"  ", "240", "720", "."};
    QTest::newRow("TxtJZ of spaces, R1")
        << int(R1) << QStringList{"  ", any, "720", "5"} << QStringList{"  ", ".", "720", "5"};
    // The target is neither stripped, tested nor read.
    QTest::newRow("target of spaces") << int(R1) << QStringList{"1.25", " 9 9 ", "720", "5"}
                                      << QStringList{"1.25", "240.", "720", "5"};
    // As a given number, 1e400 would end the solve with NumberBeyondRange; as the target it is
    // simply overwritten.
    QTest::newRow("target beyond double") << int(R2) << QStringList{"1.25", "240", "1e400", "5"}
                                          << QStringList{"1.25", "240", "720.", "5"};
    // Doubles throughout: a single would lose these.
    QTest::newRow("tiny resistors") << int(Vout) << QStringList{"1.25", "1e-300", "1e-300", any}
                                    << QStringList{"1.25", "1e-300", "1e-300", "2.5"};
    // Vref is only ever given.
    QTest::newRow("no solve of Vref") << int(Vref) << QStringList{" 1.25", " 240", "720 ", "5"}
                                      << QStringList{" 1.25", " 240", "720 ", "5"};
    // 16777217 is 2^24 + 1, the first whole number a single can't hold; it would come out as
    // 16777216.
    QTest::newRow("beyond a single's digits")
        << int(R1) << QStringList{"1.25", any, "16777217", "2.5"}
        << QStringList{"1.25", "16777217.", "16777217", "2.5"};
}

void TestRegulator::solve()
{
    tests::verifySolve(Solve);
}

void TestRegulator::noResult_data()
{
    addColumns();
    QTest::addColumn<NoResult>("why");
    QTest::addColumn<int>("field"); // where the reason belongs

    // Unlike the filler of the other table, this text must survive: without a result the target
    // keeps what it had.
    const QString old = "old";
    // A zero divisor, also from a text that reads as 0.
    QTest::newRow("Vout, R1 0") << int(Vout) << QStringList{"1.25", " 0 ", "720", old}
                                << QStringList{"1.25", "0", "720", old} << NoResult::ZeroDivisor
                                << int(Vout);
    // In doubles 0 / 0 gives NaN, not infinity, so both kinds of zero division must end in the
    // same reason.
    QTest::newRow("Vout, 0 / 0") << int(Vout) << QStringList{"1.25", "0", "0", old}
                                 << QStringList{"1.25", "0", "0", old} << NoResult::ZeroDivisor
                                 << int(Vout);
    QTest::newRow("Vout, R1 reads 0")
        << int(Vout) << QStringList{"1.25", "abc", "720", old}
        << QStringList{"1.25", "abc", "720", old} << NoResult::ZeroDivisor << int(Vout);
    QTest::newRow("R1, Vout = Vref")
        << int(R1) << QStringList{"1.25", old, " 720", "1.25"}
        << QStringList{"1.25", old, "720", "1.25"} << NoResult::ZeroDivisor << int(R1);
    // The product overflows first, yet the zero divisor is the reason.
    QTest::newRow("R1, Vout = Vref after an overflow")
        << int(R1) << QStringList{"1e200", old, "1e200", "1e200"}
        << QStringList{"1e200", old, "1e200", "1e200"} << NoResult::ZeroDivisor << int(R1);
    QTest::newRow("R1, 0 / 0") << int(R1) << QStringList{"1.25", old, "0", "1.25"}
                               << QStringList{"1.25", old, "0", "1.25"} << NoResult::ZeroDivisor
                               << int(R1);
    QTest::newRow("R2, Vref 0") << int(R2) << QStringList{"0", "240", old, "5"}
                                << QStringList{"0", "240", old, "5"} << NoResult::ZeroDivisor
                                << int(R2);
    // Spaces in TxtJZ aren't empty but read as 0, and here that 0 is the divisor.
    QTest::newRow("R2, Vref of spaces")
        << int(R2) << QStringList{"  ", "240", old, "5"} << QStringList{"  ", "240", old, "5"}
        << NoResult::ZeroDivisor << int(R2);
    // A step beyond the range of a double, at each operation.
    QTest::newRow("Vout, sum") << int(Vout) << QStringList{"1.25", "1e308", "1e308", old}
                               << QStringList{"1.25", "1e308", "1e308", old} << NoResult::OutOfRange
                               << int(Vout);
    // The sum is about 1e10 and fits; dividing it by 1e-300 gives 1e310, above the largest double
    // of about 1.8e308.
    QTest::newRow("Vout, quotient")
        << int(Vout) << QStringList{"1.25", "1e-300", "1e10", old}
        << QStringList{"1.25", "1e-300", "1e10", old} << NoResult::OutOfRange << int(Vout);
    // Sum and quotient stay near 1e308; only the last step, times 10, overflows.
    QTest::newRow("Vout, product")
        << int(Vout) << QStringList{"10", "1", "1e308", old} << QStringList{"10", "1", "1e308", old}
        << NoResult::OutOfRange << int(Vout);
    QTest::newRow("R1, product") << int(R1) << QStringList{"10", old, "1e308", "5"}
                                 << QStringList{"10", old, "1e308", "5"} << NoResult::OutOfRange
                                 << int(R1);
    QTest::newRow("R1, difference")
        << int(R1) << QStringList{"-1e308", old, "1", "1e308"}
        << QStringList{"-1e308", old, "1", "1e308"} << NoResult::OutOfRange << int(R1);
    // The divisor is about 1e-10, small but not zero, so the reason is the range: 1e305 / 1e-10 =
    // 1e315.
    QTest::newRow("R1, quotient") << int(R1) << QStringList{"1", old, "1e305", "1.0000000001"}
                                  << QStringList{"1", old, "1e305", "1.0000000001"}
                                  << NoResult::OutOfRange << int(R1);
    QTest::newRow("R2, difference")
        << int(R2) << QStringList{"-1e308", "1", old, "1e308"}
        << QStringList{"-1e308", "1", old, "1e308"} << NoResult::OutOfRange << int(R2);
    // Dividing by Vref comes before multiplying by R1: 1e300 / 1e-10 already overflows, though R1
    // is 1.
    QTest::newRow("R2, quotient") << int(R2) << QStringList{"1e-10", "1", old, "1e300"}
                                  << QStringList{"1e-10", "1", old, "1e300"} << NoResult::OutOfRange
                                  << int(R2);
    QTest::newRow("R2, product") << int(R2) << QStringList{"1", "1e10", old, "1e300"}
                                 << QStringList{"1", "1e10", old, "1e300"} << NoResult::OutOfRange
                                 << int(R2);
    // A typed number beyond a double: TxtJZ is read first, then the fields in stripping order.
    QTest::newRow("TxtJZ first") << int(Vout) << QStringList{"1e400", "1e400", "1e400", old}
                                 << QStringList{"1e400", "1e400", "1e400", old}
                                 << NoResult::NumberBeyondRange << int(Vref);
    // The space inside "1e 400" is removed before the text is read, so R1 is too large as well and
    // is named ahead of R2.
    QTest::newRow("Vout: R1 before R2")
        << int(Vout) << QStringList{"1.25", "1e 400", "1e400", old}
        << QStringList{"1.25", "1e400", "1e400", old} << NoResult::NumberBeyondRange << int(R1);
    QTest::newRow("Vout: R2") << int(Vout) << QStringList{"1.25", "240", "-1e400", old}
                              << QStringList{"1.25", "240", "-1e400", old}
                              << NoResult::NumberBeyondRange << int(R2);
    // Both given fields are too large, and Vout is named: when solving for R1 it comes before R2.
    QTest::newRow("R1: Vout before R2")
        << int(R1) << QStringList{"1.25", old, "1e400", "1e400"}
        << QStringList{"1.25", old, "1e400", "1e400"} << NoResult::NumberBeyondRange << int(Vout);
    QTest::newRow("R2: R1 after Vout")
        << int(R2) << QStringList{"1.25", "1e400", old, "5"}
        << QStringList{"1.25", "1e400", old, "5"} << NoResult::NumberBeyondRange << int(R1);
    // The given numbers are all read before the divisor is tested, so R2 is named although R1 is
    // 0.
    QTest::newRow("before a zero divisor")
        << int(Vout) << QStringList{"1.25", "0", "1e400", old}
        << QStringList{"1.25", "0", "1e400", old} << NoResult::NumberBeyondRange << int(R2);
}

void TestRegulator::noResult()
{
    // The second argument goes with the table that has the extra columns why and field.
    tests::verifySolve(Solve, true);
}

QTEST_MAIN(TestRegulator)
#include "tst_regulator.moc"
