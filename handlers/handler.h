// What a handler is: a function over a panel's field texts, and the menus that offer handlers.
#pragma once

#include "fields/fieldtexts.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace handlers {

// Runs on the texts of one panel's fields, which the panel copies back into them afterwards.
using Handler = std::function<void(fields::FieldTexts&)>;

// What a panel's menus depend on besides its field texts, chosen in a menu and held by the panel
// while the window is open: the tolerance of the parts a pair list's ranges assume, an index
// into handlers::kTolerancePerMille (1 %).
struct MenuOptions {
    int tolerance = 2;

    friend bool operator==(const MenuOptions&, const MenuOptions&) = default;
};

// One entry of a submenu: its text, which a screen reader reads too, and what choosing it does;
// or, where it sets the options instead, the options it sets, checked while they hold. An entry
// that does neither marks a separator between two groups of entries.
struct MenuEntry {
    QString text;
    Handler choose;
    QString description; // shown as the entry's tooltip, and read as its description
    std::optional<MenuOptions> sets;

    bool isSeparator() const { return !choose && !sets; }
};

// A submenu with no entries is shown disabled, its title saying what it needs.
struct Submenu {
    QString title;
    std::vector<MenuEntry> entries;

    bool isEnabled() const
    {
        return std::any_of(entries.begin(), entries.end(),
                           [](const MenuEntry& entry) { return !entry.isSeparator(); });
    }
};

} // namespace handlers
