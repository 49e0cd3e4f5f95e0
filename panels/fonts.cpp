// The two fonts of the window, resolved once and shared by every control.
#include "panels/fonts.h"

#include <QDir>
#include <QFontDatabase>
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

// Where a face can draw all of the window's text: its Chinese captions, and the Latin letters,
// digits and the "Ω" (a GB2312 character) of its labels and fields.
bool coversTheWindow(const QString& family)
{
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    return systems.contains(QFontDatabase::Latin) &&
           systems.contains(QFontDatabase::SimplifiedChinese);
}

// The first face of the list that is installed, alone when it can draw all of the window's
// text, else with the rest of the list after it; the whole list when none is installed. A
// family missing at the head of the list makes every font look-up ask the system for its
// substitutes first; a family after the first makes each size and weight of the font ask the
// system for its whole list of fallback faces as it is loaded, for characters that the first
// face draws anyway.
// A platform that shows no system fonts (a web browser) gets the window's face from the
// program's own resources; elsewhere there are none.
void addBundledFaces()
{
    const QDir bundled(QStringLiteral(":/bundledfonts"));
    for (const QString& file : bundled.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(bundled.filePath(file));
}

const QStringList& installedSongFamilies()
{
    static const QStringList families = [] {
        addBundledFaces();
        QStringList installed;
        // A family made by more than one foundry is listed once for each, as "Family [Foundry]".
        for (const QString& family : QFontDatabase::families())
            installed.append(family.section(QStringLiteral(" ["), 0, 0));
        for (qsizetype i = 0; i < kSongFamilies.size(); ++i) {
            if (installed.contains(kSongFamilies[i], Qt::CaseInsensitive))
                return coversTheWindow(kSongFamilies[i]) ? QStringList{kSongFamilies[i]}
                                                         : kSongFamilies.mid(i);
        }
        return kSongFamilies;
    }();
    return families;
}

QFont songFont(int points)
{
    QFont font;
    font.setFamilies(installedSongFamilies());
    font.setPointSize(points);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

const QStringList& songFamilies()
{
    return kSongFamilies;
}

const QFont& windowFont()
{
    static const QFont font = songFont(kWindowPoints);
    return font;
}

const QFont& fieldFont()
{
    static const QFont font = songFont(kFieldPoints);
    return font;
}

} // namespace panels
