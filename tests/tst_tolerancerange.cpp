// The worst case of what was typed: each panel's result at the corners of its parts'
// tolerances, exactly, as its solve reads the fields; and where there is none, why.
#include "fields/numbertext.h"
#include "handlers/menu.h"
#include "handlers/nodevoltage.h"
#include "handlers/parallelresistors.h"
#include "handlers/quantitytext.h"
#include "handlers/regulator.h"
#include "handlers/seriesdivider.h"
#include "handlers/tolerancerange.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

namespace {

// Kept as a plain int in the test columns and in Model, so no metatype has to be registered for
// it.
enum Panel { Divider, Parallel, Node, Regulator };

// Takes the texts in the panel's own field order and target as the index of the field solved for.
// The FieldTexts is local and gone when the menu returns, so a test that chooses an entry passes
// fields of its own.
handlers::Submenu rangeMenu(int panel, const QStringList& texts, int tolerance, int target)
{
    const fields::FieldTexts fields(texts);
    handlers::MenuOptions options;
    // An index into handlers::kTolerancePerMille, not a percentage; the other options keep their
    // defaults.
    options.tolerance = tolerance;
    switch (panel) {
    case Divider:
        return handlers::dividerToleranceRange(fields, options, target);
    case Parallel:
        return handlers::parallelToleranceRange(fields, options, target);
    case Node:
        return handlers::nodeToleranceRange(fields, options, target);
    // Serves Regulator, and gives every path a return since panel is a plain int.
    default:
        return handlers::regulatorToleranceRange(fields, options, target);
    }
}

// The range lines, as they read, up to the choice of tolerance; the title where disabled.
QStringList lines(const handlers::Submenu& menu)
{
    // A disabled menu says why in its title. Returned as a list of one, it fits the same expected
    // column as the range lines do.
    if (!menu.isEnabled())
        return {menu.title};
    QStringList texts;
    for (const handlers::MenuEntry& entry : menu.entries) {
        // The first separator ends the ranges; without this stop the tolerance choices would be
        // compared as ranges too.
        if (entry.isSeparator())
            break;
        texts << entry.text;
    }
    return texts;
}

constexpr int k1 = 2; // 1 %, the index of handlers::kTolerancePerMille
constexpr int k5 = 4; // 5 %

// A panel's result in doubles, written from the circuit's laws afresh: the values by field, the
// adjust pin's current after them.
using Law = std::function<double(const std::vector<double>&)>;

// One solvable field of one panel, with the law that gives it. The law indexes its vector by field
// number and never reads the target's own slot.
struct Model {
    int panel;
    int target;
    // The count of text fields; the adjust pin's current sits one past them, at this index.
    int fields;
    // The target is never among them: a resistor being solved for has no tolerance of its own.
    std::vector<int> parts; // the resistors at tolerance
    Law law;
    QString unit;
};

// The node laws all rearrange (V1 − V3)/R1 + (V2 − V3)/R2 = V3/R3. With V2 = 6, V3 = 8 and 2, 3, 6
// Ω, V1 comes to 8 + 2 × (8/6 + 2/3) = 12.
std::vector<Model> models()
{
    namespace sd = seriesdivider;
    namespace pr = parallelresistors;
    namespace nv = nodevoltage;
    namespace rg = regulator;
    using V = std::vector<double>;
    const QString volt = QStringLiteral("V");
    const QString ohm = QStringLiteral("Ω");
    return {
        {Divider,
         sd::Vout,
         4,                    {sd::R1, sd::R2},
         [](const V& v) { return v[0] * v[2] / (v[1] + v[2]); },
         volt                                                                                                       },
        {Divider,
         sd::Vin,
         4,                    {sd::R1, sd::R2},
         [](const V& v) { return v[3] * (v[1] + v[2]) / v[2]; },
         volt                                                                                                       },
        {Divider,   sd::R1, 4, {sd::R2},                 [](const V& v) { return v[2] * (v[0] / v[3] - 1); },    ohm},
        {Divider,   sd::R2, 4, {sd::R1},                 [](const V& v) { return v[3] * v[1] / (v[0] - v[3]); }, ohm},
        {Parallel,
         pr::RTotal,
         3,                    {pr::R1, pr::R2},
         [](const V& v) { return 1 / (1 / v[0] + 1 / v[1]); },
         ohm                                                                                                        },
        {Parallel,  pr::R1, 3, {pr::R2},                 [](const V& v) { return 1 / (1 / v[2] - 1 / v[1]); },   ohm},
        {Parallel,  pr::R2, 3, {pr::R1},                 [](const V& v) { return 1 / (1 / v[2] - 1 / v[0]); },   ohm},
        // The node: the currents into it from the sources leave through R3.
        {Node,
         nv::V3,
         6,                    {nv::R1, nv::R2, nv::R3},
         [](const V& v) { return (v[0] / v[3] + v[1] / v[4]) / (1 / v[3] + 1 / v[4] + 1 / v[5]); },
         volt                                                                                                       },
        {Node,
         nv::V1,
         6,                    {nv::R1, nv::R2, nv::R3},
         [](const V& v) { return v[2] + v[3] * (v[2] / v[5] - (v[1] - v[2]) / v[4]); },
         volt                                                                                                       },
        {Node,
         nv::V2,
         6,                    {nv::R1, nv::R2, nv::R3},
         [](const V& v) { return v[2] + v[4] * (v[2] / v[5] - (v[0] - v[2]) / v[3]); },
         volt                                                                                                       },
        {Node,
         nv::R1,
         6,                    {nv::R2, nv::R3},
         [](const V& v) { return (v[0] - v[2]) / (v[2] / v[5] - (v[1] - v[2]) / v[4]); },
         ohm                                                                                                        },
        {Node,
         nv::R2,
         6,                    {nv::R1, nv::R3},
         [](const V& v) { return (v[1] - v[2]) / (v[2] / v[5] - (v[0] - v[2]) / v[3]); },
         ohm                                                                                                        },
        {Node,
         nv::R3,
         6,                    {nv::R1, nv::R2},
         [](const V& v) { return v[2] / ((v[0] - v[2]) / v[3] + (v[1] - v[2]) / v[4]); },
         ohm                                                                                                        },
        // The regulator: Vref across R1, R1's current and the adjust pin's through R2.
        {Regulator,
         rg::Vout,
         4,                    {rg::R1, rg::R2},
         [](const V& v) { return v[0] + (v[0] / v[1] + v[4]) * v[2]; },
         volt                                                                                                       },
        {Regulator,
         rg::R1,
         4,                    {rg::R2},
         [](const V& v) { return v[0] / ((v[3] - v[0]) / v[2] - v[4]); },
         ohm                                                                                                        },
        {Regulator,
         rg::R2,
         4,                    {rg::R1},
         [](const V& v) { return (v[3] - v[0]) / (v[0] / v[1] + v[4]); },
         ohm                                                                                                        },
    };
}

eseries::Exact exactOf(double value)
{
    // 'e' with 17 decimals writes 18 significant digits, enough to tell any double from its
    // neighbours, so the text carries the computed corner without visible loss.
    return handlers::exactOf(fields::leadingDecimal(QString::number(value, 'e', 17)));
}

// The range of a line as it reads: "2.071 … 2.140 V" of "Vout 2.071 … 2.140 V（…".
QString rangeOfLine(const QString& line)
{
    // The first space ends the quantity's name and the full-width bracket ends the range. A line
    // without bounds has its first space after the bracket, which would make the length negative,
    // so callers skip such lines first.
    const qsizetype start = line.indexOf(u' ') + 1;
    return line.mid(start, line.indexOf(u'（') - start);
}

} // namespace

// Qt Test runs the private slots in order and calls ranges() once for each row of ranges_data().
// The tests share no members, so each can run alone.
class TestToleranceRange : public QObject {
    Q_OBJECT

private slots:
    void ranges_data();
    void ranges();
    void describedInWords();
    void extremesAtTheCorners();
    void choosingChangesNothingAndTheToleranceIsOffered();
};

// Each row leaves its target's text empty and expects either the range lines or the single title
// of a disabled menu.
void TestToleranceRange::ranges_data()
{
    // Columns come before any row, and a row streams its values in this order and with these
    // types. The names are what ranges() fetches by.
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("target");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<QStringList>("lines");
    const auto row = [](const char* name, int panel, int target, const QStringList& texts,
                        int tolerance, const QStringList& lines) {
        QTest::newRow(name) << panel << target << texts << tolerance << lines;
    };
    // 12 V over 47 kΩ and 10 kΩ: the least with R1 high and R2 low, 12 × 9.9 ÷ 57.37.
    row("47k/10k at 12 V, 1%", Divider, seriesdivider::Vout, {"12", "47000", "10000", ""}, k1,
        {"Vout 2.071 … 2.140 V（R ±1%，标称 2.105 V）"});
    // At 5 %: 12 × 9.5 ÷ 58.85 = 1.937 and 12 × 10.5 ÷ 55.15 = 2.285. The ends do not lie evenly
    // about 2.105.
    row("47k/10k at 12 V, 5%", Divider, seriesdivider::Vout, {"12", "47000", "10000", ""}, k5,
        {"Vout 1.937 … 2.285 V（R ±5%，标称 2.105 V）"});
    // The corners swap against Vout: Vin is least with R1 low and R2 high, 2.1 × 56.63 ÷ 10.1 =
    // 11.77.
    row("divider Vin", Divider, seriesdivider::Vin, {"", "47000", "10000", "2.1"}, k1,
        {"Vin 11.77 … 12.17 V（R ±1%，标称 11.97 V）"});
    // A resistor solved: from the other resistor's tolerance, the voltages as typed.
    row("divider R2 from R1", Divider, seriesdivider::R2, {"12", "47000", "", "2.1"}, k1,
        {"R2 9870 Ω … 10.07 kΩ（R1 ±1%，标称 9970 Ω）"});
    // 10000 × (5 ÷ 3.3 − 1) = 5152 Ω, in proportion to R2, so its 1 % carries over whole.
    row("divider R1 from R2", Divider, seriesdivider::R1, {"5", "", "10000", "3.3"}, k1,
        {"R1 5100 … 5203 Ω（R2 ±1%，标称 5152 Ω）"});
    // The ends are ordered by value, not by size: −5 × 1050 ÷ 2000 = −2.625 comes first.
    row("divider Vin as negative", Divider, seriesdivider::Vout, {"-5", "1000", "1000", ""}, k5,
        {"Vout −2.625 … −2.375 V（R ±5%，标称 −2.500 V）"});
    // Both resistors high or both low scale the total by the same 1 %: 132 × 0.99 = 130.7 and 132
    // × 1.01 = 133.3.
    row("parallel 220 ∥ 330", Parallel, parallelresistors::RTotal, {"220", "330", ""}, k1,
        {"R总 130.7 … 133.3 Ω（R ±1%，标称 132.0 Ω）"});
    // R1 falls as R2 rises: R2 at 333.3 Ω gives 218.6 and at 326.7 Ω gives 221.5, with the total
    // held at 132.
    row("parallel R1: R总 as typed", Parallel, parallelresistors::R1, {"", "330", "132"}, k1,
        {"R1 218.6 … 221.5 Ω（R2 ±1%，标称 220.0 Ω）"});
    // Two sources, one negative: V3 = (12 − 6) ÷ 3 rises with R2 and falls with R1 here.
    row("node V3, two sources", Node, nodevoltage::V3, {"12", "-6", "", "1000", "1000", "1000"}, k5,
        {"V3 1.672 … 2.339 V（R ±5%，标称 2.000 V）"});
    // (12/2 + 6/3) ÷ (1/2 + 1/3 + 1/6) = 8. V2 lies below V3, so the highest V3 takes R1 low but
    // R2 and R3 high.
    row("node V3", Node, nodevoltage::V3, {"12", "6", "", "2", "3", "6"}, k1,
        {"V3 7.960 … 8.040 V（R ±1%，标称 8.000 V）"});
    // 4 V across R1, and 8/6 + 2/3 = 2 A through it. R2 and R3 moving together scale that current
    // by 1 %, hence 1.980 to 2.020.
    row("node R1", Node, nodevoltage::R1, {"12", "6", "8", "", "3", "6"}, k1,
        {"R1 1.980 … 2.020 Ω（R2、R3 ±1%，标称 2.000 Ω）"});
    // 1200 Ω and 1980 Ω set 3.31 V; 1.238 … 1.263 V of reference, then up to 120 µA through
    // R2 (up to 0.24 V more).
    row("regulator 3.3 V", Regulator, regulator::Vout, {"1.25", "1200", "1980", ""}, k1,
        {"Vout 3.272 … 3.354 V（R ±1%，标称 3.313 V）",
         "Vout 3.239 … 3.388 V（R ±1%，Vref ±1%，标称 3.313 V）",
         "Vout 3.239 … 3.628 V（R ±1%，Vref ±1%，调整端电流 0 … 120 µA，标称 3.313 V）"});
    // 2.05 V ÷ (1.25 V ÷ 240 Ω) = 393.6 Ω. The adjust current can only lower R2, so the third line
    // moves the low end, 383.5 to 375.0, and leaves 404.0 alone.
    row("regulator R2", Regulator, regulator::R2, {"1.25", "240", "", "3.3"}, k1,
        {"R2 389.7 … 397.5 Ω（R1 ±1%，标称 393.6 Ω）",
         "R2 383.5 … 404.0 Ω（R1 ±1%，Vref ±1%，标称 393.6 Ω）",
         "R2 375.0 … 404.0 Ω（R1 ±1%，Vref ±1%，调整端电流 0 … 120 µA，标称 393.6 Ω）"});
    // 120 µA through 100 kΩ alone would drop 12 V, more than Vout − Vref: R1 has no bound.
    row("regulator R1, the adjust current beyond", Regulator, regulator::R1,
        {"1.25", "", "100000", "3.3"}, k1,
        {"R1 60.37 … 61.59 kΩ（R2 ±1%，标称 60.98 kΩ）",
         "R1 59.40 … 62.58 kΩ（R2 ±1%，Vref ±1%，标称 60.98 kΩ）",
         "R1（R2 ±1%，Vref ±1%，调整端电流 0 … 120 µA）：无界，容差内可除以零"});

    // No solve, no range: each says why.
    row("divider, R1 empty", Divider, seriesdivider::Vout, {"12", "", "10000", ""}, k1,
        {"容差范围（请先填入 R1）"});
    // Spaces count as an empty field, not as a malformed number.
    row("divider, R2 of spaces", Divider, seriesdivider::Vout, {"12", "1000", "  ", ""}, k1,
        {"容差范围（请先填入 R2）"});
    // R2 = 5 × 1000 ÷ (5 − 5): the typed values themselves divide by zero, whatever the tolerance.
    row("divider, Vin equal to Vout", Divider, seriesdivider::R2, {"5", "1000", "", "5"}, k1,
        {"容差范围（除数为零，无法计算）"});
    // A typed resistor of 0 is refused by name, although the division 1000 ÷ (0 + 1000) would go
    // through.
    row("divider, R1 of 0", Divider, seriesdivider::Vout, {"5", "0", "1000", ""}, k1,
        {"容差范围（R1 须大于 0）"});
    // The refusal here concerns the result: 1000 × (5 ÷ 10 − 1) = −500 Ω.
    row("divider, R1 negative", Divider, seriesdivider::R1, {"5", "", "1000", "10"}, k1,
        {"容差范围（所得 R1 不大于 0）"});
    // R2 within 1 % of 330 Ω may equal the total.
    row("parallel R1, a pole within the tolerance", Parallel, parallelresistors::R1,
        {"", "330", "328"}, k1, {"容差范围（容差内可除以零，结果无界）"});
    // The pole is at the nominal value itself, so the reason is the plain division by zero and not
    // the one about the tolerance.
    row("parallel R1, exactly a pole", Parallel, parallelresistors::R1, {"", "330", "330"}, k1,
        {"容差范围（除数为零，无法计算）"});
    // The node reads strictly: "1k" is refused, as its solve refuses it.
    row("node, 1k refused", Node, nodevoltage::V3, {"12", "6", "", "1k", "3", "6"}, k1,
        {"容差范围（R1 不是有效的数字）"});
    // V3 = 4 sends 4/6 A through R3, and R2 supplies just that, (6 − 4)/3 A, which leaves zero to
    // divide by.
    row("node R1, no current through it", Node, nodevoltage::R1, {"12", "6", "4", "", "3", "6"}, k1,
        {"容差范围（除数为零，无法计算）"});
    // 4.7, 97 zeros and a 1 make exactly 100 significant digits, the most accepted. The value is
    // 47000 to the shown precision, so the line matches the first row's.
    row("a hundred digits", Divider, seriesdivider::Vout,
        {"12", "4.7" + QString(97, u'0') + "1e4", "10000", ""}, k1,
        {"Vout 2.071 … 2.140 V（R ±1%，标称 2.105 V）"});
    // One zero more makes 101 digits, just past the limit.
    row("more than a hundred digits", Divider, seriesdivider::Vout,
        {"12", "4.7" + QString(98, u'0') + "1e4", "10000", ""}, k1,
        {"容差范围（R1 的有效数字多于 100 位）"});
    row("regulator, Vref empty", Regulator, regulator::Vout, {"", "240", "720", ""}, k1,
        {"容差范围（请先填入 Vref）"});
}

void TestToleranceRange::ranges()
{
    QFETCH(int, panel);
    QFETCH(int, target);
    QFETCH(QStringList, texts);
    QFETCH(int, tolerance);
    const handlers::Submenu menu = rangeMenu(panel, texts, tolerance, target);
    // QTEST compares with the current row's column of that name, here the expected lines.
    QTEST(lines(menu), "lines");
    // The tolerance held shows checked, and only it.
    for (const handlers::MenuEntry& entry : menu.entries) {
        // Only the tolerance choices carry sets; range lines and separators are passed over.
        // Disabled menus go through this loop as well.
        if (entry.sets)
            QCOMPARE(entry.checked, entry.sets->tolerance == tolerance);
    }
}

void TestToleranceRange::describedInWords()
{
    const handlers::Submenu divider =
        rangeMenu(Divider, {"12", "47000", "10000", ""}, k1, seriesdivider::Vout);
    // The first entry varies the resistors alone, so Vin is worded as held at what was typed, at
    // four figures: 12 reads 12.00 V.
    QCOMPARE(divider.entries.front().description,
             QStringLiteral("R1、R2 各在标称值 ±1% 以内，Vin 12.00 V 按所填值时，Vout 最低 2.071 "
                            "V，最高 2.140 V；全按所填值为 2.105 V。"));
    const handlers::Submenu regulator =
        rangeMenu(Regulator, {"1.25", "1200", "1980", ""}, k1, regulator::Vout);
    // The third regulator line varies everything at once, so its description has to name the
    // resistors, Vref and the adjust current.
    QCOMPARE(regulator.entries[2].description,
             QStringLiteral("R1、R2 各在标称值 ±1% 以内，Vref 在 1.250 V ±1% 以内，调整端电流在 0 "
                            "至 120 µA 之间（流经 R2，电阻按 Ω 计）时，Vout 最低 3.239 V，最高 "
                            "3.628 V；全按所填值为 3.313 V。"));
    const handlers::Submenu resistor =
        rangeMenu(Parallel, {"", "330", "132"}, k1, parallelresistors::R1);
    // With a single part at tolerance the wording drops 各 ("each"), and the total is named as
    // held.
    QCOMPARE(resistor.entries.front().description,
             QStringLiteral("R2 在标称值 ±1% 以内，R总 132.0 Ω 按所填值时，R1 最低 218.6 Ω，最高 "
                            "221.5 Ω；全按所填值为 220.0 Ω。"));
}

// Every formula, in random circuits: no point within the tolerances gives a result beyond the
// range, and the range's ends are what its corners give, each quantity at one end.
void TestToleranceRange::extremesAtTheCorners()
{
    // A fixed seed repeats the same circuits from run to run, so a failure can be reproduced with
    // the same standard library.
    std::mt19937 random(20270102);
    // An exponent, not a resistance: values spread evenly over the decades from 10 Ω to 1 MΩ.
    std::uniform_real_distribution<double> decade(1, 6);
    std::uniform_real_distribution<double> volts(-20, 20);
    std::uniform_real_distribution<double> unit(0, 1);
    int checked = 0;
    for (const Model& model : models()) {
        for (int round = 0; round < 60; ++round) {
            // Cycles through the table so that each tolerance gets its share of the 60 circuits.
            const int tolerance = round % int(std::size(handlers::kTolerancePerMille));
            const double t = handlers::kTolerancePerMille[tolerance] / 1000.0;
            // The extra slot is the adjust pin's current. It stays 0 except on the regulator's
            // third line.
            std::vector<double> values(std::size_t(model.fields) + 1, 0);
            QStringList texts;
            for (int field = 0; field < model.fields; ++field) {
                double value = 0;
                // The regulator's Vref and the divider's voltages above 0, the node's any.
                const bool isResistor = (model.panel == Parallel) ||
                                        (model.panel == Node && field >= nodevoltage::R1) ||
                                        ((model.panel == Divider || model.panel == Regulator) &&
                                         (field == 1 || field == 2));
                if (isResistor)
                    value = std::pow(10.0, decade(random));
                else if (model.panel == Node)
                    value = volts(random);
                else
                    value = 1 + 19 * unit(random);
                // Rounded to four digits and then read back, so the law works on exactly the
                // number in the text: 123456 becomes 1.235e+05 for both.
                texts << QString::number(value, 'g', 4);
                values[std::size_t(field)] = texts.last().toDouble();
            }
            // Only the text is cleared; values keeps a number in this slot, which no law reads.
            texts[model.target] = QString();
            const handlers::Submenu menu = rangeMenu(model.panel, texts, tolerance, model.target);
            // Random values may allow no solve, such as a negative resistor or a pole within the
            // tolerance. The count at the end keeps such skips from emptying the test.
            if (!menu.isEnabled())
                continue;
            // The lines: the parts alone, then for the regulator Vref and the adjust current.
            const int lineCount = model.panel == Regulator ? 3 : 1;
            for (int line = 0; line < lineCount; ++line) {
                const QString text = menu.entries[std::size_t(line)].text;
                // An unbounded line has no ends to compare, but the menu's other lines still do,
                // so only this one is skipped.
                if (text.contains(QStringLiteral("无界")))
                    continue;
                struct Varied {
                    std::size_t index;
                    double low, high;
                };
                std::vector<Varied> varied;
                for (int part : model.parts)
                    varied.push_back({std::size_t(part), values[std::size_t(part)] * (1 - t),
                                      values[std::size_t(part)] * (1 + t)});
                // Vref varies by 1 % whatever tolerance is chosen for the resistors.
                if (line >= 1)
                    varied.push_back({0, values[0] * 0.99, values[0] * 1.01});
                // From 0 to 120 µA, in the slot after the fields. This is a span from zero, not a
                // percentage about a nominal value.
                if (line >= 2)
                    varied.push_back({std::size_t(model.fields), 0, 120e-6});
                // Evaluates the law at one point: pick supplies each varied quantity, and the rest
                // stay as typed.
                const auto at = [&](auto pick) {
                    std::vector<double> point = values;
                    for (std::size_t i = 0; i < varied.size(); ++i)
                        point[varied[i].index] = pick(i, varied[i]);
                    return model.law(point);
                };
                double low = INFINITY;
                double high = -INFINITY;
                // Bit i of mask puts quantity i at its high end, so three quantities give 8
                // corners and mask 5 sets the first and third high. Corners suffice because, with
                // the others held and no pole between, each law only rises or only falls in any
                // one quantity.
                for (unsigned mask = 0; mask < (1u << varied.size()); ++mask) {
                    const double r = at([mask](std::size_t i, const Varied& v) {
                        return (mask >> i) & 1u ? v.high : v.low;
                    });
                    low = std::min(low, r);
                    high = std::max(high, r);
                }
                // Compared as text at four figures, so the handler's rounding and choice of unit
                // are checked along with the numbers.
                QCOMPARE(rangeOfLine(text),
                         handlers::rangeText(exactOf(low), exactOf(high), 4, model.unit));
                for (int inner = 0; inner < 20; ++inner) {
                    const double r = at([&](std::size_t, const Varied& v) {
                        return v.low + (v.high - v.low) * unit(random);
                    });
                    // Points near a corner may differ from it by double rounding alone. The
                    // allowance scales with the result, about 1e-11 V at 10 V.
                    const double slack = 1e-12 * std::max(std::abs(low), std::abs(high));
                    QVERIFY2(r >= low - slack && r <= high + slack,
                             qPrintable(texts.join(u' ') + QStringLiteral(": ") + text));
                }
                // Counts lines, not circuits: a regulator circuit adds up to three, so the most
                // possible is 13 × 60 + 3 × 180 = 1320.
                ++checked;
            }
        }
    }
    // Most random circuits allow a solve.
    QVERIFY2(checked > 400, qPrintable(QString::number(checked)));
}

// Choosing a line runs nothing that writes; the tolerances follow as in the pair lists, the one
// chosen of the options given.
void TestToleranceRange::choosingChangesNothingAndTheToleranceIsOffered()
{
    // Vout is filled in although it is the target, so a range that wrote its result back would
    // have a field to overwrite.
    const QStringList texts{"12", "47000", "10000", "2.1"};
    const handlers::Submenu menu = rangeMenu(Divider, texts, k5, seriesdivider::Vout);
    fields::FieldTexts fields(texts);
    // Chosen on a fresh FieldTexts, so any write or move of focus seen below comes from this call.
    menu.entries.front().choose(fields);
    for (int i = 0; i < fields.count(); ++i)
        QVERIFY(!fields.written(i));
    QCOMPARE(fields.focus(), -1);
    QStringList tolerances;
    // Stays −1 if no entry offers the tolerance held, which fails the last comparison.
    int chosen = -1;
    for (const handlers::MenuEntry& entry : menu.entries) {
        if (entry.sets) {
            tolerances << entry.text;
            if (entry.sets->tolerance == k5)
                chosen = int(tolerances.size()) - 1;
        }
    }
    QCOMPARE(tolerances, (QStringList{"容差 0.1%", "容差 0.5%", "容差 1%", "容差 2%", "容差 5%"}));
    // The choices stand in the table's order, so the position found equals the index k5.
    QCOMPARE(chosen, 4);
}

// Supplies main() for the test program. The class with Q_OBJECT is declared in a .cpp, so its moc
// output has to be included after it, or the program will not link.
QTEST_MAIN(TestToleranceRange)
#include "tst_tolerancerange.moc"
