// The parallel resistors' handlers over field texts: the formulas, the spaces removed from all
// three fields before the test, and divisions by zero written like any result.
#include "handlers/parallelresistors.h"
#include "handlertable.h"

#include <QTest>

using fields::FieldTexts;
using fields::NoResult;
using namespace parallelresistors;

class TestParallelResistors : public QObject {
    Q_OBJECT

private slots:
    void solve_data();
    void solve();
};

void TestParallelResistors::solve_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QStringList>("before"); // TR(0) to TR(2)
    QTest::addColumn<QStringList>("after");

    const QString any = "abc";
    QTest::newRow("worked example")
        << kExample.target << tests::exampleBefore(kExample) << tests::exampleAfter(kExample);
    QTest::newRow("R1") << 0 << QStringList{any, "330", "132"} << QStringList{"220.", "330", "132"};
    QTest::newRow("R2") << 1 << QStringList{"220", any, "132"} << QStringList{"220", "330.", "132"};
    QTest::newRow("R总 1k 2k") << 2 << QStringList{"1000", "2000", ""}
                               << QStringList{"1000", "2000", "666.67"};
    QTest::newRow("R2 from a rounded total")
        << 1 << QStringList{"1000", "", "666.67"} << QStringList{"1000", "2000.03", "666.67"};
    QTest::newRow("equal halves") << 2 << QStringList{"100", "100", "9."}
                                  << QStringList{"100", "100", "50."};
    QTest::newRow("below one") << 2 << QStringList{"1", "1", any} << QStringList{"1", "1", ".5"};
    QTest::newRow("total above R2 gives negative R1")
        << 0 << QStringList{any, "100", "150"} << QStringList{"-300.", "100", "150"};
    QTest::newRow("letters not read")
        << 2 << QStringList{"4.7k", "4.7k", any} << QStringList{"4.7k", "4.7k", "2.35"};
    QTest::newRow("no number counts as 0")
        << 2 << QStringList{"abc", "100", any} << QStringList{"abc", "100", "."};
    QTest::newRow("spaces removed")
        << 2 << QStringList{" 2 20", "330", " a b "} << QStringList{"220", "330", "132."};
    QTest::newRow("beyond single is infinite")
        << 2 << QStringList{"1e39", "100", any} << QStringList{"1e39", "100", "未定义"};
    QTest::newRow("beyond double is infinite")
        << 2 << QStringList{"1e400", "100", any} << QStringList{"1e400", "100", "未定义"};
    // 1e40 would overflow a single: the product is taken in double precision.
    QTest::newRow("product beyond single") << 2 << QStringList{"1e20", "1e20", any}
                                           << QStringList{"1e20", "1e20", "50000000000000000000."};
    // Divisions by zero are not checked: the display form of the value is written.
    QTest::newRow("R1 with R2 = R总")
        << 0 << QStringList{any, "100", "100"} << QStringList{"∞", "100", "100"};
    QTest::newRow("R2 with R1 = R总")
        << 1 << QStringList{"-50", any, "-50"} << QStringList{"-50", "∞", "-50"};
    QTest::newRow("R总 with R1 = -R2")
        << 2 << QStringList{"100", "-100", any} << QStringList{"100", "-100", "-∞"};
    QTest::newRow("R总 0 / 0") << 2 << QStringList{"0", "0", any}
                               << QStringList{"0", "0", "未定义"};
    // A source field empty, or of spaces only: nothing is solved, yet whatever the button,
    // all three fields have lost their spaces.
    QTest::newRow("R总 without R2")
        << 2 << QStringList{" 2 20", "", " 1 32"} << QStringList{"220", "", "132"};
    QTest::newRow("R1 without R总")
        << 0 << QStringList{"old ", "330", ""} << QStringList{"old", "330", ""};
    QTest::newRow("R2 without R1")
        << 1 << QStringList{"", " x ", "132"} << QStringList{"", "x", "132"};
    QTest::newRow("R总 with R1 of spaces")
        << 2 << QStringList{"  ", "330", "old"} << QStringList{"", "330", "old"};
    QTest::newRow("R1 with R2 of spaces")
        << 0 << QStringList{"", " ", "132"} << QStringList{"", "", "132"};
    QTest::newRow("all empty") << 1 << QStringList{"", "", ""} << QStringList{"", "", ""};
}

void TestParallelResistors::solve()
{
    tests::verifySolve(Solve);
}

QTEST_MAIN(TestParallelResistors)
#include "tst_parallelresistors.moc"
