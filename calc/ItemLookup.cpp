#include "calc/ItemLookup.h"

#include <algorithm>
#include <string_view>

#include "base/Numbers.h"
#include "base/Text.h"
#include "calc/AutoPrice.h"

namespace brenta::items {

namespace {

constexpr std::int32_t kAmbiguous = -1;

bool AllDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

NameIndex::NameIndex(const Catalogue& cat)
{
    for (std::size_t id = 0; id < cat.strItemNames.size(); ++id) {
        const std::string& name = cat.strItemNames[id];
        if (name.empty())
            continue;
        const auto typeId = static_cast<std::int32_t>(id);
        full_.emplace(text::FoldCase(name), typeId);
        const auto [it, added] = bare_.emplace(text::FoldCase(std::string(pricing::MaterialName(name))), typeId);
        if (!added && it->second != typeId)
            it->second = kAmbiguous;
    }
}

std::optional<std::int32_t> NameIndex::Find(const std::string& name) const
{
    const std::string folded = text::FoldCase(name);
    if (const auto it = full_.find(folded); it != full_.end())
        return it->second;
    if (const auto it = bare_.find(folded); it != bare_.end() && it->second != kAmbiguous)
        return it->second;
    return std::nullopt;
}

std::optional<std::int32_t> ItemOf(const std::string& cell, const Catalogue& cat, const NameIndex& names)
{
    if (AllDigits(cell)) {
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
