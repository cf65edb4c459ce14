/*
 * Builds three case-folded name maps from the catalogue and resolves a table cell to a type ID. A
 * cell of digits is taken as a type ID; anything else is looked up by exact name, then by trimmed
 * name, then by name without kind prefix. Add marks a key that two items share with kAmbiguous,
 * which Found treats as not found.
 */
#include "calc/ItemLookup.h"

#include <algorithm>
#include <string_view>

#include "base/Numbers.h"
#include "base/Text.h"
#include "calc/AutoPrice.h"

namespace brenta::items {

namespace {

// Type IDs are catalogue indexes from 0, so -1 never collides with one.
constexpr std::int32_t kAmbiguous = -1;

bool AllDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view Trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

void Add(std::unordered_map<std::string, std::int32_t>& index, std::string key, std::int32_t typeId)
{
    const auto [it, added] = index.emplace(std::move(key), typeId);
    if (!added && it->second != typeId)
        it->second = kAmbiguous;
}

std::optional<std::int32_t> Found(
    const std::unordered_map<std::string, std::int32_t>& index, const std::string& key)
{
    if (const auto it = index.find(key); it != index.end() && it->second != kAmbiguous)
        return it->second;
    return std::nullopt;
}

} // namespace

NameIndex::NameIndex(const Catalogue& cat)
{
    for (std::size_t id = 0; id < cat.strItemNames.size(); ++id) {
        const std::string& name = cat.strItemNames[id];
        if (name.empty())
            continue;
        const auto typeId = static_cast<std::int32_t>(id);
        // Exact names use emplace alone: on a duplicate the first type ID stays and is never
        // marked ambiguous.
        exact_.emplace(text::FoldCase(name), typeId);
        Add(full_, text::FoldCase(std::string(Trimmed(name))), typeId);
        Add(bare_, text::FoldCase(std::string(Trimmed(pricing::MaterialName(name)))), typeId);
    }
}

std::optional<std::int32_t> NameIndex::Find(const std::string& name) const
{
    const std::string folded = text::FoldCase(name);
    if (const auto it = exact_.find(folded); it != exact_.end())
        return it->second;
    // Trimming only after the exact lookup fails lets a catalogue name ending in a space still
    // match as written.
    const std::string trimmed(Trimmed(folded));
    if (const auto found = Found(full_, trimmed))
        return found;
    return Found(bare_, trimmed);
}

std::optional<std::int32_t> ItemOf(const std::string& cell, const Catalogue& cat, const NameIndex& names)
{
    if (AllDigits(cell)) {
        // Nine digits at most keeps the value within 32 bits; a digit cell never falls back to a
        // name lookup, and 0 or an ID whose name is empty is no item.
        if (cell.size() > 9)
            return std::nullopt;
        const std::int32_t id = numbers::TextToInt32(cell, numbers::kDotFormat);
        if (id > 0 && static_cast<std::size_t>(id) < cat.strItemNames.size()
            && !cat.strItemNames[static_cast<std::size_t>(id)].empty())
            return id;
        return std::nullopt;
    }
    return names.Find(cell);
}

} // namespace brenta::items
