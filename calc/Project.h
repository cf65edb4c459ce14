#pragma once

// The production project: several jobs planned as one. Every item's need is summed
// over all jobs before its builder's runs are rounded up to whole batches, so jobs
// that share a component share its batches and its surplus. Build or buy is
// decided once per item, from the leaves up, on the needs pooled as if every
// buildable item were built: the cheaper, a tie buys, the player's choice for an
// item applies wherever the item appears, and an item whose builder is already on
// the way up is bought and marked. The stock on hand is worth what it could be
// sold for, so it changes no choice: it only cuts what is then built or bought.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/AutoPrice.h"
#include "calc/BuildPlan.h"
#include "catalogue/Catalogue.h"
#include "storage/ProjectFile.h"

namespace brenta::project {

using plan::Figure;

// One job of the project, its levels as the plan uses them.
struct Job {
    std::int16_t blueprint = 0; // blueprint index
    std::int32_t runs = 1;
    std::int32_t ml = 0;
    std::int32_t pl = 0;
    Figure salePrice; // one unit of the product; nothing when not known
    // Why the job cannot be planned (its blueprint is not in the catalogue, its
    // owned level cannot be read); empty when it can. Such a job is kept, and the
    // other jobs are planned without it.
    std::string problem = {};
};

struct Input {
    std::vector<Job> jobs;
    std::map<std::int32_t, double> stock; // item type ID: units on hand
    std::map<std::int32_t, bool> flips; // item type ID: built (true) or bought
};

// One item of the combined plan.
struct Item {
    std::int32_t typeId = 0;
    std::string name; // display name with kind prefix
    bool cycle = false; // needed where its builder is already on the way up: bought, never expanded
    double need = 0; // units all jobs need, waste included, before stock (the pooled need)
    double stockUsed = 0;
    double stockLeft = 0;
    double net = 0; // need less the stock used: what is built or bought
    double unitPrice = 0; // the stored price
    std::optional<std::int16_t> builder;
    std::int32_t batch = 0;
    std::int32_t runs = 0; // builder runs that make the net need
    double surplus = 0;
    std::int32_t ml = 0; // the builder's levels: owned, else 0
    std::int32_t pl = 0;
    bool owned = false;
    std::int64_t seconds = 0;
    std::optional<bool> pinned; // the player's choice
    bool build = false;
    Figure buyCost = 0.0; // net times the stored price
    Figure builtCost = 0.0; // what building the runs costs, materials as decided
    Figure cost = 0.0; // as decided, after stock: what the player pays for it
    // What building saves over buying, as the choice was made: on the pooled need,
    // every buildable item built, no stock. Nothing for an item that cannot be built.
    Figure saving;
    // The jobs whose built chain needs it, by position in Input::jobs.
    std::vector<std::size_t> jobs;
    std::vector<plan::Skill> skills; // its builder's skills
    // What its builder takes, by position in Result::items, in list order; empty
    // for an item that cannot be built. The combined tree's children of the item.
    std::vector<std::size_t> materials;
    // The units of each of materials its runs take; all 0 while it is bought.
    std::vector<double> materialNeeds;

    bool Buildable() const { return builder.has_value() && !cycle; }
    Figure Saving() const { return saving; }
};

struct JobResult {
    std::int16_t blueprint = 0;
    std::string name; // the product's display name
    std::string problem; // why the job is not planned; empty when it is
    double units = 0; // runs times the batch
    std::int64_t seconds = 0; // the product's own build time
    Figure aloneCost; // the job's build plan on its own, the same choices, no stock
    Figure cost; // its share of the project's cost after stock
    Figure revenue;
    Figure profit; // revenue less the cost alone
    std::vector<std::size_t> materials; // what the product takes, by position in Result::items
    std::vector<double> materialNeeds; // the units of each of materials the job's runs take

    bool Planned() const { return problem.empty(); }
};

// What one row of a job's tree stands for: the job's own share of an item where
// one parent takes it. The shares of a job's rows of an item add up to what the
// job needs of it, and every job's shares to the item's pooled figures.
struct Share {
    double need = 0;
    double stockUsed = 0;
    Figure cost = 0.0;
};

// The share of item that a row needing need units of it stands for.
Share ShareOf(const Item& item, double need);
// The units of parent's k-th material that a row needing parentNeed units of the
// parent takes: its part of what the parent's runs take, 0 while the parent is bought.
double MaterialNeed(const Item& parent, std::size_t k, double parentNeed);

struct ShoppingItem {
    std::int32_t typeId;
    std::string name;
    double quantity; // net of stock
    double unitPrice;
    Figure cost;
    std::vector<std::size_t> jobs; // the jobs that need it
};

struct Totals {
    Figure cost = 0.0; // after stock: everything bought
    Figure aloneCost = 0.0; // the jobs planned one by one
    Figure saved = 0.0; // what sharing and stock saved: aloneCost - cost
    std::int64_t seconds = 0;
    std::size_t plannedJobs = 0;
    std::size_t pricedJobs = 0; // the planned jobs with a sale price
    Figure revenue = 0.0; // of the priced jobs; nothing when no job is priced
    Figure profit = 0.0; // the priced jobs' revenue less their shares of the cost
    Figure margin; // profit as a percentage of revenue; nothing without revenue
};

struct Result {
    std::vector<JobResult> jobs;
    std::vector<Item> items; // every item the project reaches, parents before their materials
    std::vector<ShoppingItem> shopping; // largest cost first; items the stock covers left out
    std::vector<plan::Skill> skills; // at their highest level
    Totals totals;
};

class Planner;

// A project planned and kept: its jobs' trees are expanded once, so a change of the
// runs, the sale prices, the stock or the choices is planned again without
// expanding them, and gives the same result as planning anew.
class Planned {
public:
    // Plans input as Plan does, with its failures.
    Planned(Input input, const Catalogue& cat, const pricing::Builders& builders, const plan::Player& player);
    ~Planned();
    Planned(Planned&&) noexcept;
    Planned& operator=(Planned&&) noexcept;

    const Result& Get() const;
    // The input planned.
    const Input& Of() const;
    // Plans next in place of the input when its jobs are the same blueprints at the
    // same levels; false (and nothing changed) when they are not.
    bool Update(Input next);

private:
    std::unique_ptr<Planner> planner_;
};

// Plans the project. A job whose tree cannot be expanded (a record that cannot be
// read, an owned level the plan cannot read) is left out with its problem, the
// other jobs planned; a figure beyond its width in the pooled plan is a Failure.
Result Plan(
    const Input& input, const Catalogue& cat, const pricing::Builders& builders, const plan::Player& player);

// The project as the player keeps it, made the plan's input: each job's blueprint
// by its index, its levels as typed for it or else the owned record's (0 when not
// owned), and its sale price as remembered for its product or else the product's
// stored price. A job whose blueprint the catalogue does not hold, or whose owned
// level cannot be read, keeps its place with its problem.
Input InputOf(const storage::ProjectData& data, const Catalogue& cat, const plan::Products& products);

// Where a blueprint's product's sale price is remembered: the product's item type
// ID where the catalogue lists the product, else the blueprint's own type ID.
std::int32_t SaleKey(std::int16_t blueprint, const Catalogue& cat, const plan::Products& products);

// The blueprint index of a blueprint type ID; nothing for a type ID no blueprint has.
std::optional<std::int16_t> BlueprintIndex(std::int32_t blueprintTypeId, const Catalogue& cat);

// The item a blueprint index builds, by the plan's rule; nothing when the catalogue names none.
std::optional<std::int32_t> ProductOf(
    std::int16_t blueprint, const Catalogue& cat, const plan::Products& products);

// The shopping list as the build plan copies its own (plan::ShoppingText):
// tab-separated lines of item, quantity, unit price and cost in the locale's
// decimal separator, without digit groups.
std::string ShoppingText(const Result& result, const NumberFormat& fmt);

// The shopping list as CSV, written as the build plan writes its CSV (CR LF, "." as
// the decimal point, RFC 4180 quoting, a cost not computed as plan::kNotComputed):
// the header "Item,Quantity,Unit Price,Cost,Jobs", one line per item (its jobs by
// their numbers in the project, from 1, joined by spaces), then the total.
std::string ShoppingCsv(const Result& result);

// An item ticked as bought: its quantity goes into the stock. Unticked (bought
// false), the quantity is taken back out, never below 0; an item at 0 leaves the stock.
void MarkBought(std::map<std::int32_t, double>& stock, std::int32_t typeId, double quantity, bool bought);
} // namespace brenta::project
