// The production project window, reached as a player reaches it: "Add to Project"
// and "Production Project" in the Tools menu, its tables typed into, the stock
// pasted from the clipboard, the shopping list ticked, copied and saved.

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTableWidget>
#include <QTreeWidget>

#include "calc/BuildPlan.h"
#include "storage/ProjectFile.h"
#include "tests/ui/MainWindowFixture.h"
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
        table->setFocus();
        table->setCurrentCell(row, column);
        table->editItem(table->item(row, column));
        QApplication::processEvents(); // the editor made before takes its leave
        auto* editor = qobject_cast<QLineEdit*>(table->viewport()->focusWidget());
        for (QLineEdit* box : table->viewport()->findChildren<QLineEdit*>())
            if (box->hasFocus())
                editor = box;
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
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

TEST_P(ProjectWindow, TickingAnItemMovesItIntoTheStockAndAnUntickTakesItBack)
{
    Start();
    ui::frmProject& project = AddPlates("2");
    QTreeWidget* list = project.TestWidgets().lvwShopping;
    const int before = list->topLevelItemCount();
    ASSERT_GT(before, 1);
    QTreeWidgetItem* first = list->topLevelItem(0);
    const std::int32_t typeId = first->data(0, Qt::UserRole).toInt();
    const double quantity = project.Result()->shopping[0].quantity;
    first->setCheckState(0, Qt::Checked);
    QApplication::processEvents();
    EXPECT_EQ(window->Project().stock.at(typeId), quantity);
    EXPECT_EQ(project.Result()->shopping.size(), static_cast<std::size_t>(before - 1)) << "the list shrinks";
    // Listed at the end, ticked, to be taken back.
    QTreeWidgetItem* bought = list->topLevelItem(list->topLevelItemCount() - 1);
    ASSERT_EQ(bought->data(0, Qt::UserRole).toInt(), typeId);
    EXPECT_EQ(bought->checkState(0), Qt::Checked);
    bought->setCheckState(0, Qt::Unchecked);
    QApplication::processEvents();
    EXPECT_EQ(window->Project().stock.count(typeId), 0U);
    EXPECT_EQ(project.Result()->shopping.size(), static_cast<std::size_t>(before));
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

// Every typed cell of the window fed what no player should type: nothing ends the
// program, nothing unreadable is kept, and what is kept can still be saved.
TEST_P(ProjectWindow, HostileValuesInEveryCellAreRefusedOrKeptSavable)
{
    Start();
    ui::frmProject& project = AddPlates("2");
    project.PasteStock("Tritanium\t500\n");
    QTableWidget* jobs = project.TestWidgets().grdJobs;
    QTableWidget* stock = project.TestWidgets().grdStock;
    const storage::ProjectData held = window->Project();
    for (const char* bad : {"nan", "inf", "-inf", "1e999", "-5", "abc"}) {
        SCOPED_TRACE(bad);
        const QString text = QString::fromLatin1(bad);
        TypeInto(jobs, 0, ui::frmProject::JobRuns, text);
        TypeInto(jobs, 0, ui::frmProject::JobML, text);
        TypeInto(jobs, 0, ui::frmProject::JobPL, text);
        TypeInto(jobs, 0, ui::frmProject::JobSalePrice, text);
        TypeInto(stock, 0, ui::frmProject::StockQuantity, text);
        EXPECT_EQ(window->Project(), held);
    }
    // A huge figure that reads as one is either kept or refused, and the close saves.
    for (const char* huge : {"99999999999999999999999", "1e300", "1e15"}) {
        SCOPED_TRACE(huge);
        TypeInto(jobs, 0, ui::frmProject::JobSalePrice, QString::fromLatin1(huge));
        TypeInto(stock, 0, ui::frmProject::StockQuantity, QString::fromLatin1(huge));
    }
    ASSERT_TRUE(project.Result() != nullptr || !project.TestWidgets().lblStatus->text().isEmpty());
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
    WriteFile("good.prj", storage::ProjectText(storage::ProjectData{{held.jobs[0]}, {{kTritanium, 7}}, {}, {}}));
    const auto previous = ui::SetQuestionHook([](const QString&, const QString&) { return true; });
    project.OpenProject(Path("good.prj"));
    ui::SetQuestionHook(previous);
    EXPECT_EQ(window->Project().stock.at(kTritanium), 7);
}

BRENTA_BOTH_LOCALES(ProjectWindow);

} // namespace
