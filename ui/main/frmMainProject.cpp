// The production project from the main window: the project itself, which this
// window keeps for the whole run (restored at start, saved at close when it
// changed), "Add to Project" for the job on the sheet, and the sale prices the
// plans remember.

#include "ui/main/frmMain.h"

#include <QAction>
#include <QUndoCommand>
#include <QUndoStack>

#include <functional>

#include "calc/BuildPlan.h"
#include "calc/InputFields.h"
#include "calc/Project.h"
#include "catalogue/BlueprintRecord.h"
#include "storage/OwnedRecord.h"
#include "ui/main/MessageBox.h"
#include "ui/main/Placement.h"
#include "ui/main/frmMainShared.h"
#include "ui/windows/frmProject.h"

namespace brenta::ui {

using namespace mainwindow;

namespace {

// One change of the project: the project before and after it, applied again by a
// redo and taken back by an undo. Changes of one product's sale price in a row
// (mergeKey) make one step.
class ProjectStep : public QUndoCommand {
public:
    using Apply = std::function<void(const storage::ProjectData&)>;
    ProjectStep(
        const QString& action, storage::ProjectData before, storage::ProjectData after, int mergeKey, Apply apply)
        : QUndoCommand(action), before_(std::move(before)), after_(std::move(after)), mergeKey_(mergeKey),
          apply_(std::move(apply))
    {
    }
    void undo() override { apply_(before_); }
    void redo() override { apply_(after_); }
    int id() const override { return mergeKey_ >= 0 ? 1 : -1; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const ProjectStep*>(other);
        if (next->mergeKey_ != mergeKey_)
            return false;
        after_ = next->after_;
        return true;
    }

private:
    storage::ProjectData before_;
    storage::ProjectData after_;
    int mergeKey_;
    Apply apply_;
};

} // namespace

void frmMain::LoadProject()
{
    projectUndo_ = new QUndoStack(this);
    // Each step holds the project twice: a long session of a large project stays small.
    projectUndo_->setUndoLimit(200);
    const auto content = ReadPlayerFile(storage::kProjectFileName);
    if (!content)
        return;
    std::vector<std::size_t> lines;
    try {
        project_ = storage::ReadProject(*content, &lines);
    } catch (const Failure& failure) {
        // A file that cannot be read is kept as it is: the close does not replace it.
        if (unreadable_.insert(storage::kProjectFileName).second)
            unreadableReasons_.push_back(
                FileNameText(storage::kProjectFileName).toStdString() + ": " + failure.what());
    }
    projectAtStart_ = project_;
    // A job whose blueprint the catalogue no longer holds is kept, and not planned:
    // the player hears which line names it.
    for (std::size_t j = 0; j < project_.jobs.size() && j < lines.size(); ++j)
        if (!project::BlueprintIndex(project_.jobs[j].blueprint, cat))
            startNotes_.push_back(FileNameText(storage::kProjectFileName).toStdString() + ": line "
                + std::to_string(lines[j]) + " names blueprint " + std::to_string(project_.jobs[j].blueprint)
                + ", which the catalogue does not hold. The job is kept, and not planned.");
}

void frmMain::SetProject(storage::ProjectData project, const QString& action, int mergeKey)
{
    project = storage::Normalised(std::move(project));
    if (project == project_)
        return;
    projectUndo_->push(new ProjectStep(action.isEmpty() ? QStringLiteral("Change Project") : action, project_,
        std::move(project), mergeKey, [this](const storage::ProjectData& current) { ApplyProject(current); }));
}

void frmMain::ApplyProject(const storage::ProjectData& project)
{
    if (project == project_)
        return;
    project_ = project;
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
        job.runs = std::clamp<std::int32_t>(job_.runs.number.value_or(1), 1, fields::kMaxRuns);
        if (!job_.ml.number || !job_.pl.number)
            throw Failure(std::string("the ") + (job_.ml.number ? "PL" : "ML")
                + " box holds no level. Type a whole number there first.");
        // A level that is the owned record's is left to follow the record, so the
        // project plans what the player researches next; another, negative ones
        // included (the sheet computes with them), is kept as typed.
        const bool owned = At(cat.bOwned, curBP);
        const OwnedRecord* record = owned ? &At(cat.strOwned, curBP) : nullptr;
        const auto keep = [&](const job::Box& box, const OwnedLevel* ownedLevel) -> std::optional<std::int32_t> {
            const std::optional<std::int32_t> follows = ownedLevel ? ownedLevel->value : std::optional(0);
            return box.number == follows ? std::nullopt : box.number;
        };
        job.ml = keep(job_.ml, record ? &record->ml : nullptr);
        job.pl = keep(job_.pl, record ? &record->pl : nullptr);
        storage::ProjectData project = project_;
        project.jobs.push_back(job);
        SetProject(std::move(project),
            QStringLiteral("Add %1").arg(Q(std::string(NameOf(static_cast<std::size_t>(curBP))))));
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
    SetProject(std::move(project), QStringLiteral("Sale Price"), product);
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
    source.setProject
        = [this](storage::ProjectData project, const QString& action) { SetProject(std::move(project), action); };
    source.undo = projectUndo_;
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
