// The owned blueprint report: its times and costs at the facility and skills
// given, and its text.
#include "calc/Report.h"

#include <gtest/gtest.h>

#include "catalogue/BlueprintRecord.h"
#include "storage/OwnedRecord.h"
#include "tests/LocaleTest.h"

using namespace brenta;
using brenta::report::OwnedReport;
using ReportFacility = brenta::report::Facility;

namespace {

// A line of 49 dashes closes the head lines and each blueprint's block.
const std::string kDashes(49, '-');
constexpr std::size_t kPlatesIndex = 0;

// The catalogue is compiled once. Tests that change it work on a copy, so their changes never
// reach other tests.
const Catalogue& Fresh()
{
    static const Catalogue cat = Catalogue::Compiled();
    return cat;
}

// Every line ends in CRLF, the last one included, as the report writes them.
std::string Join(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

class Report : public test::LocaleTest {};
// Each TEST_P runs under the parameters this macro registers. fmt comes from the fixture, and
// test::Localised turns each expected number into that format.
BRENTA_BOTH_LOCALES(Report);

TEST_P(Report, OneOwnedBlueprint)
{
    Catalogue cat = Fresh();
    // The report lists only blueprints whose bOwned flag is set; the owned record supplies the
    // levels shown.
    cat.bOwned[kPlatesIndex] = true;
    cat.strOwned[kPlatesIndex] = owned::Read("11294{5{2", fmt);
    // PE 0 at ML 5: 856, 257, 355, 49, 3 and 1 units of the six minerals.
    EXPECT_EQ(OwnedReport(cat, ReportFacility{}, fmt),
        Join({
            "POS Research: False",
            "POS Assembly: 1 / 1",
            kDashes,
            "         Name: 100mm Reinforced Steel Plates I Blueprint",
            "           ML: 5",
            "Research Time: 0D 16H 40M 0S",
            "           PL: 2",
            "Research Time: 0D 6H 40M 0S",
            "Assembly Time: 0D 0H 8M 40S", // 600 x (1 - 120/600 x 2/3) = 520 s
            "         Cost: " + test::Localised("24,984.00", fmt),
            kDashes,
        }));

    // The lab, an array and skills: research times a quarter and skill shares less,
    // the assembly time at the array's multiplier, the cost with its materials.
    cat.strOwned[kPlatesIndex] = owned::Read("11294{5{0", fmt);
    const ReportFacility lab{true, 0.75, 1.1, 5, 4, 5, 5};
    const std::string text = OwnedReport(cat, lab, fmt);
    // These checks search for substrings because the cost line at these skills is not checked.
    EXPECT_NE(text.find("POS Research: True\r\nPOS Assembly: " + test::Localised("0.75 / 1.1", fmt) + "\r\n"),
        std::string::npos);
    // 12000 x 0.75 x 0.75 x 5 = 33750 s, which is 9 h 22 min 30 s.
    EXPECT_NE(text.find("Research Time: 0D 9H 22M 30S\r\n"), std::string::npos); // 12000 x 0.75 x 0.75 x 5
    EXPECT_NE(text.find("Research Time: 0D 0H 0M 0S\r\n"), std::string::npos); // PL 0
    // 600 x 0.8 x 0.75 = 360 s, shown as 6 minutes.
    EXPECT_NE(text.find("Assembly Time: 0D 0H 6M 0S\r\n"), std::string::npos); // 600 x 0.8 x 0.75
}

TEST_P(Report, CostsAreGroupedWithTwoDecimals)
{
    Catalogue cat = Fresh();
    // The record is replaced so that the expected cost is exactly the price set below for type 34.
    cat.strBPs.Set(kPlatesIndex, "100mm Reinforced Steel Plates I Blueprint{11294{0{|34/1{12000{12000{600{120");
    cat.bOwned[kPlatesIndex] = true;
    cat.strOwned[kPlatesIndex] = owned::Read("11294{0{0", fmt);
    const ReportFacility pe5{false, 1, 1, 0, 0, 0, 5}; // no waste at all
    // 1234567.891 is rounded to two decimals and grouped by thousands; zero still shows both
    // decimals.
    for (const auto& [price, text] : {std::pair{1234567.891, "1,234,567.89"}, std::pair{0.0, "0.00"}}) {
        cat.dblPrices.Set(34, price);
        EXPECT_NE(OwnedReport(cat, pe5, fmt).find("         Cost: " + test::Localised(text, fmt) + "\r\n"),
            std::string::npos)
            << text;
    }
}

TEST_P(Report, NothingOwnedGivesTheHeadLinesOnly)
{
    // With nothing owned, only the facility lines and the separator remain.
    EXPECT_EQ(OwnedReport(Fresh(), ReportFacility{}, fmt),
        Join({"POS Research: False", "POS Assembly: 1 / 1", kDashes}));
}

TEST_P(Report, LevelsThatCannotBeUsedSayInvalidAndTheReportGoesOn)
{
    Catalogue cat = Fresh();
    cat.bOwned[0] = cat.bOwned[1] = cat.bOwned[2] = true;
    cat.strOwned[0] = owned::Read("11294{5{-1", fmt); // PL + 1 = 0
    cat.strOwned[1] = owned::Read("12380{abc{2", fmt); // no ML: no times, no cost
    cat.strOwned[2] = owned::Read("15975{0{0", fmt);
    const std::string text = OwnedReport(cat, ReportFacility{}, fmt);
    // block(k) finds the k-th "Name: " and returns the text from there up to the next dash line,
    // so each blueprint is checked on its own.
    const auto block = [&](std::size_t k) {
        std::size_t at = 0;
        for (std::size_t i = 0; i <= k; ++i)
            at = text.find("Name: ", at + 1);
        return text.substr(at, text.find(kDashes, at) - at);
    };
    // Levels that cannot be used make the time lines read Invalid, while the cost line is still
    // computed.
    EXPECT_EQ(block(0),
        "Name: 100mm Reinforced Steel Plates I Blueprint\r\n           ML: 5\r\nResearch Time: Invalid\r\n"
        "           PL: -1\r\nResearch Time: Invalid\r\nAssembly Time: Invalid\r\n         Cost: "
            + test::Localised("24,984.00", fmt) + "\r\n");
    // An ML that is not a number is echoed as read, and neither its time nor its cost can be
    // computed.
    EXPECT_NE(block(1).find("ML: abc\r\nResearch Time: Invalid\r\n"), std::string::npos);
    EXPECT_NE(block(1).find("Cost: Invalid\r\n"), std::string::npos);
    EXPECT_NE(block(2).find("Assembly Time: 0D 0H 10M 0S\r\n"), std::string::npos);
}

} // namespace
