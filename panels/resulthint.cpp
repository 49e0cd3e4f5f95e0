// A short hint beside a field that tells why a solve gave no result; it goes away by itself.
#include "panels/resulthint.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace panels {

namespace {

int g_hintMilliseconds = kHintMilliseconds;

constexpr int kHintMargin = 2;
// How far below the field the hint stands, in logical pixels.
constexpr int kHintGap = 2;

// The one hint label of the window, shown beside a field until its time is up or the next
// key or mouse button is pressed anywhere in the application.
class Hint : public QObject {
public:
    explicit Hint(QObject* parent)
        : QObject(parent)
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &Hint::hide);
    }

    void show(QWidget* field, const QString& text)
    {
        QLabel* hint = label(field->window());
        hint->setText(text);
        hint->adjustSize();
        hint->move(field->mapToGlobal(QPoint(0, field->height() + kHintGap)));
        hint->show();
        // As a tooltip does, it stays on the screen: moved left where it would pass its edge.
        if (const QScreen* screen = field->screen()) {
            const QRect free = screen->availableGeometry();
            if (const int past = hint->frameGeometry().right() - free.right(); past > 0)
                hint->move(std::max(free.left(), hint->x() - past), hint->y());
        }
        m_field = field;
        m_timer.start(g_hintMilliseconds);
        // A replaced hint keeps the one filter: installing it again only moves it first.
        qApp->installEventFilter(this);
    }

    ShownHint shown() const
    {
        if (!m_label || !m_label->isVisible())
            return {};
        return {m_label->text(), m_field.data()};
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
            hide();
            break;
        default:
            break;
        }
        // The input itself goes on to where it was meant.
        return QObject::eventFilter(watched, event);
    }

private:
    // Made once, with the window as its parent so that it goes with the window.
    QLabel* label(QWidget* window)
    {
        if (m_label && m_label->parentWidget() == window)
            return m_label;
        delete m_label;
        m_label = new QLabel(window, Qt::ToolTip);
        m_label->setObjectName("NoResultHint");
        m_label->setPalette(QToolTip::palette());
        m_label->setFont(QToolTip::font());
        m_label->setForegroundRole(QPalette::ToolTipText);
        m_label->setBackgroundRole(QPalette::ToolTipBase);
        m_label->setAutoFillBackground(true);
        m_label->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_label->setMargin(kHintMargin);
        return m_label;
    }

    void hide()
    {
        qApp->removeEventFilter(this);
        m_timer.stop();
        if (m_label)
            m_label->hide();
    }

    QPointer<QLabel> m_label;
    QPointer<const QWidget> m_field;
    QTimer m_timer;
};

// Lives as long as the application.
Hint& theHint()
{
    static QPointer<Hint> hint;
    if (!hint)
        hint = new Hint(qApp);
    return *hint;
}

} // namespace

int hintMilliseconds()
{
    return g_hintMilliseconds;
}

void setHintMilliseconds(int milliseconds)
{
    g_hintMilliseconds = milliseconds;
}

void showNoResult(QWidget* field, fields::NoResult why)
{
    theHint().show(field, fields::noResultText(why));
}

ShownHint currentNoResult()
{
    return theHint().shown();
}

} // namespace panels
