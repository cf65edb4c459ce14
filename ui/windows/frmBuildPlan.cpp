#include "ui/windows/frmBuildPlan.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

#include "base/Table.h"
#include "calc/Project.h"
#include "calc/Sheet.h"
#include "catalogue/BlueprintRecord.h"
#include "storage/Folders.h"
#include "storage/TextFile.h"
#include "ui/main/Look.h"
#include "ui/main/MessageBox.h"
#include "ui/main/Placement.h"
#include "ui/main/QtText.h"
#include "ui/windows/frmSave.h"

#include "ui/windows/frmBuildPlanShared.h"

namespace brenta::ui {

using namespace planwindow;

namespace {

// A view of its own fixed colours: the sheet's black and dark grey stripes with
// light text, whatever the desktop's colours. Every role is set, and the ones
// styles draw a view's indicators with (expand arrows from WindowText, Text and
// ButtonText, check boxes from Base, Text, Window and the frame shades) are light
// on the stripes, so no desktop scheme leaves an indicator dark on black.
void DarkView(QTreeWidget* view)
{
    const QColor white = BgrColour(Colour::White);
    const QColor grey = BgrColour(Colour::Grey);
    const QColor black = BgrColour(kBlack);
    // WindowText, Button, Light, Dark, Mid, Text, BrightText, Base, Window.
    QPalette p(
        white, grey, white, grey, grey, white, white, BgrColour(Colour::StripeOdd), BgrColour(Colour::Grey));
    p.setColor(QPalette::AlternateBase, BgrColour(Colour::StripeEven));
    p.setColor(QPalette::ButtonText, black);
    p.setColor(QPalette::Shadow, grey);
    p.setColor(QPalette::Highlight, BgrColour(Colour::Navy));
    p.setColor(QPalette::HighlightedText, white);
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    p.setColor(QPalette::ToolTipText, black);
    p.setColor(QPalette::PlaceholderText, BgrColour(kUnreached));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        p.setColor(QPalette::Disabled, role, BgrColour(kUnreached));
    view->setPalette(p);
    // The header is grey with black captions, as the window's buttons are.
    QPalette header = p;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        header.setColor(group, QPalette::WindowText, black);
        header.setColor(group, QPalette::Text, black);
        header.setColor(group, QPalette::Base, grey);
        header.setColor(group, QPalette::Light, grey.lighter(125));
        header.setColor(group, QPalette::Dark, grey.darker(200));
        header.setColor(group, QPalette::Mid, grey.darker(150));
        header.setColor(group, QPalette::Shadow, black);
    }
    view->header()->setPalette(header);
    view->setAlternatingRowColors(true);
    view->setUniformRowHeights(true);
    view->header()->setStretchLastSection(true);
    view->header()->setDefaultAlignment(Qt::AlignCenter);
    view->setTextElideMode(Qt::ElideRight);
}

QLabel* Caption(QGridLayout* grid, int row, int column, const char* text)
{
    auto* label = new QLabel(QString::fromLatin1(text));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, row, column);
    return label;
}

PlanLabel* Value(QGridLayout* grid, int row, int column, const char* name)
{
    auto* label = new PlanLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(TwipsToPixels(1800));
    grid->addWidget(label, row, column);
    return label;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

void PlanLabel::SetTexts(const QString& whole, const QString& shortForm)
{
    if (text() == whole && short_ == shortForm)
        return;
    short_ = shortForm;
    setText(whole);
    updateGeometry();
    update();
}

QString PlanLabel::Shown() const
{
    const QString& whole = text();
    const QFontMetrics metrics(font());
    const int room = contentsRect().width() - 2 * margin();
    if (metrics.horizontalAdvance(whole) <= room)
        return whole;
    if (!short_.isEmpty() && metrics.horizontalAdvance(short_) <= room)
        return short_;
    return metrics.elidedText(short_.isEmpty() ? whole : short_, Qt::ElideRight, std::max(room, 0));
}

QSize PlanLabel::minimumSizeHint() const
{
    QSize size = QLabel::minimumSizeHint();
    // Room for the short form of a figure, or a few characters of a text.
    const QFontMetrics metrics(font());
    const int shortest = short_.isEmpty() ? metrics.horizontalAdvance(QStringLiteral("Wwwwww\u2026"))
                                          : metrics.horizontalAdvance(short_);
    size.setWidth(std::min(size.width(), shortest + 2 * margin() + 2));
    return size;
}

void PlanLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QRect room = contentsRect();
    room.adjust(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, room,
        static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())), palette(), isEnabled(), Shown(),
        foregroundRole());
}

bool PlanLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && Shown() != text()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}

frmBuildPlan::frmBuildPlan(QWidget* parent, BuildPlanSource source)
    : QWidget(parent, Qt::Window), source_(std::move(source)), products_(source_.catalogue())
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetupUi();
    Refresh();
}

frmBuildPlan::~frmBuildPlan() = default;

void frmBuildPlan::SetupUi()
{
    setObjectName(QStringLiteral("frmBuildPlan"));
    setWindowTitle(QStringLiteral("Build Plan"));
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    // Every role fixed, so that a dark desktop's scheme puts nothing light on the grey.
    SetFixedColours(this);
    SetBackColour(this, BgrColour(Colour::Grey));

    auto* layout = new QVBoxLayout(this);

    ui_.lblProduct = new PlanLabel(this);
    ui_.lblProduct->setObjectName(QStringLiteral("lblProduct"));
    ui_.lblProduct->setTextFormat(Qt::PlainText);
    QFont bold = ui_.lblProduct->font();
    bold.setBold(true);
    ui_.lblProduct->setFont(bold);
    layout->addWidget(ui_.lblProduct);

    auto* totals = new QGridLayout;
    Caption(totals, 0, 0, "Total Cost:");
    ui_.lblTotalCost = Value(totals, 0, 1, "lblTotalCost");
    Caption(totals, 1, 0, "Cost per Unit:");
    ui_.lblCostPerUnit = Value(totals, 1, 1, "lblCostPerUnit");
    Caption(totals, 2, 0, "Build Time:");
    ui_.lblBuildTime = Value(totals, 2, 1, "lblBuildTime");
    ui_.lblBuildTime->setToolTip(QStringLiteral("Every built job one after the other, with your Industry skill."));
    QLabel* salePrice = Caption(totals, 0, 2, "Sale &Price per Unit:");
    ui_.txtSalePrice = new QLineEdit(this);
    salePrice->setBuddy(ui_.txtSalePrice);
    ui_.txtSalePrice->setObjectName(QStringLiteral("txtSalePrice"));
    ui_.txtSalePrice->setToolTip(
        QStringLiteral("What one unit of the product sells for; the stored price to begin with."));
    totals->addWidget(ui_.txtSalePrice, 0, 3);
    Caption(totals, 1, 2, "Revenue:");
    ui_.lblRevenue = Value(totals, 1, 3, "lblRevenue");
    Caption(totals, 2, 2, "Profit:");
    ui_.lblProfit = Value(totals, 2, 3, "lblProfit");
    Caption(totals, 3, 2, "Profit per Unit:");
    ui_.lblProfitPerUnit = Value(totals, 3, 3, "lblProfitPerUnit");
    Caption(totals, 3, 0, "Margin:");
    ui_.lblMargin = Value(totals, 3, 1, "lblMargin");
    ui_.lblMargin->setToolTip(QStringLiteral("The profit as a share of the revenue."));
    // The skills on one line across the totals, cut at the end with all of them in the tool tip.
    Caption(totals, 4, 0, "Skills Needed:");
    ui_.lblSkills = Value(totals, 4, 1, "lblSkills");
    totals->addWidget(ui_.lblSkills, 4, 1, 1, 4);
    totals->setColumnStretch(4, 1);
    layout->addLayout(totals);

    auto* split = split_ = new QSplitter(Qt::Horizontal, this);
    ui_.tvwPlan = new QTreeWidget(split);
    ui_.tvwPlan->setObjectName(QStringLiteral("tvwPlan"));
    ui_.tvwPlan->setHeaderLabels({QStringLiteral("Item"), QStringLiteral("Quantity"), QStringLiteral("Runs"),
        QStringLiteral("Surplus"), QStringLiteral("Build"), QStringLiteral("ML"), QStringLiteral("PL"),
        QStringLiteral("Owned"), QStringLiteral("Unit Price"), QStringLiteral("Cost"), QStringLiteral("Saving"),
        QStringLiteral("Build Time")});
    DarkView(ui_.tvwPlan);
    // A component's ML and PL are typed in place (double-click or F2); nothing else is edited.
    ui_.tvwPlan->setItemDelegate(new LevelDelegate(ui_.tvwPlan));
    ui_.tvwPlan->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // The numbers keep their whole width (fitted once per write: fitting on every
    // cell's change would cost a flip many times over); the names keep the width
    // they open with, and a list narrower than its columns scrolls sideways rather
    // than cut its names to nothing.
    ui_.tvwPlan->header()->setSectionResizeMode(QHeaderView::Interactive);
    connect(ui_.tvwPlan, &QTreeWidget::itemChanged, this, &frmBuildPlan::ItemChanged);
    planWidths_ = std::make_unique<ColumnWidths>(ui_.tvwPlan, ColQuantity, true);
    look_ = std::make_unique<RowLook>(
        RowLook{QBrush(BgrColour(Colour::White)), QBrush(BgrColour(kUnreached)), ui_.tvwPlan->font()});
    ui_.tvwPlan->installEventFilter(this);

    ui_.lvwShopping = new QTreeWidget(split);
    ui_.lvwShopping->setObjectName(QStringLiteral("lvwShopping"));
    ui_.lvwShopping->setRootIsDecorated(false);
    ui_.lvwShopping->setHeaderLabels({QStringLiteral("Shopping List"), QStringLiteral("Quantity"),
        QStringLiteral("Unit Price"), QStringLiteral("Cost")});
    DarkView(ui_.lvwShopping);
    ui_.lvwShopping->header()->setSectionResizeMode(QHeaderView::Interactive);
    shoppingWidths_ = std::make_unique<ColumnWidths>(ui_.lvwShopping, ShopQuantity, false);
    shoppingWidths_->Reset(0);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 1);

    auto* buttons = new QHBoxLayout;
    ui_.lblStatus = new QLabel(this);
    ui_.lblStatus->setObjectName(QStringLiteral("lblStatus"));
    ui_.lblStatus->setTextFormat(Qt::PlainText);
    ui_.lblStatus->setWordWrap(true);
    buttons->addWidget(ui_.lblStatus, 1);
    ui_.cmdCheapest = Button(this, "cmdCheapest", QStringLiteral("C&heapest"));
    ui_.cmdCheapest->setToolTip(
        QStringLiteral("Build or buy each item by its price again, forgetting your choices."));
    ui_.cmdCopy = Button(this, "cmdCopy", QStringLiteral("&Copy Shopping List"));
    ui_.cmdCopy->setToolTip(
        QStringLiteral("Item, quantity, unit price and cost, tab-separated, to paste into a spreadsheet."));
    ui_.cmdSave = Button(this, "cmdSave", QStringLiteral("&Save Plan..."));
    ui_.cmdAddToProject = Button(this, "cmdAddToProject", QStringLiteral("&Add to Project"));
    ui_.cmdAddToProject->setToolTip(
        QStringLiteral("Add this job, its blueprint, runs and levels, to the production project."));
    ui_.cmdAddToProject->setVisible(static_cast<bool>(source_.addToProject));
    ui_.cmdClose = Button(this, "cmdClose", QStringLiteral("C&lose"));
    for (QPushButton* b : {ui_.cmdCheapest, ui_.cmdCopy, ui_.cmdSave, ui_.cmdAddToProject, ui_.cmdClose})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(ui_.cmdCheapest, &QPushButton::clicked, this, [this] { cmdCheapest_Click(); });
    connect(ui_.cmdCopy, &QPushButton::clicked, this, [this] { cmdCopy_Click(); });
    connect(ui_.cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(ui_.cmdAddToProject, &QPushButton::clicked, this, [this] { cmdAddToProject_Click(); });
    connect(ui_.cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(ui_.txtSalePrice, &QLineEdit::textEdited, this, [this] { SalePriceEdited(); });

    resize(TwipsToPixels(15600), TwipsToPixels(9000));
}

void frmBuildPlan::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmBuildPlan::eventFilter(QObject* watched, QEvent* event)
{
    // Space and Enter flip the focused node's Build box, as a click on it does: keys
    // pressed on the tree itself, never one a level's editor (the tree's focus while
    // it is open) passes on, for ending an edit is no flip.
    const QWidget* focus = ui_.tvwPlan->focusWidget();
    if (watched == ui_.tvwPlan && event->type() == QEvent::KeyPress && (!focus || focus == ui_.tvwPlan)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        QTreeWidgetItem* item = ui_.tvwPlan->currentItem();
        if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && item
            && (item->flags() & Qt::ItemIsUserCheckable)) {
            item->setCheckState(ColBuild, item->checkState(ColBuild) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmBuildPlan::Follow()
{
    if (followPending_)
        return;
    followPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            followPending_ = false;
            Refresh();
        },
        Qt::QueuedConnection);
}

void frmBuildPlan::ShowNothing(const QString& why)
{
    plan_.reset();
    plannedBP_.reset();
    items_.clear();
    rows_.clear();
    ui_.tvwPlan->clear();
    ui_.lvwShopping->clear();
    shoppingShown_.clear();
    shoppingWidths_->Reset(0);
    ui_.lblProduct->SetTexts(why);
    for (PlanLabel* label : {ui_.lblTotalCost, ui_.lblCostPerUnit, ui_.lblRevenue, ui_.lblProfit,
             ui_.lblProfitPerUnit, ui_.lblMargin, ui_.lblBuildTime, ui_.lblSkills})
        label->SetTexts(QString());
    SetStatus(QString());
    EnableActions(false);
}

void frmBuildPlan::Failed(const QString& action, const std::exception& e)
{
    // What the core left half done is not shown: the plan is made again from the
    // sheet at its next change.
    ShowNothing(QStringLiteral("No plan: ") + action + QStringLiteral(" could not be computed."));
    SetStatus(action + QStringLiteral(" could not be computed: ") + QString::fromLocal8Bit(e.what()));
}

void frmBuildPlan::EnableActions(bool enabled)
{
    for (QWidget* w : {static_cast<QWidget*>(ui_.cmdCopy), static_cast<QWidget*>(ui_.cmdSave),
             static_cast<QWidget*>(ui_.cmdCheapest), static_cast<QWidget*>(ui_.cmdAddToProject),
             static_cast<QWidget*>(ui_.txtSalePrice)})
        w->setEnabled(enabled);
}

plan::Plan frmBuildPlan::MakePlan(const SheetJob& shown, bool sameBlueprint)
{
    const Catalogue& cat = source_.catalogue();
    const plan::Player player{source_.format(), shown.pe, shown.industry, shown.matMult, shown.timeMult};
    plan::Job job{shown.blueprint, *shown.runs, *shown.ml, *shown.pl, shown.prices};
    // Levels typed for the plan last while it plans the same blueprint, even
    // through a moment with no plan (a run box being retyped).
    if (levelsFor_ != shown.blueprint) {
        typedLevels_.clear();
        levelsFor_ = shown.blueprint;
    }
    job.levels = typedLevels_;
    plan::Figure salePrice = 0.0;
    if (sameBlueprint && plan_) {
        salePrice = plan_->productPrice;
    } else {
        // The price the player last sold it at, else its stored price where the
        // catalogue lists the product as an item.
        const std::optional<double> remembered = source_.rememberedSalePrice
            ? source_.rememberedSalePrice(project::SaleKey(shown.blueprint, cat, products_))
            : std::nullopt;
        if (remembered)
            salePrice = *remembered;
        else if (const auto item = products_.Find(pricing::BuilderName(At(cat.strBPs, shown.blueprint))))
            salePrice = At(cat.dblPrices, *item);
    }
    plan::Plan made = plan::Make(job, salePrice, cat, source_.builders(), player);
    if (sameBlueprint && plan_)
        plan::KeepPins(made, *plan_);
    return made;
}

void frmBuildPlan::Refresh()
{
    Guarded(QStringLiteral("The plan"), [&] {
        const std::optional<SheetJob> shown = source_.shownJob();
        if (!shown) {
            ShowNothing(QStringLiteral("No blueprint on display: pick one in the main window."));
            return;
        }
        const NumberFormat& fmt = source_.format();
        const Catalogue& cat = source_.catalogue();
        const bool sameBlueprint = plannedBP_ == shown->blueprint;
        if (!shown->runs || !shown->ml || !shown->pl || *shown->runs <= 0) {
            ShowNothing(QStringLiteral(
                "No plan: the run count or a level on the sheet is not a number the plan can use."));
            return;
        }
        std::optional<plan::Plan> made;
        try {
            made = MakePlan(*shown, sameBlueprint);
        } catch (const plan::OwnedLevelFailure& e) {
            const QString bp = Q(std::string(record::Field(At(cat.strBPs, e.blueprint), record::kFieldName)));
            const QString level = Q(e.level);
            ShowNothing(
                QStringLiteral("No plan: your owned %1 has the %2 \"%3\", which is no level the plan can use.")
                    .arg(bp, level, Q(e.text)));
            SetStatus(QStringLiteral("Show %1 in the main window and type its %2 there, or clear \"Own "
                                     "this BPO\" to remove its owned levels.")
                          .arg(bp, level));
            return;
        } catch (const Failure& e) {
            ShowNothing(QStringLiteral("No plan: a blueprint or an item the plan needs cannot be read (")
                + QString::fromLocal8Bit(e.what()) + QStringLiteral(")."));
            return;
        } catch (const std::out_of_range&) {
            ShowNothing(QStringLiteral("No plan: the blueprint on display cannot be read."));
            return;
        }

        const bool sameShape = sameBlueprint && plan_ && plan_->nodes.size() == made->nodes.size();
        plan_ = std::move(made);
        if (!sameBlueprint)
            plannedBP_ = shown->blueprint;
        EnableActions(true);
        if (!sameBlueprint) {
            // A new blueprint: its own price, and the last action's words go.
            const QSignalBlocker quiet(ui_.txtSalePrice);
            ui_.txtSalePrice->setText(Q(numbers::ToText(plan_->productPrice.value_or(0), fmt)));
            MarkSalePrice(QString());
            SetStatus(QString());
        }
        if (!sameShape)
            BuildTree();
        WriteValues();
        if (!sameShape) {
            // The check boxes' column, once a tree: a flip changes no box's size.
            ui_.tvwPlan->resizeColumnToContents(ColBuild);
            FitWidths();
        }
        // A figure not computed says why; once it is computed again, the reason goes.
        if (!plan::Trouble(*plan_, fmt).empty() || !salePriceAccepted_
            || (!troubleShown_.isEmpty() && statusShowsTrouble_))
            ShowTrouble();
    });
}

void frmBuildPlan::FitWidths()
{
    const auto needed = [](QTreeWidget* view) {
        int width = 2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width();
        for (int c = 1; c < view->columnCount(); ++c)
            width += view->columnWidth(c);
        // The names as wide as the widest, but within reason.
        view->resizeColumnToContents(0);
        view->setColumnWidth(0, std::min(view->columnWidth(0), TwipsToPixels(4500)));
        return width + view->columnWidth(0);
    };
    const int plan = needed(ui_.tvwPlan);
    const int shopping = needed(ui_.lvwShopping);
    if (!widthFitted_) {
        // Once, before the window is placed: later plans keep its size and place.
        widthFitted_ = true;
        const QMargins margins = layout()->contentsMargins();
        int want = plan + shopping + split_->handleWidth() + margins.left() + margins.right();
        if (const QScreen* screen = this->screen())
            want = std::min(want, screen->availableGeometry().width());
        if (width() < want)
            resize(want, height());
    }
    split_->setSizes({plan, shopping});
}

void frmBuildPlan::PlaceBeside(const QWidget& main)
{
    // The frame the window manager puts around this window, taken to be the main
    // window's: this one is not shown yet.
    const QRect outer = main.frameGeometry();
    const QRect inner = main.geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
        outer.bottom() - inner.bottom());
    const QScreen* screen = main.screen();
    const QRect free = screen ? screen->availableGeometry() : QRect();
    const QRect wanted(outer.right() + 1, outer.top(), width() + frame.left() + frame.right(),
        height() + frame.top() + frame.bottom());
    const QRect placed = FitRect(wanted, free);
    resize(std::max(placed.width() - frame.left() - frame.right(), minimumWidth()),
        std::max(placed.height() - frame.top() - frame.bottom(), minimumHeight()));
    move(placed.topLeft());
}

void frmBuildPlan::SetStatus(const QString& text)
{
    ui_.lblStatus->setText(text);
    statusShowsTrouble_ = false;
}

void frmBuildPlan::ShowTrouble()
{
    if (!plan_)
        return;
    troubleShown_ = salePriceAccepted_
        ? Q(plan::Trouble(*plan_, source_.format()))
        : QStringLiteral("Revenue and profit not computed: ") + ui_.txtSalePrice->toolTip();
    ui_.lblStatus->setText(troubleShown_);
    statusShowsTrouble_ = true;
}

plan::Figure frmBuildPlan::ReadSalePrice()
{
    const NumberFormat& fmt = source_.format();
    const std::string text = S(ui_.txtSalePrice->text());
    QString why;
    plan::Figure price;
    try {
        // The locale's number as a whole: "12abc" or "12,50" under a decimal point
        // is no price, and never its readable start.
        price = numbers::ToNumber(text, fmt);
        if (*price < 0) {
            price.reset();
            why = QStringLiteral("a sale price cannot be below 0.");
        }
    } catch (const Failure&) {
        why = text.find_first_not_of(" \t") == std::string::npos
            ? QStringLiteral("type the price one unit sells for.")
            : QStringLiteral("\"%1\" is not a number. Type the price one unit sells for, with \"%2\" as the "
                             "decimal separator.")
                  .arg(ui_.txtSalePrice->text(), QChar::fromLatin1(fmt.decSep));
    }
    MarkSalePrice(why);
    return price;
}

void frmBuildPlan::MarkSalePrice(const QString& why)
{
    salePriceAccepted_ = why.isEmpty();
    QPalette palette = ui_.txtSalePrice->palette();
    palette.setColor(QPalette::Base, BgrColour(salePriceAccepted_ ? Colour::White : kRefused));
    palette.setColor(QPalette::Text, BgrColour(kBlack));
    ui_.txtSalePrice->setPalette(palette);
    ui_.txtSalePrice->setToolTip(salePriceAccepted_
            ? QStringLiteral("What one unit of the product sells for; the stored price to begin with.")
            : QStringLiteral("Not a price: ") + why);
}

void frmBuildPlan::SalePriceEdited()
{
    if (!plan_)
        return;
    Guarded(QStringLiteral("The plan at this sale price"), [&] {
        // A text that is no price leaves the figures that need it not computed.
        plan_->productPrice = ReadSalePrice();
        // A price is kept for the next plan of the product; a text that is none is not.
        if (plan_->productPrice && plannedBP_ && source_.rememberSalePrice)
            source_.rememberSalePrice(
                project::SaleKey(*plannedBP_, source_.catalogue(), products_), *plan_->productPrice);
        plan::Recompute(*plan_);
        // The product's row shows the price the figures use, at once.
        SetCell(0, ColUnitPrice, Money(plan_->nodes[0].unitCost, source_.format()));
        static_cast<PlanItem*>(items_[0])->Written();
        rows_[0].unitCost = plan_->nodes[0].unitCost;
        planWidths_->Fit();
        WriteTotals();
        ShowTrouble();
    });
}

void frmBuildPlan::cmdAddToProject_Click()
{
    if (!plan_ || !source_.addToProject)
        return;
    source_.addToProject();
    SetStatus(QStringLiteral("%1 added to the production project.").arg(Q(plan_->nodes[0].name)));
}

} // namespace brenta::ui
