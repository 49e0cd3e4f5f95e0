// Fuzz target of the standard-value menus: any text in a resistor field or a pair list's target
// gives a menu, and every entry writes a number its panel reads within a single's range.
#include "eseries/series.h"
#include "fields/numbertext.h"
#include "fuzztext.h"
#include "handlers/menu.h"
#include "handlers/nodevoltage.h"
#include "handlers/regulator.h"
#include "handlers/seriesdivider.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr handlers::NumberReading kReadings[] = {seriesdivider::kReading, regulator::kReading,
                                                 nodevoltage::kReading};

// Chooses every entry of the menu on the texts; each writes the fields it names as if typed, and
// the panel reads each number written as a positive one within a single's range.
void chooseEach(const handlers::Submenu& menu, const QStringList& texts,
                handlers::NumberReading read, QList<int> written, const QString& text)
{
    fuzz::require(menu.isEnabled() || menu.title.endsWith(u'）'),
                  "a disabled menu says what it needs", text);
    for (const handlers::MenuEntry& entry : menu.entries) {
        if (!entry.choose)
            continue;
        fields::FieldTexts fields(texts);
        entry.choose(fields);
        for (int field : written) {
            fuzz::require(fields.typed(field), "an entry types what it writes", text);
            const handlers::FieldNumber number = read(fields.text(field));
            fuzz::require(number.refused == fields::NoResult::None &&
                              eseries::isInSingleRange(number.value),
                          "an entry writes a number its panel reads within a single's range", text);
        }
    }
}

bool sameNumber(const handlers::MenuNumber& a, const handlers::MenuNumber& b)
{
    return a.missing == b.missing && a.refused == b.refused && a.exact == b.exact;
}

// The numbers an input's texts have given so far: the searches, the costly part, run once for
// each number, as the menus depend on a field's text only through the number its panel reads.
class Seen {
public:
    // True the first time.
    bool first(const handlers::MenuNumber& number)
    {
        if (std::any_of(m_numbers.begin(), m_numbers.end(),
                        [&](const handlers::MenuNumber& n) { return sameNumber(n, number); }))
            return false;
        m_numbers.push_back(number);
        return true;
    }

private:
    std::vector<handlers::MenuNumber> m_numbers;
};

// A resistor field's menus for one number: built once for each number an input's texts give, as
// they depend on a field's text only through it, their entries checked with every reading.
struct ResistorMenus {
    handlers::MenuNumber number;
    handlers::Submenu nearest, combinations;
};

void check(const QString& text, std::vector<ResistorMenus>& resistors, Seen& pairs)
{
    const fields::FieldTexts fields({text});
    for (handlers::NumberReading read : kReadings) {
        const handlers::MenuNumber number = handlers::menuNumber(fields, 0, read);
        auto menus = std::find_if(resistors.begin(), resistors.end(), [&](const ResistorMenus& m) {
            return sameNumber(m.number, number);
        });
        if (menus == resistors.end()) {
            resistors.push_back({number, handlers::nearestValues(fields, 0, read),
                                 handlers::combinations(fields, 0, read)});
            menus = resistors.end() - 1;
        }
        chooseEach(menus->nearest, {text}, read, {0}, text);
        chooseEach(menus->combinations, {text}, read, {0}, text);
    }
    const QStringList divider{"5", "", "", text};
    if (pairs.first(handlers::menuNumber(fields, 0, seriesdivider::kReading)))
        chooseEach(seriesdivider::standardPairs(fields::FieldTexts(divider), {}), divider,
                   seriesdivider::kReading, {seriesdivider::R1, seriesdivider::R2}, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<ResistorMenus> resistors;
    Seen pairs;
    fuzz::forEachText(data, size, [&](const QString& text) { check(text, resistors, pairs); });
    return 0;
}
