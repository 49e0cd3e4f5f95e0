// Fuzz target of StrictNumber: exactly one number in a single's range, read as LenientNumber.
#include "fields/numbertext.h"
#include "fuzztext.h"

#include <cmath>
#include <optional>
#include <string>

namespace {

// True when the text, its full-width forms read as ASCII, is blanks, one number and blanks.
bool isOneNumber(QStringView text)
{
    std::string ascii;
    for (QChar c : text)
        ascii += fuzz::ascii(c.unicode());
    std::size_t i = 0;
    const auto at = [&](std::string_view set) {
        return i < ascii.size() && set.find(ascii[i]) != std::string_view::npos;
    };
    const auto skip = [&](std::string_view set) {
        const std::size_t from = i;
        while (at(set))
            ++i;
        return i - from;
    };
    constexpr std::string_view kBlanks = " \t\n";
    constexpr std::string_view kDigits = "0123456789";
    skip(kBlanks);
    if (at("+-"))
        ++i;
    std::size_t digits = skip(kDigits);
    if (at(".")) {
        ++i;
        digits += skip(kDigits);
    }
    if (digits == 0)
        return false;
    if (at("eE")) {
        ++i;
        if (at("+-"))
            ++i;
        if (skip(kDigits) == 0)
            return false;
    }
    skip(kBlanks);
    return i == ascii.size();
}

// The value of a single as a double, an infinity as the power of two it stands for.
double magnitude(float value)
{
    return std::isinf(value) ? std::copysign(0x1p128, value) : double(value);
}

// True when the single is the double rounded to a single. A double that lies exactly halfway
// between two singles may come from a decimal on either side of that half, so either is right.
bool sameSingle(float single, double number)
{
    const float rounded = fields::toSingle(number);
    if (single == rounded && std::signbit(single) == std::signbit(rounded))
        return true;
    return !std::isinf(single) &&
           std::abs(magnitude(single) - number) == std::abs(magnitude(rounded) - number);
}

void check(const QString& text)
{
    const std::optional<float> single = fields::StrictNumber(text);
    const double number = fields::LenientNumber(text);
    fuzz::require(fields::isOneNumber(text) == isOneNumber(text),
                  "isOneNumber takes exactly the text of one number", text);
    if (single) {
        fuzz::require(isOneNumber(text), "StrictNumber takes only the text of one number", text);
        fuzz::require(sameSingle(*single, number),
                      "StrictNumber reads the single that LenientNumber reads", text);
    } else {
        fuzz::require(!isOneNumber(text) || std::isinf(fields::toSingle(number)),
                      "StrictNumber refuses one number only beyond the range of a single", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::forEachText(data, size, check);
    return 0;
}
