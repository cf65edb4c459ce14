// The production project window, reached as a player reaches it: "Add to Project"
// and "Production Project" in the Tools menu, its tables typed into, the stock
// pasted from the clipboard, the shopping list ticked, copied and saved.

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTreeWidget>
#include <QUndoStack>

#include "calc/BuildPlan.h"
#include "calc/Sheet.h"
#include "storage/ProjectFile.h"
#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/Mnemonics.h"
#include "ui/windows/frmBuildPlan.h"
#include "ui/windows/frmProject.h"

using namespace brenta;

namespace {

const QString kPlates = QStringLiteral("100mm Reinforced Steel Plates I Blueprint");
constexpr std::int32_t kTritanium = 34;
constexpr std::int32_t kPyerite = 35;

class ProjectWindow : public test::MainWindowTest {
protected:
    ui::frmProject* Project() const
    {
        return window->findChild<ui::frmProject*>(QStringLiteral("frmProject"), Qt::FindDirectChildrenOnly);
    }

    // Tools, "Production Project": the window, once it has planned.
    ui::frmProject* OpenProjectWindow() const
    {
        window->ControlsForTests().Project->trigger();
        QApplication::processEvents();
        return Project();
    }

    // The plates at prices chosen to show every digit that matters, added to the
    // project with runs as typed on the sheet.
    ui::frmProject& AddPlates(const char* runs)
    {
        SelectBlueprint(kPlates);
        const char* prices[] = {"2.5", "10", "40.25", "150", "1000", "2500.5"};
        for (std::size_t r = 0; r < 6; ++r) {
            QLineEdit* box = window->ControlsForTests().txtPPU[r];
            Type(box, QString::fromStdString(L(prices[r])));
            QTest::keyClick(box, Qt::Key_Return);
        }
        Type(window->ControlsForTests().txtRuns, QString::fromLatin1(runs));
        messages.clear();
        window->ControlsForTests().AddToProject->trigger();
        ui::frmProject* project = Project();
        EXPECT_NE(project, nullptr);
        QApplication::processEvents();
        return *project;
    }

    // Types text into a cell of a table as a player does: select it, type, Enter.
    static void TypeInto(QTableWidget* table, int row, int column, const QString& text)
    {
        // The player's keys go to the window in front.
        table->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(table->window()));
        table->setFocus();
        table->setCurrentCell(row, column);
        const auto open = [table]() -> QLineEdit* {
            for (QLineEdit* box : table->viewport()->findChildren<QLineEdit*>())
                if (box->isVisible() && box->hasFocus())
                    return box;
            return nullptr;
        };
        table->editItem(table->item(row, column));
        QApplication::processEvents(); // the editor made before takes its leave
        // A window that became active late takes the focus, and the editor with it: edit again.
        QLineEdit* editor = open();
        if (!editor) {
            table->editItem(table->item(row, column));
            QApplication::processEvents();
            editor = open();
        }
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }

    // Clicks the check box of a row's cell, where the style draws it.
    static void ClickBox(QTreeWidget* view, QTreeWidgetItem* item, int column)
    {
        view->scrollToItem(item);
        // A column out of view is scrolled to, as the player does.
        const int left = view->header()->sectionPosition(column);
        if (left - view->horizontalScrollBar()->value() + view->columnWidth(column) > view->viewport()->width()
            || left < view->horizontalScrollBar()->value())
            view->horizontalScrollBar()->setValue(left);
        QApplication::processEvents();
        const QRect row = view->visualItemRect(item);
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = column == 0
            ? QRect(row.left(), row.top(), view->header()->sectionViewportPosition(1) - row.left(), row.height())
            : QRect(view->header()->sectionViewportPosition(column), row.top(), view->columnWidth(column),
                row.height());
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        if (!item->text(column).isEmpty()) {
            option.features |= QStyleOptionViewItem::HasDisplay;
            option.text = item->text(column);
        }
        option.displayAlignment = Qt::Alignment(item->textAlignment(column));
        const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
        QApplication::processEvents();
    }

    // Presses Space on a row's first cell, as a player ticks from the keyboard.
    static void SpaceOn(QTreeWidget* view, QTreeWidgetItem* item, int column)
    {
        view->setFocus();
        view->setCurrentItem(item, column);
        QTest::keyClick(view, Qt::Key_Space);
        QApplication::processEvents();
    }

    // The shopping list's row of an item.
    static QTreeWidgetItem* ShoppingRow(const ui::frmProject& project, std::int32_t typeId)
    {
        QTreeWidget* list = project.TestWidgets().lvwShopping;
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            if (list->topLevelItem(r)->data(0, Qt::UserRole).toInt() == typeId)
                return list->topLevelItem(r);
        return nullptr;
    }

    static double NeedOf(const ui::frmProject& project, std::int32_t typeId)
    {
        for (const project::Item& item : project.Result()->items)
            if (item.typeId == typeId)
                return item.need;
        return -1;
    }
};

TEST_P(ProjectWindow, AddToProjectTakesTheShownJobAndOpensTheProject)
{
    Start();
    EXPECT_FALSE(window->ControlsForTests().AddToProject->isEnabled()) << "nothing on display";
    ui::frmProject& project = AddPlates("3");
    ASSERT_EQ(window->Project().jobs.size(), 1U);
    const storage::ProjectJob& job = window->Project().jobs[0];
    EXPECT_EQ(job.runs, 3);
    EXPECT_FALSE(job.ml.has_value()) << "the levels follow the (absent) owned record";
    EXPECT_FALSE(job.pl.has_value());
    QTableWidget* jobs = project.TestWidgets().grdJobs;
    ASSERT_EQ(jobs->rowCount(), 1);
    EXPECT_EQ(jobs->item(0, ui::frmProject::JobBlueprint)->text(), QStringLiteral("1. ") + kPlates);
    EXPECT_EQ(jobs->item(0, ui::frmProject::JobRuns)->text(), QStringLiteral("3"));
    ASSERT_NE(project.Result(), nullptr);
    EXPECT_EQ(project.Result()->jobs.size(), 1U);

    // A level typed on the sheet is the job's own.
    Type(window->ControlsForTests().txtML, QStringLiteral("7"));
    window->ControlsForTests().AddToProject->trigger();
    ASSERT_EQ(window->Project().jobs.size(), 2U);
    EXPECT_EQ(window->Project().jobs[1].ml, 7);
    QApplication::processEvents();
    EXPECT_EQ(jobs->rowCount(), 2);
}

TEST_P(ProjectWindow, EditingRunsReplansAndABadCountIsRefused)
{
    Start();
    ui::frmProject& project = AddPlates("1");
    const double once = NeedOf(project, kTritanium);
    ASSERT_GT(once, 0);
    QTableWidget* jobs = project.TestWidgets().grdJobs;

    TypeInto(jobs, 0, ui::frmProject::JobRuns, QStringLiteral("10"));
    EXPECT_EQ(window->Project().jobs[0].runs, 10);
    QApplication::processEvents();
    EXPECT_GT(NeedOf(project, kTritanium), 9 * once);
    EXPECT_EQ(jobs->item(0, ui::frmProject::JobRuns)->text(), QStringLiteral("10"));

    for (const char* bad : {"0", "abc", "1000001", "-2"}) {
        SCOPED_TRACE(bad);
        TypeInto(jobs, 0, ui::frmProject::JobRuns, QString::fromLatin1(bad));
        EXPECT_EQ(window->Project().jobs[0].runs, 10);
        EXPECT_TRUE(project.TestWidgets().lblStatus->text().contains(QStringLiteral("no run count")));
        QApplication::processEvents();
        EXPECT_EQ(jobs->item(0, ui::frmProject::JobRuns)->text(), QStringLiteral("10")) << "shows what it holds";
    }

    // A level typed for the job, and cleared back to the owned one.
    TypeInto(jobs, 0, ui::frmProject::JobML, QStringLiteral("5"));
    EXPECT_EQ(window->Project().jobs[0].ml, 5);
    TypeInto(jobs, 0, ui::frmProject::JobML, QString());
    EXPECT_FALSE(window->Project().jobs[0].ml.has_value());
}

TEST_P(ProjectWindow, PastedStockTakesWhatItCanAndListsTheRestByLine)
{
    Start();
    ui::frmProject& project = AddPlates("1");
    const double need = NeedOf(project, kTritanium);
    QApplication::clipboard()->setText(QString::fromStdString("Tritanium\t" + L("1,000")
        + "\nNo Such Mineral\t5\nPyerite 12\n\n[Raw] Mexallon;\n")); // line 5: no number
    QTest::mouseClick(project.TestWidgets().cmdPasteStock, Qt::LeftButton);
    QApplication::processEvents();

    const auto& stock = window->Project().stock;
    EXPECT_EQ(stock.at(kTritanium), 1000);
    EXPECT_EQ(stock.at(kPyerite), 12);
    EXPECT_EQ(stock.size(), 2U);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_NE(messages[0].find("Line 2: \"No Such Mineral"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("Line 5: "), std::string::npos) << messages[0];
    EXPECT_EQ(messages[0].find("Line 1:"), std::string::npos);
    EXPECT_EQ(messages[0].find("Line 3:"), std::string::npos);

    // The stock is used first: what is bought is the need less the stock.
    for (const project::Item& item : project.Result()->items)
        if (item.typeId == kTritanium) {
            EXPECT_EQ(item.stockUsed, std::min(need, 1000.0));
            EXPECT_EQ(item.net, std::max(0.0, need - 1000));
        }
    EXPECT_EQ(project.TestWidgets().grdStock->rowCount(), 3) << "two items and the new row";
}

// Every row of the shopping list has a box: a click or Space ticks it, its quantity
// goes into the stock, and the tick is kept with the project, so an item ticked
// before a close can be unticked after it.
TEST_P(ProjectWindow, TickingAnItemMovesItIntoTheStockAndAnUntickTakesItBack)
{
    Start();
    ui::frmProject& project = AddPlates("2");
    QTreeWidget* list = project.TestWidgets().lvwShopping;
    const int before = list->topLevelItemCount();
    ASSERT_GT(before, 1);
    for (int r = 0; r < before; ++r)
        EXPECT_TRUE(list->topLevelItem(r)->data(0, Qt::CheckStateRole).isValid()) << "row " << r << " has a box";
    const std::int32_t typeId = list->topLevelItem(0)->data(0, Qt::UserRole).toInt();
    const double quantity = project.Result()->shopping[0].quantity;
    ClickBox(list, list->topLevelItem(0), 0);
    EXPECT_EQ(window->Project().stock.at(typeId), quantity);
    EXPECT_EQ(window->Project().bought.at(typeId), quantity);
    EXPECT_EQ(project.Result()->shopping.size(), static_cast<std::size_t>(before - 1)) << "the list shrinks";
    // Listed at the end, ticked, to be taken back.
    QTreeWidgetItem* bought = ShoppingRow(project, typeId);
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->checkState(0), Qt::Checked);

    // The second item, ticked from the keyboard.
    const std::int32_t second = list->topLevelItem(0)->data(0, Qt::UserRole).toInt();
    SpaceOn(list, list->topLevelItem(0), 0);
    EXPECT_EQ(window->Project().bought.count(second), 1U);

    // After a close and a start the ticks are still there, and an untick takes back.
    window->close();
    window.reset();
    Start();
    ui::frmProject* again = OpenProjectWindow();
    ASSERT_NE(again, nullptr);
    bought = ShoppingRow(*again, typeId);
    ASSERT_NE(bought, nullptr);
    ASSERT_EQ(bought->checkState(0), Qt::Checked);
    ClickBox(again->TestWidgets().lvwShopping, bought, 0);
    EXPECT_EQ(window->Project().stock.count(typeId), 0U);
    EXPECT_EQ(window->Project().bought.count(typeId), 0U);
    ASSERT_NE(ShoppingRow(*again, typeId), nullptr);
    EXPECT_EQ(ShoppingRow(*again, typeId)->checkState(0), Qt::Unchecked) << "on the list to buy again";
}

TEST_P(ProjectWindow, ShoppingListCopiedAndSavedByteForByte)
{
    Start();
    ui::frmProject& project = AddPlates("1");
    QTest::mouseClick(project.TestWidgets().cmdCopy, Qt::LeftButton);
    const std::string copied = QApplication::clipboard()->text().toStdString();
    // The build plan's own text for the same job: one job and no stock buy the same.
    EXPECT_EQ(copied,
        plan::ShoppingText(plan::Make(plan::Job{IndexOf(kPlates.toStdString()), 1, 0, 0}, 0.0, window->Cat(),
                               pricing::Builders(window->Cat().strBPs), plan::Player{fmt, 0, 0, 1, 1}),
            fmt));
    EXPECT_NE(copied.find(L("2500.5")), std::string::npos) << copied;

    project.SaveShopping(Path("list.csv"));
    const std::string csv = ReadFile("list.csv");
    // The file holds the list shown, byte for byte, in the same text whatever the locale.
    EXPECT_EQ(csv, project::ShoppingCsv(*project.Result()));
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "Item,Quantity,Unit Price,Cost,Jobs");
    EXPECT_NE(csv.find(",2500.50,"), std::string::npos) << "the decimal point whatever the locale: " << csv;
    EXPECT_NE(csv.find("Total,"), std::string::npos) << csv;

    // Never over the program's own files.
    project.SaveShopping(Path("project.dat"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("project.dat"))));
}

TEST_P(ProjectWindow, TheProjectIsRestoredAfterARestartAndWrittenOnlyWhenChanged)
{
    Start();
    ui::frmProject& project = AddPlates("3");
    project.PasteStock("Tritanium\t500\n");
    storage::ProjectData held = window->Project();
    window->close();
    window.reset();
    const std::string saved = ReadFile("project.dat");
    ASSERT_EQ(storage::ReadProject(saved), held);

    Start();
    EXPECT_EQ(window->Project(), held);
    window->ControlsForTests().Project->trigger();
    ASSERT_NE(Project(), nullptr);
    EXPECT_EQ(Project()->TestWidgets().grdJobs->rowCount(), 1);
    // Unchanged: not written again (a different text on disk survives the close).
    WriteFile("project.dat", saved + "\r\n");
    window->close();
    window.reset();
    EXPECT_EQ(ReadFile("project.dat"), saved + "\r\n");
}

// Every typed cell of the window fed what is not its kind: refused with the reason,
// the project unchanged, the status line saying only that; a good edit after it
// replaces the reason. Nothing ends the program, and what is kept can be saved.
TEST_P(ProjectWindow, EveryCellRefusesWhatIsNotItsKind)
{
    Start();
    ui::frmProject& project = AddPlates("2");
    project.PasteStock("Tritanium\t500\n");
    QTableWidget* jobs = project.TestWidgets().grdJobs;
    QTableWidget* stock = project.TestWidgets().grdStock;
    QLabel* status = project.TestWidgets().lblStatus;
    const storage::ProjectData held = window->Project();
    const struct {
        QTableWidget* table;
        int column;
        std::vector<std::string> refused;
    } cells[] = {
        {jobs, ui::frmProject::JobRuns,
            {"nan", "inf", "-inf", "1e999", "-5", "abc", "0", "1000001", L("12.5"), L("1,234.5"), "1e3"}},
        {jobs, ui::frmProject::JobML, {"nan", "inf", "1e999", "abc", L("12.5"), "1e3", "2147483648", "--1"}},
        {jobs, ui::frmProject::JobPL, {"nan", "-inf", L("0.5"), "-2147483649", "x1"}},
        {jobs, ui::frmProject::JobSalePrice, {"nan", "inf", "-inf", "1e999", "-5", "abc", "1e15", "1e300"}},
        {stock, ui::frmProject::StockQuantity, {"nan", "inf", "-5", "abc", "1e15", "1e308"}},
    };
    for (const auto& cell : cells)
        for (const std::string& bad : cell.refused) {
            SCOPED_TRACE(bad);
            TypeInto(cell.table, 0, cell.column, QString::fromStdString(bad));
            EXPECT_EQ(window->Project(), held);
            EXPECT_TRUE(status->text().contains(QStringLiteral("is no"))) << status->text().toStdString();
            QApplication::processEvents();
        }
    // The new row of the stock follows the same rule as the rows above it.
    const int last = stock->rowCount() - 1;
    TypeInto(stock, last, ui::frmProject::StockItem, QStringLiteral("Pyerite"));
    TypeInto(stock, last, ui::frmProject::StockQuantity, QStringLiteral("1e308"));
    EXPECT_EQ(window->Project(), held);
    EXPECT_TRUE(status->text().contains(QStringLiteral("is no quantity"))) << status->text().toStdString();

    // Negative levels are the sheet's, and kept; a good edit says so in place of the refusal.
    TypeInto(jobs, 0, ui::frmProject::JobML, QStringLiteral("-5"));
    EXPECT_EQ(window->Project().jobs[0].ml, -5);
    EXPECT_FALSE(status->text().contains(QStringLiteral("is no"))) << status->text().toStdString();
    TypeInto(jobs, 0, ui::frmProject::JobSalePrice, QString::fromStdString(L("999,999,999,999,999")));
    EXPECT_EQ(window->Project().salePrices.begin()->second, 999999999999999.0);
    TypeInto(stock, 0, ui::frmProject::StockQuantity, QString::fromStdString(L("999999999999999")));
    QApplication::processEvents();
    EXPECT_EQ(stock->item(0, ui::frmProject::StockQuantity)->text().toStdString(), L("999,999,999,999,999"))
        << "grouped, never in powers of ten";
    const storage::ProjectData kept = window->Project();
    messages.clear();
    window->close();
    window.reset();
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(storage::ReadProject(ReadFile("project.dat")), kept);
}

TEST_P(ProjectWindow, ABadProjectFileIsRefusedWithNothingLost)
{
    Start();
    ui::frmProject& project = AddPlates("2");
    const storage::ProjectData held = window->Project();
    WriteFile("other.prj", "Brenta project 1\r\njob{946{2{{\r\nstock{34{lots\r\n");
    project.OpenProject(Path("other.prj"));
    EXPECT_EQ(window->Project(), held);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_NE(messages[0].find("line 3"), std::string::npos) << messages[0];

    // A good one replaces it, once the player says so.
    WriteFile(
        "good.prj", storage::ProjectText(storage::ProjectData{{held.jobs[0]}, {{kTritanium, 7}}, {}, {}, {}}));
    const auto previous = ui::SetQuestionHook([](const QString&, const QString&) { return true; });
    project.OpenProject(Path("good.prj"));
    ui::SetQuestionHook(previous);
    EXPECT_EQ(window->Project().stock.at(kTritanium), 7);
}

// Every way a value enters the project (the main window's boxes, the build plan,
// the project's cells, a paste, Open) keeps what the sheet and the files allow,
// negative levels included, and the project reads back equal after a close.
TEST_P(ProjectWindow, EveryWayInKeepsAProjectThatReadsBackEqual)
{
    Start();
    SelectBlueprint(QStringLiteral("Capital Sensor Mast Blueprint"));
    Type(window->ControlsForTests().txtML, QStringLiteral("-5"));
    window->ControlsForTests().AddToProject->trigger();
    ASSERT_EQ(window->Project().jobs.size(), 1U);
    EXPECT_EQ(window->Project().jobs[0].ml, -5);
    ui::frmProject* project = Project();
    ASSERT_NE(project, nullptr);
    QApplication::processEvents();
    QTableWidget* jobs = project->TestWidgets().grdJobs;
    TypeInto(jobs, 0, ui::frmProject::JobPL, QStringLiteral("-3"));
    TypeInto(jobs, 0, ui::frmProject::JobSalePrice, QString::fromStdString(L("1234.56789012345678")));
    QApplication::clipboard()->setText(QString::fromStdString("Tritanium\t" + L("1.23456789012345678") + "\n"));
    QTest::mouseClick(project->TestWidgets().cmdPasteStock, Qt::LeftButton);
    ASSERT_EQ(window->Project().jobs[0].pl, -3);
    ASSERT_EQ(window->Project().stock.size(), 1U);

    // A sale price typed in the build plan for a product the catalogue lists as no item.
    SelectBlueprint(QStringLiteral("Zenithar Blueprint"));
    window->ControlsForTests().BuildPlan->trigger();
    auto* plan = window->findChild<ui::frmBuildPlan*>(QStringLiteral("frmBuildPlan"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(plan, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return plan->Plan().has_value(); }));
    Type(plan->TestWidgets().txtSalePrice, QStringLiteral("60000000000"));
    ASSERT_EQ(window->Project().salePrices.count(831), 1U) << "kept by the blueprint's own type ID";
    plan->close();

    // Open: a file with negative levels replaces the project once the player says yes.
    WriteFile("other.prj", "Brenta project 1\r\njob{17620{2{-7{-1\r\njob{831{1{{\r\nstock{34{0.1\r\n");
    const auto previous = ui::SetQuestionHook([](const QString&, const QString&) { return true; });
    project->OpenProject(Path("other.prj"));
    ui::SetQuestionHook(previous);
    ASSERT_EQ(window->Project().jobs.size(), 2U);
    EXPECT_EQ(window->Project().jobs[0].ml, -7);
    TypeInto(jobs, 1, ui::frmProject::JobSalePrice, QStringLiteral("70000000000"));
    ASSERT_EQ(window->Project().salePrices.count(831), 1U)
        << project->TestWidgets().lblStatus->text().toStdString();
    EXPECT_EQ(window->Project().salePrices.at(831), 70000000000.0) << "the project's cell prices a ship too";

    const storage::ProjectData held = window->Project();
    messages.clear();
    window->close();
    window.reset();
    Start();
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(window->Project(), held);

    // The build plan of the ship opens again with the price typed for it.
    SelectBlueprint(QStringLiteral("Zenithar Blueprint"));
    window->ControlsForTests().BuildPlan->trigger();
    plan = window->findChild<ui::frmBuildPlan*>(QStringLiteral("frmBuildPlan"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(plan, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return plan->Plan().has_value(); }));
    EXPECT_EQ(plan->Plan()->productPrice, 70000000000.0);
}

// A job naming a blueprint the catalogue does not hold is said at start with its
// line, kept in its row with the reason, and every other job planned.
TEST_P(ProjectWindow, AJobWhoseBlueprintIsGoneIsKeptAndTheOthersPlanned)
{
    const std::string file = "Brenta project 1\r\njob{30908{1{{\r\njob{11294{2{{\r\n";
    WriteFile("project.dat", file);
    Start();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_NE(messages[0].find("line 2 names blueprint 30908"), std::string::npos) << messages[0];
    ui::frmProject* project = OpenProjectWindow();
    ASSERT_NE(project, nullptr);
    QTableWidget* jobs = project->TestWidgets().grdJobs;
    ASSERT_EQ(jobs->rowCount(), 2);
    EXPECT_TRUE(jobs->item(0, ui::frmProject::JobBlueprint)->data(Qt::DecorationRole).isValid()) << "marked";
    EXPECT_TRUE(jobs->item(0, ui::frmProject::JobBlueprint)->toolTip().contains(QStringLiteral("Not planned")));
    EXPECT_FALSE(jobs->item(1, ui::frmProject::JobBlueprint)->data(Qt::DecorationRole).isValid());
    ASSERT_NE(project->Result(), nullptr);
    EXPECT_FALSE(project->Result()->shopping.empty()) << "the plates are planned";
    EXPECT_EQ(project->Result()->totals.plannedJobs, 1U);
    window->close();
    window.reset();
    EXPECT_EQ(ReadFile("project.dat"), file) << "the job stays in the file";
}

// With stock, every item is built or bought once, and the plan shown agrees with
// itself: a bought part's materials are not on the list, and what stock and
// sharing saved is never below 0.
TEST_P(ProjectWindow, StockNeverTurnsAChoiceAgainstItself)
{
    WriteFile("matprices.dat", "11492{" + L("40210.11") + "\r\n");
    WriteFile("skills.dat", "0,0,0,0\r\n");
    WriteFile("project.dat", "Brenta project 1\r\njob{1509{1{{\r\nstock{36{47\r\n");
    Start();
    ui::frmProject* project = OpenProjectWindow();
    ASSERT_NE(project, nullptr);
    const project::Result* r = project->Result();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->totals.saved);
    EXPECT_GE(*r->totals.saved, 0);
    EXPECT_FALSE(
        project->TestWidgets().lblTotals->text().contains(QStringLiteral("Saved by sharing and stock: -")));
    for (const project::Item& item : r->items) {
        if (item.build)
            continue;
        for (const std::size_t m : item.materials)
            EXPECT_TRUE(r->items[m].need > 0 || ShoppingRow(*project, r->items[m].typeId) == nullptr)
                << r->items[m].name << " listed under bought " << item.name;
    }
}

// Each job's rows show that job's own need and cost, 0 under a bought parent; the
// whole project's figures are in the row's tool tip; the shopping list names only
// the jobs that need an item.
TEST_P(ProjectWindow, EachJobsRowsShowItsOwnShare)
{
    WriteFile("project.dat", "Brenta project 1\r\njob{831{1{{\r\njob{17620{2{{\r\njob{17620{3{{\r\n");
    Start();
    ui::frmProject* project = OpenProjectWindow();
    ASSERT_NE(project, nullptr);
    const project::Result* r = project->Result();
    ASSERT_NE(r, nullptr);
    QTreeWidget* tree = project->TestWidgets().tvwPlan;
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    // The masts' jobs: each top row's need is the job's own.
    for (int j = 1; j < 3; ++j) {
        QTreeWidgetItem* job = tree->topLevelItem(j);
        ASSERT_EQ(job->childCount(), static_cast<int>(r->jobs[static_cast<std::size_t>(j)].materials.size()));
        for (int k = 0; k < job->childCount(); ++k) {
            const double own = r->jobs[static_cast<std::size_t>(j)].materialNeeds[static_cast<std::size_t>(k)];
            EXPECT_EQ(job->child(k)->text(ui::frmProject::TreeQuantity).toStdString(),
                sheet::QuantityCell(own, fmt).text);
            EXPECT_TRUE(
                job->child(k)->toolTip(ui::frmProject::TreeItem).contains(QStringLiteral("Whole project")));
        }
    }
    // The ship's mast, bought: its rows below show 0, and the list no longer names the ship for them.
    QTreeWidgetItem* ship = tree->topLevelItem(0);
    QTreeWidgetItem* mast = nullptr;
    for (int k = 0; k < ship->childCount(); ++k)
        if (ship->child(k)->text(ui::frmProject::TreeItem).contains(QStringLiteral("Capital Sensor Mast")))
            mast = ship->child(k);
    ASSERT_NE(mast, nullptr);
    ASSERT_GT(mast->childCount(), 0);
    // Pinned to buy, with a click or two.
    ClickBox(tree, mast, ui::frmProject::TreeBuild);
    if (mast->checkState(ui::frmProject::TreeBuild) == Qt::Checked)
        ClickBox(tree, mast, ui::frmProject::TreeBuild);
    ASSERT_EQ(mast->checkState(ui::frmProject::TreeBuild), Qt::Unchecked);
    for (int k = 0; k < mast->childCount(); ++k)
        EXPECT_EQ(mast->child(k)->text(ui::frmProject::TreeQuantity), QStringLiteral("0"));
    for (const project::ShoppingItem& entry : project->Result()->shopping) {
        if (entry.name.find("Heat Shield") != std::string::npos) {
            EXPECT_EQ(entry.jobs, (std::vector<std::size_t>{1, 2})) << "only the masts' jobs need the tiles";
        }
    }

    // Cheapest forgets the flip.
    ASSERT_FALSE(window->Project().flips.empty());
    QTest::mouseClick(project->TestWidgets().cmdCheapest, Qt::LeftButton);
    EXPECT_TRUE(window->Project().flips.empty());
    // Two of three jobs priced: the totals count those and say so.
    TypeInto(project->TestWidgets().grdJobs, 1, ui::frmProject::JobSalePrice, QStringLiteral("10000000"));
    QApplication::processEvents();
    ASSERT_TRUE(project->Result()->totals.revenue);
    EXPECT_TRUE(project->TestWidgets().lblTotals->text().contains(QStringLiteral("jobs priced")))
        << project->TestWidgets().lblTotals->text().toStdString();
}

// Every change can be taken back from the Edit menu or with Ctrl+Z, and done again
// with Ctrl+Shift+Z; the menu names the step.
TEST_P(ProjectWindow, EveryChangeCanBeUndoneAndRedone)
{
    Start();
    ui::frmProject& project = AddPlates("2");
    project.PasteStock("Tritanium\t500\n");
    const storage::ProjectData before = window->Project();
    QTableWidget* jobs = project.TestWidgets().grdJobs;
    jobs->setCurrentCell(0, ui::frmProject::JobBlueprint);
    QTest::mouseClick(project.TestWidgets().cmdRemove, Qt::LeftButton);
    ASSERT_TRUE(window->Project().jobs.empty());
    EXPECT_TRUE(project.TestWidgets().Undo->text().startsWith(QStringLiteral("&Undo Remove 1.")))
        << project.TestWidgets().Undo->text().toStdString();
    project.activateWindow();
    QTest::keyClick(jobs, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->Project(), before);
    QTest::keyClick(jobs, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(window->Project().jobs.empty());
    project.TestWidgets().Undo->trigger(); // Edit, Undo
    EXPECT_EQ(window->Project(), before);

    QTest::mouseClick(project.TestWidgets().cmdClearStock, Qt::LeftButton);
    EXPECT_TRUE(window->Project().stock.empty());
    QTest::keyClick(jobs, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->Project(), before);
    QApplication::processEvents();
    ClickBox(project.TestWidgets().lvwShopping, project.TestWidgets().lvwShopping->topLevelItem(0), 0);
    EXPECT_FALSE(window->Project().bought.empty());
    QTest::keyClick(jobs, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->Project(), before);
    EXPECT_TRUE(project.TestWidgets().lblStatus->text().startsWith(QStringLiteral("Undone: Tick")));
}

// The window's buttons and menu take Alt letters, none twice.
TEST_P(ProjectWindow, ButtonsAndMenuHaveTheirOwnAltLetters)
{
    Start();
    ui::frmProject& project = AddPlates("1");
    EXPECT_EQ(test::ClashingMnemonics(project), std::vector<std::string>{});
    for (const QPushButton* button : project.findChildren<QPushButton*>())
        EXPECT_FALSE(test::MnemonicLetter(button->text()).isNull()) << button->text().toStdString();
    for (const QAction* entry : project.TestWidgets().mnuBar->actions()) {
        EXPECT_FALSE(test::MnemonicLetter(entry->text()).isNull()) << entry->text().toStdString();
        EXPECT_EQ(test::ClashingMnemonics(*entry->menu()), std::vector<std::string>{});
    }
}

// The window opens at a size where the shopping list's columns and the tree's first
// columns show whole.
TEST_P(ProjectWindow, OpensWithItsColumnsWhole)
{
    WriteFile("project.dat", "Brenta project 1\r\njob{831{1{{\r\njob{17620{2{{\r\nstock{34{250000\r\n");
    Start();
    ui::frmProject* project = OpenProjectWindow();
    ASSERT_NE(project, nullptr);
    const QRect free = project->screen()->availableGeometry();
    const auto whole = [&](QTreeWidget* view, int last) {
        int used = 0;
        for (int c = 0; c <= last; ++c) {
            EXPECT_GE(view->columnWidth(c), view->header()->sectionSizeHint(c)) << "column " << c << " cut";
            used += view->columnWidth(c);
        }
        return used <= view->viewport()->width();
    };
    if (project->width() < free.width() - 40) { // a screen that leaves room for them
        EXPECT_TRUE(whole(project->TestWidgets().lvwShopping, ui::frmProject::ShopCost));
        EXPECT_TRUE(whole(project->TestWidgets().tvwPlan, ui::frmProject::TreeRuns));
    }
}

BRENTA_BOTH_LOCALES(ProjectWindow);

} // namespace
