// The menus' numbers as a person writes them, rounded from exact values: significant digits with
// an SI prefix, deviations in percent, and the plain decimal written into a field.
#include "eseries/exact.h"
#include "fields/numbertext.h"
#include "handlers/menu.h"
#include "handlers/quantitytext.h"

#include <QTest>

using eseries::Exact;

namespace {

// "a" or the quotient "a/b" of two decimals, exactly.
Exact exact(const QString& text)
{
    // A text without a slash gives one part and is taken as it stands. The quotient form is for
    // values such as 5/1.5455 that no finite decimal can hold; it needs exactly one slash, as the
    // size test below lets other counts pass undivided.
    const QStringList parts = text.split(u'/');
    Exact value = handlers::exactOf(fields::leadingDecimal(parts[0]));
    if (parts.size() == 2)
        value = value / handlers::exactOf(fields::leadingDecimal(parts[1]));
    return value;
}

} // namespace

// Qt Test runs each slot once per row of the slot of the same name ending in _data; shares() has
// no such table and runs once. Inputs go through exact() and the results are compared as whole
// texts, so sign, trailing zeros and the space before a unit all count.
class TestQuantityText : public QObject {
    Q_OBJECT

private slots:
    void quantities_data();
    void quantities();
    void percentages_data();
    void percentages();
    void shares();
    void plainDecimals_data();
    void plainDecimals();
};

void TestQuantityText::quantities_data()
{
    // The value is a text, so that no double stands between the row and the exact number:
    // 0.012345, for one, has no exact binary form.
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("text");
    QTest::newRow("volts") << "5/1.5455" << 4 << "V"
                           << "3.235 V";
    QTest::newRow("a half rounds away from zero, whatever a double says") << "1.5875" << 4 << "V"
                                                                          << "1.588 V";
    // In millivolts this is 12.345, midway between two texts of four digits. Rounding half to even
    // would give 12.34.
    QTest::newRow("a half below the point") << "0.012345" << 4 << "V"
                                            << "12.35 mV";
    QTest::newRow("a trailing zero is a digit") << "990" << 4 << "Ω"
                                                << "990.0 Ω";
    QTest::newRow("four digits plain") << "1031.25" << 4 << "Ω"
                                       << "1031 Ω";
    // Plain, the rounded value would be 10100, five digits where four are asked for, so the prefix
    // is needed.
    QTest::newRow("no more than four digits") << "10098" << 4 << "Ω"
                                              << "10.10 kΩ";
    // 999.95 k rounds to 1000.0 k, one digit too many, so the text goes over to 1.000 M.
    QTest::newRow("rounding carries into the next prefix") << "999950" << 4 << "Ω"
                                                           << "1.000 MΩ";
    // 500.0 mV would be just as long, and the tie goes to the plain form.
    QTest::newRow("plain where the prefix is no shorter") << "0.5" << 4 << "V"
                                                          << "0.5000 V";
    QTest::newRow("microamperes") << "0.000147" << 3 << "A"
                                  << "147 µA";
    QTest::newRow("nanoamperes") << "0.000000147" << 3 << "A"
                                 << "147 nA";
    // Before rounding this is 999.51 µA; three digits make it 1000 µA. A prefix picked from the
    // unrounded value would stay at µ.
    QTest::newRow("the unit chosen after rounding") << "0.00099951" << 3 << "A"
                                                    << "1.00 mA";
    QTest::newRow("kiloamperes, not 2080 A") << "2080" << 3 << "A"
                                             << "2.08 kA";
    QTest::newRow("no binary noise near a single's top")
        << "98999999999999993426744560981400092672" << 4 << "Ω"
        << "9.900e37 Ω";
    QTest::newRow("the smallest prefix") << "0.000000000000000000000001" << 3 << "A"
                                         << "1.00 yA";
    // A thousandth of the row above: with no smaller prefix in use, a power of ten takes over and
    // the three digits stay.
    QTest::newRow("beyond the prefixes") << "0.000000000000000000000000001" << 3 << "A"
                                         << "1.00e-27 A";
}

void TestQuantityText::quantities()
{
    QFETCH(QString, value);
    QFETCH(int, digits);
    QFETCH(QString, unit);
    QTEST(handlers::quantityText(exact(value), digits, unit), "text");
}

void TestQuantityText::percentages_data()
{
    QTest::addColumn<QString>("fraction");
    QTest::addColumn<QString>("text");
    // 3.3 / 3.2 and 33 / 32 are both exactly 3.125 % above.
    QTest::newRow("a half away from zero") << "0.1/3.2"
                                           << "+3.13%";
    QTest::newRow("the same a decade up") << "1/32"
                                          << "+3.13%";
    // The minus expected is the sign U+2212, not the hyphen that the input is written with.
    QTest::newRow("below") << "-1/51"
                           << "−1.96%";
    QTest::newRow("exact") << "0"
                           << "0.00%";
    // "0.00%" is exact: a deviation that rounds to it shows its first two significant digits.
    QTest::newRow("rounds to no hundredth") << "0.000025"
                                            << "+0.0025%";
    // 0.004999 % has the two digits 50 after rounding, and the final zero is kept as one of them.
    QTest::newRow("just below the least that shows, rounded up") << "-0.00004999"
                                                                 << "−0.0050%";
    QTest::newRow("a millionth of a percent") << "0.00000001"
                                              << "+0.0000010%";
    QTest::newRow("below it, with a power of ten") << "-2.5e-11"
                                                   << "−2.5e-9%";
    // This is 0.005 %, the half that rounds away from zero to a hundredth, so the form with two
    // significant digits isn't needed.
    QTest::newRow("the least that shows") << "0.00005"
                                          << "+0.01%";
    QTest::newRow("the most with decimals") << "99.999949"
                                            << "+9999.99%";
    // The form changes where two decimals would show 10 000 %: exactly there, and at 9 999.995 %.
    QTest::newRow("exactly 10 000 %") << "100"
                                      << "+1.000e4%";
    QTest::newRow("rounds to 10 000 %") << "99.99995"
                                        << "+1.000e4%";
    // 9999.99499 % lies below the half at 9999.995 %, so two decimals still fit.
    QTest::newRow("just below rounding to it") << "99.9999499"
                                               << "+9999.99%";
    QTest::newRow("10 000 % below") << "-100"
                                    << "−1.000e4%";
    QTest::newRow("far off") << "99000000"
                             << "+9.900e9%";
    QTest::newRow("far below") << "-0.75"
                               << "−75.00%";
}

void TestQuantityText::percentages()
{
    QFETCH(QString, fraction);
    QTEST(handlers::percentText(exact(fraction)), "text");
}

// The share of the current in each of two parallel resistors, 2.2 k and 1.8 k.
void TestQuantityText::shares()
{
    // The current divides inversely to the resistances: 1.8 of the total 4 is the share through
    // the 2.2 k. Shares carry no plus sign, unlike deviations.
    QCOMPARE(handlers::shareText(exact("1.8/4")), QStringLiteral("45.00%"));
    QCOMPARE(handlers::shareText(exact("2.2/4")), QStringLiteral("55.00%"));
    QCOMPARE(handlers::shareText(exact("1/3")), QStringLiteral("33.33%"));
    QCOMPARE(handlers::shareText(exact("0")), QStringLiteral("0.00%"));
    // 0.0025 % would round to 0.00%, so a small share also shows two significant digits.
    QCOMPARE(handlers::shareText(exact("1/40000")), QStringLiteral("0.0025%"));
}

void TestQuantityText::plainDecimals_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("4700 + 560") << "5260"
                                << "5260";
    // The product 4700 · 47000 over the sum 51700, which is 4272.7272... without end.
    QTest::newRow("4700 ∥ 47000") << "220900000/51700"
                                  << "4272.727";
    QTest::newRow("seven digits at most") << "1/3"
                                          << "0.3333333";
    // Zeros fill the places after the seventh digit; no exponent is written, however large or
    // small the value.
    QTest::newRow("large") << "123456789"
                           << "123456800";
    QTest::newRow("small") << "0.000000000000000000025"
                           << "0.000000000000000000025";
    // Seven digits would give 2.000001, yet the shorter 2 is off by only 0.45 millionths of the
    // value and wins. In the next row it would be off by 0.55 millionths, so the digits stay.
    QTest::newRow("within half a millionth") << "2.0000009"
                                             << "2";
    QTest::newRow("not beyond it") << "2.0000011"
                                   << "2.000001";
}

void TestQuantityText::plainDecimals()
{
    QFETCH(QString, value);
    const QString text = handlers::plainDecimal(exact(value));
    QTEST(text, "text");
    // A field reads it back within half a millionth of the value.
    const Exact written = exact(text);
    // Multiplied out, the bound is compared in exact numbers: for 2.0000009 written as 2,
    // 0.0000009 · 2000000 = 1.8, which is below the value. The value itself stands on the right,
    // so a negative row would fail here.
    QVERIFY((written - exact(value)).abs() * Exact(2'000'000) <= exact(value));
}

// No application object is created: these functions turn numbers into texts and need no window or
// event loop.
QTEST_APPLESS_MAIN(TestQuantityText)
#include "tst_quantitytext.moc"
