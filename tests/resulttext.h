// The texts FormatResult can give, shared by the fuzz targets and the random-input run.
#pragma once

#include <QStringView>

namespace tests {

inline bool isDigits(QStringView text)
{
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// The display form of a finite value: an optional "-", the integer part without a leading
// zero (nothing for 0), always ".", then at most two decimals without a trailing zero.
// A value that rounds to zero shows no sign, so "-." is never one.
inline bool isDisplayForm(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    const QStringView number = negative ? text.sliced(1) : text;
    const qsizetype point = number.indexOf(u'.');
    if (point < 0)
        return false;
    const QStringView whole = number.first(point);
    const QStringView fraction = number.sliced(point + 1);
    return isDigits(whole) && isDigits(fraction) && !whole.startsWith(u'0') &&
           fraction.size() <= 2 && !fraction.endsWith(u'0') &&
           !(negative && whole.isEmpty() && fraction.isEmpty());
}

// Any text FormatResult gives: a display form, or the texts of the infinities and of
// not-a-number.
inline bool isResultText(QStringView text)
{
    return isDisplayForm(text) || text == u"∞" || text == u"-∞" || text == u"未定义";
}

} // namespace tests
