// The compiled-in catalogue, checked on the arrays as start-up fills them: the
// counts, ranges, distributions and reference rows the rest of the program relies on,
// the order of the records, and the links between blueprints and materials.

#include "catalogue/Catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/Failure.h"
#include "base/Table.h"
#include "catalogue/BlueprintRecord.h"

using namespace brenta;

namespace {

// Builds the compiled-in catalogue once, on first call, and hands every test the same instance;
// tests only read it, so results do not depend on test order.
const Catalogue& Filled()
{
    static const Catalogue cat = Catalogue::Compiled();
    return cat;
}

// Unsigned decimal digits only; -1 for anything else.
long Digits(std::string_view text)
{
    // The value starts at -1 and is returned unchanged when from_chars reports the number out of
    // range, so an overflowing field also reads as -1. The check before it rejects empty text and
    // any sign, space or other character: "0676" gives 676, while "-5" and " 3" give -1.
    long value = -1;
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return -1;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// One entry of a material list, "typeId/quantity"; quantity is -1 when the entry does not split
// into exactly two parts.
struct Material {
    long typeId;
    long quantity;
};

// One strBPs text taken apart into its '{' fields. length and fieldCount are always set. The rest
// is filled only when there are exactly 8 fields; otherwise it stays value-initialised (empty
// name, zeros).
struct Record {
    std::string name;
    long typeId;
    long waste;
    std::vector<Material> materials;
    long times[4]; // fields 4 to 7
    std::size_t length;
    std::size_t fieldCount;
};

const std::vector<Record>& Records()
{
    // Parsed once, in strBPs order, so a position in this vector is the record's index in the
    // catalogue and the value intBPIndex is expected to hold.
    static const std::vector<Record> records = [] {
        std::vector<Record> out;
        for (const std::string_view text : Filled().strBPs) {
            const auto fields = text::Split(text, '{');
            Record r{};
            r.length = text.size();
            r.fieldCount = fields.size();
            // A record with the wrong field count is still kept, so RecordFieldsAndRanges can fail
            // on it by name instead of it vanishing.
            if (fields.size() != 8) {
                out.push_back(r);
                continue;
            }
            r.name = fields[0];
            r.typeId = Digits(fields[1]);
            r.waste = Digits(fields[2]);
            // "|34/676|35/203" splits into "", "34/676", "35/203". The empty text before the first
            // '|' is entry 0, which is why materials are read from entry 1.
            const auto entries = text::Split(fields[3], '|');
            for (std::size_t i = 1; i < entries.size(); ++i) {
                const auto parts = text::Split(entries[i], '/');
                r.materials.push_back({Digits(parts[0]), parts.size() == 2 ? Digits(parts[1]) : -1});
            }
            // Clearing the list leaves the record with zero materials, which the check that the
            // fewest materials is 1 then reports.
            if (!entries[0].empty())
                r.materials.clear(); // a list must begin with "|"; flagged below by the count
            for (int k = 0; k < 4; ++k)
                r.times[k] = Digits(fields[4 + static_cast<std::size_t>(k)]);
            out.push_back(r);
        }
        return out;
    }();
    return records;
}

// Text between the leading '[' and the first ']': "[Raw] Tritanium" gives substr(1, 4), "Raw". The
// display name is expected to begin with '['.
std::string KindOf(const std::string& displayName) { return displayName.substr(1, displayName.find(']') - 1); }

// Text after the first "] ": "[Raw] Tritanium" finds it at 4 and starts at 6, giving "Tritanium".
std::string NameOf(const std::string& displayName) { return displayName.substr(displayName.find("] ") + 2); }

// Type IDs with a non-empty name, in ascending order because the scan runs from slot 0 upward.
std::vector<std::size_t> NamedTypeIds()
{
    std::vector<std::size_t> ids;
    for (std::size_t id = 0; id < Filled().strItemNames.size(); ++id)
        if (!Filled().strItemNames[id].empty())
            ids.push_back(id);
    return ids;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The catalogue order: case-insensitive, apostrophes and hyphens ignored.
std::string OrderKey(const std::string& name)
{
    std::string key;
    for (char c : Lower(name))
        if (c != '\'' && c != '-')
            key += c;
    return key;
}

// Auto-pricing's builder lookup: the first record whose name, up to " Blueprint",
// is the item's name.
std::map<std::string, std::size_t> BuilderIndexes()
{
    // map::emplace does not replace an existing key, so for a name that occurs twice the earlier
    // record wins. A name without " Blueprint" is kept whole, and a double space before it leaves
    // a trailing space in the key.
    std::map<std::string, std::size_t> first;
    for (std::size_t i = 0; i < Records().size(); ++i) {
        const std::string& name = Records()[i].name;
        first.emplace(name.substr(0, name.find(" Blueprint")), i);
    }
    return first;
}

std::size_t IndexOf(const std::string& name)
{
    // Returns records.size() when no record has the name, and the first index when two do; callers
    // compare against size() to detect absence.
    const auto& records = Records();
    const auto it = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.name == name; });
    return static_cast<std::size_t>(it - records.begin());
}

template <typename T>
std::map<T, int> Tally(const std::vector<T>& values)
{
    // Keyed by std::map, so the tally compares equal to an expected map whatever order the values
    // arrived in.
    std::map<T, int> counts;
    for (const T& v : values)
        ++counts[v];
    return counts;
}

TEST(CatalogueFill, SlotsNoTableFillsStayEmpty)
{
    const Catalogue& cat = Filled();
    // 2579 blueprint records, each with an owned flag and an owned record, against 30909 slots
    // indexed by type ID.
    EXPECT_EQ(cat.strBPs.size(), 2579u);
    EXPECT_EQ(cat.bOwned.size(), 2579u);
    EXPECT_EQ(cat.strOwned.size(), 2579u);
    // Both type-ID tables are checked in one loop through pointers to them.
    for (const auto* slots : {&cat.intBPIndex, &cat.intBatchSize})
        EXPECT_EQ(slots->size(), 30909u);
    EXPECT_EQ(cat.strItemNames.size(), 30909u);
    EXPECT_EQ(cat.dblPrices.size(), 30909u);

    EXPECT_EQ(cat.strItemNames[0], "");
    EXPECT_EQ(cat.dblPrices[0], 0);
    EXPECT_EQ(cat.intBPIndex[34], 0); // a mineral, no blueprint
    EXPECT_EQ(cat.intBPIndex[11294], 0);
    EXPECT_EQ(cat.intBatchSize[34], 0);
    EXPECT_EQ(std::count(cat.bOwned.begin(), cat.bOwned.end(), true), 0);
    // Every owned record still equals a default-constructed one.
    EXPECT_EQ(std::count(cat.strOwned.begin(), cat.strOwned.end(), OwnedRecord()), 2579);
}

TEST(CatalogueFill, DimArraysDiscardsEarlierContent)
{
    // A fresh copy, not Filled(), because this test writes to it.
    Catalogue cat = Catalogue::Compiled();
    cat.bOwned[5] = true;
    cat.strOwned[5].text = "11294{5{2";
    // DimArrays clears the blueprint texts, names, prices, index, batch sizes and owned state on a
    // catalogue that was already filled, including the slot 5 values set just above.
    cat.DimArrays();
    EXPECT_EQ(cat.strBPs[0], "");
    EXPECT_EQ(cat.strItemNames[34], "");
    EXPECT_EQ(cat.dblPrices[34], 0);
    EXPECT_EQ(cat.intBPIndex[12069], 0);
    EXPECT_EQ(cat.intBatchSize[11294], 0);
    EXPECT_FALSE(cat.bOwned[5]);
    EXPECT_EQ(cat.strOwned[5], OwnedRecord());
}

// A record set at run time is the table's own text: a copy of the catalogue keeps
// reading it after the original changes it or is gone, the compiled-in records
// beside it read as before.
TEST(CatalogueFill, RecordsSetAtRunTimeSurviveCopiesAndMoves)
{
    // Held on the heap so that reset() really destroys the original. Any copy still pointing into
    // its storage would then read freed text.
    auto original = std::make_unique<Catalogue>(Catalogue::Compiled());
    const std::string compiledFirst(original->strBPs[0]);
    // Slot 2 gets a text with only two fields; the table stores it as given.
    original->strBPs.Set(1, "Widget Blueprint{701{10{|34/10{600{600{600{120");
    original->strBPs.Set(2, "Short{1");

    // The copy is taken before the change at the next line, so it must still show the "Widget"
    // text.
    Catalogue copy = *original;
    original->strBPs.Set(1, "Changed Blueprint{702{10{|34/1{1{1{1{1");
    original.reset();
    // The copy is then moved and the moved-to catalogue copy-assigned, so copy, move and
    // assignment are all checked.
    Catalogue moved = std::move(copy);
    Catalogue assigned;
    assigned = moved;

    for (const Catalogue* cat : {&moved, &assigned}) {
        EXPECT_EQ(cat->strBPs[0], compiledFirst);
        EXPECT_EQ(cat->strBPs[1], "Widget Blueprint{701{10{|34/10{600{600{600{120");
        EXPECT_EQ(cat->strBPs[2], "Short{1");
        EXPECT_EQ(cat->strBPs.size(), 2579u);
    }
    // Changing the moved-to catalogue leaves the assigned one alone, so the two share no slot.
    moved.strBPs.Set(2, "");
    EXPECT_EQ(moved.strBPs[2], "");
    EXPECT_EQ(assigned.strBPs[2], "Short{1");
}

// Naming a slot, renaming it and taking the name away again; the other slots, the
// size and a walk over the table see each change as a table of texts would.
TEST(CatalogueFill, ItemNamesNameAndUnnameSlots)
{
    // Six slots, all unnamed to begin with.
    ItemNames names(6);
    names.Set(2, "[Raw] Tritanium");
    names.Set(4, "[Comp] Widget");
    const std::string& second = names[2];
    names.Set(5, "[T1] Plate");
    names.Set(4, "[Comp] Gadget");
    names.Set(5, "");
    // Unnaming a slot that was never named is allowed and changes nothing.
    names.Set(1, "");

    const std::vector<std::string> expected{"", "", "[Raw] Tritanium", "", "[Comp] Gadget", ""};
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()), expected);
    EXPECT_EQ(second, "[Raw] Tritanium"); // a name already read stays good
    EXPECT_EQ(names.size(), 6u);
    EXPECT_EQ(At(names, 4), "[Comp] Gadget");
    // At reports an index equal to size() with Failure, while Set reports it with
    // std::out_of_range.
    EXPECT_THROW(At(names, 6), Failure);
    EXPECT_THROW(names.Set(6, "[Raw] Outside"), std::out_of_range);

    // The named slots in ascending order, also after a name given out of order and
    // one taken away; renaming a slot lists it once.
    EXPECT_EQ(names.Named(), (std::vector<std::size_t>{2, 4}));
    // Slot 0 is named after slots 2 and 4, and slot 3 is named and then unnamed. Named() must
    // still list 0, 2 and 4 in ascending order, with slot 0 once.
    names.Set(0, "[Item] First");
    names.Set(3, "[Item] Third");
    names.Set(3, "");
    names.Set(0, "[Item] First again");
    EXPECT_EQ(names.Named(), (std::vector<std::size_t>{0, 2, 4}));

    // The copy keeps slot 2's old name. Named() still matches because renaming does not change
    // which slots are named.
    ItemNames copy = names;
    names.Set(2, "[Raw] Pyerite");
    EXPECT_EQ(copy[2], "[Raw] Tritanium");
    EXPECT_EQ(copy.Named(), names.Named());
}

// Names read in place (as start-up names the compiled-in items) read as names set,
// also from a copy made before they were first read; naming such a slot again
// changes a name already read at once, as Set does.
TEST(CatalogueFill, ItemNamesReadInPlace)
{
    // Both names live in one buffer. substr(0, 15) is exactly "[Raw] Tritanium" (5 + 1 + 9
    // characters), and substr(15) is the rest.
    static constexpr std::string_view kHeld = "[Raw] Tritanium[Comp] Widget";
    ItemNames names(4);
    names.View(1, kHeld.substr(0, 15));
    names.View(3, kHeld.substr(15));
    // Viewing an empty text leaves the slot unnamed, as the Named() check below shows.
    names.View(2, "");
    // Copied before any slot has been read.
    const ItemNames copy = names;

    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()),
        (std::vector<std::string>{"", "[Raw] Tritanium", "", "[Comp] Widget"}));
    EXPECT_EQ(copy[3], "[Comp] Widget");
    EXPECT_EQ(names.Named(), (std::vector<std::size_t>{1, 3}));

    // Unlike the Set test, re-viewing this slot changes the name already held through the
    // reference, as the next check requires.
    const std::string& first = names[1];
    names.View(1, "[Raw] Pyerite");
    EXPECT_EQ(first, "[Raw] Pyerite");
    names.View(3, "");
    EXPECT_EQ(names[3], "");
    EXPECT_EQ(names.Named(), (std::vector<std::size_t>{1}));
    // The copy keeps the text it had before slot 1 was viewed again.
    EXPECT_EQ(copy[1], "[Raw] Tritanium");
    EXPECT_THROW(names.View(4, "[Raw] Outside"), std::out_of_range);
}
// A table of figures by type ID reads the compiled-in figures in place and changes
// slot by slot, as a std::vector of them would: a slot set reads its value and
// nothing beside it changes, on its own page or any other (the first and last slot
// of a page, the last slot of a table whose last page is short), a copy keeps what
// it had, and a value a slot holds already, bit for bit, is no change.
TEST(CatalogueFill, FigureTablesChangeSlotBySlot)
{
    // The slot choices imply pages of 512 slots: 1500 is two full pages plus a short last page of
    // 476. Slots 0, 511, 512, 1023 and 1499 are the first and last slots of pages and the table's
    // last slot.
    constexpr std::size_t kSize = 1500;
    std::vector<double> compiled(kSize);
    for (std::size_t id = 0; id < kSize; ++id)
        compiled[id] = 0.5 * static_cast<double>(id);

    SlotTable<double> table(kSize);
    // Writing 0.0 into a table that has not been loaded leaves it untouched, because the slot
    // already holds that value bit for bit.
    table.Set(7, 0.0);
    EXPECT_TRUE(table.Untouched());
    table.ReadInPlace(compiled);
    EXPECT_FALSE(table.Untouched());
    // A table can be read in place only once, and only from data of exactly its size; the table
    // one slot short is refused as well.
    EXPECT_THROW(table.ReadInPlace(compiled), std::logic_error);
    EXPECT_THROW(SlotTable<double>(kSize - 1).ReadInPlace(compiled), std::logic_error);
    EXPECT_TRUE(std::ranges::equal(table, compiled));

    // Snapshot taken after loading and before any Set, so it must keep reading the compiled
    // values.
    const SlotTable<double> before = table;
    const std::vector<std::size_t> changed{0, 511, 512, 1023, kSize - 1};
    std::vector<double> expected = compiled;
    for (const std::size_t id : changed) {
        table.Set(id, -1.0 - static_cast<double>(id));
        expected[id] = -1.0 - static_cast<double>(id);
    }
    EXPECT_TRUE(std::ranges::equal(table, expected));
    EXPECT_TRUE(std::ranges::equal(before, compiled));
    EXPECT_NE(table, before);
    // The slots set cover every slot that reads otherwise, and no more than their pages.
    const std::vector<std::size_t> set = table.SlotsSet();
    for (std::size_t id = 0; id < kSize; ++id)
        EXPECT_EQ(table[id] != compiled[id], std::ranges::count(changed, id) == 1) << id;
    for (const std::size_t id : changed)
        EXPECT_EQ(std::ranges::count(set, id), 1) << id;
    EXPECT_EQ(set.size(), kSize) << "three pages, each wholly";
    EXPECT_TRUE(before.SlotsSet().empty());
    // Writing the compiled values back makes the table compare equal to the snapshot, so equality
    // goes by values and not by which pages were written.
    for (const std::size_t id : changed)
        table.Set(id, compiled[id]);
    EXPECT_EQ(table, before);
    // Slot 1499 holds 0.5 × 1499 = 749.5. At throws Failure one past the end, and at() throws
    // std::out_of_range.
    EXPECT_EQ(At(table, 1499), 749.5);
    EXPECT_THROW(At(table, 1500), Failure);
    EXPECT_THROW(static_cast<void>(table.at(1500)), std::out_of_range);

    // -0 is not 0 bit for bit: it is kept, and prints as the player typed it.
    SlotTable<double> zeros(3);
    // -0.0 compares equal to 0.0 but differs in its sign bit. It therefore counts as a change
    // (Untouched is false), unlike Set(7, 0.0) above, and the sign is kept.
    zeros.Set(1, -0.0);
    EXPECT_FALSE(zeros.Untouched());
    EXPECT_TRUE(std::signbit(zeros[1]));
    EXPECT_FALSE(std::signbit(zeros[2]));

    // The size-and-value constructor fills all 5000 slots, across several pages, with 7.
    const SlotTable<std::int16_t> filled(5000, 7);
    EXPECT_EQ(std::count(filled.begin(), filled.end(), 7), 5000);
}

// Start-up reads the compiled-in tables in place; tables written to before they
// are loaded get the rows' figures slot by slot instead. Both ways give the same
// catalogue, and a slot no row names keeps what it held.
TEST(CatalogueFill, TablesReadInPlaceHoldWhatTheRowsGive)
{
    const Catalogue& inPlace = Filled();
    // Type ID 1 holds zero in the loaded tables, so the 5, 6 and 7 written below can only survive
    // if loading leaves that slot alone.
    ASSERT_EQ(inPlace.dblPrices[1], 0); // type ID 1 is no item and no blueprint
    ASSERT_EQ(inPlace.intBPIndex[1], 0);
    Catalogue slotBySlot;
    // The arrays are sized first and written to before loading, so the Load calls must fill slot
    // by slot rather than read in place.
    slotBySlot.DimArrays();
    slotBySlot.dblPrices.Set(1, 5);
    slotBySlot.intBPIndex.Set(1, 6);
    slotBySlot.intBatchSize.Set(1, 7);
    // An earlier text in slot 0 is overwritten by LoadBPNames; the equality check at 356 depends
    // on that.
    slotBySlot.strBPs.Set(0, "Earlier{1");
    slotBySlot.LoadBPNames();
    slotBySlot.LoadMatNames();
    slotBySlot.LoadDefaultPrices();
    slotBySlot.LoadBPIndexMap();
    slotBySlot.LoadBatchSizes();

    EXPECT_TRUE(std::ranges::equal(slotBySlot.strBPs, inPlace.strBPs));
    // A BlueprintRecords table that has already had a slot set refuses ReadInPlace and reports it
    // by returning false.
    BlueprintRecords fresh(3);
    fresh.Set(1, "Widget{701");
    EXPECT_TRUE(std::ranges::equal(fresh, std::vector<std::string_view>{"", "Widget{701", ""}));
    EXPECT_FALSE(fresh.ReadInPlace("Widget{701", std::vector<TextPlace>(3, TextPlace{0, 6})));
    EXPECT_EQ(slotBySlot.dblPrices[1], 5);
    EXPECT_EQ(slotBySlot.intBPIndex[1], 6);
    EXPECT_EQ(slotBySlot.intBatchSize[1], 7);
    // Prices are compared as bit patterns so that a -0 or NaN difference is caught as well, which
    // == would miss.
    for (std::size_t id = 2; id < static_cast<std::size_t>(kTypeIdSlots); ++id) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(slotBySlot.dblPrices[id]),
            std::bit_cast<std::uint64_t>(inPlace.dblPrices[id]))
            << id;
        ASSERT_EQ(slotBySlot.intBPIndex[id], inPlace.intBPIndex[id]) << id;
        ASSERT_EQ(slotBySlot.intBatchSize[id], inPlace.intBatchSize[id]) << id;
    }
}

// Owned records read as a table of records would: a slot changed through the
// table is changed alone, starting from what it read; Fill gives every slot one
// record, whichever slots had their own; tables compare slot by slot.
TEST(CatalogueFill, OwnedRecordsChangeOneSlotOrFillThemAll)
{
    // A full record and an all-zero one. The values come first, then the nested text/number pairs.
    const OwnedRecord owned{"11294{5{2", 11294, true, {"5", 5}, {"2", 2}};
    const OwnedRecord zero{"0{0{0", 0, true, {"0", 0}, {"0", 0}};
    OwnedRecords records(4);
    records[1] = owned;
    records[2].ml.text = "7";
    EXPECT_EQ(records[0], OwnedRecord());
    EXPECT_EQ(records[1], owned);
    EXPECT_EQ(records[2].ml.text, "7");
    EXPECT_EQ(records[2].text, ""); // the rest as the slot read it
    EXPECT_EQ(records[3], OwnedRecord());
    EXPECT_EQ(At(records, 1), owned);
    EXPECT_THROW(At(records, 4), Failure);

    OwnedRecords copy = records;
    // Fill overwrites every slot, including slot 1, which had its own record; the copy made before
    // it still holds the record.
    records.Fill(zero);
    EXPECT_EQ(std::count(records.begin(), records.end(), zero), 4);
    records[3] = owned;
    EXPECT_EQ(records[2], zero);
    EXPECT_EQ(copy[1], owned);

    // A slot of its own holding what the others share is the same table.
    OwnedRecords plain(2);
    OwnedRecords touched(2);
    touched[0] = OwnedRecord();
    EXPECT_EQ(plain, touched);
    EXPECT_EQ((OwnedRecords{OwnedRecord(), owned}), (OwnedRecords{{}, owned}));
    EXPECT_NE(plain, (OwnedRecords{{}, owned}));
    EXPECT_NE(plain, OwnedRecords(3));
}

TEST(CatalogueContent, ReferenceItemRows)
{
    struct Row {
        std::size_t typeId;
        const char* name;
        double price;
    };
    // The seven base minerals are priced 2 to 8192, each four times the previous one.
    const Row rows[] = {
        {34, "[Raw] Tritanium", 2},
        {35, "[Raw] Pyerite", 8},
        {36, "[Raw] Mexallon", 32},
        {37, "[Raw] Isogen", 128},
        {38, "[Raw] Nocxium", 512},
        {39, "[Raw] Zydrine", 2048},
        {40, "[Raw] Megacyte", 8192},
        {11399, "[Raw] Morphite", 32768},
        {27029, "[Raw] Chalcopyrite", 2},
        {3380, "[Skill] Industry", 20000},
        {11475, "[RAM] R.A.M.- Armor/Hull Tech", 36456},
        {583, "[Ship] Condor", 28750},
        {11530, "[Comp] Plasma Thruster", 8000},
    };
    for (const Row& row : rows) {
        // Names the failing row in any failure message.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Filled().strItemNames[row.typeId], row.name);
        EXPECT_EQ(Filled().dblPrices[row.typeId], row.price);
    }
}

TEST(CatalogueContent, ItemKindsAndTheirCounts)
{
    const auto ids = NamedTypeIds();
    // The expected kind counts below add up to 913: 390 + 252 + 95 + 70 + 67 + 14 + 9 + 8 + 8.
    ASSERT_EQ(ids.size(), 913u);
    EXPECT_EQ(ids.front(), 18u);
    EXPECT_EQ(ids.back(), 30788u);

    std::vector<std::string> kinds;
    std::vector<std::string> trailingSpace;
    for (std::size_t id : ids) {
        const std::string& name = Filled().strItemNames[id];
        ASSERT_EQ(name.front(), '[') << name;
        ASSERT_NE(name.find("] "), std::string::npos) << name;
        EXPECT_FALSE(NameOf(name).empty()) << name;
        kinds.push_back(KindOf(name));
        // Every listed name has a kind the program tells apart.
        EXPECT_NE(brenta::KindOf(name), brenta::ItemKind::Other) << name;
        if (name.back() == ' ')
            trailingSpace.push_back(name);
    }
    const std::map<std::string, int> expected = {{"Item", 390}, {"T1", 252}, {"Comp", 95}, {"Skill", 70},
        {"Ship", 67}, {"T2", 14}, {"Raw", 9}, {"RAM", 8}, {"DC", 8}};
    EXPECT_EQ(Tally(kinds), expected);
    // The library's KindOf is case-sensitive and needs the bracket: "[T1]" with nothing after it
    // is still T1, but "[t1] Plates" and a bare name are Other.
    EXPECT_EQ(brenta::KindOf("Tritanium"), brenta::ItemKind::Other);
    EXPECT_EQ(brenta::KindOf("[T1]"), brenta::ItemKind::T1);
    EXPECT_EQ(brenta::KindOf("[t1] Plates"), brenta::ItemKind::Other);
    // Names with a trailing space are kept exactly as stored.
    std::sort(trailingSpace.begin(), trailingSpace.end());
    EXPECT_EQ(trailingSpace,
        (std::vector<std::string>{"[Item] Fulleroferrocene ", "[Item] Metallofullerene Plating ",
            "[Item] Plutonium Metallofullerene "}));
    for (std::size_t id : ids) {
        const std::string& name = Filled().strItemNames[id];
        if (KindOf(name) == "RAM") {
            EXPECT_NE(name.find("R.A.M."), std::string::npos) << name;
        }
    }
}

TEST(CatalogueContent, DefaultPrices)
{
    const Catalogue& cat = Filled();
    std::vector<std::string> zeroKinds;
    double largest = 0;
    std::vector<std::string> largestNames;
    for (std::size_t id = 0; id < cat.dblPrices.size(); ++id) {
        const double price = cat.dblPrices[id];
        if (cat.strItemNames[id].empty()) {
            EXPECT_EQ(price, 0) << id;
            continue;
        }
        EXPECT_GE(price, 0);
        // A price survives a round trip through std::int64_t only when it is a whole number.
        EXPECT_EQ(price, static_cast<double>(static_cast<std::int64_t>(price))) << cat.strItemNames[id];
        if (price == 0)
            zeroKinds.push_back(KindOf(cat.strItemNames[id]));
        // A higher price clears the list before the equality check appends it, so ties at the top
        // are all collected. Zero-priced names collected while largest is still 0 are dropped at
        // the first positive price.
        if (price > largest)
            largestNames.clear(), largest = price;
        if (price == largest)
            largestNames.push_back(cat.strItemNames[id]);
    }
    // 261 named items have no default price: 8 DC, 245 Item and 8 Skill.
    EXPECT_EQ(Tally(zeroKinds), (std::map<std::string, int>{{"DC", 8}, {"Item", 245}, {"Skill", 8}}));
    EXPECT_EQ(largest, 776193970);
    EXPECT_EQ(largestNames, std::vector<std::string>{"[Ship] Providence"});
}

TEST(CatalogueContent, ReferenceRecords)
{
    const Catalogue& cat = Filled();
    const std::pair<std::size_t, std::string> reference[] = {
        {11294,
            "100mm Reinforced Steel Plates I Blueprint{11294{10{|34/676|35/203|36/280|37/39|38/2|39/1"
            "{12000{12000{600{120"},
        {12069,
            "100MN Afterburner II Blueprint{12069{10{|34/19000|35/10500|36/1105|37/55|38/28|39/3|3380/5"
            "|11399/8|11449/1|11475/1|11529/1|11530/8|11531/10|11549/5|12066/1{80000{120000{20000{4000"},
        {28372, "Test Arkonor Enhancement{28372{5{|22/200|44/10|3727/5|3773/10|9832/1{360000{360000{3000{3600"},
    };
    for (const auto& [typeId, text] : reference)
        EXPECT_EQ(cat.strBPs.at(static_cast<std::size_t>(cat.intBPIndex[typeId])), text);
    // The record for 11294 is first, which fits intBPIndex[11294] being 0 in the first test.
    EXPECT_EQ(cat.strBPs[0], reference[0].second);
}

TEST(CatalogueContent, RecordFieldsAndRanges)
{
    std::vector<long> wastes;
    std::set<long> typeIds;
    std::size_t fewest = 99, most = 0, shortest = 999, longest = 0, withoutBlueprint = 0, modifierIsFifth = 0;
    // Minimums start at 2^40, above any value expected here.
    long lowest[4] = {1L << 40, 1L << 40, 1L << 40, 1L << 40}, highest[4] = {0, 0, 0, 0};
    long smallestQuantity = 1L << 40, largestQuantity = 0;
    for (const Record& r : Records()) {
        SCOPED_TRACE(r.name);
        // ASSERT stops the test at a record that did not parse, so its defaulted fields are never
        // checked.
        ASSERT_EQ(r.fieldCount, 8u);
        EXPECT_EQ(r.name.find_first_of("{|"), std::string::npos);
        // A name shorter than the suffix cannot end in " Blueprint"; the length test stops compare
        // from reading before the start.
        if (r.name.size() < 10 || r.name.compare(r.name.size() - 10, 10, " Blueprint") != 0) {
            EXPECT_EQ(r.name, "Test Arkonor Enhancement");
            ++withoutBlueprint;
        }
        // insert returns false for a type ID already seen, so no two records share a type ID.
        EXPECT_TRUE(typeIds.insert(r.typeId).second);
        wastes.push_back(r.waste);
        fewest = std::min(fewest, r.materials.size());
        most = std::max(most, r.materials.size());
        shortest = std::min(shortest, r.length);
        longest = std::max(longest, r.length);
        for (int k = 0; k < 4; ++k) {
            ASSERT_GE(r.times[k], 0);
            lowest[k] = std::min(lowest[k], r.times[k]);
            highest[k] = std::max(highest[k], r.times[k]);
        }
        // Counts records whose field 7 is exactly a fifth of field 6, for example 600 and 120 in
        // the 11294 record: 2269 of the 2579 do.
        if (r.times[2] % 5 == 0 && r.times[3] == r.times[2] / 5)
            ++modifierIsFifth;
        long previous = -1;
        for (const Material& m : r.materials) {
            // previous starts at -1, so the first type ID only has to be non-negative. Each later
            // one must be strictly greater, which rules out repeats.
            ASSERT_GT(m.typeId, previous) << "materials stand in ascending type ID order, each once";
            previous = m.typeId;
            // The bound makes the strItemNames lookup below a valid index.
            ASSERT_LT(m.typeId, kTypeIdSlots);
            ASSERT_GE(m.quantity, 1);
            smallestQuantity = std::min(smallestQuantity, m.quantity);
            largestQuantity = std::max(largestQuantity, m.quantity);
            if (KindOf(Filled().strItemNames[static_cast<std::size_t>(m.typeId)]) == "Skill") {
                EXPECT_LE(m.quantity, 5) << "a skill's quantity is its level";
            }
        }
    }
    EXPECT_EQ(withoutBlueprint, 1u);
    EXPECT_EQ(*typeIds.begin(), 681);
    EXPECT_EQ(*typeIds.rbegin(), 30843);
    // 103 + 129 + 2347 = 2579, one waste value per record.
    EXPECT_EQ(Tally(wastes), (std::map<long, int>{{0, 103}, {5, 129}, {10, 2347}}));
    EXPECT_EQ(fewest, 1u);
    EXPECT_EQ(most, 22u);
    EXPECT_EQ(smallestQuantity, 1);
    EXPECT_EQ(largestQuantity, 15968500);
    EXPECT_EQ(shortest, 49u);
    EXPECT_EQ(longest, 240u);
    EXPECT_EQ(modifierIsFifth, 2269u);
    const long expectedLowest[4] = {120, 120, 60, 5}, expectedHighest[4] = {31449600, 31449600, 5120000, 1024000};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(lowest[k], expectedLowest[k]) << "field " << 4 + k;
        EXPECT_EQ(highest[k], expectedHighest[k]) << "field " << 4 + k;
    }
}

TEST(CatalogueContent, NamedItemsAreExactlyTheMaterials)
{
    std::set<std::size_t> materials;
    for (const Record& r : Records())
        for (const Material& m : r.materials)
            materials.insert(static_cast<std::size_t>(m.typeId));
    const auto named = NamedTypeIds();
    // Two-way equality: every material has a name, and every named item is some record's material.
    EXPECT_EQ(materials, std::set<std::size_t>(named.begin(), named.end()));
}

TEST(CatalogueContent, RecordsStandInNameOrder)
{
    const auto& records = Records();
    // LE, not LT, because duplicate names give equal keys.
    for (std::size_t i = 1; i < records.size(); ++i)
        ASSERT_LE(OrderKey(records[i - 1].name), OrderKey(records[i].name))
            << records[i - 1].name << " / " << records[i].name;
    EXPECT_EQ(records[0].name, "100mm Reinforced Steel Plates I Blueprint");
    const std::pair<const char*, const char*> examples[] = {
        {"Abaddon Blueprint", "'Abatis' 100mm Reinforced Steel Plates I Blueprint"},
        {"Antimatter Reactor Unit Blueprint", "Anti-Thermal Screen Reinforcer I Blueprint"},
    };
    for (const auto& [before, after] : examples) {
        // The later name is checked for presence first. A missing earlier name returns size(),
        // which fails the LT check that follows.
        ASSERT_LT(IndexOf(after), records.size()) << after;
        EXPECT_LT(IndexOf(before), IndexOf(after)) << before;
    }
}

TEST(CatalogueContent, NamesTheProgramMentions)
{
    const char* names[] = {"100MN Afterburner II Blueprint", "Antimatter Charge S Blueprint",
        "Barrage S Blueprint", "Aurora S Blueprint", "Cap Booster 25 Blueprint", "Concussion Bomb Blueprint",
        "Bomb Blueprint", "Warp Disrupt Probe Blueprint", "R.A.M.- Armor/Hull Tech Blueprint",
        "Test Arkonor Enhancement", "Test Armageddon Wingman  Blueprint", "Plasma Thruster Blueprint"};
    // Each name is looked up by exact text, including the double space in the Wingman name.
    for (const char* name : names)
        EXPECT_LT(IndexOf(name), Records().size()) << name;

    std::vector<std::string> all, twoSpaces, slash;
    for (const Record& r : Records()) {
        all.push_back(r.name);
        if (r.name.find("  ") != std::string::npos)
            twoSpaces.push_back(r.name);
        if (r.name.find('/') != std::string::npos)
            slash.push_back(r.name);
    }
    std::vector<std::string> twice;
    // Tally's map yields names in sorted order, so the names that occur twice come out sorted for
    // the comparison.
    for (const auto& [name, count] : Tally(all)) {
        EXPECT_LE(count, 2) << name;
        if (count == 2)
            twice.push_back(name);
    }
    EXPECT_EQ(twice,
        (std::vector<std::string>{"Neurovisual Output Analyzer Blueprint",
            "Reconfigured Subspace Calibrator Blueprint", "Reinforced Metallofullerene Alloys Blueprint",
            "Warfare Computation Core Blueprint"}));
    EXPECT_EQ(twoSpaces.size(), 9u);
    EXPECT_NE(
        std::find(twoSpaces.begin(), twoSpaces.end(), "Test Armageddon Wingman  Blueprint"), twoSpaces.end());
    EXPECT_EQ(slash, std::vector<std::string>{"R.A.M.- Armor/Hull Tech Blueprint"});
}

TEST(CatalogueContent, BlueprintIndexMapPointsBackToEachRecord)
{
    const Catalogue& cat = Filled();
    for (std::size_t i = 0; i < Records().size(); ++i)
        ASSERT_EQ(cat.intBPIndex[static_cast<std::size_t>(Records()[i].typeId)], static_cast<std::int16_t>(i));
    // 2578 and not 2579, because record 0 is stored as 0, the same value as "no blueprint".
    EXPECT_EQ(
        std::count_if(cat.intBPIndex.begin(), cat.intBPIndex.end(), [](std::int16_t v) { return v != 0; }), 2578);
}

TEST(CatalogueContent, BatchSizes)
{
    const Catalogue& cat = Filled();
    std::vector<std::int16_t> sizes;
    std::set<std::size_t> blueprintIds;
    for (const Record& r : Records()) {
        blueprintIds.insert(static_cast<std::size_t>(r.typeId));
        sizes.push_back(cat.intBatchSize[static_cast<std::size_t>(r.typeId)]);
    }
    // The counts add up to 2579, one batch size per record.
    EXPECT_EQ(Tally(sizes),
        (std::map<std::int16_t, int>{
            {1, 2336}, {100, 116}, {5000, 84}, {4, 18}, {10, 16}, {3, 6}, {2, 2}, {200, 1}}));
    // Every slot whose type ID is not a blueprint holds batch size 0.
    for (std::size_t id = 0; id < cat.intBatchSize.size(); ++id)
        if (!blueprintIds.count(id)) {
            ASSERT_EQ(cat.intBatchSize[id], 0) << id;
        }

    const std::pair<const char*, std::int16_t> examples[] = {{"100mm Reinforced Steel Plates I Blueprint", 1},
        {"Antimatter Charge S Blueprint", 100}, {"Barrage S Blueprint", 5000}, {"Aurora S Blueprint", 4},
        {"Cap Booster 25 Blueprint", 10}, {"Concussion Bomb Blueprint", 3}, {"Bomb Blueprint", 2},
        {"Warp Disrupt Probe Blueprint", 2}, {"Test Arkonor Enhancement", 200}};
    for (const auto& [name, size] : examples) {
        const std::size_t i = IndexOf(name);
        ASSERT_LT(i, Records().size()) << name;
        EXPECT_EQ(cat.intBatchSize[static_cast<std::size_t>(Records()[i].typeId)], size) << name;
    }
}

TEST(CatalogueContent, BuildersExistForBuiltKindsOnly)
{
    const auto builders = BuilderIndexes();
    const std::set<std::string> built = {"T1", "T2", "Comp", "Ship", "RAM"};
    for (std::size_t id : NamedTypeIds()) {
        const std::string& name = Filled().strItemNames[id];
        // An item has a builder exactly when its kind is one of the five built kinds.
        EXPECT_EQ(builders.count(NameOf(name)) == 1, built.count(KindOf(name)) == 1) << name;
    }
    EXPECT_EQ(builders.count("Tritanium"), 0u);
    EXPECT_EQ(builders.count("Industry"), 0u);
    // Index 0 is a real builder here: the first record.
    EXPECT_EQ(builders.at("100mm Reinforced Steel Plates I"), 0u);
    EXPECT_EQ(Records()[builders.at("Plasma Thruster")].name, "Plasma Thruster Blueprint");
}

TEST(CatalogueContent, ProductionChainsAreShallowAndNeverCircular)
{
    const auto builders = BuilderIndexes();
    // -1 marks a record not yet visited; a finished record holds its depth.
    std::vector<int> depth(Records().size(), -1); // -2 while on the current path
    std::function<int(std::size_t)> levels = [&](std::size_t i) {
        // Reaching a record that is still on the current path means a cycle. The exception escapes
        // the test body and fails the test.
        if (depth[i] == -2)
            throw std::logic_error("circular chain through " + Records()[i].name);
        if (depth[i] >= 0)
            return depth[i];
        depth[i] = -2;
        // A record whose materials have no builder has depth 0. Each built material adds one to
        // the depth of that material's own builder.
        int deepest = 0;
        for (const Material& m : Records()[i].materials) {
            const auto b = builders.find(NameOf(Filled().strItemNames[static_cast<std::size_t>(m.typeId)]));
            if (b != builders.end())
                deepest = std::max(deepest, 1 + levels(b->second));
        }
        return depth[i] = deepest;
    };
    int deepest = 0;
    // Every record is tried as a starting point, and the memo keeps each record to one walk.
    for (std::size_t i = 0; i < Records().size(); ++i)
        deepest = std::max(deepest, levels(i));
    EXPECT_GE(deepest, 2); // second-tech goods are built from built goods
    EXPECT_LE(deepest, 3);
}

TEST(CatalogueContent, SearchesFindWholeFamilies)
{
    std::size_t afterburner = 0, tenMN = 0, armor = 0;
    for (const Record& r : Records()) {
        const std::string name = Lower(r.name);
        afterburner += name.find("afterburner") != std::string::npos;
        // rfind from position 0 only matches at the start, so this counts names beginning with
        // "10mn".
        tenMN += name.rfind("10mn", 0) == 0;
        armor += name.find("armor") != std::string::npos;
    }
    EXPECT_GE(afterburner, 6u);
    EXPECT_GE(tenMN, 2u);
    EXPECT_GE(armor, 20u);
}

} // namespace
