#pragma once

// The preview of prices pasted or imported from a spreadsheet: the items matched
// with their old and new price, the names that match no item, the lines that
// could not be read and those a later line replaced, with the separator and the
// decimal convention the reader decided on. Where the decimal mark is a guess (no
// figure shows it beyond doubt, one reads either way) the player chooses it, seeing
// what each reading makes of the first such price, before "Apply" can be pressed.
// "Apply" hands the preview to the caller and closes; "Cancel", Escape and the
// close box change nothing. It keeps its owner waiting (modal) and is deleted when
// closed.

#include <QDialog>

#include <functional>

#include "base/Numbers.h"
#include "calc/PriceImport.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableView;

namespace brenta::ui {

class MatchedModel;

class frmPricePreview : public QDialog {
    Q_OBJECT
public:
    enum Column { ColLine, ColItem, ColTypeId, ColOldPrice, ColNewPrice, Columns };
    using ApplyPrices = std::function<void(const priceimport::Preview&)>;
    // The same table read again with the decimal mark the player chose.
    using ReadAgain = std::function<priceimport::Preview(char decimalMark)>;

    // source names where the table came from ("the clipboard", a file's name); the
    // prices are shown in fmt's convention; apply is called on "Apply" only;
    // readAgain serves the choice of the decimal mark (without it, no choice).
    frmPricePreview(QWidget* owner, priceimport::Preview preview, const NumberFormat& fmt, const QString& source,
        ApplyPrices apply, ReadAgain readAgain = {});

    // Placed over its owner, as large as it asks within the free area of the
    // owner's screen (ui/main/Placement), before it is shown.
    void PlaceOver(const QWidget& owner);

    // What a cell of the matched table shows at its column's width now: a price
    // whole, or its short form where the column is too narrow for it.
    QString ShownCell(int row, int column) const;

    QLabel* lblSummary = nullptr;
    QGroupBox* fraDecimal = nullptr;
    QRadioButton* optPoint = nullptr;
    QRadioButton* optComma = nullptr;
    QTableView* grdMatched = nullptr;
    QListWidget* lstUnknown = nullptr;
    QListWidget* lstUnreadable = nullptr;
    QListWidget* lstReplaced = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void ShowPreview();
    void FitColumns();
    void DecimalChosen(char mark);
    void cmdApply_Click();

    priceimport::Preview preview_;
    NumberFormat fmt_;
    QString source_;
    ApplyPrices apply_;
    ReadAgain readAgain_;
    MatchedModel* model_ = nullptr;
};

// The summary line of a preview: how many prices change, what matched nothing or
// could not be read, and how the table was read.
QString PreviewSummary(const priceimport::Preview& preview, const QString& source);

} // namespace brenta::ui
