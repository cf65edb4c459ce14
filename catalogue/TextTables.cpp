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
    if (Name* entry = Entry(id, name, fresh))
        MakeText(*entry, name);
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
        MakeText(*entry, name);
        return;
    }
    entry->view = name;
    entry->text = kUnmade;
}

void ItemNames::MakeText(Name& entry, std::string_view name)
{
    // A name with a text of its own keeps it, taking the new name, so a reference
    // to it stays good; any other gets one.
    if (entry.text != 0 && entry.text != kUnmade) {
        texts_[entry.text].assign(name);
        return;
    }
    texts_.emplace_back(name);
    entry.text = static_cast<std::uint32_t>(texts_.size() - 1);
}

BlueprintRecords::BlueprintRecords(const BlueprintRecords& other)
    : size_(other.size_), text_(other.text_), places_(other.places_), views_(other.views_), own_(other.own_)
{
    ViewOwn();
}

BlueprintRecords::BlueprintRecords(BlueprintRecords&& other) noexcept
    : size_(other.size_), text_(other.text_), places_(other.places_), views_(std::move(other.views_)),
      own_(std::move(other.own_))
{
    ViewOwn();
}

BlueprintRecords& BlueprintRecords::operator=(const BlueprintRecords& other)
{
    if (this != &other) {
        size_ = other.size_;
        text_ = other.text_;
        places_ = other.places_;
        views_ = other.views_;
        own_ = other.own_;
        ViewOwn();
    }
    return *this;
}

BlueprintRecords& BlueprintRecords::operator=(BlueprintRecords&& other) noexcept
{
    if (this != &other) {
        size_ = other.size_;
        text_ = other.text_;
        places_ = other.places_;
        views_ = std::move(other.views_);
        own_ = std::move(other.own_);
        ViewOwn();
    }
    return *this;
}

bool BlueprintRecords::ReadInPlace(std::string_view text, std::span<const TextPlace> places)
{
    if (!views_.empty() || !places_.empty() || places.size() != size_)
        return false;
    for (const TextPlace& place : places)
        if (place.begin > text.size() || place.size > text.size() - place.begin)
            throw std::out_of_range("BlueprintRecords::ReadInPlace");
    text_ = text;
    places_ = places;
    return true;
}

void BlueprintRecords::MakeViews()
{
    if (!views_.empty() || size_ == 0)
        return;
    std::vector<std::string_view> views;
    views.reserve(size_);
    for (std::size_t i = 0; i < size_; ++i)
        views.push_back((*this)[i]);
    views_ = std::move(views);
}

void BlueprintRecords::View(std::size_t index, std::string_view record)
{
    if (index >= size_)
        throw std::out_of_range("BlueprintRecords::View");
    MakeViews();
    views_[index] = record;
}

void BlueprintRecords::Set(std::size_t index, std::string_view record)
{
    if (index >= size_)
        throw std::out_of_range("BlueprintRecords::Set");
    MakeViews();
    std::string_view& view = views_[index];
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
