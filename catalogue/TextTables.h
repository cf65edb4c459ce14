#pragma once

// The catalogue's two tables of text, kept light: start-up fills them from the
// compiled-in content, and neither copies every slot onto the heap. Item names
// are few among many type IDs (a thousand in thirty thousand), so only the named
// type IDs are kept, each with a small index into the names there are, each read
// in place until it is first asked for; blueprint records are read where the program holds them, and
// only a record set at run time has its own copy.

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brenta {

// Walks a table of slots (ItemNames, OwnedRecords) slot by slot, as a
// std::vector's iterator would, reading each through the table's operator[]
// (which gives Reference: the slot itself, or a copy of it).
template <typename Table, typename Value, typename Reference = const Value&>
class SlotIterator {
public:
    using iterator_concept = std::random_access_iterator_tag;
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using reference = Reference;

    SlotIterator() = default;
    SlotIterator(const Table* table, std::size_t id) : table_(table), id_(static_cast<difference_type>(id)) {}

    reference operator*() const { return (*table_)[static_cast<std::size_t>(id_)]; }
    reference operator[](difference_type n) const { return *(*this + n); }
    SlotIterator& operator++() { return *this += 1; }
    SlotIterator operator++(int) { return std::exchange(*this, *this + 1); }
    SlotIterator& operator--() { return *this -= 1; }
    SlotIterator operator--(int) { return std::exchange(*this, *this - 1); }
    SlotIterator& operator+=(difference_type n)
    {
        id_ += n;
        return *this;
    }
    SlotIterator& operator-=(difference_type n) { return *this += -n; }
    friend SlotIterator operator+(SlotIterator it, difference_type n) { return it += n; }
    friend SlotIterator operator+(difference_type n, SlotIterator it) { return it += n; }
    friend SlotIterator operator-(SlotIterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const SlotIterator& a, const SlotIterator& b) { return a.id_ - b.id_; }
    friend bool operator==(const SlotIterator& a, const SlotIterator& b) { return a.id_ == b.id_; }
    friend std::strong_ordering operator<=>(const SlotIterator& a, const SlotIterator& b)
    {
        return a.id_ <=> b.id_;
    }

private:
    const Table* table_ = nullptr;
    difference_type id_ = 0;
};

// Display names by type ID: "[Kind] name", "" when unnamed.
class ItemNames {
public:
    using Iterator = SlotIterator<ItemNames, std::string>;

    ItemNames() = default;
    explicit ItemNames(std::size_t count) : size_(count) {}

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The name in slot id; the empty text when the slot is unnamed. Like a
    // std::vector's, the slot must be inside the table.
    const std::string& operator[](std::size_t id) const { return Text(Find(id)); }
    // The same, std::out_of_range for a slot outside the table.
    const std::string& at(std::size_t id) const
    {
        if (id >= size_)
            throw std::out_of_range("ItemNames::at");
        return Text(Find(id));
    }
    // Names slot id with a copy of name; "" makes it unnamed again. A name given
    // earlier keeps its place, so a reference to any name stays good until the table
    // is emptied.
    void Set(std::size_t id, std::string_view name);
    // Names slot id with name, which the program holds for as long as the table (the
    // compiled-in content): read in place, and made a text of its own only when it is
    // first read. Start-up names a thousand items and reads none of them.
    void View(std::size_t id, std::string_view name);
    // The slots with a name other than "", in ascending order: a walk over the named
    // items need not pass the thirty thousand slots that have none.
    const std::vector<std::size_t>& Named() const { return named_; }

    Iterator begin() const;
    Iterator end() const;

private:
    static constexpr std::uint32_t kUnmade = UINT32_MAX;
    struct Name {
        std::string_view view; // the name read in place, until it has a text
        mutable std::uint32_t text = 0; // its index into texts_, kUnmade until first read
    };
    // The name's text, made from its view when first read.
    const std::string& Text(std::uint16_t index) const
    {
        const Name& name = names_[index];
        if (name.text == kUnmade) {
            texts_.emplace_back(name.view);
            name.text = static_cast<std::uint32_t>(texts_.size() - 1);
        }
        return texts_[name.text];
    }
    // Gives the name of entry a text of its own holding name.
    void MakeText(Name& entry, std::string_view name);
    // The index into names_ of slot id; 0 for a slot never named.
    std::uint16_t Find(std::size_t id) const
    {
        const auto at = std::ranges::lower_bound(ids_, id);
        return at != ids_.end() && *at == id ? entries_[static_cast<std::size_t>(at - ids_.begin())] : 0;
    }
    // The entry of slot id, made when the slot has none (fresh), with Named() brought
    // up to date for name; nullptr for "" on a slot never named.
    Name* Entry(std::size_t id, std::string_view name, bool& fresh);

    // Only the slots ever named are kept, a thousand of thirty thousand: their type
    // IDs ascending, each with its index into names_.
    std::size_t size_ = 0;
    std::vector<std::size_t> ids_;
    std::vector<std::uint16_t> entries_;
    std::deque<Name> names_{Name{}}; // names_[0] is the empty text
    // The names' texts, made when set or first read; texts_[0] is the empty text,
    // which only names_[0] and entries not yet named read.
    mutable std::deque<std::string> texts_{std::string()};
    std::vector<std::size_t> named_; // the slots whose name is not "", ascending
};

inline ItemNames::Iterator ItemNames::begin() const { return {this, 0}; }
inline ItemNames::Iterator ItemNames::end() const { return {this, size()}; }

// Where a text lies in a longer one: the compiled-in content keeps its records and
// names as places in one text rather than as addresses, so its tables need no fixing
// up when the program is loaded.
struct TextPlace {
    std::uint32_t begin;
    std::uint32_t size;
};

// Blueprint records by blueprint index. A slot reads the compiled-in record in
// place until Set gives it a text of its own.
class BlueprintRecords {
public:
    using const_iterator = SlotIterator<BlueprintRecords, std::string_view, std::string_view>;

    BlueprintRecords() = default;
    explicit BlueprintRecords(std::size_t count) : size_(count) {}
    BlueprintRecords(const BlueprintRecords& other);
    BlueprintRecords(BlueprintRecords&& other) noexcept;
    BlueprintRecords& operator=(const BlueprintRecords& other);
    BlueprintRecords& operator=(BlueprintRecords&& other) noexcept;
    ~BlueprintRecords() = default;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The record in slot index, which must be inside the table; "" when none is set.
    std::string_view operator[](std::size_t index) const
    {
        if (!views_.empty())
            return views_[index];
        return places_.empty() ? std::string_view() : text_.substr(places_[index].begin, places_[index].size);
    }
    // The same, std::out_of_range for a slot outside the table.
    std::string_view at(std::size_t index) const
    {
        if (index >= size_)
            throw std::out_of_range("BlueprintRecords::at");
        return (*this)[index];
    }
    // Slot index reads record, which the program holds for as long as the table (the
    // compiled-in content).
    void View(std::size_t index, std::string_view record);
    // Slot index reads a copy of record, its own.
    void Set(std::size_t index, std::string_view record);
    // Every slot reads its record in place in text, at the place places gives (one
    // per slot), while no slot has been given one: the compiled-in content, which
    // lasts as long as the table. False, and nothing changed, otherwise.
    bool ReadInPlace(std::string_view text, std::span<const TextPlace> places);

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    // Every slot keeps a view of its own from now on.
    void MakeViews();
    // Points every slot with a text of its own at that text again, after a copy.
    void ViewOwn();

    std::size_t size_ = 0;
    std::string_view text_; // with places_: the records read in place
    std::span<const TextPlace> places_;
    std::vector<std::string_view> views_; // by blueprint index, once a slot was given a record
    std::deque<std::pair<std::size_t, std::string>> own_; // the texts Set gave, by slot
};

} // namespace brenta
