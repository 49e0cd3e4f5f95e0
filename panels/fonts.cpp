// The two fonts of the window, resolved once and shared by every control.
#include "panels/fonts.h"

#include <QStringList>

namespace panels {

namespace {

QFont MakeFont(const QStringList& families, int points)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSize(points);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

const QFont& WindowFont()
{
    static const QFont font = MakeFont({"Noto Sans CJK SC", "Source Han Sans SC",
                                        "WenQuanYi Micro Hei", "Microsoft YaHei", "PingFang SC"},
                                       9);
    return font;
}

const QFont& FieldFont()
{
    // "宋体" is rarely installed outside Chinese Windows: fall back on other Song/Ming faces.
    static const QFont font =
        MakeFont({"宋体", "SimSun", "NSimSun", "AR PL UMing CN", "Noto Serif CJK SC",
                  "Source Han Serif SC", "Songti SC", "STSong"},
                 12);
    return font;
}

} // namespace panels
