// Exact arithmetic on the rational numbers of the standard-value searches.
#include "eseries/exact.h"

#include <cmath>
#include <string>
#include <utility>

namespace eseries {

namespace {

constexpr std::uint64_t kRoundedLimit = 1'000'000'000'000'000; // 10^15
// Fewer digits than this are read by the library in one pass; longer ones are split in halves,
// whose products then multiply fast, where one pass would take time with the square of the length.
constexpr std::size_t kDirectDigits = 600;

// 10^exponent, exponent ≥ 0.
Integer tenTo(int exponent)
{
    return boost::multiprecision::pow(Integer(10), unsigned(exponent));
}

// Decimal digits without leading zeros, most significant first.
Integer integerOf(std::string_view digits)
{
    if (digits.size() <= kDirectDigits) {
        // A leading zero would read as octal.
        const std::size_t first = digits.find_first_not_of('0');
        if (first == std::string_view::npos)
            return Integer(0);
        return Integer(std::string(digits.substr(first)));
    }
    const std::size_t low = digits.size() / 2;
    return integerOf(digits.substr(0, digits.size() - low)) * tenTo(int(low)) +
           integerOf(digits.substr(digits.size() - low));
}

// A positive integer as m × 2^e, m rounded to a double from its leading 64 bits: quotients and
// logarithms of integers far beyond a double's range stay finite.
struct Approximation {
    double mantissa = 0;
    long exponent = 0;
};

Approximation approximation(const Integer& value)
{
    const long bits = long(boost::multiprecision::msb(value)) + 1;
    if (bits <= 64)
        return {double(static_cast<std::uint64_t>(value)), 0};
    return {double(static_cast<std::uint64_t>(value >> unsigned(bits - 64))), bits - 64};
}

int compareIntegers(const Integer& a, const Integer& b)
{
    const int order = a.compare(b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

} // namespace

Exact::Exact(std::int64_t integer)
    : m_numerator(integer)
{
}

Exact Exact::decimal(bool negative, std::string_view digits, int exponent)
{
    Exact value;
    value.m_numerator = integerOf(digits);
    if (exponent >= 0)
        value.m_numerator *= tenTo(exponent);
    else
        value.m_denominator = tenTo(-exponent);
    if (negative)
        value.m_numerator = -value.m_numerator;
    return value;
}

Exact Exact::fraction(std::int64_t numerator, std::int64_t denominator)
{
    return quotient(Integer(numerator), Integer(denominator));
}

Exact Exact::quotient(Integer numerator, Integer denominator)
{
    Exact value;
    if (denominator.sign() < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    value.m_numerator = std::move(numerator);
    value.m_denominator = std::move(denominator);
    return value;
}

Exact Exact::powerOfTen(int exponent)
{
    Exact value;
    if (exponent >= 0)
        value.m_numerator = tenTo(exponent);
    else {
        value.m_numerator = 1;
        value.m_denominator = tenTo(-exponent);
    }
    return value;
}

int Exact::sign() const
{
    return m_numerator.sign();
}

Exact Exact::abs() const
{
    Exact value = *this;
    if (value.m_numerator.sign() < 0)
        value.m_numerator = -value.m_numerator;
    return value;
}

Exact Exact::operator-() const
{
    Exact value = *this;
    value.m_numerator = -value.m_numerator;
    return value;
}

Exact operator+(const Exact& a, const Exact& b)
{
    // Decimals of one length share their denominator, a power of ten.
    if (a.m_denominator == b.m_denominator)
        return Exact::quotient(a.m_numerator + b.m_numerator, a.m_denominator);
    return Exact::quotient(a.m_numerator * b.m_denominator + b.m_numerator * a.m_denominator,
                           a.m_denominator * b.m_denominator);
}

Exact operator-(const Exact& a, const Exact& b)
{
    return a + -b;
}

Exact operator*(const Exact& a, const Exact& b)
{
    return Exact::quotient(a.m_numerator * b.m_numerator, a.m_denominator * b.m_denominator);
}

Exact operator/(const Exact& a, const Exact& b)
{
    return Exact::quotient(a.m_numerator * b.m_denominator, a.m_denominator * b.m_numerator);
}

int compare(const Exact& a, const Exact& b)
{
    if (a.sign() != b.sign())
        return a.sign() < b.sign() ? -1 : 1;
    if (a.m_denominator == b.m_denominator)
        return compareIntegers(a.m_numerator, b.m_numerator);
    return compareIntegers(a.m_numerator * b.m_denominator, b.m_numerator * a.m_denominator);
}

double Exact::toDouble() const
{
    if (sign() == 0)
        return 0;
    const Approximation top = approximation(abs().m_numerator);
    const Approximation bottom = approximation(m_denominator);
    const long exponent = top.exponent - bottom.exponent;
    // Far beyond a double's range either way, whatever the mantissas' quotient.
    const double magnitude = exponent > 4096 ? HUGE_VAL
                             : exponent < -4096
                                 ? 0.0
                                 : std::ldexp(top.mantissa / bottom.mantissa, int(exponent));
    return sign() < 0 ? -magnitude : magnitude;
}

double Exact::log10Magnitude() const
{
    const Approximation top = approximation(abs().m_numerator);
    const Approximation bottom = approximation(m_denominator);
    return std::log10(top.mantissa) - std::log10(bottom.mantissa) +
           double(top.exponent - bottom.exponent) * std::log10(2.0);
}

int Exact::decimalExponent() const
{
    // The estimate may be one off next to a power of ten; the exact comparisons decide.
    const Integer magnitude = abs().m_numerator;
    // −1, 0 or 1 as |value| is below, at or above 10^exponent.
    const auto side = [&](int exponent) {
        return exponent >= 0 ? compareIntegers(magnitude, m_denominator * tenTo(exponent))
                             : compareIntegers(magnitude * tenTo(-exponent), m_denominator);
    };
    int exponent = int(std::floor(log10Magnitude()));
    while (side(exponent) < 0)
        --exponent;
    while (side(exponent + 1) >= 0)
        ++exponent;
    return exponent;
}

std::optional<std::uint64_t> Exact::roundedMagnitude(int shift) const
{
    Integer scaled = abs().m_numerator;
    Integer divisor = m_denominator;
    if (shift > 0)
        scaled *= tenTo(shift);
    else if (shift < 0)
        divisor *= tenTo(-shift);
    if (scaled >= divisor * kRoundedLimit)
        return std::nullopt;
    Integer quotient, remainder;
    boost::multiprecision::divide_qr(scaled, divisor, quotient, remainder);
    if (remainder * 2 >= divisor)
        ++quotient;
    if (quotient >= kRoundedLimit)
        return std::nullopt;
    return static_cast<std::uint64_t>(quotient);
}

} // namespace eseries
