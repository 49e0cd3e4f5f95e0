// A field text as printable ASCII, for messages that must show every character exactly.
#pragma once

#include <QStringView>

#include <cstdio>
#include <string>

namespace tests {

// Printable ASCII stays, a backslash is doubled, every other UTF-16 unit is written \uXXXX.
inline std::string escaped(QStringView text)
{
    std::string ascii;
    for (QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\\') {
            ascii += "\\\\";
        } else if (unit >= 0x20 && unit < 0x7F) {
            ascii += char(unit);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04X", unsigned(unit));
            ascii += code;
        }
    }
    return ascii;
}

} // namespace tests
