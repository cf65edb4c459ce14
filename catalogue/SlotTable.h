#pragma once

// Figures by type ID (prices, blueprint indexes, batch sizes): thirty thousand slots,
// read in place from the compiled-in table the program holds. A page of slots gets
// a copy of its own only when a value in it changes, so a start that reads the
// player's prices, which mostly repeat the defaults, fills no table of its own.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "catalogue/TextTables.h"

namespace brenta {

template <typename T>
requires std::is_trivially_copyable_v<T>
class SlotTable {
public:
    using value_type = T;
    using const_iterator = SlotIterator<SlotTable, T>;

    SlotTable() = default;
    // count slots, each value.
    explicit SlotTable(std::size_t count, T value = T{}) : pages_((count + kPage - 1) / kPage), size_(count)
    {
        if (Same(value, T{}))
            return;
        for (std::size_t p = 0; p < pages_.size(); ++p)
            pages_[p].assign(std::min(kPage, size_ - p * kPage), value);
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // The value in slot id, which must be inside the table, as a std::vector's would.
    const T& operator[](std::size_t id) const
    {
        const std::vector<T>& own = pages_[id / kPage];
        return own.empty() ? Read(id) : own[id % kPage];
    }
    // The same, std::out_of_range for a slot outside the table.
    const T& at(std::size_t id) const
    {
        if (id >= size_)
            throw std::out_of_range("SlotTable::at");
        return (*this)[id];
    }

    // Slot id, which must be inside the table, holds value from now on. A value the
    // slot already holds, bit for bit, changes nothing.
    void Set(std::size_t id, T value)
    {
        std::vector<T>& own = pages_[id / kPage];
        if (own.empty()) {
            if (Same(Read(id), value))
                return;
            const std::size_t first = id / kPage * kPage;
            own.resize(std::min(kPage, size_ - first));
            for (std::size_t k = 0; k < own.size(); ++k)
                own[k] = Read(first + k);
        }
        own[id % kPage] = value;
    }

    // The slots that may read otherwise than the table was made or read in place:
    // those of the pages a Set gave a copy of their own, in order. A check of what a
    // change touched looks at these alone.
    std::vector<std::size_t> SlotsSet() const
    {
        std::vector<std::size_t> ids;
        for (std::size_t p = 0; p < pages_.size(); ++p)
            for (std::size_t k = 0; k < pages_[p].size(); ++k)
                ids.push_back(p * kPage + k);
        return ids;
    }

    // Every slot still 0, as the table was made, with nothing set since.
    bool Untouched() const { return compiled_.empty() && std::ranges::all_of(pages_, &std::vector<T>::empty); }
    // An untouched table reads every slot from compiled (of the table's size), which
    // the program holds for as long as the table: the compiled-in content.
    void ReadInPlace(std::span<const T> compiled)
    {
        if (!Untouched() || compiled.size() != size_)
            throw std::logic_error("SlotTable::ReadInPlace");
        compiled_ = compiled;
    }

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // Slot by slot, as two std::vectors compare.
    friend bool operator==(const SlotTable& a, const SlotTable& b)
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    // A page of slots is a page of memory.
    static constexpr std::size_t kPage = 4096 / sizeof(T);

    // Bit for bit: -0 is not 0.
    static bool Same(const T& a, const T& b)
    {
        using Bytes = std::array<unsigned char, sizeof(T)>;
        return std::bit_cast<Bytes>(a) == std::bit_cast<Bytes>(b);
    }

    // Slot id as it reads without a page of its own.
    const T& Read(std::size_t id) const
    {
        static constexpr T kZero{};
        return compiled_.empty() ? kZero : compiled_[id];
    }

    std::span<const T> compiled_; // empty: every slot without a page of its own is 0
    std::vector<std::vector<T>> pages_; // by page: the slots' own values, empty while read in place
    std::size_t size_ = 0;
};

} // namespace brenta
