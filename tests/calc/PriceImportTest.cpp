/*
 * Tests the price import from several sides: reading pasted or exported tables into a preview,
 * applying that preview to a price table, exporting the catalogue as CSV, and naming header
 * columns. Most tests run priceimport::Read against the compiled catalogue under a locale whose
 * decimal separator is '.' or ','. The Summary helper folds a preview into one short string, so a
 * whole case fits on one table row. Read's preview also reports what it decided: the separator,
 * the header and its line, the decimal mark with its source, and any ambiguous figure for the
 * player to settle.
 */
#include "calc/PriceImport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Failure.h"
#include "storage/TableText.h"

using namespace brenta;

namespace {

// Built once on first call as a function-local static and shared by every test; tests that change
// prices or names copy it first so the other tests keep seeing the compiled values.
const Catalogue& Cat()
{
    static const Catalogue cat = Catalogue::Compiled();
    return cat;
}

// The two locales differ only in the decimal separator, so a case expecting the same result under
// both shows that the figures, not the locale, decided the mark.
const NumberFormat kPoint = NumberFormat::FromDecimalSeparator('.');
const NumberFormat kComma = NumberFormat::FromDecimalSeparator(',');

constexpr std::int32_t kTritanium = 34;
constexpr std::int32_t kPyerite = 35;
constexpr std::int32_t kPlates = 11293; // [T1] 100mm Reinforced Steel Plates I
constexpr std::int32_t kMexallon = 36;

// What a table reads as, in a few words: "id=price" per match, "?name" per unknown
// name, "!line" per unreadable line, "~line>line" per line replaced by a later one,
// in that order.
std::string Summary(const priceimport::Preview& p)
{
    // Sections come in a fixed order, matches to replacements. For example, matches for 34 at 5.5
    // and 35 at 8 give "34=5.5 35=8".
    std::string s;
    // Prices are written with numbers::kDotFormat, so the expected strings read the same whichever
    // locale the case uses.
    for (const auto& m : p.matched)
        s += std::to_string(m.typeId) + "=" + numbers::ToText(m.newPrice, numbers::kDotFormat) + " ";
    for (const auto& u : p.unknown)
        s += "?" + u.name + " ";
    for (const auto& u : p.unreadable)
        s += "!" + std::to_string(u.line) + " ";
    for (const auto& r : p.replaced)
        s += "~" + std::to_string(r.line) + ">" + std::to_string(r.byLine) + " ";
    // Each entry ends with a space, so the last one is dropped. An empty preview leaves s empty,
    // and the check keeps pop_back off an empty string.
    if (!s.empty())
        s.pop_back();
    return s;
}

} // namespace

TEST(PriceImport, ReadsEachLineOfATable)
{
    struct Case {
        const char* what;
        std::string text;
        NumberFormat locale;
        std::string expected;
    };
    const Case cases[] = {
        {"tabs, names with prefix", "[Raw] Tritanium\t5.5\n[Raw] Pyerite\t8\n", kPoint, "34=5.5 35=8"},
        {"commas, names without prefix, any case", "tritanium,5.5\nPYERITE,8\n", kPoint, "34=5.5 35=8"},
        {"semicolons and decimal commas under a point locale", "Tritanium;5,5\nPyerite;8\n", kPoint,
            "34=5.5 35=8"},
        {"digit groups, decimal point", "100mm Reinforced Steel Plates I\t21,704.25\n", kComma, "11293=21704.25"},
        {"digit groups, decimal comma", "100mm Reinforced Steel Plates I\t21.704,25\n", kPoint, "11293=21704.25"},
        {"ambiguous figures follow the locale (point)", "Tritanium,\"1,234\"\n", kPoint, "34=1234"},
        {"ambiguous figures follow the locale (comma)", "Tritanium;1,234\n", kComma, "34=1.234"},
        {"type IDs", "34,5\n11293,7\n", kPoint, "34=5 11293=7"},
        {"spaces, no-break spaces and apostrophes as digit groups",
            "Tritanium\t1 234,5\nPyerite\t2\xC2\xA0"
            "345\nMexallon\t3\xE2\x80\xAF"
            "456,25\nIsogen\t4'567,5\n",
            kPoint, "34=1234.5 35=2345 36=3456.25 37=4567.5"},
        {"the currency after a formatted price", "Tritanium\t1,250.00 ISK\nPyerite\t8isk\n", kComma,
            "34=1250 35=8"},
        {"spaces that are no digit groups", "Tritanium\t12 34\n", kPoint, "!1"},
        {"quoted cells", "\"[Raw] Tritanium\",\"5.5\"\n", kPoint, "34=5.5"},
        {"a header line is skipped", "Item\tPrice\nTritanium\t5\n", kPoint, "34=5"},
        {"the exported columns read back, name first", "Name,Type ID,Price\r\n[Raw] Tritanium,34,2.5\r\n", kPoint,
            "34=2.5"},
        {"under a header an unknown name falls back to the type ID", "Name,Type ID,Price\nRenamed,35,9\n", kPoint,
            "35=9"},
        {"header columns in any order", "Price;Item\n3;Pyerite\n", kPoint, "35=3"},
        {"unknown names and unknown type IDs", "Unobtainium,5\n99999,5\n2,5\n", kPoint, "?Unobtainium ?99999 ?2"},
        {"bad numbers, no price, negative and non-finite prices",
            "Tritanium,abc\nPyerite\nTritanium,-1\n"
            "Tritanium,1e999\nTritanium,inf\nTritanium,nan\nTritanium,1000000000000000\n",
            kPoint, "!1 !2 !3 !4 !5 !6 !7"},
        {"the largest price the sheet shows is taken", "Tritanium,999999999999999\n", kPoint,
            "34=999999999999999"},
        {"zero and negative zero are prices", "Tritanium,0\nPyerite,-0\n", kPoint, "34=0 35=0"},
        {"empty and blank lines give nothing, line numbers go on", "\n   \nTritanium,5\n\n,\nPyerite,x\n", kPoint,
            "34=5 !6"},
        {"a later line for the same item wins", "Tritanium,1\nPyerite,2\ntritanium,3\n", kPoint, "35=2 34=3 ~1>3"},
        {"a quote never closed spoils its line", "Tritanium,1\n\"Pyerite,2\n", kPoint, "34=1 !2"},
        {"empty text", "", kPoint, ""},
    };
    // The case's description is streamed into the failure message to name the case that failed.
    for (const Case& c : cases)
        EXPECT_EQ(Summary(priceimport::Read(c.text, Cat(), c.locale)), c.expected) << c.what;
}

TEST(PriceImport, PreviewSaysWhatItDecidedAndApplyStoresTheMatches)
{
    const priceimport::Preview p
        = priceimport::Read("Item;Price\nTritanium;5,5\nPyerite;1.234\nNothing;1\nPyerite;x\n", Cat(), kPoint);
    EXPECT_EQ(p.separator, ';');
    EXPECT_TRUE(p.header);
    EXPECT_EQ(p.decimalMark, ',');
    EXPECT_TRUE(p.decimalFromFigures);
    ASSERT_EQ(p.matched.size(), 2u);
    EXPECT_EQ(p.matched[0].line, 2u);
    EXPECT_EQ(p.matched[0].name, "[Raw] Tritanium");
    EXPECT_EQ(p.matched[0].oldPrice, Cat().dblPrices[kTritanium]);
    EXPECT_EQ(p.matched[1].newPrice, 1234);
    ASSERT_EQ(p.unknown.size(), 1u);
    EXPECT_EQ(p.unknown[0].line, 4u);
    ASSERT_EQ(p.unreadable.size(), 1u);
    EXPECT_EQ(p.unreadable[0].line, 5u);
    EXPECT_EQ(p.unreadable[0].reason, "\"x\" is not a price");

    // Apply writes into a copy of the catalogue's prices; a slot no matched line names, such as
    // the plates, keeps its old value.
    SlotTable<double> prices = Cat().dblPrices;
    priceimport::Apply(p, prices);
    EXPECT_EQ(prices[kTritanium], 5.5);
    EXPECT_EQ(prices[kPyerite], 1234);
    EXPECT_EQ(prices[kPlates], Cat().dblPrices[kPlates]);

    // A text one byte longer than storage::kMaxTableBytes throws Failure instead of returning a
    // preview.
    EXPECT_THROW(priceimport::Read(std::string(storage::kMaxTableBytes + 1, ' '), Cat(), kPoint), Failure);
}

TEST(PriceImport, ExportWritesEveryItemAndReadsBack)
{
    // A copy, so the changed prices and names stay out of the shared static catalogue.
    Catalogue cat = Cat();
    cat.dblPrices.Set(kTritanium, 1234567.25);
    cat.dblPrices.Set(kPyerite, 0.0001);
    // A name holding a comma and quotes: the export must quote the cell and double each inner
    // quote, as checked two lines below.
    cat.strItemNames.Set(kPlates, "[T1] Plates, \"Reinforced\"");
    const std::string csv = priceimport::ExportCsv(cat);
    EXPECT_TRUE(csv.starts_with("Name,Type ID,Price\r\n"));
    EXPECT_NE(csv.find("\r\n[Raw] Tritanium,34,1234567.25\r\n[Raw] Pyerite,35,0.0001\r\n"), std::string::npos);
    EXPECT_NE(csv.find("\r\n\"[T1] Plates, \"\"Reinforced\"\"\",11293,"), std::string::npos);
    // 914 line feeds are the header line plus one row for each of the 913 items matched on reading
    // back; every row ends in "\r\n".
    EXPECT_EQ(static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n')), 914u);

    // Read back under either locale, every item matches at its price.
    for (const NumberFormat& locale : {kPoint, kComma}) {
        const priceimport::Preview p = priceimport::Read(csv, cat, locale);
        EXPECT_EQ(p.matched.size(), 913u);
        EXPECT_TRUE(p.unknown.empty());
        EXPECT_TRUE(p.unreadable.empty());
        // Every slot starts at -1, so any named item that Apply failed to write would show up as a
        // mismatch in the loop below.
        SlotTable<double> prices(cat.dblPrices.size(), -1.0);
        priceimport::Apply(p, prices);
        for (std::size_t id = 0; id < prices.size(); ++id)
            if (!cat.strItemNames[id].empty()) {
                EXPECT_EQ(prices[id], cat.dblPrices[id]) << id;
            }
    }

    // A non-finite price makes the export throw rather than write a row that could not be read
    // back.
    cat.dblPrices.Set(kTritanium, std::numeric_limits<double>::infinity());
    EXPECT_THROW(priceimport::ExportCsv(cat), Failure);
}

// Tables as players have them: the item and the price found whatever else a line
// or a header holds.
TEST(PriceImport, FindsTheItemAndThePriceWhereTheTableHasThem)
{
    struct Case {
        const char* what;
        std::string text;
        NumberFormat locale;
        std::string expected;
    };
    // With a header, the Type ID column decides the item even when another cell names a different
    // item; a quantity column is never read as the price, so an empty price cell leaves the line
    // unreadable ("!2").
    const Case cases[] = {
        {"an empty price cell after the type ID gives no price", "[Raw] Isogen,37,\n[Raw] Pyerite,35,9\n", kPoint,
            "35=9 !1"},
        {"a middle cell that is no type ID of the item is no type ID", "Tritanium,5,6\n", kPoint, "34=6"},
        {"a type ID column is the item, a note naming another item aside",
            "Type ID;Price;Note\n34;5,25;cheap\n36;31,5;Tritanium\n99998;6;nothing\n", kPoint,
            "34=5.25 36=31.5 ?99998"},
        {"the name column where the type ID cell is empty", "Name,Type ID,Price\nPyerite,,9\n", kPoint, "35=9"},
        {"German column names", "Name;Preis;Notiz\nTritanium;5,5;billig\nPyerite;8;teuer\n", kPoint,
            "34=5.5 35=8"},
        {"German names with a quantity", "Typ-ID;Menge;Preis\n34;100;4\n", kPoint, "34=4"},
        {"German item and quantity after the price", "Artikel;Preis;Menge\nPyerite;4;100\n", kPoint, "35=4"},
        {"a quantity column is never the price", "Item,Price,Quantity\nTritanium,,100\n", kPoint, "!2"},
        {"title lines above the header", "Preisliste Dezember\n\nArtikel;Stückpreis\nTritanium;5\n", kPoint,
            "34=5"},
        {"a title line over a table without a header", "My prices\nTritanium,5\nPyerite,6\n", kPoint, "34=5 35=6"},
        {"a title line over a header of English names", "Market prices\nItem\tUnit Price\nPyerite\t7\n", kPoint,
            "35=7"},
        {"names whose catalogue form ends in a space, bare and with the prefix",
            "[Item] Fulleroferrocene,5\nMetallofullerene Plating,6\n\"[Item] Plutonium Metallofullerene \",7\n",
            kPoint, "16758=5 16727=6 17979=7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Summary(priceimport::Read(c.text, Cat(), c.locale)), c.expected) << c.what;

    const priceimport::Preview titled
        = priceimport::Read("Preisliste\nArtikel;Preis\nTritanium;5\n", Cat(), kPoint);
    EXPECT_TRUE(titled.header);
    EXPECT_EQ(titled.headerLine, 2u);
}

// The decimal mark: the export's own "." under its header; the figures that show
// a mark beyond doubt; a figure that reads either way never decides alone.
TEST(PriceImport, DecimalMarkComesFromFiguresThatShowItOnly)
{
    using priceimport::DecimalSource;
    struct Case {
        const char* what;
        std::string text;
        NumberFormat locale;
        std::string expected;
        DecimalSource source;
    };
    // "n.a." is not counted as a figure. In "words are no figures", "1.500" could read either way,
    // so the mark is a Guess and the point locale gives 1.5. In the even split, one "2,5" and one
    // "3.5" leave the locale's comma in place, which makes "3.5" unreadable.
    const Case cases[] = {
        {"the export's header under a comma locale", "Name,Type ID,Price\r\n[Raw] Tritanium,34,2.125\r\n", kComma,
            "34=2.125", DecimalSource::Export},
        {"words are no figures", "Tritanium,n.a.\nMexallon,1.500\n", kPoint, "36=1.5 !1", DecimalSource::Guess},
        {"words never outvote a real figure", "Tritanium,n.a.\nPyerite,n.a.\nMexallon,2.25\n", kPoint,
            "36=2.25 !1 !2", DecimalSource::Figures},
        {"a figure that reads either way is a guess in the locale's mark", "Tritanium;2.125\n", kComma, "34=2125",
            DecimalSource::Guess},
        {"as many figures for either mark", "Tritanium;2,5\nPyerite;3.5\n", kComma, "34=2.5 !2",
            DecimalSource::EvenSplit},
        {"no figure with a mark", "Tritanium;2\n", kComma, "34=2", DecimalSource::Locale},
    };
    for (const Case& c : cases) {
        const priceimport::Preview p = priceimport::Read(c.text, Cat(), c.locale);
        EXPECT_EQ(Summary(p), c.expected) << c.what;
        EXPECT_EQ(p.decimalSource, c.source) << c.what;
        // In these cases ambiguity is filled only when the mark was a Guess; after a choice
        // (below) it stays filled.
        EXPECT_EQ(p.ambiguity.has_value(), c.source == DecimalSource::Guess) << c.what;
    }

    // The guess shows both readings of the first such price; the player's choice reads the table again.
    const std::string text = "Tritanium;x\nPyerite;1.500\nMexallon;2.125\n";
    const priceimport::Preview guessed = priceimport::Read(text, Cat(), kComma);
    ASSERT_TRUE(guessed.ambiguity);
    EXPECT_EQ(guessed.ambiguity->line, 2u);
    EXPECT_EQ(guessed.ambiguity->item, "Pyerite");
    EXPECT_EQ(guessed.ambiguity->figure, "1.500");
    EXPECT_EQ(guessed.ambiguity->withPoint, 1.5);
    EXPECT_EQ(guessed.ambiguity->withComma, 1500);
    // The fourth argument imposes the player's mark; with '.', "2.125" becomes 2.125 and the
    // source reports Chosen.
    const priceimport::Preview chosen = priceimport::Read(text, Cat(), kComma, '.');
    EXPECT_EQ(chosen.decimalSource, DecimalSource::Chosen);
    EXPECT_EQ(chosen.decimalMark, '.');
    EXPECT_EQ(Summary(chosen), "35=1.5 36=2.125 !1");
    EXPECT_TRUE(chosen.ambiguity);
}

TEST(PriceImport, TheExportReadBackChangesNothingAndSaysSo)
{
    // Changes counts matched lines whose new price differs from the old one, so the export read
    // back gives 0 under either locale.
    Catalogue cat = Cat();
    cat.dblPrices.Set(kTritanium, 2.125);
    const std::string csv = priceimport::ExportCsv(cat);
    ASSERT_NE(csv.find("[Raw] Tritanium,34,2.125\r\n"), std::string::npos);
    for (const NumberFormat& locale : {kPoint, kComma}) {
        const priceimport::Preview p = priceimport::Read(csv, cat, locale);
        EXPECT_EQ(p.matched.size(), 913u);
        EXPECT_EQ(p.Changes(), 0u);
        EXPECT_EQ(p.decimalSource, priceimport::DecimalSource::Export);
    }
    // Tritanium at 2.125 and Mexallon at 32 equal what cat holds, so only Pyerite's line is
    // counted as a change.
    const priceimport::Preview p = priceimport::Read("Tritanium,2.125\nPyerite,9\nMexallon,32\n", cat, kPoint);
    EXPECT_EQ(p.Changes(), 1u);
    EXPECT_EQ(cat.dblPrices[kMexallon], 32);
}

TEST(PriceImport, RecognisesColumnNamesInEnglishAndGerman)
{
    using priceimport::ColumnRole;
    // Matching ignores case and surrounding spaces (" ITEM ") and finds the role word inside a
    // longer name ("Unit Price (ISK)"). Recognised non-price columns such as quantities and notes
    // are Other; an unrecognised name is None.
    const std::pair<const char*, ColumnRole> cases[] = {
        {"Name", ColumnRole::Name},
        {" ITEM ", ColumnRole::Name},
        {"Artikel", ColumnRole::Name},
        {"Type ID", ColumnRole::TypeId},
        {"Typ-ID", ColumnRole::TypeId},
        {"Price", ColumnRole::Price},
        {"Unit Price (ISK)", ColumnRole::Price},
        {"Preis", ColumnRole::Price},
        {"Stückpreis", ColumnRole::Price},
        {"Menge", ColumnRole::Other},
        {"Quantity", ColumnRole::Other},
        {"Notiz", ColumnRole::Other},
        {"Hangar", ColumnRole::None},
    };
    for (const auto& [header, role] : cases)
        EXPECT_EQ(priceimport::RoleOfColumn(header), role) << header;
}
