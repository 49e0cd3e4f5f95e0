// A short hint beside a field that tells why a solve gave no result; it goes away by itself.
#pragma once

#include "fields/fieldtexts.h"

#include <QString>

class QWidget;

namespace panels {

// How long a hint stays unless the next input takes it away first; settable, so that a test
// need not wait that long. A hint already shown keeps its time.
constexpr int kHintMilliseconds = 4000;
int hintMilliseconds();
void setHintMilliseconds(int milliseconds);

void showNoResult(QWidget* field, fields::NoResult why);

// The hint on screen now and the field it was shown for; an empty text when none is shown.
struct ShownHint {
    QString text;
    const QWidget* field = nullptr;
};
ShownHint currentNoResult();

} // namespace panels
