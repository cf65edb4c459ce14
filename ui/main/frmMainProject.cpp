// The production project from the main window: the project itself, which this
// window keeps for the whole run (restored at start, saved at close when it
// changed), "Add to Project" for the job on the sheet, and the sale prices the
// plans remember.

#include "ui/main/frmMain.h"

#include <QAction>

#include "calc/BuildPlan.h"
#include "calc/Project.h"
#include "catalogue/BlueprintRecord.h"
#include "storage/OwnedRecord.h"
#include "ui/main/MessageBox.h"
#include "ui/main/Placement.h"
#include "ui/main/frmMainShared.h"
#include "ui/windows/frmProject.h"

namespace brenta::ui {

using namespace mainwindow;

void frmMain::LoadProject()
{
    const auto content = ReadPlayerFile(storage::kProjectFileName);
    if (!content)
        return;
    try {
        project_ = storage::ReadProject(*content);
    } catch (const Failure& failure) {
        // A file that cannot be read is kept as it is: the close does not replace it.
        if (unreadable_.insert(storage::kProjectFileName).second)
            unreadableReasons_.push_back(
                FileNameText(storage::kProjectFileName).toStdString() + ": " + failure.what());
    }
    projectAtStart_ = project_;
}

void frmMain::SetProject(storage::ProjectData project)
{
    if (project == project_)
        return;
    project_ = std::move(project);
    emit ProjectChanged();
}

void frmMain::AddToProject()
{
    if (!Showing())
        return;
    try {
        storage::ProjectJob job;
        const std::string_view rec = At(cat.strBPs, curBP);
        job.blueprint = numbers::TextToInt32(record::Field(rec, record::kFieldTypeId), fmt_);
        job.runs = std::max<std::int32_t>(1, job_.runs.number.value_or(1));
        // A level that is the owned record's is left to follow the record, so the
        // project plans what the player researches next; another is kept as typed.
        const bool owned = At(cat.bOwned, curBP);
        const OwnedRecord* record = owned ? &At(cat.strOwned, curBP) : nullptr;
        const auto keep = [&](const job::Box& box, const OwnedLevel* ownedLevel) -> std::optional<std::int32_t> {
            const std::int32_t level = box.number.value_or(0);
            const std::int32_t follows = ownedLevel ? ownedLevel->value.value_or(-1) : 0;
            return level == follows ? std::nullopt : std::optional<std::int32_t>(level);
        };
        job.ml = keep(job_.ml, record ? &record->ml : nullptr);
        job.pl = keep(job_.pl, record ? &record->pl : nullptr);
        storage::ProjectData project = project_;
        project.jobs.push_back(job);
        SetProject(std::move(project));
    } catch (const Failure& failure) {
        ShowMessage(this,
            QStringLiteral("The job could not be added to the project: ")
                + QString::fromLocal8Bit(failure.what()));
        return;
    }
    Project_Click();
}

std::optional<double> frmMain::RememberedSalePrice(std::int32_t product) const
{
    if (const auto it = project_.salePrices.find(product); it != project_.salePrices.end())
        return it->second;
    return std::nullopt;
}

void frmMain::RememberSalePrice(std::int32_t product, std::optional<double> price)
{
    storage::ProjectData project = project_;
    if (price)
        project.salePrices[product] = *price;
    else
        project.salePrices.erase(product);
    SetProject(std::move(project));
}

void frmMain::Project_Click()
{
    auto* window = findChild<frmProject*>(QStringLiteral("frmProject"), Qt::FindDirectChildrenOnly);
    if (!window) {
        // It deletes itself when closed; this window's deletion takes it along.
        window = new frmProject(this, ProjectInput());
        // The project's own changes, and the sheet's skills, facility and saved prices, replan it.
        connect(this, &frmMain::ProjectChanged, window, &frmProject::Follow);
        connect(this, &frmMain::SheetChanged, window, &frmProject::FollowSheet);
        KeepOnScreen(window);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

ProjectSource frmMain::ProjectInput()
{
    ProjectSource source;
    source.project = [this]() -> const storage::ProjectData& { return project_; };
    source.setProject = [this](storage::ProjectData project) { SetProject(std::move(project)); };
    source.catalogue = [this]() -> const Catalogue& { return cat; };
    source.format = [this]() -> const NumberFormat& { return fmt_; };
    source.player = [this] {
        return plan::Player{fmt_, job_.skills.pe, job_.skills.industry, job_.matMult, job_.timeMult};
    };
    source.builders = [this]() -> const pricing::Builders& { return BuilderLookup(); };
    source.programFolder = [this]() -> const std::string& { return programFolder_; };
    source.acceptExportTarget
        = [this](const std::string& path, const QString& what) { return AcceptExportTarget(path, what); };
    return source;
}

} // namespace brenta::ui
