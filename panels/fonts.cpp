// The two fonts of the window, resolved once and shared by every control.
#include "panels/fonts.h"

#include <QStringList>

namespace panels {

namespace {

// "宋体" is rarely installed outside Chinese Windows: fall back on other Song/Ming faces,
// whose 9-point captions take the widths the layout was drawn for.
const QStringList kSongFamilies = {
    "宋体",      "SimSun", "NSimSun", "AR PL UMing CN", "Noto Serif CJK SC", "Source Han Serif SC",
    "Songti SC", "STSong"};
constexpr int kWindowPoints = 9;
constexpr int kFieldPoints = 12;

QFont SongFont(int points)
{
    QFont font;
    font.setFamilies(kSongFamilies);
    font.setPointSize(points);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

const QFont& WindowFont()
{
    static const QFont font = SongFont(kWindowPoints);
    return font;
}

const QFont& FieldFont()
{
    static const QFont font = SongFont(kFieldPoints);
    return font;
}

} // namespace panels
