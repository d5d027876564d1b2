// Save, reopen and report of a long pile's stored settlement increments: time, file bytes and memory.
#include "app/document/LoggingUserPrompt.h"
#include "app/document/PileAppState.h"
#include "app/document/PileDoc.h"
#include "app/document/UsageLog.h"
#include "app/report/core/ResultsView.h"

#include "framework/QvtDocument.h"
#include "framework/QvtRender.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

// The example the models start from: the bored pile over two stages, the second cyclic, with
// settlement by t-z curves. Run from the build folder or the checkout.
fs::path Example()
{
    for (const char* candidate : {"examples/staged-cyclic.pls", "../../examples/staged-cyclic.pls"})
        if (fs::exists(candidate))
            return fs::absolute(candidate);
    return {};
}

double HeapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// The peak resident memory of the process since the last ResetPeak (bytes).
double PeakResident()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmHWM:") {
            double kilobytes = 0.0;
            status >> kilobytes;
            return kilobytes * 1024.0;
        }
    }
    return 0.0;
}

void ResetPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// One analysed model of the example: the pile 30 m long in `elements` elements, `increments` load
// increments, every increment stored. Kept for every benchmark of the same size.
struct CAnalysedModel
{
    CPileAppState m_App;
    CLoggingUserPrompt m_Prompt;
    CLocalUsageLog m_Log;
    std::unique_ptr<CPileDoc> m_pDocument;
    double m_AnalysisSeconds = 0.0;
    double m_AnalysisHeap = 0.0; // bytes the analysed model holds beyond the model without results
};

CAnalysedModel& Model(int elements, int increments)
{
    static std::map<std::pair<int, int>, std::unique_ptr<CAnalysedModel>> models;
    std::unique_ptr<CAnalysedModel>& held = models[{elements, increments}];
    if (held)
        return *held;
    held = std::make_unique<CAnalysedModel>();
    CAnalysedModel& model = *held;
    model.m_App.TestMode = 4; // silent, as the regression test opens files
    model.m_pDocument = std::make_unique<CPileDoc>(model.m_App, model.m_Prompt, model.m_Log);
    CPileDoc& document = *model.m_pDocument;
    if (!document.OnOpenDocument(Example().string()))
        return model;
    CPileData& data = document.m_PileData;
    data.m_PileGeometry.SetPileBaseDepth(30.0f);
    data.m_AnalysisOptions.SetNum_Pile_Elements(elements);
    data.m_AnalysisOptions.SetNum_Load_Inc(increments);
    data.m_AnalysisOptions.SetOutputFreq(1);
    data.m_StageResults.clear();
    malloc_trim(0);
    const double before = HeapBytes();
    const auto start = std::chrono::steady_clock::now();
    document.AnalyseSilently();
    model.m_AnalysisSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    model.m_AnalysisHeap = HeapBytes() - before;
    return model;
}

std::string FilePath(int elements, int increments, bool json)
{
    return (fs::temp_directory_path() / ("davo-file-bench-" + std::to_string(elements) + "x" +
                                         std::to_string(increments) + (json ? ".json" : ".pls")))
        .string();
}

void Counters(benchmark::State& state, const CAnalysedModel& model)
{
    state.counters["analysis_s"] = model.m_AnalysisSeconds;
    state.counters["analysis_heap_MB"] = model.m_AnalysisHeap / 1e6;
}

// Arguments: elements, increments, form (0 text, 1 JSON).
void BM_Save(benchmark::State& state)
{
    const bool json = state.range(2) != 0;
    CAnalysedModel& model = Model(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::string path = FilePath(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), json);
    for (auto _ : state) {
        ResetPeak();
        const double resident = PeakResident();
        if (!model.m_pDocument->OnSaveDocument(path)) {
            state.SkipWithError("the save failed");
            return;
        }
        state.counters["peak_MB"] = (PeakResident() - resident) / 1e6;
    }
    const double bytes = static_cast<double>(fs::file_size(path));
    state.counters["file_MB"] = bytes / 1e6;
    state.counters["bytes_per_node_increment"] = bytes / ((state.range(0) + 1.0) * static_cast<double>(state.range(1)));
    Counters(state, model);
}

void BM_Reopen(benchmark::State& state)
{
    const bool json = state.range(2) != 0;
    CAnalysedModel& model = Model(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::string path = FilePath(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), json);
    if (!fs::exists(path) && !model.m_pDocument->OnSaveDocument(path)) {
        state.SkipWithError("the save failed");
        return;
    }
    for (auto _ : state) {
        ResetPeak();
        const double resident = PeakResident();
        const double before = HeapBytes();
        CPileDoc reopened(model.m_App, model.m_Prompt, model.m_Log);
        if (!reopened.OnOpenDocument(path)) {
            state.SkipWithError("the reopening failed");
            return;
        }
        state.counters["held_MB"] = (HeapBytes() - before) / 1e6;
        state.counters["peak_MB"] = (PeakResident() - resident) / 1e6;
    }
    Counters(state, model);
}

// The whole report of the model, as the report window builds it: its HTML page, a table at a time.
void BM_Report(benchmark::State& state)
{
    CAnalysedModel& model = Model(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        ResetPeak();
        const double resident = PeakResident();
        ResultsView view;
        view.SetDocument(model.m_pDocument.get(), model.m_pDocument->m_Units);
        const std::string html = view.BuildReportHtml("report");
        state.counters["html_MB"] = static_cast<double>(html.size()) / 1e6;
        state.counters["peak_MB"] = (PeakResident() - resident) / 1e6;
    }
    Counters(state, model);
}

// The same page from the whole report's mark-up, the list of all its calls and their document,
// as the report was built before it was built a table at a time: the figure the streamed build
// is compared with.
void BM_ReportWhole(benchmark::State& state)
{
    CAnalysedModel& model = Model(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        ResetPeak();
        const double resident = PeakResident();
        ResultsView view;
        view.SetDocument(model.m_pDocument.get(), model.m_pDocument->m_Units);
        view.BuildReport();
        const std::string html =
            Tarko::RenderHtml(Tarko::CQvtDocument::FromCalls(Tarko::CQvtFormat::Parse(view.m_Markup)), "report");
        state.counters["html_MB"] = static_cast<double>(html.size()) / 1e6;
        state.counters["peak_MB"] = (PeakResident() - resident) / 1e6;
    }
    Counters(state, model);
}

} // namespace

BENCHMARK(BM_Save)
    ->Args({100, 10, 0})
    ->Args({100, 10, 1})
    ->Args({1000, 100, 0})
    ->Args({1000, 100, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_Reopen)
    ->Args({100, 10, 0})
    ->Args({100, 10, 1})
    ->Args({1000, 100, 0})
    ->Args({1000, 100, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_Report)->Args({100, 10})->Args({1000, 100})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ReportWhole)->Args({100, 10})->Args({1000, 100})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
