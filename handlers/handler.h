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

// What a panel's menus depend on besides its field texts, chosen in a menu while the window is
// open. Held by the panel: the tolerance of the parts a pair list's ranges assume, an index into
// handlers::kTolerancePerMille (1 %), and the size of the pairs it searches, 0 for the size of
// the resistors filled in, else 1 + an index into handlers::kPairTotalOhms or, for the
// regulator, handlers::kPairCurrentMilliamperes. Held for the whole window: the series the menus
// list, bit i for eseries::kAllSeries[i] (E12, E24 and E96 at first), never none.
struct MenuOptions {
    static constexpr unsigned kFirstSeries = 0b010110;

    int tolerance = 2;
    int size = 0;
    unsigned series = kFirstSeries;

    friend bool operator==(const MenuOptions&, const MenuOptions&) = default;
};

// One entry of a submenu: its text, which a screen reader reads too, and what choosing it does;
// or, where it sets the options instead, the options it sets and whether it is checked. An
// option is one of the group of options between two separators, of which one holds, or else
// checked on its own. An entry that does neither marks a separator between two groups of entries.
struct MenuEntry {
    QString text;
    Handler choose;
    QString description; // shown as the entry's tooltip, and read as its description
    std::optional<MenuOptions> sets;
    bool checked = false;
    bool oneOfGroup = true;
    bool enabled = true;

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
