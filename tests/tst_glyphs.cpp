// Every character of the fields' menus and of the hints, as the handlers write them, has a glyph
// in the font that draws it: no box for a missing one. In a web page that font's only face is
// the one the program carries.
#include "support/formdriver.h"

#include "panels/resulthint.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QSet>
#include <QTest>

namespace {

// What each field holds in turn, the other fields of its panel holding the panel's worked
// example: nothing, zero, a negative number, text that is no number or only a lenient one,
// numbers beyond a single's range and below its smallest, then values across the decades,
// standard ones and others, below and above the example's.
const QStringList kTexts = {"",     "0",   "-5",  "1k", "abc",  "1e39", "1e-39", "0.001", "0.15",
                            "1.25", "3.3", "4.7", "12", "5230", "1e6",  "3.3e9", "4k7",   "1,000"};

// The characters a menu entry or a hint draws: a mnemonic's marker is not drawn, nor is space.
QString drawn(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(u'&').replace(u'\x01', u'&');
    return shown;
}

class Glyphs {
public:
    void add(const QString& text, const QFont& font)
    {
        const QFontMetrics metrics(font);
        for (const QChar character : drawn(text)) {
            if (character.isSpace())
                continue;
            m_seen.insert(character);
            if (!metrics.inFont(character))
                m_missing.insert(character, text);
        }
    }

    void addMenu(const QMenu* menu)
    {
        for (const QAction* action : menu->actions()) {
            add(action->text(), menu->font());
            if (action->menu())
                addMenu(action->menu());
        }
    }

    // Every character seen, those beyond ASCII; and each one without a glyph, with a text it
    // stands in.
    QString seenBeyondAscii() const
    {
        QString all;
        for (const QChar character : m_seen) {
            if (character.unicode() > 0x7e)
                all += character;
        }
        return all;
    }
    QStringList missing() const
    {
        QStringList missing;
        for (auto it = m_missing.cbegin(); it != m_missing.cend(); ++it)
            missing << QStringLiteral("U+%1 in \"%2\"")
                           .arg(it.key().unicode(), 4, 16, QLatin1Char('0'))
                           .arg(it.value());
        return missing;
    }

private:
    QSet<QChar> m_seen;
    QMap<QChar, QString> m_missing;
};

QMenu* openMenuOf(panels::Field* field)
{
    const QPoint at = field->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, field->mapToGlobal(at));
    QCoreApplication::sendEvent(field, &request);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

const QLabel* shownHint()
{
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == u"NoResultHint" && widget->isVisible())
            return qobject_cast<const QLabel*>(widget);
    }
    return nullptr;
}

} // namespace

class TestGlyphs : public QObject {
    Q_OBJECT

private slots:
    void everyCharacterOfTheMenusAndHintsHasAGlyph();
};

void TestGlyphs::everyCharacterOfTheMenusAndHintsHasAGlyph()
{
#ifdef Q_OS_WIN
    QSKIP("Windows' own faces draw the menus; the Windows suite runs under Wine, whose faces are "
          "not those (they lack the minus sign)");
#endif
    const QuietMenuPlatform quiet;
    FormDriver form;
    Glyphs glyphs;
    int menus = 0;
    int hints = 0;
    for (const panels::Panel* panel : form.form()->panels()) {
        const QList<panels::Field*>& fields = panel->fields();
        for (panels::Field* changed : fields) {
            for (const QString& text : kTexts) {
                form.enterExample(panel);
                changed->setText(text);
                const QStringList texts = [&] {
                    QStringList all;
                    for (const panels::Field* field : fields)
                        all << field->text();
                    return all;
                }();
                for (panels::Field* field : fields) {
                    QMenu* menu = openMenuOf(field);
                    QVERIFY2(menu, qPrintable(field->objectName()));
                    glyphs.addMenu(menu);
                    ++menus;
                    menu->close();
                }
                for (int quantity = 0; quantity < fields.size(); ++quantity) {
                    QPushButton* solve = panel->solveButton(quantity);
                    if (!solve)
                        continue;
                    for (int i = 0; i < fields.size(); ++i)
                        fields[i]->setText(texts[i]);
                    solve->click();
                    if (const QLabel* hint = shownHint()) {
                        glyphs.add(hint->text(), hint->font());
                        ++hints;
                    }
                }
            }
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qInfo("%d menus, %d hints: %s", menus, hints, qPrintable(glyphs.seenBeyondAscii()));
    QVERIFY(hints > 0);
    QVERIFY2(glyphs.missing().isEmpty(), qPrintable(glyphs.missing().join(u"; ")));
}

QTEST_MAIN(TestGlyphs)
#include "tst_glyphs.moc"
