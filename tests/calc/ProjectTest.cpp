#include "calc/Project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/Failure.h"
#include "catalogue/BlueprintRecord.h"
#include "storage/OwnedRecord.h"
#include "tests/LocaleTest.h"

using namespace brenta;

namespace {

// Two gadgets that share a widget made ten a run from plates; plates and widgets
// waste nothing, so every figure can be worked by hand. Two loop blueprints need
// each other's item.
Catalogue Small()
{
    Catalogue cat;
    cat.DimArrays();
    cat.strBPs.Set(0, "Widget Blueprint{801{10{|34/10{600{600{100{20");
    cat.strBPs.Set(1, "Gadget A Blueprint{810{10{|501/3|34/5|3380/4{600{600{600{120");
    cat.strBPs.Set(2, "Gadget B Blueprint{811{10{|501/4|3380/2{600{600{300{60");
    cat.strBPs.Set(3, "Loop A Blueprint{820{10{|34/10|521/1{600{600{60{12");
    cat.strBPs.Set(4, "Loop B Blueprint{821{10{|34/10|520/1{600{600{60{12");
    cat.strItemNames.Set(34, "[T1] Plate");
    cat.strItemNames.Set(501, "[T1] Widget");
    cat.strItemNames.Set(520, "[T1] Loop A");
    cat.strItemNames.Set(521, "[T1] Loop B");
    cat.strItemNames.Set(900, "[Ship] Gadget A");
    cat.strItemNames.Set(901, "[Ship] Gadget B");
    cat.strItemNames.Set(3380, "[Skill] Industry");
    cat.dblPrices.Set(34, 2);
    cat.dblPrices.Set(501, 100);
    cat.dblPrices.Set(520, 50);
    cat.dblPrices.Set(521, 100);
    for (std::size_t i = 0; i < 5; ++i) {
        const auto typeId = static_cast<std::size_t>(std::stoi(std::string(record::Field(cat.strBPs[i], 1))));
        cat.intBPIndex.Set(typeId, static_cast<std::int16_t>(i));
        cat.intBatchSize.Set(typeId, 1);
    }
    cat.intBatchSize.Set(801, 10);
    return cat;
}

class Project : public test::LocaleTest {
protected:
    project::Result Plan(const project::Input& input)
    {
        return project::Plan(input, cat, builders, plan::Player{fmt, 5, 0, 1, 1});
    }
    const project::Item& Item(const project::Result& r, const std::string& name)
    {
        for (const project::Item& item : r.items)
            if (item.name == name && !item.cycle)
                return item;
        throw std::runtime_error("no item " + name);
    }

    Catalogue cat = Small();
    pricing::Builders builders{cat.strBPs};
    const project::Input twoGadgets{{{1, 1, 0, 0, 1000.0}, {2, 1, 0, 0, 500.0}}, {}, {}};
};
BRENTA_BOTH_LOCALES(Project);

TEST_P(Project, TwoJobsSharingAComponentShareItsBatch)
{
    // Alone, gadget A builds one widget run (10 widgets, 7 spare) from 10 plates and
    // takes 5 plates more: 30 ISK; gadget B builds one run too: 20 ISK. Together
    // they need 3 + 4 = 7 widgets, one run: 15 plates, 30 ISK, 20 ISK saved.
    const project::Result r = Plan(twoGadgets);
    const project::Item& widget = Item(r, "[T1] Widget");
    EXPECT_TRUE(widget.build);
    EXPECT_EQ(widget.need, 7);
    EXPECT_EQ(widget.runs, 1);
    EXPECT_EQ(widget.surplus, 3);
    EXPECT_EQ(widget.jobs, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(Item(r, "[T1] Plate").need, 15);
    ASSERT_EQ(r.shopping.size(), 1u);
    EXPECT_EQ(r.shopping[0].name, "[T1] Plate");
    EXPECT_EQ(r.shopping[0].quantity, 15);
    EXPECT_EQ(r.shopping[0].jobs, (std::vector<std::size_t>{0, 1}));

    ASSERT_EQ(r.jobs.size(), 2u);
    EXPECT_EQ(r.jobs[0].aloneCost, 30.0);
    EXPECT_EQ(r.jobs[1].aloneCost, 20.0);
    EXPECT_EQ(r.jobs[0].profit, 970.0);
    EXPECT_EQ(r.totals.cost, 30.0);
    EXPECT_EQ(r.totals.aloneCost, 50.0);
    EXPECT_EQ(r.totals.saved, 20.0);
    EXPECT_EQ(r.totals.revenue, 1500.0);
    EXPECT_EQ(r.totals.profit, 1470.0);
    EXPECT_EQ(r.totals.margin, 98.0);
    // Gadget A's 600 s, gadget B's 300 s and one widget run's 100 s; Industry at its highest level.
    EXPECT_EQ(r.totals.seconds, 1000);
    ASSERT_EQ(r.skills.size(), 1u);
    EXPECT_EQ(r.skills[0].level, 4);
}

TEST_P(Project, StockIsUsedBeforeAnythingIsBoughtOrBuilt)
{
    const struct {
        const char* name;
        std::int32_t item;
        double stock;
        double used, left, plateNet, cost;
        std::int32_t widgetRuns;
    } cases[] = {
        {"fewer plates than needed", 34, 5, 5, 0, 10, 20, 1},
        {"as many plates as needed", 34, 15, 15, 0, 0, 0, 1},
        {"more plates than needed", 34, 20, 15, 5, 0, 0, 1},
        {"fewer widgets than needed", 501, 3, 3, 0, 15, 30, 1},
        {"as many widgets as needed", 501, 7, 7, 0, 5, 10, 0},
        {"more widgets than needed", 501, 10, 7, 3, 5, 10, 0},
    };
    for (const auto& c : cases) {
        project::Input in = twoGadgets;
        in.stock[c.item] = c.stock;
        const project::Result r = Plan(in);
        const project::Item& stocked = Item(r, c.item == 34 ? "[T1] Plate" : "[T1] Widget");
        EXPECT_EQ(stocked.stockUsed, c.used) << c.name;
        EXPECT_EQ(stocked.stockLeft, c.left) << c.name;
        EXPECT_EQ(Item(r, "[T1] Plate").net, c.plateNet) << c.name;
        EXPECT_EQ(Item(r, "[T1] Widget").runs, c.widgetRuns) << c.name;
        EXPECT_EQ(r.totals.cost, c.cost) << c.name;
        // A list of only what is missing: an item the stock covers is not on it.
        EXPECT_EQ(r.shopping.size(), c.plateNet > 0 ? 1u : 0u) << c.name;
        ASSERT_TRUE(r.totals.aloneCost && r.totals.cost) << c.name;
        EXPECT_EQ(r.totals.saved, *r.totals.aloneCost - *r.totals.cost) << c.name;
    }
}

TEST_P(Project, AChoiceForAnItemAppliesInEveryJob)
{
    project::Input in = twoGadgets;
    in.flips[501] = false; // buy the widgets
    const project::Result r = Plan(in);
    EXPECT_FALSE(Item(r, "[T1] Widget").build);
    ASSERT_EQ(r.shopping.size(), 2u);
    EXPECT_EQ(r.shopping[0].name, "[T1] Widget");
    EXPECT_EQ(r.shopping[0].quantity, 7);
    EXPECT_EQ(r.shopping[0].cost, 700.0);
    EXPECT_EQ(r.shopping[1].quantity, 5);
    // Each job planned alone buys its widgets too: sharing saves nothing here.
    EXPECT_EQ(r.jobs[0].aloneCost, 310.0);
    EXPECT_EQ(r.jobs[1].aloneCost, 400.0);
    EXPECT_EQ(r.totals.saved, 0.0);
    EXPECT_EQ(r.totals.seconds, 900);
}

TEST_P(Project, AnItemWhoseBuilderIsOnTheWayUpIsBoughtAndMarked)
{
    const project::Result r = Plan(project::Input{{{3, 2, 0, 0, std::nullopt}}, {}, {}});
    const project::Item& loopB = Item(r, "[T1] Loop B");
    EXPECT_TRUE(loopB.build);
    EXPECT_EQ(loopB.need, 2);
    bool marked = false;
    for (const project::Item& item : r.items)
        marked = marked || (item.name == "[T1] Loop A" && item.cycle && !item.build && item.need == 2);
    EXPECT_TRUE(marked);
    EXPECT_EQ(r.totals.revenue, std::nullopt); // no sale price
    EXPECT_EQ(r.totals.margin, std::nullopt);
}

TEST_P(Project, EachJobsRowsShowItsOwnShareAndNothingUnderABoughtParent)
{
    project::Input in = twoGadgets;
    in.stock[34] = 3; // of 15 plates
    const project::Result r = Plan(in);
    const project::Item& widget = Item(r, "[T1] Widget");
    const project::Item& plate = Item(r, "[T1] Plate");
    // Gadget A takes 3 widgets of 7, gadget B 4; the widgets' one run takes 10 plates.
    const auto widgetOf = [&](std::size_t job) {
        const project::JobResult& j = r.jobs[job];
        for (std::size_t k = 0; k < j.materials.size(); ++k)
            if (&r.items[j.materials[k]] == &widget)
                return j.materialNeeds[k];
        return -1.0;
    };
    EXPECT_EQ(widgetOf(0), 3);
    EXPECT_EQ(widgetOf(1), 4);
    const double platesOfA = project::MaterialNeed(widget, 0, 3);
    EXPECT_DOUBLE_EQ(platesOfA, 10.0 * 3 / 7);
    const project::Share share = project::ShareOf(plate, platesOfA);
    EXPECT_DOUBLE_EQ(share.stockUsed, 3 * platesOfA / 15);
    ASSERT_TRUE(share.cost && plate.cost);
    EXPECT_DOUBLE_EQ(*share.cost, *plate.cost * platesOfA / 15);
    // The jobs' shares of the cost make the project's cost.
    ASSERT_TRUE(r.jobs[0].cost && r.jobs[1].cost && r.totals.cost);
    EXPECT_DOUBLE_EQ(*r.jobs[0].cost + *r.jobs[1].cost, *r.totals.cost);

    // Bought, the widgets take nothing: their plates show 0 under them.
    in.flips[501] = false;
    const project::Result bought = Plan(in);
    EXPECT_EQ(project::MaterialNeed(Item(bought, "[T1] Widget"), 0, 3), 0);
    EXPECT_EQ(project::ShareOf(Item(bought, "[T1] Plate"), 0).cost, 0.0);
    // The plates are now needed by the jobs that take them themselves: only gadget A.
    EXPECT_EQ(Item(bought, "[T1] Plate").jobs, (std::vector<std::size_t>{0}));
}

TEST_P(Project, TotalsCountThePricedJobsAndAJobNotPlannedStopsNoOther)
{
    project::Input in = twoGadgets;
    in.jobs[1].salePrice = std::nullopt;
    project::Result r = Plan(in);
    EXPECT_EQ(r.totals.plannedJobs, 2u);
    EXPECT_EQ(r.totals.pricedJobs, 1u);
    EXPECT_EQ(r.totals.revenue, 1000.0);
    ASSERT_TRUE(r.totals.profit && r.jobs[0].cost);
    EXPECT_DOUBLE_EQ(*r.totals.profit, 1000 - *r.jobs[0].cost);
    EXPECT_TRUE(r.totals.margin.has_value());

    // A job whose blueprint is gone is kept with its problem; the others are planned.
    in.jobs.insert(in.jobs.begin(), project::Job{0, 1, 0, 0, std::nullopt, "the catalogue holds no blueprint 9"});
    r = Plan(in);
    ASSERT_EQ(r.jobs.size(), 3u);
    EXPECT_FALSE(r.jobs[0].Planned());
    EXPECT_EQ(r.jobs[0].problem, "the catalogue holds no blueprint 9");
    EXPECT_EQ(r.totals.plannedJobs, 2u);
    EXPECT_EQ(Item(r, "[T1] Widget").jobs, (std::vector<std::size_t>{1, 2}));

    // A job whose tree cannot be expanded (an owned builder's level that is none)
    // is taken back out whole.
    cat.bOwned[0] = true;
    cat.strOwned[0] = owned::Read("801{x{0", NumberFormat::FromDecimalSeparator('.'));
    r = Plan(twoGadgets);
    EXPECT_FALSE(r.jobs[0].Planned());
    EXPECT_EQ(
        r.jobs[0].problem, "your owned Widget Blueprint has the ML \"x\", which is no level the plan can use");
    EXPECT_FALSE(r.jobs[1].Planned()) << "gadget B needs widgets too";
    in = twoGadgets;
    in.jobs.push_back(project::Job{3, 1, 0, 0, std::nullopt});
    r = Plan(in);
    EXPECT_TRUE(r.jobs[2].Planned());
    EXPECT_EQ(Item(r, "[T1] Loop B").need, 1);
}

} // namespace

namespace {

// The lists the project hands over and the stock they feed, and the project as the
// player keeps it made the plan's input.

// A shopping list of a name with a comma, a fraction of a unit, a price above a
// thousand and items two jobs of three need.
project::Result ShoppingList()
{
    project::Result r;
    r.shopping = {
        {34, "[T1] Plate, Rolled", 2.5, 1234.5, 3086.25, {0, 2}},
        {501, "[T1] Widget", 7, 100, 700.0, {1}},
    };
    r.totals.cost = 3786.25;
    return r;
}

TEST(ProjectLists, ShoppingCsvIsWrittenByteForByte)
{
    project::Result r = ShoppingList();
    EXPECT_EQ(project::ShoppingCsv(r),
        "Item,Quantity,Unit Price,Cost,Jobs\r\n"
        "\"Plate, Rolled\",2.5,1234.50,3086.25,1 3\r\n"
        "Widget,7,100.00,700.00,2\r\n"
        "Total,,,3786.25,\r\n");

    r.shopping[1].cost = std::nullopt;
    r.totals.cost = std::nullopt;
    EXPECT_TRUE(
        project::ShoppingCsv(r).ends_with("\r\nWidget,7,100.00,not computed,2\r\nTotal,,,not computed,\r\n"));
}

TEST_P(Project, ShoppingTextIsInTheLocalesSeparatorWithoutDigitGroups)
{
    EXPECT_EQ(project::ShoppingText(ShoppingList(), fmt),
        "Plate, Rolled\t" + test::Localised("2.5\t1234.50\t3086.25\n", fmt) + "Widget\t"
            + test::Localised("7\t100.00\t700.00\n", fmt));
}

TEST(ProjectLists, MarkBoughtPutsInAndTakesBackNeverBelowZero)
{
    using Stock = std::map<std::int32_t, double>;
    const Stock start{{34, 5}, {501, 2}};
    const struct {
        const char* what;
        std::int32_t item;
        double quantity;
        bool bought;
        Stock expected;
    } cases[] = {
        {"ticked: added to what is held", 34, 3, true, {{34, 8}, {501, 2}}},
        {"ticked: a new item enters", 900, 1.5, true, {{34, 5}, {501, 2}, {900, 1.5}}},
        {"ticked with nothing to buy: no item at 0", 900, 0, true, start},
        {"unticked: taken back", 34, 2, false, {{34, 3}, {501, 2}}},
        {"unticked to exactly 0: the item leaves", 34, 5, false, {{501, 2}}},
        {"unticked beyond what is held: never below 0", 34, 9, false, {{501, 2}}},
        {"unticked when not held: no item at 0", 900, 4, false, start},
    };
    for (const auto& c : cases) {
        Stock stock = start;
        project::MarkBought(stock, c.item, c.quantity, c.bought);
        EXPECT_EQ(stock, c.expected) << c.what;
    }
}

TEST(ProjectLists, InputOfTakesTypedLevelsElseOwnedOnesAndTheRememberedSalePrice)
{
    Catalogue cat = Small();
    const NumberFormat dot = NumberFormat::FromDecimalSeparator('.');
    cat.bOwned[1] = true;
    cat.strOwned[1] = owned::Read("810{5{2", dot);
    cat.dblPrices.Set(900, 1200);
    cat.dblPrices.Set(901, 800);
    const plan::Products products(cat);

    storage::ProjectData data;
    data.jobs = {{810, 2, 3, std::nullopt}, {811, 1, std::nullopt, std::nullopt}, {810, 1, 0, std::nullopt},
        {810, 4, std::nullopt, std::nullopt}};
    data.stock = {{34, 4}};
    data.flips = {{501, false}};
    data.salePrices = {{900, 1500}};
    const project::Input in = project::InputOf(data, cat, products);

    // Blueprint index, runs, ML, PL and sale price of each job.
    std::string jobs;
    for (const project::Job& j : in.jobs)
        jobs += std::to_string(j.blueprint) + " " + std::to_string(j.runs) + " " + std::to_string(j.ml) + " "
            + std::to_string(j.pl) + " " + (j.salePrice ? numbers::ToText(*j.salePrice, dot) : "-") + "; ";
    EXPECT_EQ(jobs,
        "1 2 3 2 1500; " // ML typed, PL the owned record's, the remembered price
        "2 1 0 0 800; " // not owned: levels 0, the stored price
        "1 1 0 2 1500; " // a typed 0 is no lack of a level
        "1 4 5 2 1500; ");
    EXPECT_EQ(in.stock, data.stock);
    EXPECT_EQ(in.flips, data.flips);

    // A job the catalogue cannot plan keeps its place, with its problem.
    for (const std::int32_t missing : {812, 34, 0, -5, 40000}) {
        storage::ProjectData bad = data;
        bad.jobs.push_back({missing, 1, std::nullopt, std::nullopt});
        const project::Input read = project::InputOf(bad, cat, products);
        ASSERT_EQ(read.jobs.size(), 5u) << missing;
        EXPECT_EQ(read.jobs[4].problem, "the catalogue holds no blueprint " + std::to_string(missing));
        EXPECT_TRUE(read.jobs[0].problem.empty());
    }

    // An owned level that cannot be read is needed only where none is typed.
    cat.strOwned[1] = owned::Read("810{x{2", dot);
    data.jobs = {{810, 1, 3, std::nullopt}};
    EXPECT_EQ(project::InputOf(data, cat, products).jobs.at(0).pl, 2);
    data.jobs = {{810, 1, std::nullopt, std::nullopt}};
    EXPECT_EQ(project::InputOf(data, cat, products).jobs.at(0).problem,
        "your owned Gadget A Blueprint has the ML \"x\", which is no level the plan can use");

    // A product the catalogue lists as no item has its sale price kept by the
    // blueprint's own type ID.
    cat.strBPs.Set(5, "Ghost Blueprint{830{10{|34/1{600{600{60{12");
    cat.intBPIndex.Set(830, 5);
    cat.intBatchSize.Set(830, 1);
    const plan::Products withGhost(cat);
    EXPECT_EQ(project::SaleKey(1, cat, withGhost), 900);
    EXPECT_EQ(project::SaleKey(5, cat, withGhost), 830);
    data.jobs = {{830, 1, std::nullopt, std::nullopt}};
    EXPECT_EQ(project::InputOf(data, cat, withGhost).jobs.at(0).salePrice, std::nullopt) << "nothing remembered";
    data.salePrices = {{830, 65}};
    EXPECT_EQ(project::InputOf(data, cat, withGhost).jobs.at(0).salePrice, 65.0);
}

} // namespace

namespace {

// Every blueprint of the catalogue as a project of one job: sharing its own
// components can only save, and a tree that repeats no item costs what its build
// plan costs.
// Each item's need as the jobs and the built items take it: a bought item's
// materials counted nowhere.
std::vector<double> CountedNeeds(const project::Result& r)
{
    std::vector<double> counted(r.items.size(), 0.0);
    for (const project::JobResult& job : r.jobs)
        for (std::size_t k = 0; k < job.materials.size(); ++k)
            counted[job.materials[k]] += job.materialNeeds[k];
    for (const project::Item& item : r.items)
        for (std::size_t k = 0; k < item.materials.size(); ++k)
            counted[item.materials[k]] += item.build ? item.materialNeeds[k] : 0;
    return counted;
}

// Projects of random jobs, stock and choices over the whole catalogue: every plan
// is consistent with itself (a bought item's materials are not counted, a built
// item's runs cover its net need, the shopping list is the bought items reached)
// and the same when planned again or kept and updated.
TEST(ProjectCatalogue, RandomProjectsWithStockAreConsistentInOnePass)
{
    const Catalogue cat = Catalogue::Compiled();
    const pricing::Builders builders(cat.strBPs);
    const plan::Player player{NumberFormat{}, 2, 1, 1, 1};
    std::mt19937 random(20261213);
    const auto pick
        = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    for (int trial = 0; trial < 300; ++trial) {
        SCOPED_TRACE(trial);
        project::Input in;
        for (std::size_t j = 0, jobs = 1 + pick(4); j < jobs; ++j)
            in.jobs.push_back(project::Job{static_cast<std::int16_t>(pick(kBlueprintCount)),
                static_cast<std::int32_t>(1 + pick(20)), static_cast<std::int32_t>(pick(3)) - 1, 0, 1e9});
        const project::Result first = project::Plan(in, cat, builders, player);
        // Stock of some items reached, some choices pinned.
        for (const project::Item& item : first.items) {
            if (pick(3) == 0)
                in.stock[item.typeId] = static_cast<double>(pick(static_cast<std::size_t>(item.need) + 3));
            if (item.Buildable() && pick(5) == 0)
                in.flips[item.typeId] = pick(2) == 0;
        }
        const project::Result r = project::Plan(in, cat, builders, player);
        const std::vector<double> counted = CountedNeeds(r);
        std::map<std::int32_t, double> toBuy;
        for (const project::Item& item : r.items) {
            if (!item.build) {
                for (const double units : item.materialNeeds)
                    EXPECT_EQ(units, 0) << item.name << ": bought, its materials are not counted";
            }
            if (item.build) {
                EXPECT_GE(static_cast<double>(item.runs) * item.batch, item.net) << item.name;
                EXPECT_LT(static_cast<double>(item.runs - 1) * item.batch, item.net) << item.name;
            } else if (item.net > 0) {
                toBuy[item.typeId] += item.net;
            }
            EXPECT_EQ(item.net, item.need - item.stockUsed) << item.name;
        }
        for (std::size_t i = 0; i < r.items.size(); ++i)
            EXPECT_NEAR(r.items[i].need, counted[i], 1e-9 * std::max(1.0, counted[i])) << r.items[i].name;
        std::map<std::int32_t, double> listed;
        for (const project::ShoppingItem& entry : r.shopping)
            listed[entry.typeId] = entry.quantity;
        EXPECT_EQ(listed, toBuy);
        ASSERT_TRUE(r.totals.cost && r.totals.aloneCost);
        EXPECT_LE(*r.totals.cost, *r.totals.aloneCost * (1 + 1e-12)) << "stock and sharing never cost more";

        const project::Result again = project::Plan(in, cat, builders, player);
        ASSERT_EQ(again.items.size(), r.items.size());
        for (std::size_t i = 0; i < r.items.size(); ++i) {
            EXPECT_EQ(again.items[i].build, r.items[i].build);
            EXPECT_EQ(again.items[i].runs, r.items[i].runs);
        }
        EXPECT_EQ(again.totals.cost, r.totals.cost);
        project::Planned kept(project::Input{in.jobs, {}, {}}, cat, builders, player);
        ASSERT_TRUE(kept.Update(in));
        EXPECT_EQ(kept.Get().totals.cost, r.totals.cost);
        EXPECT_EQ(kept.Get().shopping.size(), r.shopping.size());
    }
}

// A material in stock makes no bought component's materials count: the component
// is chosen once, on the pooled needs, whatever the stock.
TEST(ProjectCatalogue, StockNeverTurnsAChoiceAgainstItself)
{
    Catalogue cat = Catalogue::Compiled();
    cat.dblPrices.Set(11492, 40210.11);
    const pricing::Builders builders(cat.strBPs);
    const plan::Player player{NumberFormat{}, 0, 0, 1, 1};
    const std::int16_t cascade = *project::BlueprintIndex(1509, cat);
    std::optional<bool> chosen;
    for (const double mexallon : {0.0, 47.0, 51.0, 1000.0}) {
        SCOPED_TRACE(mexallon);
        project::Input in{{{cascade, 1, 0, 0, std::nullopt}}, {}, {}};
        if (mexallon > 0)
            in.stock[36] = mexallon;
        const project::Result r = project::Plan(in, cat, builders, player);
        const auto part = std::find_if(
            r.items.begin(), r.items.end(), [](const project::Item& item) { return item.typeId == 11492; });
        ASSERT_NE(part, r.items.end());
        if (!chosen)
            chosen = part->build;
        EXPECT_EQ(part->build, *chosen) << "the stock changes no choice";
        const std::vector<double> counted = CountedNeeds(r);
        for (std::size_t i = 0; i < r.items.size(); ++i)
            EXPECT_EQ(r.items[i].need, counted[i]) << r.items[i].name << ": its need is what is counted";
        ASSERT_TRUE(r.totals.saved);
        EXPECT_GE(*r.totals.saved, 0) << "stock and sharing save, never cost";
    }
}

TEST(ProjectCatalogue, OneJobCostsNoMoreThanItsBuildPlan)
{
    const Catalogue cat = Catalogue::Compiled();
    const pricing::Builders builders(cat.strBPs);
    const plan::Player player{NumberFormat{}, 0, 0, 1, 1};
    int equal = 0;
    for (std::int16_t i = 0; i < kBlueprintCount; ++i) {
        const project::Result r
            = project::Plan(project::Input{{{i, 3, 0, 0, std::nullopt}}, {}, {}}, cat, builders, player);
        ASSERT_TRUE(r.totals.cost && r.totals.aloneCost) << cat.strBPs[static_cast<std::size_t>(i)];
        EXPECT_LE(*r.totals.cost, *r.totals.aloneCost * (1 + 1e-12)) << cat.strBPs[static_cast<std::size_t>(i)];
        equal += *r.totals.cost == *r.totals.aloneCost ? 1 : 0;
    }
    EXPECT_GT(equal, kBlueprintCount / 2);
}

} // namespace
