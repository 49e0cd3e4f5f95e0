// Draws the calculator window into two pictures: as it starts, and with every panel solved.
#include "app/mainform.h"
#include "panels/field.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTextStream>

namespace {

struct Entry {
    const char* field;
    const char* text;
};

// One worked example for each panel; a control the window does not have is passed over.
constexpr Entry kEntries[] = {
    {"Txt(0)", "5"   },
    {"Txt(1)", "1000"},
    {"Txt(2)", "2000"}, // series divider
    {"TR(0)",  "220" },
    {"TR(1)",  "330" }, // parallel resistors
    {"TV1",    "12"  },
    {"TV2",    "6"   },
    {"TR1",    "2"   }, // node voltage
    {"TR2",    "3"   },
    {"TR3",    "6"   }, //
    {"TxtR1",  "240" },
    {"TxtR2",  "720" }, // regulator
};
constexpr const char* kSolveButtons[] = {"Cmd(3)", "CmdR(2)", "CmdV3", "CmdVOut"};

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

    for (const Entry& entry : kEntries) {
        if (auto* field = window.findChild<panels::Field*>(entry.field))
            field->setText(QString::fromUtf8(entry.text));
    }
    for (const char* name : kSolveButtons) {
        if (auto* button = window.findChild<QPushButton*>(name))
            button->click();
    }
    QApplication::processEvents();
    return save(window, folder, "solved.png") ? 0 : 1;
}
