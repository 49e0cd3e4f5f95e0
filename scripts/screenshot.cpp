// Draws the calculator window into two pictures: as it starts, and with every panel solved.
#include "app/mainform.h"
#include "panels/field.h"
#include "panels/panel.h"

#include <QApplication>
#include <QDir>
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
    return save(window, folder, "solved.png") ? 0 : 1;
}
