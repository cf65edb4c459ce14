/*
 * Previews a spreadsheet price import before it is applied. The window shows a summary, the
 * matched items in a table drawn by MatchedModel and PriceDelegate, and lists of unknown,
 * unreadable and replaced lines. The dialog owns preview_, and the model points into
 * preview_.matched, so each new reading from DecimalChosen is followed by ShowPreview, which
 * resets the model and refills every part. When the decimal mark was guessed and a readAgain
 * callback exists, two radio buttons offer both readings, and Apply stays disabled until one is
 * chosen. Apply hands the preview to apply_ after the dialog has accepted.
 */
#include "ui/windows/frmPricePreview.h"

#include <QAbstractTableModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "base/Failure.h"
#include "ui/main/Placement.h"

namespace brenta::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QString LineText(std::size_t line) { return QStringLiteral("Line %1").arg(static_cast<qulonglong>(line)); }

// The role that gives a price cell's value, for its short form.
constexpr int kValueRole = Qt::UserRole;

// The most significant digits a price's short form shows.
constexpr int kShortFormDigits = 4;

} // namespace

// The matched items as a read-only table, drawn from the preview as the view asks:
// a paste of every item fills no thousands of widgets. A price cell's tool tip is
// its whole figure, digit-grouped.
class MatchedModel : public QAbstractTableModel {
public:
    // Holds a pointer to the vector, not a copy: the vector must outlive the model, or the model
    // must be Reset to a new one.
    MatchedModel(const std::vector<priceimport::Match>* matched, const NumberFormat& fmt, QObject* parent)
        : QAbstractTableModel(parent), matched_(matched), fmt_(fmt)
    {
    }

    // Bracketing the swap with begin and end reset makes attached views query row counts and data
    // again.
    void Reset(const std::vector<priceimport::Match>* matched)
    {
        beginResetModel();
        matched_ = matched;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // No vector, or a child index, gives zero rows.
        return parent.isValid() || !matched_ ? 0 : static_cast<int>(matched_->size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : frmPricePreview::Columns;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // A row past the vector's end gives an empty value, not an out-of-range read.
        if (!index.isValid() || !matched_ || static_cast<std::size_t>(index.row()) >= matched_->size())
            return {};
        if (role == Qt::TextAlignmentRole)
            return index.column() == frmPricePreview::ColItem ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                                              : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        const priceimport::Match& m = (*matched_)[static_cast<std::size_t>(index.row())];
        const bool price
            = index.column() == frmPricePreview::ColOldPrice || index.column() == frmPricePreview::ColNewPrice;
        // The item column and the other non-price columns also get a value here, but it is used
        // only when price is true.
        const double value = index.column() == frmPricePreview::ColOldPrice ? m.oldPrice : m.newPrice;
        // The raw price is given only for the two price columns; the delegate and ShownCell use
        // whether it is valid to decide whether to shorten the text.
        if (role == kValueRole)
            return price ? QVariant(value) : QVariant();
        if (role == Qt::ToolTipRole) {
            if (price)
                return Q(numbers::GroupedNumberText(numbers::ToText(value, fmt_), fmt_));
            return index.column() == frmPricePreview::ColItem ? Q(m.name) : QVariant();
        }
        if (role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        case frmPricePreview::ColLine:
            return QString::number(static_cast<qulonglong>(m.line));
        case frmPricePreview::ColItem:
            return Q(m.name);
        case frmPricePreview::ColTypeId:
            return QString::number(m.typeId);
        case frmPricePreview::ColOldPrice:
        case frmPricePreview::ColNewPrice:
            return Q(numbers::ToText(value, fmt_));
        default:
            return {};
        }
    }

    // kTitles is indexed by section, so its order follows the Col constants, and Columns must not
    // exceed its five entries.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char* const kTitles[] = {"Line", "Item", "Type ID", "Old Price", "New Price"};
        return section >= 0 && section < frmPricePreview::Columns ? QString::fromLatin1(kTitles[section])
                                                                  : QVariant();
    }

private:
    const std::vector<priceimport::Match>* matched_;
    // The format is copied, so the model does not depend on the caller's object.
    NumberFormat fmt_;
};

namespace {

// The room a view's cell leaves around its text on either side.
constexpr int kCellMargin = 4;

// What a cell of width pixels shows of a price: the whole figure where it fits,
// else its short form with as many digits as fit (a cut figure would read as a
// smaller number).
QString FittedPrice(
    const QString& whole, double value, const QFontMetrics& metrics, int width, const NumberFormat& fmt)
{
    // The text's room is the cell width less the margin and one pixel on each side. For example,
    // an 80-pixel cell leaves 70.
    const int room = width - 2 * (kCellMargin + 1);
    if (metrics.horizontalAdvance(whole) <= room)
        return whole;
    QString shown = whole;
    // The short form is tried from 4 digits down to 1. If none fits, the 1-digit form is returned
    // anyway.
    for (int digits = kShortFormDigits; digits >= 1; --digits) {
        shown = Q(numbers::ShortNumberText(value, digits, fmt));
        if (metrics.horizontalAdvance(shown) <= room)
            break;
    }
    return shown;
}

// A price cell drawn as FittedPrice has it; the whole figure is its tool tip.
class PriceDelegate : public QStyledItemDelegate {
public:
    PriceDelegate(const NumberFormat& fmt, QObject* parent) : QStyledItemDelegate(parent), fmt_(fmt) {}

protected:
    // Only cells whose kValueRole is valid, that is the price cells, have their text replaced by
    // the fitted form.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant value = index.data(kValueRole);
        if (value.isValid())
            option->text
                = FittedPrice(option->text, value.toDouble(), option->fontMetrics, option->rect.width(), fmt_);
    }

private:
    NumberFormat fmt_;
};

// For example, Count(1, "price", "prices") gives "1 price" and Count(3, ...) gives "3 prices".
QString Count(std::size_t n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(static_cast<qulonglong>(n)).arg(QString::fromLatin1(n == 1 ? one : many));
}

QString SeparatorName(char separator)
{
    switch (separator) {
    case '\t':
        return QStringLiteral("tabs");
    case ';':
        return QStringLiteral("semicolons");
    case ',':
        return QStringLiteral("commas");
    default:
        // Any other character, including none, reads as no separator.
        return QStringLiteral("no separator");
    }
}

QString DecimalReason(priceimport::DecimalSource source)
{
    using priceimport::DecimalSource;
    switch (source) {
    case DecimalSource::Figures:
        return QStringLiteral("as the figures show");
    case DecimalSource::Export:
        return QStringLiteral("the export format of Brenta's own price files");
    case DecimalSource::EvenSplit:
        return QStringLiteral("the system's setting: as many figures show a point as a comma");
    case DecimalSource::Guess:
        return QStringLiteral("a guess, the system's setting: every figure with a mark reads either way; "
                              "choose the mark below");
    case DecimalSource::Chosen:
        return QStringLiteral("as you chose");
    case DecimalSource::Locale:
    // Locale and any unlisted source share this text.
    default:
        return QStringLiteral("the system's setting: no figure shows it");
    }
}

} // namespace

// For example, 10 matched items with 7 changes begin "From X: 7 prices to change (3 as they are
// already)". The unknown and unread counts are always added; the replaced count is added only when
// there are any. The sentence ends with the column-name line or title lines.
QString PreviewSummary(const priceimport::Preview& p, const QString& source)
{
    const std::size_t changes = p.Changes();
    QString text = QStringLiteral("From %1: %2 to change").arg(source, Count(changes, "price", "prices"));
    if (changes < p.matched.size())
        text += QStringLiteral(" (%1 as %2 already)")
                    .arg(static_cast<qulonglong>(p.matched.size() - changes))
                    .arg(p.matched.size() - changes == 1 ? QStringLiteral("it is") : QStringLiteral("they are"));
    text += QStringLiteral(", %1, %2")
                .arg(Count(p.unknown.size(), "name matching no item", "names matching no item"),
                    Count(p.unreadable.size(), "line not read", "lines not read"));
    if (!p.replaced.empty())
        text += QStringLiteral(", %1").arg(
            Count(p.replaced.size(), "line replaced by a later one", "lines replaced by later ones"));
    text += QStringLiteral(".\nRead with %1 between the cells, a decimal %2 (%3)")
                .arg(SeparatorName(p.separator),
                    p.decimalMark == ',' ? QStringLiteral("comma") : QStringLiteral("point"),
                    DecimalReason(p.decimalSource));
    if (p.header)
        text += p.headerLine <= 1
            ? QStringLiteral(", the first line taken as column names.")
            : QStringLiteral(", line %1 taken as column names and the lines above it as titles.")
                  .arg(static_cast<qulonglong>(p.headerLine));
    else if (p.titleLines > 0)
        text += p.titleLines == 1
            ? QStringLiteral(", the first line taken as a title.")
            : QStringLiteral(", the first %1 lines taken as titles.").arg(static_cast<qulonglong>(p.titleLines));
    else
        text += QStringLiteral(".");
    return text;
}

frmPricePreview::frmPricePreview(QWidget* owner, priceimport::Preview preview, const NumberFormat& fmt,
    const QString& source, ApplyPrices apply, ReadAgain readAgain)
    : QDialog(owner), preview_(std::move(preview)), fmt_(fmt), source_(source), apply_(std::move(apply)),
      readAgain_(std::move(readAgain))
{
    setObjectName(QStringLiteral("frmPricePreview"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Application-modal, so nothing else in the program takes input until the preview closes.
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Prices from a Spreadsheet"));

    // What was read scrolls on a screen too small for it; the buttons stay in view.
    // Each part keeps the height it needs to be read (the summary all its lines, a
    // list and the table a few rows), so on a small screen they scroll, never overlap.
    auto* outer = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrPreview"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("fraContent"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(content);
    // The scroll area takes all the spare height, which keeps the button row at the bottom.
    outer->addWidget(scroll, 1);
    lblSummary = new QLabel(content);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lblSummary->setTextFormat(Qt::PlainText);
    lblSummary->setWordWrap(true);
    // A Minimum vertical policy keeps the label no shorter than its wrapped text.
    lblSummary->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    layout->addWidget(lblSummary);

    fraDecimal = new QGroupBox(QStringLiteral("Decimal mark (a guess: choose one)"), content);
    fraDecimal->setObjectName(QStringLiteral("fraDecimal"));
    auto* choice = new QVBoxLayout(fraDecimal);
    optPoint = new QRadioButton(fraDecimal);
    optPoint->setObjectName(QStringLiteral("optPoint"));
    optComma = new QRadioButton(fraDecimal);
    optComma->setObjectName(QStringLiteral("optComma"));
    choice->addWidget(optPoint);
    choice->addWidget(optComma);
    layout->addWidget(fraDecimal);
    // clicked is emitted only by the user's click, not by setChecked, so DecimalChosen's own
    // setChecked calls do not read the text again.
    connect(optPoint, &QRadioButton::clicked, this, [this] { DecimalChosen('.'); });
    connect(optComma, &QRadioButton::clicked, this, [this] { DecimalChosen(','); });

    grdMatched = new QTableView(content);
    grdMatched->setObjectName(QStringLiteral("grdMatched"));
    // The model is owned by the table and reads preview_.matched in place.
    model_ = new MatchedModel(&preview_.matched, fmt_, grdMatched);
    grdMatched->setModel(model_);
    grdMatched->setItemDelegate(new PriceDelegate(fmt_, grdMatched));
    grdMatched->verticalHeader()->hide();
    grdMatched->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMatched->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMatched->setWordWrap(false);
    grdMatched->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grdMatched->horizontalHeader()->setStretchLastSection(false);
    // Room to grow, but small enough that the window fits a small screen at a large
    // scale: the table scrolls, its header and a few rows always shown.
    grdMatched->setMinimumHeight(grdMatched->horizontalHeader()->sizeHint().height()
        + 4 * grdMatched->verticalHeader()->defaultSectionSize() + 2 * grdMatched->frameWidth()
        + grdMatched->horizontalScrollBar()->sizeHint().height());
    grdMatched->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The table takes three parts of the extra height and each list one part.
    layout->addWidget(grdMatched, 3);

    // The caption is the list's buddy, so its mnemonic focuses the list. ShowPreview finds the
    // caption by name, so captionName must be "lbl" followed by name less its "lst".
    auto list = [&](const char* name, const char* captionName, const QString& title) {
        auto* widget = new QListWidget(content);
        widget->setObjectName(QString::fromLatin1(name));
        auto* caption = new QLabel(title, content);
        caption->setObjectName(QString::fromLatin1(captionName));
        caption->setBuddy(widget);
        layout->addWidget(caption);
        // At least two text lines, the frame and a horizontal scroll bar.
        widget->setMinimumHeight(widget->fontMetrics().height() * 2 + 2 * widget->frameWidth()
            + widget->horizontalScrollBar()->sizeHint().height());
        widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(widget, 1);
        return widget;
    };
    lstUnknown = list("lstUnknown", "lblUnknown", QStringLiteral("&Names that match no item:"));
    lstUnreadable = list("lstUnreadable", "lblUnreadable", QStringLiteral("&Lines that could not be read:"));
    lstReplaced = list("lstReplaced", "lblReplaced", QStringLiteral("Lines &replaced by a later line:"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdApply = new QPushButton(QStringLiteral("&Apply"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdCancel);
    outer->addLayout(buttons);

    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The first fill comes before the resize, so the window opens already showing the preview.
    ShowPreview();
    resize(720, 520);
}

// Refills every part from preview_. The model is reset before FitColumns, because FitColumns
// measures the rows the model reports.
void frmPricePreview::ShowPreview()
{
    lblSummary->setText(PreviewSummary(preview_, source_));
    model_->Reset(&preview_.matched);
    FitColumns();

    const auto fill = [](QListWidget* list, const QStringList& lines) {
        list->clear();
        list->addItems(lines);
        list->setVisible(!lines.isEmpty());
        // For example, "lstUnknown".mid(3) gives "Unknown", so the caption found is "lblUnknown",
        // a sibling under the same content widget.
        if (QWidget* caption = list->parentWidget()->findChild<QLabel*>(
                QStringLiteral("lbl") + list->objectName().mid(3), Qt::FindDirectChildrenOnly))
            caption->setVisible(!lines.isEmpty());
    };
    QStringList unknown;
    for (const priceimport::Unknown& u : preview_.unknown)
        unknown << LineText(u.line) + QStringLiteral(": ") + Q(u.name);
    fill(lstUnknown, unknown);
    QStringList unreadable;
    for (const priceimport::Unreadable& u : preview_.unreadable)
        unreadable << LineText(u.line) + QStringLiteral(": ") + Q(u.reason);
    fill(lstUnreadable, unreadable);
    QStringList replaced;
    for (const priceimport::Replaced& r : preview_.replaced)
        replaced << LineText(r.line) + QStringLiteral(": ") + Q(r.name)
                + QStringLiteral(", replaced by line %1").arg(static_cast<qulonglong>(r.byLine));
    fill(lstReplaced, replaced);

    // A guessed mark: both readings of the first price that reads either way.
    const bool choose = preview_.ambiguity.has_value() && readAgain_;
    // The choices hidden with their box: no part of the window lies under another.
    for (QWidget* part :
        {static_cast<QWidget*>(fraDecimal), static_cast<QWidget*>(optPoint), static_cast<QWidget*>(optComma)})
        part->setVisible(choose);
    if (choose) {
        const priceimport::Ambiguity& a = *preview_.ambiguity;
        const QString price = QStringLiteral("line %1, %2 \"%3\"")
                                  .arg(static_cast<qulonglong>(a.line))
                                  .arg(Q(a.item), Q(a.figure));
        // The price the item has now, beside both readings, when the line names an item.
        QString now;
        // If several matches share the ambiguous line, the last one gives the current price.
        for (const priceimport::Match& m : preview_.matched)
            if (m.line == a.line)
                now = QStringLiteral(" (now %1)").arg(Q(numbers::ToText(m.oldPrice, fmt_)));
        optPoint->setText(
            QStringLiteral("Decimal &point: %1 is %2%3").arg(price, Q(numbers::ToText(a.withPoint, fmt_)), now));
        optComma->setText(
            QStringLiteral("Decimal c&omma: %1 is %2%3").arg(price, Q(numbers::ToText(a.withComma, fmt_)), now));
    }
    const bool chosen = preview_.decimalSource == priceimport::DecimalSource::Chosen;
    // For example, with an ambiguity, a callback and decimalSource Guess, Apply stays disabled
    // until a reading returns with source Chosen. An empty match list always disables it.
    const bool ready = !preview_.matched.empty() && (!choose || chosen);
    cmdApply->setEnabled(ready);
    cmdApply->setDefault(ready);
}

// The header width is measured with two extra spaces and each cell with pad. Every row is
// measured, so the cost grows with the number of matches.
void frmPricePreview::FitColumns()
{
    // Each column as wide as its widest text, measured once per preview: a name or
    // a price is never cut, and a narrow window scrolls the table sideways.
    const QFontMetrics metrics(grdMatched->font());
    const QFontMetrics headerMetrics(grdMatched->horizontalHeader()->font());
    const int pad = 2 * (kCellMargin + 1) + metrics.horizontalAdvance(QLatin1Char(' '));
    for (int c = 0; c < Columns; ++c) {
        int widest
            = headerMetrics.horizontalAdvance(model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString())
            + headerMetrics.horizontalAdvance(QStringLiteral("  "));
        for (int r = 0; r < model_->rowCount(); ++r)
            widest = std::max(widest, metrics.horizontalAdvance(model_->index(r, c).data().toString()) + pad);
        grdMatched->setColumnWidth(c, widest);
    }
}

// Gives the text the delegate would draw in a cell, worked out from the view's font and current
// column width without painting; non-price cells come back unchanged.
QString frmPricePreview::ShownCell(int row, int column) const
{
    const QModelIndex index = model_->index(row, column);
    const QString text = index.data().toString();
    const QVariant value = index.data(kValueRole);
    return value.isValid()
        ? FittedPrice(text, value.toDouble(), grdMatched->fontMetrics(), grdMatched->columnWidth(column), fmt_)
        : text;
}

void frmPricePreview::DecimalChosen(char mark)
{
    // With no callback, a click changes nothing.
    if (!readAgain_)
        return;
    try {
        preview_ = readAgain_(mark);
    } catch (const Failure&) {
        // The text was read once already: a second reading fails as the first did not.
        return;
    }
    // Both buttons are set from the mark just read, so the checked one always matches the preview
    // shown.
    optPoint->setChecked(mark == '.');
    optComma->setChecked(mark == ',');
    ShowPreview();
}

// Centres the window over the owner within the free area. For example, an owner with frame margins
// 8, 31, 8, 8 and this window at 720 x 520 wants a 736 x 559 frame. After FitRect, the frame is
// taken off again for resize, and move places the frame's top left.
void frmPricePreview::PlaceOver(const QWidget& owner)
{
    // The frame the window manager puts around this window, taken to be the owner's:
    // this one is not shown yet. Centred over the owner, within the free area.
    const QRect outer = owner.frameGeometry();
    const QRect inner = owner.geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
        outer.bottom() - inner.bottom());
    const QSize framed = size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QRect wanted(outer.center() - QPoint(framed.width() / 2, framed.height() / 2), framed);
    const QRect placed = FitRect(wanted, FreeAreaFor(outer));
    resize(placed.width() - frame.left() - frame.right(), placed.height() - frame.top() - frame.bottom());
    move(placed.topLeft());
    KeepOnScreen(this);
}

// The preview is moved out before the window closes, since the dialog is deleted after this event.
void frmPricePreview::cmdApply_Click()
{
    // The window goes first: what applying shows (a message) finds no modal
    // preview in its way. Closed here, it is deleted once this event is done.
    const ApplyPrices apply = apply_;
    const priceimport::Preview preview = std::move(preview_);
    // The view is detached because model_ still points at preview_.matched, which the move has
    // just left in a moved-from state.
    grdMatched->setModel(nullptr);
    accept();
    // An empty apply callback leaves the read prices unused.
    if (apply)
        apply(preview);
}

} // namespace brenta::ui
