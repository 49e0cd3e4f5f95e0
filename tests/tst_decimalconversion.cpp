// Tests the conversions between binary floating point and decimal digits against the C++
// library's own std::from_chars and std::to_chars, on the platforms whose library has them.
#include "fields/decimalconversion.h"

#include <QTest>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using fields::ScientificDigits;

namespace {

#if defined(__cpp_lib_to_chars)
constexpr int kRandomValues = 50'000;
constexpr int kNeighbours = 3;
// Fixed, so that a failing run draws the same values again with the same library.
constexpr std::uint32_t kSeed = 20261223;

// The unsigned integer as wide as T, through which a value's bit pattern is built, stepped and
// compared.
template <typename T> using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;

// Every finite value within a few units of each power of two, where the spacing of the values
// changes, and random finite bit patterns of either sign.
template <typename T> std::vector<T> probeValues()
{
    using Limits = std::numeric_limits<T>;
    std::vector<T> values;
    // Starts at the smallest subnormal, for float 2^(-125 - 24) = 2^-149. At max_exponent ldexp
    // gives an infinity, whose lower neighbours are the largest finite values.
    for (int exponent = Limits::min_exponent - Limits::digits; exponent <= Limits::max_exponent;
         ++exponent) {
        const Bits<T> power = std::bit_cast<Bits<T>>(std::ldexp(T(1), exponent));
        for (int step = -kNeighbours; step <= kNeighbours; ++step) {
            // Adding to the bit pattern moves to the adjacent values without rounding. Near the
            // ends the pattern leaves the finite positive range: below 2^-149, pattern 1, step -1
            // gives zero and step -2 wraps to a NaN, both dropped by the test that follows.
            const T value = std::bit_cast<T>(Bits<T>(power + Bits<T>(step)));
            if (std::isfinite(value) && value > 0) {
                values.push_back(value);
                values.push_back(-value);
            }
        }
    }
    std::mt19937_64 random(kSeed);
    const std::size_t wanted = values.size() + kRandomValues;
    // Counts the values kept, not the draws: a pattern that is an infinity or a NaN is drawn
    // again.
    while (values.size() < wanted) {
        const T value = std::bit_cast<T>(Bits<T>(random()));
        if (std::isfinite(value))
            values.push_back(value);
    }
    // The loop over the powers keeps only values above zero, so both zeros are added here.
    values.push_back(T(0));
    values.push_back(-T(0));
    return values;
}

// Takes the library's scientific text apart into sign, digits without the point, and exponent:
// "-1.25e-07" gives negative, "125" and -7. The value must be finite, as the search for the 'e'
// has no other end.
template <typename T> ScientificDigits nativeShortest(T value)
{
    char text[64];
    const char* end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    ScientificDigits number;
    const char* c = text;
    if (*c == '-') {
        number.negative = true;
        ++c;
    }
    for (; *c != 'e'; ++c) {
        if (*c != '.')
            number.digits += *c;
    }
    ++c;
    // from_chars reads a minus sign but rejects a plus, which to_chars writes for exponents from
    // zero up.
    std::from_chars(c + (*c == '+' ? 1 : 0), end, number.exponent);
    return number;
}
#endif

// Stops at the first difference, since QFAIL returns from the function.
template <typename T> void compareShortest()
{
#if defined(__cpp_lib_to_chars)
    for (const T value : probeValues<T>()) {
        const ScientificDigits ours = fields::shortestDigits(value);
        const ScientificDigits native = nativeShortest(value);
        if (ours.negative != native.negative || ours.digits != native.digits ||
            ours.exponent != native.exponent) {
            QFAIL(qPrintable(QStringLiteral("%1: %2e%3, the C++ library %4e%5")
                                 .arg(double(value), 0, 'g', 17)
                                 .arg(QString::fromStdString(ours.digits))
                                 .arg(ours.exponent)
                                 .arg(QString::fromStdString(native.digits))
                                 .arg(native.exponent)));
        }
    }
#else
    // Reports the test as skipped, so that a run without a reference does not count as a pass.
    QSKIP("this C++ library has no floating-point to_chars to compare with");
#endif
}

template <typename T> using Reader = T (*)(bool negative, std::string_view digits, int exponent);

// Random decimals of 1 to 30 digits across the whole range and beyond it on either side, read
// by the reader.
template <typename T> void compareNearest(Reader<T> read)
{
#if defined(__cpp_lib_to_chars)
    using Limits = std::numeric_limits<T>;
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> length(1, 30);
    std::uniform_int_distribution<int> digit(0, 9);
    // The exponent belongs to the last digit, so 30 digits can raise the value by almost 30 powers
    // of ten; the lower margin is wider for that and for the subnormals. For float the range is
    // -97 to 48.
    std::uniform_int_distribution<int> exponents(Limits::min_exponent10 - 60,
                                                 Limits::max_exponent10 + 10);
    for (int i = 0; i < kRandomValues; ++i) {
        // Leading zeros and all-zero digits can occur, and the reader has to take them.
        std::string digits(std::size_t(length(random)), '0');
        for (char& c : digits)
            c = char('0' + digit(random));
        const int exponent = exponents(random);
        const bool negative = i % 2 == 1;
        const std::string text = (negative ? "-" : "") + digits + "e" + std::to_string(exponent);

        T expected{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
        // from_chars leaves its value alone out of range: beyond it an infinity, below it a zero.
        if (error == std::errc::result_out_of_range) {
            // The exponent's sign is enough to tell the two cases apart: at most 30 digits
            // overflow a float only from an exponent of 9 up, and a nonzero integer gets too small
            // only with a negative one.
            expected = exponent > 0 ? Limits::infinity() : T(0);
            if (negative)
                expected = -expected;
        }
        const T ours = read(negative, digits, exponent);
        // Compared as bits, because == would accept a zero of the wrong sign.
        if (std::bit_cast<Bits<T>>(ours) != std::bit_cast<Bits<T>>(expected))
            QFAIL(qPrintable(QStringLiteral("%1: %2, the C++ library %3")
                                 .arg(QString::fromStdString(text))
                                 .arg(double(ours), 0, 'g', 17)
                                 .arg(double(expected), 0, 'g', 17)));
    }
#else
    QSKIP("this C++ library has no floating-point from_chars to compare with");
#endif
}

} // namespace

class TestDecimalConversion : public QObject {
    Q_OBJECT

private slots:
    void shortestFloat() { compareShortest<float>(); }
    void shortestDouble() { compareShortest<double>(); }
    void nearestFloat() { compareNearest<float>(fields::nearestFloat); }
    void nearestDouble() { compareNearest<double>(fields::nearestDouble); }
    // The browser's reading, tested where a reference exists. MinGW's C library misrounds some
    // numbers, and the Windows build reads by from_chars.
#if !defined(_WIN32)
    void nearestFloatByCLibrary() { compareNearest<float>(fields::nearestFloatByCLibrary); }
    void nearestDoubleByCLibrary() { compareNearest<double>(fields::nearestDoubleByCLibrary); }
#endif
    void generalText();
};

// Seven significant digits in the library's general format, which picks fixed or scientific
// notation by the exponent: 2^23 is written 8388608, but 2^24 = 16777216 becomes 1.677722e+07.
void TestDecimalConversion::generalText()
{
#if defined(__cpp_lib_to_chars)
    for (const float value : probeValues<float>()) {
        char text[64];
        char* end =
            std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7).ptr;
        // to_chars writes no terminating null, so the length comes from the end pointer.
        QCOMPARE(fields::generalText(value, 7), std::string(text, std::size_t(end - text)));
    }
#else
    QSKIP("this C++ library has no floating-point to_chars to compare with");
#endif
}

QTEST_APPLESS_MAIN(TestDecimalConversion)
#include "tst_decimalconversion.moc"
