#pragma once

// The game data every calculation reads, as plain arrays owned by the main window
// for the whole run. The content is compiled into the program.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/SlotTable.h"
#include "catalogue/TextTables.h"

namespace brenta {

inline constexpr int kBlueprintCount = 2579; // blueprint indexes 0..2578
inline constexpr int kTypeIdSlots = 30909; // type IDs 0..30908

// The kind of an item, as the prefix of its display name says ("[T1] 100mm Steel
// Plates I"); Other for a name that begins with none of the known prefixes.
enum class ItemKind { Raw, Item, T1, T2, Ship, Skill, Comp, DC, RAM, Other };
ItemKind KindOf(std::string_view displayName);

// One level field of an owned record.
struct OwnedLevel {
    std::string text; // the field as the record holds it, shown so in the level box and the report
    std::optional<std::int32_t> value; // the text as a whole 32-bit number; nothing when it is none
    bool operator==(const OwnedLevel&) const = default;
};

// The record of an owned blueprint (blueprint type ID "{" ML "{" PL, e.g.
// 11294{5{2), read once from its text by storage/OwnedRecord, which also makes
// every changed record. The text is kept whole: the owned blueprints file gets it
// back exactly as it was read.
struct OwnedRecord {
    std::string text;
    std::optional<std::int32_t> typeId; // field 0 as a whole 32-bit number
    bool complete = false; // the text holds both level fields (three fields or more)
    OwnedLevel ml; // field 1; an empty text and no value without it
    OwnedLevel pl; // field 2; likewise
    bool operator==(const OwnedRecord&) const = default;
};

// Owned records by blueprint index. The player owns few of the thousands of
// blueprints, so the table is not thousands of records: each slot keeps a small
// index into the records given to slots, and every other slot reads the one
// record all slots start with (the empty record, or the one Fill gave them all).
class OwnedRecords {
public:
    using value_type = OwnedRecord;
    using const_iterator = SlotIterator<OwnedRecords, OwnedRecord>;

    OwnedRecords() = default;
    explicit OwnedRecords(std::size_t count) : slots_(count, 0) {}
    // One slot per record, in order.
    OwnedRecords(std::initializer_list<OwnedRecord> records);

    std::size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }
    // The record in slot index, which must be inside the table, as a
    // std::vector's would.
    const OwnedRecord& operator[](std::size_t index) const { return records_[slots_[index]]; }
    // The same to change: the slot gets a record of its own first, a copy of what it read.
    OwnedRecord& operator[](std::size_t index);
    // Every slot reads record, as if each had been given a copy of it.
    void Fill(const OwnedRecord& record);

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // Slot by slot, as two std::vectors compare.
    friend bool operator==(const OwnedRecords& a, const OwnedRecords& b)
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    std::vector<std::uint16_t> slots_; // by blueprint index: an index into records_, 0 for the shared record
    std::deque<OwnedRecord> records_{OwnedRecord{}}; // records_[0] is the record every other slot reads
};

struct Catalogue {
    BlueprintRecords strBPs; // by blueprint index: the blueprint record
    std::vector<bool> bOwned; // by blueprint index: the player owns it
    OwnedRecords strOwned; // by blueprint index: the owned record
    ItemNames strItemNames; // by type ID: "[Kind] name", "" when unnamed
    SlotTable<double> dblPrices; // by type ID: unit price
    SlotTable<std::int16_t> intBPIndex; // by blueprint type ID: blueprint index
    SlotTable<std::int16_t> intBatchSize; // by blueprint type ID: units per run

    // Gives the seven arrays their bounds, every slot empty.
    void DimArrays();
    void LoadBPNames();
    void LoadMatNames();
    void LoadDefaultPrices();
    void LoadBPIndexMap();
    void LoadBatchSizes();

    // The compiled-in catalogue alone, as start-up fills it before the player's
    // files: DimArrays and the five loaders.
    static Catalogue Compiled();
};

} // namespace brenta
