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
#include <cstring>
#include <unordered_map>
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

// The numbers whose menus are checked, with the reading they were checked with (an index of
// kReadings, or kPairs for the divider's pair list): a menu depends on a field's text only
// through the number its panel reads, and inputs give the same few numbers again and again, so
// each is checked once in a run, the first input that gives it building its menus. Bounded: when
// full it starts afresh.
class Checked {
public:
    static constexpr int kPairs = int(std::size(kReadings));

    // True the first time, for this input and every later one.
    bool first(int reading, const handlers::MenuNumber& number)
    {
        std::vector<handlers::MenuNumber>& bucket = m_buckets[keyOf(reading, number)];
        if (std::any_of(bucket.begin(), bucket.end(),
                        [&](const handlers::MenuNumber& n) { return sameNumber(n, number); }))
            return false;
        if (++m_count > kLimit) {
            m_buckets.clear();
            m_count = 1;
            return first(reading, number);
        }
        m_buckets[keyOf(reading, number)].push_back(number);
        return true;
    }

private:
    static constexpr int kLimit = 4096;

    // Equal numbers share a key: their doubles may differ in the last place, which only costs a
    // check done twice.
    static std::uint64_t keyOf(int reading, const handlers::MenuNumber& number)
    {
        const auto value = float(number.exact.toDouble());
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return std::uint64_t(bits) << 16 | std::uint64_t(reading) << 8 |
               std::uint64_t(number.missing) << 4 | std::uint64_t(number.refused);
    }

    std::unordered_map<std::uint64_t, std::vector<handlers::MenuNumber>> m_buckets;
    int m_count = 0;
};

// A resistor field's menus for one number, built once in an input for every reading that gives
// it.
struct ResistorMenus {
    handlers::MenuNumber number;
    handlers::Submenu nearest, combinations;
};

void check(const QString& text, std::vector<ResistorMenus>& resistors, Checked& checked)
{
    const fields::FieldTexts fields({text});
    for (int reading = 0; reading < int(std::size(kReadings)); ++reading) {
        const handlers::NumberReading read = kReadings[reading];
        const handlers::MenuNumber number = handlers::menuNumber(fields, 0, read);
        if (!checked.first(reading, number))
            continue;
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
    if (checked.first(Checked::kPairs, handlers::menuNumber(fields, 0, seriesdivider::kReading)))
        chooseEach(seriesdivider::standardPairs(fields::FieldTexts(divider), {}), divider,
                   seriesdivider::kReading, {seriesdivider::R1, seriesdivider::R2}, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Checked checked;
    std::vector<ResistorMenus> resistors;
    fuzz::forEachText(data, size, [&](const QString& text) { check(text, resistors, checked); });
    return 0;
}
