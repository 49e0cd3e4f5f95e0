// The calculator's one window: the four panels side by side and the reset button.
#include "app/mainform.h"

#include "app/version.h"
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

#include <algorithm>

namespace app {

namespace {

using panels::Panel;

template <class P> Panel* make(QWidget* parent)
{
    return new P(parent);
}

struct FrameRow {
    const char* name;
    const char16_t* caption;
    int left, top, width, height;
    int tab; // the panel's place among the panels in the window's Tab order
    Panel* (*make)(QWidget* parent);
};

// clang-format counts a Chinese character by its three bytes, not the two columns it takes, and
// would shift every column after one: these tables are aligned by hand.
// clang-format off

// The panels from left to right; the Tab key goes through them from right to left.
constexpr FrameRow kFrames[] = {
  // name      caption      left   top  width height tab panel
    {"Frame1", u"串联分压", 120,   120, 3615, 3735,  3,  make<panels::SeriesDividerPanel>    },
    {"Frame2", u"并联电阻", 3840,  120, 3615, 3735,  2,  make<panels::ParallelResistorsPanel>},
    {"Frame3", u"节点分压", 7560,  120, 3615, 3735,  1,  make<panels::NodeVoltagePanel>      },
    {"Frame4", u"117调压",  11280, 120, 3615, 3735,  0,  make<panels::RegulatorPanel>        },
};

// clang-format on

// Each panel has a place of its own in the Tab order.
constexpr bool eachPanelTabbedOnce()
{
    bool taken[std::size(kFrames)] = {};
    for (const FrameRow& row : kFrames) {
        if (row.tab < 0 || row.tab >= int(std::size(kFrames)) || taken[row.tab])
            return false;
        taken[row.tab] = true;
    }
    return true;
}
static_assert(eachPanelTabbedOnce());

// The client area ends this far to the right of and below the panels.
constexpr int kRightMargin = 90;
constexpr int kBottomMargin = 105;

// The lower-right corner of the panels.
constexpr QPoint panelsEnd()
{
    int right = 0;
    int bottom = 0;
    for (const FrameRow& row : kFrames) {
        right = std::max(right, row.left + row.width);
        bottom = std::max(bottom, row.top + row.height);
    }
    return {right, bottom};
}

constexpr QSize clientTwips()
{
    return {panelsEnd().x() + kRightMargin, panelsEnd().y() + kBottomMargin};
}

// The reset button lies above the empty lower-right corner of the rightmost panel, this far
// inside the panels' right and bottom edges; first in the Tab order.
constexpr int kResetWidth = 1215;
constexpr int kResetHeight = 495;
constexpr int kResetRightInset = 240;
constexpr int kResetBottomInset = 120;
constexpr const char16_t* kResetCaption = u"全部重置";

constexpr panels::ButtonRow kResetButton = {
    "Command1",
    kResetCaption,
    panelsEnd().x() - kResetRightInset - kResetWidth,
    panelsEnd().y() - kResetBottomInset - kResetHeight,
    kResetWidth,
    kResetHeight,
    0,
    panels::kNoSolve,
    kResetCaption,
};

} // namespace

QString windowTitle(const QString& version)
{
    return QStringLiteral("计算器 V%1    Ostek").arg(version);
}

MainForm::MainForm()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName("MainForm");
    setWindowTitle(app::windowTitle(QLatin1String(kVersion)));
    setWindowIcon(lazyIcon(QStringLiteral(":/icons/calculator.png")));
    setFont(panels::windowFont());
    setFixedSize(clientSize());

    placePanels();
    m_resetButton = panels::makeButton(kResetButton, this);
    connect(m_resetButton, &QPushButton::clicked, this, &MainForm::reset);
    chainTabOrder();
    m_resetButton->setFocus();
    // Centred as far as is known before the window is shown: its frame is not known yet.
    centreFrame();
}

// Some platforms know the window's frame as soon as the window exists, before it is shown;
// under a window manager that frames the window only once it is mapped, the frame becomes known
// with the move that framing makes. The window is centred again once, then.
void MainForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A platform that activates the window while it is being made, before its controls are
    // shown, moves the focus on from the reset button: it starts there all the same.
    if (!m_shown) {
        m_shown = true;
        m_resetButton->setFocus();
    }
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
        panel->setGeometry(panels::toPixels(row.left, row.top, row.width, row.height));
        if (!m_panels.isEmpty())
            panel->shareSeries(*m_panels.front());
        m_panels.append(panel);
    }
}

void MainForm::chainTabOrder()
{
    QList<QWidget*> order{m_resetButton};
    QList<const Panel*> byTab(m_panels.size(), nullptr);
    for (qsizetype i = 0; i < m_panels.size(); ++i)
        byTab[kFrames[i].tab] = m_panels[i];
    for (const Panel* panel : byTab)
        order += panel->tabOrder();
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void MainForm::reset()
{
    for (const Panel* panel : m_panels) {
        for (panels::Field* field : panel->clearedByReset())
            field->clear();
    }
}

QStringList windowCaptions()
{
    QStringList captions;
    for (const FrameRow& row : kFrames)
        captions.append(QString::fromUtf16(row.caption));
    captions.append(QString::fromUtf16(kResetButton.caption));
    return captions;
}

QSize clientSize()
{
    constexpr QSize twips = clientTwips();
    return panels::toPixels(0, 0, twips.width(), twips.height()).size();
}

} // namespace app
