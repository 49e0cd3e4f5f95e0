// The window's icon, read from its image file only when something first asks for a picture.
#include "app/windowicon.h"

#include <QFile>
#include <QIconEngine>
#include <QPixmap>

#include <optional>

namespace app {

namespace {

// Hands every request to the icon of the file as the toolkit reads it, made on first use.
class WindowIconEngine : public QIconEngine {
public:
    explicit WindowIconEngine(QString file)
        : m_file(std::move(file))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    // Asked at the size a picture is wanted in device pixels: no further scaling here.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return pixmap(size, mode, state).size();
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }

    // Answered without decoding: the toolkit asks this as soon as the icon is set.
    bool isNull() override { return m_icon ? m_icon->isNull() : !QFile::exists(m_file); }

    QIconEngine* clone() const override { return new WindowIconEngine(*this); }

private:
    const QIcon& icon()
    {
        if (!m_icon)
            m_icon = QIcon(m_file);
        return *m_icon;
    }

    QString m_file;
    std::optional<QIcon> m_icon;
};

} // namespace

QIcon lazyIcon(const QString& file)
{
    return QIcon(new WindowIconEngine(file));
}

} // namespace app
