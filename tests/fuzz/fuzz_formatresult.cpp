// Fuzz target of FormatResult and SingleText: display forms and texts that read back right.
#include "fields/numbertext.h"
#include "fuzztext.h"
#include "resulttext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace {

constexpr int kSevenDigits = 7;

using fields::FormatResult;
using fields::LenientNumber;
using fields::SingleText;
using fields::toSingle;

template <typename T> void checkResult(T value)
{
    constexpr bool kSingle = std::is_same_v<T, float>;
    // How far the shortest decimal form of a value may lie from it, relative to its size.
    constexpr double kShortestError = kSingle ? 0x1p-23 : 0x1p-51;
    const QString text = FormatResult(value);
    if (std::isnan(value)) {
        fuzz::require(text == u"未定义", "FormatResult of not-a-number is 未定义", text);
        return;
    }
    if (std::isinf(value)) {
        fuzz::require(text == (value > 0 ? u"∞" : u"-∞"), "FormatResult of an infinity", text);
        return;
    }
    fuzz::require(tests::isDisplayForm(text), "FormatResult gives the display form", text);
    const double shown = LenientNumber(text);
    fuzz::require(std::isfinite(shown), "LenientNumber reads every display form", text);
    // Rounded to hundredths from the shortest form, which lies within rounding of the value.
    const double error = std::abs(shown - double(value));
    fuzz::require(error <= 0.005 * (1 + 1e-9) + std::abs(double(value)) * kShortestError,
                  "FormatResult shows the value to two decimals", text);
    fuzz::require(FormatResult(kSingle ? toSingle(shown) : T(shown)) == text,
                  "FormatResult of its text read back gives the same text", text);
}

// Half a unit in the seventh significant digit of the larger of the two, a little generous
// for the rounding of the logarithm.
double sevenDigitError(double a, double b)
{
    const double larger = std::max(std::abs(a), std::abs(b));
    if (larger == 0)
        return 0;
    return 0.5 * std::pow(10.0, std::floor(std::log10(larger)) - 6) * (1 + 1e-6);
}

// The number of significant digits of the shortest decimal form that reads back as the value.
int shortestDigits(float value)
{
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::scientific)
                         .ptr;
    const std::string_view mantissa(buffer.data(), std::size_t(end - buffer.data()));
    return int(std::count_if(mantissa.begin(), mantissa.begin() + mantissa.find('e'),
                             [](char c) { return c >= '0' && c <= '9'; }));
}

void checkSingleText(float value)
{
    const QString text = SingleText(value);
    if (!std::isfinite(value)) {
        fuzz::require(text == FormatResult(value), "SingleText of a non-finite value", text);
        return;
    }
    const double read = LenientNumber(text);
    fuzz::require(std::isfinite(read), "LenientNumber reads every SingleText", text);
    fuzz::require(std::abs(read - double(value)) <= sevenDigitError(read, value),
                  "SingleText reads back to seven significant digits", text);
    // Seven digits cannot tell every pair of singles apart, but they do whenever seven
    // suffice for the shortest form.
    if (shortestDigits(value) <= kSevenDigits) {
        const float single = toSingle(read);
        fuzz::require(single == value && std::signbit(single) == std::signbit(value),
                      "SingleText reads back as the same single", text);
    }
}

void checkSingle(float value)
{
    checkResult(value);
    checkSingleText(value);
}

// The values a text stands for, as the panels read it.
void checkText(const QString& text)
{
    const double number = LenientNumber(text);
    checkResult(number);
    checkSingle(toSingle(number));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The leading bytes as the bits of a single and of a double, every pattern included.
    if (size >= sizeof(float)) {
        float single;
        std::memcpy(&single, data, sizeof single);
        checkSingle(single);
    }
    if (size >= sizeof(double)) {
        double number;
        std::memcpy(&number, data, sizeof number);
        checkResult(number);
        checkSingle(toSingle(number));
    }
    fuzz::forEachText(data, size, checkText);
    return 0;
}
