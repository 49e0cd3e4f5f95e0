// A short hint beside a field that tells why a solve gave no result, or what values written give.
#include "panels/resulthint.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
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

// The one hint label of the window, shown beside a field: a reason until its time is up or the
// next key or mouse button is pressed anywhere in the application, a result until the fields it
// was shown for change.
class Hint : public QObject {
public:
    explicit Hint(QObject* parent)
        : QObject(parent)
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &Hint::hide);
    }

    void show(QWidget* field, const QString& text, const QList<QLineEdit*>& until = {})
    {
        unwatch();
        QLabel* hint = label(field->window());
        hint->setText(text);
        hint->adjustSize();
        m_field = field;
        // Placed once more when shown, where the platform's frame is known.
        place();
        hint->show();
        place();
        m_lasting = !until.isEmpty();
        if (m_lasting) {
            m_timer.stop();
            for (QLineEdit* watched : until)
                m_watches.append(connect(watched, &QLineEdit::textChanged, this, &Hint::hide));
        } else {
            m_timer.start(g_hintMilliseconds);
        }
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
        if (m_lasting)
            followWindow(watched, event);
        else {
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

    // Below the field; as a tooltip does, it stays on the screen: moved left where it would pass
    // its edge.
    void place()
    {
        if (!m_label || !m_field)
            return;
        m_label->move(m_field->mapToGlobal(QPoint(0, m_field->height() + kHintGap)));
        if (const QScreen* screen = m_field->screen()) {
            const QRect free = screen->availableGeometry();
            if (const int past = m_label->frameGeometry().right() - free.right(); past > 0)
                m_label->move(std::max(free.left(), m_label->x() - past), m_label->y());
        }
    }

    // A lasting hint stands on its own above the screen: it moves with the window, and goes
    // where the window or the application is no longer in front.
    void followWindow(QObject* watched, QEvent* event)
    {
        const QWidget* window = m_field ? m_field->window() : nullptr;
        if (event->type() == QEvent::ApplicationStateChange &&
            QGuiApplication::applicationState() != Qt::ApplicationActive)
            hide();
        else if (watched == window && event->type() == QEvent::Move)
            place();
        else if (watched == window && event->type() == QEvent::Hide)
            hide();
    }

    void unwatch()
    {
        for (const QMetaObject::Connection& watch : std::as_const(m_watches))
            disconnect(watch);
        m_watches.clear();
    }

    void hide()
    {
        qApp->removeEventFilter(this);
        m_timer.stop();
        unwatch();
        m_lasting = false;
        if (m_label)
            m_label->hide();
    }

    QPointer<QLabel> m_label;
    QPointer<const QWidget> m_field;
    QTimer m_timer;
    bool m_lasting = false;
    QList<QMetaObject::Connection> m_watches;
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

void showResult(QWidget* field, const QString& text, const QList<QLineEdit*>& until)
{
    theHint().show(field, text, until);
}

ShownHint currentNoResult()
{
    return theHint().shown();
}

} // namespace panels
