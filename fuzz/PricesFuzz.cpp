// The prices file reader, applied over the shipped default prices as start-up does,
// and the file written from what it read read back again.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "catalogue/Catalogue.h"
#include "fuzz/FuzzCheck.h"
#include "storage/PricesFile.h"

using namespace brenta;

namespace {

const SlotTable<double>& Defaults()
{
    static const SlotTable<double> prices = [] {
        Catalogue c;
        c.DimArrays();
        c.LoadMatNames();
        c.LoadDefaultPrices();
        return c.dblPrices;
    }();
    return prices;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view content = fuzz::Text(data, size);
    const SlotTable<double>& defaults = Defaults();
    for (const NumberFormat& fmt : fuzz::kFormats) {
        // A fresh table of the defaults for each input: a copy shares every page.
        SlotTable<double> prices = defaults;
        storage::ApplyPrices(content, prices, fmt);
        fuzz::Check(prices.size() == defaults.size(), "the price table keeps its size");

        // Every price the file changed is finite and survives a save and a start.
        // Only the pages the file wrote to can hold a changed price.
        std::vector<std::size_t> changed;
        for (const std::size_t id : prices.SlotsSet()) {
            if (std::memcmp(&prices[id], &defaults[id], sizeof(double)) == 0)
                continue;
            fuzz::Check(std::isfinite(prices[id]), "a price read is finite");
            changed.push_back(id);
        }
        if (changed.empty())
            continue;
        // Only the changed items are named, so the file holds just their lines.
        ItemNames names(changed.back() + 1);
        for (std::size_t id : changed)
            names.Set(id, "x");
        SlotTable<double> reread(defaults.size(), 0.0);
        storage::ApplyPrices(storage::PricesText(names, prices, fmt), reread, fmt);
        for (std::size_t id : changed)
            fuzz::Check(numbers::ToText(reread[id], fmt) == numbers::ToText(prices[id], fmt),
                "a saved price reads back to the same text");
    }
    return 0;
}
