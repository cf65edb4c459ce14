#pragma once

// The production project window: several jobs planned as one. The jobs in a table
// (runs, levels and sale price typed here), the combined plan tree with build or
// buy per item and each job's own share of every item, the stock on hand typed or
// pasted, and one shopping list of only what is missing, ticked off as the player
// buys. Every change is a step of the project's undo stack. The project is the
// main window's, reached through a ProjectSource; the plan is the core's.

#include <QString>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/BuildPlan.h"
#include "calc/Project.h"
#include "ui/windows/ProjectSource.h"

class QAction;
class QKeyEvent;
class QLabel;
class QMenuBar;
class QPushButton;
class QSplitter;
class QTableWidget;
class QTableWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;

namespace brenta::items {
class NameIndex;
}

namespace brenta::ui {

class frmOpen;
class frmSave;

class frmProject : public QWidget {
    Q_OBJECT
public:
    enum JobColumn { JobBlueprint, JobRuns, JobML, JobPL, JobSalePrice, JobCost, JobProfit, JobColumns };
    enum TreeColumn {
        TreeItem,
        TreeQuantity,
        TreeStockUsed,
        TreeRuns,
        TreeBuild,
        TreeML,
        TreePL,
        TreeOwned,
        TreeSaving,
        TreeCost,
        TreeColumns
    };
    enum StockColumn { StockItem, StockQuantity, StockColumns };
    enum ShopColumn { ShopItem, ShopQuantity, ShopUnitPrice, ShopCost, ShopColumns };

    // A window of parent's showing source's project at once; deleted when closed.
    frmProject(QWidget* parent, ProjectSource source);
    ~frmProject() override;

    // Plans the project again and writes every list.
    void Refresh();
    // Refresh once control returns to the event loop, however often it is asked.
    void Follow();

    // The plan shown; nullptr while the project cannot be planned.
    const project::Result* Result() const { return result_; }
    // The sheet changed: the saved prices, the skills or the assembly array may have,
    // so the next refresh plans the project anew.
    void FollowSheet();

    // "Paste Stock": the clipboard's lines of item and quantity into the stock; lines
    // that name no item or carry no quantity are listed, with their line numbers.
    void PasteStock(const std::string& text);
    // "Copy Shopping List": tab-separated, as the build plan copies it.
    void cmdCopy_Click();
    // Writes the shopping list as CSV to path, whole or not at all.
    void SaveShopping(const std::string& path);
    // Writes the project to path, whole or not at all; opens the project at path in
    // place of the one held, or says why not and keeps the one held.
    void SaveProjectAs(const std::string& path);
    void OpenProject(const std::string& path);

    struct Widgets {
        QMenuBar* mnuBar = nullptr;
        QAction* Undo = nullptr;
        QAction* Redo = nullptr;
        QTableWidget* grdJobs = nullptr;
        QPushButton* cmdUp = nullptr;
        QPushButton* cmdDown = nullptr;
        QPushButton* cmdRemove = nullptr;
        QLabel* lblTotals = nullptr;
        QSplitter* splPlan = nullptr; // the tree beside the shopping list and the stock
        QTreeWidget* tvwPlan = nullptr;
        QPushButton* cmdCheapest = nullptr;
        QTableWidget* grdStock = nullptr;
        QPushButton* cmdPasteStock = nullptr;
        QPushButton* cmdClearStock = nullptr;
        QTreeWidget* lvwShopping = nullptr;
        QPushButton* cmdCopy = nullptr;
        QPushButton* cmdSave = nullptr;
        QPushButton* cmdOpenProject = nullptr;
        QPushButton* cmdSaveProject = nullptr;
        QPushButton* cmdClose = nullptr;
        QLabel* lblStatus = nullptr;
    };
    // Tests only: the controls, to drive and read as a player does.
    const Widgets& TestWidgets() const { return ui_; }
    // Tests only: the item a row of the tree shows; nullptr for a job's row.
    const project::Item* TestItemOf(const QTreeWidgetItem* row) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetupUi();
    // The size the window opens at: every column of the shopping list and the
    // tree's first columns whole, within the screen's free area.
    void OpenSize();
    void WriteJobs();
    void WriteTotals();
    // The tree's rows for a newly planned project: every item under every parent
    // that takes it, also under a bought parent (showing 0, drawn as not needed), so a
    // choice changes only figures; then the figures.
    void BuildTree();
    void WriteTree();
    void WriteStock();
    void WriteShopping();
    void ShowNothing(const QString& why);
    // The status line says what the last action did, and only that.
    void SetStatus(const QString& text);
    // Replaces the project with edit's result as one undo step named action: the plan follows.
    template <typename Edit>
    void Change(const QString& action, Edit edit)
    {
        storage::ProjectData current = source_.project();
        edit(current);
        source_.setProject(std::move(current), action);
    }
    void JobEdited(QTableWidgetItem* cell);
    void MoveJob(int by);
    void RemoveJob();
    void Flipped(QTreeWidgetItem* item, int column);
    void StockEdited(QTableWidgetItem* cell);
    void PasteStock_Click();
    void Ticked(QTreeWidgetItem* item, int column);
    void cmdSave_Click();
    void cmdOpenProject_Click();
    void cmdSaveProject_Click();
    // Room for a cell's margins and, in the first column, the indentation, beside
    // its text: a column narrower than text and room is fitted again.
    static int CellMargins(const QWidget* view);
    // The job's number from 1 and its blueprint's name, as the jobs table shows it.
    QString JobBlueprintName(std::size_t job) const;
    // The job's number from 1 and its product's name, as the tool tips name it.
    QString JobName(std::size_t job) const;

    ProjectSource source_;
    Widgets ui_;
    plan::Products products_;
    // The project as planned and kept, so that a change of runs, stock or choices
    // plans only what it changes; result_ is its result while one is shown.
    std::optional<project::Planned> planned_;
    const project::Result* result_ = nullptr;
    project::Input input_; // what result_ was planned from
    plan::Player player_; // whom planned_ was planned for
    bool stale_ = true; // planned_ is no longer the catalogue's or the player's
    bool followPending_ = false;
    bool planFailureShown_ = false; // the status line says why there is no plan
    // One row of the tree: a job's item under its parent row (kNoRow: the job's
    // product), the parent's k-th material. A row's figures are the job's own share,
    // worked out from its parent row's down.
    static constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);
    struct TreeRow {
        QTreeWidgetItem* row = nullptr;
        std::size_t job = 0;
        std::size_t item = 0;
        std::size_t parent = kNoRow;
        std::size_t k = 0;
        double need = 0; // as last worked out
        bool reached = true; // every row above it built
        bool reachedShown = true; // as last drawn
        bool written = false; // its figures are those of need and its item's shown figures
        double needShown = 0;
    };
    std::vector<TreeRow> rows_; // parents before their children
    // What an item's rows were last written from: a row whose item and need are
    // unchanged is not written again, so a flip writes only the rows it moves.
    struct ItemShown {
        bool written = false;
        double need = 0;
        double stockUsed = 0;
        double stockLeft = 0;
        std::int32_t runs = 0;
        double surplus = 0;
        bool build = false;
        plan::Figure saving;
        plan::Figure cost;
        std::vector<std::size_t> jobs;
        QString tip; // the whole project's figures, for its rows' tool tips
        bool operator==(const ItemShown& o) const
        {
            return written == o.written && need == o.need && stockUsed == o.stockUsed && stockLeft == o.stockLeft
                && runs == o.runs && surplus == o.surplus && build == o.build && saving == o.saving
                && cost == o.cost && jobs == o.jobs;
        }
    };
    std::vector<ItemShown> itemsShown_; // by item of result_
    std::vector<std::int32_t> stockRows_; // the stock table's rows, by item type ID
    QString newStockName_; // typed into the stock's new row, waiting for its quantity
    std::unique_ptr<items::NameIndex> names_; // made when an item is first typed into the stock
    std::unique_ptr<frmSave> saveDialog_;
    std::unique_ptr<frmSave> projectSaveDialog_;
    std::unique_ptr<frmOpen> openDialog_;
};

} // namespace brenta::ui
