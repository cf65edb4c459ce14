// A kept project planned again after a change agrees with the project planned anew.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/Project.h"

using namespace brenta;

namespace {

// Every figure the window shows of a result, in one comparable text.
std::string Figures(const project::Result& r)
{
    // Each figure is followed by a space, so two results give equal text only when every name,
    // count and figure matches in the same order.
    std::string text;
    // An unset figure is written as "- ", not skipped, so a missing value cannot let the figures
    // after it shift into its place and still compare equal.
    const auto figure = [&text](const plan::Figure& f) { text += f ? std::to_string(*f) + ' ' : "- "; };
    for (const project::JobResult& job : r.jobs) {
        text += job.name + ' ' + std::to_string(job.units) + ' ';
        figure(job.aloneCost);
        figure(job.profit);
        text += '\n';
    }
    for (const project::Item& item : r.items) {
        text += item.name + ' ' + std::to_string(item.need) + ' ' + std::to_string(item.stockUsed) + ' '
            + std::to_string(item.runs) + (item.build ? " build " : " buy ");
        figure(item.cost);
        // Only the number of an item's materials is compared, not their contents.
        figure(item.Saving());
        text += std::to_string(item.materials.size()) + '\n';
    }
    for (const project::ShoppingItem& entry : r.shopping) {
        text += entry.name + ' ' + std::to_string(entry.quantity) + ' ';
        figure(entry.cost);
        text += '\n';
    }
    figure(r.totals.cost);
    figure(r.totals.aloneCost);
    figure(r.totals.profit);
    figure(r.totals.margin);
    return text + std::to_string(r.totals.seconds);
}

// Blueprints whose trees have components to build, share some and reach deep.
std::vector<std::int16_t> DeepBlueprints(const Catalogue& cat, const pricing::Builders& builders)
{
    const plan::Player player{NumberFormat{}, 0, 0, 1, 1};
    std::vector<std::pair<std::size_t, std::int16_t>> bySize;
    for (std::int16_t i = 0; i < kBlueprintCount; ++i)
        bySize.emplace_back(plan::Make(plan::Job{i, 1, 0, 0}, 0.0, cat, builders, player).nodes.size(), i);
    // Sorting through reverse iterators puts the largest trees first, and among equal sizes the
    // higher index first. Taking six entries assumes kBlueprintCount is at least six.
    std::sort(bySize.rbegin(), bySize.rend());
    std::vector<std::int16_t> deepest;
    for (std::size_t k = 0; k < 6; ++k)
        deepest.push_back(bySize[k].second);
    return deepest;
}

TEST(ProjectKept, EveryChangePlannedAgainAgreesWithPlanningAnew)
{
    const Catalogue cat = Catalogue::Compiled();
    const pricing::Builders builders(cat.strBPs);
    const plan::Player player{NumberFormat{}, 5, 3, 1, 1};
    project::Input input;
    for (const std::int16_t bp : DeepBlueprints(cat, builders))
        input.jobs.push_back(project::Job{bp, 2, 0, 0, 1e6});
    // The kept project must agree with a fresh plan before any update, so a later mismatch comes
    // from the update and not from the start.
    project::Planned kept(input, cat, builders, player);
    ASSERT_EQ(Figures(kept.Get()), Figures(project::Plan(input, cat, builders, player)));

    // A component two jobs share flipped and back, the runs, the stock, a sale price.
    std::int32_t component = 0;
    bool built = false;
    // Of the buildable items used by more than one job, the last one listed is chosen, along with
    // its current build choice.
    for (const project::Item& item : kept.Get().items)
        if (item.Buildable() && item.jobs.size() > 1) {
            component = item.typeId;
            built = item.build;
        }
    ASSERT_NE(component, 0) << "a component two jobs share";
    std::vector<project::Input> steps;
    // Flipping to the opposite of the current choice makes the first step a real change. Each copy
    // pushed below carries all earlier changes as well.
    input.flips[component] = !built;
    steps.push_back(input);
    input.jobs[1].runs = 7;
    steps.push_back(input);
    input.stock[34] = 123456;
    input.stock[component] = 3;
    steps.push_back(input);
    input.flips.erase(component);
    input.jobs[0].salePrice = 5e5;
    steps.push_back(input);
    for (std::size_t k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE(k);
        // ASSERT stops at the first refused update, because every later step builds on it.
        ASSERT_TRUE(kept.Update(steps[k]));
        EXPECT_EQ(Figures(kept.Get()), Figures(project::Plan(steps[k], cat, builders, player)));
    }

    // Another level is another tree: not planned in place, nothing changed.
    const std::string before = Figures(kept.Get());
    // A new level for the first job gives a different tree, so Update refuses it and the kept
    // result stays as it was.
    input.jobs[0].ml = 4;
    EXPECT_FALSE(kept.Update(input));
    EXPECT_EQ(Figures(kept.Get()), before);
}

} // namespace
