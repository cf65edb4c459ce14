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

#include "base/Failure.h"
#include "base/Table.h"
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

QString Money(const plan::Figure& value, const NumberFormat& fmt)
{
    return value ? Q(sheet::MoneyText(*value, fmt)) : Q(std::string(plan::kNotComputed));
}

// A row of the tree: a job's product (item kNoItem) or an item of the plan.
constexpr std::size_t kNoItem = static_cast<std::size_t>(-1);

void RightAlign(QTreeWidgetItem* row, int from, int to)
{
    for (int c = from; c < to; ++c)
        row->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

void frmProject::BuildTree()
{
    const project::Result& r = *result_;
    QTreeWidget* tree = ui_.tvwPlan;
    const QSignalBlocker quiet(tree);
    tree->clear();
    rowsOfItem_.assign(r.items.size(), {});
    itemsShown_.assign(r.items.size(), ItemShown{});
    reached_.clear();
    const auto jobsText = [&](const std::vector<std::size_t>& jobs) {
        QStringList names;
        for (const std::size_t j : jobs)
            names << JobName(j);
        return QStringLiteral("Needed by ") + names.join(QStringLiteral(", "));
    };
    // Each item under every parent that takes it, showing the item's figures for
    // the whole project: one flip of it applies wherever it appears.
    const auto addItems
        = [&](auto&& self, QTreeWidgetItem* parent, const std::vector<std::size_t>& materials, int depth) -> void {
        for (const std::size_t i : materials) {
            const project::Item& item = r.items[i];
            auto* row = new QTreeWidgetItem(parent);
            QString name = Q(item.name);
            if (item.cycle)
                name += QStringLiteral("  (needs itself: bought)");
            row->setText(TreeItem, name);
            row->setToolTip(TreeItem, name + '\n' + jobsText(item.jobs));
            row->setData(TreeItem, Qt::UserRole, static_cast<qulonglong>(i));
            if (item.Buildable()) {
                row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
                row->setCheckState(TreeBuild, item.build ? Qt::Checked : Qt::Unchecked);
                row->setToolTip(TreeBuild,
                    QStringLiteral("Checked: built from its blueprint. Unchecked: bought. The choice applies "
                                   "wherever the item appears."));
                row->setText(TreeML, Q(numbers::IntText(item.ml)));
                row->setText(TreePL, Q(numbers::IntText(item.pl)));
                row->setText(TreeOwned, item.owned ? QStringLiteral("Yes") : QStringLiteral("No"));
                row->setToolTip(TreeSaving, QStringLiteral("What building saves over buying the same need."));
            }
            RightAlign(row, TreeQuantity, TreeColumns);
            row->setTextAlignment(TreeBuild, Qt::AlignCenter);
            row->setTextAlignment(TreeOwned, Qt::AlignCenter);
            rowsOfItem_[i].push_back(row);
            reached_.emplace_back(row, true);
            // A loop of blueprints is broken where the item is bought: nothing deeper.
            if (item.Buildable() && depth < 64)
                self(self, row, item.materials, depth + 1);
        }
    };
    for (std::size_t j = 0; j < r.jobs.size(); ++j) {
        auto* row = new QTreeWidgetItem(tree);
        row->setData(TreeItem, Qt::UserRole, static_cast<qulonglong>(kNoItem));
        RightAlign(row, TreeQuantity, TreeColumns);
        QFont bold = row->font(TreeItem);
        bold.setBold(true);
        row->setFont(TreeItem, bold);
        row->setToolTip(TreeCost, QStringLiteral("What the job costs planned on its own, without stock."));
        addItems(addItems, row, r.jobs[j].materials, 0);
    }
    tree->expandAll();
    // The first write fits every column.
    WriteTree();
    tree->header()->resizeSections(QHeaderView::ResizeToContents);
}

int frmProject::CellMargins(const QWidget* view)
{
    return 2 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 8;
}

void frmProject::WriteTree()
{
    const project::Result& r = *result_;
    const NumberFormat& fmt = source_.format();
    QTreeWidget* tree = ui_.tvwPlan;
    const QSignalBlocker quiet(tree);
    // A column is fitted again only when a text written into it is wider than it:
    // measuring every row on each flip would cost the flip many times over.
    const QFontMetrics metrics(tree->font());
    std::array<int, TreeColumns> widest{};
    const auto measure = [&](int column, const QString& text) {
        widest[static_cast<std::size_t>(column)]
            = std::max(widest[static_cast<std::size_t>(column)], metrics.horizontalAdvance(text));
    };
    const auto set = [&](QTreeWidgetItem* row, int column, const QString& text) {
        if (row->text(column) != text) {
            row->setText(column, text);
            measure(column, text);
        }
    };
    for (std::size_t j = 0; j < r.jobs.size() && j < static_cast<std::size_t>(tree->topLevelItemCount()); ++j) {
        const project::JobResult& job = r.jobs[j];
        QTreeWidgetItem* row = tree->topLevelItem(static_cast<int>(j));
        set(row, TreeItem, JobName(j) + QStringLiteral(" \u00d7 ") + Q(numbers::ToText(job.units, fmt)));
        set(row, TreeQuantity, Q(numbers::ToText(job.units, fmt)));
        set(row, TreeCost, Money(job.aloneCost, fmt));
        if (j < input_.jobs.size()) {
            set(row, TreeML, Q(numbers::IntText(input_.jobs[j].ml)));
            set(row, TreePL, Q(numbers::IntText(input_.jobs[j].pl)));
        }
    }
    // Only the items whose figures changed are written.
    for (std::size_t i = 0; i < r.items.size() && i < rowsOfItem_.size(); ++i) {
        const project::Item& item = r.items[i];
        ItemShown now{true, item.need, item.stockUsed, item.stockLeft, item.runs, item.build,
            item.Buildable() ? item.Saving() : plan::Figure(), item.cost};
        ItemShown& shown = itemsShown_[i];
        if (shown.written && shown.need == now.need && shown.stockUsed == now.stockUsed
            && shown.stockLeft == now.stockLeft && shown.runs == now.runs && shown.build == now.build
            && shown.saving == now.saving && shown.cost == now.cost)
            continue;
        shown = now;
        const bool made = item.Buildable() && item.build;
        const QString need = Q(numbers::ToText(item.need, fmt));
        const QString used = item.stockUsed > 0 ? Q(numbers::ToText(item.stockUsed, fmt)) : QString();
        const QString left = item.stockUsed > 0
            ? QStringLiteral("%1 left in stock after the project.").arg(Q(numbers::ToText(item.stockLeft, fmt)))
            : QString();
        const QString runs = made ? Q(numbers::IntText(item.runs)) : QString();
        const QString saving = item.Buildable() ? Money(item.Saving(), fmt) : QString();
        const QString cost = Money(item.cost, fmt);
        measure(TreeQuantity, need);
        measure(TreeStockUsed, used);
        measure(TreeRuns, runs);
        measure(TreeSaving, saving);
        measure(TreeCost, cost);
        for (QTreeWidgetItem* row : rowsOfItem_[i]) {
            row->setText(TreeQuantity, need);
            row->setText(TreeStockUsed, used);
            row->setToolTip(TreeStockUsed, left);
            row->setText(TreeRuns, runs);
            if (item.Buildable())
                row->setCheckState(TreeBuild, item.build ? Qt::Checked : Qt::Unchecked);
            row->setText(TreeSaving, saving);
            row->setText(TreeCost, cost);
        }
    }
    // What a bought parent no longer needs shows in the disabled colour.
    const QBrush needed = tree->palette().brush(QPalette::Active, QPalette::Text);
    const QBrush notNeeded = tree->palette().brush(QPalette::Disabled, QPalette::Text);
    for (auto& [row, reached] : reached_) {
        bool now = true;
        for (QTreeWidgetItem* up = row->parent(); up && now; up = up->parent()) {
            const auto k = static_cast<std::size_t>(up->data(TreeItem, Qt::UserRole).toULongLong());
            now = k == kNoItem || (k < r.items.size() && r.items[k].build);
        }
        if (now == reached)
            continue;
        reached = now;
        for (int c = 0; c < TreeColumns; ++c)
            row->setForeground(c, now ? needed : notNeeded);
        row->setToolTip(TreeQuantity, now ? QString() : QStringLiteral("Not needed: its parent is bought."));
    }
    const int room = CellMargins(tree);
    for (int c = TreeQuantity; c < TreeColumns; ++c)
        if (widest[static_cast<std::size_t>(c)] > 0
            && widest[static_cast<std::size_t>(c)] + room > tree->columnWidth(c))
            tree->resizeColumnToContents(c);
}

void frmProject::Flipped(QTreeWidgetItem* row, int column)
{
    if (column != TreeBuild || !result_)
        return;
    const auto i = static_cast<std::size_t>(row->data(TreeItem, Qt::UserRole).toULongLong());
    if (i >= result_->items.size())
        return;
    const std::int32_t typeId = result_->items[i].typeId;
    const bool build = row->checkState(TreeBuild) == Qt::Checked;
    Change([&](storage::ProjectData& d) { d.flips[typeId] = build; });
    // At once, so the next click meets the new figures.
    Refresh();
}

void frmProject::WriteStock()
{
    const storage::ProjectData& held = source_.project();
    const NumberFormat& fmt = source_.format();
    const Catalogue& cat = source_.catalogue();
    QTableWidget* grid = ui_.grdStock;
    const QSignalBlocker quiet(grid);
    std::vector<std::pair<std::string, std::int32_t>> byName;
    for (const auto& [typeId, quantity] : held.stock) {
        std::string name = typeId >= 0 && static_cast<std::size_t>(typeId) < cat.strItemNames.size()
            ? cat.strItemNames[static_cast<std::size_t>(typeId)]
            : std::string();
        byName.emplace_back(name.empty() ? "Item " + std::to_string(typeId) : name, typeId);
    }
    std::sort(byName.begin(), byName.end());
    stockRows_.clear();
    grid->setRowCount(static_cast<int>(byName.size()) + 1);
    for (std::size_t k = 0; k < byName.size(); ++k) {
        const int row = static_cast<int>(k);
        auto* name = new QTableWidgetItem(Q(byName[k].first));
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(row, StockItem, name);
        auto* quantity = new QTableWidgetItem(Q(numbers::ToText(held.stock.at(byName[k].second), fmt)));
        quantity->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(row, StockQuantity, quantity);
        stockRows_.push_back(byName[k].second);
    }
    // The last row takes a new item: its name first, then its quantity.
    const int last = static_cast<int>(byName.size());
    auto* name = new QTableWidgetItem(newStockName_);
    name->setToolTip(QStringLiteral("Type an item's name here, then its quantity beside it."));
    grid->setItem(last, StockItem, name);
    auto* quantity = new QTableWidgetItem(QString());
    quantity->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->setItem(last, StockQuantity, quantity);
    ui_.cmdClearStock->setEnabled(!held.stock.empty());
}

void frmProject::StockEdited(QTableWidgetItem* cell)
{
    const int row = cell->row();
    const NumberFormat& fmt = source_.format();
    if (row >= 0 && static_cast<std::size_t>(row) < stockRows_.size()) {
        if (cell->column() != StockQuantity)
            return;
        const std::int32_t typeId = stockRows_[static_cast<std::size_t>(row)];
        const std::string text = S(cell->text());
        std::optional<double> quantity;
        if (text.find_first_not_of(" \t") == std::string::npos) {
            quantity = 0.0; // an emptied quantity takes the item out
        } else {
            try {
                quantity = numbers::ToNumber(text, fmt);
            } catch (const Failure&) {
            }
        }
        if (!quantity || *quantity < 0) {
            SetStatus(QStringLiteral("\"%1\" is no quantity: type a number from 0.").arg(cell->text()));
            Follow();
            return;
        }
        Change([&](storage::ProjectData& d) {
            if (*quantity > 0)
                d.stock[typeId] = *quantity;
            else
                d.stock.erase(typeId);
        });
        return;
    }
    // The new item's row: read as one pasted line, so a typed item follows the paste's rules.
    QTableWidget* grid = ui_.grdStock;
    const QString name = grid->item(row, StockItem) ? grid->item(row, StockItem)->text().trimmed() : QString();
    const QString quantity
        = grid->item(row, StockQuantity) ? grid->item(row, StockQuantity)->text().trimmed() : QString();
    newStockName_ = name;
    if (name.isEmpty() || quantity.isEmpty()) {
        if (!name.isEmpty())
            SetStatus(QStringLiteral("Now type how many of %1 you hold.").arg(name));
        return;
    }
    try {
        const stockimport::Stock read
            = stockimport::Read(S(name) + '\t' + S(quantity), source_.catalogue(), source_.format());
        if (read.entries.empty()) {
            SetStatus(QStringLiteral("Not added to the stock: %1.")
                          .arg(read.problems.empty() ? QStringLiteral("nothing to add")
                                                     : Q(read.problems.front().reason)));
            return;
        }
        newStockName_.clear();
        Change([&](storage::ProjectData& d) { stockimport::Apply(read, d.stock); });
        SetStatus(QStringLiteral("%1 added to the stock.").arg(Q(read.entries.front().name)));
    } catch (const Failure& e) {
        SetStatus(QStringLiteral("Not added to the stock: ") + QString::fromLocal8Bit(e.what()));
    }
}

void frmProject::PasteStock_Click() { PasteStock(S(QApplication::clipboard()->text())); }

void frmProject::PasteStock(const std::string& text)
{
    stockimport::Stock read;
    try {
        read = stockimport::Read(text, source_.catalogue(), source_.format());
    } catch (const Failure& e) {
        SetStatus(QStringLiteral("Stock not pasted: ") + QString::fromLocal8Bit(e.what()));
        return;
    }
    if (!read.entries.empty())
        Change([&](storage::ProjectData& d) { stockimport::Apply(read, d.stock); });
    QString done = QStringLiteral("Stock pasted: %1 lines read.").arg(read.entries.size());
    if (read.entries.empty() && read.problems.empty())
        done = QStringLiteral("Nothing to paste: copy lines of an item and a quantity first.");
    if (!read.problems.empty()) {
        done += QStringLiteral(" %1 lines could not be read and were left out.").arg(read.problems.size());
        QStringList lines;
        constexpr std::size_t kListed = 40;
        for (std::size_t k = 0; k < read.problems.size() && k < kListed; ++k) {
            const stockimport::Problem& p = read.problems[k];
            lines << QStringLiteral("Line %1: \"%2\": %3").arg(p.line).arg(Q(p.text), Q(p.reason));
        }
        if (read.problems.size() > kListed)
            lines << QStringLiteral("and %1 more.").arg(read.problems.size() - kListed);
        SetStatus(done);
        ShowMessage(this,
            QStringLiteral("These lines of the pasted stock name no item or carry no quantity, and were left "
                           "out:\n\n")
                + lines.join('\n'));
        return;
    }
    SetStatus(done);
}

void frmProject::WriteShopping()
{
    const project::Result& r = *result_;
    const NumberFormat& fmt = source_.format();
    QTreeWidget* list = ui_.lvwShopping;
    const QSignalBlocker quiet(list);
    const int count = static_cast<int>(r.shopping.size() + bought_.size());
    const bool first = list->topLevelItemCount() == 0;
    while (list->topLevelItemCount() > count)
        delete list->takeTopLevelItem(count);
    // Rows are kept and only what changed in them is written: a flip moves a few
    // items. A column is fitted again only when a text written into it is wider.
    const QFontMetrics metrics(list->font());
    const int room = CellMargins(list);
    std::array<bool, ShopColumns> wider{};
    const QBrush greyed = list->palette().brush(QPalette::Disabled, QPalette::Text);
    int next = 0;
    const auto row = [&](std::int32_t typeId, bool ticked, const QString& name, const QString& tip,
                         const std::array<QString, ShopColumns - 1>& figures) {
        QTreeWidgetItem* item = list->topLevelItem(next);
        if (!item) {
            item = new QTreeWidgetItem(list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            RightAlign(item, ShopQuantity, ShopColumns);
        }
        ++next;
        const auto set = [&](int column, const QString& text) {
            if (item->text(column) == text)
                return;
            item->setText(column, text);
            if (metrics.horizontalAdvance(text) + room > list->columnWidth(column))
                wider[static_cast<std::size_t>(column)] = true;
        };
        if (item->data(ShopItem, Qt::UserRole).toInt() != typeId)
            item->setData(ShopItem, Qt::UserRole, typeId);
        const Qt::CheckState state = ticked ? Qt::Checked : Qt::Unchecked;
        if (item->checkState(ShopItem) != state)
            item->setCheckState(ShopItem, state);
        set(ShopItem, name);
        if (item->toolTip(ShopItem) != tip)
            item->setToolTip(ShopItem, tip);
        for (int c = ShopQuantity; c < ShopColumns; ++c)
            set(c, figures[static_cast<std::size_t>(c - 1)]);
        // What was ticked shows in the disabled colour.
        if (item->data(ShopItem, Qt::ForegroundRole).isValid() != ticked)
            for (int c = 0; c < ShopColumns; ++c)
                item->setData(c, Qt::ForegroundRole, ticked ? QVariant(greyed) : QVariant());
    };
    for (const project::ShoppingItem& entry : r.shopping) {
        QStringList jobs;
        for (const std::size_t j : entry.jobs)
            jobs << JobName(j);
        row(entry.typeId, false, Q(entry.name),
            Q(entry.name) + QStringLiteral("\nNeeded by ") + jobs.join(QStringLiteral(", ")),
            {Q(numbers::ToText(entry.quantity, fmt)), Q(sheet::MoneyText(entry.unitPrice, fmt)),
                Money(entry.cost, fmt)});
    }
    // What was ticked stays listed, ticked, so an untick can take it back.
    for (const auto& [typeId, bought] : bought_)
        row(typeId, true, Q(bought.name),
            QStringLiteral("Bought: its quantity is in the stock. Untick to take it back."),
            {Q(numbers::ToText(bought.quantity, fmt)), Q(sheet::MoneyText(bought.unitPrice, fmt)), QString()});
    for (int c = 0; c < ShopColumns; ++c)
        if (first || wider[static_cast<std::size_t>(c)])
            list->resizeColumnToContents(c);
    // A long name leaves the figures in view; the whole name is its row's tool tip.
    if (list->columnWidth(ShopItem) > TwipsToPixels(3600))
        list->setColumnWidth(ShopItem, TwipsToPixels(3600));
}

void frmProject::Ticked(QTreeWidgetItem* row, int column)
{
    if (column != ShopItem || !result_)
        return;
    const std::int32_t typeId = row->data(ShopItem, Qt::UserRole).toInt();
    const bool ticked = row->checkState(ShopItem) == Qt::Checked;
    if (ticked) {
        const auto entry = std::find_if(result_->shopping.begin(), result_->shopping.end(),
            [typeId](const project::ShoppingItem& item) { return item.typeId == typeId; });
        if (entry == result_->shopping.end())
            return;
        Bought& bought = bought_[typeId];
        bought.name = entry->name;
        bought.quantity += entry->quantity;
        bought.unitPrice = entry->unitPrice;
        const double quantity = entry->quantity;
        Change([&](storage::ProjectData& d) { project::MarkBought(d.stock, typeId, quantity, true); });
        SetStatus(QStringLiteral("%1 bought: in the stock now.").arg(Q(bought.name)));
    } else {
        const auto it = bought_.find(typeId);
        if (it == bought_.end())
            return;
        const double quantity = it->second.quantity;
        const QString name = Q(it->second.name);
        bought_.erase(it);
        Change([&](storage::ProjectData& d) { project::MarkBought(d.stock, typeId, quantity, false); });
        SetStatus(QStringLiteral("%1 taken back out of the stock.").arg(name));
    }
    // The list is written again once this row's signal is done with it.
}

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

void frmProject::cmdSave_Click()
{
    if (!result_)
        return;
    if (!saveDialog_) {
        saveDialog_ = std::make_unique<frmSave>(this);
        saveDialog_->Writer = [this] { SaveShopping(saveDialog_->FileName); };
    }
    frmSave& dialog = *saveDialog_;
    dialog.Filter = ".csv";
    dialog.InitDir = source_.programFolder();
    dialog.FileName = "Shopping list.csv";
    dialog.ShowSave();
}

void frmProject::SaveShopping(const std::string& path)
{
    if (path.empty() || !result_)
        return;
    const QString name = FileNameText(storage::NamePart(path));
    if (!source_.acceptExportTarget(path, QStringLiteral("the shopping list"))) {
        SetStatus(QStringLiteral("Shopping list not saved."));
        return;
    }
    try {
        storage::WriteFileAtomically(path, project::ShoppingCsv(*result_));
    } catch (const Failure& e) {
        SetStatus(QStringLiteral("Shopping list not saved as ") + name + '.');
        ShowMessage(this, "The shopping list could not be saved:\n\n" + QString::fromLocal8Bit(e.what()));
        return;
    }
    SetStatus(QStringLiteral("Shopping list saved as ") + name + '.');
}

void frmProject::cmdSaveProject_Click()
{
    if (!projectSaveDialog_) {
        projectSaveDialog_ = std::make_unique<frmSave>(this);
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
        storage::WriteFileAtomically(path, storage::ProjectText(source_.project()));
    } catch (const Failure& e) {
        SetStatus(QStringLiteral("Project not saved as ") + name + '.');
        ShowMessage(this, "The project could not be saved:\n\n" + QString::fromLocal8Bit(e.what()));
        return;
    }
    SetStatus(QStringLiteral("Project saved as ") + name + '.');
}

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

void frmProject::OpenProject(const std::string& path)
{
    if (path.empty())
        return;
    const QString name = FileNameText(storage::NamePart(path));
    storage::ProjectData opened;
    try {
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
    if (!held.jobs.empty() && held != opened
        && !AskYesNo(this, QStringLiteral("Open Project"),
            QStringLiteral("Open %1 in place of the project you have now? Save yours first with \"Save Project "
                           "As\u2026\" to keep it.")
                .arg(name)))
        return;
    bought_.clear();
    source_.setProject(std::move(opened));
    Refresh();
    SetStatus(QStringLiteral("Project %1 opened.").arg(name));
}

} // namespace brenta::ui
