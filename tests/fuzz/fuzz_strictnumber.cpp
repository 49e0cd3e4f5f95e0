// Fuzz target of StrictNumber: exactly one number in a single's range, read as LenientNumber.
#include "fields/numbertext.h"
#include "fuzztext.h"

#include <cmath>
#include <optional>
#include <string>

namespace {

// True when the text, its full-width forms read as ASCII, is blanks, one number and blanks.
bool IsOneNumber(QStringView text)
{
    std::string ascii;
    for (QChar c : text)
        ascii += fuzz::Ascii(c.unicode());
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
double Magnitude(float value)
{
    return std::isinf(value) ? std::copysign(0x1p128, value) : double(value);
}

// True when the single is the double rounded to a single. A double that lies exactly halfway
// between two singles may come from a decimal on either side of that half, so either is right.
bool SameSingle(float single, double number)
{
    const float rounded = fields::ToSingle(number);
    if (single == rounded && std::signbit(single) == std::signbit(rounded))
        return true;
    return !std::isinf(single) &&
           std::abs(Magnitude(single) - number) == std::abs(Magnitude(rounded) - number);
}

void Check(const QString& text)
{
    const std::optional<float> single = fields::StrictNumber(text);
    const double number = fields::LenientNumber(text);
    fuzz::Require(fields::isOneNumber(text) == IsOneNumber(text),
                  "IsOneNumber takes exactly the text of one number", text);
    if (single) {
        fuzz::Require(IsOneNumber(text), "StrictNumber takes only the text of one number", text);
        fuzz::Require(SameSingle(*single, number),
                      "StrictNumber reads the single that LenientNumber reads", text);
    } else {
        fuzz::Require(!IsOneNumber(text) || std::isinf(fields::ToSingle(number)),
                      "StrictNumber refuses one number only beyond the range of a single", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ForEachText(data, size, Check);
    return 0;
}
