/*
 * Tests ProjectText and ReadProject, the text form of ProjectData: a "Brenta project 1" header,
 * then job, stock, flip, sale and bought lines with brace-separated fields. Writing gives a fixed
 * order, which is checked byte for byte. Reading accepts any line end, a byte-order mark and blank
 * lines, yet a single bad line refuses the whole file with a message naming the line. A seeded
 * random round trip goes through Normalised, which gives what the program holds.
 */
#include "storage/ProjectFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "base/Failure.h"

using namespace brenta;
using namespace brenta::storage;

namespace {

ProjectData ThreeJobs()
{
    ProjectData p;
    // Job fields are type ID, runs, ML and PL; an absent level is written as an empty field, as in
    // "job{12380{3{{".
    p.jobs = {{11294, 10, 5, 2}, {12380, 3, std::nullopt, std::nullopt}, {11294, 1, 0, std::nullopt}};
    p.stock = {{34, 1500}, {11293, 2.5}};
    p.flips = {{11293, true}, {3380, false}};
    p.salePrices = {{11293, 1250000.25}};
    p.bought = {{35, 12.5}};
    return p;
}

TEST(ProjectFile, WritesTheProjectAndReadsItBackWhole)
{
    const std::string text = ProjectText(ThreeJobs());
    // Flips come out in type ID order, 3380 before 11293, with true written as "build" and false
    // as "buy".
    EXPECT_EQ(text,
        "Brenta project 1\r\n"
        "job{11294{10{5{2\r\n"
        "job{12380{3{{\r\n"
        "job{11294{1{0{\r\n"
        "stock{34{1500\r\n"
        "stock{11293{2.5\r\n"
        "flip{3380{buy\r\n"
        "flip{11293{build\r\n"
        "sale{11293{1250000.25\r\n"
        "bought{35{12.5\r\n");
    EXPECT_EQ(ReadProject(text), ThreeJobs());
    // Line ends of any system, a byte-order mark and blank lines read alike.
    EXPECT_EQ(ReadProject("\xEF\xBB\xBF"
                          "Brenta project 1\njob{11294{10{5{2\n\nstock{34{7\r"),
        (ProjectData{{{11294, 10, 5, 2}}, {{34, 7}}, {}, {}, {}}));
    // Empty text reads as an empty project even though it has no header line.
    EXPECT_EQ(ReadProject(""), ProjectData{});
}

TEST(ProjectFile, AnyBadLineRefusesTheWholeFileNamingTheLine)
{
    const struct {
        const char* line;
        const char* why;
    } cases[] = {
        {"jobs{11294{1{{", "line 2 is no job, stock, flip, sale or bought line"},
        {"job{11294{1{{{", "line 2 has 6 fields where 5 belong"},
        {"job{11294{1{", "line 2 has 4 fields where 5 belong"},
        {"job{x{1{{", "line 2 has a type ID that is no whole number (\"x\")"},
        {"job{30909{1{{", "line 2 names type ID 30909, which no item has"},
        {"job{11294{0{{", "line 2 has 0 runs; a job has at least one"},
        {"job{11294{1.5{{", "line 2 has a run count that is no whole number (\"1.5\")"},
        {"job{11294{99999999999{{", "line 2 has a run count that is no whole number (\"99999999999\")"},
        {"job{11294{1{2147483648{", "line 2 has a ML that is no whole number (\"2147483648\")"},
        {"job{11294{1{{-", "line 2 has a PL that is no whole number (\"-\")"},
        {"bought{34{-1", "line 2 has a quantity below zero"},
        {"stock{34{-1", "line 2 has a quantity below zero"},
        {"stock{34{1,5", "line 2 has a quantity that is no number (\"1,5\")"},
        {"stock{34{1e999", "line 2 has a quantity that is no number (\"1e999\")"},
        {"flip{34{maybe", "line 2 chooses \"maybe\" where \"build\" or \"buy\" belongs"},
        {"sale{34{", "line 2 has a sale price that is no number (\"\")"},
    };
    for (const auto& c : cases) {
        try {
            ReadProject(std::string("Brenta project 1\r\n") + c.line + "\r\njob{11294{1{{\r\n");
            ADD_FAILURE() << c.line << " was read";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.what(), std::string("The project file cannot be read: ") + c.why + ".") << c.line;
        }
    }
    // Text without the header is refused.
    EXPECT_THROW(ReadProject("11294{5{2\r\n"), Failure); // an owned blueprints file, say
}

// Every project the program can hold reads back equal once written: levels of
// either sign to the ends of 32 bits, any run count, and figures of any size and
// digits, which the program holds as the file's 15 significant digits read them.
TEST(ProjectFile, EveryProjectTheProgramHoldsReadsBackEqual)
{
    // The fixed seed makes any failing trial come back on the next run.
    std::mt19937_64 random(37);
    const auto any = [&random](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    const auto figure = [&] {
        // Whole, fractional, tiny, huge, and figures with more digits than a file keeps.
        const double mantissa = std::uniform_real_distribution<double>(0, 10)(random);
        // One draw in five is a whole number up to a million; the rest are a mantissa in [0, 10)
        // times a power of ten from -12 to 300.
        return any(0, 4) == 0 ? static_cast<double>(any(0, 1000000))
                              : mantissa * std::pow(10.0, static_cast<double>(any(-12, 300)));
    };
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // A quarter of the levels are absent, a quarter are small, and half span the full 32-bit
    // range.
    const auto level = [&]() -> std::optional<std::int32_t> {
        const std::int64_t kind = any(0, 3);
        if (kind == 0)
            return std::nullopt;
        return static_cast<std::int32_t>(kind == 1 ? any(-10, 100) : any(kMin, kMax));
    };
    for (int trial = 0; trial < 2000; ++trial) {
        ProjectData p;
        for (std::int64_t j = any(0, 4); j > 0; --j)
            p.jobs.push_back({static_cast<std::int32_t>(any(0, 30908)), static_cast<std::int32_t>(any(1, kMax)),
                level(), level()});
        for (auto* figures : {&p.stock, &p.salePrices, &p.bought})
            for (std::int64_t k = any(0, 3); k > 0; --k)
                (*figures)[static_cast<std::int32_t>(any(0, 30908))] = figure();
        if (any(0, 1) == 0)
            p.flips[static_cast<std::int32_t>(any(0, 30908))] = any(0, 1) == 0;
        // The comparison is against Normalised(p), not p, because figures with more digits than
        // the file keeps read back as their rounded form.
        const ProjectData held = Normalised(p);
        const std::string text = ProjectText(held);
        ASSERT_EQ(ReadProject(text), held) << text;
        // Normalising twice must change nothing, so a held project stays as it is after being
        // saved and read again.
        ASSERT_EQ(Normalised(held), held) << "holding it again changes nothing";
    }
    // The extremes, and a level of the sign the sheet computes with.
    const ProjectData ends{{{11294, kMax, kMin, kMax}, {11294, 1, -5, -1}}, {{34, 1e300}}, {}, {{36, 5e-324}}, {}};
    EXPECT_EQ(ReadProject(ProjectText(Normalised(ends))), Normalised(ends));
}

TEST(ProjectFile, AFigureThatCannotBeWrittenReplacesNothing)
{
    ProjectData p;
    p.stock[34] = std::numeric_limits<double>::infinity();
    // Infinity cannot be written, so ProjectText throws instead of returning text that would
    // replace a saved file.
    EXPECT_THROW(ProjectText(p), Failure);
}

} // namespace
