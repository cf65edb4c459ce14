#pragma once

// The production project window: several jobs planned as one. The jobs in a table
// (runs, levels and sale price typed here), the combined plan tree with build or
// buy per item, the stock on hand typed or pasted, and one shopping list of only
// what is missing, ticked off as the player buys. The project is the main
// window's, reached through a ProjectSource; the plan is the core's.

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

class QKeyEvent;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;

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
        QTableWidget* grdJobs = nullptr;
        QPushButton* cmdUp = nullptr;
        QPushButton* cmdDown = nullptr;
        QPushButton* cmdRemove = nullptr;
        QLabel* lblTotals = nullptr;
        QTreeWidget* tvwPlan = nullptr;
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

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetupUi();
    void WriteJobs();
    void WriteTotals();
    // The tree's rows for a newly planned project: every item under every parent
    // that takes it, also under a bought parent (drawn as not needed), so a choice
    // changes only figures; then the figures of the items that changed.
    void BuildTree();
    void WriteTree();
    void WriteStock();
    void WriteShopping();
    void ShowNothing(const QString& why);
    void SetStatus(const QString& text);
    // Replaces the project with edit's result: the plan follows.
    template <typename Edit>
    void Change(Edit edit)
    {
        storage::ProjectData edited = source_.project();
        edit(edited);
        source_.setProject(std::move(edited));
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
    // A job's name as its table and the tool tips show it: "1. Product".
    // Room for a cell's margins and, in the first column, the indentation, beside
    // its text: a column narrower than text and room is fitted again.
    static int CellMargins(const QWidget* view);
    // The job's number from 1 and its blueprint's name, as the jobs table shows it.
    QString JobBlueprintName(std::size_t job) const;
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
    // What an item's rows show, as the figures they were written from: an item whose
    // figures are unchanged is not written again.
    struct ItemShown {
        bool written = false;
        double need = 0;
        double stockUsed = 0;
        double stockLeft = 0;
        std::int32_t runs = 0;
        bool build = false;
        plan::Figure saving;
        plan::Figure cost;
    };
    std::vector<ItemShown> itemsShown_; // by item of result_
    std::vector<std::vector<QTreeWidgetItem*>> rowsOfItem_; // by item of result_
    std::vector<std::pair<QTreeWidgetItem*, bool>> reached_; // each item row, and whether it shows as needed
    std::vector<std::int32_t> stockRows_; // the stock table's rows, by item type ID
    QString newStockName_; // typed into the stock's new row, waiting for its quantity
    // Items ticked as bought this session: their quantity went into the stock, and
    // an untick takes it back.
    struct Bought {
        std::string name;
        double quantity = 0;
        double unitPrice = 0;
    };
    std::map<std::int32_t, Bought> bought_;
    std::unique_ptr<frmSave> saveDialog_;
    std::unique_ptr<frmSave> projectSaveDialog_;
    std::unique_ptr<frmOpen> openDialog_;
};

} // namespace brenta::ui
