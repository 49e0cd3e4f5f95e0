// The names of a panel's fields as its own field table gives them.
#include "support/fieldnames.h"

namespace tests {

QStringList fieldNames(const panels::PanelLayout& layout)
{
    QStringList names;
    for (const panels::FieldRow& row : layout.fields)
        names << QString::fromLatin1(row.name);
    return names;
}

} // namespace tests
