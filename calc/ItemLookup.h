#pragma once

// Items named as a player writes them in a table: by the display name, by the name
// without its kind prefix (letter case aside) or by the type ID. The prices and the
// stock read from spreadsheets find their items here. Outer spaces play no part on
// either side: a few catalogue names end in a space, which an unquoted cell loses.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "catalogue/Catalogue.h"

namespace brenta::items {

// Display names and names without the kind prefix, letter case folded, to type IDs.
// A name is found with or without the outer spaces the catalogue or the cell gives
// it (the exact name first). A name without prefix, or without its outer spaces,
// that two items share names neither.
class NameIndex {
public:
    explicit NameIndex(const Catalogue& cat);
    std::optional<std::int32_t> Find(const std::string& name) const;

private:
    std::unordered_map<std::string, std::int32_t> exact_; // as the catalogue writes it
    std::unordered_map<std::string, std::int32_t> full_; // without outer spaces
    std::unordered_map<std::string, std::int32_t> bare_; // without prefix and outer spaces
};

// The item a cell names: a type ID of an item in the catalogue, else a name.
std::optional<std::int32_t> ItemOf(const std::string& cell, const Catalogue& cat, const NameIndex& names);

} // namespace brenta::items
