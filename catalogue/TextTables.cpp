#include "catalogue/TextTables.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "base/Failure.h"

namespace brenta {

ItemNames::Name* ItemNames::Entry(std::size_t id, std::string_view name, bool& fresh)
{
    if (id >= size_)
        throw std::out_of_range("ItemNames::Set");
    fresh = false;
    const auto add = [this] {
        // Every slot named at most once here, so the indexes can never outgrow 16 bits
        // while the table has fewer slots than that.
        if (names_.size() > std::numeric_limits<std::uint16_t>::max())
            throw Failure("Too many item names");
        names_.emplace_back();
        return static_cast<std::uint16_t>(names_.size() - 1);
    };
    // The catalogue names its items in ascending order: the new one mostly goes last,
    // after every slot named so far.
    if (ids_.empty() || ids_.back() < id) {
        if (name.empty())
            return nullptr;
        const std::uint16_t index = add();
        ids_.push_back(id);
        entries_.push_back(index);
        named_.push_back(id);
        fresh = true;
        return &names_[index];
    }
    const auto place = std::ranges::lower_bound(ids_, id);
    const auto k = place - ids_.begin();
    std::uint16_t index = 0;
    if (*place == id) {
        index = entries_[static_cast<std::size_t>(k)];
    } else {
        if (name.empty())
            return nullptr;
        index = add();
        ids_.insert(place, id);
        entries_.insert(entries_.begin() + k, index);
        fresh = true;
    }
    const auto at = named_.empty() || named_.back() < id ? named_.end() : std::ranges::lower_bound(named_, id);
    const bool listed = at != named_.end() && *at == id;
    if (name.empty() && listed)
        named_.erase(at);
    else if (!name.empty() && !listed)
        named_.insert(at, id);
    return &names_[index];
}

void ItemNames::Set(std::size_t id, std::string_view name)
{
    bool fresh = false;
    if (Name* entry = Entry(id, name, fresh)) {
        entry->text.assign(name);
        entry->made = true;
    }
}

void ItemNames::View(std::size_t id, std::string_view name)
{
    bool fresh = false;
    Name* entry = Entry(id, name, fresh);
    if (!entry)
        return;
    if (!fresh) {
        // A slot named before keeps its text, which may have been read: it becomes
        // the new name at once, as Set does.
        entry->text.assign(name);
        entry->made = true;
        return;
    }
    entry->view = name;
    entry->made = false;
}

BlueprintRecords::BlueprintRecords(const BlueprintRecords& other) : views_(other.views_), own_(other.own_)
{
    ViewOwn();
}

BlueprintRecords::BlueprintRecords(BlueprintRecords&& other) noexcept
    : views_(std::move(other.views_)), own_(std::move(other.own_))
{
    ViewOwn();
}

BlueprintRecords& BlueprintRecords::operator=(const BlueprintRecords& other)
{
    if (this != &other) {
        views_ = other.views_;
        own_ = other.own_;
        ViewOwn();
    }
    return *this;
}

BlueprintRecords& BlueprintRecords::operator=(BlueprintRecords&& other) noexcept
{
    if (this != &other) {
        views_ = std::move(other.views_);
        own_ = std::move(other.own_);
        ViewOwn();
    }
    return *this;
}

void BlueprintRecords::Set(std::size_t index, std::string_view record)
{
    std::string_view& view = views_.at(index);
    const auto mine = std::ranges::find(own_, index, &std::pair<std::size_t, std::string>::first);
    // The record may be read from this very slot: copied before the old text goes.
    std::string text(record);
    if (mine != own_.end()) {
        mine->second = std::move(text);
        view = mine->second;
    } else {
        view = own_.emplace_back(index, std::move(text)).second;
    }
}

void BlueprintRecords::ViewOwn()
{
    for (const auto& [index, text] : own_)
        views_[index] = text;
}

} // namespace brenta
