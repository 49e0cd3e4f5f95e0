// Fuzz target of StripSpaces: every space goes, nothing else, and the number read stays.
#include "fields/numbertext.h"
#include "fuzztext.h"

#include <cmath>

namespace {

// True when the stripped text is the text with exactly its spaces left out, in order.
bool onlySpacesLeftOut(QStringView text, QStringView stripped)
{
    qsizetype next = 0;
    for (QChar c : text) {
        if (c == u' ')
            continue;
        if (next == stripped.size() || stripped[next] != c)
            return false;
        ++next;
    }
    return next == stripped.size();
}

void check(const QString& text)
{
    const QString stripped = fields::StripSpaces(text);
    fuzz::require(!stripped.contains(u' '), "StripSpaces leaves no space", text);
    fuzz::require(onlySpacesLeftOut(text, stripped), "StripSpaces removes nothing else", text);
    fuzz::require(fuzz::sameNumber(fields::LenientNumber(stripped), fields::LenientNumber(text)),
                  "StripSpaces does not change what LenientNumber reads", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::forEachText(data, size, check);
    return 0;
}
