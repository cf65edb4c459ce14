#pragma once

// What the parts of the build plan window's implementation share: its colours,
// its money texts and the rows of its two lists, written quietly and told to the
// view once a row.

#include <QBrush>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QString>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "calc/BuildPlan.h"
#include "calc/Sheet.h"
#include "ui/main/QtText.h"
#include "ui/windows/frmBuildPlan.h"

namespace brenta::ui {

namespace planwindow {

// Readable on the grey window: the sheet's bright green and red are meant for black.
inline constexpr unsigned kGain = 0x006000;
inline constexpr unsigned kLoss = 0x0000B0;
inline constexpr unsigned kBlack = 0x000000;
// Items of a bought component: light enough to read on both stripes, yet apart
// from the white of what the job needs (and drawn in italics besides).
inline constexpr unsigned kUnreached = 0xB0B0B0;
// A sale price box whose text is not a price: a pale red field under its black text.
inline constexpr unsigned kRefused = 0xC0C0FF;

// A cell's money: the sheet's money text.
inline QString Money(const plan::Figure& value, const NumberFormat& fmt)
{
    return value ? Q(sheet::MoneyText(*value, fmt)) : Q(std::string(plan::kNotComputed));
}

// A total as the sheet writes its costs, with its short form for a narrow place.
inline void SetCost(PlanLabel* label, const plan::Figure& value, const NumberFormat& fmt)
{
    if (!value) {
        label->SetTexts(Q(std::string(plan::kNotComputed)));
        return;
    }
    label->SetTexts(Q(sheet::CostText(*value, fmt)), Q(plan::ShortCostText(*value, fmt)));
}

} // namespace planwindow

// How the rows of the job look: the others greyed and in italics.
struct RowLook {
    QBrush white;
    QBrush grey;
    QFont italic;
};

namespace planwindow {

// A row of the plan tree. Its figures and whether the job reaches it (its colours
// and face are answered from that one flag) are written without a word to the
// view, which is told once for the row when the row is done: a flip that greys a
// whole branch or changes the product's figures costs each row one change, not
// one for every colour, font and text of every column.
class PlanItem : public QTreeWidgetItem {
public:
    PlanItem(const RowLook& look, const QBrush& name) : look_(look), name_(name) {}

    // Whether the text differs from the one written; a figure column only.
    bool SetFigure(int column, const QString& text)
    {
        QString& figure = figures_[static_cast<std::size_t>(column)];
        if (figure == text)
            return false;
        figure = text;
        changed_ = true;
        return true;
    }

    void SetReached(bool reached)
    {
        if (reached_ != reached) {
            reached_ = reached;
            changed_ = true;
        }
    }

    // The view told once of everything written into the row since the last time.
    void Written()
    {
        if (changed_) {
            changed_ = false;
            emitDataChanged();
        }
    }

    QVariant data(int column, int role) const override
    {
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && column > frmBuildPlan::ColItem
            && column < frmBuildPlan::PlanColumns)
            return figures_[static_cast<std::size_t>(column)];
        if (role == Qt::ForegroundRole)
            return !reached_ ? look_.grey : column == frmBuildPlan::ColItem ? name_ : look_.white;
        if (role == Qt::FontRole && !reached_)
            return look_.italic;
        return QTreeWidgetItem::data(column, role);
    }

    // A level typed into the ML or PL column is kept apart from the figure shown,
    // which only the plan writes, and the view says the row changed in that column.
    void setData(int column, int role, const QVariant& value) override
    {
        if (role == Qt::EditRole && (column == frmBuildPlan::ColML || column == frmBuildPlan::ColPL)) {
            typed_ = value.toString();
            if (QTreeWidget* tree = treeWidget())
                emit tree->itemChanged(this, column);
            return;
        }
        QTreeWidgetItem::setData(column, role, value);
    }

    // The text last typed into the ML or PL column.
    const QString& Typed() const { return typed_; }

private:
    const RowLook& look_;
    QBrush name_; // the kind's colour of the item's name
    std::array<QString, frmBuildPlan::PlanColumns> figures_;
    QString typed_;
    bool reached_ = true;
    bool changed_ = false;
};

// The box a level is typed in. Enter ends the edit here and goes no further: a line
// edit passes Enter on to its parents, and the tree would take it as a flip of the
// row's Build box, whether the level is taken or refused.
class LevelEditor : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        QLineEdit::keyPressEvent(event);
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            event->accept();
    }
};

// The editor of a component's ML or PL in the plan tree, digits only; no other
// column has one.
class LevelDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& /*option*/, const QModelIndex& index) const override
    {
        if (index.column() != frmBuildPlan::ColML && index.column() != frmBuildPlan::ColPL)
            return nullptr;
        auto* editor = new LevelEditor(parent);
        // Framed or not as the style frames a view's editors.
        editor->setFrame(editor->style()->styleHint(QStyle::SH_ItemView_DrawDelegateFrame, nullptr, editor));
        static const QRegularExpression digits(QStringLiteral("[0-9]{0,10}"));
        editor->setValidator(new QRegularExpressionValidator(digits, editor));
        return editor;
    }
    // A row written again while its level is being typed (the plan following the
    // sheet) leaves what the player typed as it is.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (const auto* line = qobject_cast<QLineEdit*>(editor); line && line->isModified())
            return;
        QStyledItemDelegate::setEditorData(editor, index);
    }
};

// A row of the shopping list, written as the plan's rows are: quietly, the view
// told once when the row is done. The name's tool tip is the name itself.
class ShopRow : public QTreeWidgetItem {
public:
    ShopRow()
    {
        for (int c = frmBuildPlan::ShopQuantity; c < frmBuildPlan::ShoppingColumns; ++c)
            setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }

    bool SetText(int column, const QString& text)
    {
        QString& written = texts_[static_cast<std::size_t>(column)];
        if (written == text)
            return false;
        written = text;
        changed_ = true;
        return true;
    }

    void SetNameColour(const QBrush& colour)
    {
        name_ = colour;
        changed_ = true;
    }

    void Written()
    {
        if (changed_) {
            changed_ = false;
            emitDataChanged();
        }
    }

    QVariant data(int column, int role) const override
    {
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && column >= 0
            && column < frmBuildPlan::ShoppingColumns)
            return texts_[static_cast<std::size_t>(column)];
        if (role == Qt::ToolTipRole && column == frmBuildPlan::ShopItem)
            return texts_[0];
        if (role == Qt::ForegroundRole && column == frmBuildPlan::ShopItem)
            return name_;
        return QTreeWidgetItem::data(column, role);
    }

private:
    std::array<QString, frmBuildPlan::ShoppingColumns> texts_;
    QBrush name_;
    bool changed_ = false;
};

} // namespace planwindow

// The number columns of a list kept as wide as their widest text. Each text is
// measured once, when it is written, in the plain and in the italic face (a greyed
// row is drawn in italics, so greying never cuts a figure), and a column is fitted
// again only when its widest text changed: a flip changes a few cells, and asking
// every row again after each change costs many times the change itself. Rows in a
// closed branch count too, so opening one never shows a cut figure.
class ColumnWidths {
public:
    // italic: whether rows of the list may be drawn in italics.
    ColumnWidths(QTreeWidget* view, int firstColumn, bool italic)
        : view_(view), first_(firstColumn), italics_(italic)
    {
    }

    // As many rows as the list holds now, nothing measured.
    void Reset(std::size_t rows)
    {
        const auto columns = static_cast<std::size_t>(view_->columnCount());
        widths_.assign(rows * columns, 0);
        changed_.assign(columns, 1);
        chrome_.assign(columns, -1);
        header_.assign(columns, -1);
        measured_.clear();
        const QFont font = view_->font();
        QFont italic = font;
        italic.setItalic(true);
        plain_.emplace(font);
        italic_.emplace(italic);
    }

    // Rows added at the end or taken from it, the others as measured.
    void Resize(std::size_t rows)
    {
        const auto columns = static_cast<std::size_t>(view_->columnCount());
        if (rows * columns < widths_.size())
            std::fill(changed_.begin(), changed_.end(), 1);
        widths_.resize(rows * columns, 0);
    }

    void Written(std::size_t row, int column, const QString& text)
    {
        if (column < first_ || !plain_)
            return;
        const auto c = static_cast<std::size_t>(column);
        const int width = Measure(text);
        int& measured = widths_[row * changed_.size() + c];
        if (measured != width) {
            measured = width;
            changed_[c] = 1;
        }
    }

    // Fits every column whose widest text changed, as resizing it to its
    // contents would: the widest text with the cell's margins, or the header.
    void Fit()
    {
        const std::size_t columns = changed_.size();
        const std::size_t rows = columns ? widths_.size() / columns : 0;
        for (std::size_t c = static_cast<std::size_t>(first_); c < columns; ++c) {
            if (!changed_[c])
                continue;
            changed_[c] = 0;
            int widest = 0;
            for (std::size_t r = 0; r < rows; ++r)
                widest = std::max(widest, widths_[r * columns + c]);
            const int column = static_cast<int>(c);
            int& header = header_[c];
            if (header < 0)
                header = view_->header()->sectionSizeHint(column);
            int want = header;
            if (widest > 0)
                want = std::max(want, widest + Chrome(c));
            if (view_->columnWidth(column) != want)
                view_->setColumnWidth(column, want);
        }
    }

private:
    // A text's width in the wider of its faces, each text measured once a list:
    // a flip back and forth writes the same texts again.
    int Measure(const QString& text)
    {
        if (text.isEmpty())
            return 0;
        if (const auto known = measured_.constFind(text); known != measured_.cend())
            return *known;
        qreal advance = plain_->horizontalAdvance(text);
        if (italics_)
            advance = std::max(advance, italic_->horizontalAdvance(text));
        const int width = static_cast<int>(std::ceil(advance));
        if (measured_.size() >= kMeasuredLimit)
            measured_.clear();
        measured_.insert(text, width);
        return width;
    }

    static constexpr qsizetype kMeasuredLimit = 4096;

    // What a cell adds to its text's width (margins), as the view's delegate
    // sizes the first row's cell, whose text is plain; measured once a list.
    int Chrome(std::size_t c)
    {
        int& chrome = chrome_[c];
        if (chrome >= 0)
            return chrome;
        const int column = static_cast<int>(c);
        const QModelIndex first = view_->model()->index(0, column);
        const QString text = first.data(Qt::DisplayRole).toString();
        if (text.isEmpty()) // not yet known: the style's own text margins
            return 2 * (view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1);
        chrome = std::max(0,
            view_->sizeHintForIndex(first).width() - static_cast<int>(std::ceil(plain_->horizontalAdvance(text))));
        return chrome;
    }

    QTreeWidget* view_;
    int first_;
    bool italics_;
    QHash<QString, int> measured_; // text to width
    std::vector<int> header_; // by column: the header's width; -1 not yet measured
    std::vector<int> widths_; // by row and column: the text's width in its wider face
    std::vector<char> changed_; // by column: its widest text may have changed
    std::vector<int> chrome_; // by column; -1 not yet measured
    std::optional<QFontMetricsF> plain_;
    std::optional<QFontMetricsF> italic_;
};

} // namespace brenta::ui
