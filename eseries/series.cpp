// The E6 to E192 series of standard resistor values, and the nearest of them to a value.
#include "eseries/series.h"

#include "fields/decimalconversion.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

namespace eseries {

namespace {

// The values of one decade as published, not as a formula gives them: from 2.7 to 4.7 and
// at 8.2 the E24 series departs from the rounded powers of ten to the 24th root (E6 and E12 at
// 3.3 and 4.7, which they share with it), and E192 at 9.20 where the root gives 9.19.
constexpr int kE6[] = {100, 150, 220, 330, 470, 680};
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
constexpr int kE48[] = {100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169,
                        178, 187, 196, 205, 215, 226, 237, 249, 261, 274, 287, 301,
                        316, 332, 348, 365, 383, 402, 422, 442, 464, 487, 511, 536,
                        562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
constexpr int kE192[] = {
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123,
    124, 126, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152,
    154, 156, 158, 160, 162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189,
    191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234,
    237, 240, 243, 246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284, 287, 291,
    294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361,
    365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448,
    453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556,
    562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673, 681, 690,
    698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};
static_assert(std::size(kE6) == 6 && std::size(kE12) == 12 && std::size(kE24) == 24 &&
              std::size(kE48) == 48 && std::size(kE96) == 96 && std::size(kE192) == 192);

std::optional<StandardValue> inRange(StandardValue value)
{
    return value.inSingleRange() ? std::optional(value) : std::nullopt;
}

} // namespace

QString seriesName(Series series)
{
    return QStringLiteral("E%1").arg(mantissas(series).size());
}

std::span<const int> mantissas(Series series)
{
    static constexpr std::span<const int> kDecades[] = {kE6, kE12, kE24, kE48, kE96, kE192};
    static_assert(std::size(kDecades) == std::size(kAllSeries));
    return kDecades[int(series)];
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

std::vector<StandardValue> ofEach(StandardValue (*find)(Series))
{
    std::vector<StandardValue> found;
    for (Series series : kAllSeries)
        found.push_back(find(series));
    return found;
}

} // namespace

StandardValue smallestInRange(Series series)
{
    static const std::vector<StandardValue> found = ofEach(findSmallestInRange);
    return found[int(series)];
}

StandardValue largestInRange(Series series)
{
    static const std::vector<StandardValue> found = ofEach(findLargestInRange);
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
