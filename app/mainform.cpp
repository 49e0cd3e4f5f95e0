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

template <class P> Panel* make(QWidget* parent)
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
    {"Frame1", u"串联分压", 120,   120, 3615, 3735, make<panels::SeriesDividerPanel>    },
    {"Frame2", u"并联电阻", 3840,  120, 3615, 3735, make<panels::ParallelResistorsPanel>},
    {"Frame3", u"节点分压", 7560,  120, 3615, 3735, make<panels::NodeVoltagePanel>      },
    {"Frame4", u"117调压",    11280, 120, 3615, 3735, make<panels::RegulatorPanel>        },
};

// Drawn above the empty lower-right corner of the last panel.
constexpr panels::ButtonRow kResetButton = {"Command1", u"全部重置", 13440, 3240, 1215, 495};

} // namespace

MainForm::MainForm()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName("MainForm");
    setWindowTitle(QStringLiteral("计算器 V1.0    Ostek"));
    setWindowIcon(lazyIcon(QStringLiteral(":/icons/calculator.png")));
    setFont(panels::windowFont());
    setFixedSize(panels::toPixels(0, 0, kClientWidth, kClientHeight).size());

    placePanels();
    m_resetButton = panels::makeButton(kResetButton, this);
    connect(m_resetButton, &QPushButton::clicked, this, &MainForm::reset);
    chainTabOrder();
    nameControls();
    m_resetButton->setFocus();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                 screen->availableGeometry())
                 .topLeft());
}

void MainForm::placePanels()
{
    for (const FrameRow& row : kFrames) {
        Panel* panel = row.make(this);
        panel->setObjectName(row.name);
        panel->setTitle(QString::fromUtf16(row.caption));
        panel->setGeometry(panels::toPixels(row.left, row.top, row.width, row.height));
        m_panels.append(panel);
    }
}

void MainForm::chainTabOrder()
{
    QWidget* previous = nullptr;
    for (const char* name : kTabOrder) {
        auto* control = name == kResetButton.name ? m_resetButton : findChild<QWidget*>(name);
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

void MainForm::reset()
{
    for (const Panel* panel : m_panels) {
        for (panels::Field* field : panel->clearedByReset())
            field->clear();
    }
}

} // namespace app
