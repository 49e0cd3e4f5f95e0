// The fields' menus of standard values, timed for the slowest texts a field can hold: every field
// of a panel filled at once with up to 32 767 random digits, exponents at and beyond both ends of
// a single's range, the regulator's target far beyond any resistor's reach; with the series listed
// at first, with every series (E192 the largest), and with every series and the largest size.
// Prints each menu's time and exits with 1 when one takes longer than a frame. Usage: menubench
// [TEXT], TEXT limiting the run to the shapes whose name holds it.
#include "handlers/menu.h"
#include "handlers/nodevoltage.h"
#include "handlers/parallelresistors.h"
#include "handlers/regulator.h"
#include "handlers/seriesdivider.h"
#include "handlers/tolerancerange.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// A frame at 60 Hz.
constexpr double kBudgetMs = 16;
// The most a field holds.
constexpr int kFieldLimit = 32767;
constexpr int kRounds = 5;

using Menu = std::function<handlers::Submenu(const fields::FieldTexts&)>;

// The menus' options a run is timed with.
struct Choice {
    const char* name;
    handlers::MenuOptions options;
};

std::vector<Choice> choices()
{
    handlers::MenuOptions every;
    every.series = (1u << std::size(eseries::kAllSeries)) - 1;
    handlers::MenuOptions largest = every;
    largest.size = int(std::size(handlers::kPairTotalOhms));
    return {
        {"",                     {}     },
        {"E6-E192",              every  },
        {"E6-E192 1 MΩ / 10 mA", largest},
    };
}

// One panel: its fields' texts and the menus each field opens.
struct PanelMenus {
    const char* name;
    handlers::NumberReading read;
    std::vector<int> resistors;
    int pairTarget;
    handlers::Submenu (*pairs)(const fields::FieldTexts&, const handlers::MenuOptions&);
    int fields;
};

const PanelMenus kPanels[] = {
    {"divider",
     seriesdivider::kReading,
     {seriesdivider::R1, seriesdivider::R2},
     seriesdivider::Vout,
     seriesdivider::standardPairs,
     4                                  },
    {"parallel",
     parallelresistors::kReading,
     {parallelresistors::R1, parallelresistors::R2, parallelresistors::RTotal},
     parallelresistors::RTotal,
     parallelresistors::standardPairs,
     3                                  },
    {"node",
     nodevoltage::kReading,
     {nodevoltage::R1, nodevoltage::R2, nodevoltage::R3},
     -1,
     nullptr,                          6},
    {"regulator",
     regulator::kReading,
     {regulator::R1, regulator::R2},
     regulator::Vout,
     regulator::standardPairs,
     4                                  },
};

// "容差范围", in every field a "?" fills (all but the regulator's Vref), in kPanels' order.
handlers::Submenu (*const kRanges[])(const fields::FieldTexts&, const handlers::MenuOptions&,
                                     int) = {
    handlers::dividerToleranceRange, handlers::parallelToleranceRange, handlers::nodeToleranceRange,
    handlers::regulatorToleranceRange};

// The first digits, then random ones up to `length` characters, the point after the first.
QString randomDigits(const char* first, int length, QRandomGenerator& random)
{
    QString text = QString::fromLatin1(first);
    text.reserve(length);
    if (!text.contains(u'.'))
        text += u'.';
    while (text.size() < length)
        text += QChar(u'0' + char16_t(random.bounded(10)));
    return text;
}

// One shape of texts: each panel's fields, by index.
struct Shape {
    QString name;
    std::vector<QStringList> texts; // by panel, in kPanels' order
};

std::vector<Shape> shapes()
{
    QRandomGenerator random(20270102);
    std::vector<Shape> all;
    const auto uniform = [](const QString& name, const QString& resistor, const QString& source,
                            const QString& target, const QString& vref, const QString& vout) {
        return Shape{
            name,
            {{source, resistor, resistor, target},
              {resistor, resistor, resistor},
              {source, source, source, resistor, resistor, resistor},
              {vref, resistor, resistor, vout}}
        };
    };
    all.push_back(uniform("worked example", "4700", "5", "3.3", "1.25", "3.3"));
    for (int length : {100, 1000, 4000, 16000, kFieldLimit}) {
        const auto digits = [&](const char* first) { return randomDigits(first, length, random); };
        const QString name = QStringLiteral("%1 random digits").arg(length);
        all.push_back({
            name,
            {{digits("5.8"), digits("4.7"), digits("1.2"), digits("3.1")},
              {digits("2.2"), digits("6.8"), digits("1.5")},
              {digits("5"), digits("1.2"), digits("3"), digits("4.7"), digits("1"), digits("2.2")},
              {digits("1.2"), digits("2.4"), digits("7.5"), digits("3.3")}}
        });
        // The same digits next to the ends of a single's range.
        const auto low = [&](const char* first) { return digits(first) + "e-37"; };
        const auto high = [&](const char* first) { return digits(first) + "e37"; };
        all.push_back({
            name + " e±37",
            {{high("5.8"), low("4.7"), high("1.2"), low("3.1")},
                        {low("2.2"), high("6.8"), low("1.5")},
                        {high("5"), low("1.2"), high("3"), low("4.7"), high("1"), low("2.2")},
                        {low("1.2"), high("2.4"), low("7.5"), high("3.3")}}
        });
    }
    // Next to a simple value by the last of many digits: the exact comparisons decide.
    const QString nearOne = QStringLiteral("1.") + QString(kFieldLimit - 3, u'0') + u'1';
    const QString nearHalf = QStringLiteral("2.5") + QString(kFieldLimit - 4, u'0') + u'1';
    all.push_back(uniform("one plus a unit in the last place", nearOne, "5", nearHalf, "1.25",
                          QStringLiteral("2.") + QString(kFieldLimit - 3, u'0') + u'1'));
    for (const char* end : {"3.4028e38", "3.401e38", "3.4e38", "1e38", "1.2e-38", "1.1754944e-38",
                            "2.21e-36", "1e-45", "1e999", "0e71000000272"}) {
        all.push_back(uniform(QStringLiteral("ends: %1").arg(end), end, "5", end, "1.25", end));
    }
    const QString longZero = QStringLiteral("0.") + QString(kFieldLimit - 2, u'0');
    all.push_back(uniform("zero of many digits", longZero, longZero, longZero, longZero, longZero));
    for (const char* vout : {"1e14", "1e15", "3.3e20", "1e100", "1.7e308", "1e309"})
        all.push_back(
            uniform(QStringLiteral("regulator at %1").arg(vout), "240", "5", "3.3", "1.25", vout));
    return all;
}

// The least time of building the menus over the rounds, in milliseconds: what the work itself
// takes, with as little as can be of what else the machine was doing meanwhile.
double timeOf(const std::vector<Menu>& menus, const fields::FieldTexts& texts)
{
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (const Menu& menu : menus) {
            const handlers::Submenu built = menu(texts);
            if (built.title.isEmpty())
                std::puts("a menu without a title");
        }
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return *std::min_element(times.begin(), times.end());
}

} // namespace

int main(int argc, char** argv)
{
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    double worst = 0;
    QString worstRow;
    int over = 0;
    std::printf("%-44s %-22s %-10s %5s %9s\n", "texts", "options", "panel", "field", "ms");
    for (const Shape& shape : shapes()) {
        if (!shape.name.contains(only))
            continue;
        for (const Choice& choice : choices()) {
            const handlers::MenuOptions options = choice.options;
            for (std::size_t p = 0; p < std::size(kPanels); ++p) {
                const PanelMenus& panel = kPanels[p];
                const fields::FieldTexts texts(shape.texts[p]);
                for (int field = 0; field < panel.fields; ++field) {
                    std::vector<Menu> menus;
                    const handlers::NumberReading read = panel.read;
                    if (std::find(panel.resistors.begin(), panel.resistors.end(), field) !=
                        panel.resistors.end()) {
                        menus.push_back([field, read, options](const fields::FieldTexts& t) {
                            return handlers::nearestValues(t, field, read, options);
                        });
                        menus.push_back([field, read, options](const fields::FieldTexts& t) {
                            return handlers::combinations(t, field, read, options);
                        });
                    }
                    if (field == panel.pairTarget) {
                        const auto pairs = panel.pairs;
                        menus.push_back([pairs, options](const fields::FieldTexts& t) {
                            return pairs(t, options);
                        });
                    }
                    if (p != 3 || field != regulator::Vref) {
                        const auto range = kRanges[p];
                        menus.push_back([range, field, options](const fields::FieldTexts& t) {
                            return range(t, options, field);
                        });
                    }
                    if (menus.empty())
                        continue;
                    const double ms = timeOf(menus, texts);
                    const bool late = ms > kBudgetMs;
                    over += late ? 1 : 0;
                    // Padded by characters, not by the bytes of "Ω".
                    const QString optionsColumn =
                        QString::fromUtf8(choice.name).leftJustified(22, u' ');
                    std::printf("%-44s %s %-10s %5d %9.3f%s\n", qPrintable(shape.name),
                                qPrintable(optionsColumn), panel.name, field, ms,
                                late ? "  over a frame" : "");
                    if (ms > worst) {
                        worst = ms;
                        worstRow =
                            QStringLiteral("%1, %2%3%4 field %5")
                                .arg(shape.name, QString::fromUtf8(choice.name),
                                     *choice.name ? QStringLiteral(", ") : QString(),
                                     QString::fromLatin1(panel.name), QString::number(field));
                    }
                }
            }
        }
    }
    std::printf("worst: %.3f ms (%s); budget %.0f ms; %d menus over it\n", worst,
                qPrintable(worstRow), kBudgetMs, over);
    return over > 0 ? 1 : 0;
}
