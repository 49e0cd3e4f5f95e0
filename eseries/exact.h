// Exact rational arithmetic for the standard-value searches, with no rounding until one is shown.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace eseries {

// An integer of any size.
using Integer = boost::multiprecision::cpp_int;

// A rational number, exact: a quotient of two integers, the denominator positive, not reduced
// (a common factor costs less than finding it in numbers of thousands of digits).
class Exact {
public:
    Exact() = default; // zero
    explicit Exact(std::int64_t integer);
    // (−1)^negative × digits × 10^exponent, the digits decimal; leading zeros are allowed.
    static Exact decimal(bool negative, std::string_view digits, int exponent);
    static Exact fraction(std::int64_t numerator, std::int64_t denominator);
    // integer × 10^exponent.
    static Exact scaled(std::int64_t integer, int exponent);
    // numerator / denominator, denominator ≠ 0.
    static Exact quotient(Integer numerator, Integer denominator);
    static Exact powerOfTen(int exponent);

    int sign() const; // −1, 0 or 1
    Exact abs() const;
    Exact operator-() const;
    friend Exact operator+(const Exact& a, const Exact& b);
    friend Exact operator-(const Exact& a, const Exact& b);
    friend Exact operator*(const Exact& a, const Exact& b);
    friend Exact operator/(const Exact& a, const Exact& b); // b ≠ 0
    // −1, 0 or 1 as a is less than, equal to or greater than b.
    friend int compare(const Exact& a, const Exact& b);
    friend bool operator==(const Exact& a, const Exact& b) { return compare(a, b) == 0; }
    friend bool operator!=(const Exact& a, const Exact& b) { return compare(a, b) != 0; }
    friend bool operator<(const Exact& a, const Exact& b) { return compare(a, b) < 0; }
    friend bool operator>(const Exact& a, const Exact& b) { return compare(a, b) > 0; }
    friend bool operator<=(const Exact& a, const Exact& b) { return compare(a, b) <= 0; }
    friend bool operator>=(const Exact& a, const Exact& b) { return compare(a, b) >= 0; }

    // The nearest double, or nearly: within a few units in the last place, infinite or zero
    // beyond a double's range.
    double toDouble() const;
    // log10 |value| within a few units in the last place, for a value that is not zero, however
    // far beyond a double's range.
    double log10Magnitude() const;
    // floor(log10 |value|), exactly, for a value that is not zero.
    int decimalExponent() const;
    // |value| × 10^shift rounded to an integer, halves away from zero; empty when that is
    // 10^15 or more.
    std::optional<std::uint64_t> roundedMagnitude(int shift) const;
    // |value| rounded to `count` significant digits, halves away from zero, as an integer of
    // count digits, or of count + 1 where the rounding carries (9.96 to two digits is 100), with
    // the power of ten of its first digit before the rounding: |value| ≈ digits × 10^(exponent −
    // count + 1). Defined for a value that is not zero and a count from 1 to 14, so that the
    // digits always lie below roundedMagnitude's limit.
    struct Leading {
        std::uint64_t digits = 0;
        int exponent = 0;
    };
    Leading leadingDigits(int count) const;
    // Two rationals of a few limbs around |value|, for a value that is not zero: low ≤ |value| ≤
    // high, each within a part in 2^38 of it, for what only a few digits of a long value decide.
    std::pair<Exact, Exact> bounds() const;

    const Integer& numerator() const { return m_numerator; }     // carries the sign
    const Integer& denominator() const { return m_denominator; } // positive

private:
    // A value of many limbs has bounds of few, which decide a rounding at far less cost wherever
    // both round alike: rounding rises with the value, so the value between them rounds so too.
    bool isLong() const;
    std::optional<std::pair<Exact, Exact>> shortBounds() const;
    std::optional<std::uint64_t> exactRoundedMagnitude(int shift) const;
    Leading exactLeadingDigits(int count) const;

    Integer m_numerator;
    Integer m_denominator{1};
    // k where the denominator is 10^k, as a decimal's is; −1 where it is another integer. Two
    // decimals then divide without multiplying their digits by each other's powers of ten.
    int m_tens = 0;
};

} // namespace eseries
