// The fields' menus of standard values as handlers over a panel's field texts: each field read as
// its panel reads it, the nearest values, two parts for one value, and the pair lists with their
// ranges, their tolerance and what each row's description tells.
#include "fields/numbertext.h"
#include "handlers/menu.h"
#include "handlers/nodevoltage.h"
#include "handlers/parallelresistors.h"
#include "handlers/regulator.h"
#include "handlers/seriesdivider.h"
#include "handlertable.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <random>

namespace {

// The panels' readings, by a column of the tables: the lenient one of the divider and the
// parallel resistors, the regulator's in doubles, the node's strict one.
enum Reading { Lenient, LenientDouble, Strict };
// Indexed by Reading, so the order here must follow the enum; table rows carry the index as an
// int.
constexpr handlers::NumberReading kReadings[] = {seriesdivider::kReading, regulator::kReading,
                                                 nodevoltage::kReading};

// The entries of a submenu as they read, a separator as "—", an option checked as "☑".
QStringList entryTexts(const handlers::Submenu& menu)
{
    QStringList texts;
    for (const handlers::MenuEntry& entry : menu.entries) {
        if (entry.isSeparator())
            texts << QStringLiteral("—");
        else
            texts << (entry.checked ? QStringLiteral("☑") : QString()) + entry.text;
    }
    return texts;
}

// The same, without the choice of series that ends each menu.
QStringList valueTexts(const handlers::Submenu& menu)
{
    QStringList texts = entryTexts(menu);
    const qsizetype choice = texts.indexOf(QRegularExpression(QStringLiteral("^☑?系列 E6$")));
    return choice > 0 ? texts.mid(0, choice - 1) : texts;
}

// The entries that run a handler.
QList<const handlers::MenuEntry*> rows(const handlers::Submenu& menu)
{
    // The pointers lead into the menu's own entries and are good only while that menu lives and
    // its list is left alone.
    QList<const handlers::MenuEntry*> found;
    for (const handlers::MenuEntry& entry : menu.entries) {
        // Entries without a handler are passed over, so a row number in the tables counts
        // choosable rows only: row 5 of a pair list is the first of E24, though a separator stands
        // before it.
        if (entry.choose)
            found << &entry;
    }
    return found;
}

// Chooses the entry whose text starts so, on the texts given; the texts it leaves.
fields::FieldTexts choose(const handlers::Submenu& menu, const QString& start,
                          const QStringList& texts)
{
    // The handler gets new field texts, not those the menu was built from, as a chosen entry acts
    // on the fields handed to it.
    fields::FieldTexts fields(texts);
    for (const handlers::MenuEntry* entry : rows(menu)) {
        if (entry->text.startsWith(start)) {
            entry->choose(fields);
            return fields;
        }
    }
    // Ends the program, which is why no return follows. The first match is taken, so the start
    // given must be long enough to single out one entry.
    qFatal("no entry starts with %s", qPrintable(start));
}

// Goes through the tables as an int, which needs no metatype declaration.
enum Panel { Divider, Regulator, Parallel };

handlers::Submenu pairMenu(int panel, const QStringList& texts,
                           const handlers::MenuOptions& options = handlers::MenuOptions())
{
    // These texts end with this call, while the menu is used after it: its entries must not hold
    // on to them.
    const fields::FieldTexts fields(texts);
    switch (panel) {
    case Divider:
        return seriesdivider::standardPairs(fields, options);
    case Regulator:
        return regulator::standardPairs(fields, options);
    default:
        return parallelresistors::standardPairs(fields, options);
    }
}

} // namespace

class TestStandardValues : public QObject {
    Q_OBJECT

private slots:
    void nearestValues_data();
    void nearestValues();
    void resistorMenusNeedAResistance_data();
    void resistorMenusNeedAResistance();
    void choosingAValueTypesIt();
    void combinations_data();
    void combinations();
    void choosingACombinationTypesItsValue_data();
    void choosingACombinationTypesItsValue();
    void scale_data();
    void scale();
    void pairRows_data();
    void pairRows();
    void pairMenuHoldsFiveAnswersOfEachSeriesThenTheTolerances();
    void pairSizes_data();
    void pairSizes();
    void seriesListed_data();
    void seriesListed();
    void pairRangesFollowTheTolerance_data();
    void pairRangesFollowTheTolerance();
    void pairDescriptions_data();
    void pairDescriptions();
    void powersRoundExactlyAtATie_data();
    void powersRoundExactlyAtATie();
    void pairMenusNeedTheirInputs_data();
    void pairMenusNeedTheirInputs();
    void pairsStayWithinASingle();
    void pairMarksAgreeWithDoubles();
    void choosingAPairKeepsTheTarget_data();
    void choosingAPairKeepsTheTarget();
};

void TestStandardValues::nearestValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("5230") << "5230" << QStringList{"E12  4700 (−10.13%)", "E12  5600 (+7.07%)", "—",
                                                   "E24  5100 (−2.49%)",  "E24  5600 (+7.07%)", "—",
                                                   "E96  5230 (标准值)"};
    QTest::newRow("5.23 in its own decade")
        << "5.23" << QStringList{"E12  4.7 (−10.13%)", "E12  5.6 (+7.07%)", "—",
                                 "E24  5.1 (−2.49%)",  "E24  5.6 (+7.07%)", "—",
                                 "E96  5.23 (标准值)"};
    QTest::newRow("9900 rounds up to the next decade")
        << "9900" << QStringList{"E12  8200 (−17.17%)", "E12  10000 (+1.01%)", "—",
                                 "E24  9100 (−8.08%)",  "E24  10000 (+1.01%)", "—",
                                 "E96  9760 (−1.41%)",  "E96  10000 (+1.01%)"};
    // A decade read from the digits, not from a logarithm that rounds to 3; 1000 is no exact
    // match, and its deviation says so.
    QTest::newRow("just below a power of ten")
        << "999.9999999999999" << QStringList{"E12  820 (−18.00%)", "E12  1000 (+1.0e-14%)", "—",
                                              "E24  910 (−9.00%)",  "E24  1000 (+1.0e-14%)", "—",
                                              "E96  976 (−2.40%)",  "E96  1000 (+1.0e-14%)"};
    QTest::newRow("1 is in every series")
        << "1" << QStringList{"E12  1 (标准值)", "—", "E24  1 (标准值)", "—", "E96  1 (标准值)"};
    QTest::newRow("1e9") << "1e9"
                         << QStringList{"E12  1000000000 (标准值)", "—", "E24  1000000000 (标准值)",
                                        "—", "E96  1000000000 (标准值)"};
    // 3.3 / 3.2 and 33 / 32 are 3.125 % above, exactly: a half, away from zero.
    QTest::newRow("3.2") << "3.2" << QStringList{"E12  2.7 (−15.63%)", "E12  3.3 (+3.13%)", "—",
                                                 "E24  3 (−6.25%)",    "E24  3.3 (+3.13%)", "—",
                                                 "E96  3.16 (−1.25%)", "E96  3.24 (+1.25%)"};
    QTest::newRow("32") << "32" << QStringList{"E12  27 (−15.63%)",  "E12  33 (+3.13%)",  "—",
                                               "E24  30 (−6.25%)",   "E24  33 (+3.13%)",  "—",
                                               "E96  31.6 (−1.25%)", "E96  32.4 (+1.25%)"};
    QTest::newRow("read as a solve reads it")
        << " 5 230Ω" << QStringList{"E12  4700 (−10.13%)", "E12  5600 (+7.07%)", "—",
                                    "E24  5100 (−2.49%)",  "E24  5600 (+7.07%)", "—",
                                    "E96  5230 (标准值)"};
    QTest::newRow("at a single's top the value above is left out")
        << "3.4e38"
        << QStringList{"E12  330000000000000000000000000000000000000 (−2.94%)", "—",
                       "E24  330000000000000000000000000000000000000 (−2.94%)", "—",
                       "E96  340000000000000000000000000000000000000 (标准值)"};
}

void TestStandardValues::nearestValues()
{
    QFETCH(QString, text);
    const handlers::Submenu menu =
        handlers::nearestValues(fields::FieldTexts({text}), 0, handlers::readLenient);
    QCOMPARE(menu.title, QStringLiteral("标准阻值"));
    QVERIFY(menu.isEnabled());
    QTEST(valueTexts(menu), "entries");
}

// Both menus of a resistor's own field, disabled with what the field needs; text that the
// panel's solve refuses with the panel's own reason.
void TestStandardValues::resistorMenusNeedAResistance_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("reading");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << "" << int(Lenient) << "请先填入阻值";
    QTest::newRow("spaces only") << "   " << int(Strict) << "请先填入阻值";
    QTest::newRow("zero") << "0" << int(Lenient) << "阻值须大于 0";
    QTest::newRow("no number reads as 0") << "abc" << int(Lenient) << "阻值须大于 0";
    QTest::newRow("negative") << "-470" << int(Strict) << "阻值须大于 0";
    QTest::newRow("zero with an exponent beyond an int")
        << "0e71000000272" << int(Lenient) << "阻值须大于 0";
    QTest::newRow("the node's zero with an exponent beyond an int")
        << "0e-71000000272" << int(Strict) << "阻值须大于 0";
    QTest::newRow("beyond a single") << "1e39" << int(Lenient) << "阻值超出范围";
    QTest::newRow("below a single's normal range") << "1e-39" << int(Lenient) << "阻值超出范围";
    QTest::newRow("below it in the node too") << "1e-39" << int(Strict) << "阻值超出范围";
    // Far below a double's range too: the double is 0, the number is not.
    QTest::newRow("below a double's range") << "8e-2192541" << int(Lenient) << "阻值超出范围";
    // The node's solve refuses "1k": its menus do not offer 1 Ω for it.
    QTest::newRow("the node refuses 1k") << "1k" << int(Strict) << "不是有效的数字";
    QTest::newRow("the node refuses beyond a single") << "1e39" << int(Strict) << "数值超出范围";
    QTest::newRow("the regulator refuses beyond a double")
        << "1e999" << int(LenientDouble) << "数值超出范围";
    // The divider's solve refuses nothing: beyond a double is beyond a single for its menus.
    QTest::newRow("the divider reads beyond a double as beyond a single")
        << "1e999" << int(Lenient) << "阻值超出范围";
}

void TestStandardValues::resistorMenusNeedAResistance()
{
    QFETCH(QString, text);
    QFETCH(int, reading);
    QFETCH(QString, reason);
    const fields::FieldTexts fields({text});
    const handlers::NumberReading read = kReadings[reading];
    const handlers::Submenu values = handlers::nearestValues(fields, 0, read);
    const handlers::Submenu parts = handlers::combinations(fields, 0, read);
    // Both menus are built from one reading and must agree, in being disabled as well as in the
    // reason below.
    QVERIFY(!values.isEnabled() && !parts.isEnabled());
    QCOMPARE(values.title, QStringLiteral("标准阻值（%1）").arg(reason));
    QCOMPARE(parts.title, QStringLiteral("两只组合（%1）").arg(reason));
}

void TestStandardValues::choosingAValueTypesIt()
{
    const QStringList before{"5", "5230", ""};
    const handlers::Submenu menu =
        handlers::nearestValues(fields::FieldTexts(before), 1, handlers::readLenient);
    const fields::FieldTexts after = choose(menu, "E24  5100", before);
    QCOMPARE(tests::allTexts(after), (QStringList{"5", "5100", ""}));
    // The value counts as typed, as if the user had entered it; the other fields are not written,
    // and no field is asked to take the focus.
    QVERIFY(after.typed(1));
    QVERIFY(!after.written(0) && !after.written(2));
    QCOMPARE(after.focus(), -1);
}

// For each series the best series and parallel combination, where it beats one value, where the
// series' nearest single value lies farther than the tolerance chosen and where the second part
// changes the first by more than it; else the reason in the title.
void TestStandardValues::combinations_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tolerance"); // an index into handlers::kTolerancePerMille
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("entries");
    // 5230 is an E96 value: that series needs no second part.
    QTest::newRow("5230") << "5230" << 2 << "两只组合"
                          << QStringList{"E12  4700 + 560 = 5260 Ω (+0.57%)",
                                         "E12  5600 ∥ 82000 = 5242 Ω (+0.23%)", "—",
                                         "E24  5100 + 130 = 5230 Ω (0.00%)",
                                         "E24  10000 ∥ 11000 = 5238 Ω (+0.15%)"};
    // E24's 5100 lies 2.49 % off: within 5 %.
    QTest::newRow("5230 at 5 %") << "5230" << 4 << "两只组合"
                                 << QStringList{"E12  4700 + 560 = 5260 Ω (+0.57%)",
                                                "E12  5600 ∥ 82000 = 5242 Ω (+0.23%)"};
    // E96's 124 lies 0.45 % off: within 1 %, not within 0.1 %, where a deviation that rounds to
    // no hundredth shows its first digits.
    QTest::newRow("a value that no series holds")
        << "123.45" << 2 << "两只组合"
        << QStringList{"E12  120 + 3.3 = 123.3 Ω (−0.12%)", "E12  180 ∥ 390 = 123.2 Ω (−0.24%)",
                       "—", "E24  120 + 3.3 = 123.3 Ω (−0.12%)",
                       "E24  130 ∥ 2400 = 123.3 Ω (−0.11%)"};
    QTest::newRow("the same at 0.1 %")
        << "123.45" << 0 << "两只组合"
        << QStringList{
               "E12  120 + 3.3 = 123.3 Ω (−0.12%)", "E12  180 ∥ 390 = 123.2 Ω (−0.24%)",   "—",
               "E24  120 + 3.3 = 123.3 Ω (−0.12%)", "E24  130 ∥ 2400 = 123.3 Ω (−0.11%)",  "—",
               "E96  115 + 8.45 = 123.5 Ω (0.00%)", "E96  127 ∥ 4420 = 123.5 Ω (+0.0023%)"};
    // E12's and E24's 4700 lie within 1 %: no "4700 + 0.47 = 4700 Ω"; E96's nearest lie
    // farther.
    QTest::newRow("4700 + 0.47") << "4700.47" << 2 << "两只组合"
                                 << QStringList{"E96  4640 + 60.4 = 4700 Ω (−0.0015%)",
                                                "E96  8870 ∥ 10000 = 4701 Ω (+0.0024%)"};
    // E96's 4.22 lies within 0.1 %: no "4.22 + 0.0002".
    QTest::newRow("4.22 + 0.0002 at 0.1 %")
        << "4.2202" << 0 << "两只组合"
        << QStringList{"E12  3.9 + 0.33 = 4.230 Ω (+0.23%)", "E12  4.7 ∥ 39 = 4.195 Ω (−0.61%)",
                       "—", "E24  3.6 + 0.62 = 4.220 Ω (−0.0047%)",
                       "E24  4.3 ∥ 220 = 4.218 Ω (−0.06%)"};
    QTest::newRow("a value every series holds")
        << "1000" << 2 << "两只组合（单只标准值已在 1% 以内）" << QStringList{};
}

void TestStandardValues::combinations()
{
    QFETCH(QString, text);
    QFETCH(int, tolerance);
    const handlers::Submenu menu = handlers::combinations(
        fields::FieldTexts({text}), 0, handlers::readLenient, handlers::MenuOptions{tolerance});
    QTEST(menu.title, "title");
    QTEST(valueTexts(menu), "entries");
    QCOMPARE(menu.isEnabled(), !menu.entries.empty());
}

// The value the two parts give, as the shortest plain decimal within half a millionth of it,
// typed into the field.
void TestStandardValues::choosingACombinationTypesItsValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("written");
    QTest::newRow("4700 + 560") << "5260"
                                << "E12  4700 + 560"
                                << "5260";
    // 4700 × 47000 / 51700 = 4272.72727… Two decimals, 4272.73, would be 0.64 millionths off, more
    // than the half allowed; three decimals are within it.
    QTest::newRow("4700 ∥ 47000") << "4272.7"
                                  << "E12  4700 ∥ 47000"
                                  << "4272.727";
}

void TestStandardValues::choosingACombinationTypesItsValue()
{
    QFETCH(QString, text);
    QFETCH(QString, row);
    const QStringList before{"5", text, ""};
    // Only the start of the row is given, so this test doesn't depend on how the value and
    // deviation are printed.
    const fields::FieldTexts after = choose(
        handlers::combinations(fields::FieldTexts(before), 1, handlers::readLenient), row, before);
    QTEST(after.text(1), "written");
    QVERIFY(after.typed(1));
    QVERIFY(!after.written(0) && !after.written(2));
}

void TestStandardValues::scale_data()
{
    QTest::addColumn<QString>("r1");
    QTest::addColumn<QString>("r2");
    QTest::addColumn<double>("scaleSquared");
    // The scale is the geometric mean of the two resistors, kept squared so that no root is
    // needed: 1000 × 4000 stands for 2000².
    QTest::newRow("both: their product") << "1000"
                                         << "4000" << 4e6;
    // One usable resistor stands for both, which makes the scale that resistor itself.
    QTest::newRow("only R1") << "470"
                             << "" << 470.0 * 470;
    // A resistor that is not above 0 counts as absent; multiplied in, −5 would make the square
    // negative.
    QTest::newRow("only R2, R1 not positive") << "-5"
                                              << "330" << 330.0 * 330;
    // "abc" reads as 0 and is no help either, so the 10000 that scale() passes in is squared.
    QTest::newRow("neither: the panel's own") << ""
                                              << "abc" << 1e8;
    QTest::newRow("read as a solve reads it") << "1 000"
                                              << "4000 Ω" << 4e6;
}

void TestStandardValues::scale()
{
    QFETCH(QString, r1);
    QFETCH(QString, r2);
    QFETCH(double, scaleSquared);
    QCOMPARE(handlers::resistorScaleSquared(fields::FieldTexts({r1, r2}), 0, 1,
                                            handlers::readLenient, 10000)
                 .toDouble(),
             scaleSquared);
}

// Rows of the pair lists as they read, each where a search or its text could go wrong.
void TestStandardValues::pairRows_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::newRow("3.3 V from 5 V")
        << int(Divider) << QStringList{"5", "", "", "3.3"} << 0
        << "E12  R1 = 12000  R2 = 22000  →  3.235 V (−1.96%)  1%: 3.212 … 3.258 V  电流 147 µA";
    // Pairs of one ratio are one answer: the second row is another result.
    QTest::newRow("3.3 V from 5 V, the next answer")
        << int(Divider) << QStringList{"5", "", "", "3.3"} << 1
        << "E12  R1 = 3300  R2 = 6800  →  3.366 V (+2.01%)  1%: 3.344 … 3.388 V  电流 495 µA";
    // S = √(2200 × 22) = 220: both resistors lie on the edges of S / 10 to S × 10.
    QTest::newRow("101 V to 1 V around 2200 and 22")
        << int(Divider) << QStringList{"101", "2200", "22", "1"} << 0
        << "E12  R1 = 2200  R2 = 22  →  1.000 V (0.00%)  1%: 0.9804 … 1.020 V  电流 45.5 mA  R1 "
           "功耗超过 0.25 W";
    QTest::newRow("10 V to a nanovolt, the nearest first")
        << int(Divider) << QStringList{"10", "", "", "1e-9"} << 0
        << "E12  R1 = 100000  R2 = 1000  →  99.01 mV (+9.901e9%)  1%: 97.07 … 101.0 mV  电流 "
           "99.0 µA";
    QTest::newRow("a current just below 1 mA rounds to 1.00 mA")
        << int(Divider) << QStringList{"5.098", "1800", "3300", "3.3"} << 0
        << "E12  R1 = 1800  R2 = 3300  →  3.299 V (−0.04%)  1%: 3.275 … 3.322 V  电流 1.00 mA";
    QTest::newRow("nanoamperes")
        << int(Divider) << QStringList{"0.005", "", "", "0.0033"} << 0
        << "E12  R1 = 12000  R2 = 22000  →  3.235 mV (−1.96%)  1%: 3.212 … 3.258 mV  电流 147 nA";
    // 1.25 V × 1270 / 1000 = 1.5875 V exactly.
    QTest::newRow("a half rounds away from zero")
        << int(Regulator) << QStringList{"1.25", "1000", "270", "1.5875"} << 0
        << "E12  R1 = 1000  R2 = 270  →  1.588 V (0.00%)  1%: 1.581 … 1.594 V  电流 1.25 mA  Iadj "
           "60 "
           "µA: 1.604 V (+1.02%)  低于最小负载：1117 5 mA、1084 10 mA";
    QTest::newRow("regulator 3.3 V") << int(Regulator) << QStringList{"1.25", "", "", "3.3"} << 0
                                     << "E12  R1 = 330  R2 = 560  →  3.371 V (+2.16%)  1%: 3.329 … "
                                        "3.414 V  电流 3.79 mA  Iadj 60 "
                                        "µA: 3.405 V (+3.18%)  低于最小负载：1117 5 mA、1084 10 mA";
    // Vref and Vout of thousands of digits write alike.
    QTest::newRow("regulator 3.3 V written long")
        << int(Regulator)
        << QStringList{"1.25" + QString(2000, u'0') + "1", "", "",
                       "3.3" + QString(2000, u'0') + "1"}
        << 0
        << "E12  R1 = 330  R2 = 560  →  3.371 V (+2.16%)  1%: 3.329 … 3.414 V  电流 3.79 mA  Iadj "
           "60 "
           "µA: 3.405 V (+3.18%)  低于最小负载：1117 5 mA、1084 10 mA";
    // Around R1 = 1200: 1.14 mA, too light for either regulator, and 3.40 V with the adjust pin's
    // 60 µA through R2, where the formula gives 3.295 V.
    QTest::newRow("regulator 3.3 V around 1200")
        << int(Regulator) << QStringList{"1.25", "1200", "", "3.3"} << 5
        << "E24  R1 = 1100  R2 = 1800  →  3.295 V (−0.14%)  1%: 3.255 … 3.337 V  电流 1.14 mA  "
           "Iadj "
           "60 µA: 3.403 V (+3.13%)  低于最小负载：1117 5 mA、1084 10 mA";
    // 5 mA exactly is enough for a 1117, 10 mA exactly for a 1084 too.
    QTest::newRow("regulator at a 1117's least load")
        << int(Regulator) << QStringList{"1.2", "240", "390", "3.15"} << 5
        << "E24  R1 = 240  R2 = 390  →  3.150 V (0.00%)  1%: 3.111 … 3.189 V  电流 5.00 mA  Iadj "
           "60 "
           "µA: 3.173 V (+0.74%)  低于最小负载：1084 10 mA";
    QTest::newRow("regulator at a 1084's least load")
        << int(Regulator) << QStringList{"1.2", "120", "390", "5.1"} << 0
        << "E12  R1 = 120  R2 = 390  →  5.100 V (0.00%)  1%: 5.023 … 5.179 V  电流 10.0 mA  Iadj "
           "60 "
           "µA: 5.123 V (+0.46%)";
    // 1.47 A through 1.2 Ω and 2.2 Ω: 2.60 W and 4.76 W.
    QTest::newRow("a divider of a few ohms")
        << int(Divider) << QStringList{"5", "1.2", "2.2", "3.3"} << 0
        << "E12  R1 = 1.2  R2 = 2.2  →  3.235 V (−1.96%)  1%: 3.212 … 3.258 V  电流 1.47 A  R1、R2 "
           "功耗超过 0.25 W";
    // 36 k over 1.5 k from 50 mV gives 2 mV exactly.
    QTest::newRow("2 mV from 50 mV")
        << int(Divider) << QStringList{"0.05", "", "", "0.002"} << 5
        << "E24  R1 = 36000  R2 = 1500  →  2.000 mV (0.00%)  1%: 1.962 … 2.039 mV  电流 1.33 µA";
    QTest::newRow("parallel, exactly half the largest single")
        << int(Parallel) << QStringList{"", "", "1.7014117331926442990585209174225846272e38"} << 0
        << "E12  R1 = 330000000000000000000000000000000000000  R2 = "
           "330000000000000000000000000000000000000  →  1.650e38 Ω (−3.02%)  1%: 1.634e38 … "
           "1.667e38 Ω";
    QTest::newRow("parallel, 1 k")
        << int(Parallel) << QStringList{"", "", "1000"} << 0
        << "E12  R1 = 1800  R2 = 2200  →  990.0 Ω (−1.00%)  1%: 980.1 … 999.9 Ω";
    QTest::newRow("an exact pair has no sign on its zero")
        << int(Parallel) << QStringList{"", "", "2"} << 5
        << "E24  R1 = 2.4  R2 = 12  →  2.000 Ω (0.00%)  1%: 1.980 … 2.020 Ω";
    QTest::newRow("values of 10 000 and more with a prefix")
        << int(Parallel) << QStringList{"", "", "10098"} << 0
        << "E12  R1 = 12000  R2 = 68000  →  10.20 kΩ (+1.01%)  1%: 10.10 … 10.30 kΩ";
    // 1 k ∥ 1.5 k and 1.2 k ∥ 1.2 k give 600 Ω; S is twice the total, and 1 k × 1.5 k lies
    // nearer its square.
    QTest::newRow("parallel S is twice the total")
        << int(Parallel) << QStringList{"", "", "620"} << 2
        << "E12  R1 = 1000  R2 = 1500  →  600.0 Ω (−3.23%)  1%: 594.0 … 606.0 Ω";
}

void TestStandardValues::pairRows()
{
    QFETCH(int, panel);
    QFETCH(QStringList, texts);
    QFETCH(int, row);
    const handlers::Submenu menu = pairMenu(panel, texts);
    QCOMPARE(menu.title, QStringLiteral("标准阻值组合"));
    // The row is counted among the entries that can be chosen, so separators don't shift it.
    QTEST(rows(menu).at(row)->text, "text");
}

void TestStandardValues::pairMenuHoldsFiveAnswersOfEachSeriesThenTheTolerances()
{
    const QStringList entries = entryTexts(pairMenu(Divider, {"5", "", "", "3.3"}));
    QCOMPARE(entries.size(), 3 * handlers::kPairsPerSeries + 2 + 6 + 6 + 7);
    for (int i = 0; i < 3 * handlers::kPairsPerSeries; ++i) {
        const QString row = entries[i + i / handlers::kPairsPerSeries];
        QVERIFY2(row.startsWith(QStringList{"E12", "E24", "E96"}[i / handlers::kPairsPerSeries]),
                 qPrintable(row));
    }
    QCOMPARE(entries.mid(5, 1) + entries.mid(11, 1), (QStringList{"—", "—"}));
    QCOMPARE(entries.mid(17),
             (QStringList{"—", "容差 0.1%", "容差 0.5%", "☑容差 1%", "容差 2%", "容差 5%", "—",
                          "☑按已填电阻", "R1 + R2 约 1 kΩ", "R1 + R2 约 10 kΩ", "R1 + R2 约 100 kΩ",
                          "R1 + R2 约 1 MΩ", "—", "系列 E6", "☑系列 E12", "☑系列 E24", "系列 E48",
                          "☑系列 E96", "系列 E192"}));
}

// The first rows of each series listed with a size chosen: a total R1 + R2, or for the
// regulator a current through R1, within a factor √2 either way.
void TestStandardValues::pairSizes_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("first");
    // An ADC divider 12 V to 3.0 V: E24 gives 3 : 1 exactly only at totals of 40 k to 52 k and
    // 400 k to 520 k, none near 100 k.
    QTest::newRow("ADC divider, about 100 kΩ")
        << int(Divider) << QStringList{"12", "", "", "3.0"} << 3
        << QStringList{"E12  R1 = 100000  R2 = 33000  →  2.977 V (−0.75%)  1%: 2.933 … 3.022 V  "
                       "电流 90.2 µA",
                       "E24  R1 = 100000  R2 = 33000  →  2.977 V (−0.75%)  1%: 2.933 … 3.022 V  "
                       "电流 90.2 µA",
                       "E96  R1 = 102000  R2 = 34000  →  3.000 V (0.00%)  1%: 2.955 … 3.045 V  "
                       "电流 88.2 µA"};
    QTest::newRow("ADC divider, about 1 MΩ")
        << int(Divider) << QStringList{"12", "", "", "3.0"} << 4
        << QStringList{"E12  R1 = 1000000  R2 = 330000  →  2.977 V (−0.75%)  1%: 2.933 … 3.022 V  "
                       "电流 9.02 µA",
                       "E24  R1 = 1000000  R2 = 330000  →  2.977 V (−0.75%)  1%: 2.933 … 3.022 V  "
                       "电流 9.02 µA",
                       "E96  R1 = 1020000  R2 = 340000  →  3.000 V (0.00%)  1%: 2.955 … 3.045 V  "
                       "电流 8.82 µA"};
    // The resistors typed do not size the list once a total is chosen.
    QTest::newRow("ADC divider, about 10 kΩ, resistors typed")
        << int(Divider) << QStringList{"12", "470", "", "3.0"} << 2
        << QStringList{
               "E12  R1 = 10000  R2 = 3300  →  2.977 V (−0.75%)  1%: 2.933 … 3.022 V  电流 902 µA",
               "E24  R1 = 10000  R2 = 3300  →  2.977 V (−0.75%)  1%: 2.933 … 3.022 V  电流 902 µA",
               "E96  R1 = 10200  R2 = 3400  →  3.000 V (0.00%)  1%: 2.955 … 3.045 V  电流 882 µA"};
    // R1 about 1.25 V / 5 mA = 250 Ω, from 177 Ω to 354 Ω.
    QTest::newRow("regulator 3.3 V, about 5 mA")
        << int(Regulator) << QStringList{"1.25", "", "", "3.3"} << 3
        << QStringList{"E12  R1 = 330  R2 = 560  →  3.371 V (+2.16%)  1%: 3.329 … 3.414 V  电流 "
                       "3.79 mA  Iadj 60 µA: 3.405 V (+3.18%)  低于最小负载：1117 5 mA、1084 10 mA",
                       "E24  R1 = 220  R2 = 360  →  3.295 V (−0.14%)  1%: 3.255 … 3.337 V  电流 "
                       "5.68 mA  Iadj 60 µA: 3.317 V (+0.52%)  低于最小负载：1084 10 mA",
                       "E96  R1 = 232  R2 = 383  →  3.314 V (+0.41%)  1%: 3.273 … 3.355 V  电流 "
                       "5.39 mA  Iadj 60 µA: 3.337 V (+1.11%)  低于最小负载：1084 10 mA"};
    // From 884 Ω to 1768 Ω E12 has 1 k, 1.2 k and 1.5 k.
    QTest::newRow("regulator 3.3 V, about 1 mA")
        << int(Regulator) << QStringList{"1.25", "", "", "3.3"} << 1
        << QStringList{"E12  R1 = 1200  R2 = 1800  →  3.125 V (−5.30%)  1%: 3.088 … 3.163 V  电流 "
                       "1.04 mA  Iadj 60 µA: 3.233 V (−2.03%)  低于最小负载：1117 5 mA、1084 10 mA",
                       "E24  R1 = 1100  R2 = 1800  →  3.295 V (−0.14%)  1%: 3.255 … 3.337 V  电流 "
                       "1.14 mA  Iadj 60 µA: 3.403 V (+3.13%)  低于最小负载：1117 5 mA、1084 10 mA",
                       "E96  R1 = 1620  R2 = 2670  →  3.310 V (+0.31%)  1%: 3.269 … 3.352 V  电流 "
                       "772 µA  Iadj 60 µA: 3.470 V (+5.16%)  低于最小负载：1117 5 mA、1084 10 mA"};
    // 150 ∥ 1100 = 132 Ω exactly, 1250 Ω in all.
    QTest::newRow("parallel 132 Ω, about 1 kΩ")
        << int(Parallel) << QStringList{"", "", "132"} << 1
        << QStringList{"E12  R1 = 150  R2 = 1200  →  133.3 Ω (+1.01%)  1%: 132.0 … 134.7 Ω",
                       "E24  R1 = 150  R2 = 1100  →  132.0 Ω (0.00%)  1%: 130.7 … 133.3 Ω",
                       "E96  R1 = 150  R2 = 1100  →  132.0 Ω (0.00%)  1%: 130.7 … 133.3 Ω"};
}

void TestStandardValues::pairSizes()
{
    QFETCH(int, panel);
    QFETCH(QStringList, texts);
    QFETCH(int, size);
    handlers::MenuOptions options;
    options.size = size;
    const handlers::Submenu menu = pairMenu(panel, texts, options);
    const QList<const handlers::MenuEntry*> found = rows(menu);
    QStringList first;
    for (qsizetype i = 0; i < found.size(); i += handlers::kPairsPerSeries)
        first << found[i]->text;
    QTEST(first, "first");
}

// The series listed, in their order, in each menu of standard values; the last one listed
// cannot be taken off.
void TestStandardValues::seriesListed_data()
{
    QTest::addColumn<unsigned>("series");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("pairs");
    QTest::newRow("E6 alone") << 0b000001u
                              << QStringList{"E6  4700 (−10.13%)", "E6  6800 (+30.02%)"}
                              << QStringList{"E6"};
    QTest::newRow("E48 and E192") << 0b101000u
                                  << QStringList{"E48  5110 (−2.29%)", "E48  5360 (+2.49%)", "—",
                                                 "E192  5230 (标准值)"}
                                  << QStringList{"E48", "E192"};
    QTest::newRow("every series") << 0b111111u
                                  << QStringList{"E6  4700 (−10.13%)",
                                                 "E6  6800 (+30.02%)",
                                                 "—",
                                                 "E12  4700 (−10.13%)",
                                                 "E12  5600 (+7.07%)",
                                                 "—",
                                                 "E24  5100 (−2.49%)",
                                                 "E24  5600 (+7.07%)",
                                                 "—",
                                                 "E48  5110 (−2.29%)",
                                                 "E48  5360 (+2.49%)",
                                                 "—",
                                                 "E96  5230 (标准值)",
                                                 "—",
                                                 "E192  5230 (标准值)"}
                                  << QStringList{"E6", "E12", "E24", "E48", "E96", "E192"};
}

void TestStandardValues::seriesListed()
{
    QFETCH(unsigned, series);
    handlers::MenuOptions options;
    options.series = series;
    const handlers::Submenu values =
        handlers::nearestValues(fields::FieldTexts({"5230"}), 0, handlers::readLenient, options);
    QTEST(valueTexts(values), "values");
    // The pair list: five rows of each series listed.
    QStringList pairs;
    const handlers::Submenu pairMenu = ::pairMenu(Divider, {"5", "", "", "3.3"}, options);
    for (const handlers::MenuEntry* entry : rows(pairMenu))
        pairs << entry->text.section(QStringLiteral("  "), 0, 0);
    QStringList listed = pairs;
    listed.removeDuplicates();
    QTEST(listed, "pairs");
    QCOMPARE(pairs.size(), listed.size() * handlers::kPairsPerSeries);
    // Each entry of the choice takes its series off or puts it on; the last one listed stays.
    for (const handlers::Submenu& menu :
         {values, handlers::combinations(fields::FieldTexts({"5230"}), 0, handlers::readLenient,
                                         options)}) {
        const auto choice = menu.entries.end() - std::size(eseries::kAllSeries);
        for (std::size_t i = 0; i < std::size(eseries::kAllSeries); ++i) {
            const handlers::MenuEntry& entry = choice[i];
            QCOMPARE(entry.text,
                     QStringLiteral("系列 ") + eseries::seriesName(eseries::kAllSeries[i]));
            QVERIFY(!entry.oneOfGroup);
            QCOMPARE(entry.checked, bool((series >> i) & 1u));
            QCOMPARE(entry.sets->series, series ^ (1u << i));
            QCOMPARE(entry.enabled, series != 1u << i);
        }
    }
}

// The worst case of each row with the tolerance chosen: 12 k over 22 k from 5 V.
void TestStandardValues::pairRangesFollowTheTolerance_data()
{
    // An index into the five tolerances in menu order. Index 2, the default 1 %, is missing
    // because pairRows() has its ranges.
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<QString>("range");
    QTest::newRow("0.1 %") << 0 << "0.1%: 3.233 … 3.238 V";
    QTest::newRow("0.5 %") << 1 << "0.5%: 3.224 … 3.247 V";
    QTest::newRow("2 %") << 3 << "2%: 3.189 … 3.281 V";
    // R1 12600 with R2 20900 gives 3.119 V, and R1 11400 with R2 23100 gives 3.348 V.
    QTest::newRow("5 %") << 4 << "5%: 3.119 … 3.348 V";
}

void TestStandardValues::pairRangesFollowTheTolerance()
{
    QFETCH(int, tolerance);
    const handlers::MenuOptions options{tolerance};
    const handlers::Submenu menu = pairMenu(Divider, {"5", "", "", "3.3"}, options);
    QTEST(rows(menu).front()->text.section(QStringLiteral("  "), 5, 5), "range");
    // Each tolerance entry sets its tolerance, the one in force checked.
    const QStringList entries = entryTexts(menu);
    QCOMPARE(entries.filter(QStringLiteral("☑容差")).size(), 1);
    const handlers::MenuEntry& chosen =
        menu.entries.at(3 * handlers::kPairsPerSeries + 3 + tolerance);
    QVERIFY(chosen.checked && chosen.sets == options);
}

// What an engineer checks next, in each row's description.
void TestStandardValues::pairDescriptions_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("description");
    // 12 k ∥ 22 k = 7765 Ω; 99 times that keeps the loaded output within 1 %.
    QTest::newRow("divider") << int(Divider) << QStringList{"5", "", "", "3.3"}
                             << "输出阻抗 R1∥R2：7765 Ω\n负载不小于 768.7 kΩ 时，输出的误差在 "
                                "1% 以内\n功耗：R1 260 µW，R2 476 µW";
    QTest::newRow("regulator")
        << int(Regulator) << QStringList{"1.25", "", "", "3.3"}
        << "R1 电流：3.79 mA，低于最小负载：1117 5 mA、1084 10 mA（轻载时不能稳压）\n"
           "计调整端电流 60 µA：Vout 3.405 V (+3.18%)\n功耗：R1 4.73 mW，R2 8.03 mW";
    QTest::newRow("regulator at 10 mA") << int(Regulator) << QStringList{"1.2", "120", "390", "5.1"}
                                        << "R1 电流：10.0 mA\n计调整端电流 60 µA：Vout 5.123 V "
                                           "(+0.46%)\n功耗：R1 12.0 mW，R2 39.0 mW";
    // 0.5 A through 1 Ω: a quarter watt exactly is no more; a unit in the 2001st digit of the
    // source is.
    QTest::newRow("a quarter watt exactly")
        << int(Divider) << QStringList{"1", "1", "1", "0.5"}
        << "输出阻抗 R1∥R2：0.5000 Ω\n负载不小于 49.50 Ω 时，输出的误差在 1% 以内\n功耗：R1 250 "
           "mW，R2 250 mW";
    QTest::newRow("just above a quarter watt")
        << int(Divider) << QStringList{"1." + QString(2000, u'0') + "1", "1", "1", "0.5"}
        << "输出阻抗 R1∥R2：0.5000 Ω\n负载不小于 49.50 Ω 时，输出的误差在 1% 以内\n功耗：R1 250 "
           "mW，R2 250 mW（R1、R2 功耗超过 0.25 W）";
    QTest::newRow("divider of a few ohms")
        << int(Divider) << QStringList{"5", "1.2", "2.2", "3.3"}
        << "输出阻抗 R1∥R2：0.7765 Ω\n负载不小于 76.87 Ω 时，输出的误差在 1% 以内\n功耗：R1 2.60 "
           "W，R2 4.76 W（R1、R2 功耗超过 0.25 W）";
    QTest::newRow("parallel") << int(Parallel) << QStringList{"", "", "1000"}
                              << "电流分配：R1 55.00%，R2 45.00%";
}

void TestStandardValues::pairDescriptions()
{
    QFETCH(int, panel);
    QFETCH(QStringList, texts);
    QTEST(rows(pairMenu(panel, texts)).front()->description, "description");
}

// 10 k and 10 k from 7 V: 1.225 mW in each, a tie of the three digits shown, which the source's
// short bounds of a long source cannot tell; a unit in the last of many digits either way decides
// it.
void TestStandardValues::powersRoundExactlyAtATie_data()
{
    QTest::addColumn<QString>("vin");
    QTest::addColumn<QString>("vout");
    QTest::addColumn<QString>("powers");
    const QString zeros(2000, u'0');
    QTest::newRow("at the tie") << "7" << "3.5" << "功耗：R1 1.23 mW，R2 1.23 mW";
    QTest::newRow("at the tie, written long")
        << "7." + zeros << "3.5" << "功耗：R1 1.23 mW，R2 1.23 mW";
    QTest::newRow("a unit above") << "7." + zeros + "1" << "3.5" << "功耗：R1 1.23 mW，R2 1.23 mW";
    QTest::newRow("a unit below") << "6." + QString(2000, u'9') << "3.5"
                                  << "功耗：R1 1.22 mW，R2 1.22 mW";
    QTest::newRow("clear of it") << "7.1" << "3.55" << "功耗：R1 1.26 mW，R2 1.26 mW";
}

void TestStandardValues::powersRoundExactlyAtATie()
{
    QFETCH(QString, vin);
    QFETCH(QString, vout);
    const handlers::Submenu menu = pairMenu(Divider, {vin, "10000", "10000", vout});
    QCOMPARE(rows(menu).front()->text.section(QStringLiteral("  "), 1, 2),
             QStringLiteral("R1 = 10000  R2 = 10000"));
    QTEST(rows(menu).front()->description.section(u'\n', -1), "powers");
}

void TestStandardValues::pairMenusNeedTheirInputs_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("title");
    QTest::newRow("divider without Vin")
        << int(Divider) << QStringList{"", "", "", "3.3"} << "标准阻值组合（请先填入 Vin）";
    QTest::newRow("divider without Vout")
        << int(Divider) << QStringList{"5", "1000", "", " "} << "标准阻值组合（请先填入 Vout）";
    QTest::newRow("divider, Vin beyond range")
        << int(Divider) << QStringList{"1e40", "", "", "3.3"} << "标准阻值组合（Vin 超出范围）";
    QTest::newRow("divider, Vin below a single's normal range")
        << int(Divider) << QStringList{"1e-39", "", "", "1e-40"} << "标准阻值组合（Vin 超出范围）";
    QTest::newRow("divider, Vout below it")
        << int(Divider) << QStringList{"10", "", "", "1e-40"} << "标准阻值组合（Vout 超出范围）";
    QTest::newRow("divider, Vout above Vin") << int(Divider) << QStringList{"5", "", "", "6"}
                                             << "标准阻值组合（Vout 须在 0 与 Vin 之间）";
    QTest::newRow("divider, Vout equal to Vin") << int(Divider) << QStringList{"5", "", "", "5"}
                                                << "标准阻值组合（Vout 须在 0 与 Vin 之间）";
    QTest::newRow("divider, Vout of 0") << int(Divider) << QStringList{"5", "", "", "abc"}
                                        << "标准阻值组合（Vout 须在 0 与 Vin 之间）";
    QTest::newRow("divider, Vout a zero with an exponent beyond an int")
        << int(Divider) << QStringList{"5", "", "", "0e71000000272"}
        << "标准阻值组合（Vout 须在 0 与 Vin 之间）";
    QTest::newRow("regulator without Vref")
        << int(Regulator) << QStringList{"", "", "", "5"} << "标准阻值组合（请先填入 Vref）";
    QTest::newRow("regulator without Vout")
        << int(Regulator) << QStringList{"1.25", "", "", ""} << "标准阻值组合（请先填入 Vout）";
    QTest::newRow("regulator, Vref of 0")
        << int(Regulator) << QStringList{"0", "", "", "5"} << "标准阻值组合（Vref 须大于 0）";
    QTest::newRow("regulator, Vout at Vref")
        << int(Regulator) << QStringList{"1.25", "", "", "1.25"}
        << "标准阻值组合（Vout 须大于 Vref）";
    QTest::newRow("regulator, Vref far below a double's range")
        << int(Regulator) << QStringList{"80026E-2192541", "", "", "5"}
        << "标准阻值组合（Vref 超出范围）";
    // The regulator's solve refuses a number beyond a double, and says so.
    QTest::newRow("regulator refuses Vref beyond a double")
        << int(Regulator) << QStringList{"1e400", "", "", "5"}
        << "标准阻值组合（Vref 数值超出范围）";
    QTest::newRow("parallel without a total")
        << int(Parallel) << QStringList{"100", "200", ""} << "标准阻值组合（请先填入 R总）";
    QTest::newRow("parallel, total of 0")
        << int(Parallel) << QStringList{"", "", "-1"} << "标准阻值组合（R总 须大于 0）";
    QTest::newRow("parallel, total below a single's normal range")
        << int(Parallel) << QStringList{"", "", "1e-39"} << "标准阻值组合（R总 超出范围）";
    // Two parts within a single's range give half the largest single at most.
    QTest::newRow("parallel, total just beyond half the largest single")
        << int(Parallel) << QStringList{"", "", "1.70141173319264429905852091742258462721e38"}
        << "标准阻值组合（R总 超出范围）";
    QTest::newRow("parallel, total of the largest standard value")
        << int(Parallel) << QStringList{"", "", "3.4e38"} << "标准阻值组合（R总 超出范围）";
    QTest::newRow("parallel, total beyond every standard value")
        << int(Parallel) << QStringList{"", "", "3.401e38"} << "标准阻值组合（R总 超出范围）";
    QTest::newRow("divider, Vin beyond a double")
        << int(Divider) << QStringList{"1e999", "", "", "3.3"} << "标准阻值组合（Vin 超出范围）";
}

void TestStandardValues::pairMenusNeedTheirInputs()
{
    QFETCH(int, panel);
    QFETCH(QStringList, texts);
    const handlers::Submenu menu = pairMenu(panel, texts);
    QVERIFY(!menu.isEnabled());
    // The title carries the reason, and it is all that a disabled menu tells the user.
    QTEST(menu.title, "title");
}

// Around resistors at a single's top, the search keeps to the values the fields can hold.
void TestStandardValues::pairsStayWithinASingle()
{
    // The scale is 3e38, so the usual upper edge, ten times that, lies far past the largest
    // single.
    const handlers::Submenu menu = pairMenu(Divider, {"5", "3e38", "3e38", "3.3"});
    QVERIFY(menu.isEnabled());
    for (const handlers::MenuEntry* entry : rows(menu)) {
        // R1 and R2 start empty, so the values read below can only come from the entry.
        fields::FieldTexts fields({"5", "", "", "3.3"});
        entry->choose(fields);
        for (int resistor : {1, 2}) {
            // Read back as the divider's fields are read: a value too large for a single would
            // come out infinite. The other limit lies under S / 10 = 3e37, so a search that
            // strayed to small resistors fails too.
            const float value = fields::lenientSingle(fields.text(resistor));
            QVERIFY2(std::isfinite(value) && value > 1e37f, qPrintable(entry->text));
        }
    }
}

// Random dividers and regulators, around resistors from 1 Ω to 100 kΩ: each row marks a power
// above a quarter watt in R1 or R2 and, for the regulator, a current through R1 below a 1117's
// 5 mA or a 1084's 10 mA exactly where doubles say so, away from the edges by more than they round.
void TestStandardValues::pairMarksAgreeWithDoubles()
{
    std::mt19937 random(31);
    std::uniform_real_distribution<double> unit(0, 1);
    const QRegularExpression pair(QStringLiteral("R1 = (\\S+)  R2 = (\\S+)"));
    const auto near = [](double value, double edge) { return std::abs(value / edge - 1) < 1e-9; };
    int marked = 0, light = 0;
    for (int round = 0; round < 200; ++round) {
        const bool regulator = round % 2 == 1;
        const double source = regulator ? 1.25 : 1 + 49 * unit(random);
        const double target =
            regulator ? 1.3 + 14 * unit(random) : source * (0.05 + 0.9 * unit(random));
        const QString seed = QString::number(std::pow(10.0, 5 * unit(random)), 'g', 3);
        const QStringList texts{QString::number(source, 'g', 6), seed, "",
                                QString::number(target, 'g', 6)};
        const handlers::Submenu menu = pairMenu(regulator ? Regulator : Divider, texts);
        for (const handlers::MenuEntry* entry : rows(menu)) {
            const QRegularExpressionMatch match = pair.match(entry->text);
            QVERIFY(match.hasMatch());
            const double r1 = match.captured(1).toDouble();
            const double r2 = match.captured(2).toDouble();
            const double vin = texts[0].toDouble();
            const double current = regulator ? vin / r1 : vin / (r1 + r2);
            const double powers[] = {current * current * r1, current * current * r2};
            if (near(powers[0], 0.25) || near(powers[1], 0.25) || near(current, 0.005) ||
                near(current, 0.01))
                continue;
            QStringList over, loads;
            for (int i : {0, 1}) {
                if (powers[i] > 0.25)
                    over << QStringLiteral("R%1").arg(i + 1);
            }
            if (regulator && current < 0.005)
                loads << QStringLiteral("1117 5 mA");
            if (regulator && current < 0.01)
                loads << QStringLiteral("1084 10 mA");
            marked += !over.isEmpty();
            light += !loads.isEmpty();
            const QString where = texts.join(u' ') + QStringLiteral(": ") + entry->text;
            QVERIFY2(over.isEmpty() ? !entry->text.contains(QStringLiteral("功耗超过"))
                                    : entry->text.endsWith(over.join(u'、') +
                                                           QStringLiteral(" 功耗超过 0.25 W")),
                     qPrintable(where));
            QVERIFY2(loads.isEmpty() ? !entry->text.contains(QStringLiteral("最小负载"))
                                     : entry->text.contains(QStringLiteral("低于最小负载：") +
                                                            loads.join(u'、')),
                     qPrintable(where));
        }
    }
    // Both kinds of row were met.
    QVERIFY(marked > 0 && light > 0);
}

// R1 and R2 typed, the target's text kept as it was, however the panel would format what the pair
// gives (50 mV to 2 mV would show "." and 3.3 V "3.24"): the pair's result is told beside it.
void TestStandardValues::choosingAPairKeepsTheTarget_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QList<int>>("typed");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("hint");
    QTest::newRow("series divider")
        << int(Divider) << QStringList{"5", "", "", "3.3"} << "E24  R1 = 4700  R2 = 9100"
        << QStringList{"5", "4700", "9100", "3.3"} << QList<int>{1, 2} << 3
        << "R1 = 4700，R2 = 9100：Vout 3.297 V (−0.09%)";
    QTest::newRow("series divider around its resistors")
        << int(Divider) << QStringList{"5", "1000", "2000", "3.3"} << "E12  R1 = 1200  R2 = 2200"
        << QStringList{"5", "1200", "2200", "3.3"} << QList<int>{1, 2} << 3
        << "R1 = 1200，R2 = 2200：Vout 3.235 V (−1.96%)";
    QTest::newRow("2 mV from 50 mV")
        << int(Divider) << QStringList{"0.05", "", "", "0.002"} << "E24  R1 = 36000  R2 = 1500"
        << QStringList{"0.05", "36000", "1500", "0.002"} << QList<int>{1, 2} << 3
        << "R1 = 36000，R2 = 1500：Vout 2.000 mV (0.00%)";
    QTest::newRow("a divider of a few ohms")
        << int(Divider) << QStringList{"5", "1.2", "2.2", "3.3"} << "E12  R1 = 1.2  R2 = 2.2"
        << QStringList{"5", "1.2", "2.2", "3.3"} << QList<int>{1, 2} << 3
        << "R1 = 1.2，R2 = 2.2：Vout 3.235 V (−1.96%)\nR1、R2 功耗超过 0.25 W";
    QTest::newRow("regulator")
        << int(Regulator) << QStringList{"1.25", "", "", "3.3"} << "E24  R1 = 220  R2 = 360"
        << QStringList{"1.25", "220", "360", "3.3"} << QList<int>{1, 2} << 3
        << "R1 = 220，R2 = 360：Vout 3.295 V (−0.14%)\nIadj 60 µA: 3.317 V (+0.52%)\n低于最小负载："
           "1084 10 mA";
    QTest::newRow("parallel") << int(Parallel) << QStringList{"", "", "1000"}
                              << "E12  R1 = 1800  R2 = 2200" << QStringList{"1800", "2200", "1000"}
                              << QList<int>{0, 1} << 2
                              << "R1 = 1800，R2 = 2200：R总 990.0 Ω (−1.00%)";
}

void TestStandardValues::choosingAPairKeepsTheTarget()
{
    QFETCH(int, panel);
    QFETCH(QStringList, before);
    QFETCH(QString, row);
    QFETCH(QStringList, after);
    QFETCH(QList<int>, typed);
    QFETCH(int, target);
    const fields::FieldTexts fields = choose(pairMenu(panel, before), row, before);
    QCOMPARE(tests::allTexts(fields), after);
    for (int field = 0; field < fields.count(); ++field)
        QCOMPARE(fields.written(field), typed.contains(field));
    for (int field : typed)
        QVERIFY(fields.typed(field));
    QCOMPARE(fields.resultField(), target);
    QTEST(fields.result(), "hint");
    QCOMPARE(fields.noResult(), fields::NoResult::None);
    QCOMPARE(fields.focus(), -1);
}

// No application object is made: the handlers work on plain texts and need neither widgets nor an
// event loop.
QTEST_APPLESS_MAIN(TestStandardValues)
#include "tst_standardvalues.moc"
