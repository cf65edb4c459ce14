/*
 * Tests that stockimport::Read turns pasted stock text into entries keyed by type ID, each with
 * its line number, plus a problem for each line it cannot read, and that stockimport::Apply writes
 * those entries into a stock map. Summary flattens a Stock into one short string, so each table
 * case is checked against a single expected text. The cases cover separators, name forms, number
 * conventions, headers and rejected lines. A second test checks a problem's line, text and reason,
 * and the size limit on input. A third checks how Apply totals, replaces and removes quantities.
 */
#include "calc/StockImport.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Failure.h"
#include "storage/TableText.h"

using namespace brenta;

namespace {

const Catalogue& Cat()
{
    static const Catalogue cat = Catalogue::Compiled();
    return cat;
}

// The two formats differ only in their decimal separator; cases often pair a paste with the format
// that disagrees with it, to show when the paste's own convention wins.
const NumberFormat kPoint = NumberFormat::FromDecimalSeparator('.');
const NumberFormat kComma = NumberFormat::FromDecimalSeparator(',');

constexpr std::int32_t kTritanium = 34;
constexpr std::int32_t kPyerite = 35;
constexpr std::int32_t kMexallon = 36;

// What a paste reads as, in a few words: "H" when a header was skipped, then
// "id=quantity@line" per entry, then "!line" per problem, in that order.
std::string Summary(const stockimport::Stock& s)
{
    // The order is fixed: the header mark, then all entries, then all problems.
    std::string out = s.header ? "H " : "";
    for (const auto& e : s.entries)
        out += std::to_string(e.typeId) + "=" + numbers::ToText(e.quantity, numbers::kDotFormat) + "@"
            + std::to_string(e.line) + " ";
    for (const auto& p : s.problems)
        out += "!" + std::to_string(p.line) + " ";
    // Dropping the trailing space means a Stock with no header, entries or problems summarises as
    // the empty string.
    if (!out.empty())
        out.pop_back();
    return out;
}

} // namespace

TEST(StockImport, ReadsEachLineOfAPaste)
{
    struct Case {
        const char* what;
        std::string text;
        NumberFormat locale;
        std::string expected;
    };
    const Case cases[] = {
        {"tabs, names with and without the kind prefix", "[Raw] Tritanium\t500\nPyerite\t20\n", kPoint,
            "34=500@1 35=20@2"},
        {"commas, any letter case", "tritanium,500\nPYERITE,20\n", kPoint, "34=500@1 35=20@2"},
        {"semicolons, a decimal comma under a point locale", "Tritanium;2,5\nPyerite;8\n", kPoint,
            "34=2.5@1 35=8@2"},
        {"the first and the last cell", "Tritanium\t\tHangar 2\t500\n", kPoint, "34=500@1"},
        {"spaces: the split that leaves the longest item name", "Tritanium 12 500\n", kPoint, "34=12500@1"},
        {"spaces after a name of several words", "100mm Reinforced Steel Plates I 5\n[Raw] Tritanium 7\n", kPoint,
            "11293=5@1 34=7@2"},
        {"a line without the others' separator parts its cells at a space", "Tritanium\t5\nPyerite 1 000\n",
            kPoint, "34=5@1 35=1000@2"},
        {"digit groups, decimal point", "Tritanium\t12,500.5\n", kComma, "34=12500.5@1"},
        {"digit groups, decimal comma", "Tritanium\t12.500,5\n", kPoint, "34=12500.5@1"},
        {"the convention follows the quantities as a whole", "Tritanium\t1.234,5\nPyerite\t1.234\n", kPoint,
            "34=1234.5@1 35=1234@2"},
        {"ambiguous quantities follow the locale", "Tritanium;1,234\n", kComma, "34=1.234@1"},
        {"type IDs", "34\t5\n11293 7\n", kPoint, "34=5@1 11293=7@2"},
        {"a header is skipped", "Item\tQuantity\nTritanium\t5\n", kPoint, "H 34=5@2"},
        {"a header of words parted by spaces", "Item Quantity\nTritanium 5\n", kPoint, "H 34=5@2"},
        {"blank lines are ignored, line numbers go on", "\n   \nTritanium,5\n\n,\nPyerite,x\n", kPoint,
            "34=5@3 !6"},
        {"zero and the largest quantity shown are taken", "Tritanium,0\nPyerite,999999999999999\n", kPoint,
            "34=0@1 35=999999999999999@2"},
        {"no item, no number, negative, too large, unknown type ID",
            "Tritanium,1\nUnobtainium,5\nPyerite\nUnobtainium\nTritanium,-1\nTritanium,1000000000000000\n"
            "Pyerite,abc\n99999,5\nTritanium,1e999\n",
            kPoint, "34=1@1 !2 !3 !4 !5 !6 !7 !8 !9"},
        // A first line that gives a number is no header, though its item is unknown.
        {"an unknown item on the first line", "Unobtainium 500\nTritanium 5\n", kPoint, "34=5@2 !1"},
        {"an unknown item on the first line, in cells", "Unobtainium\t500\nTritanium\t5\n", kPoint, "34=5@2 !1"},
        {"a quote never closed spoils its line", "Tritanium,1\n\"Pyerite,2\n", kPoint, "34=1@1 !2"},
        {"names whose catalogue form ends in a space: cells, spaces, quoted, the stock cell's shape",
            "[Item] Fulleroferrocene\t12\nMetallofullerene Plating 3\n\"Plutonium Metallofullerene \"\t4\n"
            "[Item] Fulleroferrocene \t5\n",
            kPoint, "16758=12@1 16727=3@2 17979=4@3 16758=5@4"},
        {"empty text", "", kPoint, ""},
    };
    // Every case reads against the same compiled catalogue; the case's description tags any
    // failure.
    for (const Case& c : cases)
        EXPECT_EQ(Summary(stockimport::Read(c.text, Cat(), c.locale)), c.expected) << c.what;
}

TEST(StockImport, AProblemKeepsItsLineAndSaysWhy)
{
    const stockimport::Stock s
        = stockimport::Read("Item;Quantity\nTritanium;5\nUnobtainium;3\nPyerite;-2\n", Cat(), kPoint);
    EXPECT_TRUE(s.header);
    ASSERT_EQ(s.entries.size(), 1u);
    // The entry carries the catalogue's name with its "[Raw] " prefix, though the paste left the
    // prefix out.
    EXPECT_EQ(s.entries[0].name, "[Raw] Tritanium");
    ASSERT_EQ(s.problems.size(), 2u);
    EXPECT_EQ(s.problems[0].line, 3u);
    // A problem keeps the line exactly as pasted, separator included.
    EXPECT_EQ(s.problems[0].text, "Unobtainium;3");
    EXPECT_EQ(s.problems[0].reason, "no item is named \"Unobtainium\"");
    EXPECT_EQ(s.problems[1].line, 4u);
    EXPECT_EQ(s.problems[1].reason, "the quantity -2 is negative");

    // Input one byte past storage::kMaxTableBytes throws Failure instead of being read, even when
    // it is only spaces.
    EXPECT_THROW(stockimport::Read(std::string(storage::kMaxTableBytes + 1, ' '), Cat(), kPoint), Failure);
}

TEST(StockImport, ApplyAddsUpTheLinesOfAnItemAndKeepsTheRest)
{
    // Two hangars of Tritanium, Pyerite gone, Mexallon not named.
    const stockimport::Stock s
        = stockimport::Read("Tritanium\t10\nPyerite\t0\ntritanium\t5.5\nUnobtainium\t9\n", Cat(), kPoint);
    // The paste names Tritanium twice, Pyerite at 0, an unknown item and no Mexallon.
    std::map<std::int32_t, double> stock{{kTritanium, 100}, {kPyerite, 50}, {kMexallon, 7}};
    stockimport::Apply(s, stock);
    // The two Tritanium lines add up (10 + 5.5 = 15.5) and replace the stored 100 instead of
    // adding to it. Pyerite at 0 is removed, Mexallon keeps 7, and the unknown item changes
    // nothing.
    EXPECT_EQ(stock, (std::map<std::int32_t, double>{{kTritanium, 15.5}, {kMexallon, 7}}));

    // An item at 0 in an empty stock does not enter it.
    std::map<std::int32_t, double> empty;
    // A quantity of 0 only removes an item; it never inserts one.
    stockimport::Apply(stockimport::Read("Pyerite\t0\n", Cat(), kPoint), empty);
    EXPECT_TRUE(empty.empty());
}
