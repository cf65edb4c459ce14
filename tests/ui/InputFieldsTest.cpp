// The input fields as a player uses them: typed, pasted and dragged prices and run
// counts, the levels of owned blueprints and the ownership box.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>

#include "tests/ui/MainWindowFixture.h"

using namespace brenta;

namespace {

const QString kPlates = QStringLiteral("100mm Reinforced Steel Plates I Blueprint"); // index 0, 11294
const QString kPlatesII = QStringLiteral("100mm Reinforced Steel Plates II Blueprint"); // index 1, 12380
const QString kCeramic = QStringLiteral("100mm Sintered Ceramic Plates I Blueprint"); // index 2, 15975

// The tests are parameterised, so fmt.decSep and fmt.digSep can differ from run to run. Every
// expectation is therefore built from those separators rather than from a fixed ',' or '.'.
class Inputs : public test::MainWindowTest {
protected:
    // Returns the unit-price box of grid row r. The cast indexes txtPPU with no bounds check, so r
    // must be a valid row.
    QLineEdit* Price(int r) const { return window->ControlsForTests().txtPPU[static_cast<std::size_t>(r)]; }

    // Replaces a box's text by keys, without the Backspace that Type() sends first.
    static void Keys(QLineEdit* box, const QString& keys)
    {
        box->setFocus();
        box->selectAll();
        // Select-all followed by Delete leaves the box empty before any key arrives, so only the
        // given keys remain. With empty keys the box simply ends up empty.
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, keys);
    }
};
BRENTA_BOTH_LOCALES(Inputs);

TEST_P(Inputs, PriceBoxTakesDigitsAndOneSeparatorAndEnterSavesIt)
{
    ui::frmMain& w = Start();
    SelectBlueprint(kPlates);
    // This is the separator the locale does not use as its decimal mark. Of the keys "1", decSep,
    // other, "5", decSep, "x", "-", the filter keeps only "1", decSep and "5". It drops the
    // foreign separator, the second decimal mark, the letter and the minus sign.
    const char other = fmt.decSep == ',' ? '.' : ',';
    Keys(Price(0), QString("1") + fmt.decSep + other + "5" + fmt.decSep + "x-");
    EXPECT_EQ(Price(0)->text().toStdString(), L("1.5"));
    EXPECT_TRUE(messages.empty());

    // Typing alone stores nothing, so the cost still prices Tritanium at 2 until Return is
    // pressed.
    EXPECT_EQ(w.ControlsForTests().lblBuildCost->text().toStdString(), L("26,482.00 ISK"));
    QTest::keyClick(Price(0), Qt::Key_Return);
    // For this blueprint, price row 0 is catalogue slot 34 and row 1 is slot 35, as the saved
    // messages name them. The drop of 26,482.00 − 26,025.50 = 456.50 equals 913 × (2 − 1.5).
    EXPECT_EQ(w.Cat().dblPrices[34], 1.5);
    EXPECT_EQ(messages, (std::vector<std::string>{L("Saved value (1.5 ISK) to [[Raw] Tritanium]")}));
    EXPECT_EQ(w.ControlsForTests().lblBuildCost->text().toStdString(),
        L("26,025.50 ISK")); // 913 Tritanium at 1.5 instead of 2

    // An emptied box stores 0 and says so; the keypad's Enter works the same.
    Keys(Price(1), "");
    // The keypad's Enter arrives as Key_Enter with KeypadModifier, a different key from Return. An
    // empty box is saved as 0 and then shows "0".
    QTest::keyClick(Price(1), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Price(1)->text().toStdString(), "0");
    EXPECT_EQ(w.Cat().dblPrices[35], 0);
    EXPECT_EQ(messages.back(), "Saved value (0 ISK) to [[Raw] Pyerite]");
}

TEST_P(Inputs, APriceThatIsNoNumberStoresNothing)
{
    ui::frmMain& w = Start();
    SelectBlueprint(kPlates);
    // A lone decimal mark gets past the key filter but parses as no number. Return then restores
    // the stored "2" and reports the text it refused.
    Keys(Price(0), QString(fmt.decSep));
    QTest::keyClick(Price(0), Qt::Key_Return);
    EXPECT_EQ(w.Cat().dblPrices[34], 2);
    EXPECT_EQ(Price(0)->text().toStdString(), "2");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
        std::string("Not saved: \"") + fmt.decSep + "\" is not a price; [[Raw] Tritanium] keeps 2 ISK");
    EXPECT_EQ(w.ControlsForTests().txtWF->text().toStdString(),
        L("0.1000000000000")); // the sheet goes on with the kept price
}

TEST_P(Inputs, EnterWithNothingShownChangesNothing)
{
    ui::frmMain& w = Start();
    // Snapshot of every price. Return is pressed both before any blueprint is chosen and after
    // Clear, and neither case may change the table or post a message.
    const SlotTable<double> prices = w.Cat().dblPrices;
    Keys(Price(0), "7");
    QTest::keyClick(Price(0), Qt::Key_Return);

    SelectBlueprint(kPlates);
    QTest::mouseClick(w.ControlsForTests().cmdClear, Qt::LeftButton);
    Keys(Price(0), "7");
    QTest::keyClick(Price(0), Qt::Key_Return);
    EXPECT_EQ(w.Cat().dblPrices, prices);
    EXPECT_TRUE(messages.empty());
}

TEST_P(Inputs, PastedOrDroppedTextObeysTheKeyFilters)
{
    ui::frmMain& w = Start();
    SelectBlueprint(kPlates);
    QLineEdit* runs = w.ControlsForTests().txtRuns;
    QClipboard* clipboard = QApplication::clipboard();
    // Pastes with Ctrl+V after select-all, so the pasted text would replace the whole box if the
    // filter let it through.
    const auto paste = [&](QLineEdit* box, const QString& text) {
        clipboard->setText(text);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    };
    // Pastes through the box's own context menu, finding the Paste entry by its caption. The
    // ASSERT only leaves the lambda, so a missing entry is reported as a failure while the test
    // keeps running.
    const auto menuPaste = [&](QLineEdit* box, const QString& text) {
        clipboard->setText(text);
        box->selectAll();
        std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        const QList<QAction*> actions = menu->actions();
        const auto action = std::find_if(actions.begin(), actions.end(),
            [](const QAction* a) { return a->text().startsWith(QStringLiteral("&Paste")); });
        ASSERT_NE(action, actions.end());
        (*action)->trigger();
    };
    const auto drop = [&](QLineEdit* box, const QString& text) {
        QMimeData mime;
        mime.setText(text);
        // The drop event is sent straight to the box at (2, 2) as a copy, with no drag-enter
        // before it.
        QDropEvent event(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &event);
    };

    // Every refused text is tried by all three routes, and the run count must still read "1" after
    // each one.
    for (const char* bad : {"-5", "1.5", "1,5", "2x"}) {
        paste(runs, bad);
        menuPaste(runs, bad);
        drop(runs, bad);
        EXPECT_EQ(runs->text().toStdString(), "1") << bad;
    }
    // Row 0 needs 676 for one run, so 25 runs give 676 × 25 = 16900 and 3 runs give 676 × 3 =
    // 2028. A paste alone triggers the recomputation.
    EXPECT_EQ(w.ControlsForTests().lblAmount[0]->text().toStdString(), "676");
    paste(runs, "25");
    EXPECT_EQ(runs->text().toStdString(), "25");
    EXPECT_EQ(w.ControlsForTests().lblAmount[0]->text().toStdString(), "16900");
    menuPaste(runs, "3");
    EXPECT_EQ(w.ControlsForTests().lblAmount[0]->text().toStdString(), "2028");

    const QString twoSeparators = QString("1") + fmt.decSep + "5" + fmt.decSep;
    // The price filter refuses a minus sign, letters, a second decimal mark and a digit-group
    // mark, so the box keeps "2".
    for (const QString& bad : {QString("-5"), QString("abc"), twoSeparators, QString(fmt.digSep) + "5"}) {
        paste(Price(0), bad);
        drop(Price(0), bad);
        EXPECT_EQ(Price(0)->text().toStdString(), "2") << bad.toStdString();
    }
    paste(Price(0), QString("2") + fmt.decSep + "25");
    EXPECT_EQ(Price(0)->text().toStdString(), L("2.25"));
}

TEST_P(Inputs, UsualShortcutsWorkInEveryBox)
{
    ui::frmMain& w = Start();
    SelectBlueprint(kPlates);
    QClipboard* clipboard = QApplication::clipboard();
    for (QLineEdit* box :
        {w.ControlsForTests().txtRuns, Price(0), w.ControlsForTests().txtML, w.ControlsForTests().txtSearch}) {
        // The object name labels each failure with the box it came from.
        const std::string name = box->objectName().toStdString();
        Keys(box, "12");
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(box->selectedText().toStdString(), "12") << name;
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clipboard->text().toStdString(), "12") << name;
        QTest::keyClick(box, Qt::Key_End);
        // End drops the selection, so this paste appends "12" to give "1212", and Ctrl+Z then
        // undoes only the paste.
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text().toStdString(), "1212") << name;
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box->text().toStdString(), "12") << name;
    }
}

TEST_P(Inputs, OwnedLevelsFollowTheBoxesRoundedHalfToEven)
{
    WriteFile("ownedbps.dat", "11294{3{2\r\n");
    ui::frmMain& w = Start();
    SelectBlueprint(kPlates);
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* record;
    } cases[] = {
        {w.ControlsForTests().txtML, "7.5", "11294{8{2"},
        {w.ControlsForTests().txtML, "6.5", "11294{6{2"},
        {w.ControlsForTests().txtPL, "4abc", "11294{6{4"},
        {w.ControlsForTests().txtML, "x", "11294{0{4"},
        {w.ControlsForTests().txtML, "9999999999",
            "11294{999999999{4"}, // the last digit overflows: the record stays
        {w.ControlsForTests().txtML, "-3", "11294{-3{4"},
    };
    // The cases run in sequence, so each record carries the other level from the case before it;
    // PL 4 from "4abc" stays for the later ML cases. ML 7.5 rounds to 8 and 6.5 to 6 (half to
    // even), text with no leading number stores 0, and a negative level is kept as it is.
    for (const auto& c : cases) {
        Type(c.box, c.typed);
        EXPECT_EQ(w.Cat().strOwned[0].text, c.record) << c.typed;
    }

    // An unowned blueprint keeps no record but recomputes.
    SelectBlueprint(kCeramic);
    // Ceramic is not owned, so typing a level must leave its record text and its unowned flag
    // alone while the waste figures still change.
    const std::string record = w.Cat().strOwned[2].text;
    const std::string waste = w.ControlsForTests().lblWaste[0]->text().toStdString();
    Type(w.ControlsForTests().txtML, "10");
    EXPECT_EQ(w.Cat().strOwned[2].text, record);
    EXPECT_FALSE(w.Cat().bOwned[2]);
    EXPECT_NE(w.ControlsForTests().lblWaste[0]->text().toStdString(), waste);
}

TEST_P(Inputs, OwnershipBoxReactsToThePlayerOnly)
{
    ui::frmMain& w = Start();
    SelectBlueprint(kCeramic);
    QCheckBox* own = w.ControlsForTests().chkOwnThis;
    Type(w.ControlsForTests().txtML, "10");
    Type(w.ControlsForTests().txtPL, "2");
    // Checking the box takes both levels from the boxes, ML 10 and PL 2, into the record.
    QTest::mouseClick(own, Qt::LeftButton);
    EXPECT_TRUE(w.Cat().bOwned[2]);
    EXPECT_EQ(w.Cat().strOwned[2].text, "15975{10{2");

    // Unchecking clears ownership but leaves the record's text as it was.
    QTest::mouseClick(own, Qt::LeftButton);
    EXPECT_FALSE(w.Cat().bOwned[2]);
    EXPECT_EQ(w.Cat().strOwned[2].text, "15975{10{2");

    Type(w.ControlsForTests().txtML, "5");
    EXPECT_EQ(w.Cat().strOwned[2].text, "15975{10{2"); // not owned: edits keep no record
    own->setFocus();
    // Space on the focused box toggles it the same way a click does.
    QTest::keyClick(own, Qt::Key_Space);
    EXPECT_TRUE(w.Cat().bOwned[2]);
    EXPECT_EQ(w.Cat().strOwned[2].text, "15975{5{2");

    // Levels beyond any record leave the blueprint as it was, the box with it.
    QTest::mouseClick(own, Qt::LeftButton);
    // This PL is far beyond any stored level, so the next click must fail to take ownership, and
    // the box has to uncheck itself again.
    Type(w.ControlsForTests().txtPL, "99999999999");
    QTest::mouseClick(own, Qt::LeftButton);
    EXPECT_FALSE(own->isChecked());
    EXPECT_FALSE(w.Cat().bOwned[2]);
    EXPECT_EQ(w.Cat().strOwned[2].text, "15975{5{2");
    Type(w.ControlsForTests().txtPL, "2");
    // With PL back at 2, this click owns Ceramic again at ML 5, the state the checks below expect.
    QTest::mouseClick(own, Qt::LeftButton);

    // Showing blueprints sets the box without any reaction.
    SelectBlueprint(kPlates);
    EXPECT_FALSE(own->isChecked());
    SelectBlueprint(kCeramic);
    EXPECT_TRUE(own->isChecked());
    // Selecting a blueprint sets the box to its stored state, and neither selection changes any
    // ownership flag or record.
    EXPECT_FALSE(w.Cat().bOwned[0]);
    EXPECT_EQ(w.Cat().strOwned[2].text, "15975{5{2");
}

TEST_P(Inputs, EditsActOnTheShownBlueprintNeverTheSelectorsOther)
{
    WriteFile("ownedbps.dat", "11294{3{2\r\n12380{1{1\r\n");
    ui::frmMain& w = Start();
    SelectBlueprint(kPlates);
    // Edits and ownership clicks must act on slot 1, the blueprint on display, even though the
    // selector still names slot 0.
    ShowAsFindBPDoes(1); // Plates II on display, the selector still on Plates I
    EXPECT_EQ(w.ControlsForTests().cboBP->currentText(), kPlates);
    Type(w.ControlsForTests().txtML, "9");
    EXPECT_EQ(w.Cat().strOwned[1].text, "12380{9{1");
    EXPECT_EQ(w.Cat().strOwned[0].text, "11294{3{2");
    QTest::mouseClick(w.ControlsForTests().chkOwnThis, Qt::LeftButton);
    EXPECT_FALSE(w.Cat().bOwned[1]);
    EXPECT_TRUE(w.Cat().bOwned[0]);

    // Nothing shown: no record changes, whatever the boxes do.
    QTest::mouseClick(w.ControlsForTests().cmdClear, Qt::LeftButton);
    Type(w.ControlsForTests().txtML, "4");
    Type(w.ControlsForTests().txtPL, "4");
    EXPECT_EQ(w.Cat().strOwned[0].text, "11294{3{2");
    EXPECT_EQ(w.Cat().strOwned[1].text, "12380{9{1");
}

// The file is read in the order 12380, 11294, but here it is rewritten in slot order. Plates II,
// given up during the session, is left out, and each line ends in CRLF.
TEST_P(Inputs, OwnedFileAfterARestartHoldsTheSessionsRecords)
{
    WriteFile("ownedbps.dat", "12380{1{1\r\n11294{5{2\r\n");
    {
        ui::frmMain& w = Start();
        SelectBlueprint(kCeramic); // newly owned at 7/3
        Type(w.ControlsForTests().txtML, "7");
        Type(w.ControlsForTests().txtPL, "3");
        QTest::mouseClick(w.ControlsForTests().chkOwnThis, Qt::LeftButton);
        SelectBlueprint(kPlatesII); // given up
        QTest::mouseClick(w.ControlsForTests().chkOwnThis, Qt::LeftButton);
        SelectBlueprint(kPlates); // researched further
        Type(w.ControlsForTests().txtML, "6");
        // The window is closed inside the block, before the file is read back.
        w.close();
    }
    EXPECT_EQ(ReadFile("ownedbps.dat"), "11294{6{2\r\n15975{7{3\r\n");

    // A fresh start reads the rewritten file, so the flags and levels must match the previous
    // session.
    ui::frmMain& again = Start();
    EXPECT_TRUE(again.Cat().bOwned[0]);
    EXPECT_FALSE(again.Cat().bOwned[1]);
    EXPECT_TRUE(again.Cat().bOwned[2]);
    SelectBlueprint(kCeramic);
    EXPECT_EQ(again.ControlsForTests().txtML->text().toStdString(), "7");
    EXPECT_EQ(again.ControlsForTests().txtPL->text().toStdString(), "3");
    EXPECT_TRUE(again.ControlsForTests().chkOwnThis->isChecked());
}

// Showing an owned blueprint whose stored ML is not in the boxes' own form: the ML
// box's reaction rewrites the record, and the PL box still gets the stored PL.
TEST_P(Inputs, ShowingAStoredLevelInAnotherFormKeepsTheOtherLevel)
{
    WriteFile("ownedbps.dat", "11294{1e3{2\r\n12380{0000000000000000004{3\r\n");
    ui::frmMain& w = Start();
    SelectBlueprint(kPlates);
    EXPECT_EQ(w.ControlsForTests().txtPL->text().toStdString(), "2");
    // The stored "1e3" comes back as "1000" in the record, while PL 2 stays.
    EXPECT_EQ(w.Cat().strOwned[0].text, "11294{1000{2");
    SelectBlueprint(QStringLiteral("100mm Reinforced Steel Plates II Blueprint"));
    EXPECT_EQ(w.ControlsForTests().txtPL->text().toStdString(), "3");
    // The leading zeros are dropped in the same way, and PL 3 is still shown.
    EXPECT_EQ(w.Cat().strOwned[1].text, "12380{4{3");
}

} // namespace
