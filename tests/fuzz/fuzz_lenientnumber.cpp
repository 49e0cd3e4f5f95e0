// Fuzz target of LenientNumber: every text reads as C's strtod reads its leading number.
#include "fields/numbertext.h"
#include "fuzztext.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The text without its blanks, up to the first character that no number may hold, in ASCII.
std::string numberPrefix(QStringView text)
{
    std::string prefix;
    for (QChar c : text) {
        const char ascii = fuzz::ascii(c.unicode());
        if (ascii == ' ' || ascii == '\t' || ascii == '\n')
            continue;
        if (std::string_view("0123456789+-.eE").find(ascii) == std::string_view::npos)
            break;
        prefix += ascii;
    }
    return prefix;
}

// What strtod reads from the start of the prefix, in the C locale: 0 when it reads nothing,
// an infinity of the number's sign when it overflows a double.
double strtod(const std::string& prefix)
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return strtod_l(prefix.c_str(), nullptr, c);
}

void check(const QString& text)
{
    const double number = fields::LenientNumber(text);
    fuzz::require(!std::isnan(number), "LenientNumber gives a number, never not-a-number", text);
    fuzz::require(fuzz::sameNumber(number, strtod(numberPrefix(text))),
                  "LenientNumber reads the leading number as strtod does, blanks ignored, "
                  "an infinity beyond the range of a double",
                  text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::forEachText(data, size, check);
    return 0;
}
