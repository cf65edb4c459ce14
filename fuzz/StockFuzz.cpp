// The stock pasted from a spreadsheet or a game window, read against the
// compiled-in catalogue and applied to a stock on hand: every line with text is an
// entry or a problem, never dropped, and the stock applied holds only positive
// quantities.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "calc/ItemLookup.h"
#include "calc/PriceImport.h"
#include "calc/StockImport.h"
#include "catalogue/Catalogue.h"
#include "fuzz/FuzzCheck.h"
#include "storage/TableText.h"

using namespace brenta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Catalogue cat = Catalogue::Compiled();
    // The catalogue's names indexed once, not for every input.
    static const items::NameIndex names(cat);
    const std::string_view text = fuzz::Text(data, size);

    // The lines the paste holds text on, as the table reader has them.
    const storage::Table table = storage::ReadTable(text);

    for (const NumberFormat& fmt : fuzz::kFormats) {
        const stockimport::Stock read = stockimport::Read(text, cat, names, fmt);

        // Entries and problems merged in line order are the table's rows, the
        // header aside: each row once.
        std::vector<std::size_t> lines;
        std::size_t e = 0;
        std::size_t p = 0;
        while (e < read.entries.size() || p < read.problems.size()) {
            const bool entry = p == read.problems.size()
                || (e < read.entries.size() && read.entries[e].line < read.problems[p].line);
            lines.push_back(entry ? read.entries[e++].line : read.problems[p++].line);
        }
        const std::size_t first = read.header ? 1 : 0;
        fuzz::Check(!read.header || !table.rows.empty(), "a header is a line of the paste");
        bool same = lines.size() + first == table.rows.size();
        for (std::size_t k = 0; same && k < lines.size(); ++k)
            same = lines[k] == table.rows[k + first].line;
        fuzz::Check(same, "every line with text is an entry or a problem, once, in line order");

        for (const stockimport::Entry& entry : read.entries) {
            fuzz::Check(
                std::isfinite(entry.quantity) && entry.quantity >= 0 && entry.quantity <= priceimport::kMaxPrice,
                "a quantity taken is one the project shows");
            fuzz::Check(entry.typeId > 0 && static_cast<std::size_t>(entry.typeId) < cat.strItemNames.size()
                    && entry.name == cat.strItemNames[static_cast<std::size_t>(entry.typeId)]
                    && !entry.name.empty(),
                "an entry is a named item");
        }
        for (const stockimport::Problem& problem : read.problems)
            fuzz::Check(!problem.reason.empty(), "a problem says why");

        // A stock on hand of items the paste may or may not name.
        std::map<std::int32_t, double> stock{{34, 100}, {35, 0.5}, {11293, 7}};
        const std::map<std::int32_t, double> before = stock;
        stockimport::Apply(read, stock);
        for (const auto& [typeId, quantity] : stock)
            fuzz::Check(quantity > 0 && std::isfinite(quantity), "the stock holds no negative or zero quantity");
        for (const auto& [typeId, quantity] : before) {
            bool named = false;
            for (const stockimport::Entry& entry : read.entries)
                named = named || entry.typeId == typeId;
            fuzz::Check(named || stock.count(typeId) == 1, "an item the paste does not name keeps its stock");
        }
    }
    return 0;
}
