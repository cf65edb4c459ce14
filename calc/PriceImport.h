#pragma once

// Prices to and from spreadsheets: a pasted or imported table of items and prices
// read into a preview (what would change, what matched nothing, what could not be
// read) that the player applies or drops, and every item's price written as CSV.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Numbers.h"
#include "calc/ItemLookup.h"
#include "catalogue/Catalogue.h"

namespace brenta::priceimport {

// The largest price taken: the largest whole number the standard number-to-text
// conversion writes in plain digits. A price box shows a price in that form, and
// holds only digits and a decimal separator, so every price at most this shows in
// its box and can be typed again as it stands; from 10^15 on it would be written
// in exponent form the box cannot hold.
inline constexpr double kMaxPrice = 999999999999999.0;

struct Match {
    std::size_t line = 0;
    std::int32_t typeId = 0;
    std::string name; // the item's display name
    double oldPrice = 0;
    double newPrice = 0;
};

struct Unknown {
    std::size_t line = 0;
    std::string name; // as the table writes it
};

struct Unreadable {
    std::size_t line = 0;
    std::string reason;
};

// A line whose item a later line names again: the later price is the one taken.
struct Replaced {
    std::size_t line = 0;
    std::size_t byLine = 0;
    std::string name; // the item's display name
};

// Where the decimal mark the prices are read with comes from.
enum class DecimalSource {
    Figures, // the figures that show a mark beyond doubt, most of them
    Export, // the header of ExportCsv: its "." whatever the locale
    Locale, // no figure shows a mark: the locale's
    EvenSplit, // as many figures show either mark: the locale's
    Guess, // every figure with a mark reads either way: the locale's, for the player to confirm
    Chosen, // the player's choice (Read's decimalMark)
};

// The first price that reads as a number under either mark, to different values
// ("2.125" is 2.125 or 2125), with both readings: what the choice changes.
struct Ambiguity {
    std::size_t line = 0;
    std::string item; // the item as the line names it
    std::string figure; // the price as written
    double withPoint = 0;
    double withComma = 0;
};

struct Preview {
    std::vector<Match> matched; // one per item, the last line naming it; in line order
    std::vector<Unknown> unknown;
    std::vector<Unreadable> unreadable;
    std::vector<Replaced> replaced; // in line order
    char separator = 0; // as storage::Table has it
    bool header = false; // a line named the columns and was skipped
    std::size_t headerLine = 0; // that line (lines above it are titles, skipped), 0 without one
    std::size_t titleLines = 0; // without a header: lines of one cell of words at the top, skipped
    char decimalMark = '.';
    bool decimalFromFigures = false; // else the locale's, the export's or the player's
    DecimalSource decimalSource = DecimalSource::Locale;
    // Set when no figure shows its mark beyond doubt and one reads either way,
    // whatever mark the prices were read with: the player has the choice.
    std::optional<Ambiguity> ambiguity;

    // The matched prices that differ from the item's price now.
    std::size_t Changes() const;
};

// Reads a table of prices against the catalogue. Each line names an item in one
// cell, by its display name with or without the kind prefix (letter case and outer
// spaces aside) or by its type ID, and gives its price in another.
//
// A header is a line among the first few, above every line that holds a number
// or names an item, with a cell that names a column (ColumnRole); lines above it
// are titles and skipped. Without one, a first line of two cells or more that
// holds no number and names no item is a header whose columns are guessed, and
// lines of one such cell at the top are titles and skipped. Under a header the item
// is the type ID column's cell (the name column's where that cell is empty), else
// the name column's, else the first column of no other role; the price is the
// price column's, else the last column of no other role. Without a header the item
// is a line's first filled cell and the price its last, except a line of three
// cells whose middle one is the type ID of the item the first names (ExportCsv's
// shape): its price is the third cell, and a line that leaves it empty gives none.
//
// The decimal mark: "." under ExportCsv's header; else the mark most price figures
// show beyond doubt (storage::DecideDecimals); else the locale's, with the first
// price that reads either way set as the ambiguity. decimalMark, when given, is
// the mark the player chose, and is used whatever the figures show.
//
// A price that is no number, negative, beyond the float range or above kMaxPrice
// is refused on its line. Nothing in the catalogue changes. A text over the
// readers' bound is a Failure.
Preview Read(std::string_view text, const Catalogue& cat, const NumberFormat& locale,
    std::optional<char> decimalMark = std::nullopt);
// The same with the catalogue's names already indexed, for a caller that reads many texts.
Preview Read(std::string_view text, const Catalogue& cat, const items::NameIndex& names,
    const NumberFormat& locale, std::optional<char> decimalMark = std::nullopt);

// What a header cell names: the recognised column names, English and German,
// letter case and outer spaces aside (docs/PRICE-IMPORT.md has the table).
enum class ColumnRole { None, Name, TypeId, Price, Other };
ColumnRole RoleOfColumn(std::string_view header);

// Stores every matched price in prices (by type ID).
void Apply(const Preview& preview, SlotTable<double>& prices);

// Every named item's display name, type ID and price as CSV: UTF-8, the header
// "Name,Type ID,Price", "." as the decimal point, RFC 4180 quoting, CR LF line
// ends, in type ID order. A price that is not finite is a Failure.
std::string ExportCsv(const Catalogue& cat);

} // namespace brenta::priceimport
