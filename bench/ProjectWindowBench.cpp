// The production project window as the player feels it: twenty jobs, the five with
// the deepest trees among them; one job's runs changed, one choice flipped, a
// pasted stock of 10,000 lines, each up to the window written again.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <string>
#include <vector>

#include "bench/BenchWindow.h"
#include "bench/PlanTrees.h"
#include "calc/AutoPrice.h"
#include "calc/StockImport.h"
#include "catalogue/BlueprintRecord.h"
#include "ui/main/MessageBox.h"
#include "ui/windows/frmProject.h"

using namespace brenta;

namespace {

struct ProjectBench {
    bench::Window window;
    ui::frmProject* project = nullptr;

    ProjectBench()
    {
        const Catalogue& cat = window.main->Cat();
        const pricing::Builders builders(cat.strBPs);
        const std::vector<std::int16_t> order = bench::DeepestFirst(cat, builders);
        storage::ProjectData data;
        for (std::size_t k = 0; k < 20 && k < order.size(); ++k) {
            const std::string_view rec = cat.strBPs[static_cast<std::size_t>(order[k])];
            data.jobs.push_back(storage::ProjectJob{
                std::stoi(std::string(record::Field(rec, record::kFieldTypeId))), 10, std::nullopt, std::nullopt});
        }
        window.main->SetProject(data);
        window.main->ControlsForTests().Project->trigger();
        project = window.main->findChild<ui::frmProject*>(QStringLiteral("frmProject"));
        QApplication::processEvents();
    }

    // A row of a component that several jobs share, to flip.
    QTreeWidgetItem* SharedComponent() const
    {
        QTreeWidget* tree = project->TestWidgets().tvwPlan;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const project::Item* item = project->TestItemOf(*it);
            if (item && item->Buildable() && item->jobs.size() > 1)
                return *it;
        }
        return nullptr;
    }
};

void BM_ProjectWindow_RunsOfOneJob(benchmark::State& state)
{
    ProjectBench b;
    std::int32_t runs = 10;
    for (auto _ : state) {
        storage::ProjectData data = b.window.main->Project();
        runs = runs == 10 ? 11 : 10;
        data.jobs[0].runs = runs;
        b.window.main->SetProject(std::move(data));
        b.project->Refresh();
    }
    state.counters["rows"] = static_cast<double>(b.project->TestWidgets().tvwPlan->topLevelItemCount());
}
BENCHMARK(BM_ProjectWindow_RunsOfOneJob)->Unit(benchmark::kMillisecond);

void BM_ProjectWindow_FlipOne(benchmark::State& state)
{
    ProjectBench b;
    QTreeWidgetItem* row = b.SharedComponent();
    if (!row) {
        state.SkipWithError("no shared component");
        return;
    }
    for (auto _ : state) {
        // The check box's click: the handler plans and writes the window at once.
        row->setCheckState(ui::frmProject::TreeBuild,
            row->checkState(ui::frmProject::TreeBuild) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}
BENCHMARK(BM_ProjectWindow_FlipOne)->Unit(benchmark::kMicrosecond);

void BM_ProjectWindow_PasteStock10000(benchmark::State& state)
{
    ProjectBench b;
    const Catalogue& cat = b.window.main->Cat();
    // Lines of every named item in turn; those the paste reads as no item (a name
    // two items share) are left out, so that all 10,000 lines are read and applied.
    std::vector<std::string> lines;
    for (std::size_t id = 0; id < cat.strItemNames.size(); ++id)
        if (!cat.strItemNames[id].empty())
            lines.push_back(cat.strItemNames[id] + '\t' + std::to_string(lines.size() % 5000 + 1) + '\n');
    std::string all;
    for (const std::string& line : lines)
        all += line;
    std::vector<std::string> good;
    for (const stockimport::Entry& entry : stockimport::Read(all, cat, NumberFormat{}).entries)
        good.push_back(lines[entry.line - 1]);
    std::string text;
    for (std::size_t k = 0; k < 10000 && !good.empty(); ++k)
        text += good[k % good.size()];
    bool said = false;
    const ui::MessageHook before = ui::SetMessageHook([&said](const QString&) { said = true; });
    for (auto _ : state) {
        b.project->PasteStock(text);
        b.project->Refresh();
    }
    ui::SetMessageHook(before);
    if (said)
        state.SkipWithError("a pasted line was not read");
    state.counters["items"] = static_cast<double>(b.window.main->Project().stock.size());
}
BENCHMARK(BM_ProjectWindow_PasteStock10000)->Unit(benchmark::kMillisecond);

} // namespace
