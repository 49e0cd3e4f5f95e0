// What a handler is: a function over a panel's field texts, and the menus that offer handlers.
#pragma once

#include "fields/fieldtexts.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <vector>

namespace handlers {

// Runs on the texts of one panel's fields, which the panel copies back into them afterwards.
using Handler = std::function<void(fields::FieldTexts&)>;

// One entry of a submenu: its text, which a screen reader reads too, and what choosing it does.
// A null choose marks a separator between two groups of entries.
struct MenuEntry {
    QString text;
    Handler choose;
};

// A submenu with no entries is shown disabled, its title saying what it needs.
struct Submenu {
    QString title;
    std::vector<MenuEntry> entries;

    bool isEnabled() const
    {
        return std::any_of(entries.begin(), entries.end(),
                           [](const MenuEntry& entry) { return bool(entry.choose); });
    }
};

} // namespace handlers
