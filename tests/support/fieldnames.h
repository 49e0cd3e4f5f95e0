// The names of a panel's fields as its own field table gives them, for the tests that find the
// fields by name: a field added to a table reaches them by itself.
#pragma once

#include "panels/layout.h"

#include <QStringList>

namespace tests {

// The object names of the table's fields, in its order, which is the order of the quantities.
QStringList fieldNames(const panels::PanelLayout& layout);

// The same for a panel class: fieldNames<panels::RegulatorPanel>().
template <class Panel> QStringList fieldNames()
{
    return fieldNames(Panel::layout());
}

} // namespace tests
