// Exact arithmetic on the rational numbers of the standard-value searches.
#include "eseries/exact.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>
#include <string>
#include <utility>

namespace eseries {

namespace {

constexpr std::uint64_t kRoundedLimit = 1'000'000'000'000'000; // 10^15
// Up to this many digits are read in one pass; longer ones are split in halves, whose products
// then multiply fast, where one pass would take time with the square of the length.
constexpr std::size_t kDirectDigits = 600;

// 10^exponent, exponent ≥ 0. Each power is worked out once for the thread that asks: the short
// ones for the standard values, met at every step of a search, and a few long ones, which a
// field of many digits needs again and again as a menu reads it and works with it.
const Integer& tenTo(int exponent)
{
    constexpr int kShort = 512;
    constexpr std::size_t kLong = 16;
    thread_local std::deque<Integer> shortPowers{Integer(1)};
    thread_local std::deque<std::pair<int, Integer>> longPowers;
    if (exponent < kShort) {
        while (int(shortPowers.size()) <= exponent)
            shortPowers.push_back(shortPowers.back() * 10);
        return shortPowers[std::size_t(exponent)];
    }
    for (const auto& [known, value] : longPowers) {
        if (known == exponent)
            return value;
    }
    if (longPowers.size() == kLong)
        longPowers.pop_front();
    longPowers.emplace_back(exponent, boost::multiprecision::pow(Integer(10), unsigned(exponent)));
    return longPowers.back().second;
}

// Decimal digits, most significant first, leading zeros allowed.
Integer integerOf(std::string_view digits)
{
    if (digits.size() <= 19) {
        std::uint64_t value = 0;
        for (char digit : digits)
            value = value * 10 + std::uint64_t(digit - '0');
        return Integer(value);
    }
    if (digits.size() <= kDirectDigits) {
        // Nineteen digits at a time, each step one product by a single limb.
        Integer value;
        for (std::size_t start = 0; start < digits.size(); start += 19) {
            const std::string_view chunk = digits.substr(start, 19);
            std::uint64_t part = 0;
            for (char digit : chunk)
                part = part * 10 + std::uint64_t(digit - '0');
            value *= static_cast<std::uint64_t>(tenTo(int(chunk.size())));
            value += part;
        }
        return value;
    }
    const std::size_t low = digits.size() / 2;
    Integer value = integerOf(digits.substr(0, digits.size() - low));
    value *= tenTo(int(low));
    value += integerOf(digits.substr(digits.size() - low));
    return value;
}

// |value|, not zero, as m × 2^e, m from its two leading 64-bit limbs, rounded to a double:
// quotients and logarithms of integers far beyond a double's range stay finite.
struct Approximation {
    double mantissa = 0;
    long exponent = 0;
};

Approximation approximation(const Integer& value)
{
    // Two limbs of 64 bits, or four of 32 where the platform's limbs are that size.
    const auto& digits = value.backend();
    const std::size_t size = digits.size();
    constexpr int kLimbBits = int(sizeof(digits.limbs()[0]) * 8);
    constexpr std::size_t kTop = 128 / kLimbBits;
    const std::size_t top = std::min(size, kTop);
    double mantissa = 0;
    for (std::size_t i = 0; i < top; ++i)
        mantissa = std::ldexp(mantissa, kLimbBits) + double(digits.limbs()[size - 1 - i]);
    return {mantissa, long(size - top) * kLimbBits};
}

// The number of bits of |value|, 0 for zero.
long bitLength(const Integer& value)
{
    const auto& digits = value.backend();
    const std::size_t size = digits.size();
    const auto top = digits.limbs()[size - 1];
    if (size == 1 && top == 0)
        return 0;
    return long(size - 1) * long(sizeof(top) * 8) + long(std::bit_width(top));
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
    else {
        value.m_denominator = tenTo(-exponent);
        value.m_tens = -exponent;
    }
    if (negative)
        value.m_numerator = -value.m_numerator;
    return value;
}

Exact Exact::scaled(std::int64_t integer, int exponent)
{
    Exact value = powerOfTen(exponent);
    value.m_numerator *= integer;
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
    value.m_tens = value.m_denominator == 1 ? 0 : -1;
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
        value.m_tens = -exponent;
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
    if (a.m_denominator == b.m_denominator) {
        Exact sum = a;
        sum.m_numerator += b.m_numerator;
        return sum;
    }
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
    // (na / 10^ka) / (nb / 10^kb) = na × 10^(kb − ka) / nb.
    if (a.m_tens >= 0 && b.m_tens >= 0) {
        if (b.m_tens >= a.m_tens)
            return Exact::quotient(a.m_numerator * tenTo(b.m_tens - a.m_tens), b.m_numerator);
        return Exact::quotient(a.m_numerator, b.m_numerator * tenTo(a.m_tens - b.m_tens));
    }
    return Exact::quotient(a.m_numerator * b.m_denominator, a.m_denominator * b.m_numerator);
}

int compare(const Exact& a, const Exact& b)
{
    if (a.sign() != b.sign())
        return a.sign() < b.sign() ? -1 : 1;
    if (a.m_denominator == b.m_denominator)
        return compareIntegers(a.m_numerator, b.m_numerator);
    // A product of integers of x and y bits has x + y − 1 or x + y bits: where the lengths tell,
    // the products need not be formed.
    const long left = bitLength(a.m_numerator) + bitLength(b.m_denominator);
    const long right = bitLength(b.m_numerator) + bitLength(a.m_denominator);
    if (left > right + 1 || right > left + 1)
        return (left > right) == (a.sign() > 0) ? 1 : -1;
    return compareIntegers(a.m_numerator * b.m_denominator, b.m_numerator * a.m_denominator);
}

double Exact::toDouble() const
{
    if (sign() == 0)
        return 0;
    const Approximation top = approximation(m_numerator);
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
    const Approximation top = approximation(m_numerator);
    const Approximation bottom = approximation(m_denominator);
    return std::log10(top.mantissa) - std::log10(bottom.mantissa) +
           double(top.exponent - bottom.exponent) * std::log10(2.0);
}

int Exact::decimalExponent() const
{
    // The estimate may be one off next to a power of ten; the exact comparisons decide.
    Integer negated;
    if (sign() < 0)
        negated = -m_numerator;
    const Integer& magnitude = sign() < 0 ? negated : m_numerator;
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

bool Exact::isLong() const
{
    constexpr std::size_t kShortLimbs = 8;
    return m_numerator.backend().size() + m_denominator.backend().size() > kShortLimbs;
}

std::optional<std::pair<Exact, Exact>> Exact::shortBounds() const
{
    if (!isLong() || sign() == 0)
        return std::nullopt;
    // Bounds far from 1 have long powers of two of their own.
    std::pair<Exact, Exact> found = bounds();
    if (found.first.isLong() || found.second.isLong())
        return std::nullopt;
    return found;
}

std::optional<std::uint64_t> Exact::roundedMagnitude(int shift) const
{
    if (const auto near = shortBounds()) {
        const std::optional<std::uint64_t> below = near->first.exactRoundedMagnitude(shift);
        if (below == near->second.exactRoundedMagnitude(shift))
            return below;
    }
    return exactRoundedMagnitude(shift);
}

std::optional<std::uint64_t> Exact::exactRoundedMagnitude(int shift) const
{
    // Copies only of the side that changes: the operands may have thousands of digits.
    Integer scaledCopy, divisorCopy;
    if (shift > 0 || m_numerator.sign() < 0) {
        scaledCopy = m_numerator;
        if (scaledCopy.sign() < 0)
            scaledCopy = -scaledCopy;
        if (shift > 0)
            scaledCopy *= tenTo(shift);
    }
    if (shift < 0)
        divisorCopy = m_denominator * tenTo(-shift);
    const Integer& scaled = shift > 0 || m_numerator.sign() < 0 ? scaledCopy : m_numerator;
    const Integer& divisor = shift < 0 ? divisorCopy : m_denominator;
    // 10^15 is below 2^50: a quotient of over 52 bits is beyond it, one of fewer cheap to find.
    if (bitLength(scaled) > bitLength(divisor) + 52)
        return std::nullopt;
    // The quotient from the leading bits, within a few units of the truth, then exact: one
    // product by a small integer instead of a long division.
    const Approximation top = approximation(scaled);
    const Approximation bottom = approximation(divisor);
    const double estimate =
        std::floor(std::ldexp(top.mantissa / bottom.mantissa, int(top.exponent - bottom.exponent)));
    std::uint64_t quotient = std::uint64_t(std::clamp(estimate, 0.0, 0x1p53));
    Integer product = divisor * quotient;
    while (product > scaled) {
        --quotient;
        product -= divisor;
    }
    for (Integer next = product + divisor; next <= scaled; next += divisor) {
        ++quotient;
        product = next;
    }
    const Integer remainder = scaled - product;
    if (remainder * 2 >= divisor)
        ++quotient;
    if (quotient >= kRoundedLimit)
        return std::nullopt;
    return quotient;
}

Exact::Leading Exact::leadingDigits(int count) const
{
    if (const auto near = shortBounds()) {
        const Leading below = near->first.exactLeadingDigits(count);
        const Leading above = near->second.exactLeadingDigits(count);
        if (below.digits == above.digits && below.exponent == above.exponent)
            return below;
    }
    return exactLeadingDigits(count);
}

Exact::Leading Exact::exactLeadingDigits(int count) const
{
    const int exponent = decimalExponent();
    // Below 10^count, rounded up to it at most: 10^14 is within roundedMagnitude's limit.
    return {*exactRoundedMagnitude(count - 1 - exponent), exponent};
}

std::pair<Exact, Exact> Exact::bounds() const
{
    // The mantissas' quotient is |value| × 2^−exponent within a few parts in 2^53: each mantissa
    // is the leading 128 bits, cut within a part in 2^64 and rounded to a double in at most four
    // steps, then the quotient rounds once. As an integer m of 53 bits, m ± 2^14 lies beyond
    // that error by far.
    const Approximation top = approximation(m_numerator);
    const Approximation bottom = approximation(m_denominator);
    int binary = 0;
    const double fraction = std::frexp(top.mantissa / bottom.mantissa, &binary);
    const auto mantissa = std::int64_t(std::ldexp(fraction, 53));
    const long exponent = top.exponent - bottom.exponent + binary - 53;
    constexpr std::int64_t kSlack = std::int64_t(1) << 14;
    const auto times = [exponent](std::int64_t m) {
        return exponent >= 0 ? quotient(Integer(m) << unsigned(exponent), Integer(1))
                             : quotient(Integer(m), Integer(1) << unsigned(-exponent));
    };
    return {times(mantissa - kSlack), times(mantissa + kSlack)};
}

} // namespace eseries
