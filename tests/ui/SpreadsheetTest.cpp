// Prices to and from spreadsheets through the File menu, and the sheet copied:
// paste, preview, Apply and Cancel; import through the open dialog; the export
// and the copied sheet byte for byte; the program's own names refused.

#include <QAbstractItemModel>
#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>

#include <filesystem>

#include "calc/Job.h"
#include "calc/Sheet.h"
#include "tests/ui/FileDialogDriver.h"
#include "tests/ui/MainWindowFixture.h"
#include "ui/windows/frmContextMenu.h"
#include "ui/windows/frmPricePreview.h"

using namespace brenta;

namespace {

const QString kPlates = QStringLiteral("100mm Reinforced Steel Plates I Blueprint");
constexpr std::size_t kTritanium = 34;
constexpr std::size_t kPyerite = 35;

class Spreadsheet : public test::MainWindowTest {
protected:
    ui::frmPricePreview* Preview() const { return window->findChild<ui::frmPricePreview*>(); }

    // File -> "Paste Prices" with text on the clipboard: the preview, or nullptr.
    ui::frmPricePreview* Paste(const std::string& text)
    {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        window->ControlsForTests().PastePrices->trigger();
        return Preview();
    }

    static QStringList Lines(const QListWidget* list)
    {
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }

    static std::string Cell(const ui::frmPricePreview* p, int row, int column)
    {
        const QAbstractItemModel* model = p->grdMatched->model();
        return model->data(model->index(row, column)).toString().toStdString();
    }

    // Closes the preview window's way, and lets it go.
    static void Click(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // File -> "Export Prices…", the name typed, then "Save".
    void Export(const QString& name)
    {
        window->ControlsForTests().ExportPrices->trigger();
        QDialog* dialog = test::ShownDialog("frmSave");
        ASSERT_NE(dialog, nullptr);
        test::TypeName(*dialog, name);
        test::Press(*dialog, "cmdSave");
    }

    // File -> "Import Prices…", the file picked, then "Open": the preview, or nullptr.
    ui::frmPricePreview* Import(const QString& name)
    {
        window->ControlsForTests().ImportPrices->trigger();
        QDialog* dialog = test::ShownDialog("frmOpen");
        if (!dialog)
            return nullptr;
        test::Pick(*dialog, name);
        test::Press(*dialog, "cmdOpen");
        return Preview();
    }

    std::string BuildCost() const { return window->ControlsForTests().lblBuildCost->text().toStdString(); }
};
BRENTA_BOTH_LOCALES(Spreadsheet);

} // namespace

TEST_P(Spreadsheet, APastedListIsPreviewedAndOnlyApplyChangesThePrices)
{
    ui::frmMain& w = Start();
    SelectBlueprint(kPlates);
    const SlotTable<double> before = w.Cat().dblPrices;
    const std::string cost = BuildCost();
    const QString shownPrice = w.ControlsForTests().txtPPU[0]->text();
    // A spreadsheet's two columns with a header, decimal commas whatever the locale.
    const std::string pasted = "Item\tPrice\ntritanium\t7,25\n[Raw] Pyerite\t1.234,5\nNothing\t1\nMexallon\tabc\n";

    ui::frmPricePreview* preview = Paste(pasted);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_NE(preview->lblSummary->text().indexOf(QStringLiteral("a decimal comma (as the figures show)")), -1)
        << preview->lblSummary->text().toStdString();
    ASSERT_EQ(preview->grdMatched->model()->rowCount(), 2);
    EXPECT_EQ(Cell(preview, 0, ui::frmPricePreview::ColItem), "[Raw] Tritanium");
    EXPECT_EQ(Cell(preview, 0, ui::frmPricePreview::ColOldPrice), "2");
    EXPECT_EQ(Cell(preview, 0, ui::frmPricePreview::ColNewPrice), L("7.25"));
    EXPECT_EQ(Cell(preview, 1, ui::frmPricePreview::ColNewPrice), L("1234.5"));
    EXPECT_EQ(Lines(preview->lstUnknown), QStringList{QStringLiteral("Line 4: Nothing")});
    EXPECT_EQ(Lines(preview->lstUnreadable), QStringList{QStringLiteral("Line 5: \"abc\" is not a price")});

    // Cancel: nothing changed, the sheet as it was.
    Click(preview->cmdCancel);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(w.Cat().dblPrices, before);
    EXPECT_EQ(w.ControlsForTests().txtPPU[0]->text(), shownPrice);
    EXPECT_EQ(BuildCost(), cost);

    // Apply: the prices in use change, the shown sheet follows them.
    preview = Paste(pasted);
    ASSERT_NE(preview, nullptr);
    Click(preview->cmdApply);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(w.Cat().dblPrices[kTritanium], 7.25);
    EXPECT_EQ(w.Cat().dblPrices[kPyerite], 1234.5);
    SlotTable<double> expected = before;
    expected.Set(kTritanium, 7.25);
    expected.Set(kPyerite, 1234.5);
    EXPECT_EQ(w.Cat().dblPrices, expected);
    EXPECT_EQ(w.ControlsForTests().txtPPU[0]->text().toStdString(), L("7.25"));
    EXPECT_EQ(w.ControlsForTests().txtPPU[1]->text().toStdString(), L("1234.5"));
    EXPECT_NE(BuildCost(), cost);
    EXPECT_EQ(BuildCost(), *sheet::Compute(job::SheetInput(w.CurrentJob(), w.Cat(), fmt)).buildCost);
    EXPECT_TRUE(messages.empty());

    // The prices file at close holds the applied prices.
    w.close();
    const std::string saved = ReadFile("matprices.dat");
    EXPECT_NE(saved.find("\r\n34{" + L("7.25") + "\r\n35{" + L("1234.5") + "\r\n"), std::string::npos);
}

TEST_P(Spreadsheet, AFileIsImportedThroughTheOpenDialog)
{
    WriteFile("market.csv", "Name,Type ID,Price\r\n\"Tritanium\",34,\"3.5\"\r\nPyerite,35,-2\r\n");
    ui::frmMain& w = Start();
    w.ControlsForTests().ImportPrices->trigger();
    QDialog* dialog = test::ShownDialog("frmOpen");
    ASSERT_NE(dialog, nullptr);
    test::Pick(*dialog, QStringLiteral("market.csv"));
    test::Press(*dialog, "cmdOpen");
    ui::frmPricePreview* preview = Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->grdMatched->model()->rowCount(), 1);
    EXPECT_EQ(Lines(preview->lstUnreadable), QStringList{QStringLiteral("Line 3: the price -2 is negative")});
    Click(preview->cmdApply);
    EXPECT_EQ(w.Cat().dblPrices[kTritanium], 3.5);
    EXPECT_EQ(w.Cat().dblPrices[kPyerite], 8); // refused on its line

    // The other readers of the open dialog keep their own modes.
    w.ControlsForTests().PurchasedBPList->trigger();
    dialog = test::ShownDialog("frmOpen");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(test::Entries(*dialog).contains(QStringLiteral("market.csv")));
    test::Press(*dialog, "cmdCancel");

    // Nothing to read: said, and no preview.
    messages.clear();
    EXPECT_EQ(Paste(" \n\t\n"), nullptr);
    EXPECT_EQ(messages, std::vector<std::string>{"There are no prices in the clipboard, so no price changed."});
}

TEST_P(Spreadsheet, TheExportIsCsvWithADecimalPointWhateverTheLocale)
{
    ui::frmMain& w = Start();
    ui::frmPricePreview* preview = Paste("Tritanium\t1234.5\nPyerite\t0.0001\n");
    ASSERT_NE(preview, nullptr);
    Click(preview->cmdApply);
    Export(QStringLiteral("out.csv"));
    EXPECT_EQ(messages, std::vector<std::string>{"Exported successfully."});
    const std::string csv = ReadFile("out.csv");
    EXPECT_TRUE(csv.starts_with("Name,Type ID,Price\r\n"
                                "[Item] Teshite,18,0\r\n"
                                "[Item] Quorzite,22,0\r\n"
                                "[Item] Lustrous Zarcite,26,0\r\n"
                                "[Raw] Tritanium,34,1234.5\r\n"
                                "[Raw] Pyerite,35,0.0001\r\n"
                                "[Raw] Mexallon,36,"))
        << csv.substr(0, 200);
    EXPECT_TRUE(csv.ends_with("\r\n"));
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 914);
    EXPECT_EQ(csv.find(';'), std::string::npos);

    // Read back, it changes nothing.
    preview = Paste(csv);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->grdMatched->model()->rowCount(), 913);
    EXPECT_TRUE(preview->lstUnknown->count() == 0 && preview->lstUnreadable->count() == 0);
    const SlotTable<double> before = w.Cat().dblPrices;
    Click(preview->cmdApply);
    EXPECT_EQ(w.Cat().dblPrices, before);
}

TEST_P(Spreadsheet, TheExportRefusesTheProgramsOwnNames)
{
    for (const char* own :
        {"brenta", "ownedbps.dat", "skills.dat", "matprices.dat", "brenta.png", "brenta.desktop"})
        WriteFile(own, "keep");
    Start();
    for (const char* own :
        {"brenta", "ownedbps.dat", "skills.dat", "matprices.dat", "brenta.png", "brenta.desktop"}) {
        messages.clear();
        Export(QString::fromUtf8(own));
        ASSERT_EQ(messages.size(), 1u) << own;
        EXPECT_TRUE(
            messages[0].starts_with(std::string(own) + " cannot be used for the prices: Brenta keeps its own"))
            << messages[0];
        EXPECT_EQ(ReadFile(own), "keep");
    }
}

TEST_P(Spreadsheet, CtrlCAndTheContextMenuCopyTheSheetAsColumns)
{
    ui::frmMain& w = Start();
    SelectBlueprint(kPlates);
    Choose(w.ControlsForTests().cboPE, 5);
    Type(w.ControlsForTests().txtRuns, QStringLiteral("2"));
    w.ControlsForTests().Improvements->trigger();
    ui::frmPricePreview* preview = Paste("Tritanium\t2.3\n");
    ASSERT_NE(preview, nullptr);
    Click(preview->cmdApply);
    EXPECT_EQ(
        w.ControlsForTests().txtRuns->text(), QStringLiteral("2")); // applying prices leaves the job as it was
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Numbers without digit groups in the locale's decimal convention.
    const std::string expected = L("Material\tAmount\tWaste\tTotal\tIdeal ML\tImprove At\tUnit Price\tCost\n"
                                   "[Raw] Tritanium\t1352\t136\t1488\t135\t1\t2.3\t3422.4\n"
                                   "[Raw] Pyerite\t406\t40\t446\t40\t1\t8\t3568\n"
                                   "[Raw] Mexallon\t560\t56\t616\t56\t1\t32\t19712\n"
                                   "[Raw] Isogen\t78\t8\t86\t7\t1\t128\t11008\n"
                                   "[Raw] Nocxium\t4\t0\t4\t0\t0\t512\t2048\n"
                                   "[Raw] Zydrine\t2\t0\t2\t0\t0\t2048\t4096\n"
                                   "\n"
                                   "Build Cost (Total)\t43854.4\n"
                                   "Build Cost (Waste)\t3448.8\n"
                                   "Cost Per Unit (Total)\t21927.2\n"
                                   "Cost Per Unit (Waste)\t1724.4\n"
                                   "Efficiency\t92.1357948119%\n"
                                   "Build Time\t0D 0H 20M 0S\n"
                                   "ML Research Time\t0D 0H 0M 0S\n"
                                   "PL Research Time\t0D 0H 0M 0S\n");

    QGuiApplication::clipboard()->clear();
    w.ControlsForTests().cboPE->setFocus();
    QTest::keyClick(w.ControlsForTests().cboPE, Qt::Key_C, Qt::ControlModifier);
    const std::string copied = QGuiApplication::clipboard()->text().toStdString();
    EXPECT_EQ(copied, expected);

    // In a text box with a selection, Ctrl+C copies the selection as ever.
    QLineEdit* price = w.ControlsForTests().txtPPU[0];
    price->setFocus();
    price->selectAll();
    QTest::keyClick(price, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), price->text());
    // Without one, it copies the sheet.
    price->deselect();
    QTest::keyClick(price, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), copied);

    // The context menu's "Copy Sheet" copies the same.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(w.ControlsForTests().lblPrefix[2], Qt::RightButton);
    auto* menu = w.findChild<ui::frmContextMenu*>();
    ASSERT_NE(menu, nullptr);
    QLabel* option = menu->lblContextOption[ui::frmContextMenu::kOptionCopySheet];
    EXPECT_EQ(option->text(), QStringLiteral("Copy Sheet"));
    QTest::mouseClick(option, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), copied);
}

// The program's own export read back in a fresh program of the same locale: every
// price as it was, whatever the locale's mark, and the summary says nothing changes.
TEST_P(Spreadsheet, TheOwnExportReadsBackAsItWasWrittenAndChangesNothing)
{
    WriteFile("matprices.dat", "34{" + L("2.125") + "\r\n");
    ui::frmMain& w = Start();
    ASSERT_EQ(w.Cat().dblPrices[kTritanium], 2.125);
    Export(QStringLiteral("prices.csv"));
    EXPECT_NE(ReadFile("prices.csv").find("\r\n[Raw] Tritanium,34,2.125\r\n"), std::string::npos);
    w.close();

    ui::frmMain& fresh = Start();
    ui::frmPricePreview* preview = Import(QStringLiteral("prices.csv"));
    ASSERT_NE(preview, nullptr);
    const std::string summary = preview->lblSummary->text().toStdString();
    EXPECT_NE(summary.find("0 prices to change (913 as they are already)"), std::string::npos) << summary;
    EXPECT_NE(summary.find("a decimal point (the export format of Brenta's own price files)"), std::string::npos)
        << summary;
    EXPECT_FALSE(preview->fraDecimal->isVisible());
    Click(preview->cmdApply);
    EXPECT_EQ(fresh.Cat().dblPrices[kTritanium], 2.125);
}

// A figure that reads either way never decides alone: the player sees both
// readings of the first such price and chooses before Apply.
TEST_P(Spreadsheet, AGuessedDecimalMarkIsThePlayersToChoose)
{
    ui::frmMain& w = Start();
    ui::frmPricePreview* preview = Paste("Tritanium;2.125\nPyerite;n.a.\n");
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->fraDecimal->isVisible());
    EXPECT_NE(preview->lblSummary->text().indexOf(QStringLiteral("a guess")), -1);
    EXPECT_EQ(preview->optPoint->text().toStdString(),
        "Decimal &point: line 1, Tritanium \"2.125\" is " + L("2.125") + " (now 2)");
    EXPECT_EQ(
        preview->optComma->text().toStdString(), "Decimal c&omma: line 1, Tritanium \"2.125\" is 2125 (now 2)");
    EXPECT_FALSE(preview->cmdApply->isEnabled());

    // A click on the choice's mark, as the player clicks.
    const auto choose = [](QRadioButton* option) {
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(option->height() / 2, option->height() / 2));
    };
    choose(preview->optComma);
    EXPECT_EQ(Cell(preview, 0, ui::frmPricePreview::ColNewPrice), "2125");
    EXPECT_TRUE(preview->cmdApply->isEnabled());
    choose(preview->optPoint);
    EXPECT_EQ(Cell(preview, 0, ui::frmPricePreview::ColNewPrice), L("2.125"));
    EXPECT_NE(preview->lblSummary->text().indexOf(QStringLiteral("a decimal point (as you chose)")), -1);
    Click(preview->cmdApply);
    EXPECT_EQ(w.Cat().dblPrices[kTritanium], 2.125);
}

// What the summary counts and the lines it lists: only prices that change, an even
// split of the figures said as such, a line a later one replaced listed with it.
TEST_P(Spreadsheet, ThePreviewSaysWhatChangesAndWhereEachLineWent)
{
    Start();
    ui::frmPricePreview* preview = Paste("Tritanium\t2\nPyerite\t9,5\nMexallon\t3.5\ntritanium\t4\n");
    ASSERT_NE(preview, nullptr);
    const std::string summary = preview->lblSummary->text().toStdString();
    // One of the two figures with a mark is refused under the other: two prices change.
    EXPECT_NE(summary.find("2 prices to change"), std::string::npos) << summary;
    EXPECT_NE(summary.find("as many figures show a point as a comma"), std::string::npos) << summary;
    EXPECT_EQ(
        Lines(preview->lstReplaced), QStringList{QStringLiteral("Line 1: [Raw] Tritanium, replaced by line 4")});
    Click(preview->cmdCancel);

    preview = Paste("Tritanium\t2\n");
    ASSERT_NE(preview, nullptr);
    EXPECT_NE(preview->lblSummary->text().indexOf(QStringLiteral("0 prices to change (1 as it is already)")), -1)
        << preview->lblSummary->text().toStdString();
    EXPECT_FALSE(preview->lstReplaced->isVisible());
    Click(preview->cmdCancel);
}

// The open dialog for a table of prices offers the player's tables, never the
// program's own files.
TEST_P(Spreadsheet, ImportListsNoneOfTheProgramsOwnFiles)
{
    for (const char* own :
        {"brenta", "ownedbps.dat", "skills.dat", "matprices.dat", "brenta.png", "brenta.desktop"})
        WriteFile(own, "keep");
    WriteFile("market.csv", "Tritanium,3\n");
    WriteFile("notes.txt", "Pyerite\t4\n");
    ui::frmMain& w = Start();
    w.ControlsForTests().ImportPrices->trigger();
    QDialog* dialog = test::ShownDialog("frmOpen");
    ASSERT_NE(dialog, nullptr);
    QStringList entries = test::Entries(*dialog);
    entries.removeAll(QStringLiteral("icons"));
    entries.sort();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("market.csv"), QStringLiteral("notes.txt")}));
    test::Press(*dialog, "cmdCancel");

    // The prices file's own reader still lists the prices file.
    w.ControlsForTests().PricesDatFile->trigger();
    dialog = test::ShownDialog("frmOpen");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(test::Entries(*dialog).contains(QStringLiteral("matprices.dat")));
    test::Press(*dialog, "cmdCancel");
}

// Names the catalogue ends with a space match from a paste, which loses it.
TEST_P(Spreadsheet, NamesEndingInASpaceMatch)
{
    ui::frmMain& w = Start();
    ui::frmPricePreview* preview = Paste("[Item] Fulleroferrocene\t7\nMetallofullerene Plating\t8\n");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->lstUnknown->count(), 0);
    Click(preview->cmdApply);
    EXPECT_EQ(w.Cat().dblPrices[16758], 7);
    EXPECT_EQ(w.Cat().dblPrices[16727], 8);
}

// A price is shown whole, or in its short form where the player narrows its
// column; never cut into a smaller-looking number. The tool tip has it whole.
TEST_P(Spreadsheet, APriceIsShownWholeOrInItsShortForm)
{
    Start();
    ui::frmPricePreview* preview = Paste("Tritanium\t123456789012.5\n");
    ASSERT_NE(preview, nullptr);
    const int column = ui::frmPricePreview::ColNewPrice;
    EXPECT_EQ(preview->ShownCell(0, column).toStdString(), L("123456789012.5"));
    const QAbstractItemModel* model = preview->grdMatched->model();
    EXPECT_EQ(
        model->data(model->index(0, column), Qt::ToolTipRole).toString().toStdString(), L("123,456,789,012.5"));

    // The column's right border dragged to the left, as the player narrows it.
    QHeaderView* header = preview->grdMatched->horizontalHeader();
    const int border = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    const int y = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(border, y));
    QTest::mouseMove(header->viewport(), QPoint(border - header->sectionSize(column) / 2, y));
    QTest::mouseRelease(
        header->viewport(), Qt::LeftButton, {}, QPoint(border - header->sectionSize(column) / 2, y));
    const QString shown = preview->ShownCell(0, column);
    EXPECT_LT(header->sectionSize(column),
        preview->grdMatched->fontMetrics().horizontalAdvance(model->index(0, column).data().toString()));
    EXPECT_TRUE(shown.startsWith(QLatin1Char('1')) && shown.endsWith(QStringLiteral("E+11")))
        << shown.toStdString() << " at " << header->sectionSize(column);
    Click(preview->cmdCancel);
}
