// Exact rational arithmetic for the standard-value searches, with no rounding until one is shown.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace eseries {

// A non-negative integer of any size.
class Natural {
public:
    Natural() = default;
    explicit Natural(std::uint64_t value);
    // Decimal digits, most significant first; leading zeros are allowed.
    static Natural fromDigits(std::string_view digits);

    bool isZero() const { return m_limbs.empty(); }
    Natural timesPowerOfTen(int exponent) const; // exponent ≥ 0

    friend Natural operator+(const Natural& a, const Natural& b);
    // a − b for a ≥ b.
    friend Natural operator-(const Natural& a, const Natural& b);
    friend Natural operator*(const Natural& a, const Natural& b);
    // −1, 0 or 1 as a is less than, equal to or greater than b.
    friend int compare(const Natural& a, const Natural& b);
    friend bool operator==(const Natural& a, const Natural& b) = default;
    friend bool operator<(const Natural& a, const Natural& b) { return compare(a, b) < 0; }
    friend bool operator>(const Natural& a, const Natural& b) { return compare(a, b) > 0; }
    friend bool operator<=(const Natural& a, const Natural& b) { return compare(a, b) <= 0; }
    friend bool operator>=(const Natural& a, const Natural& b) { return compare(a, b) >= 0; }

    // The integer as m × 10^e with 1 ≤ m < 10^27, m rounded to a double: log10 and ratios of
    // integers far beyond a double's range stay finite.
    struct Approximation {
        double mantissa = 0;
        int exponent = 0;
    };
    Approximation approximation() const;

private:
    // Base 10^9 digits, least significant first, no zero at the top: zero has none.
    std::vector<std::uint32_t> m_limbs;
    void trim();
};

// A rational number, exact: a sign and a quotient of two naturals, not reduced.
class Exact {
public:
    Exact() = default; // zero
    explicit Exact(std::int64_t integer);
    // (−1)^negative × digits × 10^exponent, the digits decimal.
    static Exact decimal(bool negative, std::string_view digits, int exponent);
    static Exact fraction(std::int64_t numerator, std::int64_t denominator);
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

    const Natural& numerator() const { return m_numerator; }
    const Natural& denominator() const { return m_denominator; }

private:
    Exact(bool negative, Natural numerator, Natural denominator);

    bool m_negative = false;
    Natural m_numerator;
    Natural m_denominator{1};
};

} // namespace eseries
