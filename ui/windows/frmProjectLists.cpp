// The project window's combined plan tree, its stock and its shopping list, and the
// files it writes and opens: the shopping list as CSV and the project itself.

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <climits>

#include "base/Failure.h"
#include "base/Table.h"
#include "calc/InputFields.h"
#include "calc/ItemLookup.h"
#include "calc/Sheet.h"
#include "calc/StockImport.h"
#include "storage/Folders.h"
#include "storage/TextFile.h"
#include "ui/main/Look.h"
#include "ui/main/MessageBox.h"
#include "ui/main/QtText.h"
#include "ui/windows/frmOpen.h"
#include "ui/windows/frmProject.h"
#include "ui/windows/frmSave.h"

namespace brenta::ui {

namespace {

// What a project file's name ends with: the open dialog lists these.
constexpr const char* kProjectEnding = ".prj";

// A cell's text and, where the cell shows a short form, the whole figure.
struct Cell {
    // The text the cell shows, which may be a short form of the figure.
    QString text;
    // The whole figure, taken from the sheet's formatter; the text alone is shown where the
    // formatter gives no longer form.
    QString tip;
};

// Formats a quantity through the sheet's quantity rule, so the tree, stock and shopping list show
// figures as the sheet does.
Cell Quantity(double value, const NumberFormat& fmt)
{
    const sheet::CellText t = sheet::QuantityCell(value, fmt);
    return {Q(t.text), Q(t.whole)};
}

// An empty Figure shows kNotComputed with no tool tip, so a price that could not be worked out is
// marked instead of passing for zero.
Cell Money(const plan::Figure& value, const NumberFormat& fmt)
{
    if (!value)
        return {Q(std::string(plan::kNotComputed)), QString()};
    const sheet::CellText t = sheet::MoneyCell(*value, fmt);
    return {Q(t.text), Q(t.whole)};
}

// Right-aligns columns from up to but not including to; passing TreeColumns or ShopColumns as to
// covers every figure column.
void RightAlign(QTreeWidgetItem* row, int from, int to)
{
    for (int c = from; c < to; ++c)
        row->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

// A row's data in the tree: its place in the window's rows, or this for a job's product.
constexpr qulonglong kJobRow = static_cast<qulonglong>(-1);

} // namespace

// Needs result_ set: it is dereferenced at once, so this runs only while a plan is shown.
void frmProject::BuildTree()
{
    const project::Result& r = *result_;
    QTreeWidget* tree = ui_.tvwPlan;
    // The blocker keeps the tree's signals quiet while rows are made and checked, so setting a
    // check state here is not taken for a player's flip.
    const QSignalBlocker quiet(tree);
    tree->clear();
    // rows_ and itemsShown_ are reset together; every ItemShown starts unwritten, so the first
    // WriteTree treats every item as changed.
    rows_.clear();
    itemsShown_.assign(r.items.size(), ItemShown{});
    // Each item under every parent that takes it, showing the job's own share there;
    // one flip of it applies wherever it appears.
    const auto addItems = [&](auto&& self, QTreeWidgetItem* parent, std::size_t parentRow, std::size_t job,
                              const std::vector<std::size_t>& materials, int depth) -> void {
        // k is the material's position in its parent's list; the row keeps it so WriteTree can ask
        // MaterialNeed for that material of the parent.
        for (std::size_t k = 0; k < materials.size(); ++k) {
            const std::size_t i = materials[k];
            const project::Item& item = r.items[i];
            // Made with its parent row, which owns it from then on.
            auto* row = new QTreeWidgetItem(parent);
            QString name = Q(item.name);
            if (item.cycle)
                name += QStringLiteral("  (needs itself: bought)");
            row->setText(TreeItem, name);
            // The row's index in rows_ is stored before the push, so it equals the index the row
            // gets; Flipped and TestItemOf read it back.
            row->setData(TreeItem, Qt::UserRole, static_cast<qulonglong>(rows_.size()));
            // Only a buildable item gets a check box and ML, PL and owned figures; an item that
            // can only be bought leaves those cells blank.
            if (item.Buildable()) {
                row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
                row->setCheckState(TreeBuild, item.build ? Qt::Checked : Qt::Unchecked);
                row->setToolTip(TreeBuild,
                    QStringLiteral("Checked: built from its blueprint. Unchecked: bought. The choice applies "
                                   "wherever the item appears."));
                row->setText(TreeML, Q(numbers::IntText(item.ml)));
                row->setText(TreePL, Q(numbers::IntText(item.pl)));
                row->setText(TreeOwned, item.owned ? QStringLiteral("Yes") : QStringLiteral("No"));
            }
            RightAlign(row, TreeQuantity, TreeColumns);
            row->setTextAlignment(TreeBuild, Qt::AlignCenter);
            row->setTextAlignment(TreeOwned, Qt::AlignCenter);
            // here is taken before the push so the children record it as their parent; rows_ thus
            // lists parents before children, the order WriteTree's single pass needs.
            const std::size_t here = rows_.size();
            rows_.push_back(TreeRow{row, job, i, parentRow, k});
            // A loop of blueprints is broken where the item is bought: nothing deeper.
            if (item.Buildable() && depth < 64)
                self(self, row, here, job, item.materials, depth + 1);
        }
    };
    // One top-level row per job in job order, so WriteTree finds job j at topLevelItem(j).
    for (std::size_t j = 0; j < r.jobs.size(); ++j) {
        auto* row = new QTreeWidgetItem(tree);
        // The job mark is the largest value, so reading it back as an index always falls past
        // rows_ and Flipped and TestItemOf ignore the row.
        row->setData(TreeItem, Qt::UserRole, kJobRow);
        RightAlign(row, TreeQuantity, TreeColumns);
        // The job's row is told apart by a bold item name.
        QFont bold = row->font(TreeItem);
        bold.setBold(true);
        row->setFont(TreeItem, bold);
        // Depth starts at 0 for the job's own materials; recursion stops below depth 64.
        addItems(addItems, row, kNoRow, j, r.jobs[j].materials, 0);
    }
    // Expanded before the first write, so the column fit below measures every row.
    tree->expandAll();
    // The first write fits every column.
    WriteTree();
    // Only this first write fits every column to its contents; later writes only widen a column a
    // new text outgrows.
    tree->header()->resizeSections(QHeaderView::ResizeToContents);
}

// Twice the style's horizontal focus-frame margin plus 8 pixels: with a margin of 2 the room is 12
// pixels.
int frmProject::CellMargins(const QWidget* view)
{
    return 2 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 8;
}

// Needs result_ set and the rows made by BuildTree; it rewrites only cells whose text or tip
// differs.
void frmProject::WriteTree()
{
    const project::Result& r = *result_;
    const NumberFormat& fmt = source_.format();
    QTreeWidget* tree = ui_.tvwPlan;
    const QSignalBlocker quiet(tree);
    // A column is fitted again only when a text written into it is wider than it:
    // measuring every row on each flip would cost the flip many times over.
    const QFontMetrics metrics(tree->font());
    // The widest text measured per column in this write; 0 means nothing was measured there.
    std::array<int, TreeColumns> widest{};
    // Figures are of digits of one width: a text no longer than one measured in its
    // column already is not measured again.
    std::array<qsizetype, TreeColumns> longest{};
    // A cell is touched only when its text or tip differs; a changed text is measured only if no
    // shorter than the longest seen in its column, e.g. after "1,234" a "99" is skipped and
    // "12,345" is measured.
    const auto set = [&](QTreeWidgetItem* row, int column, const QString& text, const QString& tip) {
        if (row->text(column) != text) {
            row->setText(column, text);
            const auto c = static_cast<std::size_t>(column);
            if (text.size() >= longest[c]) {
                longest[c] = text.size();
                widest[c] = std::max(widest[c], metrics.horizontalAdvance(text));
            }
        }
        if (row->toolTip(column) != tip)
            row->setToolTip(column, tip);
    };
    // Bounded by the top-level rows too, so a result with more jobs than rows built writes only
    // the rows there are.
    for (std::size_t j = 0; j < r.jobs.size() && j < static_cast<std::size_t>(tree->topLevelItemCount()); ++j) {
        const project::JobResult& job = r.jobs[j];
        QTreeWidgetItem* row = tree->topLevelItem(static_cast<int>(j));
        // A job that could not be planned shows its problem in the tool tip; its other cells are
        // left as last written.
        if (!job.Planned()) {
            set(row, TreeItem, JobName(j) + QStringLiteral(": not planned"),
                JobName(j) + QStringLiteral("\nNot planned: ") + Q(job.problem) + '.');
            continue;
        }
        // The job's row reads as its name times the units it makes.
        const Cell units = Quantity(job.units, fmt);
        set(row, TreeItem, JobName(j) + QStringLiteral(" \u00d7 ") + units.text, QString());
        set(row, TreeQuantity, units.text, units.tip);
        // The cost's tool tip adds what the job would cost planned alone without stock, for
        // comparison.
        const Cell cost = Money(job.cost, fmt);
        set(row, TreeCost, cost.text,
            QStringLiteral("This job's share of the project's cost after stock.\nThe job planned on its own, "
                           "without stock: ")
                + Money(job.aloneCost, fmt).text);
        // ML and PL come from the input the plan was made from, guarded in case the input holds
        // fewer jobs.
        if (j < input_.jobs.size()) {
            set(row, TreeML, Q(numbers::IntText(input_.jobs[j].ml)), QString());
            set(row, TreePL, Q(numbers::IntText(input_.jobs[j].pl)), QString());
        }
    }
    // Which items' figures changed since their rows were written, and the whole
    // project's figures of each, for the tool tip of each of its rows.
    std::vector<bool> changed(r.items.size(), true);
    // changed starts true for every item, so an item past itemsShown_ is always written; an item
    // equal to its last shown figures is skipped.
    for (std::size_t i = 0; i < r.items.size() && i < itemsShown_.size(); ++i) {
        const project::Item& item = r.items[i];
        ItemShown now{true, item.need, item.stockUsed, item.stockLeft, item.runs, item.surplus, item.build,
            item.Saving(), item.cost, item.jobs, QString()};
        // The comparison leaves out tip, so the empty tip of now does not make every item look
        // changed.
        if (now == itemsShown_[i]) {
            changed[i] = false;
            continue;
        }
        // The tool tip names every job that needs the item, or says none does.
        QStringList jobs;
        for (const std::size_t j : item.jobs)
            jobs << JobName(j);
        now.tip = Q(item.name) + '\n'
            + (jobs.isEmpty() ? QStringLiteral("Needed by no job now.")
                              : QStringLiteral("Needed by ") + jobs.join(QStringLiteral(", ")))
            + QStringLiteral("\nWhole project: need %1, from stock %2, cost %3")
                  .arg(Quantity(item.need, fmt).text, Quantity(item.stockUsed, fmt).text,
                      Money(item.cost, fmt).text);
        // Runs, batch and spare appear only for an item being built; a bought one has no runs.
        if (item.Buildable() && item.build)
            now.tip += QStringLiteral(", %1 runs of %2, %3 spare")
                           .arg(Q(numbers::IntText(item.runs)), Quantity(item.batch, fmt).text,
                               Quantity(item.surplus, fmt).text);
        // Stock left over is mentioned only when some remains.
        if (item.stockLeft > 0)
            now.tip
                += QStringLiteral("; %1 left in stock after the project").arg(Quantity(item.stockLeft, fmt).text);
        now.tip += '.';
        // Kept so the next write can tell whether this item's figures moved.
        itemsShown_[i] = std::move(now);
    }
    // Each row's share from its parent row's down: under a bought parent, nothing.
    const QBrush needed = tree->palette().brush(QPalette::Active, QPalette::Text);
    const QBrush notNeeded = tree->palette().brush(QPalette::Disabled, QPalette::Text);
    // One pass in rows_ order works because every parent precedes its children, so parent.need is
    // already current here.
    for (TreeRow& row : rows_) {
        // Rows that point past this result's items or jobs are skipped rather than read out of
        // range.
        if (row.item >= r.items.size() || row.job >= r.jobs.size() || row.item >= itemsShown_.size())
            continue;
        const project::Item& item = r.items[row.item];
        // A job's direct material takes its need from the job's k-th material need, 0 if the job
        // has fewer.
        if (row.parent == kNoRow) {
            const project::JobResult& job = r.jobs[row.job];
            row.need = row.k < job.materialNeeds.size() ? job.materialNeeds[row.k] : 0;
            row.reached = true;
        } else {
            const TreeRow& parent = rows_[row.parent];
            const project::Item& above = r.items[parent.item];
            // A deeper row's need is worked out from its parent's need; it counts as reached only
            // if the parent is reached and is being built.
            row.need = project::MaterialNeed(above, row.k, parent.need);
            row.reached = parent.reached && above.build;
        }
        QTreeWidgetItem* q = row.row;
        // What a bought row above no longer needs shows in the disabled colour.
        if (row.reached != row.reachedShown) {
            row.reachedShown = row.reached;
            for (int c = 0; c < TreeColumns; ++c)
                q->setForeground(c, row.reached ? needed : notNeeded);
            q->setToolTip(
                TreeQuantity, row.reached ? QString() : QStringLiteral("Not needed: a row above it is bought."));
        }
        // A row already written whose item figures and need are unchanged is skipped, so a flip
        // rewrites only the rows it moves.
        if (row.written && !changed[row.item] && row.needShown == row.need)
            continue;
        row.written = true;
        row.needShown = row.need;
        // ShareOf splits the item's stock used and cost down to this row's need.
        const project::Share share = project::ShareOf(item, row.need);
        const bool made = item.Buildable() && item.build;
        const Cell need = Quantity(row.need, fmt);
        // Stock used is left blank when this share takes none.
        const Cell used = share.stockUsed > 0 ? Quantity(share.stockUsed, fmt) : Cell{};
        const Cell cost = Money(share.cost, fmt);
        set(q, TreeItem, q->text(TreeItem), itemsShown_[row.item].tip);
        set(q, TreeQuantity, need.text,
            !need.tip.isEmpty() ? need.tip
                : row.reached   ? QString()
                                : QStringLiteral("Not needed: a row above it is bought."));
        set(q, TreeStockUsed, used.text, used.tip);
        set(q, TreeRuns, made ? Q(numbers::IntText(item.runs)) : QString(), QString());
        // The check state is set only when it differs, as the other cells are.
        if (item.Buildable()) {
            const Qt::CheckState state = item.build ? Qt::Checked : Qt::Unchecked;
            if (q->checkState(TreeBuild) != state)
                q->setCheckState(TreeBuild, state);
            // Saving is shown only for buildable items, the only ones with a choice.
            const Cell saving = Money(item.Saving(), fmt);
            set(q, TreeSaving, saving.text, saving.tip);
        }
        set(q, TreeCost, cost.text, cost.tip);
    }
    // A column fitted is left at least as wide as the text that outgrew it, so the
    // same text does not fit it again at the next write.
    const int room = CellMargins(tree);
    // From TreeQuantity on: the item column is fitted only by the first write.
    for (int c = TreeQuantity; c < TreeColumns; ++c) {
        // wanted is the widest text plus the cell's room, e.g. 50 + 12 = 62 pixels.
        const int wanted = widest[static_cast<std::size_t>(c)] + room;
        // Refits only where something was measured and needs more than the column's width; after
        // refitting, the column keeps at least wanted.
        if (widest[static_cast<std::size_t>(c)] > 0 && wanted > tree->columnWidth(c)) {
            tree->resizeColumnToContents(c);
            tree->setColumnWidth(c, std::max(tree->columnWidth(c), wanted));
        }
    }
}

// Gives nullptr for a job's row, whose stored mark falls past rows_, and while no plan is shown.
const project::Item* frmProject::TestItemOf(const QTreeWidgetItem* row) const
{
    const auto k = static_cast<std::size_t>(row->data(TreeItem, Qt::UserRole).toULongLong());
    if (!result_ || k >= rows_.size() || rows_[k].item >= result_->items.size())
        return nullptr;
    return &result_->items[rows_[k].item];
}

// Only a change in the build column while a plan is shown counts as a flip.
void frmProject::Flipped(QTreeWidgetItem* row, int column)
{
    if (column != TreeBuild || !result_)
        return;
    // The row's stored index leads to its rows_ entry and from there to the item.
    const auto k = static_cast<std::size_t>(row->data(TreeItem, Qt::UserRole).toULongLong());
    if (k >= rows_.size() || rows_[k].item >= result_->items.size())
        return;
    const project::Item& item = result_->items[rows_[k].item];
    // Id and name are copied before the project changes and the plan is refreshed, so they outlive
    // any change to result_.
    const std::int32_t typeId = item.typeId;
    const QString name = Q(item.name);
    // The check state already holds the player's new choice when this is called.
    const bool build = row->checkState(TreeBuild) == Qt::Checked;
    // The choice is kept by type ID, so one flip applies to every row of the item in every job, in
    // one undo step.
    Change((build ? QStringLiteral("Build %1") : QStringLiteral("Buy %1")).arg(name),
        [&](storage::ProjectData& d) { d.flips[typeId] = build; });
    // At once, so the next click meets the new figures.
    Refresh();
    // Set after Refresh so the status line names this flip and nothing later.
    SetStatus((build ? QStringLiteral("%1 is built wherever it appears.")
                     : QStringLiteral("%1 is bought wherever "
                                      "it appears."))
                  .arg(name));
}

// Rewrites the whole stock table from the project's stock, sorted by name, with an empty row last
// for a new item.
void frmProject::WriteStock()
{
    const storage::ProjectData& current = source_.project();
    const NumberFormat& fmt = source_.format();
    const Catalogue& cat = source_.catalogue();
    QTableWidget* grid = ui_.grdStock;
    const QSignalBlocker quiet(grid);
    // An ID with no name in the catalogue is listed as "Item" and its number.
    std::vector<std::pair<std::string, std::int32_t>> byName;
    for (const auto& [typeId, quantity] : current.stock) {
        std::string name = typeId >= 0 && static_cast<std::size_t>(typeId) < cat.strItemNames.size()
            ? cat.strItemNames[static_cast<std::size_t>(typeId)]
            : std::string();
        byName.emplace_back(name.empty() ? "Item " + std::to_string(typeId) : name, typeId);
    }
    // Pairs sort by name, and by type ID where names are equal.
    std::sort(byName.begin(), byName.end());
    // stockRows_ maps each table row to its type ID in the order shown; StockEdited reads it.
    stockRows_.clear();
    // One row more than the stock holds: the last takes a new item.
    grid->setRowCount(static_cast<int>(byName.size()) + 1);
    for (std::size_t k = 0; k < byName.size(); ++k) {
        const int row = static_cast<int>(k);
        auto* name = new QTableWidgetItem(Q(byName[k].first));
        // Names of held items cannot be edited; only their quantity can.
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(row, StockItem, name);
        // at() finds the ID, since byName was built from this same map.
        const Cell held = Quantity(current.stock.at(byName[k].second), fmt);
        auto* quantity = new QTableWidgetItem(held.text);
        quantity->setToolTip(held.tip);
        quantity->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(row, StockQuantity, quantity);
        stockRows_.push_back(byName[k].second);
    }
    // The last row takes a new item: its name first, then its quantity.
    const int last = static_cast<int>(byName.size());
    // The new row keeps a name already typed, so a rewrite while its quantity is awaited does not
    // lose it.
    auto* name = new QTableWidgetItem(newStockName_);
    name->setToolTip(QStringLiteral("Type an item's name here, then its quantity beside it."));
    grid->setItem(last, StockItem, name);
    auto* quantity = new QTableWidgetItem(QString());
    quantity->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->setItem(last, StockQuantity, quantity);
    // Clear Stock is offered only while there is stock to clear.
    ui_.cmdClearStock->setEnabled(!current.stock.empty());
}

// Handles an edit either of a held item's quantity or of the new-item row.
void frmProject::StockEdited(QTableWidgetItem* cell)
{
    const int row = cell->row();
    const NumberFormat& fmt = source_.format();
    const Catalogue& cat = source_.catalogue();
    // Every row reads its quantity by one rule: a number from 0 up to the largest
    // the program shows in plain digits.
    if (row >= 0 && static_cast<std::size_t>(row) < stockRows_.size()) {
        if (cell->column() != StockQuantity)
            return;
        const std::int32_t typeId = stockRows_[static_cast<std::size_t>(row)];
        const auto quantity = fields::ReadFigure(S(cell->text()), fmt, "quantity");
        // A quantity that could not be read, with a reason, is refused: the status says why and
        // the table is rewritten with the stock as held.
        if (!quantity.value && !quantity.why.empty()) {
            SetStatus(Q(quantity.why));
            Follow(); // the cell shows what the stock holds again
            return;
        }
        // An emptied cell reads as no value and no reason, so held is 0 and the item is erased.
        const double held = quantity.value.value_or(0); // an emptied quantity takes the item out
        // The name for the step and status comes from the catalogue by type ID.
        const QString name = Q(At(cat.strItemNames, typeId));
        Change(QStringLiteral("Stock of %1").arg(name), [&](storage::ProjectData& d) {
            if (held > 0)
                d.stock[typeId] = held;
            else
                d.stock.erase(typeId);
        });
        SetStatus(held > 0 ? QStringLiteral("%1 in stock: %2.").arg(name, Quantity(held, fmt).text)
                           : QStringLiteral("%1 taken out of the stock.").arg(name));
        return;
    }
    // The new item's row: an item's name, then its quantity.
    QTableWidget* grid = ui_.grdStock;
    // The new row's name and quantity cells are both read; either may be missing.
    const QString name = grid->item(row, StockItem) ? grid->item(row, StockItem)->text().trimmed() : QString();
    const QString typed = grid->item(row, StockQuantity) ? grid->item(row, StockQuantity)->text() : QString();
    // The name is kept at once, so a rewrite before the quantity is typed shows it again.
    newStockName_ = name;
    // Nothing happens until both name and quantity are typed; a name alone prompts for its
    // quantity.
    if (name.isEmpty() || typed.trimmed().isEmpty()) {
        if (!name.isEmpty())
            SetStatus(QStringLiteral("Now type how many of %1 you hold.").arg(name));
        return;
    }
    try {
        // The name index is built on first use and kept for later entries.
        if (!names_)
            names_ = std::make_unique<items::NameIndex>(cat);
        // No item of that name: nothing is added, and the typed name stays in the row.
        const auto typeId = items::ItemOf(S(name), cat, *names_);
        if (!typeId) {
            SetStatus(QStringLiteral("Not added to the stock: no item is named \"%1\".").arg(name));
            return;
        }
        // Here an empty or unreadable quantity is refused, unlike on a held item's row.
        const auto quantity = fields::ReadFigure(S(typed), fmt, "quantity");
        if (!quantity.value) {
            SetStatus(QStringLiteral("Not added to the stock: ") + Q(quantity.why));
            return;
        }
        // Cleared before the change, so the rewrite that follows shows an empty new row.
        newStockName_.clear();
        const QString itemName = Q(At(cat.strItemNames, *typeId));
        const double held = *quantity.value;
        // A quantity of 0 leaves the item out of the stock instead of listing it at zero.
        Change(QStringLiteral("Stock of %1").arg(itemName), [&](storage::ProjectData& d) {
            if (held > 0)
                d.stock[*typeId] = held;
            else
                d.stock.erase(*typeId);
        });
        SetStatus(QStringLiteral("%1 added to the stock.").arg(itemName));
    } catch (const Failure& e) {
        // A failure from the name index or the lookup is shown on the status line; the stock is
        // not changed.
        SetStatus(QStringLiteral("Not added to the stock: ") + QString::fromLocal8Bit(e.what()));
    }
}

// Reads the clipboard's text and hands it to PasteStock.
void frmProject::PasteStock_Click() { PasteStock(S(QApplication::clipboard()->text())); }

void frmProject::PasteStock(const std::string& text)
{
    stockimport::Stock read;
    try {
        // The whole text is read before anything changes, so a Failure leaves the stock as it was.
        read = stockimport::Read(text, source_.catalogue(), source_.format());
    } catch (const Failure& e) {
        SetStatus(QStringLiteral("Stock not pasted: ") + QString::fromLocal8Bit(e.what()));
        return;
    }
    // Every entry read is applied in one undo step; nothing read makes no step.
    if (!read.entries.empty())
        Change(QStringLiteral("Paste Stock"), [&](storage::ProjectData& d) { stockimport::Apply(read, d.stock); });
    QString done = QStringLiteral("Stock pasted: %1 lines read.").arg(read.entries.size());
    // Empty text, with nothing read and nothing refused, gets its own hint instead of "0 lines
    // read".
    if (read.entries.empty() && read.problems.empty())
        done = QStringLiteral("Nothing to paste: copy lines of an item and a quantity first.");
    if (!read.problems.empty()) {
        done += QStringLiteral(" %1 lines could not be read and were left out.").arg(read.problems.size());
        QStringList lines;
        // At most 40 problem lines are listed: with 45 problems, 40 lines show and then "and 5
        // more.".
        constexpr std::size_t kListed = 40;
        for (std::size_t k = 0; k < read.problems.size() && k < kListed; ++k) {
            const stockimport::Problem& p = read.problems[k];
            lines << QStringLiteral("Line %1: \"%2\": %3").arg(p.line).arg(Q(p.text), Q(p.reason));
        }
        if (read.problems.size() > kListed)
            lines << QStringLiteral("and %1 more.").arg(read.problems.size() - kListed);
        // The status is set before the message box, which waits for the player.
        SetStatus(done);
        ShowMessage(this,
            QStringLiteral("These lines of the pasted stock name no item or carry no quantity, and were left "
                           "out:\n\n")
                + lines.join('\n'));
        return;
    }
    SetStatus(done);
}

// Rows are reused in place: the plan's shopping entries first, then the items already ticked as
// bought.
void frmProject::WriteShopping()
{
    const project::Result& r = *result_;
    const storage::ProjectData& current = source_.project();
    const NumberFormat& fmt = source_.format();
    const Catalogue& cat = source_.catalogue();
    QTreeWidget* list = ui_.lvwShopping;
    const QSignalBlocker quiet(list);
    // count is the shopping entries plus the bought items; rows past it are deleted, the rest
    // rewritten in order.
    const int count = static_cast<int>(r.shopping.size() + current.bought.size());
    // When the list starts empty, every column is fitted after this write.
    const bool first = list->topLevelItemCount() == 0;
    while (list->topLevelItemCount() > count)
        delete list->takeTopLevelItem(count);
    // Rows are kept and only what changed in them is written: a flip moves a few
    // items. A column is fitted again only when a text written into it is wider.
    const QFontMetrics metrics(list->font());
    const int room = CellMargins(list);
    std::array<int, ShopColumns> wider{}; // the width a text written wants where it outgrew its column
    // The name column is capped at 3600 twips converted to pixels.
    const int cap = TwipsToPixels(3600);
    std::array<qsizetype, ShopColumns> longest{};
    const QBrush greyed = list->palette().brush(QPalette::Disabled, QPalette::Text);
    // next is the position of the row to write, advanced by each call of row.
    int next = 0;
    const auto row = [&](std::int32_t typeId, bool ticked, const QString& name, const QString& tip,
                         const std::array<Cell, ShopColumns - 1>& figures) {
        // Reuses the row at next or makes one when the list is shorter.
        QTreeWidgetItem* item = list->topLevelItem(next);
        if (!item) {
            item = new QTreeWidgetItem(list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // A box from the start, so every row can be ticked.
            item->setCheckState(ShopItem, Qt::Unchecked);
            RightAlign(item, ShopQuantity, ShopColumns);
        }
        ++next;
        const auto set = [&](int column, const QString& text, const QString& cellTip) {
            if (item->text(column) != text) {
                item->setText(column, text);
                // Only a text at least as long as any measured in its column so far is measured.
                const auto c = static_cast<std::size_t>(column);
                if (text.size() >= longest[c]) {
                    longest[c] = text.size();
                    // A long name leaves the figures in view; the whole name is its row's tool tip.
                    const int wants
                        = std::min(metrics.horizontalAdvance(text) + room, column == ShopItem ? cap : INT_MAX);
                    // Only a want beyond the column's current width is recorded.
                    if (wants > list->columnWidth(column))
                        wider[c] = std::max(wider[c], wants);
                }
            }
            if (item->toolTip(column) != cellTip)
                item->setToolTip(column, cellTip);
        };
        // The type ID is stored for Ticked to read back.
        if (item->data(ShopItem, Qt::UserRole).toInt() != typeId)
            item->setData(ShopItem, Qt::UserRole, typeId);
        const Qt::CheckState state = ticked ? Qt::Checked : Qt::Unchecked;
        if (item->checkState(ShopItem) != state)
            item->setCheckState(ShopItem, state);
        set(ShopItem, name, tip);
        for (int c = ShopQuantity; c < ShopColumns; ++c) {
            const Cell& figure = figures[static_cast<std::size_t>(c - 1)];
            set(c, figure.text, figure.tip);
        }
        // What was ticked shows in the disabled colour.
        if (item->data(ShopItem, Qt::ForegroundRole).isValid() != ticked)
            for (int c = 0; c < ShopColumns; ++c)
                item->setData(c, Qt::ForegroundRole, ticked ? QVariant(greyed) : QVariant());
    };
    // Each entry's tool tip names the jobs that need it.
    for (const project::ShoppingItem& entry : r.shopping) {
        QStringList jobs;
        for (const std::size_t j : entry.jobs)
            jobs << JobName(j);
        row(entry.typeId, false, Q(entry.name),
            Q(entry.name) + QStringLiteral("\nNeeded by ") + jobs.join(QStringLiteral(", ")),
            {Quantity(entry.quantity, fmt), Money(entry.unitPrice, fmt), Money(entry.cost, fmt)});
    }
    // What was ticked stays listed, ticked, so an untick can take it back, in this
    // run or a later one: the ticks are kept with the project.
    for (const auto& [typeId, quantity] : current.bought) {
        const std::string& name = At(cat.strItemNames, typeId);
        row(typeId, true, Q(name), QStringLiteral("Bought: its quantity is in the stock. Untick to take it back."),
            {Quantity(quantity, fmt), Money(At(cat.dblPrices, typeId), fmt), Cell{}});
    }
    // A column is refitted on the first write or where a text outgrew it, and keeps at least that
    // text's width.
    for (int c = 0; c < ShopColumns; ++c)
        if (first || wider[static_cast<std::size_t>(c)] > 0) {
            list->resizeColumnToContents(c);
            // At least as wide as the text that outgrew it: the same text fits it once.
            list->setColumnWidth(c, std::max(list->columnWidth(c), wider[static_cast<std::size_t>(c)]));
        }
    // The name column never stays wider than the cap after fitting.
    if (list->columnWidth(ShopItem) > cap)
        list->setColumnWidth(ShopItem, cap);
}

// Only a change of the item column's check box, while a plan is shown, counts as a tick.
void frmProject::Ticked(QTreeWidgetItem* row, int column)
{
    if (column != ShopItem || !result_)
        return;
    // The row's type ID, stored by WriteShopping, names the item.
    const std::int32_t typeId = row->data(ShopItem, Qt::UserRole).toInt();
    const bool ticked = row->checkState(ShopItem) == Qt::Checked;
    const storage::ProjectData& current = source_.project();
    const QString name = Q(At(source_.catalogue().strItemNames, typeId));
    // Ticking takes the quantity the current plan lists; an item not in the plan's shopping list
    // is ignored.
    if (ticked) {
        const auto entry = std::find_if(result_->shopping.begin(), result_->shopping.end(),
            [typeId](const project::ShoppingItem& item) { return item.typeId == typeId; });
        if (entry == result_->shopping.end())
            return;
        const double quantity = entry->quantity;
        // One step passes the quantity to MarkBought on the stock and adds it to what is recorded
        // as bought.
        Change(QStringLiteral("Tick %1").arg(name), [&](storage::ProjectData& d) {
            project::MarkBought(d.stock, typeId, quantity, true);
            d.bought[typeId] += quantity;
        });
        SetStatus(QStringLiteral("%1 bought: in the stock now.").arg(name));
    } else {
        // Unticking uses the quantity recorded when ticked, not the current plan's, so the same
        // amount is taken back.
        const auto it = current.bought.find(typeId);
        if (it == current.bought.end())
            return;
        const double quantity = it->second;
        Change(QStringLiteral("Untick %1").arg(name), [&](storage::ProjectData& d) {
            project::MarkBought(d.stock, typeId, quantity, false);
            d.bought.erase(typeId);
        });
        SetStatus(QStringLiteral("%1 taken back out of the stock.").arg(name));
    }
    // The list is written again once this row's signal is done with it.
}

// The count on the status line is of the plan's shopping entries only; ticked items are not
// counted.
void frmProject::cmdCopy_Click()
{
    if (!result_)
        return;
    try {
        QApplication::clipboard()->setText(Q(project::ShoppingText(*result_, source_.format())));
        SetStatus(QStringLiteral("Shopping list copied: %1 items.").arg(result_->shopping.size()));
    } catch (const Failure& e) {
        SetStatus(QStringLiteral("Shopping list not copied: ") + QString::fromLocal8Bit(e.what()));
    }
}

// Does nothing without a plan; the dialog is made once and reused.
void frmProject::cmdSave_Click()
{
    if (!result_)
        return;
    if (!saveDialog_) {
        saveDialog_ = std::make_unique<frmSave>(this);
        // The writer reads the dialog's file name when it writes, not when it is set up.
        saveDialog_->Writer = [this] { SaveShopping(saveDialog_->FileName); };
    }
    frmSave& dialog = *saveDialog_;
    // The dialog offers CSV, starts in the program's folder and suggests a name.
    dialog.Filter = ".csv";
    dialog.InitDir = source_.programFolder();
    dialog.FileName = "Shopping list.csv";
    dialog.ShowSave();
}

// An empty path or no plan writes nothing.
void frmProject::SaveShopping(const std::string& path)
{
    if (path.empty() || !result_)
        return;
    const QString name = FileNameText(storage::NamePart(path));
    // The source may refuse the target; then nothing is written.
    if (!source_.acceptExportTarget(path, QStringLiteral("the shopping list"))) {
        SetStatus(QStringLiteral("Shopping list not saved."));
        return;
    }
    try {
        // The CSV is built from the plan's shopping list and written whole or not at all.
        storage::WriteFileAtomically(path, project::ShoppingCsv(*result_));
    } catch (const Failure& e) {
        SetStatus(QStringLiteral("Shopping list not saved as ") + name + '.');
        ShowMessage(this, "The shopping list could not be saved:\n\n" + QString::fromLocal8Bit(e.what()));
        return;
    }
    SetStatus(QStringLiteral("Shopping list saved as ") + name + '.');
}

// The project's save dialog is made once; its writer settles the file name.
void frmProject::cmdSaveProject_Click()
{
    if (!projectSaveDialog_) {
        projectSaveDialog_ = std::make_unique<frmSave>(this);
        // A name part with no dot gets the project ending: "Fleet" becomes "Fleet.prj", "Fleet.v2"
        // is left as typed.
        projectSaveDialog_->Writer = [this] {
            std::string path = projectSaveDialog_->FileName;
            // A name typed without an ending gets the projects' own, so the open dialog lists it.
            if (!path.empty() && storage::NamePart(path).find('.') == std::string::npos)
                path += kProjectEnding;
            SaveProjectAs(path);
        };
    }
    frmSave& dialog = *projectSaveDialog_;
    dialog.Filter = kProjectEnding;
    dialog.InitDir = source_.programFolder();
    dialog.FileName = std::string("My project") + kProjectEnding;
    dialog.ShowSave();
}

// Saves the project's data, not the plan, so it works without a plan shown.
void frmProject::SaveProjectAs(const std::string& path)
{
    if (path.empty())
        return;
    const QString name = FileNameText(storage::NamePart(path));
    if (!source_.acceptExportTarget(path, QStringLiteral("the project"))) {
        SetStatus(QStringLiteral("Project not saved."));
        return;
    }
    try {
        // The project is turned into text and written whole or not at all.
        storage::WriteFileAtomically(path, storage::ProjectText(source_.project()));
    } catch (const Failure& e) {
        SetStatus(QStringLiteral("Project not saved as ") + name + '.');
        ShowMessage(this, "The project could not be saved:\n\n" + QString::fromLocal8Bit(e.what()));
        return;
    }
    SetStatus(QStringLiteral("Project saved as ") + name + '.');
}

// The open dialog is made once; its reader opens the file name chosen.
void frmProject::cmdOpenProject_Click()
{
    if (!openDialog_) {
        openDialog_ = std::make_unique<frmOpen>(this);
        openDialog_->SetReader(1, [this] { OpenProject(openDialog_->FileName); });
    }
    frmOpen& dialog = *openDialog_;
    dialog.Mode = 1;
    dialog.Filter = kProjectEnding;
    dialog.InitDir = source_.programFolder();
    dialog.ShowOpen();
}

// An empty path does nothing; otherwise the file is read completely before the project held is
// touched.
void frmProject::OpenProject(const std::string& path)
{
    if (path.empty())
        return;
    const QString name = FileNameText(storage::NamePart(path));
    storage::ProjectData opened;
    try {
        // A path that is not a readable file fails with its reason, or "There is no such file."
        // when none is given.
        if (!storage::IsPlayerFile(path)) {
            const std::string why = storage::NotAFileReason(path);
            throw Failure(why.empty() ? std::string("There is no such file.") : why);
        }
        opened = storage::ReadProject(storage::ReadWholeFile(path));
    } catch (const Failure& e) {
        // Nothing of the project held is touched.
        SetStatus(QStringLiteral("Project not opened."));
        ShowMessage(this,
            QStringLiteral("%1 could not be opened as a project, and your project stays as it was:\n\n%2")
                .arg(name, QString::fromLocal8Bit(e.what())));
        return;
    }
    const storage::ProjectData& held = source_.project();
    // Asks only when the project held has jobs and differs from the file; an empty or identical
    // project is replaced without asking.
    if (!held.jobs.empty() && held != opened
        && !AskYesNo(this, QStringLiteral("Open Project"),
            QStringLiteral("Open %1 in place of the project you have now? Edit, Undo takes you back to yours.")
                .arg(name))) {
        SetStatus(QStringLiteral("Project not opened."));
        return;
    }
    // Opening is one undo step named after the file, so Undo brings the previous project back.
    source_.setProject(std::move(opened), QStringLiteral("Open %1").arg(name));
    // Refreshed at once, then the status line reports the open.
    Refresh();
    SetStatus(QStringLiteral("Project %1 opened.").arg(name));
}

} // namespace brenta::ui
