// Draws the calculator window into pictures: as it starts, with every panel solved, and with a
// field's menu of standard values, of two-part combinations and of standard pairs open.
#include "app/mainform.h"
#include "panels/field.h"
#include "panels/panel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTextStream>

namespace {

bool save(QWidget& window, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name);
    if (window.grab().save(path))
        return true;
    QTextStream(stderr) << "cannot write " << path << "\n";
    return false;
}

// The window with the field's menu open and the submenu that starts so opened from it, as
// one picture of all three.
bool saveMenu(QWidget& window, const char* fieldName, const QString& submenu, const QDir& folder,
              const QString& name)
{
    auto* field = window.findChild<panels::Field*>(fieldName);
    const QPoint at = field->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
    QApplication::sendEvent(field, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    for (QAction* action : menu->actions()) {
        if (action->menu() && action->text().startsWith(submenu)) {
            menu->setActiveAction(action);
            action->menu()->popup(menu->mapToGlobal(menu->actionGeometry(action).topRight()));
            action->menu()->setActiveAction(action->menu()->actions().value(0));
            break;
        }
    }
    QApplication::processEvents();
    const QList<QWidget*> layers{&window, menu, QApplication::activePopupWidget()};
    QRect all;
    for (const QWidget* layer : layers)
        all |= layer->frameGeometry();
    QPixmap picture(all.size() * window.devicePixelRatioF());
    picture.setDevicePixelRatio(window.devicePixelRatioF());
    picture.fill(window.palette().color(QPalette::Dark));
    QPainter painter(&picture);
    for (QWidget* layer : layers)
        painter.drawPixmap(layer->frameGeometry().topLeft() - all.topLeft(), layer->grab());
    painter.end();
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    const QString path = folder.filePath(name);
    if (picture.save(path))
        return true;
    QTextStream(stderr) << "cannot write " << path << "\n";
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: screenshot FOLDER\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath("."))
        return 1;

    app::MainForm window;
    window.show();
    QApplication::processEvents();
    if (!save(window, folder, "start.png"))
        return 1;

    // Each panel solves its worked example.
    for (const panels::Panel* panel : window.panels()) {
        const fields::WorkedExample& example = panel->example();
        for (qsizetype i = 0; i < panel->fields().size(); ++i)
            panel->fields()[i]->setText(QString::fromUtf16(example.texts[i]));
        panel->solveButton(example.target)->click();
    }
    QApplication::processEvents();
    if (!save(window, folder, "solved.png"))
        return 1;

    // The nearest standard values of a resistor and two parts for it, and the best pairs for
    // 3.3 V from 5 V.
    window.findChild<panels::Field*>("Txt(2)")->setText(QStringLiteral("5230"));
    if (!saveMenu(window, "Txt(2)", QStringLiteral("标准阻值"), folder, "menu-values.png"))
        return 1;
    if (!saveMenu(window, "Txt(2)", QStringLiteral("两只组合"), folder, "menu-combinations.png"))
        return 1;
    window.findChild<panels::Field*>("Txt(1)")->clear();
    window.findChild<panels::Field*>("Txt(2)")->clear();
    window.findChild<panels::Field*>("Txt(3)")->setText(QStringLiteral("3.3"));
    return saveMenu(window, "Txt(3)", QStringLiteral("标准阻值组合"), folder, "menu-pairs.png") ? 0
                                                                                                : 1;
}
