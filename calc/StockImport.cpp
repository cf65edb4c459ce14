#include "calc/StockImport.h"

#include <algorithm>
#include <optional>

#include "calc/ItemLookup.h"
#include "calc/PriceImport.h"
#include "storage/TableText.h"

namespace brenta::stockimport {

namespace {

bool ReadsAsNumber(std::string_view cell)
{
    return storage::CellNumber(cell, NumberFormat::FromDecimalSeparator('.')).has_value()
        || storage::CellNumber(cell, NumberFormat::FromDecimalSeparator(',')).has_value();
}

std::string Trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

// Where a line's item and quantity are.
struct Cells {
    std::string key; // the item as written; empty when the line names none
    std::string figure; // the quantity as written; empty when it gives none
    std::optional<std::int32_t> item;
};

Cells SplitCells(const std::vector<std::string>& cells, const Catalogue& cat, const items::NameIndex& names)
{
    Cells out;
    const auto filled = [](const std::string& c) { return !c.empty(); };
    const auto first = std::find_if(cells.begin(), cells.end(), filled);
    const auto last = std::find_if(cells.rbegin(), cells.rend(), filled);
    if (first == cells.end())
        return out;
    out.key = *first;
    if (&*last != &*first)
        out.figure = *last;
    out.item = items::ItemOf(out.key, cat, names);
    return out;
}

// A line of one cell: the name, then the number after the space that leaves the
// longest item name before it; without such a space, the number after the last
// space that is followed by one.
Cells SplitSpaces(const std::string& cell, const Catalogue& cat, const items::NameIndex& names)
{
    Cells numbered;
    for (std::size_t at = cell.rfind(' '); at != std::string::npos && at > 0; at = cell.rfind(' ', at - 1)) {
        const std::string name = Trimmed(std::string_view(cell).substr(0, at));
        const std::string figure = Trimmed(std::string_view(cell).substr(at + 1));
        if (name.empty() || figure.empty() || !ReadsAsNumber(figure))
            continue;
        if (const auto item = items::ItemOf(name, cat, names))
            return Cells{name, figure, item};
        if (numbered.key.empty())
            numbered = Cells{name, figure, std::nullopt};
    }
    if (!numbered.key.empty())
        return numbered;
    Cells whole;
    whole.key = cell;
    whole.item = items::ItemOf(cell, cat, names);
    return whole;
}

std::string Joined(const std::vector<std::string>& cells, char separator)
{
    std::string text;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (k > 0)
            text += separator ? separator : ' ';
        text += cells[k];
    }
    return Trimmed(text);
}

} // namespace

Stock Read(std::string_view text, const Catalogue& cat, const NumberFormat& locale)
{
    return Read(text, cat, items::NameIndex(cat), locale);
}

Stock Read(std::string_view text, const Catalogue& cat, const items::NameIndex& names, const NumberFormat& locale)
{
    const storage::Table table = storage::ReadTable(text);
    Stock stock;

    std::vector<Cells> rows(table.rows.size());
    std::vector<std::string_view> figures;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const storage::TableRow& row = table.rows[r];
        if (!row.problem.empty())
            continue;
        // A line without the separator the others use may still part its name and
        // quantity with spaces.
        const auto filled
            = std::count_if(row.cells.begin(), row.cells.end(), [](const std::string& c) { return !c.empty(); });
        if (filled == 1) {
            const auto only = std::find_if(
                row.cells.begin(), row.cells.end(), [](const std::string& c) { return !c.empty(); });
            rows[r] = SplitSpaces(*only, cat, names);
        } else {
            rows[r] = SplitCells(row.cells, cat, names);
        }
        if (!rows[r].figure.empty())
            figures.push_back(rows[r].figure);
    }
    // A first line of words that names no item: the columns' names. A line of one
    // cell may still give a number after a space ("Unobtainium 500"): that line
    // names an item the catalogue lacks, and is listed as a problem, not skipped.
    if (!table.rows.empty() && table.rows.front().problem.empty()) {
        const std::vector<std::string>& cells = table.rows.front().cells;
        stock.header = std::none_of(cells.begin(), cells.end(), ReadsAsNumber)
            && std::none_of(cells.begin(), cells.end(),
                [&](const std::string& c) { return items::ItemOf(c, cat, names).has_value(); })
            && !rows.front().item && !ReadsAsNumber(rows.front().figure);
        if (stock.header && !rows.front().figure.empty())
            figures.erase(figures.begin());
    }
    const NumberFormat fmt = storage::DecideDecimals(figures, locale).fmt;

    for (std::size_t r = stock.header ? 1 : 0; r < table.rows.size(); ++r) {
        const storage::TableRow& row = table.rows[r];
        const Cells& cells = rows[r];
        const auto problem = [&](std::string why) {
            stock.problems.push_back(Problem{row.line, Joined(row.cells, table.separator), std::move(why)});
        };
        if (!row.problem.empty()) {
            problem(row.problem);
            continue;
        }
        if (cells.key.empty()) {
            problem("no item is named");
            continue;
        }
        if (cells.figure.empty()) {
            problem(cells.item ? "no quantity is given" : "no item of that name, and no quantity");
            continue;
        }
        if (!cells.item) {
            problem("no item is named \"" + cells.key + "\"");
            continue;
        }
        const std::optional<double> quantity = storage::CellNumber(cells.figure, fmt);
        if (!quantity) {
            problem("\"" + cells.figure + "\" is not a quantity");
            continue;
        }
        if (*quantity < 0) {
            problem("the quantity " + cells.figure + " is negative");
            continue;
        }
        if (*quantity > priceimport::kMaxPrice) {
            problem("the quantity " + cells.figure + " is above the largest the project shows ("
                + numbers::ToText(priceimport::kMaxPrice, fmt) + ")");
            continue;
        }
        stock.entries.push_back(Entry{
            row.line, *cells.item, cat.strItemNames[static_cast<std::size_t>(*cells.item)], *quantity + 0.0});
    }
    return stock;
}

void Apply(const Stock& read, std::map<std::int32_t, double>& stock)
{
    std::map<std::int32_t, double> pasted;
    for (const Entry& entry : read.entries)
        pasted[entry.typeId] += entry.quantity;
    for (const auto& [typeId, quantity] : pasted) {
        if (quantity > 0)
            stock[typeId] = quantity;
        else
            stock.erase(typeId);
    }
}

} // namespace brenta::stockimport
