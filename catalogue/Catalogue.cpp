#include "catalogue/Catalogue.h"

#include "catalogue/CatalogueData.h"

#include <limits>

#include "base/Failure.h"

namespace brenta {

ItemKind KindOf(std::string_view displayName)
{
    static constexpr struct {
        std::string_view prefix;
        ItemKind kind;
    } kKinds[] = {
        {"[Raw]", ItemKind::Raw},
        {"[Item]", ItemKind::Item},
        {"[T1]", ItemKind::T1},
        {"[T2]", ItemKind::T2},
        {"[Ship]", ItemKind::Ship},
        {"[Skill]", ItemKind::Skill},
        {"[Comp]", ItemKind::Comp},
        {"[DC]", ItemKind::DC},
        {"[RAM]", ItemKind::RAM},
    };
    for (const auto& k : kKinds)
        if (displayName.starts_with(k.prefix))
            return k.kind;
    return ItemKind::Other;
}

OwnedRecords::OwnedRecords(std::initializer_list<OwnedRecord> records) : slots_(records.size(), 0)
{
    std::size_t index = 0;
    for (const OwnedRecord& record : records)
        (*this)[index++] = record;
}

OwnedRecord& OwnedRecords::operator[](std::size_t index)
{
    std::uint16_t& slot = slots_[index];
    if (slot == 0) {
        // Every slot given a record at most once, so the indexes can never outgrow 16
        // bits while the table has fewer slots than that.
        if (records_.size() > std::numeric_limits<std::uint16_t>::max())
            throw Failure("Too many owned records");
        records_.push_back(records_.front());
        slot = static_cast<std::uint16_t>(records_.size() - 1);
    }
    return records_[slot];
}

void OwnedRecords::Fill(const OwnedRecord& record)
{
    records_.assign(1, record);
    std::fill(slots_.begin(), slots_.end(), std::uint16_t{0});
}

// The loaders copy the compiled-in tables into the arrays; every type ID in the
// tables was checked against the arrays' bounds when the tables were built, and
// at() keeps a broken table from writing outside them all the same.

namespace data = catalogue_data;

namespace {

std::size_t Slot(std::int32_t typeId) { return static_cast<std::size_t>(typeId); }

// The slot of typeId in table; std::out_of_range outside it, as at() would be.
template <typename T>
std::size_t Slot(const SlotTable<T>& table, std::int32_t typeId)
{
    static_cast<void>(table.at(Slot(typeId)));
    return Slot(typeId);
}

template <typename T>
bool ReadInPlace(SlotTable<T>& table, std::span<const T> compiled)
{
    if (!table.Untouched() || table.size() != compiled.size())
        return false;
    table.ReadInPlace(compiled);
    return true;
}

} // namespace

void Catalogue::DimArrays()
{
    strBPs = BlueprintRecords(kBlueprintCount);
    bOwned.assign(kBlueprintCount, false);
    strOwned = OwnedRecords(kBlueprintCount);
    strItemNames = ItemNames(kTypeIdSlots);
    dblPrices = SlotTable<double>(kTypeIdSlots);
    intBPIndex = SlotTable<std::int16_t>(kTypeIdSlots);
    intBatchSize = SlotTable<std::int16_t>(kTypeIdSlots);
}

void Catalogue::LoadBPNames()
{
    // Read in place: the compiled-in records last as long as the program.
    if (strBPs.ReadInPlace(data::kText, data::kBlueprintRecords))
        return;
    for (std::size_t i = 0; i < data::kBlueprintRecords.size(); ++i)
        strBPs.View(i, data::TextAt(data::kBlueprintRecords[i]));
}

void Catalogue::LoadMatNames()
{
    // Read in place, as the records are.
    for (const data::ItemRow& row : data::kItems)
        strItemNames.View(Slot(row.typeId), data::TextAt(row.displayName));
}

// Straight after DimArrays a table reads the compiled-in table by type ID in place:
// the same figures the rows give, worked out when the program was compiled, so a
// start fills no thirty thousand slots. A table already written to gets the rows'
// figures slot by slot, over what it holds.

void Catalogue::LoadDefaultPrices()
{
    if (ReadInPlace(dblPrices, data::kDefaultPriceByTypeId))
        return;
    for (const data::ItemRow& row : data::kItems)
        dblPrices.Set(Slot(dblPrices, row.typeId), row.defaultPrice);
}

void Catalogue::LoadBPIndexMap()
{
    if (ReadInPlace(intBPIndex, data::kBlueprintIndexByTypeId))
        return;
    for (std::size_t i = 0; i < data::kBlueprintTypeIds.size(); ++i)
        intBPIndex.Set(Slot(intBPIndex, data::kBlueprintTypeIds[i]), static_cast<std::int16_t>(i));
}

void Catalogue::LoadBatchSizes()
{
    if (ReadInPlace(intBatchSize, data::kBatchSizeByTypeId))
        return;
    for (const data::BatchRow& row : data::kBatchSizes)
        intBatchSize.Set(Slot(intBatchSize, row.blueprintTypeId), row.batchSize);
}

Catalogue Catalogue::Compiled()
{
    Catalogue cat;
    cat.DimArrays();
    cat.LoadBPNames();
    cat.LoadMatNames();
    cat.LoadDefaultPrices();
    cat.LoadBPIndexMap();
    cat.LoadBatchSizes();
    return cat;
}

} // namespace brenta
