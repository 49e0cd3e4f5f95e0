// The calculator's one window: the four panels side by side and the reset button.
#include "app/mainform.h"

#include "app/accessiblenames.h"
#include "app/taborder.h"
#include "app/windowicon.h"
#include "panels/field.h"
#include "panels/fonts.h"
#include "panels/layout.h"
#include "panels/nodevoltagepanel.h"
#include "panels/panel.h"
#include "panels/parallelresistorspanel.h"
#include "panels/regulatorpanel.h"
#include "panels/seriesdividerpanel.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace app {

namespace {

using panels::Panel;

constexpr int kClientWidth = 14985;
constexpr int kClientHeight = 3960;

template <class P> Panel* Make(QWidget* parent)
{
    return new P(parent);
}

struct FrameRow {
    const char* name;
    const char16_t* caption;
    int left, top, width, height;
    Panel* (*make)(QWidget* parent);
};

// The panels from left to right; a panel not built yet is an empty group box.
constexpr FrameRow kFrames[] = {
  // name      caption      left   top  width height panel
    {"Frame1", u"串联分压", 120,   120, 3615, 3735, Make<panels::SeriesDividerPanel>    },
    {"Frame2", u"并联电阻", 3840,  120, 3615, 3735, Make<panels::ParallelResistorsPanel>},
    {"Frame3", u"节点分压", 7560,  120, 3615, 3735, Make<panels::NodeVoltagePanel>      },
    {"Frame4", u"117调压",    11280, 120, 3615, 3735, Make<panels::RegulatorPanel>        },
};

// Drawn above the empty lower-right corner of the last panel.
constexpr panels::ButtonRow kCommand1 = {"Command1", u"全部重置", 13440, 3240, 1215, 495};

} // namespace

MainForm::MainForm()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName("MainForm");
    setWindowTitle(QStringLiteral("计算器 V1.0    Ostek"));
    setWindowIcon(WindowIcon(QStringLiteral(":/icons/calculator.png")));
    setFont(panels::WindowFont());
    setFixedSize(panels::ToPixels(0, 0, kClientWidth, kClientHeight).size());

    placePanels();
    m_Command1 = panels::MakeButton(kCommand1, this);
    connect(m_Command1, &QPushButton::clicked, this, &MainForm::Reset);
    chainTabOrder();
    nameControls();
    m_Command1->setFocus();
    // Centred as far as is known before the window is shown: its frame is not known yet.
    centreFrame();
}

// Some platforms know the window's frame as soon as the window exists, before it is shown;
// under a window manager that frames the window only once it is mapped, the frame becomes known
// with the move that framing makes. The window is centred again once, then.
void MainForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    centreOnceFramed();
}

void MainForm::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    centreOnceFramed();
}

void MainForm::centreOnceFramed()
{
    if (m_frameCentred || !isVisible() || !hasFrame())
        return;
    m_frameCentred = true;
    centreFrame();
}

bool MainForm::hasFrame() const
{
    return frameGeometry() != geometry();
}

void MainForm::centreFrame()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frameGeometry().size(),
                                 screen->availableGeometry())
                 .topLeft());
}

void MainForm::placePanels()
{
    for (const FrameRow& row : kFrames) {
        Panel* panel = row.make(this);
        panel->setObjectName(row.name);
        panel->setTitle(QString::fromUtf16(row.caption));
        panel->setGeometry(panels::ToPixels(row.left, row.top, row.width, row.height));
        m_panels.append(panel);
    }
}

void MainForm::chainTabOrder()
{
    QWidget* previous = nullptr;
    for (const char* name : kTabOrder) {
        auto* control = name == kCommand1.name ? m_Command1 : findChild<QWidget*>(name);
        if (!control || !(control->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
}

void MainForm::nameControls()
{
    for (const AccessibleName& row : kAccessibleNames) {
        if (auto* control = findChild<QWidget*>(row.control))
            control->setAccessibleName(QString::fromUtf16(row.name));
    }
}

void MainForm::Reset()
{
    for (const Panel* panel : m_panels) {
        for (panels::Field* field : panel->clearedByReset())
            field->clear();
    }
}

} // namespace app
