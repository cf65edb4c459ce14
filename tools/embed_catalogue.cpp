// Build-time tool: turns the catalogue data files into CatalogueData.cpp, the tables
// that Catalogue's loaders copy into the main window's arrays. The program itself
// never reads a data file; replacing a file and rebuilding reruns this tool.
//
// Usage: embed_catalogue <blueprints.txt> <items.txt> <batchsizes.txt> <CatalogueData.cpp>
//
// A file that does not have the expected form stops the build with its name, line
// and the reason, so that replaced data cannot produce a program with a broken
// catalogue.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/Catalogue.h"

namespace {

// Every error the tool reports; main catches only this type, prints its message after the tool's
// name and exits with 1.
struct BadData : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One line of a data file with its number counted from 1, kept so that a later check can name
// where a fault lies.
struct Line {
    std::string text;
    int number;
};

// Reads in binary mode so no line end is translated, and keeps every line, empty ones included, as
// one record; a last line without a line end is read too. A byte outside space to tilde, a tab
// included, stops the build.
std::vector<Line> ReadLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw BadData(path + ": cannot be read");
    std::vector<Line> lines;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (!text.empty() && text.back() == '\r')
            text.pop_back(); // a file saved with CR LF line ends reads the same
        for (char c : text) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u > 0x7e)
                throw BadData(path + ":" + std::to_string(number) + ": only printable ASCII is allowed");
        }
        lines.push_back({text, number});
    }
    return lines;
}

// Gives views into text, so text must outlive them. There is always one part more than there are
// delimiters: "a{b" gives "a" and "b", "a{" gives "a" and an empty part, an empty text one empty
// part; the callers' field counts rest on this.
std::vector<std::string_view> Split(std::string_view text, char delimiter)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(delimiter);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

class Reader {
public:
    Reader(std::string path, int line) : where_(std::move(path) + ":" + std::to_string(line) + ": ") {}

    [[noreturn]] void Fail(const std::string& why) const { throw BadData(where_ + why); }

    // from_chars takes an optional minus sign but no plus sign or spaces, and the whole text must
    // be used: "12x" and " 12" fail, as does a number too big for long. "-1" parses and then fails
    // the range check when lo is 0.
    long Whole(std::string_view text, long lo, long hi, const char* what) const
    {
        long value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size())
            Fail(std::string(what) + " \"" + std::string(text) + "\" is not a whole number");
        if (value < lo || value > hi)
            Fail(std::string(what) + " " + std::to_string(value) + " lies outside " + std::to_string(lo) + ".."
                + std::to_string(hi));
        return value;
    }

    // A price is digits with an optional decimal part; returned as a C++ literal.
    std::string Price(std::string_view text) const
    {
        // "12" becomes "12.0" and "3.50" stays "3.50", so every price is a floating literal; ".5",
        // "5." and "1.2.3" fail, the last because its fraction "2.3" holds a dot.
        const std::size_t dot = text.find('.');
        const std::string_view whole = text.substr(0, dot);
        const std::string_view fraction
            = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
        auto digits
            = [](std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; };
        if (whole.empty() || !digits(whole)
            || (dot != std::string_view::npos && (fraction.empty() || !digits(fraction))))
            Fail("price \"" + std::string(text) + "\" is not a decimal number");
        return std::string(text) + (dot == std::string_view::npos ? ".0" : "");
    }

private:
    std::string where_;
};

// The highest type ID the generated per-type tables can index, as they have kTypeIdSlots entries;
// every type ID read is checked against it.
constexpr long kLastTypeId = brenta::kTypeIdSlots - 1;

std::string Literal(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\' || c == '?')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The records and names, one after another in one text; each table keeps the place
// of its text there.
class TextOut {
public:
    // Adds text; the place it has, as the generated code writes it.
    std::string Place(std::string_view text)
    {
        // Places count characters of the joined text, not of the escaped literal: adding "abc" and
        // then "de" gives {0, 3} and {3, 2}.
        std::string place = "{" + std::to_string(size_) + ", " + std::to_string(text.size()) + "}";
        size_ += text.size();
        // The total is checked after the addition, so a text that carries it past 0xFFFFFFFF stops
        // the build.
        if (size_ > 0xFFFFFFFFu)
            throw BadData("the catalogue's text outgrows 32-bit places");
        // One literal per line; the compiler joins adjacent literals into kTextData in the order
        // the places were handed out.
        lines_ << "    " << Literal(text) << "\n";
        return place;
    }
    std::string Lines() const { return lines_.str(); }

private:
    std::size_t size_ = 0;
    std::ostringstream lines_;
};

// Builds the whole generated source in memory, so nothing is written unless every file passes.
// Blueprints go first because the batch sizes are checked against their type IDs.
std::string Embed(const std::string& blueprintsPath, const std::string& itemsPath, const std::string& batchesPath)
{
    std::ostringstream out;
    out << "// Generated at build time by embed_catalogue from catalogue/data; edit the data files, not this.\n"
           "#include \"catalogue/CatalogueData.h\"\n\n"
           "namespace brenta::catalogue_data {\n\n";
    TextOut text;

    const auto records = ReadLines(blueprintsPath);
    // The count must match exactly; an empty line counts as a record and then fails the field
    // count.
    if (records.size() != static_cast<std::size_t>(brenta::kBlueprintCount))
        throw BadData(blueprintsPath + ": " + std::to_string(records.size()) + " records, the catalogue has "
            + std::to_string(brenta::kBlueprintCount));
    std::vector<long> blueprintIds;
    std::set<long> seenBlueprints;
    out << "constexpr std::array<TextPlace, kBlueprintCount> kBlueprintRecords = {{\n";
    for (const auto& [record, number] : records) {
        const Reader r(blueprintsPath, number);
        // Eight fields means seven "{". Only the type ID in the second field is checked; the
        // record goes into the text whole.
        const auto fields = Split(record, '{');
        if (fields.size() != 8)
            r.Fail("a record has 8 fields joined by \"{\", this one " + std::to_string(fields.size()));
        const long id = r.Whole(fields[1], 0, kLastTypeId, "blueprint type ID");
        if (!seenBlueprints.insert(id).second)
            r.Fail("blueprint type ID " + std::to_string(id) + " occurs twice");
        // Kept in file order, so entry i of kBlueprintTypeIds belongs to record i of
        // kBlueprintRecords; kIndexTable maps each ID back to that i.
        blueprintIds.push_back(id);
        out << "    " << text.Place(record) << ",\n";
    }
    out << "}};\n\n";
    out << "constexpr std::array<std::int32_t, kBlueprintCount> kBlueprintTypeIds = {{";
    for (std::size_t i = 0; i < blueprintIds.size(); ++i)
        out << (i % 12 == 0 ? "\n    " : " ") << blueprintIds[i] << ",";
    out << "\n}};\n\n";

    std::set<long> seenItems;
    out << "namespace {\n\nconstexpr ItemRow kItemRows[] = {\n";
    for (const auto& [line, number] : ReadLines(itemsPath)) {
        const Reader r(itemsPath, number);
        const auto fields = Split(line, '{');
        if (fields.size() != 3)
            r.Fail("an item line is type ID{display name{price");
        const long id = r.Whole(fields[0], 0, kLastTypeId, "type ID");
        if (!seenItems.insert(id).second)
            r.Fail("type ID " + std::to_string(id) + " occurs twice");
        // The display name goes into the shared text; the price is written as the literal Price
        // made.
        out << "    {" << id << ", " << text.Place(fields[1]) << ", " << r.Price(fields[2]) << "},\n";
    }
    out << "};\n\n";

    const auto batches = ReadLines(batchesPath);
    out << "constexpr BatchRow kBatchRows[] = {\n";
    for (const auto& [line, number] : batches) {
        const Reader r(batchesPath, number);
        const auto fields = Split(line, '{');
        if (fields.size() != 2)
            r.Fail("a batch size line is blueprint type ID{batch size");
        const long id = r.Whole(fields[0], 0, kLastTypeId, "blueprint type ID");
        // A batch size needs a blueprint from the blueprints file. Repeated lines for one
        // blueprint are accepted: both stay in kBatchRows, and in kBatchTable the later one wins,
        // as ByTypeId puts the rows in order.
        if (!seenBlueprints.count(id))
            r.Fail("type ID " + std::to_string(id) + " is no blueprint of " + blueprintsPath);
        // 32767 is the most the std::int16_t entries of kBatchTable hold.
        out << "    {" << id << ", " << r.Whole(fields[1], 0, 32767, "batch size") << "},\n";
    }
    // ByTypeId starts from a zero-filled table, so a type ID without a row reads 0. The empty
    // literal after the text keeps kTextData's initializer valid when no text was added, and
    // sizeof minus 1 drops the closing null, so kText's size is the sum of the places' lengths.
    out << "};\n\n"
           // The rows again by type ID, worked out by the compiler from the rows above.
           "template <typename T, typename Rows, typename Put>\n"
           "constexpr std::array<T, kTypeIdSlots> ByTypeId(const Rows& rows, Put put)\n"
           "{\n"
           "    std::array<T, kTypeIdSlots> table{};\n"
           "    for (std::size_t i = 0; i < std::size(rows); ++i)\n"
           "        put(table, i, rows[i]);\n"
           "    return table;\n"
           "}\n\n"
           "constexpr auto kPriceTable = ByTypeId<double>(kItemRows, [](auto& t, std::size_t, const ItemRow& row) {\n"
           "    t[static_cast<std::size_t>(row.typeId)] = row.defaultPrice;\n"
           "});\n"
           "constexpr auto kIndexTable = ByTypeId<std::int16_t>(kBlueprintTypeIds, [](auto& t, std::size_t i, std::int32_t id) {\n"
           "    t[static_cast<std::size_t>(id)] = static_cast<std::int16_t>(i);\n"
           "});\n"
           "constexpr auto kBatchTable = ByTypeId<std::int16_t>(kBatchRows, [](auto& t, std::size_t, const BatchRow& row) {\n"
           "    t[static_cast<std::size_t>(row.blueprintTypeId)] = row.batchSize;\n"
           "});\n\n"
           // One text longer than the 64 KiB the standard asks every compiler to take;
           // the compilers the program is built with take it whole.
           "#pragma GCC diagnostic push\n"
           "#pragma GCC diagnostic ignored \"-Woverlength-strings\"\n"
           "constexpr char kTextData[] =\n"
        << text.Lines()
        << "    \"\";\n"
           "#pragma GCC diagnostic pop\n\n"
           "} // namespace\n\n"
           "constexpr std::string_view kText{kTextData, sizeof(kTextData) - 1};\n"
           "constexpr std::span<const ItemRow> kItems{kItemRows};\n"
           "constexpr std::span<const BatchRow> kBatchSizes{kBatchRows};\n"
           "constexpr std::span<const double> kDefaultPriceByTypeId{kPriceTable};\n"
           "constexpr std::span<const std::int16_t> kBlueprintIndexByTypeId{kIndexTable};\n"
           "constexpr std::span<const std::int16_t> kBatchSizeByTypeId{kBatchTable};\n\n"
           "} // namespace brenta::catalogue_data\n";
    return out.str();
}

} // namespace

// Exits with 2 on a wrong argument count, 1 on a data or write fault and 0 once the output is in
// place.
int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "usage: embed_catalogue <blueprints.txt> <items.txt> <batchsizes.txt> <CatalogueData.cpp>\n";
        return 2;
    }
    try {
        const std::string source = Embed(argv[1], argv[2], argv[3]);
        const std::string path = argv[4];
        // The source goes to a .part file beside the output and is renamed at the end, so a failed
        // write leaves no half-written file under the final name.
        const std::string partial = path + ".part";
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out << source;
            // A stream that could not be opened also fails the flush, so both cases give this
            // message; the block closes the file before the rename.
            if (!out.flush())
                throw BadData(partial + ": cannot be written");
        }
        if (std::rename(partial.c_str(), path.c_str()) != 0)
            throw BadData(path + ": cannot be written");
    } catch (const BadData& e) {
        std::cerr << "embed_catalogue: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
