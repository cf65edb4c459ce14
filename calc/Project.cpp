#include "calc/Project.h"

#include <algorithm>
#include <cmath>

#include "base/Table.h"
#include "catalogue/BlueprintRecord.h"
#include "storage/OwnedRecord.h"
#include "storage/TableText.h"

namespace brenta::project {

using namespace numbers;

namespace {

// The owned record's level fields.
constexpr int kOwnedML = 1;
constexpr int kOwnedPL = 2;

Figure Checked(double value) { return std::isfinite(value) ? Figure(value) : std::nullopt; }
Figure Plus(const Figure& a, const Figure& b) { return a && b ? Checked(*a + *b) : std::nullopt; }
Figure Minus(const Figure& a, const Figure& b) { return a && b ? Checked(*a - *b) : std::nullopt; }
Figure Times(const Figure& a, double b) { return a ? Checked(*a * b) : std::nullopt; }
// a < b, a figure not computed being larger than any number.
bool Cheaper(const Figure& a, const Figure& b) { return a && (!b || *a < *b); }

} // namespace

// A blueprint as the project builds it: its recipe, the item each of its materials
// goes to, and the owned blueprint whose record gave its levels.
struct Built {
    const plan::Recipe* recipe = nullptr; // held by the planner's recipe cache; none for a job not planned
    std::vector<std::size_t> items; // by material of the recipe
    std::optional<std::int16_t> owner;
};

namespace {

// Why a job's tree cannot be expanded, in the player's words.
std::string ProblemText(const Failure& failure, const Catalogue& cat)
{
    if (const auto* owned = dynamic_cast<const plan::OwnedLevelFailure*>(&failure)) {
        std::string name = "blueprint " + IntText(owned->blueprint);
        if (owned->blueprint >= 0 && static_cast<std::size_t>(owned->blueprint) < cat.strBPs.size())
            name = std::string(
                record::Field(cat.strBPs[static_cast<std::size_t>(owned->blueprint)], record::kFieldName));
        return "your owned " + name + " has the " + owned->level + " \"" + owned->text
            + "\", which is no level the plan can use";
    }
    return failure.what();
}

} // namespace

class Planner {
public:
    // Expands every job's tree once: the recipes, the items and the order they are
    // decided in depend on the jobs' blueprints and levels alone. A job whose tree
    // cannot be expanded is taken back out whole, with its problem.
    Planner(Input input, const Catalogue& cat, const pricing::Builders& builders, const plan::Player& player)
        : input_(std::move(input)), cat_(cat), builders_(builders), player_(player),
          onPath_(cat.strBPs.size(), false)
    {
        problems_.resize(input_.jobs.size());
        for (std::size_t j = 0; j < input_.jobs.size(); ++j) {
            const Job& job = input_.jobs[j];
            problems_[j] = job.problem;
            if (!job.problem.empty()) {
                jobRecipes_.emplace_back();
                continue;
            }
            const std::size_t items = items_.size();
            const std::size_t finished = finished_.size();
            try {
                jobRecipes_.push_back(MakeRecipe(job.blueprint, job.ml, job.pl, std::nullopt));
            } catch (const Failure& failure) {
                Undo(items, finished);
                problems_[j] = ProblemText(failure, cat_);
            } catch (const std::out_of_range&) {
                Undo(items, finished);
                problems_[j] = "its blueprint's record cannot be read";
            }
        }
        // Parents before their materials: the reverse of the order expansion finished them.
        std::reverse(finished_.begin(), finished_.end());
        order_ = finished_;
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].cycle)
                order_.push_back(i); // bought where they are met, after the stock went to the built ones
        alone_.resize(input_.jobs.size());
        Solve();
    }

    const Result& Get() const { return result_; }
    const Input& Of() const { return input_; }

    // Whether next has the same jobs' blueprints and levels, so its trees are these.
    bool SameTrees(const Input& next) const
    {
        return next.jobs.size() == input_.jobs.size()
            && std::equal(next.jobs.begin(), next.jobs.end(), input_.jobs.begin(), [](const Job& a, const Job& b) {
                   return a.blueprint == b.blueprint && a.ml == b.ml && a.pl == b.pl && a.problem == b.problem;
               });
    }

    // Plans next, whose trees are these (SameTrees): only what the runs, the sale
    // prices, the stock and the choices change is worked out again.
    void Update(Input next)
    {
        for (std::size_t j = 0; j < next.jobs.size(); ++j)
            if (next.jobs[j].runs != input_.jobs[j].runs || next.jobs[j].salePrice != input_.jobs[j].salePrice)
                alone_[j].reset();
        input_ = std::move(next);
        Solve();
    }

private:
    bool Planned(std::size_t job) const { return problems_[job].empty(); }

    // Takes back what a job's expansion added before it failed.
    void Undo(std::size_t items, std::size_t finished)
    {
        items_.resize(items);
        recipes_.resize(items);
        finished_.resize(finished);
        std::erase_if(index_, [items](const auto& entry) { return entry.second >= items; });
        std::fill(onPath_.begin(), onPath_.end(), false);
        jobRecipes_.emplace_back();
    }

    // One pass: the choices on the needs pooled as if every buildable item were
    // built, without stock; then the needs as chosen, the stock used first, and the
    // costs of what is left to build or buy.
    void Solve()
    {
        for (Item& item : items_) {
            const auto pin = input_.flips.find(item.typeId);
            item.pinned = pin != input_.flips.end() ? std::optional<bool>(pin->second) : std::nullopt;
            item.build = item.Buildable();
        }
        Needs({});
        Decide();
        Needs(input_.stock);
        Costs();
        result_ = Finish();
    }

    // The job's build plan on its own with the project's choices: made once, and
    // pinned and recomputed again only where a choice it reaches changed.
    const plan::Plan& Alone(std::size_t j)
    {
        const Job& job = input_.jobs[j];
        std::optional<plan::Plan>& alone = alone_[j];
        bool changed = !alone;
        if (!alone)
            alone = plan::Make(plan::Job{job.blueprint, job.runs, job.ml, job.pl}, job.salePrice, cat_, builders_,
                player_, recipeCache_);
        for (plan::Node& node : alone->nodes) {
            if (!node.Buildable() || &node == &alone->nodes[0])
                continue;
            const auto choice = choices_.find(node.typeId);
            const std::optional<bool> pinned
                = choice != choices_.end() ? std::optional<bool>(choice->second) : std::nullopt;
            changed = changed || pinned != node.pinned;
            node.pinned = pinned;
        }
        if (changed)
            plan::Recompute(*alone);
        return *alone;
    }

    // The item index of a material reached from a blueprint being expanded.
    std::size_t Reach(std::int32_t typeId)
    {
        const std::string& name = At(cat_.strItemNames, typeId);
        std::optional<std::int16_t> builder = builders_.Find(pricing::MaterialName(name));
        std::int32_t batch = 0;
        if (builder) {
            const std::string_view rec = At(cat_.strBPs, *builder);
            batch = At(cat_.intBatchSize, TextToInt32(record::Field(rec, record::kFieldTypeId), player_.fmt));
            if (batch <= 0)
                builder.reset(); // a blueprint that makes nothing builds nothing
        }
        const bool cycle = builder && onPath_[static_cast<std::size_t>(*builder)];
        const auto key = std::make_pair(typeId, cycle);
        auto [it, added] = index_.try_emplace(key, items_.size());
        if (added) {
            Item item;
            item.typeId = typeId;
            item.name = name;
            item.cycle = cycle;
            item.unitPrice = At(cat_.dblPrices, typeId);
            item.builder = builder;
            item.batch = batch;
            items_.push_back(std::move(item));
            recipes_.emplace_back();
            if (items_.back().Buildable()) {
                const std::size_t i = items_.size() - 1;
                Item& built = items_[i];
                built.owned = At(cat_.bOwned, *builder);
                if (built.owned) {
                    built.ml = OwnedLevelOf(*builder, kOwnedML);
                    built.pl = OwnedLevelOf(*builder, kOwnedPL);
                }
                Built recipe = MakeRecipe(*builder, items_[i].ml, items_[i].pl, builder);
                recipes_[i] = std::move(recipe);
                items_[i].skills = recipes_[i].recipe->skills;
            }
            if (!cycle)
                finished_.push_back(it->second);
        }
        return it->second;
    }

    // Blueprint bp at the levels given, expanding every material not met before.
    // owner: the owned blueprint whose record gave the levels.
    Built MakeRecipe(std::int16_t bp, std::int32_t ml, std::int32_t pl, std::optional<std::int16_t> owner)
    {
        Built built;
        built.owner = owner;
        try {
            built.recipe = &recipeCache_.Of(bp, ml, pl, cat_, player_);
        } catch (const plan::LevelFailure& failure) {
            LevelFails(owner, failure.level == plan::Level::ML ? kOwnedML : kOwnedPL);
            throw;
        }
        onPath_[static_cast<std::size_t>(bp)] = true;
        for (const plan::RecipeMaterial& material : built.recipe->materials)
            built.items.push_back(Reach(material.typeId));
        onPath_[static_cast<std::size_t>(bp)] = false;
        return built;
    }

    // The units of material k of built that runs take, by the sheet's rule.
    double Units(const Built& built, std::size_t k, std::int32_t runs) const
    {
        if (runs == 0)
            return 0;
        try {
            return built.recipe->UnitsFor(built.recipe->materials[k], runs, player_.fmt);
        } catch (const plan::LevelFailure&) {
            LevelFails(built.owner, kOwnedML);
            throw;
        }
    }

    const OwnedLevel& LevelOf(std::int16_t bp, int field) const
    {
        const OwnedRecord& stored = At(cat_.strOwned, bp);
        return field == kOwnedML ? stored.ml : stored.pl;
    }

    std::int32_t OwnedLevelOf(std::int16_t bp, int field) const
    {
        try {
            return owned::Value(LevelOf(bp, field));
        } catch (const Failure&) {
            LevelFails(bp, field);
            throw;
        }
    }

    void LevelFails(std::optional<std::int16_t> owner, int field) const
    {
        if (owner && At(cat_.bOwned, *owner))
            throw plan::OwnedLevelFailure(*owner, field == kOwnedML ? "ML" : "PL", LevelOf(*owner, field).text);
    }

    // Every item's need, stock and runs from the jobs down, as the build flags stand,
    // the stock given used first, parents before their materials.
    void Needs(std::map<std::int32_t, double> stock)
    {
        const auto take = [this](const Built& built, std::int32_t runs, std::vector<double>* needs) {
            if (needs)
                needs->assign(built.items.size(), 0.0);
            for (std::size_t k = 0; k < built.items.size(); ++k) {
                const double units = Units(built, k, runs);
                double& need = items_[built.items[k]].need;
                need = Finite(need + units);
                if (needs)
                    (*needs)[k] = units;
            }
        };
        for (Item& item : items_)
            item.need = 0;
        jobNeeds_.assign(input_.jobs.size(), {});
        for (std::size_t j = 0; j < input_.jobs.size(); ++j)
            if (Planned(j))
                take(jobRecipes_[j], input_.jobs[j].runs, &jobNeeds_[j]);
        for (const std::size_t i : order_) {
            Item& item = items_[i];
            double& onHand = stock[item.typeId];
            item.stockUsed = std::min(onHand, item.need);
            onHand -= item.stockUsed;
            item.net = Finite(item.need - item.stockUsed);
            item.runs = 0;
            item.surplus = 0;
            item.seconds = 0;
            item.materialNeeds.assign(recipes_[i].items.size(), 0.0);
            if (!item.build)
                continue;
            item.runs = ToInt32(std::ceil(item.net / item.batch));
            item.surplus = Finite(static_cast<double>(item.runs) * item.batch - item.net);
            item.seconds = static_cast<std::int64_t>(recipes_[i].recipe->secondsPerRun) * item.runs;
            take(recipes_[i], item.runs, &item.materialNeeds);
        }
        for (Item& item : items_)
            item.stockLeft = stock[item.typeId];
    }

    // What a unit of an item costs the items that need it: its cost spread over its
    // whole need, so the stock's share is free for all of them alike.
    Figure UnitCost(const Item& item) const
    {
        if (item.need <= 0)
            return item.unitPrice; // what one more unit costs to buy
        return item.cost ? Checked(*item.cost / item.need) : std::nullopt;
    }

    // What item i's materials cost for the runs its materialNeeds were worked out for.
    Figure NeedsCost(std::size_t i) const
    {
        Figure total = 0.0;
        const Item& item = items_[i];
        for (std::size_t k = 0; k < item.materialNeeds.size(); ++k)
            total = Plus(total, Times(UnitCost(items_[recipes_[i].items[k]]), item.materialNeeds[k]));
        return total;
    }

    Figure UsesCost(const Built& built, std::int32_t runs) const
    {
        Figure total = 0.0;
        for (std::size_t k = 0; k < built.items.size(); ++k)
            total = Plus(total, Times(UnitCost(items_[built.items[k]]), Units(built, k, runs)));
        return total;
    }

    // The choices from the leaves up, on the needs as every buildable item built
    // makes them: a pin where the player made one, else the cheaper, a tie buying.
    // The runs are those of the item built, whichever way it is chosen.
    void Decide()
    {
        choices_.clear();
        for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
            Item& item = items_[*it];
            const Figure buy = Checked(item.need * item.unitPrice);
            item.saving = std::nullopt;
            if (!item.Buildable()) {
                item.cost = buy;
                continue;
            }
            const Figure built = NeedsCost(*it);
            item.saving = Minus(buy, built);
            item.build = item.pinned.value_or(Cheaper(built, buy));
            item.cost = item.build ? built : buy;
            choices_[item.typeId] = item.build;
        }
    }

    // The costs of what is built and bought once the stock is used, from the leaves up.
    void Costs()
    {
        for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
            Item& item = items_[*it];
            item.buyCost = Checked(item.net * item.unitPrice);
            if (!item.Buildable()) {
                item.cost = item.buyCost;
                continue;
            }
            // Building is priced for the runs the net need takes, whichever way it was chosen.
            item.builtCost
                = item.build ? NeedsCost(*it) : UsesCost(recipes_[*it], ToInt32(std::ceil(item.net / item.batch)));
            item.cost = item.build ? item.builtCost : item.buyCost;
        }
    }

    // The jobs whose built chain needs each item, from the jobs down.
    void NameJobs()
    {
        for (Item& item : items_)
            item.jobs.clear();
        const auto add = [](Item& item, std::size_t job) {
            if (std::find(item.jobs.begin(), item.jobs.end(), job) == item.jobs.end())
                item.jobs.push_back(job);
        };
        for (std::size_t j = 0; j < input_.jobs.size(); ++j)
            for (std::size_t k = 0; k < jobRecipes_[j].items.size(); ++k)
                if (jobNeeds_[j][k] > 0)
                    add(items_[jobRecipes_[j].items[k]], j);
        for (const std::size_t i : order_)
            for (std::size_t k = 0; k < recipes_[i].items.size(); ++k)
                if (items_[i].materialNeeds[k] > 0)
                    for (const std::size_t job : std::vector<std::size_t>(items_[i].jobs))
                        add(items_[recipes_[i].items[k]], job);
        for (Item& item : items_)
            std::sort(item.jobs.begin(), item.jobs.end());
    }

    Result Finish()
    {
        Result result;
        Totals& t = result.totals;
        std::map<std::string, plan::Skill> skills;
        const auto addSkills = [&skills](const std::vector<plan::Skill>& list) {
            for (const plan::Skill& skill : list) {
                auto [it, added] = skills.try_emplace(skill.name, skill);
                if (!added)
                    it->second.level = std::max(it->second.level, skill.level);
            }
        };
        NameJobs();

        Figure pricedCost = 0.0;
        for (std::size_t j = 0; j < input_.jobs.size(); ++j) {
            const Job& job = input_.jobs[j];
            JobResult r;
            r.blueprint = job.blueprint;
            if (!Planned(j)) {
                r.problem = problems_[j];
                r.aloneCost = r.cost = r.revenue = r.profit = std::nullopt;
                result.jobs.push_back(std::move(r));
                continue;
            }
            const plan::Plan& alone = Alone(j);
            r.name = alone.nodes[0].name;
            r.units = alone.nodes[0].quantity;
            r.seconds = static_cast<std::int64_t>(jobRecipes_[j].recipe->secondsPerRun) * job.runs;
            r.aloneCost = alone.totals.cost;
            r.revenue = alone.totals.revenue;
            r.profit = alone.totals.profit;
            r.materials = jobRecipes_[j].items;
            r.materialNeeds = jobNeeds_[j];
            r.cost = 0.0;
            for (std::size_t k = 0; k < r.materials.size(); ++k)
                r.cost = Plus(r.cost, Times(UnitCost(items_[r.materials[k]]), r.materialNeeds[k]));
            t.aloneCost = Plus(t.aloneCost, r.aloneCost);
            t.seconds += r.seconds;
            ++t.plannedJobs;
            if (r.revenue) {
                ++t.pricedJobs;
                t.revenue = Plus(t.revenue, r.revenue);
                pricedCost = Plus(pricedCost, r.cost);
            }
            addSkills(jobRecipes_[j].recipe->skills);
            result.jobs.push_back(std::move(r));
        }

        std::map<std::int32_t, std::size_t> bought;
        for (const std::size_t i : order_) {
            const Item& item = items_[i];
            if (item.build) {
                t.seconds += item.seconds;
                if (item.runs > 0)
                    addSkills(item.skills);
                continue;
            }
            if (item.net <= 0)
                continue; // the stock covers it, or no built item needs it any more
            auto [it, added] = bought.try_emplace(item.typeId, result.shopping.size());
            if (added)
                result.shopping.push_back(ShoppingItem{item.typeId, item.name, 0, item.unitPrice, 0.0, {}});
            ShoppingItem& entry = result.shopping[it->second];
            entry.quantity = Finite(entry.quantity + item.net);
            entry.cost = Checked(entry.quantity * entry.unitPrice);
            for (const std::size_t job : item.jobs)
                if (std::find(entry.jobs.begin(), entry.jobs.end(), job) == entry.jobs.end())
                    entry.jobs.push_back(job);
        }
        std::stable_sort(
            result.shopping.begin(), result.shopping.end(), [](const ShoppingItem& a, const ShoppingItem& b) {
                return a.cost != b.cost ? Cheaper(b.cost, a.cost) : a.name < b.name;
            });
        for (ShoppingItem& entry : result.shopping)
            std::sort(entry.jobs.begin(), entry.jobs.end());
        for (const ShoppingItem& entry : result.shopping)
            t.cost = Plus(t.cost, entry.cost);

        if (t.pricedJobs == 0)
            t.revenue = std::nullopt;
        t.saved = Minus(t.aloneCost, t.cost);
        // With every job priced the profit is the revenue less the whole cost, exactly.
        t.profit = Minus(t.revenue, t.pricedJobs == t.plannedJobs ? t.cost : pricedCost);
        t.margin = plan::Margin(t.profit, t.revenue);
        for (auto& [name, skill] : skills)
            result.skills.push_back(skill);
        // The items in the result's order, and every link to one renumbered with it.
        std::vector<std::size_t> position(items_.size());
        for (const std::size_t i : finished_) {
            position[i] = result.items.size();
            result.items.push_back(items_[i]);
        }
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].cycle) {
                position[i] = result.items.size();
                result.items.push_back(items_[i]);
            }
        const auto renumber = [&position](std::vector<std::size_t>& links) {
            for (std::size_t& link : links)
                link = position[link];
        };
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].Buildable()) {
                Item& item = result.items[position[i]];
                item.materials = recipes_[i].items;
                renumber(item.materials);
            }
        for (JobResult& job : result.jobs)
            renumber(job.materials);
        return result;
    }

    Input input_;
    const Catalogue& cat_;
    const pricing::Builders& builders_;
    const plan::Player& player_;
    std::vector<bool> onPath_;
    std::map<std::pair<std::int32_t, bool>, std::size_t> index_; // (type ID, cycle) to item
    std::vector<Item> items_;
    std::vector<Built> recipes_; // by item; empty for items not built
    // Every builder read once for the project's items and the jobs planned alone:
    // the same player throughout, as a planner is made again for another.
    plan::RecipeCache recipeCache_;
    std::vector<Built> jobRecipes_; // by job; empty for a job not planned
    std::vector<std::string> problems_; // by job: why it is not planned, empty when it is
    std::vector<std::vector<double>> jobNeeds_; // by job: the units of each material of its product
    std::map<std::int32_t, bool> choices_; // the build-or-buy choice of every buildable item, by type ID
    std::vector<std::size_t> finished_; // built items in the order their expansion finished
    std::vector<std::size_t> order_; // parents before their materials, the loop items last
    std::vector<std::optional<plan::Plan>> alone_; // by job: its build plan on its own
    Result result_;
};

Share ShareOf(const Item& item, double need)
{
    if (!(item.need > 0) || !(need > 0))
        return Share{0, 0, 0.0};
    const double part = need / item.need;
    return Share{need, item.stockUsed * part, item.cost ? Checked(*item.cost * part) : std::nullopt};
}

double MaterialNeed(const Item& parent, std::size_t k, double parentNeed)
{
    if (!(parent.need > 0) || k >= parent.materialNeeds.size())
        return 0;
    return parent.materialNeeds[k] * (parentNeed / parent.need);
}

Result Plan(
    const Input& input, const Catalogue& cat, const pricing::Builders& builders, const plan::Player& player)
{
    return Planner(input, cat, builders, player).Get();
}

Planned::Planned(Input input, const Catalogue& cat, const pricing::Builders& builders, const plan::Player& player)
    : planner_(std::make_unique<Planner>(std::move(input), cat, builders, player))
{
}

Planned::~Planned() = default;
Planned::Planned(Planned&&) noexcept = default;
Planned& Planned::operator=(Planned&&) noexcept = default;

const Result& Planned::Get() const { return planner_->Get(); }

const Input& Planned::Of() const { return planner_->Of(); }

bool Planned::Update(Input next)
{
    if (!planner_->SameTrees(next))
        return false;
    planner_->Update(std::move(next));
    return true;
}

std::string ShoppingText(const Result& result, const NumberFormat& fmt)
{
    plan::Plan list;
    for (const ShoppingItem& item : result.shopping)
        list.shopping.push_back(
            plan::ShoppingItem{item.typeId, item.name, item.quantity, item.unitPrice, item.cost});
    return plan::ShoppingText(list, fmt);
}

std::string ShoppingCsv(const Result& result)
{
    const NumberFormat& dot = kDotFormat;
    const auto money = [](const Figure& value) {
        return value ? Format(*value, "0.00", kDotFormat) : std::string(plan::kNotComputed);
    };
    std::string csv = "Item,Quantity,Unit Price,Cost,Jobs\r\n";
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
    for (const ShoppingItem& item : result.shopping) {
        std::string jobs;
        for (const std::size_t j : item.jobs)
            jobs += (jobs.empty() ? "" : " ") + IntText(static_cast<std::int64_t>(j) + 1);
        line({std::string(pricing::MaterialName(item.name)), ToText(item.quantity, dot), money(item.unitPrice),
            money(item.cost), jobs});
    }
    line({"Total", "", "", money(result.totals.cost), ""});
    return csv;
}

void MarkBought(std::map<std::int32_t, double>& stock, std::int32_t typeId, double quantity, bool bought)
{
    double& held = stock[typeId];
    held = bought ? held + quantity : std::max(0.0, held - quantity);
    if (!(held > 0))
        stock.erase(typeId);
}

std::optional<std::int16_t> BlueprintIndex(std::int32_t blueprintTypeId, const Catalogue& cat)
{
    if (blueprintTypeId <= 0 || static_cast<std::size_t>(blueprintTypeId) >= cat.intBPIndex.size())
        return std::nullopt;
    const std::int16_t index = cat.intBPIndex[static_cast<std::size_t>(blueprintTypeId)];
    if (index < 0 || static_cast<std::size_t>(index) >= cat.strBPs.size())
        return std::nullopt;
    // The index table holds 0 for a type ID no blueprint has: only the record says.
    const std::string_view rec = cat.strBPs[static_cast<std::size_t>(index)];
    if (record::Field(rec, record::kFieldTypeId) != std::to_string(blueprintTypeId))
        return std::nullopt;
    return index;
}

std::optional<std::int32_t> ProductOf(std::int16_t blueprint, const Catalogue& cat, const plan::Products& products)
{
    return products.Find(pricing::BuilderName(At(cat.strBPs, blueprint)));
}

std::int32_t SaleKey(std::int16_t blueprint, const Catalogue& cat, const plan::Products& products)
{
    if (const auto product = ProductOf(blueprint, cat, products))
        return *product;
    return TextToInt32(record::Field(At(cat.strBPs, blueprint), record::kFieldTypeId), kDotFormat);
}

Input InputOf(const storage::ProjectData& data, const Catalogue& cat, const plan::Products& products)
{
    Input input;
    input.stock = data.stock;
    input.flips = data.flips;
    for (const storage::ProjectJob& stored : data.jobs) {
        Job job;
        job.runs = stored.runs;
        const auto index = BlueprintIndex(stored.blueprint, cat);
        if (!index) {
            job.problem = "the catalogue holds no blueprint " + IntText(stored.blueprint);
            input.jobs.push_back(std::move(job));
            continue;
        }
        job.blueprint = *index;
        const bool owned = At(cat.bOwned, *index);
        const auto level = [&](const std::optional<std::int32_t>& typed, bool ml) -> std::int32_t {
            if (typed)
                return *typed;
            if (!owned)
                return 0;
            const OwnedRecord& record = At(cat.strOwned, *index);
            try {
                return owned::Value(ml ? record.ml : record.pl);
            } catch (const Failure&) {
                job.problem = ProblemText(
                    plan::OwnedLevelFailure(*index, ml ? "ML" : "PL", (ml ? record.ml : record.pl).text), cat);
                return 0;
            }
        };
        job.ml = level(stored.ml, true);
        job.pl = level(stored.pl, false);
        const std::int32_t key = SaleKey(*index, cat, products);
        if (const auto sale = data.salePrices.find(key); sale != data.salePrices.end())
            job.salePrice = sale->second;
        else if (const auto product = ProductOf(*index, cat, products))
            job.salePrice = At(cat.dblPrices, *product);
        input.jobs.push_back(std::move(job));
    }
    return input;
}

} // namespace brenta::project
