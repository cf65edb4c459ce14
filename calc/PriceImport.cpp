/*
 * Reads a price table's text into a Preview of what an import would change, and writes a table it
 * can read back. Read parses rows, looks for a header among the first lines, reduces each row to
 * an item cell and a price cell, and decides the decimal separator from all price cells at once.
 * It then checks each row in turn, sorting it into matched, unreadable or unknown, and a later
 * line for an item replaces an earlier one. Apply writes the matches into a price table; ExportCsv
 * writes the shape Read recognises.
 */
#include "calc/PriceImport.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "base/Failure.h"
#include "base/Table.h"
#include "base/Text.h"
#include "calc/AutoPrice.h"
#include "calc/ItemLookup.h"
#include "storage/TableText.h"

namespace brenta::priceimport {

namespace {

using items::ItemOf;
using items::NameIndex;

// A price cell's figure: the cell without the currency a formatted cell may show
// after it ("1,250.00 ISK").
std::string_view Figure(std::string_view cell)
{
    // The suffix is compared ignoring case, and the spaces before it go too: "1,250.00 ISK" gives
    // "1,250.00".
    constexpr std::string_view kCurrency = "isk";
    if (cell.size() >= kCurrency.size()
        && text::EqualsIgnoringCase(cell.substr(cell.size() - kCurrency.size()), kCurrency)) {
        cell.remove_suffix(kCurrency.size());
        while (!cell.empty() && cell.back() == ' ')
            cell.remove_suffix(1);
    }
    return cell;
}

// A cell counts as a number when either decimal convention reads it; header and title rows may
// hold no such cell.
bool ReadsAsNumber(std::string_view cell)
{
    return storage::CellNumber(cell, NumberFormat::FromDecimalSeparator('.')).has_value()
        || storage::CellNumber(cell, NumberFormat::FromDecimalSeparator(',')).has_value();
}

std::string_view Trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool AllDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The column names a header may give, folded to lower case. A price column is also
// any name that holds "price" or "preis" ("Unit Price", "Stückpreis").
struct ColumnName {
    std::string_view word;
    ColumnRole role;
};
// Matched whole after case folding and trimming, before the substring rule for prices. Other
// columns take no part in item or price, but their role keeps them out of the fallback for unnamed
// columns.
constexpr ColumnName kColumnNames[] = {
    {"type id", ColumnRole::TypeId},
    {"typeid", ColumnRole::TypeId},
    {"type_id", ColumnRole::TypeId},
    {"type-id", ColumnRole::TypeId},
    {"id", ColumnRole::TypeId},
    {"item id", ColumnRole::TypeId},
    {"typ-id", ColumnRole::TypeId},
    {"typ id", ColumnRole::TypeId},
    {"typid", ColumnRole::TypeId},
    {"artikel-id", ColumnRole::TypeId},
    {"name", ColumnRole::Name},
    {"item", ColumnRole::Name},
    {"item name", ColumnRole::Name},
    {"type", ColumnRole::Name},
    {"type name", ColumnRole::Name},
    {"material", ColumnRole::Name},
    {"artikel", ColumnRole::Name},
    {"bezeichnung", ColumnRole::Name},
    {"gegenstand", ColumnRole::Name},
    {"typ", ColumnRole::Name},
    {"quantity", ColumnRole::Other},
    {"qty", ColumnRole::Other},
    {"amount", ColumnRole::Other},
    {"count", ColumnRole::Other},
    {"menge", ColumnRole::Other},
    {"anzahl", ColumnRole::Other},
    {"note", ColumnRole::Other},
    {"notes", ColumnRole::Other},
    {"comment", ColumnRole::Other},
    {"notiz", ColumnRole::Other},
    {"notizen", ColumnRole::Other},
    {"bemerkung", ColumnRole::Other},
    {"kommentar", ColumnRole::Other},
};

// Where a line's item and price are: cells by index.
struct Columns {
    std::optional<std::size_t> name;
    std::optional<std::size_t> id;
    std::optional<std::size_t> price;
};

Columns HeaderColumns(const std::vector<std::string>& header)
{
    Columns columns;
    std::vector<ColumnRole> roles;
    roles.reserve(header.size());
    for (const std::string& cell : header)
        roles.push_back(RoleOfColumn(cell));
    for (std::size_t k = 0; k < header.size(); ++k) {
        // The first column of each role wins; a later one of the same role is ignored.
        std::optional<std::size_t>* slot = roles[k] == ColumnRole::Price ? &columns.price
            : roles[k] == ColumnRole::TypeId                             ? &columns.id
            : roles[k] == ColumnRole::Name                               ? &columns.name
                                                                         : nullptr;
        if (slot && !*slot)
            *slot = k;
    }
    // A column of no known role: the item (unless a type ID column names it), and
    // the price the last of them.
    const auto unnamed = [&](std::size_t k) { return roles[k] == ColumnRole::None; };
    // The first unnamed column becomes the item only when neither a name nor a type ID column was
    // found.
    for (std::size_t k = 0; k < header.size() && !columns.name && !columns.id; ++k)
        if (unnamed(k))
            columns.name = k;
    // Counted down from the last column, skipping the item column chosen above: for a header
    // "Item, Stock, Cost" the name is column 0 and the price column 2, Stock and Cost both being
    // unnamed.
    for (std::size_t k = header.size(); k-- > 0 && !columns.price;)
        if (unnamed(k) && k != columns.name)
            columns.price = k;
    return columns;
}

bool IsExportHeader(const std::vector<std::string>& cells, char separator)
{
    // Exactly the header ExportCsv writes, and only with a comma separator.
    return separator == ',' && cells.size() == 3 && text::EqualsIgnoringCase(cells[0], "Name")
        && text::EqualsIgnoringCase(cells[1], "Type ID") && text::EqualsIgnoringCase(cells[2], "Price");
}

struct Cells {
    const std::string* key = nullptr; // the item as named
    const std::string* price = nullptr;
};

const std::string* CellAt(const std::vector<std::string>& cells, std::optional<std::size_t> k)
{
    // Nullptr for a column the header lacks, a row too short to reach it, or an empty cell.
    return k && *k < cells.size() && !cells[*k].empty() ? &cells[*k] : nullptr;
}

Cells CellsOf(const storage::TableRow& row, const std::optional<Columns>& columns, const Catalogue& cat,
    const NameIndex& names)
{
    Cells cells;
    if (columns) {
        // A type ID column names the item; its name column only where it is empty.
        cells.key = CellAt(row.cells, columns->id);
        if (!cells.key)
            cells.key = CellAt(row.cells, columns->name);
        cells.price = CellAt(row.cells, columns->price);
        return cells;
    }
    // The shape of the program's own export: name, its type ID, price.
    if (row.cells.size() == 3 && !row.cells[0].empty() && AllDigits(row.cells[1])) {
        const std::optional<std::int32_t> named = ItemOf(row.cells[0], cat, names);
        // The name and the type ID must both lead to the same item; otherwise the row falls
        // through to the general rule below.
        if (named && ItemOf(row.cells[1], cat, names) == named) {
            cells.key = &row.cells[0];
            cells.price = CellAt(row.cells, 2);
            return cells;
        }
    }
    const auto filled = [](const std::string& c) { return !c.empty(); };
    const auto first = std::find_if(row.cells.begin(), row.cells.end(), filled);
    const auto last = std::find_if(row.cells.rbegin(), row.cells.rend(), filled);
    // Without a header the first filled cell is the item and the last filled cell the price; a row
    // with no filled cell gives neither.
    if (first == row.cells.end())
        return cells;
    cells.key = &*first;
    // Addresses are compared because last is a reverse iterator; a row with one filled cell names
    // an item but gives no price, which Read reports.
    if (&*last != &*first)
        cells.price = &*last;
    return cells;
}

// How many of the first lines a header may lie on (titles above it).
constexpr std::size_t kHeaderLines = 5;

struct HeaderFound {
    std::size_t row = 0;
    bool found = false;
    std::size_t titles = 0; // without a header: the rows of one cell of words at the top
};

// The row that names the columns: among the first few, above any that holds a
// number or names an item, the first with a cell of a known role; else the first
// row when it holds words in two cells or more. Without a header, rows of one
// cell of words at the top are titles.
HeaderFound FindHeader(const storage::Table& table, const Catalogue& cat, const NameIndex& names)
{
    const auto filledCells = [](const storage::TableRow& row) {
        return std::count_if(row.cells.begin(), row.cells.end(), [](const std::string& c) { return !c.empty(); });
    };
    const auto words = [&](const storage::TableRow& row) {
        return row.problem.empty() && std::none_of(row.cells.begin(), row.cells.end(), ReadsAsNumber)
            && std::none_of(row.cells.begin(), row.cells.end(),
                [&](const std::string& c) { return ItemOf(c, cat, names).has_value(); });
    };
    for (std::size_t r = 0; r < table.rows.size() && r < kHeaderLines; ++r) {
        const storage::TableRow& row = table.rows[r];
        // The search stops at the first row with a problem, a number or an item name, so a header
        // is only found above the data.
        if (!words(row))
            break;
        // A title holds one cell ("Preisliste"); column names are two or more.
        const bool named
            = filledCells(row) >= 2 && std::any_of(row.cells.begin(), row.cells.end(), [](const std::string& c) {
                  const ColumnRole role = RoleOfColumn(c);
                  return role == ColumnRole::Name || role == ColumnRole::TypeId || role == ColumnRole::Price;
              });
        if (named)
            return {r, true};
    }
    // Only the first row is checked here: words in two cells make it a header even with no known
    // column name, and HeaderColumns then places item and price by the unnamed rule.
    if (!table.rows.empty() && words(table.rows.front()) && filledCells(table.rows.front()) >= 2)
        return {0, true};
    HeaderFound none;
    // Titles are counted only when no header is found, each a row of exactly one filled cell of
    // words, up to kHeaderLines.
    while (none.titles < table.rows.size() && none.titles < kHeaderLines && words(table.rows[none.titles])
        && filledCells(table.rows[none.titles]) == 1)
        ++none.titles;
    return none;
}

} // namespace

ColumnRole RoleOfColumn(std::string_view header)
{
    const std::string word = text::FoldCase(std::string(Trimmed(header)));
    for (const ColumnName& name : kColumnNames)
        if (word == name.word)
            return name.role;
    // Reached only when no listed name matches whole; a header matching nothing is None, which
    // HeaderColumns treats as unnamed.
    if (word.find("price") != std::string::npos || word.find("preis") != std::string::npos)
        return ColumnRole::Price;
    return ColumnRole::None;
}

std::size_t Preview::Changes() const
{
    // Counts matches whose new price differs from the stored one; a line repeating the stored
    // price is matched but no change.
    return static_cast<std::size_t>(
        std::count_if(matched.begin(), matched.end(), [](const Match& m) { return m.newPrice != m.oldPrice; }));
}

Preview Read(
    std::string_view text, const Catalogue& cat, const NumberFormat& locale, std::optional<char> decimalMark)
{
    // Builds a NameIndex for this one call; the overload below lets a caller reuse one across
    // reads.
    return Read(text, cat, NameIndex(cat), locale, decimalMark);
}

Preview Read(std::string_view text, const Catalogue& cat, const NameIndex& names, const NumberFormat& locale,
    std::optional<char> decimalMark)
{
    const storage::Table table = storage::ReadTable(text);
    Preview preview;
    preview.separator = table.separator;

    std::size_t first = 0;
    std::optional<Columns> columns;
    bool exportHeader = false;
    // With a header, data starts on the next row and rows above it are neither read nor reported;
    // without one, the title rows are skipped.
    if (const HeaderFound header = FindHeader(table, cat, names); header.found) {
        const std::vector<std::string>& cells = table.rows[header.row].cells;
        preview.header = true;
        preview.headerLine = table.rows[header.row].line;
        columns = HeaderColumns(cells);
        // Only a header on the first row can mark the program's own export.
        exportHeader = header.row == 0 && IsExportHeader(cells, table.separator);
        first = header.row + 1;
    } else {
        preview.titleLines = header.titles;
        first = header.titles;
    }

    // Indexed by table row; rows before first or with a problem keep empty Cells.
    std::vector<Cells> rows(table.rows.size());
    std::vector<std::string_view> figures;
    std::vector<std::size_t> figureRow;
    for (std::size_t r = first; r < table.rows.size(); ++r) {
        if (!table.rows[r].problem.empty())
            continue;
        rows[r] = CellsOf(table.rows[r], columns, cat, names);
        if (rows[r].price) {
            // Every price cell, currency stripped, goes into one decision, so the whole table is
            // read with one separator.
            figures.push_back(Figure(*rows[r].price));
            figureRow.push_back(r);
        }
    }
    const storage::DecimalConvention decimals = storage::DecideDecimals(figures, locale);
    NumberFormat fmt = decimals.fmt;
    // The export header forces dot decimals; otherwise the source follows what DecideDecimals
    // reports, and only a guess records the first ambiguous figure's line, item, text and its
    // reading under each separator.
    if (exportHeader) {
        fmt = numbers::kDotFormat;
        preview.decimalSource = DecimalSource::Export;
    } else if (decimals.fromFigures) {
        preview.decimalSource = DecimalSource::Figures;
    } else if (decimals.points > 0) {
        preview.decimalSource = DecimalSource::EvenSplit;
    } else if (decimals.firstAmbiguous) {
        preview.decimalSource = DecimalSource::Guess;
        const std::size_t r = figureRow[*decimals.firstAmbiguous];
        const std::string_view figure = figures[*decimals.firstAmbiguous];
        preview.ambiguity = Ambiguity{table.rows[r].line, rows[r].key ? *rows[r].key : std::string(),
            std::string(figure), *storage::CellNumber(figure, NumberFormat::FromDecimalSeparator('.')),
            *storage::CellNumber(figure, NumberFormat::FromDecimalSeparator(','))};
    }
    // A player's choice of '.' or ',' overrides every other source, the export header included;
    // any other character is ignored.
    if (decimalMark && (*decimalMark == '.' || *decimalMark == ',')) {
        fmt = NumberFormat::FromDecimalSeparator(*decimalMark);
        preview.decimalSource = DecimalSource::Chosen;
    }
    preview.decimalMark = fmt.decSep;
    preview.decimalFromFigures = preview.decimalSource == DecimalSource::Figures;

    // The entry of each item in matched, so a later line replaces an earlier one.
    std::unordered_map<std::int32_t, std::size_t> entryOf;
    std::vector<bool> replaced;
    // Each row gets at most one outcome, the checks running in this order: row problem, no item
    // cell, no price cell, not a number, negative, above kMaxPrice, unknown item.
    for (std::size_t r = first; r < table.rows.size(); ++r) {
        const storage::TableRow& row = table.rows[r];
        const Cells& cells = rows[r];
        if (!row.problem.empty()) {
            preview.unreadable.push_back({row.line, row.problem});
            continue;
        }
        if (!cells.key) {
            preview.unreadable.push_back({row.line, "no item is named"});
            continue;
        }
        if (!cells.price) {
            preview.unreadable.push_back({row.line, "no price is given for \"" + *cells.key + "\""});
            continue;
        }
        // Read with the one format decided above, after the currency suffix is stripped as it was
        // for the decision.
        const std::optional<double> price = storage::CellNumber(Figure(*cells.price), fmt);
        if (!price) {
            preview.unreadable.push_back({row.line, "\"" + *cells.price + "\" is not a price"});
            continue;
        }
        if (*price < 0) {
            preview.unreadable.push_back({row.line, "the price " + *cells.price + " is negative"});
            continue;
        }
        if (*price > kMaxPrice) {
            preview.unreadable.push_back({row.line,
                "the price " + *cells.price + " is above the largest price the sheet shows ("
                    + numbers::ToText(kMaxPrice, fmt) + ")"});
            continue;
        }
        const std::optional<std::int32_t> item = ItemOf(*cells.key, cat, names);
        if (!item) {
            preview.unknown.push_back({row.line, *cells.key});
            continue;
        }
        const auto slot = static_cast<std::size_t>(*item);
        // Adding 0.0 turns a -0.0, which passed the negative check, into +0.
        Match match{row.line, *item, cat.strItemNames[slot], At(cat.dblPrices, *item), *price + 0.0};
        if (const auto it = entryOf.find(*item); it != entryOf.end()) {
            replaced[it->second] = true;
            preview.replaced.push_back({preview.matched[it->second].line, row.line, match.name});
        }
        // entryOf points at the newest entry, so a third line for the item replaces the second.
        entryOf[*item] = preview.matched.size();
        preview.matched.push_back(std::move(match));
        replaced.push_back(false);
    }
    // Records were added in order of the later line; here they are sorted by their line field.
    std::sort(preview.replaced.begin(), preview.replaced.end(),
        [](const Replaced& a, const Replaced& b) { return a.line < b.line; });
    // Drops replaced entries in place, keeping the order of the rest; entryOf's indexes no longer
    // hold after this.
    std::size_t kept = 0;
    for (std::size_t k = 0; k < preview.matched.size(); ++k)
        if (!replaced[k]) {
            if (k != kept)
                preview.matched[kept] = std::move(preview.matched[k]);
            ++kept;
        }
    preview.matched.resize(kept);
    return preview;
}

void Apply(const Preview& preview, SlotTable<double>& prices)
{
    for (const Match& match : preview.matched) {
        // A type ID outside the price table throws; the prices of matches before it are already
        // written.
        if (match.typeId < 0 || static_cast<std::size_t>(match.typeId) >= prices.size())
            throw Failure("No price for type ID " + numbers::IntText(match.typeId));
        prices.Set(static_cast<std::size_t>(match.typeId), match.newPrice);
    }
}

std::string ExportCsv(const Catalogue& cat)
{
    // The header IsExportHeader recognises, so reading this file back uses dot decimals unless the
    // player picks a mark.
    std::string csv = "Name,Type ID,Price\r\n";
    for (std::size_t id = 0; id < cat.strItemNames.size(); ++id) {
        const std::string& name = cat.strItemNames[id];
        // Items without a name are left out; ItemOf would not find them by ID either.
        if (name.empty())
            continue;
        csv += storage::CsvField(name);
        csv += ',';
        csv += numbers::IntText(static_cast<std::int64_t>(id));
        csv += ',';
        // Dot format always, matching the decimals Read forces for this header.
        csv += numbers::ToText(At(cat.dblPrices, static_cast<std::int64_t>(id)), numbers::kDotFormat);
        csv += "\r\n";
    }
    return csv;
}

} // namespace brenta::priceimport
