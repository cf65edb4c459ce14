#pragma once

// The stock on hand pasted from a spreadsheet or a game window: lines of an item
// and a quantity, read against the catalogue. What cannot be read is listed by its
// line number, never dropped without a word.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/Numbers.h"
#include "calc/ItemLookup.h"
#include "catalogue/Catalogue.h"

namespace brenta::stockimport {

struct Entry {
    std::size_t line = 0; // counted from 1
    std::int32_t typeId = 0;
    std::string name; // the item's display name
    double quantity = 0;
};

struct Problem {
    std::size_t line = 0;
    std::string text; // the line as pasted, its cells joined by the separator
    std::string reason; // for the player: "no item of that name", "no quantity"...
};

struct Stock {
    std::vector<Entry> entries; // one per line read, in line order
    std::vector<Problem> problems; // in line order
    bool header = false; // the first line named the columns and was skipped
};

// Reads a pasted stock. Each line names an item (as the price import does: the
// display name with or without its kind prefix, letter case aside, or the type ID)
// and gives its quantity: the first and the last cell of a line separated by tabs,
// commas or semicolons (storage::ReadTable decides which), or, on a line with none
// of them, the name and the number after it, split at the space that leaves the
// longest item name before a number ("Tritanium 12 500" is 12,500 Tritanium).
// Digit groups of either decimal convention are read, the convention decided from
// the quantities as a whole. A first line that holds no number and names no item is
// a header and skipped; blank lines are ignored. A quantity that is no number,
// negative or above the largest price the sheet shows is a problem on its line. A
// text over the readers' bound is a Failure.
Stock Read(std::string_view text, const Catalogue& cat, const NumberFormat& locale);
// The same with the catalogue's names already indexed, for a caller that reads many texts.
Stock Read(std::string_view text, const Catalogue& cat, const items::NameIndex& names, const NumberFormat& locale);

// Sets each item the paste names to its quantity on hand, the lines naming it added
// up (several hangars); items it does not name keep theirs, and an item set to 0
// leaves the stock.
void Apply(const Stock& read, std::map<std::int32_t, double>& stock);

} // namespace brenta::stockimport
