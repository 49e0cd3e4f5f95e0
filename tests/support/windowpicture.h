// The window's picture read at points given in twips inside a panel, and the colours found there.
#pragma once

#include "panels/layout.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QTest>
#include <QWidget>

namespace tests {

// The window's client area in logical pixels, at any scale.
constexpr QSize kWindowPixels(999, 264);

// A point or a rectangle in twips, in logical pixels, not rounded.
inline QPointF toLogical(QPoint twips)
{
    return QPointF(twips) / double(panels::kTwipsPerPixel);
}

inline QRectF toLogical(int left, int top, int width, int height)
{
    return QRectF(toLogical(QPoint(left, top)), QSizeF(width, height) / panels::kTwipsPerPixel);
}

// The window as drawn, in device pixels.
class WindowPicture {
public:
    explicit WindowPicture(const QWidget* window)
        : m_window(window)
        , m_image(const_cast<QWidget*>(window)->grab().toImage())
    {
    }

    const QImage& image() const { return m_image; }

    // The device pixel at a point given in twips inside a group box of the window.
    QPoint devicePoint(const QWidget* box, QPoint twips) const
    {
        const QPointF device =
            (QPointF(box->pos()) + toLogical(twips)) * m_image.devicePixelRatio();
        return QPoint(int(device.x()), int(device.y()));
    }

    QColor at(const char* frame, int xTwips, int yTwips) const
    {
        const auto* box = m_window->findChild<const QWidget*>(frame);
        if (!box)
            qFatal("no group box %s", frame);
        return m_image.pixelColor(devicePoint(box, QPoint(xTwips, yTwips)));
    }

private:
    const QWidget* m_window;
    QImage m_image;
};

// A colour as a table of pixels expects it: "ink" for the dark of the default drawing colour,
// "background" for the colour of an empty spot of the same panel, or a colour's name.
inline void verifyColour(const QColor& actual, const QString& expected, const QColor& background)
{
    if (expected == "ink")
        QVERIFY2(qGray(actual.rgb()) < 100, qPrintable(actual.name()));
    else if (expected == "background")
        QCOMPARE(actual.rgb(), background.rgb());
    else
        QCOMPARE(actual.name(), expected);
}

} // namespace tests
