// How the main window is shown in a web page, and what a page needs done for it that a desktop
// does by itself. Built for the browser alone.
#include "app/mainform.h"
#include "app/platformwindow.h"
#include "panels/panel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <emscripten/bind.h>
#include <emscripten/em_js.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace app {

namespace {

// The field whose menu chose "paste", while the browser reads its clipboard.
QPointer<QLineEdit> g_pasteInto;
// The calculator's window.
QPointer<QWidget> g_window;

// Asks the browser for the text of the system clipboard (it may ask the user first); the answer
// comes later, to pasteText or, where the browser has none to give, to pasteOwnText. (The
// script passes through the C preprocessor, which would split "=>" and "!==": none of them.)
// clang-format off
EM_JS(void, readSystemClipboard, (), {
    if (!navigator.clipboard || !navigator.clipboard.readText) {
        Module.calculatorPasteOwnText();
        return;
    }
    navigator.clipboard.readText().then(function(text) { Module.calculatorPasteText(text); },
                                        function() { Module.calculatorPasteOwnText(); });
});
// clang-format on

void pasteText(const std::string& text)
{
    if (g_pasteInto)
        g_pasteInto->insert(QString::fromStdString(text));
}

// What the program itself last copied.
void pasteOwnText()
{
    if (g_pasteInto)
        g_pasteInto->paste();
}

// Scrolls the page, where it is larger than the browser's window, until the control (in the
// toolkit's screen, in CSS pixels) is in view with a margin.
// clang-format off
EM_JS(void, scrollIntoView, (int left, int top, int width, int height), {
    const screen = Module.qtContainerElements && Module.qtContainerElements[0];
    if (!screen)
        return;
    const box = screen.getBoundingClientRect();
    const margin = 8;
    function shift(start, size, viewport) {
        if (start < margin)
            return start - margin;
        if (start + size > viewport - margin)
            return Math.min(start - margin, start + size - viewport + margin);
        return 0;
    }
    const dx = shift(box.left + left, width, innerWidth);
    const dy = shift(box.top + top, height, innerHeight);
    if (dx != 0 || dy != 0)
        window.scrollBy(dx, dy);
});
// clang-format on

// The page's own controls before and after the window (its links, the screen reader's button) are
// stops of the page's Tab order as on any page: the page names the one Tab (forward) or
// Shift+Tab reaches from the window, null where it has none.
// clang-format off
EM_JS(int, pageHasStop, (int forward), {
    return Module.calculatorPageStop && Module.calculatorPageStop(Boolean(forward)) ? 1 : 0;
});
EM_JS(void, focusPageStop, (int forward), {
    const stop = Module.calculatorPageStop(Boolean(forward));
    if (stop)
        stop.focus();
});

// Says the text to a screen reader, politely, through a live region of the page, which a new
// line in it makes speak even where the text is the same as the last.
EM_JS(void, announce, (const char* text), {
    const screen = Module.qtContainerElements && Module.qtContainerElements[0];
    if (!screen)
        return;
    let region = Module.calculatorAnnouncements;
    if (!region) {
        region = document.createElement("div");
        region.setAttribute("role", "status");
        region.setAttribute("aria-live", "polite");
        region.style.cssText = "position: absolute; width: 1px; height: 1px; overflow: hidden; " +
                               "clip-path: inset(50%); white-space: nowrap";
        screen.appendChild(region);
        Module.calculatorAnnouncements = region;
    }
    const line = document.createElement("div");
    line.textContent = UTF8ToString(text);
    region.replaceChildren(line);
});
// clang-format on

// A control the window's Tab order stops at.
bool isTabStop(const QWidget* widget, const QWidget* window)
{
    return widget != window && widget->window() == window &&
           (widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(window) &&
           widget->isEnabled() && !widget->focusProxy();
}

// The control Tab (forward) or Shift+Tab moves the focus to from this one, round the window's
// focus chain.
QWidget* nextTabStop(QWidget* from, bool forward)
{
    QWidget* window = from->window();
    for (QWidget* w = from;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == from || isTabStop(w, window))
            return w;
    }
}

// The window's Tab order begins at the control that has the focus as the window opens, and
// ends at the one before it.
QPointer<QWidget> g_firstTabStop;

QWidget* endTabStop(bool forward)
{
    if (!g_firstTabStop)
        return nullptr;
    return forward ? g_firstTabStop.data() : nextTabStop(g_firstTabStop, false);
}

// The page hands the keyboard to the window as its Tab order reaches it: to its first control
// going forward, to its last going back.
void takeFocus(bool forward)
{
    QWidget* stop = endTabStop(forward);
    if (!g_window || !stop)
        return;
    g_window->activateWindow();
    // Given again where it still has it, so that the page's focus follows.
    if (stop->hasFocus())
        stop->clearFocus();
    stop->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// Tab from the window's last control, or Shift+Tab from its first, goes on to the page rather
// than round the window again; the window keeps no focus of its own meanwhile.
bool leaveForPage(const QKeyEvent& key)
{
    if (key.modifiers() & ~Qt::ShiftModifier || QApplication::activePopupWidget())
        return false;
    const bool forward = key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier);
    if (!forward && key.key() != Qt::Key_Backtab && key.key() != Qt::Key_Tab)
        return false;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus != endTabStop(!forward) || !pageHasStop(forward))
        return false;
    focus->clearFocus();
    focusPageStop(forward);
    return true;
}

// What a solve writes into a field the user is not in, and the hint a solve shows beside a
// field, are said to a screen reader: all that one input changes, at once.
class Announcer : public QObject {
public:
    using QObject::QObject;

    void add(const QString& text)
    {
        if (text.isEmpty())
            return;
        if (m_pending.isEmpty())
            QTimer::singleShot(0, this, [this] {
                announce(m_pending.join(QStringLiteral("，")).toUtf8().constData());
                m_pending.clear();
            });
        m_pending.append(text);
    }

    void watch(QWidget& window)
    {
        for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
            connect(field, &QLineEdit::textChanged, this, [this, field](const QString& text) {
                if (!field->hasFocus() && !text.isEmpty())
                    add(field->accessibleName() + u' ' + text);
            });
        }
    }

private:
    QStringList m_pending;
};

Announcer* g_announcer = nullptr;

// A caption a panel draws beside its controls, in the screen reader's tree as text.
class PanelLabel : public QAccessibleInterface {
public:
    PanelLabel(panels::Panel* panel, int index)
        : m_panel(panel)
        , m_index(index)
    {
    }

    bool isValid() const override { return m_panel; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return m_panel ? m_panel->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_panel.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (!m_panel)
            return {};
        if (t == QAccessible::Name)
            return m_panel->labelCaptions().value(m_index);
        if (t == QAccessible::Identifier)
            return QStringLiteral("%1.%2.label%3")
                .arg(m_panel->window()->objectName(), m_panel->objectName())
                .arg(m_index);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!m_panel)
            return {};
        const QRect local = m_panel->labelRects().value(m_index).toAlignedRect();
        return QRect(m_panel->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

private:
    QPointer<panels::Panel> m_panel;
    int m_index;
};

// A panel in the screen reader's tree: its title, then its controls in its Tab order, each with
// the captions drawn nearest to it just before it, the nearest last, so that a control is read
// with what stands beside it.
class PanelAccessible : public QAccessibleWidget {
public:
    explicit PanelAccessible(panels::Panel* panel)
        : QAccessibleWidget(panel, QAccessible::Grouping)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return panel()->title();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return int(children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<Child>& all = children();
        if (index < 0 || index >= all.size())
            return nullptr;
        return all[index].label ? QAccessible::accessibleInterface(all[index].label)
                                : QAccessible::queryAccessibleInterface(all[index].control.data());
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            if (this->child(i) == child)
                return i;
        }
        return -1;
    }

private:
    // A drawn caption (its interface's id) or a control.
    struct Child {
        QAccessible::Id label;
        QPointer<QWidget> control;
    };

    panels::Panel* panel() const { return static_cast<panels::Panel*>(widget()); }

    // Made once, as first asked for: the panel's controls and captions do not move.
    const QList<Child>& children() const
    {
        if (!m_children.isEmpty())
            return m_children;
        const QList<QWidget*> controls = panel()->tabOrder();
        const QList<QRectF> labels = panel()->labelRects();
        // For each caption, the control nearest to it and how far it stands.
        QList<std::pair<qsizetype, double>> nearest(labels.size(), {-1, 0.0});
        for (qsizetype l = 0; l < labels.size(); ++l) {
            for (qsizetype c = 0; c < controls.size(); ++c) {
                const QRectF control(controls[c]->geometry());
                const double dx = std::max(
                    {0.0, control.left() - labels[l].right(), labels[l].left() - control.right()});
                const double dy = std::max(
                    {0.0, control.top() - labels[l].bottom(), labels[l].top() - control.bottom()});
                if (const double distance = std::hypot(dx, dy);
                    nearest[l].first < 0 || distance < nearest[l].second)
                    nearest[l] = {c, distance};
            }
        }
        for (qsizetype c = 0; c < controls.size(); ++c) {
            QList<qsizetype> beside;
            for (qsizetype l = 0; l < labels.size(); ++l) {
                if (nearest[l].first == c)
                    beside.append(l);
            }
            std::stable_sort(beside.begin(), beside.end(), [&nearest](qsizetype a, qsizetype b) {
                return nearest[a].second > nearest[b].second;
            });
            for (qsizetype l : std::as_const(beside)) {
                m_children.append(
                    {QAccessible::registerAccessibleInterface(new PanelLabel(panel(), int(l))),
                     nullptr});
            }
            m_children.append({0, controls[c]});
        }
        return m_children;
    }

    mutable QList<Child> m_children;
};

QAccessibleInterface* accessiblePanel(const QString&, QObject* object)
{
    auto* panel = qobject_cast<panels::Panel*>(object);
    return panel ? new PanelAccessible(panel) : nullptr;
}

// The toolkit's edit menu of a field pastes what the program copied last, and only when that is
// not empty: in a page it pastes the system clipboard instead, which the program cannot see
// before it asks. The focus is kept in view.
class PageAdapter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && leaveForPage(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::Show && g_announcer) {
            // The window's own hint, a tooltip-like label beside a field.
            if (auto* hint = qobject_cast<QLabel*>(watched);
                hint && hint->windowType() == Qt::ToolTip && hint->parentWidget() == g_window)
                g_announcer->add(hint->text());
        }
        if (event->type() == QEvent::Show && watched->objectName() == u"qt_edit_menu") {
            auto* menu = qobject_cast<QMenu*>(watched);
            auto* field = menu ? qobject_cast<QLineEdit*>(menu->parentWidget()) : nullptr;
            if (QAction* paste =
                    menu ? menu->findChild<QAction*>(QStringLiteral("edit-paste")) : nullptr;
                paste && field) {
                paste->setEnabled(!field->isReadOnly());
                disconnect(paste, &QAction::triggered, field, &QLineEdit::paste);
                connect(paste, &QAction::triggered, field, [field] {
                    g_pasteInto = field;
                    readSystemClipboard();
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

void keepInView(QWidget* focus)
{
    if (!focus || !focus->isVisible())
        return;
    const QRect rect(focus->mapToGlobal(QPoint(0, 0)), focus->size());
    scrollIntoView(rect.x(), rect.y(), rect.width(), rect.height());
}

} // namespace

EMSCRIPTEN_BINDINGS(calculatorPage)
{
    emscripten::function("calculatorPasteText", &pasteText);
    emscripten::function("calculatorPasteOwnText", &pasteOwnText);
    emscripten::function("calculatorTakeFocus", &takeFocus);
}

void showMainWindow(MainForm& window)
{
    g_window = &window;
    // The panels' drawn captions in the screen reader's tree: their interfaces made anew, as
    // the toolkit may have made them while the window was built.
    QAccessible::installFactory(accessiblePanel);
    for (panels::Panel* panel : window.findChildren<panels::Panel*>()) {
        if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(panel))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
    g_announcer = new Announcer(&window);
    g_announcer->watch(window);
    // The page itself is the frame: the window stands bare, centred in the element that fills
    // the page, with room about it for its hints, and centred again whenever the page changes
    // size.
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // A bare window shows no icon (the page has its own), which the toolkit would otherwise
    // scale and encode for it as the window first shows.
    window.setWindowIcon(QIcon());
    // What building the window posted (the panels' font changes, their layouts) is done before
    // the page's first frame draws it, not after it: once drawn, the window would be drawn again.
    QCoreApplication::sendPostedEvents();
    window.setVisible(true);
    QCoreApplication::sendPostedEvents();
    g_firstTabStop = window.focusWidget();
    if (QScreen* screen = window.screen()) {
        QObject::connect(screen, &QScreen::availableGeometryChanged, &window,
                         [&window] { window.centreFrame(); });
    }
    qApp->installEventFilter(new PageAdapter(qApp));
    // Where the page is smaller than the window, the focus moved by the keyboard stays in view;
    // the page stays where it is when the window first takes the focus.
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* before, QWidget* now) {
        if (before)
            keepInView(now);
    });
}

} // namespace app
