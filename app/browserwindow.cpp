// How the main window is shown in a web page, and what a page needs done for it that a desktop
// does by itself. Built for the browser alone.
#include "app/mainform.h"
#include "app/platformwindow.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScreen>

#include <emscripten/bind.h>
#include <emscripten/em_js.h>

#include <string>

namespace app {

namespace {

// The field whose menu chose "paste", while the browser reads its clipboard.
QPointer<QLineEdit> g_pasteInto;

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

// The toolkit's edit menu of a field pastes what the program copied last, and only when that is
// not empty: in a page it pastes the system clipboard instead, which the program cannot see
// before it asks. The focus is kept in view.
class PageAdapter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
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
}

void showMainWindow(MainForm& window)
{
    // The page itself is the frame: the window stands bare, centred in the element that fills
    // the page, with room about it for its hints, and centred again whenever the page changes
    // size.
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // A bare window shows no icon (the page has its own), which the toolkit would otherwise
    // scale and encode for it as the window first shows.
    window.setWindowIcon(QIcon());
    window.setVisible(true);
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
