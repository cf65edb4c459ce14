/*
 * Builds and paints the material grid: frames made under one client widget, columns of cells
 * striped by row, and at most one selected row drawn navy. SetClient must come before AddFrame, as
 * each frame is made a child of client_. Each column given to AddColumn is kept in columns_ with
 * its Selection, and ShowRows and the highlighting walk that list; frames_ lets ShowRows and
 * SetFrameHeight resize every frame at once. The selection is one optional index, selected_, which
 * HighlightRow, UnhighlightRow, ClickRow and ClearSelection keep in step with the colours painted.
 */
#include "ui/main/MaterialGrid.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include <algorithm>
#include <string>

#include "base/Failure.h"
#include "base/Numbers.h"
#include "ui/main/Look.h"

namespace brenta::ui {

namespace {

// The colours of a column's cells, made once per stripe from the palette its first
// cell inherits: the cells share them instead of each copying and setting a palette
// twice. A text box paints its field with the Base role, a label with Window.
struct StripePalettes {
    QPalette even;
    QPalette odd;

    // The text colour goes into both text roles before the copy, so the two palettes differ only
    // in their background.
    StripePalettes(const QWidget* firstCell, const QColor& textColour)
    {
        even = firstCell->palette();
        even.setColor(QPalette::WindowText, textColour);
        even.setColor(QPalette::Text, textColour);
        odd = even;
        even.setColor(QPalette::Window, MaterialGrid::Stripe(0));
        odd.setColor(QPalette::Window, MaterialGrid::Stripe(1));
        // Only a text box gets its Base striped; a label is painted with Window alone.
        if (qobject_cast<const QLineEdit*>(firstCell)) {
            even.setColor(QPalette::Base, MaterialGrid::Stripe(0));
            odd.setColor(QPalette::Base, MaterialGrid::Stripe(1));
        }
    }

    // Auto fill makes the cell paint its palette's Window colour behind itself, so the stripe
    // shows instead of the frame behind it.
    void Paint(QWidget* cell, int row) const
    {
        cell->setPalette(row % 2 == 0 ? even : odd);
        cell->setAutoFillBackground(true);
    }
};

} // namespace

int MaterialGrid::FrameTwips(std::int16_t maxIndex)
{
    // maxIndex 9 gives (9 + 1) × 240 + 375 = 2775 twips; -1, no row, gives 375. All 25 rows take
    // kFullFrameHeight, 6615, not the 6375 the rule gives.
    return maxIndex == kRows - 1
        ? kFullFrameHeight
        : numbers::Add16(numbers::Mul16(numbers::Add16(maxIndex, 1), kRowPitch), kFrameMargin);
}

QColor MaterialGrid::Stripe(int row) { return BgrColour(row % 2 == 0 ? Colour::StripeEven : Colour::StripeOdd); }

void MaterialGrid::SetClient(QWidget* client, int bottomMarginTwips)
{
    client_ = client;
    bottomMarginTwips_ = bottomMarginTwips;
}

QGroupBox* MaterialGrid::AddFrame(
    const QString& name, const QString& caption, const QString& toolTip, int left, int width)
{
    auto* frame = new QGroupBox(caption, client_);
    frame->setObjectName(name);
    frame->setGeometry(TwipRect(left, 0, width, kDesignFrameHeight));
    if (!toolTip.isEmpty())
        frame->setToolTip(toolTip);
    SetBackColour(frame, BgrColour(Colour::Grey));
    frames_.push_back(frame);
    return frame;
}

QLabel* MaterialGrid::MakeCell(
    QWidget* frame, const QString& name, const QString& text, Qt::Alignment align, int row, int left, int width)
{
    auto* cell = new QLabel(text, frame);
    cell->setObjectName(name);
    cell->setGeometry(TwipRect(left, RowTop(row), width, kCellHeight));
    // Plain text keeps a name holding "<" from being read as markup. RowTop(0) is 240, leaving one
    // pitch above the first row for the caption.
    cell->setTextFormat(Qt::PlainText);
    cell->setAlignment(align);
    cell->setIndent(kCellIndentPx);
    return cell;
}

void MaterialGrid::AddColumn(const Column& cells, unsigned textColour, Selection selection)
{
    // Every cell is used, so none may be null; the first cell's kind decides the palettes for the
    // whole column.
    const StripePalettes stripes(cells[0], BgrColour(textColour));
    for (int row = 0; row < kRows; ++row)
        stripes.Paint(cells[static_cast<std::size_t>(row)], row);
    columns_.push_back({cells, selection});
}

MaterialGrid::LabelColumn MaterialGrid::AddLabelColumn(QWidget* frame, const char* name, const QString& text,
    Qt::Alignment align, int left, int width, unsigned textColour)
{
    // The labels are also copied into a plain widget column for AddColumn; the typed array
    // returned is what RowIn searches.
    LabelColumn labels{};
    Column cells{};
    for (int row = 0; row < kRows; ++row) {
        const auto i = static_cast<std::size_t>(row);
        labels[i] = MakeCell(
            frame, QString::fromLatin1(name) + '_' + QString::number(row), text, align, row, left, width);
        cells[i] = labels[i];
    }
    AddColumn(cells, textColour);
    return labels;
}

std::optional<std::int16_t> MaterialGrid::RowIn(const LabelColumn& column, const QObject* cell)
{
    const auto at = std::find(column.begin(), column.end(), cell);
    if (at == column.end())
        return std::nullopt;
    return static_cast<std::int16_t>(at - column.begin());
}

int MaterialGrid::ShowRows(std::int16_t maxIndex)
{
    // maxIndex -1 hides every row and 24 shows all.
    for (const Entry& column : columns_) {
        for (int r = 0; r < kRows; ++r)
            column.cells[static_cast<std::size_t>(r)]->setVisible(r <= maxIndex);
    }
    const int frameTwips = FrameTwips(maxIndex);
    // The grid scrolls rather than hide its last rows on a screen too low for them.
    SetFrameHeight(frameTwips);
    return frameTwips;
}

void MaterialGrid::SetFrameHeight(int frameTwips) const
{
    for (QGroupBox* frame : frames_)
        frame->setFixedHeight(TwipsToPixels(frameTwips));
    // Without a client only the frames change.
    if (client_)
        client_->setFixedHeight(TwipsToPixels(frameTwips + bottomMarginTwips_));
}

void MaterialGrid::Paint(std::int16_t r, bool highlighted) const
{
    if (r < 0 || r >= kRows)
        throw Failure("No grid row " + std::to_string(r));
    const QColor colour = highlighted ? BgrColour(Colour::Navy) : Stripe(r);
    for (const Entry& column : columns_) {
        // When highlighting, columns that keep their stripe are left as they are; when
        // unhighlighting, every column gets its stripe back.
        if (!highlighted || column.selection == Selection::Highlighted)
            SetBackColour(column.cells[static_cast<std::size_t>(r)], colour);
    }
}

void MaterialGrid::HighlightRow(std::int16_t r)
{
    // Paint throws for a row outside the grid before the selection changes; selecting the row
    // already selected only repaints it.
    Paint(r, true);
    if (selected_ && *selected_ != r)
        UnhighlightRow(*selected_);
    selected_ = r;
}

void MaterialGrid::UnhighlightRow(std::int16_t r)
{
    Paint(r, false);
    // Unhighlighting a row that is not selected leaves the selection as it is.
    if (selected_ == r)
        selected_.reset();
}

void MaterialGrid::ClickRow(std::int16_t r)
{
    if (selected_ == r)
        UnhighlightRow(r);
    else
        HighlightRow(r);
}

void MaterialGrid::ClearSelection()
{
    // UnhighlightRow resets selected_.
    if (selected_)
        UnhighlightRow(*selected_);
}

} // namespace brenta::ui
