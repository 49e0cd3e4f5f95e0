// Exact arithmetic on the rational numbers of the standard-value searches.
#include "eseries/exact.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eseries {

namespace {

// With limbs below 10^9, the sum of two and a carry stays under 2 × 10^9 and fits 32 bits, and a
// product of two with its additions fits 64.
constexpr std::uint32_t kBase = 1'000'000'000;
constexpr int kBaseDigits = 9;
constexpr std::uint32_t kPowersOfTen[kBaseDigits] = {
    1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000};
// Below 2^53, so every integer under the limit is exact as a double, which the estimate in
// roundedMagnitude needs.
constexpr std::uint64_t kRoundedLimit = 1'000'000'000'000'000; // 10^15

// 10^exponent as a double, also where 10^exponent alone would leave a double's range but the
// product with the factor would not.
double timesPowerOfTen(double factor, int exponent)
{
    // Halving by integer division leaves any odd unit to the second factor: −401 becomes −200 and
    // −201, each within a double's range where 10^−401 is not.
    const int half = exponent / 2;
    return factor * std::pow(10.0, half) * std::pow(10.0, exponent - half);
}

} // namespace

Natural::Natural(std::uint64_t value)
{
    // Zero runs no round and so leaves no limbs, the one form isZero knows.
    while (value > 0) {
        m_limbs.push_back(std::uint32_t(value % kBase));
        value /= kBase;
    }
}

Natural Natural::fromDigits(std::string_view digits)
{
    Natural number;
    // Cuts groups of nine from the right, so the least significant limb comes first: "1234567890"
    // gives 234567890, then 1.
    for (std::size_t end = digits.size(); end > 0;) {
        const std::size_t start = end > kBaseDigits ? end - kBaseDigits : 0;
        std::uint32_t limb = 0;
        for (std::size_t i = start; i < end; ++i)
            limb = limb * 10 + std::uint32_t(digits[i] - '0');
        number.m_limbs.push_back(limb);
        end = start;
    }
    // Leading zeros may have filled whole limbs at the top.
    number.trim();
    return number;
}

// Restores the form without zero limbs at the top. isZero, the equality of limbs and compare,
// which goes by limb count first, all give wrong answers without it.
void Natural::trim()
{
    while (!m_limbs.empty() && m_limbs.back() == 0)
        m_limbs.pop_back();
}

Natural Natural::timesPowerOfTen(int exponent) const
{
    // A negative exponent returns the number unchanged. roundedMagnitude relies on this when it
    // passes a shift to one number and its negation to the other.
    if (isZero() || exponent <= 0)
        return *this;
    Natural shifted;
    // Each nine powers of ten are one zero limb at the low end, and only the rest is multiplied:
    // 10^20 is two zero limbs and a factor of 100.
    shifted.m_limbs.assign(std::size_t(exponent / kBaseDigits), 0);
    shifted.m_limbs.insert(shifted.m_limbs.end(), m_limbs.begin(), m_limbs.end());
    const std::uint32_t factor = kPowersOfTen[exponent % kBaseDigits];
    if (factor == 1)
        return shifted;
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : shifted.m_limbs) {
        const std::uint64_t product = std::uint64_t(limb) * factor + carry;
        limb = std::uint32_t(product % kBase);
        carry = product / kBase;
    }
    // The carry is less than the factor, so one more limb holds it.
    if (carry > 0)
        shifted.m_limbs.push_back(std::uint32_t(carry));
    return shifted;
}

Natural operator+(const Natural& a, const Natural& b)
{
    Natural sum;
    const std::size_t size = std::max(a.m_limbs.size(), b.m_limbs.size());
    sum.m_limbs.resize(size + 1);
    std::uint32_t carry = 0;
    for (std::size_t i = 0; i < size; ++i) {
        std::uint32_t limb = carry;
        if (i < a.m_limbs.size())
            limb += a.m_limbs[i];
        if (i < b.m_limbs.size())
            limb += b.m_limbs[i];
        carry = limb >= kBase ? 1 : 0;
        sum.m_limbs[i] = limb - carry * kBase;
    }
    sum.m_limbs[size] = carry;
    sum.trim();
    return sum;
}

Natural operator-(const Natural& a, const Natural& b)
{
    // Since a ≥ b, b has no more limbs than a and the last borrow is 0; a smaller a would lose its
    // borrow and give a wrong number.
    Natural difference = a;
    std::uint32_t borrow = 0;
    for (std::size_t i = 0; i < difference.m_limbs.size(); ++i) {
        const std::uint32_t subtrahend = borrow + (i < b.m_limbs.size() ? b.m_limbs[i] : 0);
        if (difference.m_limbs[i] >= subtrahend) {
            difference.m_limbs[i] -= subtrahend;
            borrow = 0;
        } else {
            // The base is added before the subtraction, so that the unsigned value does not wrap
            // below zero.
            difference.m_limbs[i] = difference.m_limbs[i] + kBase - subtrahend;
            borrow = 1;
        }
    }
    difference.trim();
    return difference;
}

Natural operator*(const Natural& a, const Natural& b)
{
    Natural product;
    if (a.isZero() || b.isZero())
        return product;
    // The outer loop over the factor with fewer limbs that are not zero, skipping the zeros: a
    // decimal's denominator, a power of ten, then costs no more than a shift, so that a field
    // of thousands of digits stays quick.
    const auto nonZero = [](const Natural& n) {
        return std::count_if(n.m_limbs.begin(), n.m_limbs.end(), [](std::uint32_t l) { return l; });
    };
    const bool aOuter = nonZero(a) <= nonZero(b);
    const std::vector<std::uint32_t>& outer = aOuter ? a.m_limbs : b.m_limbs;
    const std::vector<std::uint32_t>& inner = aOuter ? b.m_limbs : a.m_limbs;
    product.m_limbs.assign(outer.size() + inner.size(), 0);
    for (std::size_t i = 0; i < outer.size(); ++i) {
        const std::uint64_t factor = outer[i];
        if (factor == 0)
            continue;
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < inner.size(); ++j) {
            // At most (B − 1) + (B − 1)² + (B − 1) = B² − 1 for the base B, so the sum fits 64
            // bits and the carry is again below B.
            const std::uint64_t sum = product.m_limbs[i + j] + factor * inner[j] + carry;
            product.m_limbs[i + j] = std::uint32_t(sum % kBase);
            carry = sum / kBase;
        }
        // The carry goes into the limb just past this row, which the earlier rows have left at
        // zero.
        for (std::size_t k = i + inner.size(); carry > 0; ++k) {
            const std::uint64_t sum = product.m_limbs[k] + carry;
            product.m_limbs[k] = std::uint32_t(sum % kBase);
            carry = sum / kBase;
        }
    }
    product.trim();
    return product;
}

int compare(const Natural& a, const Natural& b)
{
    // More limbs mean a larger number only because neither has a zero limb at the top.
    if (a.m_limbs.size() != b.m_limbs.size())
        return a.m_limbs.size() < b.m_limbs.size() ? -1 : 1;
    for (std::size_t i = a.m_limbs.size(); i-- > 0;) {
        if (a.m_limbs[i] != b.m_limbs[i])
            return a.m_limbs[i] < b.m_limbs[i] ? -1 : 1;
    }
    return 0;
}

Natural::Approximation Natural::approximation() const
{
    // The top three limbs: the value to a few parts in 10^18 before the double rounds it.
    Approximation approximation;
    const std::size_t size = m_limbs.size();
    const std::size_t top = std::min<std::size_t>(size, 3);
    for (std::size_t i = 0; i < top; ++i)
        approximation.mantissa = approximation.mantissa * kBase + double(m_limbs[size - 1 - i]);
    // The limbs left out count nine digits each: five limbs give the top three as mantissa and an
    // exponent of 18. Zero gives 0 and 0.
    approximation.exponent = int(size - top) * kBaseDigits;
    return approximation;
}

// The magnitude is negated as unsigned, so that the lowest 64-bit integer, whose negation does not
// fit std::int64_t, gives 2^63.
Exact::Exact(std::int64_t integer)
    : m_negative(integer < 0)
    , m_numerator(integer < 0 ? 0 - std::uint64_t(integer) : std::uint64_t(integer))
{
}

// Zero never keeps a minus sign, whatever the caller passes, so operations need not treat it
// apart. The fraction is stored as given: 2/4 stays 2/4.
Exact::Exact(bool negative, Natural numerator, Natural denominator)
    : m_negative(negative && !numerator.isZero())
    , m_numerator(std::move(numerator))
    , m_denominator(std::move(denominator))
{
}

Exact Exact::decimal(bool negative, std::string_view digits, int exponent)
{
    const Natural coefficient = Natural::fromDigits(digits);
    // The power of ten goes to whichever side keeps both integers: 47 with exponent 2 is 4700/1,
    // with −1 it is 47/10.
    if (exponent >= 0)
        return Exact(negative, coefficient.timesPowerOfTen(exponent), Natural(1));
    return Exact(negative, coefficient, Natural(1).timesPowerOfTen(-exponent));
}

Exact Exact::fraction(std::int64_t numerator, std::int64_t denominator)
{
    return Exact(numerator) / Exact(denominator);
}

Exact Exact::powerOfTen(int exponent)
{
    return decimal(false, "1", exponent);
}

int Exact::sign() const
{
    if (m_numerator.isZero())
        return 0;
    return m_negative ? -1 : 1;
}

Exact Exact::abs() const
{
    return Exact(false, m_numerator, m_denominator);
}

Exact Exact::operator-() const
{
    return Exact(!m_negative, m_numerator, m_denominator);
}

Exact operator+(const Exact& a, const Exact& b)
{
    Natural left = a.m_numerator * b.m_denominator;
    Natural right = b.m_numerator * a.m_denominator;
    Natural denominator = a.m_denominator * b.m_denominator;
    if (a.m_negative == b.m_negative)
        return Exact(a.m_negative, left + right, std::move(denominator));
    // With opposite signs the smaller magnitude is taken from the larger, as Natural has no
    // negatives, and the larger gives the sign: 1/2 + (−3/4) has 4 and 6 over 8, thus −2/8.
    if (left >= right)
        return Exact(a.m_negative, left - right, std::move(denominator));
    return Exact(b.m_negative, right - left, std::move(denominator));
}

Exact operator-(const Exact& a, const Exact& b)
{
    return a + -b;
}

Exact operator*(const Exact& a, const Exact& b)
{
    return Exact(a.m_negative != b.m_negative, a.m_numerator * b.m_numerator,
                 a.m_denominator * b.m_denominator);
}

Exact operator/(const Exact& a, const Exact& b)
{
    // The numerator of b becomes the denominator, so b must not be zero.
    return Exact(a.m_negative != b.m_negative, a.m_numerator * b.m_denominator,
                 a.m_denominator * b.m_numerator);
}

int compare(const Exact& a, const Exact& b)
{
    if (a.sign() != b.sign())
        return a.sign() < b.sign() ? -1 : 1;
    // Zeros must leave here, as the logarithm below needs a mantissa above 0.
    if (a.sign() == 0)
        return 0;
    // log10(|a| / |b|) from the leading digits decides unless it lies too near 0 to tell: the
    // products of long numbers are formed only for values that nearly agree.
    const Natural::Approximation an = a.m_numerator.approximation();
    const Natural::Approximation ad = a.m_denominator.approximation();
    const Natural::Approximation bn = b.m_numerator.approximation();
    const Natural::Approximation bd = b.m_denominator.approximation();
    // The integer exponents are subtracted exactly first. The mantissas' logarithms lie between 0
    // and 27, so their rounding stays far below the 1e-12 that sends a close pair to the exact
    // products.
    const double ratio = double((an.exponent - ad.exponent) - (bn.exponent - bd.exponent)) +
                         ((std::log10(an.mantissa) - std::log10(ad.mantissa)) -
                          (std::log10(bn.mantissa) - std::log10(bd.mantissa)));
    int magnitudes = 0;
    if (std::abs(ratio) > 1e-12)
        magnitudes = ratio < 0 ? -1 : 1;
    else
        magnitudes = compare(a.m_numerator * b.m_denominator, b.m_numerator * a.m_denominator);
    // Of two negative values the one with the larger magnitude is the smaller: −3 against −2 gives
    // 1 for the magnitudes, thus −1.
    return a.m_negative ? -magnitudes : magnitudes;
}

double Exact::toDouble() const
{
    const Natural::Approximation top = m_numerator.approximation();
    const Natural::Approximation bottom = m_denominator.approximation();
    const double magnitude =
        timesPowerOfTen(top.mantissa / bottom.mantissa, top.exponent - bottom.exponent);
    return m_negative ? -magnitude : magnitude;
}

double Exact::log10Magnitude() const
{
    const Natural::Approximation top = m_numerator.approximation();
    const Natural::Approximation bottom = m_denominator.approximation();
    return std::log10(top.mantissa) - std::log10(bottom.mantissa) +
           double(top.exponent - bottom.exponent);
}

int Exact::decimalExponent() const
{
    // The estimate may be one off next to a power of ten; the exact comparisons decide.
    int exponent = int(std::floor(log10Magnitude()));
    const Exact magnitude = abs();
    // Leaves 10^exponent ≤ magnitude, and the next loop makes 10^(exponent + 1) exceed it: for
    // 1000 an estimate of 2 is raised to 3.
    while (powerOfTen(exponent) > magnitude)
        --exponent;
    while (powerOfTen(exponent + 1) <= magnitude)
        ++exponent;
    return exponent;
}

// Scales, estimates the quotient in double, corrects it exactly and then rounds. With a shift of 5
// − decimalExponent(), as bestCombination uses, it yields six digits, 470000 for 4700, or 10^6
// after rounding up, so the result is not empty there.
std::optional<std::uint64_t> Exact::roundedMagnitude(int shift) const
{
    // Only one of the two calls changes its number: 47/10 becomes 4700/10 for a shift of 2 and
    // 47/1000 for −2.
    const Natural scaled = m_numerator.timesPowerOfTen(shift);
    const Natural divisor = m_denominator.timesPowerOfTen(-shift);
    if (scaled >= divisor * Natural(kRoundedLimit))
        return std::nullopt;
    // The quotient from the approximations, within one or two of the truth, then exact.
    const Natural::Approximation top = scaled.approximation();
    const Natural::Approximation bottom = divisor.approximation();
    const double estimate =
        std::floor(timesPowerOfTen(top.mantissa / bottom.mantissa, top.exponent - bottom.exponent));
    // The estimate may round up to the limit itself; the clamp keeps it in the range converted
    // exactly.
    std::uint64_t quotient = std::uint64_t(std::clamp(estimate, 0.0, double(kRoundedLimit - 1)));
    Natural product = divisor * Natural(quotient);
    // Product stays divisor × quotient through both loops, which end with product ≤ scaled <
    // product + divisor. The downward loop comes first and stops at 0 at the latest, so the
    // quotient cannot wrap.
    while (product > scaled) {
        --quotient;
        product = product - divisor;
    }
    while (product + divisor <= scaled) {
        ++quotient;
        product = product + divisor;
    }
    const Natural remainder = scaled - product;
    // Doubling the remainder tests for a half without a fraction: 25/10 leaves 2 and 5, and 5 + 5
    // ≥ 10 rounds up to 3.
    if (remainder + remainder >= divisor)
        ++quotient;
    // Rounding up can reach the limit after the first test has passed, as for 999999999999999.5.
    if (quotient >= kRoundedLimit)
        return std::nullopt;
    return quotient;
}

} // namespace eseries
