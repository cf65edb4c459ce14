/*
 * Builds the blueprint selector's list: Candidates gives ascending indexes, Matches tests one name
 * against the query ignoring case, and View removes the candidates whose names fail it, keeping
 * their order.
 */
#include "catalogue/Search.h"

#include "base/Text.h"

namespace brenta::search {

std::vector<std::int16_t> Candidates(std::size_t count, const std::vector<bool>& owned, bool showUnowned)
{
    std::vector<std::int16_t> indexes;
    // Reserves the whole count only when every index goes in; the owned-only list's size is
    // unknown beforehand.
    indexes.reserve(showUnowned ? count : 0);
    // An index beyond the owned flags counts as unowned.
    for (std::size_t i = 0; i < count; ++i)
        if (showUnowned || (i < owned.size() && owned[i]))
            indexes.push_back(static_cast<std::int16_t>(i));
    return indexes;
}

bool Matches(std::string_view name, std::string_view query)
{
    if (query.starts_with('^')) {
        const std::string_view prefix = query.substr(1);
        // The size check keeps the substr inside name: "^Trit" keeps "Tritanium" but not "Tri".
        return name.size() >= prefix.size() && text::EqualsIgnoringCase(name.substr(0, prefix.size()), prefix);
    }
    return text::FindIgnoringCase(name, query) != std::string_view::npos;
}

std::vector<std::int16_t> View(const std::vector<std::string_view>& names, const std::vector<bool>& owned,
    bool showUnowned, std::string_view query)
{
    std::vector<std::int16_t> view = Candidates(names.size(), owned, showUnowned);
    std::erase_if(view, [&](std::int16_t i) { return !Matches(names[static_cast<std::size_t>(i)], query); });
    return view;
}

} // namespace brenta::search
