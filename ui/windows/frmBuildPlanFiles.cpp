// The build plan window's exports: the shopping list copied to the clipboard and
// the plan saved as CSV through the program's own save dialog.

#include "ui/windows/frmBuildPlan.h"

#include <QApplication>
#include <QClipboard>

#include "storage/Folders.h"
#include "storage/TextFile.h"
#include "ui/main/MessageBox.h"
#include "ui/main/QtText.h"
#include "ui/windows/frmSave.h"

namespace brenta::ui {

void frmBuildPlan::cmdCopy_Click()
{
    if (!plan_)
        return;
    try {
        QApplication::clipboard()->setText(Q(plan::ShoppingText(*plan_, source_.format())));
        QString done = QStringLiteral("Shopping list copied: %1 items.").arg(plan_->shopping.size());
        if (std::any_of(plan_->shopping.begin(), plan_->shopping.end(),
                [](const plan::ShoppingItem& item) { return !item.cost; }))
            done += QStringLiteral(" Costs beyond the largest number are copied as \"not computed\".");
        SetStatus(done);
    } catch (const Failure& e) {
        SetStatus(QStringLiteral("Shopping list not copied: ") + QString::fromLocal8Bit(e.what()));
    }
}

void frmBuildPlan::cmdSave_Click()
{
    if (!plan_)
        return;
    // The plan as it is now, whatever the main window shows by the time a name is given.
    toSave_ = plan_;
    if (!saveDialog_) {
        saveDialog_ = std::make_unique<frmSave>(this);
        saveDialog_->Writer = [this] {
            if (toSave_)
                WritePlan(saveDialog_->FileName, *toSave_);
            toSave_.reset();
        };
    }
    frmSave& dialog = *saveDialog_;
    dialog.Filter = ".csv";
    dialog.InitDir = source_.programFolder();
    dialog.FileName = toSave_->nodes[0].name + " plan.csv";
    dialog.ShowSave();
}

void frmBuildPlan::SavePlan(const std::string& path)
{
    if (plan_)
        WritePlan(path, *plan_);
}

void frmBuildPlan::WritePlan(const std::string& path, const plan::Plan& plan)
{
    if (path.empty())
        return;
    const QString name = FileNameText(storage::NamePart(path));
    if (!source_.acceptExportTarget(path, QStringLiteral("the plan"))) {
        SetStatus(QStringLiteral("Plan not saved."));
        return;
    }
    try {
        // Whole or not at all: a failed save leaves an earlier file as it was.
        storage::WriteFileAtomically(path, plan::PlanCsv(plan));
    } catch (const Failure& e) {
        SetStatus(QStringLiteral("Plan not saved as ") + name + '.');
        ShowMessage(this, "The plan could not be saved:\n\n" + QString::fromLocal8Bit(e.what()));
        return;
    }
    SetStatus(QStringLiteral("Plan saved as ") + name + '.');
}

} // namespace brenta::ui
