// A seeded random run of the real window, checking after every event what it may change.
#include "escapedtext.h"
#include "panels/field.h"
#include "panels/panel.h"
#include "resulttext.h"
#include "support/formdriver.h"

#include "eseries/series.h"
#include "fields/numbertext.h"
#include "handlers/menu.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include <deque>
#include <random>
#include <string>

namespace {

constexpr int kDefaultEvents = 2000;
// A paste this long fills a field close to the most it holds.
constexpr int kLongPaste = 30000;
// Events shown with a failure; the seed replays all of them.
constexpr int kShownEvents = 40;
// A text longer than this is shown by its start and its length.
constexpr qsizetype kShownUnits = 40;

// The field whose text only typing may change: the regulator's reference voltage.
constexpr const char* kReference = "TxtJZ";

// CALC_RANDOM_SEED replays a run, CALC_RANDOM_EVENTS sets its length; a run without a seed
// draws a new one and prints it.
quint64 seedFromEnvironment()
{
    bool ok = false;
    const quint64 seed = qEnvironmentVariable("CALC_RANDOM_SEED").toULongLong(&ok);
    return ok ? seed : (quint64(std::random_device()()) << 32) ^ std::random_device()();
}

int eventsFromEnvironment()
{
    bool ok = false;
    const int events = qEnvironmentVariableIntValue("CALC_RANDOM_EVENTS", &ok);
    return ok && events > 0 ? events : kDefaultEvents;
}

// Qt's offscreen platform cannot raise the hint's window nor grab the keyboard for a menu, and a
// font without tables for the script of some random character says so once per font and script;
// neither is about the calculator, and hundreds of such lines would bury a failure.
QtMessageHandler g_testHandler = nullptr;

void dropPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && (message.contains(u"OpenType support missing for") ||
                                 message == u"This plugin does not support raise()" ||
                                 message == u"This plugin does not support grabbing the keyboard"))
        return;
    g_testHandler(type, context, message);
}

// Numbers drawn the same way by every standard library, so that a seed replays anywhere.
class Random {
public:
    explicit Random(quint64 seed)
        : m_engine(seed)
    {
    }

    int below(int n) { return int(m_engine() % quint64(n)); }
    bool percent(int chance) { return below(100) < chance; }
    char16_t unitIn(char16_t first, char16_t last)
    {
        return char16_t(first + below(last - first + 1));
    }
    template <typename List> auto pick(const List& list) { return list[below(int(list.size()))]; }

private:
    std::mt19937_64 m_engine;
};

QString digits(Random& random, int count)
{
    QString digits;
    for (int i = 0; i < count; ++i)
        digits += QChar(u'0' + random.below(10));
    return digits;
}

// A number in any of the forms a field might hold: signs, points, exponents up to the huge.
QString numberText(Random& random)
{
    QString text;
    if (random.percent(30))
        text += random.pick(QStringList{"-", "+", "－", "＋"});
    text += digits(random, random.below(8));
    if (random.percent(50))
        text += random.pick(QStringList{".", "．", "。"}) + digits(random, random.below(5));
    if (random.percent(20)) {
        text += random.pick(QStringList{"e", "E", "ｅ"});
        if (random.percent(40))
            text += random.pick(QStringList{"-", "+"});
        text += random.percent(20) ? digits(random, 10 + random.below(30))
                                   : digits(random, 1 + random.below(3));
    }
    return text;
}

// One piece of a random text: numbers mostly, then every other kind of character.
QString piece(Random& random)
{
    switch (random.below(12)) {
    case 0:
        return random.pick(QStringList{" ", "\t", "\n", "\r", "\u3000", "  "});
    case 1: // CJK ideographs
        return QString(QChar(random.unitIn(u'\u4E00', u'\u9FFF')));
    case 2: // control characters
        return QString(QChar(random.percent(90) ? random.unitIn(0, 0x1F) : u'\x7F'));
    case 3: // a lone or reversed surrogate
        return QString(QChar(random.unitIn(0xD800, 0xDFFF)));
    case 4: // any unit of the basic plane
        return QString(QChar(char16_t(random.below(0x10000))));
    case 5:
        return random.pick(QStringList{"∞", "-∞", "未定义", ".", "-", "V", "kΩ", ",", "nan", "inf",
                                       "0x1F", "1,5", "😀", "1e", "e5", "--1", "1.2.3"});
    default:
        return numberText(random);
    }
}

QString randomText(Random& random)
{
    QString text;
    const int pieces = 1 + random.below(random.percent(80) ? 2 : 6);
    for (int i = 0; i < pieces; ++i)
        text += piece(random);
    return text;
}

// A paste of about thirty thousand units: one long number, or anything at all.
QString longText(Random& random)
{
    if (random.percent(50))
        return digits(random, kLongPaste) + (random.percent(50) ? "e-99999999999" : "");
    QString text;
    while (text.size() < kLongPaste)
        text += piece(random);
    return text;
}

std::string shown(const QString& text)
{
    if (text.size() <= kShownUnits)
        return '"' + tests::escaped(text) + '"';
    return '"' + tests::escaped(QStringView(text).first(kShownUnits)) + "\"... (" +
           std::to_string(text.size()) + " units)";
}

// A solve button's caption begins with the question mark.
bool isSolve(const QPushButton* button)
{
    return button->text().startsWith(u'?');
}

} // namespace

class TestRandomInput : public QObject {
    Q_OBJECT

    // Who an event may touch: the field typed into, the panel whose handler runs, or all
    // the fields that reset empties.
    struct Reach {
        enum Kind { Nothing, Typing, Handler, reset, Menu } kind = Nothing;
        const panels::Field* typedInto = nullptr;
        const panels::Panel* panel = nullptr;
        const QPushButton* button = nullptr; // the button clicked, if any
    };

    struct Control {
        QPointer<panels::Field> field;
        const panels::Panel* panel;
        bool clearedByReset;
    };

    FormDriver* m_form = nullptr;
    QList<Control> m_fields;
    QList<QPushButton*> m_buttons;
    QPushButton* m_reset = nullptr;
    quint64 m_seed = 0;
    std::deque<std::string> m_events;
    int m_eventCount = 0;
    QString m_failure;
    QMap<QString, int> m_kinds;
    QSet<const QPushButton*> m_clicked;
    int m_results = 0;
    int m_standardValues = 0;
    QString m_typedBeforeMenu; // what the last menu's field was given before it opened
    // The fields a menu last wrote together (a pair of resistors), each with its text before and
    // after: one undo or redo in any field of their panel takes them back or writes them again.
    struct JointEdit {
        const panels::Panel* panel = nullptr;
        QList<qsizetype> fields;
        QStringList before, after;
    } m_joint;
    bool isJointUndo(qsizetype field, const QString& now) const;
    void noteJointEdit(const Reach& reach, const QStringList& before);

private slots:
    void everyEventKeepsThePromises();

private:
    void findControls();
    Reach nextEvent(Random& random);
    Reach type(Random& random, panels::Field* field);
    Reach press(Qt::Key key, Qt::KeyboardModifiers modifiers, const char* name);
    Reach click(QPushButton* button);
    Reach useMenu(Random& random, panels::Field* field);
    void note(const std::string& event, const char* kind);
    void check(const Reach& reach, const QStringList& before);
    void fail(const QString& why, const Control& field, const QString& before);
};

void TestRandomInput::findControls()
{
    for (auto* panel : m_form->form()->findChildren<panels::Panel*>()) {
        const QList<panels::Field*> cleared = panel->clearedByReset();
        for (auto* field : panel->findChildren<panels::Field*>())
            m_fields.append({field, panel, cleared.contains(field)});
        m_buttons += panel->findChildren<QPushButton*>();
    }
    m_reset = m_form->button("Command1");
    m_buttons.append(m_reset);
}

void TestRandomInput::note(const std::string& event, const char* kind)
{
    // Built up in place: "#" + std::string trips a false -Wrestrict of GCC 12 at -O2.
    std::string line = "#";
    line += std::to_string(m_eventCount);
    line += ' ';
    line += event;
    m_events.push_back(std::move(line));
    if (m_events.size() > kShownEvents)
        m_events.pop_front();
    ++m_kinds[kind];
}

TestRandomInput::Reach TestRandomInput::click(QPushButton* button)
{
    note("click " + button->objectName().toStdString(), button == m_reset ? "reset" : "click");
    QTest::mouseClick(button, Qt::LeftButton);
    m_clicked.insert(button);
    if (button == m_reset)
        return {Reach::reset};
    return {Reach::Handler, nullptr, qobject_cast<const panels::Panel*>(button->parentWidget()),
            button};
}

// A key on whatever has the focus: Enter runs that panel's handler or clicks the button.
TestRandomInput::Reach TestRandomInput::press(Qt::Key key, Qt::KeyboardModifiers modifiers,
                                              const char* name)
{
    QWidget* focus = QApplication::focusWidget();
    note(std::string(name) + " on " + (focus ? focus->objectName().toStdString() : "nothing"),
         name);
    QTest::keyClick(focus ? focus : m_form->form(), key, modifiers);
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return {};
    if (focus == m_reset)
        return {Reach::reset};
    auto* button = qobject_cast<QPushButton*>(focus);
    const auto* panel = focus ? qobject_cast<const panels::Panel*>(focus->parentWidget()) : nullptr;
    return panel ? Reach{Reach::Handler, nullptr, panel, button} : Reach{};
}

// The field gets the focus by a click where the caret should go, then takes keys, an input
// method's text, a paste or editing keys.
TestRandomInput::Reach TestRandomInput::type(Random& random, panels::Field* field)
{
    const std::string name = field->objectName().toStdString();
    QTest::mouseClick(field, Qt::LeftButton, {},
                      QPoint(random.below(field->width()), random.below(field->height())));
    if (random.percent(40)) {
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        note("select all in " + name, "select all first");
    }
    switch (random.below(10)) {
    case 0:
    case 1:
    case 2:
    case 3: {
        const QString text = randomText(random);
        note("keys " + shown(text) + " into " + name, "keys");
        for (QChar c : text) {
            const char16_t unit = c.unicode();
            const bool printable = unit >= 0x20 && unit < 0x7F;
            QTest::sendKeyEvent(QTest::Click, field,
                                printable ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
        }
        break;
    }
    case 4:
    case 5: {
        const QString text = randomText(random);
        note("input method " + shown(text) + " into " + name, "input method");
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(field, &commit);
        break;
    }
    case 6:
    case 7: {
        const QString text = random.percent(3) ? longText(random) : randomText(random);
        note("paste " + shown(text) + " into " + name, "paste");
        QApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        break;
    }
    default: {
        struct Edit {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* name;
        };
        static const Edit kEdits[] = {
            {Qt::Key_Backspace, Qt::NoModifier,                          "Backspace"   },
            {Qt::Key_Delete,    Qt::NoModifier,                          "Delete"      },
            {Qt::Key_Left,      Qt::NoModifier,                          "Left"        },
            {Qt::Key_Right,     Qt::ShiftModifier,                       "Shift+Right" },
            {Qt::Key_Home,      Qt::NoModifier,                          "Home"        },
            {Qt::Key_End,       Qt::ShiftModifier,                       "Shift+End"   },
            {Qt::Key_Z,         Qt::ControlModifier,                     "Ctrl+Z"      },
            {Qt::Key_Z,         Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
            {Qt::Key_X,         Qt::ControlModifier,                     "Ctrl+X"      },
            {Qt::Key_C,         Qt::ControlModifier,                     "Ctrl+C"      },
            {Qt::Key_Escape,    Qt::NoModifier,                          "Escape"      },
        };
        const Edit& edit = kEdits[random.below(int(std::size(kEdits)))];
        note(std::string(edit.name) + " in " + name, "edit key");
        QTest::keyClick(field, edit.key, edit.modifiers);
        break;
    }
    }
    return {Reach::Typing, field};
}

// A standard value as a menu writes it: plain digits of a value of one of the series.
bool isStandardValueText(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    if (!plain.match(text).hasMatch())
        return false;
    if (!eseries::isInSingleRange(fields::LenientNumber(text)))
        return false;
    const eseries::Exact value = handlers::exactOf(fields::leadingDecimal(text));
    // E6 and E12 lie within E24; E48 and E96 within E192.
    return eseries::neighbours(value, eseries::Series::E24).exact ||
           eseries::neighbours(value, eseries::Series::E192).exact;
}

// The field's context menu, opened by the right button or Shift+F10, then closed, or one of
// its standard values or pairs chosen by the keyboard: Down to an entry, Right into its
// submenu, Down to a row, Return.
TestRandomInput::Reach TestRandomInput::useMenu(Random& random, panels::Field* field)
{
    const std::string name = field->objectName().toStdString();
    // Most menus open on a resistance, as a user opens them: the field holds a number.
    QString typed;
    if (random.percent(60)) {
        typed = digits(random, 1 + random.below(5)) +
                (random.percent(30) ? "." + digits(random, 1 + random.below(3)) : QString());
        field->selectAll();
        QTest::keyClicks(field, typed);
    }
    const bool byKey = random.percent(50);
    if (byKey) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_F10, Qt::ShiftModifier);
    } else {
        QTest::mouseClick(field->window()->windowHandle(), Qt::RightButton, {},
                          field->mapTo(field->window(), field->rect().center()));
    }
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
        m_failure = QStringLiteral("no menu opened on ") + field->objectName();
        return {};
    }
    const int entry = random.percent(70) ? 1 : 2 + random.below(2);
    const int row = 1 + random.below(16);
    const bool close = random.percent(20);
    note((typed.isEmpty() ? std::string() : "keys " + shown(typed) + ", ") +
             (byKey ? "Shift+F10" : "right click") + " on " + name +
             (close ? ", Escape"
                    : ", Down ×" + std::to_string(entry) + ", Right, Down ×" + std::to_string(row) +
                          ", Return"),
         "menu");
    if (close) {
        QTest::keyClick(menu, Qt::Key_Escape);
    } else {
        for (int i = 0; i < entry; ++i)
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
    }
    // An entry of the toolkit's own (Undo, Paste, Select All…) acts as typing would.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    m_typedBeforeMenu = typed;
    return {Reach::Menu, field, qobject_cast<const panels::Panel*>(field->parentWidget())};
}

TestRandomInput::Reach TestRandomInput::nextEvent(Random& random)
{
    const int roll = random.below(100);
    if (roll < 40)
        return type(random, random.pick(m_fields).field);
    if (roll < 45)
        return useMenu(random, random.pick(m_fields).field);
    if (roll < 78)
        return click(random.pick(m_buttons));
    if (roll < 80)
        return click(m_reset);
    if (roll < 90) {
        const Qt::Key key = random.percent(80) ? Qt::Key_Return : Qt::Key_Enter;
        const Qt::KeyboardModifiers modifiers =
            random.percent(80) ? Qt::NoModifier
                               : random.pick(QList<Qt::KeyboardModifiers>{
                                     Qt::ShiftModifier, Qt::ControlModifier, Qt::KeypadModifier});
        return press(key, modifiers, "Enter");
    }
    if (roll < 95)
        return press(Qt::Key_Tab, Qt::NoModifier, "Tab");
    return press(Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab");
}

void TestRandomInput::fail(const QString& why, const Control& field, const QString& before)
{
    if (!m_failure.isEmpty())
        return;
    m_failure = QStringLiteral("%1: %2 was %3, is %4")
                    .arg(why, field.field->objectName(), QString::fromStdString(shown(before)),
                         QString::fromStdString(shown(field.field->text())));
}

void TestRandomInput::check(const Reach& reach, const QStringList& before)
{
    if (!m_form->form()->isVisible())
        m_failure = "the window is gone";
    const bool solve = reach.button && isSolve(reach.button);
    int resultsWritten = 0;
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        const Control& control = m_fields[i];
        if (!control.field) {
            m_failure = "a field is gone";
            return;
        }
        const QString& old = before[i];
        const QString now = control.field->text();
        if (control.field->objectName() == kReference && now != old &&
            reach.typedInto != control.field)
            fail("only typing changes it", control, old);

        switch (reach.kind) {
        case Reach::Nothing:
            if (now != old)
                fail("nothing changes a field here", control, old);
            break;
        case Reach::Typing:
            if (now != old && reach.typedInto != control.field && !isJointUndo(i, now))
                fail("typing changed another field", control, old);
            break;
        case Reach::Menu: {
            // The toolkit's entries edit the field itself; the panel's write standard values
            // into its fields, then the result of a solve.
            if (now == old)
                break;
            if (control.panel != reach.panel)
                fail("a menu changed a field of another panel", control, old);
            else if (isStandardValueText(now) &&
                     !(control.field == reach.typedInto && now == m_typedBeforeMenu))
                ++m_standardValues;
            else if (control.field != reach.typedInto && !tests::isResultText(now) &&
                     now != fields::StripSpaces(old) && !isJointUndo(i, now))
                fail("a menu wrote a text neither a standard value nor a result", control, old);
            break;
        }
        case Reach::reset:
            if (control.clearedByReset ? !now.isEmpty() : now != old)
                fail(control.clearedByReset ? "reset empties it" : "reset keeps it", control, old);
            break;
        case Reach::Handler: {
            if (control.panel != reach.panel) {
                if (now != old)
                    fail("a handler changed a field of another panel", control, old);
                break;
            }
            if (now == old || now == fields::StripSpaces(old))
                break;
            if (tests::isResultText(now)) {
                ++resultsWritten;
                ++m_results;
                break;
            }
            // Besides results, a handler may only move texts within its panel (the swap)
            // or write the caption of its button (the presets); a solve does neither.
            bool moved = false;
            for (qsizetype j = 0; j < m_fields.size(); ++j) {
                moved = moved || (m_fields[j].panel == reach.panel &&
                                  (now == before[j] || now == fields::StripSpaces(before[j])));
            }
            const bool caption = reach.button && now == reach.button->text();
            if (solve || !(moved || caption))
                fail("a handler wrote a text FormatResult cannot give", control, old);
            break;
        }
        }
    }
    if (solve && resultsWritten > 1)
        m_failure = QStringLiteral("%1 wrote %2 results")
                        .arg(reach.button->objectName())
                        .arg(resultsWritten);
    noteJointEdit(reach, before);
}

bool TestRandomInput::isJointUndo(qsizetype field, const QString& now) const
{
    const qsizetype k = m_joint.fields.indexOf(field);
    return k >= 0 && (now == m_joint.before[k] || now == m_joint.after[k]);
}

void TestRandomInput::noteJointEdit(const Reach& reach, const QStringList& before)
{
    QList<qsizetype> changed;
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].field->text() != before[i])
            changed << i;
    }
    if (reach.kind == Reach::Menu && changed.size() >= 2) {
        m_joint = {reach.panel, changed, {}, {}};
        for (qsizetype i : changed) {
            m_joint.before << before[i];
            m_joint.after << m_fields[i].field->text();
        }
        return;
    }
    // Any other change in the panel, but an undo or redo of the joint edit, ends it.
    for (qsizetype i : changed) {
        if (m_fields[i].panel == m_joint.panel && !isJointUndo(i, m_fields[i].field->text()))
            m_joint = {};
    }
}

void TestRandomInput::everyEventKeepsThePromises()
{
    m_seed = seedFromEnvironment();
    const int events = eventsFromEnvironment();
    qInfo("Seed %llu, %d events; CALC_RANDOM_SEED=%llu replays this run.", m_seed, events, m_seed);

    g_testHandler = qInstallMessageHandler(dropPlatformNoise);
    const auto restoreHandler = qScopeGuard([] { qInstallMessageHandler(g_testHandler); });
    FormDriver form;
    m_form = &form;
    findControls();
    QVERIFY(!m_fields.isEmpty());
    // Every field and button of the window is driven: none lies outside the panels but reset.
    QCOMPARE(form.form()->findChildren<QLineEdit*>().size(), m_fields.size());
    QCOMPARE(form.form()->findChildren<QPushButton*>().size(), m_buttons.size());
    for (const Control& control : std::as_const(m_fields))
        QVERIFY2(control.clearedByReset || control.field->objectName() == kReference,
                 qPrintable(control.field->objectName() + " is not emptied by reset"));

    Random random(m_seed);
    QElapsedTimer clock;
    clock.start();
    for (m_eventCount = 0; m_eventCount < events && m_failure.isEmpty(); ++m_eventCount) {
        QStringList before;
        for (const Control& control : std::as_const(m_fields))
            before.append(control.field->text());
        const Reach reach = nextEvent(random);
        // Paints and the hint's timers run between events, as they would for the user.
        QCoreApplication::processEvents();
        check(reach, before);
    }

    if (!m_failure.isEmpty()) {
        std::string report;
        for (const std::string& event : m_events)
            report += "  " + event + "\n";
        qCritical("Broken after event #%d: %s\nThe last events:\n%sReplay with "
                  "CALC_RANDOM_SEED=%llu CALC_RANDOM_EVENTS=%d",
                  m_eventCount - 1, qPrintable(m_failure), report.c_str(), m_seed, m_eventCount);
        QFAIL("an event broke a promise of the window");
    }
    QString kinds;
    for (auto it = m_kinds.cbegin(); it != m_kinds.cend(); ++it)
        kinds += QStringLiteral(" %1 %2,").arg(it.value()).arg(it.key());
    kinds.chop(1);
    qInfo("%d events in %.1f s:%s; %d of %d buttons clicked, %d results and %d standard values "
          "written.",
          m_eventCount, double(clock.elapsed()) / 1000, qPrintable(kinds), int(m_clicked.size()),
          int(m_buttons.size()), m_results, m_standardValues);
}

QTEST_MAIN(TestRandomInput)
#include "tst_randominput.moc"
