// A short hint beside a field that tells why a solve gave no result, and goes away by itself; or
// what the values just written give, where the field keeps what was typed, until they change.
#pragma once

#include "fields/fieldtexts.h"

#include <QList>
#include <QString>

class QLineEdit;
class QWidget;

namespace panels {

// How long a hint stays unless the next input takes it away first; settable, so that a test
// need not wait that long. A hint already shown keeps its time.
constexpr int kHintMilliseconds = 4000;
int hintMilliseconds();
void setHintMilliseconds(int milliseconds);

void showNoResult(QWidget* field, fields::NoResult why);
// Stays, whatever is pressed, until the text of one of the fields changes, another hint takes
// its place or the window hides or the application goes to the background; it follows the window.
void showResult(QWidget* field, const QString& text, const QList<QLineEdit*>& until);

// The hint on screen now and the field it was shown for; an empty text when none is shown.
struct ShownHint {
    QString text;
    const QWidget* field = nullptr;
};
ShownHint currentNoResult();

} // namespace panels
