// The build plan window's lists: the plan tree made for a new plan and written
// where its figures change, the totals above it, the shopping list beside it, and
// the player's choices and levels typed in the tree.

#include "ui/windows/frmBuildPlan.h"

#include <QSignalBlocker>
#include <QTreeWidget>

#include <map>

#include "base/Numbers.h"
#include "calc/AutoPrice.h"
#include "ui/main/Look.h"
#include "ui/main/QtText.h"
#include "ui/windows/frmBuildPlanShared.h"

namespace brenta::ui {

using namespace planwindow;

// Fills the build plan window's tree, totals and shopping list from the current plan, and turns
// the player's edits in the tree back into plan changes. BuildTree makes one PlanItem per node
// under its parent's item and resets both column-width trackers; WriteValues then compares each
// node with the RowShown record in rows_ and rewrites only the cells that changed, then the totals
// and the shopping list, and fits the widths once. Edits arrive through ItemChanged: a Build check
// goes to Flipped, a typed ML or PL goes to LevelTyped, which replans with typedLevels_. BuildTree
// has to run for a plan before WriteValues, since it sizes items_ and rows_ to its nodes.
void frmBuildPlan::BuildTree()
{
    QTreeWidget* tree = ui_.tvwPlan;
    // The blocker keeps itemChanged from reaching ItemChanged while rows are made and their check
    // states set.
    const QSignalBlocker quiet(tree);
    tree->clear();
    const auto& nodes = plan_->nodes;
    // Both are indexed by node; a default RowShown is not yet written, so the first WriteValues
    // writes every cell of every row.
    items_.assign(nodes.size(), nullptr);
    rows_.assign(nodes.size(), RowShown{});
    planWidths_->Reset(nodes.size());
    // The shopping list starts over with the tree, measured anew.
    ui_.lvwShopping->clear();
    shoppingShown_.clear();
    shoppingWidths_->Reset(0);
    // Every PlanItem reads this shared look_ for its unreached rows, so the italic face follows
    // the tree's font.
    look_->italic = tree->font();
    look_->italic.setItalic(true);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const plan::Node& node = nodes[i];
        // The product, node 0, has a white name; every other row has its kind's colour.
        auto* item = new PlanItem(*look_, QBrush(BgrColour(i == 0 ? Colour::White : KindColour(node.name))));
        // A parent has to come before its children in nodes, because items_[node.parent] is read
        // here and must already hold its item.
        if (i != 0)
            items_[node.parent]->addChild(item);
        items_[i] = item;
        QString name = Q(node.name);
        if (node.cycle)
            name += QStringLiteral("  (needs itself: bought)");
        item->setText(ColItem, name);
        // The whole name, however narrow its column.
        item->setToolTip(ColItem,
            node.cycle ? name
                    + QStringLiteral(
                        "\nIts blueprint is already being built further up this branch, so it is bought here.")
                       : name);
        // The node's index, which ItemChanged and Flipped read back to find the node from the
        // item.
        item->setData(ColItem, Qt::UserRole, static_cast<qulonglong>(i));
        for (int c = ColQuantity; c < PlanColumns; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(ColBuild, Qt::AlignCenter);
        if (i == 0)
            item->setToolTip(
                ColUnitPrice, QStringLiteral("The sale price per unit that the revenue is counted at."));
        item->setTextAlignment(ColOwned, Qt::AlignCenter);
        if (i == 0)
            for (const int c : {ColML, ColPL})
                item->setToolTip(c, QStringLiteral("The level on the sheet: change it in the main window."));
        // The product is never checkable or editable; its levels come from the main window's
        // sheet.
        if (i != 0 && node.Buildable()) {
            // Its levels typed in place, for this plan only.
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
            item->setCheckState(ColBuild, Qt::Unchecked);
            item->setToolTip(ColBuild,
                QStringLiteral("Checked: built from its blueprint. Unchecked: bought. Space or Enter flips it."));
        }
    }
    // The root goes in last, so the whole tree is added in one insertion.
    tree->addTopLevelItem(items_[0]);
}

// Out-of-range nodes give null rather than reading past items_.
QTreeWidgetItem* frmBuildPlan::TestItemOf(std::size_t node) const
{
    return node < items_.size() ? items_[node] : nullptr;
}

void frmBuildPlan::SetCell(std::size_t node, int column, const QString& text)
{
    // The width tracker hears only of text that really changed, so Fit refits only the columns
    // that need it.
    if (static_cast<PlanItem*>(items_[node])->SetFigure(column, text))
        planWidths_->Written(node, column, text);
}

void frmBuildPlan::WriteValues()
{
    const NumberFormat& fmt = source_.format();
    const auto& nodes = plan_->nodes;
    {
        const QSignalBlocker quiet(ui_.tvwPlan);
        // A node is part of the job when every node above it is built.
        std::vector<char> reached(nodes.size(), 0);
        reached[0] = 1;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const plan::Node& n = nodes[i];
            if (i != 0)
                reached[i] = reached[n.parent] && nodes[n.parent].build ? 1 : 0;
            const bool made = n.Buildable();
            RowShown& was = rows_[i];
            // A row never written, or one whose buildability changed, has all its cells written;
            // otherwise each cell is written only when its own field differs.
            const bool all = !was.written || was.made != made;
            if (all || was.quantity != n.quantity)
                SetCell(i, ColQuantity, Q(numbers::ToText(n.quantity, fmt)));
            if (all || was.runs != n.runs)
                SetCell(i, ColRuns, made ? Q(numbers::IntText(n.runs)) : QString());
            if (all || was.surplus != n.surplus)
                SetCell(i, ColSurplus, made ? Q(numbers::ToText(n.surplus, fmt)) : QString());
            // What one unit costs as decided, so that quantity times unit price is the
            // row's cost; the product's is the sale price the revenue is counted at.
            if (all || was.unitCost != n.unitCost)
                SetCell(i, ColUnitPrice, Money(n.unitCost, fmt));
            if (all || was.cost != n.cost)
                SetCell(i, ColCost, Money(n.cost, fmt));
            // Time is shown only for a built, buildable node, so a change of build alone rewrites
            // it too.
            if (all || was.seconds != n.seconds || was.build != n.build)
                SetCell(i, ColTime, made && n.build ? Q(plan::DurationText(n.seconds)) : QString());
            // The product has no saving; its empty Figure is compared and stored like any other.
            const plan::Figure saving = i != 0 ? n.Saving() : plan::Figure();
            if (all || was.saving != saving)
                SetCell(i, ColSaving, i != 0 && made ? Money(saving, fmt) : QString());
            auto* item = static_cast<PlanItem*>(items_[i]);
            // Levels and ownership are written as one group, along with the tool tips that depend
            // on typed and owned.
            if (all || was.ml != n.ml || was.pl != n.pl || was.typed != n.typed) {
                SetCell(i, ColML, made ? Q(numbers::IntText(n.ml)) : QString());
                SetCell(i, ColPL, made ? Q(numbers::IntText(n.pl)) : QString());
                SetCell(i, ColOwned, made ? (n.owned ? QStringLiteral("Yes") : QStringLiteral("No")) : QString());
                if (i != 0 && made) {
                    const QString tip = n.typed
                        ? QStringLiteral(
                            "Typed for this plan; your owned blueprint is unchanged. Clear it to plan "
                            "with the owned levels again.")
                        : n.owned ? QStringLiteral("Your owned blueprint's level. Double-click or press F2 to "
                                                   "plan with another.")
                                  : QStringLiteral("Not owned: level 0. Double-click or press F2 to plan with "
                                                   "another.");
                    item->setToolTip(ColML, tip);
                    item->setToolTip(ColPL, tip);
                    item->setToolTip(
                        ColSaving, QStringLiteral("What building saves over buying the same quantity."));
                }
            }
            if (i != 0 && made) {
                if (all || was.unitPrice != n.unitPrice)
                    item->setToolTip(ColUnitPrice,
                        QStringLiteral("Market price: ") + Q(sheet::CostText(n.unitPrice, fmt))
                            + QStringLiteral(" each.\nBuilt, the unit price is its materials' cost per unit."));
                // The signals are still blocked here, so setting the state does not call Flipped
                // again.
                const Qt::CheckState state = n.build ? Qt::Checked : Qt::Unchecked;
                if (item->checkState(ColBuild) != state)
                    item->setCheckState(ColBuild, state);
            }
            // Items of a bought component are shown for the choice, greyed and in
            // italics: the job does not need them.
            item->SetReached(reached[i] != 0);
            // One view notification for everything written into the row above.
            item->Written();
            // A component the plan turns to building opens to show what it takes.
            if ((all || was.build != n.build) && made && n.build && !item->isExpanded())
                item->setExpanded(true);
            // The record that the next WriteValues compares against.
            was = RowShown{true, made, n.build, n.quantity, n.runs, n.surplus, n.unitPrice, n.unitCost, n.cost,
                n.seconds, n.ml, n.pl, n.typed, saving};
        }
        // The product's row is opened once, so its components show.
        if (!items_.empty() && !items_[0]->isExpanded())
            items_[0]->setExpanded(true);
    }
    // These run after the blocker's scope ends, with the tree's signals back on.
    WriteTotals();
    WriteShopping();
    // Widths are fitted once, after both lists are fully written.
    planWidths_->Fit();
    shoppingWidths_->Fit();
}

void frmBuildPlan::WriteTotals()
{
    const NumberFormat& fmt = source_.format();
    const plan::Plan& p = *plan_;
    const plan::Node& product = p.nodes[0];
    // Exactly 1 takes the singular: "1 run, 3 units".
    ui_.lblProduct->SetTexts(Q(product.name) + QStringLiteral(": ") + Q(numbers::IntText(product.runs))
        + (product.runs == 1 ? QStringLiteral(" run") : QStringLiteral(" runs")) + QStringLiteral(", ")
        + Q(numbers::ToText(product.quantity, fmt))
        + (product.quantity == 1 ? QStringLiteral(" unit") : QStringLiteral(" units")));
    SetCost(ui_.lblTotalCost, p.totals.cost, fmt);
    SetCost(ui_.lblCostPerUnit, p.totals.costPerUnit, fmt);
    SetCost(ui_.lblRevenue, p.totals.revenue, fmt);
    SetCost(ui_.lblProfit, p.totals.profit, fmt);
    SetCost(ui_.lblProfitPerUnit, p.totals.profitPerUnit, fmt);
    // One decimal, e.g. 12.46 gives "12.5 %"; with no margin the text is "not known".
    ui_.lblMargin->SetTexts(p.totals.margin
            ? Q(numbers::Format(*p.totals.margin, "0.0", fmt)) + QStringLiteral(" %")
            : QStringLiteral("not known"));
    // An unknown profit counts as 0 and takes the gain colour; both labels are recoloured only
    // when the colour changes.
    const QColor profitColour = BgrColour(p.totals.profit.value_or(0) < 0 ? kLoss : kGain);
    if (profitColour != profitColour_) {
        profitColour_ = profitColour;
        SetForeColour(ui_.lblProfit, profitColour);
        SetForeColour(ui_.lblProfitPerUnit, profitColour);
    }
    ui_.lblBuildTime->SetTexts(Q(plan::DurationText(p.totals.seconds)));
    QStringList skills;
    for (const plan::Skill& skill : p.skills)
        skills << Q(std::string(pricing::MaterialName(skill.name))) + ' ' + QString::number(skill.level);
    // An empty skill list reads "none".
    ui_.lblSkills->SetTexts(skills.isEmpty() ? QStringLiteral("none") : skills.join(QStringLiteral(", ")));
}

void frmBuildPlan::WriteShopping()
{
    const NumberFormat& fmt = source_.format();
    const auto& list = plan_->shopping;
    QTreeWidget* view = ui_.lvwShopping;
    // Rows are kept and rewritten where their figures change: a flip moves a few
    // items. Rows beyond the list go in one removal, new ones come written, in one
    // insertion.
    const int kept = std::min(view->topLevelItemCount(), static_cast<int>(list.size()));
    if (view->topLevelItemCount() > kept)
        view->model()->removeRows(kept, view->topLevelItemCount() - kept);
    // The shown records are cut to the kept rows, so row r is known exactly when it was kept.
    shoppingShown_.resize(static_cast<std::size_t>(kept));
    shoppingWidths_->Resize(list.size());
    QList<QTreeWidgetItem*> added;
    for (std::size_t r = 0; r < list.size(); ++r) {
        const plan::ShoppingItem& bought = list[r];
        const bool known = r < shoppingShown_.size();
        const plan::ShoppingItem* was = known ? &shoppingShown_[r] : nullptr;
        // Kept rows are reused and rewritten in place; new ones are made here and written before
        // they are inserted.
        ShopRow* row = known ? static_cast<ShopRow*>(view->topLevelItem(static_cast<int>(r))) : new ShopRow;
        if (!known)
            added << row;
        const auto set = [&](int column, const QString& text) {
            if (row->SetText(column, text))
                shoppingWidths_->Written(r, column, text);
        };
        // The name's colour depends only on the name, so it is set only when the name changes.
        if (!was || was->name != bought.name) {
            set(ShopItem, Q(bought.name));
            row->SetNameColour(QBrush(BgrColour(KindColour(bought.name))));
        }
        if (!was || was->quantity != bought.quantity)
            set(ShopQuantity, Q(numbers::ToText(bought.quantity, fmt)));
        if (!was || was->unitPrice != bought.unitPrice)
            set(ShopUnitPrice, Money(bought.unitPrice, fmt));
        if (!was || was->cost != bought.cost)
            set(ShopCost, Money(bought.cost, fmt));
        row->Written();
        if (known)
            shoppingShown_[r] = bought;
        else
            shoppingShown_.push_back(bought);
    }
    // All new rows are inserted in one call; if there are none, the list is empty.
    view->addTopLevelItems(added);
}

void frmBuildPlan::ItemChanged(QTreeWidgetItem* item, int column)
{
    if (!plan_)
        return;
    // Edits in the other columns are ignored.
    if (column == ColBuild)
        Flipped(item);
    else if (column == ColML || column == ColPL)
        LevelTyped(static_cast<std::size_t>(item->data(ColItem, Qt::UserRole).toULongLong()), column,
            static_cast<PlanItem*>(item)->Typed());
}

void frmBuildPlan::Flipped(QTreeWidgetItem* item)
{
    Guarded(QStringLiteral("The flipped plan"), [&] {
        const auto node = static_cast<std::size_t>(item->data(ColItem, Qt::UserRole).toULongLong());
        // An out-of-range node index changes nothing.
        if (node >= plan_->nodes.size())
            return;
        const bool wanted = item->checkState(ColBuild) == Qt::Checked;
        // The plan is flipped only when the box disagrees with it, but the rows are rewritten
        // either way.
        if (plan_->nodes[node].build != wanted)
            plan::Flip(*plan_, node);
        WriteValues();
        ShowTrouble();
    });
}

void frmBuildPlan::LevelTyped(std::size_t node, int column, const QString& text)
{
    // The product, out-of-range nodes and nodes that cannot be built ignore typed levels.
    if (node == 0 || node >= plan_->nodes.size() || !plan_->nodes[node].Buildable())
        return;
    const plan::Node& n = plan_->nodes[node];
    const std::int16_t builder = *n.builder;
    const QString level = column == ColML ? QStringLiteral("ML") : QStringLiteral("PL");
    const QString name = Q(std::string(pricing::MaterialName(n.name)));
    // Edits go into a copy, so typedLevels_ stays as it was until a replan succeeds.
    std::map<std::int16_t, plan::Levels> levels = typedLevels_;
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        levels.erase(builder); // the owned levels again, both of them
    } else {
        // Text that fails to parse leaves -1, so it is refused the same way as a negative number.
        std::int32_t value = -1;
        try {
            value = numbers::TextToInt32(S(typed), source_.format());
        } catch (const Failure&) {
        }
        if (value < 0) {
            SetStatus(QStringLiteral("%1 \"%2\" is no level: type a whole number from 0.").arg(level, typed));
            return;
        }
        // A builder's first typed level starts from the node's current pair: with ML 10 and PL 5,
        // typing PL 8 gives {10, 8}.
        plan::Levels& l = levels.try_emplace(builder, plan::Levels{n.ml, n.pl}).first->second;
        (column == ColML ? l.ml : l.pl) = value;
    }
    // The sheet may have moved on since the plan was made: the plan follows it first.
    const std::optional<SheetJob> shown = source_.shownJob();
    // Without a shown job for this blueprint, with its runs, ML and PL and a positive run count,
    // nothing is replanned and the typed levels are dropped.
    if (!shown || shown->blueprint != plannedBP_ || !shown->runs || !shown->ml || !shown->pl || *shown->runs <= 0)
        return;
    // Planned first with the new levels: one the plan cannot use leaves the plan as it was.
    std::swap(levels, typedLevels_);
    try {
        MakePlan(*shown, true);
    } catch (const Failure& e) {
        std::swap(levels, typedLevels_);
        SetStatus(QStringLiteral("%1 %2 cannot be planned for %3: %4")
                      .arg(level, typed, name, QString::fromLocal8Bit(e.what())));
        return;
    }
    // Refresh may leave plan_ null, in which case the status line it set is left as it is.
    Refresh();
    if (!plan_)
        return; // the status line says why
    SetStatus(typed.isEmpty()
            ? QStringLiteral("%1 planned with its owned levels again.").arg(name)
            : QStringLiteral("%1 planned at %2 %3; your owned blueprint is unchanged.").arg(name, level, typed));
}

void frmBuildPlan::cmdCheapest_Click()
{
    if (!plan_)
        return;
    Guarded(QStringLiteral("The cheapest plan"), [&] {
        // Clearing every node's pin leaves each choice to Recompute.
        for (plan::Node& node : plan_->nodes)
            node.pinned.reset();
        plan::Recompute(*plan_);
        WriteValues();
        ShowTrouble();
    });
}

} // namespace brenta::ui
