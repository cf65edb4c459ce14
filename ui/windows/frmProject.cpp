// The project window's layout, its jobs table and its totals; the tree, the stock,
// the shopping list and the files are in frmProjectLists.cpp.

#include "ui/windows/frmProject.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>

#include "base/Failure.h"
#include "base/Table.h"
#include "calc/InputFields.h"
#include "calc/Job.h"
#include "calc/Sheet.h"
#include "catalogue/BlueprintRecord.h"
#include "ui/main/Look.h"
#include "ui/main/QtText.h"
#include "ui/windows/frmOpen.h"
#include "ui/windows/frmSave.h"

namespace brenta::ui {

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& tip)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    return button;
}

QString Money(const plan::Figure& value, const NumberFormat& fmt)
{
    return value ? Q(sheet::MoneyText(*value, fmt)) : Q(std::string(plan::kNotComputed));
}

QString Cost(const plan::Figure& value, const NumberFormat& fmt)
{
    return value ? Q(sheet::CostText(*value, fmt)) : Q(std::string(plan::kNotComputed));
}

} // namespace

frmProject::frmProject(QWidget* parent, ProjectSource source)
    : QWidget(parent, Qt::Window), source_(std::move(source)), products_(source_.catalogue())
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetupUi();
    Refresh();
}

frmProject::~frmProject() = default;

void frmProject::SetupUi()
{
    setObjectName(QStringLiteral("frmProject"));
    setWindowTitle(QStringLiteral("Production Project"));
    auto* layout = new QVBoxLayout(this);

    // The jobs, with their buttons beside them.
    auto* jobsRow = new QHBoxLayout;
    ui_.grdJobs = new QTableWidget(0, JobColumns, this);
    ui_.grdJobs->setObjectName(QStringLiteral("grdJobs"));
    ui_.grdJobs->setHorizontalHeaderLabels(
        {QStringLiteral("Blueprint"), QStringLiteral("Runs"), QStringLiteral("ML"), QStringLiteral("PL"),
            QStringLiteral("Sale Price"), QStringLiteral("Cost Alone"), QStringLiteral("Profit")});
    ui_.grdJobs->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui_.grdJobs->setSelectionMode(QAbstractItemView::SingleSelection);
    ui_.grdJobs->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    ui_.grdJobs->verticalHeader()->setVisible(false);
    ui_.grdJobs->horizontalHeader()->setSectionResizeMode(JobBlueprint, QHeaderView::Stretch);
    ui_.grdJobs->setToolTip(QStringLiteral(
        "Type a job's runs, levels or sale price. An empty level is the owned blueprint's (0 when not owned)."));
    jobsRow->addWidget(ui_.grdJobs, 1);
    auto* jobButtons = new QVBoxLayout;
    ui_.cmdUp = Button(this, "cmdUp", QStringLiteral("Move Up"), QStringLiteral("Move the selected job up."));
    ui_.cmdDown
        = Button(this, "cmdDown", QStringLiteral("Move Down"), QStringLiteral("Move the selected job down."));
    ui_.cmdRemove = Button(
        this, "cmdRemove", QStringLiteral("Remove"), QStringLiteral("Remove the selected job from the project."));
    for (QPushButton* b : {ui_.cmdUp, ui_.cmdDown, ui_.cmdRemove})
        jobButtons->addWidget(b);
    jobButtons->addStretch(1);
    jobsRow->addLayout(jobButtons);
    layout->addLayout(jobsRow, 2);

    ui_.lblTotals = new QLabel(this);
    ui_.lblTotals->setObjectName(QStringLiteral("lblTotals"));
    ui_.lblTotals->setTextFormat(Qt::PlainText);
    ui_.lblTotals->setWordWrap(true);
    ui_.lblTotals->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(ui_.lblTotals);

    // The combined plan beside the stock and the shopping list.
    auto* split = new QSplitter(Qt::Horizontal, this);
    ui_.tvwPlan = new QTreeWidget(split);
    ui_.tvwPlan->setObjectName(QStringLiteral("tvwPlan"));
    ui_.tvwPlan->setHeaderLabels({QStringLiteral("Item"), QStringLiteral("Need"), QStringLiteral("From Stock"),
        QStringLiteral("Runs"), QStringLiteral("Build"), QStringLiteral("ML"), QStringLiteral("PL"),
        QStringLiteral("Owned"), QStringLiteral("Saving"), QStringLiteral("Cost")});
    ui_.tvwPlan->setAlternatingRowColors(true);
    ui_.tvwPlan->setUniformRowHeights(true);
    ui_.tvwPlan->header()->setDefaultAlignment(Qt::AlignCenter);

    auto* side = new QSplitter(Qt::Vertical, split);
    auto* stockBox = new QWidget(side);
    auto* stockLayout = new QVBoxLayout(stockBox);
    stockLayout->setContentsMargins(0, 0, 0, 0);
    ui_.grdStock = new QTableWidget(0, StockColumns, stockBox);
    ui_.grdStock->setObjectName(QStringLiteral("grdStock"));
    ui_.grdStock->setHorizontalHeaderLabels({QStringLiteral("In Stock"), QStringLiteral("Quantity")});
    ui_.grdStock->verticalHeader()->setVisible(false);
    ui_.grdStock->horizontalHeader()->setSectionResizeMode(StockItem, QHeaderView::Stretch);
    ui_.grdStock->setToolTip(QStringLiteral("What you hold. Type an item and its quantity in the last row; "
                                            "a quantity of 0 takes the item out."));
    stockLayout->addWidget(ui_.grdStock, 1);
    auto* stockButtons = new QHBoxLayout;
    ui_.cmdPasteStock = Button(stockBox, "cmdPasteStock", QStringLiteral("Paste Stock"),
        QStringLiteral("Lines of an item and a quantity from the clipboard, separated by a tab, a comma, a "
                       "semicolon or spaces."));
    ui_.cmdClearStock = Button(
        stockBox, "cmdClearStock", QStringLiteral("Clear Stock"), QStringLiteral("Empty the stock on hand."));
    stockButtons->addWidget(ui_.cmdPasteStock);
    stockButtons->addWidget(ui_.cmdClearStock);
    stockButtons->addStretch(1);
    stockLayout->addLayout(stockButtons);

    auto* shopBox = new QWidget(side);
    auto* shopLayout = new QVBoxLayout(shopBox);
    shopLayout->setContentsMargins(0, 0, 0, 0);
    ui_.lvwShopping = new QTreeWidget(shopBox);
    ui_.lvwShopping->setObjectName(QStringLiteral("lvwShopping"));
    ui_.lvwShopping->setRootIsDecorated(false);
    ui_.lvwShopping->setUniformRowHeights(true);
    ui_.lvwShopping->setHeaderLabels({QStringLiteral("Shopping List"), QStringLiteral("Quantity"),
        QStringLiteral("Unit Price"), QStringLiteral("Cost")});
    ui_.lvwShopping->setToolTip(QStringLiteral("Tick an item as bought: its quantity goes into the stock."));
    shopLayout->addWidget(ui_.lvwShopping, 1);
    auto* shopButtons = new QHBoxLayout;
    ui_.cmdCopy = Button(shopBox, "cmdCopy", QStringLiteral("Copy Shopping List"),
        QStringLiteral("Item, quantity, unit price and cost, tab-separated, to paste into a spreadsheet."));
    ui_.cmdSave = Button(
        shopBox, "cmdSave", QStringLiteral("Save\u2026"), QStringLiteral("Save the shopping list as a CSV file."));
    shopButtons->addWidget(ui_.cmdCopy);
    shopButtons->addWidget(ui_.cmdSave);
    shopButtons->addStretch(1);
    shopLayout->addLayout(shopButtons);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 5);

    auto* bottom = new QHBoxLayout;
    ui_.lblStatus = new QLabel(this);
    ui_.lblStatus->setObjectName(QStringLiteral("lblStatus"));
    ui_.lblStatus->setTextFormat(Qt::PlainText);
    ui_.lblStatus->setWordWrap(true);
    bottom->addWidget(ui_.lblStatus, 1);
    ui_.cmdOpenProject = Button(this, "cmdOpenProject", QStringLiteral("Open Project\u2026"),
        QStringLiteral("Open a saved project in place of this one."));
    ui_.cmdSaveProject = Button(this, "cmdSaveProject", QStringLiteral("Save Project As\u2026"),
        QStringLiteral("Save a copy of this project under a name of your own."));
    ui_.cmdClose = Button(this, "cmdClose", QStringLiteral("Close"), QString());
    for (QPushButton* b : {ui_.cmdOpenProject, ui_.cmdSaveProject, ui_.cmdClose})
        bottom->addWidget(b);
    layout->addLayout(bottom);

    connect(ui_.grdJobs, &QTableWidget::itemChanged, this, &frmProject::JobEdited);
    connect(ui_.cmdUp, &QPushButton::clicked, this, [this] { MoveJob(-1); });
    connect(ui_.cmdDown, &QPushButton::clicked, this, [this] { MoveJob(1); });
    connect(ui_.cmdRemove, &QPushButton::clicked, this, [this] { RemoveJob(); });
    connect(ui_.tvwPlan, &QTreeWidget::itemChanged, this, &frmProject::Flipped);
    connect(ui_.grdStock, &QTableWidget::itemChanged, this, &frmProject::StockEdited);
    connect(ui_.cmdPasteStock, &QPushButton::clicked, this, [this] { PasteStock_Click(); });
    connect(ui_.cmdClearStock, &QPushButton::clicked, this, [this] {
        bought_.clear();
        Change([](storage::ProjectData& held) { held.stock.clear(); });
        SetStatus(QStringLiteral("Stock cleared."));
    });
    connect(ui_.lvwShopping, &QTreeWidget::itemChanged, this, &frmProject::Ticked);
    connect(ui_.cmdCopy, &QPushButton::clicked, this, [this] { cmdCopy_Click(); });
    connect(ui_.cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(ui_.cmdOpenProject, &QPushButton::clicked, this, [this] { cmdOpenProject_Click(); });
    connect(ui_.cmdSaveProject, &QPushButton::clicked, this, [this] { cmdSaveProject_Click(); });
    connect(ui_.cmdClose, &QPushButton::clicked, this, &QWidget::close);

    resize(TwipsToPixels(15600), TwipsToPixels(10800));
}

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
    if (followPending_)
        return;
    followPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // A refresh since the request has done it.
        if (followPending_)
            Refresh();
    });
}

void frmProject::FollowSheet()
{
    stale_ = true;
    Follow();
}

void frmProject::SetStatus(const QString& text) { ui_.lblStatus->setText(text); }

void frmProject::ShowNothing(const QString& why)
{
    result_ = nullptr;
    planned_.reset();
    input_ = project::Input{};
    rowsOfItem_.clear();
    itemsShown_.clear();
    reached_.clear();
    ui_.tvwPlan->clear();
    ui_.lvwShopping->clear();
    ui_.lblTotals->clear();
    SetStatus(why);
}

void frmProject::Refresh()
{
    followPending_ = false;
    const storage::ProjectData& held = source_.project();
    const Catalogue& cat = source_.catalogue();
    bool newTrees = false;
    try {
        input_ = project::InputOf(held, cat, products_);
        const plan::Player player = source_.player();
        const bool samePlayer = player.pe == player_.pe && player.industry == player_.industry
            && player.matMult == player_.matMult && player.timeMult == player_.timeMult;
        if (stale_ || !samePlayer || !planned_ || !planned_->Update(input_)) {
            // Planned for a player the planner keeps by reference: the window's own copy.
            player_ = player;
            planned_.reset();
            result_ = nullptr;
            planned_.emplace(input_, cat, source_.builders(), player_);
            newTrees = true;
        }
        stale_ = false;
        result_ = &planned_->Get();
    } catch (const plan::OwnedLevelFailure& e) {
        WriteJobs();
        WriteStock();
        ShowNothing(QStringLiteral("No plan: your owned %1 has the %2 \"%3\", which is no level the plan can use. "
                                   "Type the job's %2 here, or correct it in the main window.")
                        .arg(Q(std::string(record::Field(At(cat.strBPs, e.blueprint), record::kFieldName))),
                            Q(e.level), Q(e.text)));
        return;
    } catch (const Failure& e) {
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
    WriteJobs();
    WriteTotals();
    if (newTrees)
        BuildTree();
    WriteTree();
    WriteStock();
    WriteShopping();
    ui_.cmdCopy->setEnabled(!result_->shopping.empty());
    ui_.cmdSave->setEnabled(!result_->shopping.empty());
    if (held.jobs.empty())
        SetStatus(QStringLiteral(
            "No jobs yet: show a blueprint in the main window and choose Tools, \"Add to Project\"."));
}

QString frmProject::JobName(std::size_t job) const
{
    QString name;
    if (result_ && job < result_->jobs.size())
        name = Q(result_->jobs[job].name);
    return QString::number(job + 1) + QStringLiteral(". ") + name;
}

QString frmProject::JobBlueprintName(std::size_t job) const
{
    const storage::ProjectJob& stored = At(source_.project().jobs, static_cast<std::int64_t>(job));
    const Catalogue& cat = source_.catalogue();
    QString name = QStringLiteral("Blueprint %1").arg(stored.blueprint);
    if (const auto index = project::BlueprintIndex(stored.blueprint, cat))
        name = Q(std::string(record::Field(At(cat.strBPs, *index), record::kFieldName)));
    return QString::number(job + 1) + QStringLiteral(". ") + name;
}

void frmProject::WriteJobs()
{
    const storage::ProjectData& held = source_.project();
    const NumberFormat& fmt = source_.format();
    QTableWidget* grid = ui_.grdJobs;
    const QSignalBlocker quiet(grid);
    const int rows = static_cast<int>(held.jobs.size());
    const bool reshaped = grid->rowCount() != rows;
    grid->setRowCount(rows);
    // Only the cells whose text or look changed are written: a cell being typed into
    // keeps what is typed, and a flip that moves two figures costs two cells. A
    // column is fitted again only when a text written into it is wider than it.
    const QFontMetrics metrics(grid->font());
    const int room = CellMargins(grid);
    std::array<bool, JobColumns> wider{};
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
            if (metrics.horizontalAdvance(text) + room > grid->columnWidth(column))
                wider[static_cast<std::size_t>(column)] = true;
        }
        if (c->toolTip() != tip)
            c->setToolTip(tip);
        return c;
    };
    for (std::size_t j = 0; j < held.jobs.size(); ++j) {
        const storage::ProjectJob& stored = held.jobs[j];
        const int row = static_cast<int>(j);
        const QString name = JobBlueprintName(j);
        write(row, JobBlueprint, name, name);
        const bool planned = j < input_.jobs.size() && input_.jobs.size() == held.jobs.size();
        write(row, JobRuns, Q(numbers::IntText(stored.runs)), QString());
        const auto level = [&](int column, const std::optional<std::int32_t>& typed, std::int32_t used) {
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
        write(row, JobSalePrice,
            planned && input_.jobs[j].salePrice ? Q(sheet::MoneyText(*input_.jobs[j].salePrice, fmt)) : QString(),
            QStringLiteral("What one unit of the product sells for; remembered for every plan of it."));
        const bool known = result_ && j < result_->jobs.size();
        write(row, JobCost, known ? Money(result_->jobs[j].aloneCost, fmt) : QString(),
            QStringLiteral("What the job costs planned on its own, without stock."));
        // Without a sale price the profit is not known, which is no figure gone out of range.
        const bool priced = planned && input_.jobs[j].salePrice;
        write(row, JobProfit,
            !known       ? QString()
                : priced ? Money(result_->jobs[j].profit, fmt)
                         : QStringLiteral("not known"),
            priced ? QString() : QStringLiteral("Type the job's sale price to see its profit."));
    }
    if (reshaped) {
        grid->resizeColumnsToContents();
        grid->horizontalHeader()->setSectionResizeMode(JobBlueprint, QHeaderView::Stretch);
    } else {
        for (int c = JobRuns; c < JobColumns; ++c)
            if (wider[static_cast<std::size_t>(c)])
                grid->resizeColumnToContents(c);
    }
    const bool any = !held.jobs.empty();
    ui_.cmdRemove->setEnabled(any);
    ui_.cmdUp->setEnabled(any);
    ui_.cmdDown->setEnabled(any);
}

void frmProject::WriteTotals()
{
    const NumberFormat& fmt = source_.format();
    const project::Totals& t = result_->totals;
    QString margin
        = t.margin ? Q(numbers::Format(*t.margin, "0.0", fmt)) + QStringLiteral(" %") : QStringLiteral("none");
    ui_.lblTotals->setText(
        QStringLiteral("Cost after stock: %1    Saved by sharing and stock: %2    Build time: %3\n"
                       "Revenue: %4    Profit: %5    Margin: %6")
            .arg(Cost(t.cost, fmt), Cost(t.saved, fmt), Q(plan::DurationText(t.seconds)),
                t.revenue ? Cost(t.revenue, fmt) : QStringLiteral("not known"),
                t.revenue ? Cost(t.profit, fmt) : QStringLiteral("not known"), margin));
}

void frmProject::JobEdited(QTableWidgetItem* cell)
{
    const int row = cell->row();
    const int column = cell->column();
    const storage::ProjectData& held = source_.project();
    if (row < 0 || static_cast<std::size_t>(row) >= held.jobs.size())
        return;
    const auto j = static_cast<std::size_t>(row);
    const NumberFormat& fmt = source_.format();
    const std::string text = S(cell->text());
    const bool empty = text.find_first_not_of(" \t") == std::string::npos;
    const auto refuse = [&](const QString& why) {
        SetStatus(why);
        Follow(); // the cell shows what the project holds again
    };
    if (column == JobRuns) {
        const auto runs = job::WholeNumber(text, fmt);
        if (!runs || *runs < 1 || *runs > fields::kMaxRuns) {
            refuse(QStringLiteral("\"%1\" is no run count: type a whole number from 1 to %2.")
                       .arg(cell->text(), Q(numbers::IntText(fields::kMaxRuns))));
            return;
        }
        Change([&](storage::ProjectData& d) { d.jobs[j].runs = *runs; });
    } else if (column == JobML || column == JobPL) {
        std::optional<std::int32_t> level;
        if (!empty) {
            level = job::WholeNumber(text, fmt);
            if (!level || *level < 0) {
                refuse(QStringLiteral("\"%1\" is no level: type a whole number from 0, or clear the cell for the "
                                      "owned blueprint's level.")
                           .arg(cell->text()));
                return;
            }
        }
        Change([&](storage::ProjectData& d) { (column == JobML ? d.jobs[j].ml : d.jobs[j].pl) = level; });
    } else if (column == JobSalePrice) {
        const auto product = j < input_.jobs.size()
            ? project::ProductOf(input_.jobs[j].blueprint, source_.catalogue(), products_)
            : std::nullopt;
        if (!product) {
            refuse(QStringLiteral("This blueprint makes no item with a price."));
            return;
        }
        std::optional<double> price;
        if (!empty) {
            try {
                price = numbers::ToNumber(text, fmt);
            } catch (const Failure&) {
            }
            if (!price || *price < 0) {
                refuse(QStringLiteral("\"%1\" is no price: type what one unit sells for, with \"%2\" as the "
                                      "decimal separator.")
                           .arg(cell->text(), QChar::fromLatin1(fmt.decSep)));
                return;
            }
        }
        // Cleared: the stored price again.
        Change([&](storage::ProjectData& d) {
            if (price)
                d.salePrices[*product] = *price;
            else
                d.salePrices.erase(*product);
        });
    }
}

void frmProject::MoveJob(int by)
{
    const int row = ui_.grdJobs->currentRow();
    const int to = row + by;
    const int count = static_cast<int>(source_.project().jobs.size());
    if (row < 0 || to < 0 || to >= count)
        return;
    Change([&](storage::ProjectData& d) {
        std::swap(d.jobs[static_cast<std::size_t>(row)], d.jobs[static_cast<std::size_t>(to)]);
    });
    Refresh();
    ui_.grdJobs->setCurrentCell(to, JobBlueprint);
}

void frmProject::RemoveJob()
{
    const int row = ui_.grdJobs->currentRow();
    if (row < 0 || row >= static_cast<int>(source_.project().jobs.size()))
        return;
    const QString name = JobBlueprintName(static_cast<std::size_t>(row));
    Change([&](storage::ProjectData& d) { d.jobs.erase(d.jobs.begin() + row); });
    Refresh();
    SetStatus(QStringLiteral("Removed %1.").arg(name));
    const int count = ui_.grdJobs->rowCount();
    if (count > 0)
        ui_.grdJobs->setCurrentCell(std::min(row, count - 1), JobBlueprint);
}

} // namespace brenta::ui
