// The project window's layout, its jobs table and its totals; the tree, the stock,
// the shopping list and the files are in frmProjectLists.cpp.

#include "ui/windows/frmProject.h"

#include <QAction>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "base/Failure.h"
#include "base/Table.h"
#include "calc/InputFields.h"
#include "calc/ItemLookup.h"
#include "calc/Sheet.h"
#include "catalogue/BlueprintRecord.h"
#include "ui/main/Look.h"
#include "ui/main/QtText.h"
#include "ui/windows/frmOpen.h"
#include "ui/windows/frmSave.h"

namespace brenta::ui {

namespace {

// A push button owned by parent, with its object name taken from the Latin-1 name so it can be
// found by that name later. Close passes an empty tip and so shows none.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& tip)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    return button;
}

// A pane of the window: a list above its row of buttons, edge to edge with its neighbours.
QVBoxLayout* Pane(QWidget* parent, QWidget*& box)
{
    // box is written, not read: the caller passes a null pointer and gets back the new pane
    // widget, owned by parent (a splitter here). The returned layout belongs to that widget, so
    // whatever is added to it lands in the pane.
    box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    // No margins and 2 pixels between the list and its buttons keep the panes edge to edge across
    // a splitter handle.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    return layout;
}

QString Money(const plan::Figure& value, const NumberFormat& fmt)
{
    // An empty figure shows the plan's not-computed marker instead of a number. A set one is
    // formatted the way the sheet formats a money cell, and only its text is kept.
    return value ? Q(sheet::MoneyCell(*value, fmt).text) : Q(std::string(plan::kNotComputed));
}

QString Cost(const plan::Figure& value, const NumberFormat& fmt)
{
    // Like Money, but through the sheet's cost text; the totals line uses this form.
    return value ? Q(sheet::CostText(*value, fmt)) : Q(std::string(plan::kNotComputed));
}

} // namespace

// products_ reads source_'s catalogue, so source_ must be initialised first and must stay declared
// ahead of products_ in the class.
frmProject::frmProject(QWidget* parent, ProjectSource source)
    : QWidget(parent, Qt::Window), source_(std::move(source)), products_(source_.catalogue())
{
    // With this, Close, Escape and the close box each delete the window rather than only hide it.
    setAttribute(Qt::WA_DeleteOnClose);
    // The order counts: Refresh writes into the widgets SetupUi makes, and OpenSize measures the
    // columns Refresh has filled, so the first size fits the first plan.
    SetupUi();
    Refresh();
    OpenSize();
}

frmProject::~frmProject() = default;

void frmProject::SetupUi()
{
    setObjectName(QStringLiteral("frmProject"));
    setWindowTitle(QStringLiteral("Production Project"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);

    // Edit: every change of the project can be taken back, and done again.
    ui_.mnuBar = new QMenuBar(this);
    ui_.mnuBar->setObjectName(QStringLiteral("mnuBar"));
    QMenu* edit = ui_.mnuBar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    // Each names the step it takes back or does again, and the status line says it did.
    ui_.Undo = new QAction(QStringLiteral("&Undo"), this);
    ui_.Redo = new QAction(QStringLiteral("&Redo"), this);
    // Without an undo stack both actions stay disabled and nothing is connected to them.
    if (QUndoStack* steps = source_.undo) {
        // Keeps the two actions in step with the stack: each is enabled only when there is a step,
        // and named after it, e.g. "&Undo Move Up". It runs once now for the stack's present
        // state, then on every index or clean change.
        const auto name = [this, steps] {
            ui_.Undo->setEnabled(steps->canUndo());
            ui_.Redo->setEnabled(steps->canRedo());
            ui_.Undo->setText(
                steps->canUndo() ? QStringLiteral("&Undo ") + steps->undoText() : QStringLiteral("&Undo"));
            ui_.Redo->setText(
                steps->canRedo() ? QStringLiteral("&Redo ") + steps->redoText() : QStringLiteral("&Redo"));
        };
        name();
        connect(steps, &QUndoStack::indexChanged, this, name);
        connect(steps, &QUndoStack::cleanChanged, this, name);
        connect(ui_.Undo, &QAction::triggered, this, [this, steps] {
            if (!steps->canUndo())
                return;
            // The step's text is read before undo(), because afterwards undoText() names the step
            // below it.
            const QString what = steps->undoText();
            steps->undo();
            SetStatus(QStringLiteral("Undone: %1.").arg(what));
        });
        connect(ui_.Redo, &QAction::triggered, this, [this, steps] {
            if (!steps->canRedo())
                return;
            // Likewise, redoText() is read before the step is done again, or it would name the
            // next one.
            const QString what = steps->redoText();
            steps->redo();
            SetStatus(QStringLiteral("Done again: %1.").arg(what));
        });
    } else {
        ui_.Undo->setEnabled(false);
        ui_.Redo->setEnabled(false);
    }
    ui_.Undo->setObjectName(QStringLiteral("Undo"));
    ui_.Redo->setObjectName(QStringLiteral("Redo"));
    ui_.Undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Redo answers both Ctrl+Shift+Z and Ctrl+Y.
    ui_.Redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addAction(ui_.Undo);
    edit->addAction(ui_.Redo);
    // setMenuBar keeps the menu above the scroll area, so it never scrolls away with the body.
    layout->setMenuBar(ui_.mnuBar);

    // The jobs with their buttons beside them, above the plan: the player drags the
    // line between them, and either scrolls when the window is small.
    // On a screen too small for the window the whole of it scrolls below the menu,
    // its lists scrolling within it, and the project's own buttons stay in view.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrBody"));
    // Resizable, the splitter fills the area while the window has room; scroll bars come only when
    // the panes' minimum sizes exceed it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QSplitter(Qt::Vertical, scroll);
    body->setObjectName(QStringLiteral("splBody"));
    // Neither side can be dragged down to nothing; each keeps at least its minimum height.
    body->setChildrenCollapsible(false);
    auto* jobsBox = new QWidget(body);
    auto* jobsRow = new QHBoxLayout(jobsBox);
    jobsRow->setContentsMargins(0, 0, 0, 0);
    ui_.grdJobs = new QTableWidget(0, JobColumns, jobsBox);
    ui_.grdJobs->setObjectName(QStringLiteral("grdJobs"));
    // Seven labels, one per column in the order the job columns are numbered; JobColumns must
    // agree with this count.
    ui_.grdJobs->setHorizontalHeaderLabels(
        {QStringLiteral("Blueprint"), QStringLiteral("Runs"), QStringLiteral("ML"), QStringLiteral("PL"),
            QStringLiteral("Sale Price"), QStringLiteral("Cost Alone"), QStringLiteral("Profit")});
    ui_.grdJobs->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui_.grdJobs->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing over a selected cell start editing it. The read-only cells lose
    // their editable flag in WriteJobs.
    ui_.grdJobs->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    ui_.grdJobs->verticalHeader()->setVisible(false);
    // Only the blueprint's name stretches; the figure columns are sized to their text in
    // WriteJobs.
    ui_.grdJobs->horizontalHeader()->setSectionResizeMode(JobBlueprint, QHeaderView::Stretch);
    ui_.grdJobs->setToolTip(QStringLiteral(
        "Type a job's runs, levels or sale price. An empty level is the owned blueprint's (0 when not owned)."));
    // Twice the header's height keeps the header and about one row in view however far the
    // splitter is dragged.
    ui_.grdJobs->setMinimumHeight(ui_.grdJobs->horizontalHeader()->sizeHint().height() * 2);
    jobsRow->addWidget(ui_.grdJobs, 1);
    auto* jobButtons = new QVBoxLayout;
    jobButtons->setSpacing(2);
    ui_.cmdUp = Button(jobsBox, "cmdUp", QStringLiteral("Move &Up"), QStringLiteral("Move the selected job up."));
    ui_.cmdDown
        = Button(jobsBox, "cmdDown", QStringLiteral("Move &Down"), QStringLiteral("Move the selected job down."));
    ui_.cmdRemove = Button(jobsBox, "cmdRemove", QStringLiteral("&Remove"),
        QStringLiteral("Remove the selected job from the project."));
    for (QPushButton* b : {ui_.cmdUp, ui_.cmdDown, ui_.cmdRemove})
        jobButtons->addWidget(b);
    jobButtons->addStretch(1);
    jobsRow->addLayout(jobButtons);

    auto* planBox = new QWidget(body);
    auto* planLayout = new QVBoxLayout(planBox);
    planLayout->setContentsMargins(0, 0, 0, 0);
    planLayout->setSpacing(4);
    ui_.lblTotals = new QLabel(planBox);
    ui_.lblTotals->setObjectName(QStringLiteral("lblTotals"));
    ui_.lblTotals->setTextFormat(Qt::PlainText);
    ui_.lblTotals->setWordWrap(true);
    ui_.lblTotals->setTextInteractionFlags(Qt::TextSelectableByMouse);
    planLayout->addWidget(ui_.lblTotals);

    // The combined plan beside the stock and the shopping list.
    auto* split = new QSplitter(Qt::Horizontal, planBox);
    split->setObjectName(QStringLiteral("splPlan"));
    split->setChildrenCollapsible(false);
    ui_.splPlan = split;
    QWidget* treeBox = nullptr;
    // Pane fills treeBox with the new pane widget inside split.
    QVBoxLayout* treeLayout = Pane(split, treeBox);
    ui_.tvwPlan = new QTreeWidget(treeBox);
    ui_.tvwPlan->setObjectName(QStringLiteral("tvwPlan"));
    ui_.tvwPlan->setHeaderLabels({QStringLiteral("Item"), QStringLiteral("Need"), QStringLiteral("From Stock"),
        QStringLiteral("Runs"), QStringLiteral("Build"), QStringLiteral("ML"), QStringLiteral("PL"),
        QStringLiteral("Owned"), QStringLiteral("Saving"), QStringLiteral("Cost")});
    ui_.tvwPlan->setAlternatingRowColors(true);
    ui_.tvwPlan->setUniformRowHeights(true);
    ui_.tvwPlan->header()->setDefaultAlignment(Qt::AlignCenter);
    QTreeWidgetItem* header = ui_.tvwPlan->headerItem();
    // Only the columns whose figure is a share or a whole-project amount carry a tip to say which.
    header->setToolTip(TreeQuantity, QStringLiteral("What this job needs of the item where its parent takes it."));
    header->setToolTip(TreeStockUsed, QStringLiteral("This job's share of the stock the project uses."));
    header->setToolTip(TreeRuns, QStringLiteral("The builder's runs for the whole project: jobs share batches."));
    header->setToolTip(TreeSaving,
        QStringLiteral("What building saves over buying the whole project's need, as the choice was made."));
    header->setToolTip(TreeCost, QStringLiteral("This job's share of what the item costs after stock."));
    // Three header heights for the tree, against two for the other lists, so it always shows a
    // couple of rows.
    ui_.tvwPlan->setMinimumHeight(ui_.tvwPlan->header()->sizeHint().height() * 3);
    treeLayout->addWidget(ui_.tvwPlan, 1);
    auto* treeButtons = new QHBoxLayout;
    ui_.cmdCheapest = Button(treeBox, "cmdCheapest", QStringLiteral("C&heapest"),
        QStringLiteral("Forget every choice you made: build or buy each item, whichever costs less."));
    treeButtons->addWidget(ui_.cmdCheapest);
    treeButtons->addStretch(1);
    treeLayout->addLayout(treeButtons);

    // The second pane of the plan splitter: the shopping list above the stock, divided again
    // vertically.
    auto* side = new QSplitter(Qt::Vertical, split);
    side->setChildrenCollapsible(false);
    QWidget* shopBox = nullptr;
    QVBoxLayout* shopLayout = Pane(side, shopBox);
    ui_.lvwShopping = new QTreeWidget(shopBox);
    ui_.lvwShopping->setObjectName(QStringLiteral("lvwShopping"));
    // No branch marks: the shopping list is flat, with one row per item.
    ui_.lvwShopping->setRootIsDecorated(false);
    ui_.lvwShopping->setUniformRowHeights(true);
    ui_.lvwShopping->setHeaderLabels({QStringLiteral("Shopping List"), QStringLiteral("Quantity"),
        QStringLiteral("Unit Price"), QStringLiteral("Cost")});
    ui_.lvwShopping->setToolTip(QStringLiteral(
        "Tick an item as bought (click its box, or Space): its quantity goes into the stock. Untick to take it "
        "back."));
    ui_.lvwShopping->setMinimumHeight(ui_.lvwShopping->header()->sizeHint().height() * 2);
    shopLayout->addWidget(ui_.lvwShopping, 1);
    auto* shopButtons = new QHBoxLayout;
    ui_.cmdCopy = Button(shopBox, "cmdCopy", QStringLiteral("&Copy Shopping List"),
        QStringLiteral("Item, quantity, unit price and cost, tab-separated, to paste into a spreadsheet."));
    ui_.cmdSave = Button(shopBox, "cmdSave", QStringLiteral("Sa&ve\u2026"),
        QStringLiteral("Save the shopping list as a CSV file."));
    shopButtons->addWidget(ui_.cmdCopy);
    shopButtons->addWidget(ui_.cmdSave);
    shopButtons->addStretch(1);
    shopLayout->addLayout(shopButtons);

    QWidget* stockBox = nullptr;
    QVBoxLayout* stockLayout = Pane(side, stockBox);
    ui_.grdStock = new QTableWidget(0, StockColumns, stockBox);
    ui_.grdStock->setObjectName(QStringLiteral("grdStock"));
    ui_.grdStock->setHorizontalHeaderLabels({QStringLiteral("In Stock"), QStringLiteral("Quantity")});
    ui_.grdStock->verticalHeader()->setVisible(false);
    ui_.grdStock->horizontalHeader()->setSectionResizeMode(StockItem, QHeaderView::Stretch);
    ui_.grdStock->setToolTip(QStringLiteral("What you hold. Type an item and its quantity in the last row; "
                                            "a quantity of 0 takes the item out."));
    ui_.grdStock->setMinimumHeight(ui_.grdStock->horizontalHeader()->sizeHint().height() * 2);
    stockLayout->addWidget(ui_.grdStock, 1);
    auto* stockButtons = new QHBoxLayout;
    ui_.cmdPasteStock = Button(stockBox, "cmdPasteStock", QStringLiteral("&Paste Stock"),
        QStringLiteral("Lines of an item and a quantity from the clipboard, separated by a tab, a comma, a "
                       "semicolon or spaces."));
    ui_.cmdClearStock = Button(
        stockBox, "cmdClearStock", QStringLiteral("C&lear Stock"), QStringLiteral("Empty the stock on hand."));
    stockButtons->addWidget(ui_.cmdPasteStock);
    stockButtons->addWidget(ui_.cmdClearStock);
    stockButtons->addStretch(1);
    stockLayout->addLayout(stockButtons);
    // Extra room is shared by these factors. The tree gets 3 of every 5 pixels the plan splitter
    // grows by, and the side 2. The plan gets 5 of every 7 pixels the body grows by, and the jobs
    // 2.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    planLayout->addWidget(split, 1);
    body->setStretchFactor(0, 2);
    body->setStretchFactor(1, 5);
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);

    auto* bottom = new QHBoxLayout;
    ui_.lblStatus = new QLabel(this);
    ui_.lblStatus->setObjectName(QStringLiteral("lblStatus"));
    ui_.lblStatus->setTextFormat(Qt::PlainText);
    ui_.lblStatus->setWordWrap(true);
    ui_.lblStatus->setMinimumWidth(0);
    // An ignored width lets a long message wrap within whatever room the buttons leave, instead of
    // widening the window.
    ui_.lblStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bottom->addWidget(ui_.lblStatus, 1);
    ui_.cmdOpenProject = Button(this, "cmdOpenProject", QStringLiteral("&Open Project\u2026"),
        QStringLiteral("Open a saved project in place of this one."));
    ui_.cmdSaveProject = Button(this, "cmdSaveProject", QStringLiteral("Save Project &As\u2026"),
        QStringLiteral("Save a copy of this project under a name of your own."));
    ui_.cmdClose = Button(this, "cmdClose", QStringLiteral("Clo&se"), QString());
    for (QPushButton* b : {ui_.cmdOpenProject, ui_.cmdSaveProject, ui_.cmdClose})
        bottom->addWidget(b);
    layout->addLayout(bottom);

    // itemChanged fires for the code's own writes as well. WriteJobs blocks the grid's signals so
    // that only the player's edits reach JobEdited.
    connect(ui_.grdJobs, &QTableWidget::itemChanged, this, &frmProject::JobEdited);
    connect(ui_.cmdUp, &QPushButton::clicked, this, [this] { MoveJob(-1); });
    connect(ui_.cmdDown, &QPushButton::clicked, this, [this] { MoveJob(1); });
    connect(ui_.cmdRemove, &QPushButton::clicked, this, [this] { RemoveJob(); });
    connect(ui_.tvwPlan, &QTreeWidget::itemChanged, this, &frmProject::Flipped);
    connect(ui_.cmdCheapest, &QPushButton::clicked, this, [this] {
        // Forgetting the flips, the recorded build-or-buy choices, leaves each item to whichever
        // way costs less.
        Change(QStringLiteral("Cheapest"), [](storage::ProjectData& kept) { kept.flips.clear(); });
        SetStatus(QStringLiteral("Every item is built or bought, whichever costs less."));
    });
    connect(ui_.grdStock, &QTableWidget::itemChanged, this, &frmProject::StockEdited);
    connect(ui_.cmdPasteStock, &QPushButton::clicked, this, [this] { PasteStock_Click(); });
    connect(ui_.cmdClearStock, &QPushButton::clicked, this, [this] {
        // What was ticked as bought went into the stock: cleared, it is no longer held.
        Change(QStringLiteral("Clear Stock"), [](storage::ProjectData& kept) {
            kept.stock.clear();
            kept.bought.clear();
        });
        SetStatus(QStringLiteral("Stock cleared."));
    });
    connect(ui_.lvwShopping, &QTreeWidget::itemChanged, this, &frmProject::Ticked);
    connect(ui_.cmdCopy, &QPushButton::clicked, this, [this] { cmdCopy_Click(); });
    connect(ui_.cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(ui_.cmdOpenProject, &QPushButton::clicked, this, [this] { cmdOpenProject_Click(); });
    connect(ui_.cmdSaveProject, &QPushButton::clicked, this, [this] { cmdSaveProject_Click(); });
    // Close goes through QWidget::close, so this window is deleted like any other close deletes
    // it.
    connect(ui_.cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

// Measures before it sizes. room is a list's two frames, a vertical scroll bar and 4 pixels. tree
// sums the item, need, stock and runs columns; list sums every shopping column. Each column counts
// at the wider of its present width and its header's hint.
void frmProject::OpenSize()
{
    // Every column of the shopping list and the tree's item, need, stock and runs
    // whole, beside the job buttons; as high as the lists' rows need.
    const int room = 2 * ui_.tvwPlan->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    int tree = 0;
    for (int c = TreeItem; c <= TreeRuns; ++c)
        tree += std::max(ui_.tvwPlan->columnWidth(c), ui_.tvwPlan->header()->sectionSizeHint(c));
    int list = 0;
    for (int c = ShopItem; c < ShopColumns; ++c)
        list += std::max(ui_.lvwShopping->columnWidth(c), ui_.lvwShopping->header()->sectionSizeHint(c));
    tree += room;
    list += room;
    const QMargins margins = layout()->contentsMargins();
    const int handle = ui_.splPlan->handleWidth();
    const int width = tree + list + handle + margins.left() + margins.right();
    // Example: tree 400, list 300, handle 5 and margins 6 and 6 make width 717. It is raised to
    // TwipsToPixels(11000) where that is more, and the height starts at TwipsToPixels(10800)
    // before the screen bounds both.
    QSize size(std::max(width, TwipsToPixels(11000)), TwipsToPixels(10800));
    // The owner's screen where there is an owner, else the primary one; with neither, the size is
    // left unbounded.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // Within the free area, the frame's room left for the window manager.
        const QRect free = screen->availableGeometry();
        size = size.boundedTo(QSize(free.width() - 16, free.height() - 40));
    }
    // expandedTo keeps the window at least as large as its layout's minimum, which wins over the
    // screen bound.
    resize(size.expandedTo(minimumSizeHint()));
    // The shopping list gets the room its columns take where the window has it; the
    // tree the rest.
    const int inside = width - margins.left() - margins.right() - handle;
    const int available = std::max(0, this->width() - margins.left() - margins.right() - handle);
    // When the window is narrower than the measured columns, both panes shrink in proportion.
    // Example: with available 600 against inside 700 and list 300, the list gets 600 * 300 / 700 =
    // 257 and the tree 343. max(1, inside) keeps the division off zero.
    const int toList = inside <= available ? available - tree : available * list / std::max(1, inside);
    ui_.splPlan->setSizes({available - toList, toList});
}

// Escape closes the window, and through WA_DeleteOnClose deletes it; every other key goes on to
// the base class.
void frmProject::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmProject::Follow()
{
    // Requests coalesce: however many come before the event loop runs again, one queued Refresh
    // serves them all.
    if (followPending_)
        return;
    followPending_ = true;
    // With this as the timer's context, the call is dropped if the window is deleted before it
    // runs.
    QTimer::singleShot(0, this, [this] {
        // A refresh since the request has done it.
        if (followPending_)
            Refresh();
    });
}

void frmProject::FollowSheet()
{
    // stale_ makes the next Refresh build a new planner instead of updating the one it has.
    stale_ = true;
    Follow();
}

void frmProject::SetStatus(const QString& text)
{
    // Cleared so that a later successful Refresh does not wipe this message; only ShowNothing's
    // reason is meant to be wiped.
    planFailureShown_ = false;
    ui_.lblStatus->setText(text);
    // The tip repeats the text for when the label is too narrow to show all of it.
    ui_.lblStatus->setToolTip(text);
}

void frmProject::ShowNothing(const QString& why)
{
    // result_ points into planned_'s result, so it is cleared before the planner goes.
    result_ = nullptr;
    planned_.reset();
    input_ = project::Input{};
    rows_.clear();
    itemsShown_.clear();
    ui_.tvwPlan->clear();
    ui_.lvwShopping->clear();
    ui_.lblTotals->clear();
    SetStatus(why);
    // Set after SetStatus, which clears it, so that the next successful Refresh clears this
    // reason.
    planFailureShown_ = true;
}

void frmProject::Refresh()
{
    // Done first, so that a Follow queued before this call finds nothing left to do.
    followPending_ = false;
    const storage::ProjectData& kept = source_.project();
    const Catalogue& cat = source_.catalogue();
    bool newTrees = false;
    try {
        input_ = project::InputOf(kept, cat, products_);
        const plan::Player player = source_.player();
        // Only these four of the player's fields count; a player equal in all four keeps the
        // present planner.
        const bool samePlayer = player.pe == player_.pe && player.industry == player_.industry
            && player.matMult == player_.matMult && player.timeMult == player_.timeMult;
        // A new planner is built when the sheet changed, the player changed, there is none yet, or
        // Update cannot take the new input in place.
        if (stale_ || !samePlayer || !planned_ || !planned_->Update(input_)) {
            // Planned for a player the planner keeps by reference: the window's own copy.
            player_ = player;
            planned_.reset();
            // Cleared before emplace, so that if building the planner throws, no pointer into the
            // old one is left behind.
            result_ = nullptr;
            planned_.emplace(input_, cat, source_.builders(), player_);
            // Only a new planner rebuilds the tree's items; otherwise WriteTree rewrites the items
            // already there.
            newTrees = true;
        }
        stale_ = false;
        result_ = &planned_->Get();
    } catch (const Failure& e) {
        // Jobs and stock are still written from the stored project, so the player can see what
        // stops the plan and change it.
        WriteJobs();
        WriteStock();
        ShowNothing(QStringLiteral("No plan: ") + QString::fromLocal8Bit(e.what()));
        return;
    } catch (const std::out_of_range&) {
        WriteJobs();
        WriteStock();
        ShowNothing(QStringLiteral("No plan: a blueprint of the project cannot be read."));
        return;
    }
    // A plan again: the reason there was none is no longer news.
    if (planFailureShown_)
        SetStatus(QString());
    WriteJobs();
    WriteTotals();
    if (newTrees)
        BuildTree();
    WriteTree();
    WriteStock();
    WriteShopping();
    // Copy and Save are enabled only when the shopping list has something on it; Cheapest only
    // while there are choices to forget.
    ui_.cmdCopy->setEnabled(!result_->shopping.empty());
    ui_.cmdSave->setEnabled(!result_->shopping.empty());
    ui_.cmdCheapest->setEnabled(!kept.flips.empty());
    // With no jobs, this hint replaces any status set above.
    if (kept.jobs.empty())
        SetStatus(QStringLiteral(
            "No jobs yet: show a blueprint in the main window and choose Tools, \"Add to Project\"."));
}

// Gives the planned job's name, numbered from 1: job 2 named "Frame" shows "3. Frame". Without a
// result, past the result's jobs, or with an empty name, it falls back to the blueprint's name.
QString frmProject::JobName(std::size_t job) const
{
    QString name;
    if (result_ && job < result_->jobs.size())
        name = Q(result_->jobs[job].name);
    if (name.isEmpty())
        return JobBlueprintName(job);
    return QString::number(job + 1) + QStringLiteral(". ") + name;
}

QString frmProject::JobBlueprintName(std::size_t job) const
{
    // Past the stored jobs only the number shows, e.g. job 3 as "4.".
    const auto& jobs = source_.project().jobs;
    if (job >= jobs.size())
        return QString::number(job + 1) + QStringLiteral(".");
    const storage::ProjectJob& stored = jobs[job];
    const Catalogue& cat = source_.catalogue();
    // A blueprint not in the catalogue shows its number, e.g. "2. Blueprint 681"; one found there
    // shows the name field of its catalogue record.
    QString name = QStringLiteral("Blueprint %1").arg(stored.blueprint);
    if (const auto index = project::BlueprintIndex(stored.blueprint, cat))
        name = Q(std::string(record::Field(At(cat.strBPs, *index), record::kFieldName)));
    return QString::number(job + 1) + QStringLiteral(". ") + name;
}

// Every cell is written through write() under a signal blocker, so refreshing the grid never
// counts as an edit.
void frmProject::WriteJobs()
{
    const storage::ProjectData& kept = source_.project();
    const NumberFormat& fmt = source_.format();
    QTableWidget* grid = ui_.grdJobs;
    const QSignalBlocker quiet(grid);
    const int rows = static_cast<int>(kept.jobs.size());
    // A changed row count resizes every column afterwards; otherwise only the columns a written
    // text outgrew are resized.
    const bool reshaped = grid->rowCount() != rows;
    grid->setRowCount(rows);
    // Only the cells whose text or look changed are written: a cell being typed into
    // keeps what is typed, and a flip that moves two figures costs two cells. A
    // column is fitted again only when a text written into it is wider than it.
    const QFontMetrics metrics(grid->font());
    const int room = CellMargins(grid);
    std::array<int, JobColumns> wider{}; // the width a text written wants where it outgrew its column
    // Makes a missing cell on first use. Figures are right-aligned, and the blueprint, cost and
    // profit cells get no editable flag, so they cannot be typed into.
    const auto cell = [&](int row, int column) {
        QTableWidgetItem* c = grid->item(row, column);
        if (!c) {
            c = new QTableWidgetItem;
            if (column != JobBlueprint)
                c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (column == JobBlueprint || column == JobCost || column == JobProfit)
                c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grid->setItem(row, column, c);
        }
        return c;
    };
    const auto write = [&](int row, int column, const QString& text, const QString& tip) {
        QTableWidgetItem* c = cell(row, column);
        if (c->text() != text) {
            c->setText(text);
            // Example: a text 82 pixels wide with margins of 10 wants 92. In a column 70 wide that
            // records 92, and the largest such want is kept for each column.
            const int wants = metrics.horizontalAdvance(text) + room;
            if (wants > grid->columnWidth(column))
                wider[static_cast<std::size_t>(column)] = std::max(wider[static_cast<std::size_t>(column)], wants);
        }
        if (c->toolTip() != tip)
            c->setToolTip(tip);
        return c;
    };
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (std::size_t j = 0; j < kept.jobs.size(); ++j) {
        const storage::ProjectJob& stored = kept.jobs[j];
        const int row = static_cast<int>(j);
        // input_ lines up with the stored jobs only when both have the same count. Otherwise no
        // row reads input_, and its figures stay blank.
        const bool planned = j < input_.jobs.size() && input_.jobs.size() == kept.jobs.size();
        const project::JobResult* done = result_ && j < result_->jobs.size() ? &result_->jobs[j] : nullptr;
        // A job that cannot be planned keeps its row, marked with its reason.
        QString problem;
        // The planner's reason comes first; the input's reason is used only when there is no
        // result for the job.
        if (done && !done->Planned())
            problem = Q(done->problem);
        else if (!done && planned && !input_.jobs[j].problem.empty())
            problem = Q(input_.jobs[j].problem);
        const QString name = JobBlueprintName(j);
        QTableWidgetItem* nameCell = write(row, JobBlueprint, name,
            problem.isEmpty() ? name : name + QStringLiteral("\nNot planned: ") + problem + '.');
        // The icon is set or cleared only when its presence disagrees with whether the job has a
        // problem.
        if (nameCell->data(Qt::DecorationRole).isNull() != problem.isEmpty())
            nameCell->setData(Qt::DecorationRole, problem.isEmpty() ? QVariant() : QVariant(warning));
        write(row, JobRuns, Q(numbers::IntText(stored.runs)), QString());
        const auto level = [&](int column, const std::optional<std::int32_t>& typed, std::int32_t used) {
            // A typed level shows as typed; otherwise, when planned, the level the input used;
            // otherwise nothing.
            QTableWidgetItem* c = write(row, column,
                typed         ? Q(numbers::IntText(*typed))
                    : planned ? Q(numbers::IntText(used))
                              : QString(),
                typed ? QStringLiteral("Typed for this job. Clear it to use the owned blueprint's level.")
                      : QStringLiteral("The owned blueprint's level (0 when not owned). Type another for this "
                                       "job; clear it to follow the owned level again."));
            // The owned level in italics, a typed one upright.
            if (c->font().italic() == typed.has_value()) {
                QFont font = c->font();
                font.setItalic(!typed);
                c->setFont(font);
            }
        };
        level(JobML, stored.ml, planned ? input_.jobs[j].ml : 0);
        level(JobPL, stored.pl, planned ? input_.jobs[j].pl : 0);
        // priced needs both a planned row and a sale price on its input.
        const bool priced = planned && input_.jobs[j].salePrice;
        write(row, JobSalePrice, priced ? Money(input_.jobs[j].salePrice, fmt) : QString(),
            QStringLiteral("What one unit of the product sells for; remembered for every plan of it."));
        const bool known = done && done->Planned();
        const QString notPlanned = QStringLiteral("not planned");
        // Three states: a planned job shows its cost alone, a job the planner could not plan says
        // so, and a row with no result stays blank with the problem as its tip.
        write(row, JobCost,
            known      ? Money(done->aloneCost, fmt)
                : done ? notPlanned
                       : QString(),
            known ? QStringLiteral("What the job costs planned on its own, without stock.") : problem);
        // Without a sale price the profit is not known, which is no figure gone out of range.
        write(row, JobProfit,
            !known       ? (done ? notPlanned : QString())
                : priced ? Money(done->profit, fmt)
                         : QStringLiteral("not known"),
            priced || !known ? QString() : QStringLiteral("Type the job's sale price to see its profit."));
    }
    // After a reshape, every column is sized to its contents and the blueprint's column is set to
    // stretch again.
    if (reshaped) {
        grid->resizeColumnsToContents();
        grid->horizontalHeader()->setSectionResizeMode(JobBlueprint, QHeaderView::Stretch);
    } else {
        // The blueprint column is skipped because it stretches. Here a column is only widened, to
        // the larger of its content width and what a written text wanted.
        for (int c = JobRuns; c < JobColumns; ++c)
            if (wider[static_cast<std::size_t>(c)] > 0) {
                grid->resizeColumnToContents(c);
                grid->setColumnWidth(c, std::max(grid->columnWidth(c), wider[static_cast<std::size_t>(c)]));
            }
    }
    // The move and remove buttons need only some job to exist; MoveJob and RemoveJob check the
    // current row themselves.
    const bool any = !kept.jobs.empty();
    ui_.cmdRemove->setEnabled(any);
    ui_.cmdUp->setEnabled(any);
    ui_.cmdDown->setEnabled(any);
}

// Needs result_, so it is called only after a Refresh that produced a plan.
void frmProject::WriteTotals()
{
    const NumberFormat& fmt = source_.format();
    const project::Totals& t = result_->totals;
    // The margin with one decimal and a percent sign, or "none" when the totals hold no margin.
    const QString margin
        = t.margin ? Q(numbers::Format(*t.margin, "0.0", fmt)) + QStringLiteral(" %") : QStringLiteral("none");
    // Revenue and profit count the jobs with a sale price, and say how many those are.
    QString priced;
    // Example: 3 of 5 planned jobs priced adds " (3 of 5 jobs priced)" after "Revenue"; with all 5
    // priced, nothing is added.
    if (t.pricedJobs < t.plannedJobs)
        priced = QStringLiteral(" (%1 of %2 jobs priced)").arg(t.pricedJobs).arg(t.plannedJobs);
    QString notPlanned;
    // Example: 6 jobs with 5 planned adds "Not planned: 1 of 6 jobs" after the build time.
    if (result_->jobs.size() > t.plannedJobs)
        notPlanned = QStringLiteral("    Not planned: %1 of %2 jobs")
                         .arg(result_->jobs.size() - t.plannedJobs)
                         .arg(result_->jobs.size());
    // The many-argument arg fills %1 to %8 in one pass, so a percent sign inside a figure is not
    // read as a placeholder. Revenue and profit both say "not known" when there is no revenue.
    ui_.lblTotals->setText(
        QStringLiteral("Cost after stock: %1    Saved by sharing and stock: %2    Build time: %3%4\n"
                       "Revenue%5: %6    Profit: %7    Margin: %8")
            .arg(Cost(t.cost, fmt), Cost(t.saved, fmt), Q(plan::DurationText(t.seconds)), notPlanned, priced,
                t.revenue ? Cost(t.revenue, fmt) : QStringLiteral("not known"),
                t.revenue ? Cost(t.profit, fmt) : QStringLiteral("not known"), margin));
}

// Reached only through the player's edits, since WriteJobs blocks the grid's signals; rows outside
// the stored jobs are ignored.
void frmProject::JobEdited(QTableWidgetItem* cell)
{
    const int row = cell->row();
    const int column = cell->column();
    const storage::ProjectData& kept = source_.project();
    if (row < 0 || static_cast<std::size_t>(row) >= kept.jobs.size())
        return;
    const auto j = static_cast<std::size_t>(row);
    const std::string text = S(cell->text());
    // Named before the change, so the status names the job as it was.
    const QString job = JobBlueprintName(j);
    // A refused text is not kept: the status gives the reader's reason, and a queued Refresh
    // writes the held value back into the cell.
    const auto refuse = [&](const std::string& why) {
        SetStatus(Q(why));
        Follow(); // the cell shows what the project holds again
    };
    if (column == JobRuns) {
        const auto runs = fields::ReadRuns(text);
        if (!runs.value) {
            refuse(runs.why);
            return;
        }
        Change(
            QStringLiteral("Runs of %1").arg(job), [&](storage::ProjectData& d) { d.jobs[j].runs = *runs.value; });
        SetStatus(QStringLiteral("%1: %2 runs.").arg(job).arg(*runs.value));
    } else if (column == JobML || column == JobPL) {
        // value holds an optional level. Empty on the outside means the text was refused; empty on
        // the inside means the cell was cleared, and the owned blueprint's level is followed
        // again.
        const auto level = fields::ReadLevel(text);
        if (!level.value) {
            refuse(level.why);
            return;
        }
        const QString which = column == JobML ? QStringLiteral("ML") : QStringLiteral("PL");
        Change(QStringLiteral("%1 of %2").arg(which, job),
            [&](storage::ProjectData& d) { (column == JobML ? d.jobs[j].ml : d.jobs[j].pl) = *level.value; });
        // Example: typing 10 under ML reads "3. Name: ML 10 typed for this job."; a cleared cell
        // reads "3. Name: the owned blueprint's ML."
        SetStatus(*level.value ? QStringLiteral("%1: %2 %3 typed for this job.")
                                     .arg(job, which, Q(numbers::IntText(**level.value)))
                               : QStringLiteral("%1: the owned blueprint's %2.").arg(job, which));
    } else if (column == JobSalePrice) {
        const auto index = project::BlueprintIndex(kept.jobs[j].blueprint, source_.catalogue());
        if (!index) {
            refuse("This job's blueprint is not in the catalogue: it has no product to sell.");
            return;
        }
        // The price is kept under the product's sale key, not under the job's row.
        const std::int32_t key = project::SaleKey(*index, source_.catalogue(), products_);
        const auto price = fields::ReadFigure(text, source_.format(), "price");
        // No value and no reason means the cell was left empty, which clears the typed price.
        if (!price.value && !price.why.empty()) {
            refuse(price.why);
            return;
        }
        // Cleared: the stored price again.
        Change(QStringLiteral("Sale Price of %1").arg(job), [&](storage::ProjectData& d) {
            if (price.value)
                d.salePrices[key] = *price.value;
            else
                d.salePrices.erase(key);
        });
        SetStatus(price.value ? QStringLiteral("%1: sale price set.").arg(job)
                              : QStringLiteral("%1: the stored price as the sale price.").arg(job));
    }
}

void frmProject::MoveJob(int by)
{
    // by is -1 or 1. A move off either end, or with no current row, does nothing: the first row
    // moved up gives a target of -1.
    const int row = ui_.grdJobs->currentRow();
    const int to = row + by;
    const int count = static_cast<int>(source_.project().jobs.size());
    if (row < 0 || to < 0 || to >= count)
        return;
    // Named before the swap, so the status names the job that moved.
    const QString name = JobBlueprintName(static_cast<std::size_t>(row));
    Change(by < 0 ? QStringLiteral("Move Up") : QStringLiteral("Move Down"), [&](storage::ProjectData& d) {
        std::swap(d.jobs[static_cast<std::size_t>(row)], d.jobs[static_cast<std::size_t>(to)]);
    });
    Refresh();
    // Refresh has given the grid its new rows, so the moved job can be selected again, and a
    // second click moves it further.
    ui_.grdJobs->setCurrentCell(to, JobBlueprint);
    SetStatus(QStringLiteral("Moved %1 %2.").arg(name, by < 0 ? QStringLiteral("up") : QStringLiteral("down")));
}

void frmProject::RemoveJob()
{
    const int row = ui_.grdJobs->currentRow();
    if (row < 0 || row >= static_cast<int>(source_.project().jobs.size()))
        return;
    // Named before the erase, while row still holds the removed job.
    const QString name = JobBlueprintName(static_cast<std::size_t>(row));
    Change(QStringLiteral("Remove %1").arg(name),
        [&](storage::ProjectData& d) { d.jobs.erase(d.jobs.begin() + row); });
    Refresh();
    SetStatus(QStringLiteral("Removed %1. Edit, Undo brings it back.").arg(name));
    // Example: removing the last of five rows (row 4) leaves four, and row 3 is selected.
    // Otherwise the selection goes to the row that took the removed job's place.
    const int count = ui_.grdJobs->rowCount();
    if (count > 0)
        ui_.grdJobs->setCurrentCell(std::min(row, count - 1), JobBlueprint);
}

} // namespace brenta::ui
