#pragma once

// The catalogue content as compiled-in tables. CatalogueData.cpp is generated in the
// build tree from catalogue/data by tools/embed_catalogue whenever a data file
// changes; only Catalogue's loaders read these tables.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "catalogue/Catalogue.h"

namespace brenta::catalogue_data {

struct ItemRow {
    std::int32_t typeId;
    TextPlace displayName; // in kText: kind prefix, one space, item name; kept byte for byte
    double defaultPrice;
};

struct BatchRow {
    std::int32_t blueprintTypeId;
    std::int16_t batchSize;
};

// The text every record and name below lies in.
extern const std::string_view kText;
inline std::string_view TextAt(TextPlace place) { return kText.substr(place.begin, place.size); }

// Blueprint record i (in kText), in catalogue order, and the type ID in its field 1.
extern const std::array<TextPlace, kBlueprintCount> kBlueprintRecords;
extern const std::array<std::int32_t, kBlueprintCount> kBlueprintTypeIds;
// Every named item with its default price; every blueprint with its batch size.
extern const std::span<const ItemRow> kItems;
extern const std::span<const BatchRow> kBatchSizes;
// The same figures by type ID, 0 where the rows give none, for the catalogue to
// read in place: each item's default price, each blueprint's index and batch size.
extern const std::span<const double> kDefaultPriceByTypeId;
extern const std::span<const std::int16_t> kBlueprintIndexByTypeId;
extern const std::span<const std::int16_t> kBatchSizeByTypeId;

} // namespace brenta::catalogue_data
