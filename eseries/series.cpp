// The E12, E24 and E96 series of standard resistor values, and the nearest of them to a value.
#include "eseries/series.h"

#include "fields/decimalconversion.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

namespace eseries {

namespace {

// The values of one decade as published, not as a formula gives them: from 2.7 to 4.7 and
// at 8.2 the E24 series departs from the rounded powers of ten to the 24th root.
constexpr int kE12[] = {100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820};
constexpr int kE24[] = {100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                        330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910};
constexpr int kE96[] = {100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137,
                        140, 143, 147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191,
                        196, 200, 205, 210, 215, 221, 226, 232, 237, 243, 249, 255, 261, 267,
                        274, 280, 287, 294, 301, 309, 316, 324, 332, 340, 348, 357, 365, 374,
                        383, 392, 402, 412, 422, 432, 442, 453, 464, 475, 487, 499, 511, 523,
                        536, 549, 562, 576, 590, 604, 619, 634, 649, 665, 681, 698, 715, 732,
                        750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
static_assert(std::size(kE12) == 12 && std::size(kE24) == 24 && std::size(kE96) == 96);

std::optional<StandardValue> inRange(StandardValue value)
{
    return value.inSingleRange() ? std::optional(value) : std::nullopt;
}

} // namespace

QString seriesName(Series series)
{
    switch (series) {
    case Series::E12:
        return QStringLiteral("E12");
    case Series::E24:
        return QStringLiteral("E24");
    case Series::E96:
        return QStringLiteral("E96");
    }
    return {};
}

std::span<const int> mantissas(Series series)
{
    switch (series) {
    case Series::E12:
        return kE12;
    case Series::E24:
        return kE24;
    case Series::E96:
        return kE96;
    }
    return {};
}

double StandardValue::value() const
{
    // Correctly rounded, as the field reads the written text: the two compare equal.
    return fields::nearestDouble(false, std::to_string(mantissa), exponent);
}

Exact StandardValue::exact() const
{
    return Exact::scaled(mantissa, exponent);
}

bool StandardValue::inSingleRange() const
{
    // FLT_MIN is 117.549… × 10^-40 and FLT_MAX 340.282… × 10^36: with three digits, from 118 ×
    // 10^-40 to 340 × 10^36.
    if (exponent != -40 && exponent != 36)
        return exponent > -40 && exponent < 36;
    return exponent == -40 ? mantissa >= 118 : mantissa <= 340;
}

QString StandardValue::text() const
{
    QString digits = QString::number(mantissa);
    int power = exponent;
    while (digits.size() > 1 && digits.endsWith(u'0')) {
        digits.chop(1);
        ++power;
    }
    if (power >= 0)
        return digits + QString(power, u'0');
    const qsizetype point = digits.size() + power;
    if (point > 0)
        return digits.left(point) + u'.' + digits.mid(point);
    return QStringLiteral("0.") + QString(-point, u'0') + digits;
}

bool isInSingleRange(double value)
{
    return value >= double(FLT_MIN) && value <= double(FLT_MAX);
}

Exact largestSingle()
{
    // (2 − 2^−23) × 2^127.
    static_assert(FLT_MAX == 340282346638528859811704183484516925440.0f);
    return Exact::decimal(false, "34028234663852885981170418348451692544", 1);
}

namespace {

// The smallest standard value of the series within a single's range: FLT_MIN is 1.18e-38, so it
// lies in the decade of 10^-38 or the next.
StandardValue findSmallestInRange(Series series)
{
    for (int exponent = -40;; ++exponent) {
        for (int mantissa : mantissas(series)) {
            if (StandardValue{mantissa, exponent}.inSingleRange())
                return {mantissa, exponent};
        }
    }
}

// The largest: FLT_MAX is 3.40e38, in the decade of 10^38.
StandardValue findLargestInRange(Series series)
{
    const std::span<const int> decade = mantissas(series);
    for (int exponent = 36;; --exponent) {
        for (auto m = decade.rbegin(); m != decade.rend(); ++m) {
            if (StandardValue{*m, exponent}.inSingleRange())
                return {*m, exponent};
        }
    }
}

} // namespace

StandardValue smallestInRange(Series series)
{
    static const StandardValue found[] = {findSmallestInRange(Series::E12),
                                          findSmallestInRange(Series::E24),
                                          findSmallestInRange(Series::E96)};
    return found[int(series)];
}

StandardValue largestInRange(Series series)
{
    static const StandardValue found[] = {findLargestInRange(Series::E12),
                                          findLargestInRange(Series::E24),
                                          findLargestInRange(Series::E96)};
    return found[int(series)];
}

Neighbours neighbours(const Exact& value, Series series)
{
    // 100 × 10^exponent ≤ value < 1000 × 10^exponent.
    const int exponent = value.decimalExponent() - 2;
    const std::span<const int> decade = mantissas(series);
    const auto isBelow = [&](const Exact& v, int mantissa) {
        return v < StandardValue{mantissa, exponent}.exact();
    };
    // The first mantissa above the value from its logarithm, which the exact comparisons with
    // its two sides then confirm; where they do not, the search over all of them decides.
    const double leading = std::pow(10.0, value.log10Magnitude() - exponent);
    auto above = std::upper_bound(decade.begin(), decade.end(), leading,
                                  [](double v, int mantissa) { return v < double(mantissa); });
    if (above == decade.begin() || isBelow(value, *(above - 1)) ||
        (above != decade.end() && !isBelow(value, *above)))
        above = std::upper_bound(decade.begin(), decade.end(), value, isBelow);
    const StandardValue below{*(above - 1), exponent};
    const StandardValue next = above == decade.end() ? StandardValue{decade.front(), exponent + 1}
                                                     : StandardValue{*above, exponent};
    if (below.exact() == value)
        return {inRange(below), std::nullopt, std::nullopt};
    return {std::nullopt, inRange(below), inRange(next)};
}

std::vector<StandardValue> valuesBetween(Series series, const Exact& lowSquared,
                                         const Exact& highSquared)
{
    // The decades from the logarithms, one more on either side; the values near an edge are
    // then placed by their exact squares, the others by their logarithms.
    constexpr double kMargin = 1e-9;
    const double low = lowSquared.log10Magnitude() / 2;
    const double high = highSquared.log10Magnitude() / 2;
    std::vector<StandardValue> values;
    for (int exponent = int(std::floor(low)) - 3; exponent <= int(std::floor(high)) - 1;
         ++exponent) {
        for (int mantissa : mantissas(series)) {
            const StandardValue standard{mantissa, exponent};
            const double log = std::log10(double(mantissa)) + exponent;
            if (log < low - kMargin || log > high + kMargin)
                continue;
            if (log < low + kMargin || log > high - kMargin) {
                const Exact exact = standard.exact();
                const Exact square = exact * exact;
                if (square < lowSquared || square > highSquared)
                    continue;
            }
            values.push_back(standard);
        }
    }
    return values;
}

} // namespace eseries
