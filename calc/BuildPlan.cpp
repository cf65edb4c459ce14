/*
 * Builds a production plan for one blueprint job as a tree. The product is node 0 and each
 * material is a child. A material that some blueprint builds is expanded into that blueprint's own
 * materials, recursively, and a blueprint already on the current path marks the node as a cycle
 * instead. Make grows the tree through Builder, whose Expand and Place call each other, and reads
 * each blueprint's waste, time and materials once per ML and PL through RecipeCache. Recompute
 * then decides bottom-up whether each buildable node is built or bought, and sums the costs, the
 * totals, a merged shopping list and the skills; Flip and KeepPins change pins and call it again.
 */
#include "calc/BuildPlan.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "base/Table.h"
#include "calc/Sheet.h"
#include "calc/Times.h"
#include "calc/modWastage.h"
#include "catalogue/BlueprintRecord.h"
#include "storage/OwnedRecord.h"
#include "storage/TableText.h"

namespace brenta::plan {

using namespace numbers;

namespace {

// Grows a plan's tree depth first by appending only, so a child's index is always greater than its
// parent's, which Recompute relies on. It holds references to the job's sheet prices and typed
// levels, so it must not outlive the job.
class Builder {
public:
    Builder(const Catalogue& cat, const pricing::Builders& builders, const Player& player, Plan& plan,
        const Job& job, RecipeCache& recipes)
        : cat_(cat), builders_(builders), player_(player), plan_(plan), sheetPrices_(job.prices),
          typed_(job.levels), recipes_(recipes), onPath_(cat.strBPs.size(), false)
    {
    }

    // Fills the children of node i from its builder's record, then theirs.
    void Expand(std::size_t i)
    {
        // The node's builder must already be set: Make sets the product's, and Place sets a
        // child's before calling Expand.
        const std::int16_t bp = *plan_.nodes[i].builder;
        const NumberFormat& fmt = player_.fmt;
        const std::int32_t runs = plan_.nodes[i].runs;
        const Recipe* read = nullptr;
        try {
            // A level that makes the recipe impossible is charged to the owned record it came
            // from. OwnedLevelFails throws an OwnedLevelFailure when node i's levels are an owned
            // record's; otherwise the LevelFailure goes on unchanged.
            read = &recipes_.Of(bp, plan_.nodes[i].ml, plan_.nodes[i].pl, cat_, player_);
        } catch (const LevelFailure& failure) {
            OwnedLevelFails(i, failure.level == Level::ML ? 1 : 2);
            throw;
        }
        const Recipe& recipe = *read;
        // Taken in 64 bits before multiplying: 600 seconds a run for 3 runs gives 1800.
        plan_.nodes[i].seconds = static_cast<std::int64_t>(recipe.secondsPerRun) * runs;
        plan_.nodes[i].skills = recipe.skills;

        // The blueprint stays marked while its materials are placed, so Place can see a material
        // that would need this same blueprint again further down.
        onPath_[static_cast<std::size_t>(bp)] = true;
        for (const RecipeMaterial& material : recipe.materials) {
            double quantity = 0;
            try {
                // A Regular row whose waste cannot be computed at this ML fails here, and it is
                // charged to the ML.
                quantity = recipe.UnitsFor(material, runs, fmt);
            } catch (const LevelFailure&) {
                OwnedLevelFails(i, 1); // the waste of an impossible ML
                throw;
            }
            Node child;
            child.typeId = material.typeId;
            child.name = material.name;
            child.parent = i;
            child.quantity = quantity;
            // Children are priced from the catalogue. The product's direct materials take the
            // price the sheet shows for them instead, so the first level agrees with the sheet
            // while deeper levels use catalogue prices.
            child.unitPrice = At(cat_.dblPrices, material.typeId);
            if (i == 0)
                if (const auto onSheet = sheetPrices_.find(material.typeId); onSheet != sheetPrices_.end())
                    child.unitPrice = onSheet->second;
            // The child's index is recorded before the push, and Place expands it at once, so its
            // whole subtree follows it before the next sibling is added.
            const std::size_t c = plan_.nodes.size();
            plan_.nodes[i].children.push_back(c);
            plan_.nodes.push_back(std::move(child));
            Place(c);
        }
        onPath_[static_cast<std::size_t>(bp)] = false;
    }

    // Finds the builder of node c and, when it can be used here, its runs and tree.
    void Place(std::size_t c)
    {
        // A material whose name no blueprint builds stays a leaf without a builder and can only be
        // bought.
        const auto builder = builders_.Find(pricing::MaterialName(plan_.nodes[c].name));
        if (!builder)
            return;
        const std::string_view rec = At(cat_.strBPs, *builder);
        // The batch size is looked up by the builder record's own type ID field, not by its
        // blueprint index.
        const std::int32_t bpTypeId = TextToInt32(record::Field(rec, record::kFieldTypeId), player_.fmt);
        const std::int16_t batch = At(cat_.intBatchSize, bpTypeId);
        if (batch <= 0)
            return; // a blueprint that makes nothing builds nothing
        Node& node = plan_.nodes[c];
        node.builder = builder;
        // Expanding a builder that is already being expanded higher on this path would never end.
        // The node keeps its builder but gets no runs or children and is marked as a cycle.
        if (onPath_[static_cast<std::size_t>(*builder)]) {
            node.cycle = true;
            return;
        }
        node.batch = batch;
        // Runs are whole: 25 units from a batch of 10 take ceil(2.5) = 3 runs, leaving a surplus
        // of 5.
        node.runs = ToInt32(std::ceil(node.quantity / batch));
        node.surplus = Finite(static_cast<double>(node.runs) * batch - node.quantity);
        node.owned = At(cat_.bOwned, *builder);
        // Levels typed for this blueprint in the job win over an owned record's. A blueprint that
        // is neither typed nor owned keeps the ml and pl the Node starts with.
        if (const auto typed = typed_.find(*builder); typed != typed_.end()) {
            node.ml = typed->second.ml;
            node.pl = typed->second.pl;
            node.typed = true;
        } else if (node.owned) {
            // This is only reached for an owned, untyped node other than the product, so an
            // unreadable stored level always becomes an OwnedLevelFailure.
            node.ml = BuilderLevel(c, 1);
            node.pl = BuilderLevel(c, 2);
        }
        // Called after the last use of node, since Expand appends to plan_.nodes and may move its
        // elements.
        Expand(c);
    }

private:
    // Level field (1 ML, 2 PL) of the owned record of node c's builder.
    const OwnedLevel& Level(std::size_t c, int field) const
    {
        const OwnedRecord& stored = At(cat_.strOwned, *plan_.nodes[c].builder);
        return field == 1 ? stored.ml : stored.pl;
    }

    // Reads a stored level as a number. A failure is rethrown as the OwnedLevelFailure that names
    // the blueprint and the stored text.
    std::int32_t BuilderLevel(std::size_t c, int field) const
    {
        try {
            return owned::Value(Level(c, field));
        } catch (const Failure&) {
            OwnedLevelFails(c, field);
            throw;
        }
    }

    // A failure that comes from node i's levels: an OwnedLevelFailure when they are
    // an owned record's (the product's levels are the sheet's, typed ones the
    // plan's), else nothing.
    void OwnedLevelFails(std::size_t i, int field) const
    {
        // The product's levels come from the sheet and typed levels from the job. Those, a node
        // without a builder, and an unowned builder leave the caller to rethrow the original
        // failure.
        if (i == 0 || plan_.nodes[i].typed || !plan_.nodes[i].builder || !At(cat_.bOwned, *plan_.nodes[i].builder))
            return;
        throw OwnedLevelFailure(*plan_.nodes[i].builder, field == 1 ? "ML" : "PL", Level(i, field).text);
    }

    const Catalogue& cat_;
    const pricing::Builders& builders_;
    const Player& player_;
    Plan& plan_;
    const std::map<std::int32_t, double>& sheetPrices_; // the product's materials as the sheet prices them
    const std::map<std::int16_t, Levels>& typed_; // builders' levels typed for the plan
    RecipeCache& recipes_;
    // One flag per blueprint record, indexed by blueprint index, true while that blueprint's
    // materials are being placed.
    std::vector<bool> onPath_;
};

// Calls visit for every node the job reaches: the product, and below it the
// children of every built node; a bought node is visited, its children are not.
void WalkBuilt(const Plan& plan, const std::function<void(const Node&)>& visit)
{
    // Depth first, pushing children in reverse so they are visited in list order: with materials A
    // and B, the walk visits the product, then A and A's subtree if A is built, then B.
    std::vector<std::size_t> stack{0};
    while (!stack.empty()) {
        const Node& node = plan.nodes[stack.back()];
        stack.pop_back();
        visit(node);
        if (node.build)
            for (auto it = node.children.rbegin(); it != node.children.rend(); ++it)
                stack.push_back(*it);
    }
}

// Two decimals in the player's number format.
std::string Money(double value, const NumberFormat& fmt) { return Format(value, "0.00", fmt); }

std::string Money(const Figure& value, const NumberFormat& fmt)
{
    // A figure that is not computed is written as the kNotComputed text instead of a number.
    return value ? Money(*value, fmt) : std::string(kNotComputed);
}

// Arithmetic of figures: nothing in, or a result beyond the float range, gives nothing.
Figure Checked(double value) { return std::isfinite(value) ? Figure(value) : std::nullopt; }
Figure Plus(const Figure& a, const Figure& b) { return a && b ? Checked(*a + *b) : std::nullopt; }
Figure Minus(const Figure& a, const Figure& b) { return a && b ? Checked(*a - *b) : std::nullopt; }
// Division by zero also gives nothing; Recompute then replaces the unit cost of a built node with
// no quantity.
Figure Over(const Figure& a, double b) { return a && b != 0 ? Checked(*a / b) : std::nullopt; }

// a < b, a figure not computed being larger than any number.
bool Cheaper(const Figure& a, const Figure& b) { return a && (!b || *a < *b); }

} // namespace

// The message names the blueprint index, which level failed and the text the record holds.
OwnedLevelFailure::OwnedLevelFailure(std::int16_t index, std::string which, std::string held)
    : Failure("Owned record of blueprint " + IntText(index) + " has an unusable " + which + ": " + held),
      blueprint(index), level(std::move(which)), text(std::move(held))
{
}

Figure Node::BuyCost() const { return Checked(quantity * unitPrice); }

// Only a buildable node has a saving: its buy cost less its built cost, negative when building is
// dearer.
Figure Node::Saving() const { return Buildable() ? Minus(BuyCost(), builtCost) : std::nullopt; }

// Profit as a percent of revenue: a profit of 25 on revenue of 200 gives 12.5. Revenue that is
// zero or less, or a missing figure, gives nothing.
Figure Margin(const Figure& profit, const Figure& revenue)
{
    if (!revenue || *revenue <= 0 || !profit)
        return std::nullopt;
    return Checked(*profit / *revenue * 100);
}

// Every named type, keyed by its name without the kind prefix and sorted by name for binary
// search; types with empty names are left out.
Products::Products(const Catalogue& cat)
{
    for (std::size_t id = 0; id < cat.strItemNames.size(); ++id)
        if (!cat.strItemNames[id].empty())
            byName_.emplace_back(pricing::MaterialName(cat.strItemNames[id]), static_cast<std::int32_t>(id));
    // Equal names keep the lowest type ID first.
    std::stable_sort(
        byName_.begin(), byName_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

// lower_bound lands on the first entry with the name. The stable sort kept the type IDs ascending
// within a name, so a shared name yields the lowest type ID.
std::optional<std::int32_t> Products::Find(std::string_view builderName) const
{
    const auto it = std::lower_bound(byName_.begin(), byName_.end(), builderName,
        [](const auto& entry, std::string_view name) { return entry.first < name; });
    if (it == byName_.end() || it->first != builderName)
        return std::nullopt;
    return it->second;
}

LevelFailure::LevelFailure(Level l, const std::string& what) : Failure(what), level(l) {}

double Recipe::UnitsFor(const RecipeMaterial& m, std::int32_t runs, const NumberFormat& fmt) const
{
    try {
        // The sheet's own total of the row.
        return sheet::RowTotal(m.kind, wasteFraction, m.quantity, runs, fmt);
    } catch (const Failure& failure) {
        // Only a Regular row's total depends on the ML's waste, so only its failure is charged to
        // the ML; any other row's failure passes on as it was.
        if (m.kind == sheet::RowKind::Regular)
            throw LevelFailure(Level::ML, failure.what());
        throw;
    }
}

// Reads one blueprint record into what one run needs at the given ML and PL. A failure while
// reading the factor or the times is passed on as it is. Only the waste computation is charged to
// the ML, and only the per-run build time to the PL.
Recipe RecipeOf(
    std::int16_t blueprint, std::int32_t ml, std::int32_t pl, const Catalogue& cat, const Player& player)
{
    const std::string_view rec = At(cat.strBPs, blueprint);
    const NumberFormat& fmt = player.fmt;
    const double factor = record::BaseWastageFactor(rec, fmt);
    const double production = ToNumber(record::Field(rec, record::kFieldProductionTime), fmt);
    const double modifier = ToNumber(record::Field(rec, record::kFieldProductivityModifier), fmt);
    Recipe recipe;
    try {
        recipe.wasteFraction
            = sheet::WasteFraction(modWastage::WastageAtML(ml, factor), player.pe, player.matMult);
    } catch (const Failure& failure) {
        throw LevelFailure(Level::ML, failure.what());
    }
    std::int32_t perRun = 0;
    try {
        perRun = times::BuildSecondsPerRun(production, modifier, pl);
    } catch (const Failure& failure) {
        throw LevelFailure(Level::PL, failure.what());
    }
    recipe.secondsPerRun = times::AssemblySecondsPerRun(perRun, player.industry, player.timeMult);
    // Materials keep the record's order. Rows classed as skills become the recipe's skills, and
    // only the rest are built or bought.
    for (const auto& material : sheet::ShownMaterials(rec, fmt)) {
        const std::string& name = At(cat.strItemNames, material.typeId);
        const sheet::RowKind kind = sheet::ClassifyRow(name);
        if (kind == sheet::RowKind::Empty)
            continue; // an unnamed material costs the sheet nothing either
        if (kind == sheet::RowKind::Skill)
            recipe.skills.push_back(Skill{material.typeId, name, material.quantity});
        else
            recipe.materials.push_back(RecipeMaterial{material.typeId, name, kind, material.quantity});
    }
    return recipe;
}

// The key is only blueprint, ML and PL, so one cache serves a single catalogue and player as they
// stand. The same blueprint reached at several places in the tree at the same levels is read once.
const Recipe& RecipeCache::Of(
    std::int16_t blueprint, std::int32_t ml, std::int32_t pl, const Catalogue& cat, const Player& player)
{
    const auto key = std::make_tuple(blueprint, ml, pl);
    if (const auto known = recipes_.find(key); known != recipes_.end())
        return known->second;
    return recipes_.emplace(key, RecipeOf(blueprint, ml, pl, cat, player)).first->second;
}

// Without a cache from the caller, each plan reads its recipes afresh.
Plan Make(const Job& job, Figure productPrice, const Catalogue& cat, const pricing::Builders& builders,
    const Player& player)
{
    RecipeCache recipes;
    return Make(job, productPrice, cat, builders, player, recipes);
}

Plan Make(const Job& job, Figure productPrice, const Catalogue& cat, const pricing::Builders& builders,
    const Player& player, RecipeCache& recipes)
{
    const std::string_view rec = At(cat.strBPs, job.blueprint);
    const std::int32_t bpTypeId = TextToInt32(record::Field(rec, record::kFieldTypeId), player.fmt);
    const std::int16_t batch = At(cat.intBatchSize, bpTypeId);

    Plan plan;
    plan.productPrice = productPrice;
    Node product;
    product.name = std::string(pricing::BuilderName(rec));
    product.builder = job.blueprint;
    product.runs = job.runs;
    product.batch = batch;
    // The product quantity is the full output: 10 runs of a batch of 5 make 50 units.
    product.quantity = Finite(static_cast<double>(job.runs) * batch);
    product.unitPrice = productPrice.value_or(0);
    product.ml = job.ml;
    product.pl = job.pl;
    product.owned = At(cat.bOwned, job.blueprint);
    // The product is always built; Recompute keeps it so.
    product.build = true;
    plan.nodes.push_back(std::move(product));

    // A level failure from any depth leaves Make without a plan.
    Builder(cat, builders, player, plan, job, recipes).Expand(0);
    Recompute(plan);
    return plan;
}

void Recompute(Plan& plan)
{
    if (plan.nodes.empty())
        return;
    // Children come after their parent, so going backwards decides every node
    // after all of its children.
    for (std::size_t i = plan.nodes.size(); i-- > 0;) {
        Node& node = plan.nodes[i];
        // Every node but the product that cannot be built is bought at its unit price.
        if (i != 0 && !node.Buildable()) {
            node.build = false;
            node.cost = node.BuyCost();
            node.unitCost = node.unitPrice;
            continue;
        }
        // Starting at 0 makes a built node with no materials cost nothing. One material whose cost
        // is not computed makes the whole sum not computed.
        Figure built = 0.0;
        for (const std::size_t c : node.children)
            built = Plus(built, plan.nodes[c].cost);
        node.builtCost = built;
        // A pin overrides the comparison. Otherwise a node is built only when strictly cheaper:
        // built 90 against buying 100 builds, while 100 against 100 buys. A built cost that is not
        // computed never wins, and a computed built cost beats a buy cost that is not computed.
        node.build = i == 0 || node.pinned.value_or(Cheaper(built, node.BuyCost()));
        node.cost = node.build ? built : node.BuyCost();
        node.unitCost = node.build ? Over(built, node.quantity) : Figure(node.unitPrice);
        if (node.build && node.quantity == 0)
            node.unitCost = 0.0; // nothing made costs nothing a unit
    }

    // The product's unit cost is replaced by the sale price, so the CSV's unit price column shows
    // what it sells for.
    Node& product = plan.nodes[0];
    product.unitPrice = plan.productPrice.value_or(0);
    product.unitCost = plan.productPrice;
    Totals& t = plan.totals;
    t = Totals{};
    t.cost = product.cost;
    t.revenue = plan.productPrice ? Checked(*plan.productPrice * product.quantity) : std::nullopt;
    t.profit = Minus(t.revenue, t.cost);
    // Per-unit figures stay empty when nothing is made.
    if (product.quantity > 0) {
        t.costPerUnit = Over(t.cost, product.quantity);
        t.profitPerUnit = Over(t.profit, product.quantity);
    }
    t.margin = Margin(t.profit, t.revenue);

    std::map<std::string, Skill> skills; // by name, as the list shows them
    std::map<std::int32_t, std::size_t> bought; // type ID to its place in the list
    plan.shopping.clear();
    // Only nodes the job reaches count. A built node adds its time and its skills, each skill kept
    // once by name at its highest level. A bought node joins the shopping list, merged by type ID.
    WalkBuilt(plan, [&](const Node& node) {
        if (node.build) {
            t.seconds += node.seconds;
            for (const Skill& skill : node.skills) {
                auto [it, added] = skills.try_emplace(skill.name, skill);
                if (!added)
                    it->second.level = std::max(it->second.level, skill.level);
            }
            return;
        }
        // A merged item keeps the unit price of the first node of its type in walk order, so a
        // sheet-priced product material and the same type deeper down are both charged at
        // whichever came first.
        auto [it, added] = bought.try_emplace(node.typeId, plan.shopping.size());
        if (added)
            plan.shopping.push_back(ShoppingItem{node.typeId, node.name, 0, node.unitPrice, 0.0});
        ShoppingItem& item = plan.shopping[it->second];
        item.quantity = Finite(item.quantity + node.quantity);
        // The cost is recomputed from the running quantity: 3 and then 4 more units at 10 give 70.
        item.cost = Checked(item.quantity * item.unitPrice);
    });
    // Largest cost first; a cost not computed is larger than any.
    std::stable_sort(plan.shopping.begin(), plan.shopping.end(), [](const ShoppingItem& a, const ShoppingItem& b) {
        // Equal costs, including two that are not computed, fall back to name order.
        return a.cost != b.cost ? Cheaper(b.cost, a.cost) : a.name < b.name;
    });
    plan.skills.clear();
    for (auto& entry : skills)
        plan.skills.push_back(std::move(entry.second));
}

// Explains the first missing figure in the order cost, revenue, profit, shopping list; an empty
// text means every figure is there.
std::string Trouble(const Plan& plan, const NumberFormat& fmt)
{
    if (plan.nodes.empty())
        return std::string();
    const std::string beyond = " is beyond the largest number the plan can hold.";
    const Totals& t = plan.totals;
    if (!t.cost) {
        // The first node the job reaches whose cost is not computed though its
        // materials' costs are: where the figure left the float range.
        std::string why;
        // The walk visits a parent before its children, so a built node whose materials are not
        // computed is skipped and the search goes on into them, down to where the float range was
        // left.
        WalkBuilt(plan, [&](const Node& node) {
            if (!why.empty() || node.cost)
                return;
            const bool materialsComputed = std::all_of(node.children.begin(), node.children.end(),
                [&](std::size_t c) { return plan.nodes[c].cost.has_value(); });
            if (!node.build)
                why = "Total cost not computed: buying " + ToText(node.quantity, fmt) + " x " + node.name + " at "
                    + ToText(node.unitPrice, fmt) + " ISK each" + beyond;
            else if (materialsComputed)
                why = "Total cost not computed: building " + node.name
                    + " costs more than its materials' costs add up to, which" + beyond;
        });
        // The generic message is used when no single node could be named.
        return why.empty() ? "Total cost not computed: it" + beyond : why;
    }
    if (!plan.productPrice)
        return "Revenue not computed: no sale price.";
    if (!t.revenue)
        return "Revenue not computed: the sale price times " + ToText(plan.nodes[0].quantity, fmt) + " units"
            + beyond;
    if (!t.profit)
        return "Profit not computed: the revenue less the total cost" + beyond;
    for (const ShoppingItem& item : plan.shopping)
        if (!item.cost)
            return "Shopping list cost not computed: " + ToText(item.quantity, fmt) + " x " + item.name + " at "
                + ToText(item.unitPrice, fmt) + " ISK each" + beyond;
    return std::string();
}

// Costs under 10,000 in size are written as the sheet writes them; larger ones go through
// ShortNumberText with 4 and get an ISK suffix.
std::string ShortCostText(double cost, const NumberFormat& fmt)
{
    if (std::fabs(Finite(cost)) < 1e4)
        return sheet::CostText(cost, fmt);
    return ShortNumberText(cost, 4, fmt) + " ISK";
}

// Pins the opposite of the node's current choice and recomputes. The product, an index out of
// range and a node that cannot be built are left alone. The pin stays until flipped again, so
// later price changes no longer move that node.
void Flip(Plan& plan, std::size_t node)
{
    if (node == 0 || node >= plan.nodes.size() || !plan.nodes[node].Buildable())
        return;
    plan.nodes[node].pinned = !plan.nodes[node].build;
    Recompute(plan);
}

// Carries pins over from an earlier plan only when both trees have the same node count and the
// same type ID at every index. Otherwise the new plan is left as it is and is not recomputed.
void KeepPins(Plan& plan, const Plan& before)
{
    if (plan.nodes.size() != before.nodes.size())
        return;
    for (std::size_t i = 0; i < plan.nodes.size(); ++i)
        if (plan.nodes[i].typeId != before.nodes[i].typeId)
            return;
    for (std::size_t i = 0; i < plan.nodes.size(); ++i)
        plan.nodes[i].pinned = before.nodes[i].pinned;
    Recompute(plan);
}

// Goes through the sheet's carried-time formatting with zero days, hours and minutes and the whole
// duration as seconds.
std::string DurationText(std::int64_t seconds)
{
    // Carried as the sheet carries its times, so both agree on every value.
    return times::CarriedTimeText(0, 0, 0, seconds, std::numeric_limits<std::int64_t>::max());
}

// One tab-separated line per shopping item, in the list's order: name without kind prefix,
// quantity, unit price and cost.
std::string ShoppingText(const Plan& plan, const NumberFormat& fmt)
{
    std::string text;
    for (const ShoppingItem& item : plan.shopping)
        text += std::string(pricing::MaterialName(item.name)) + '\t' + ToText(item.quantity, fmt) + '\t'
            + Money(item.unitPrice, fmt) + '\t' + Money(item.cost, fmt) + '\n';
    return text;
}

// Uses the dot format so decimal separators never clash with the commas. Writes one line per
// reached node in walk order, with depth 0 for the product and one more per level down, then the
// total lines.
std::string PlanCsv(const Plan& plan)
{
    const NumberFormat& dot = kDotFormat;
    std::string csv
        = "Depth,Item,Quantity,Choice,Runs,Batch,Surplus,ML,PL,Unit Price,Cost,Build Time,Market Price\r\n";
    // Each field is escaped by CsvField; lines end in CRLF.
    const auto line = [&csv](std::initializer_list<std::string> fields) {
        bool first = true;
        for (const std::string& field : fields) {
            if (!first)
                csv += ',';
            csv += storage::CsvField(field);
            first = false;
        }
        csv += "\r\n";
    };

    std::vector<std::pair<std::size_t, int>> stack{{0, 0}};
    while (!stack.empty()) {
        const auto [i, depth] = stack.back();
        stack.pop_back();
        const Node& n = plan.nodes[i];
        // Runs, batch, surplus and levels are written for any buildable node even when it is
        // bought; build time is written only for a node actually built.
        const bool made = n.Buildable();
        const std::string choice = n.cycle ? "Buy (cycle)" : n.build ? "Build" : "Buy";
        // The product's market price is no part of the plan: its unit price is the sale price.
        line({IntText(depth), n.name, ToText(n.quantity, dot), choice, made ? IntText(n.runs) : "",
            made ? IntText(n.batch) : "", made ? ToText(n.surplus, dot) : "", made ? IntText(n.ml) : "",
            made ? IntText(n.pl) : "", Money(n.unitCost, dot), Money(n.cost, dot),
            n.build ? DurationText(n.seconds) : "", i == 0 ? "" : Money(n.unitPrice, dot)});
        // Materials of a bought node are left out, as in WalkBuilt.
        if (n.build)
            for (auto it = n.children.rbegin(); it != n.children.rend(); ++it)
                stack.emplace_back(*it, depth + 1);
    }

    const Totals& t = plan.totals;
    // Each total sits in the Cost column, the eleventh of thirteen.
    const auto total = [&](const char* what, const std::string& value) {
        line({"", what, "", "", "", "", "", "", "", "", value, "", ""});
    };
    total("Total cost", Money(t.cost, dot));
    total("Cost per unit", Money(t.costPerUnit, dot));
    total("Revenue", Money(t.revenue, dot));
    total("Profit", Money(t.profit, dot));
    total("Profit per unit", Money(t.profitPerUnit, dot));
    // The build time total sits in the Build Time column instead.
    line({"", "Total build time", "", "", "", "", "", "", "", "", "", DurationText(t.seconds), ""});
    // Each skill as the totals are written: its name, and its level in the Quantity column.
    for (const Skill& skill : plan.skills)
        line({"", skill.name, IntText(skill.level), "", "", "", "", "", "", "", "", "", ""});
    return csv;
}

} // namespace brenta::plan
