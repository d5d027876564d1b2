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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

// The program's own folder, from which the example's path climbs to the sources.
const fs::path& ProgramFolder()
{
    static const fs::path folder = fs::canonical("/proc/self/exe").parent_path();
    return folder;
}

// The example the models start from: the bored pile over two stages, the second cyclic, with
// settlement by t-z curves; in the sources the program was built from, found from the program's own
// folder wherever it is run from. Empty for a program nearer the root than the path climbs (a copy
// elsewhere): the climb would stop at the root and could find another tree's example there.
fs::path Example()
{
    const fs::path climb(PILE_EXAMPLES_DIR);
    const fs::path below = ProgramFolder().relative_path();
    if (std::count(climb.begin(), climb.end(), fs::path("..")) > std::distance(below.begin(), below.end()))
        return {};
    return (ProgramFolder() / climb / "staged-cyclic.pls").lexically_normal();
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
// Every document the benchmarks open is closed, which takes its working copy and backup out of the
// user's state folder.
struct CClosedDocument
{
    void operator()(CPileDoc* document) const
    {
        document->OnCloseDocument();
        delete document;
    }
};
using CDocumentPointer = std::unique_ptr<CPileDoc, CClosedDocument>;

struct CAnalysedModel
{
    CPileAppState m_App;
    CLoggingUserPrompt m_Prompt;
    CLocalUsageLog m_Log;
    CDocumentPointer m_pDocument;
    bool m_bAnalysed = false;
    double m_AnalysisSeconds = 0.0;
    double m_AnalysisHeap = 0.0; // bytes the analysed model holds beyond the model without results
};

std::map<std::pair<int, int>, std::unique_ptr<CAnalysedModel>>& Models()
{
    static std::map<std::pair<int, int>, std::unique_ptr<CAnalysedModel>> models;
    return models;
}

// The files the benchmarks wrote, removed when they end.
std::set<std::string>& WrittenFiles()
{
    static std::set<std::string> files;
    return files;
}

CAnalysedModel& Model(int elements, int increments)
{
    std::unique_ptr<CAnalysedModel>& held = Models()[{elements, increments}];
    if (held)
        return *held;
    held = std::make_unique<CAnalysedModel>();
    CAnalysedModel& model = *held;
    model.m_App.TestMode = 4; // silent, as the regression test opens files
    model.m_pDocument = CDocumentPointer(new CPileDoc(model.m_App, model.m_Prompt, model.m_Log));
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
    model.m_bAnalysed = document.AnalyseSilently() && data.HasResults();
    model.m_AnalysisSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    model.m_AnalysisHeap = HeapBytes() - before;
    return model;
}

// The analysed model of the benchmark's size; null, with the benchmark skipped, when there is none.
CAnalysedModel* AnalysedModel(benchmark::State& state)
{
    CAnalysedModel& model = Model(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (model.m_bAnalysed)
        return &model;
    state.SkipWithError("the example could not be opened and analysed");
    return nullptr;
}

std::string FilePath(int elements, int increments, bool json)
{
    const std::string path = (fs::temp_directory_path() / ("davo-file-bench-" + std::to_string(elements) + "x" +
                                                           std::to_string(increments) + (json ? ".json" : ".pls")))
                                 .string();
    WrittenFiles().insert(path);
    return path;
}

// Why the example cannot be the benchmarks' model; "" when it opens.
std::string ExampleRefusal()
{
    CPileAppState app;
    app.TestMode = 4;
    CLoggingUserPrompt prompt;
    CLocalUsageLog log;
    CDocumentPointer document(new CPileDoc(app, prompt, log));
    if (Example().empty())
        return "there is no example model: its path " PILE_EXAMPLES_DIR " climbs above the root from " +
               ProgramFolder().string();
    if (!fs::is_regular_file(Example()))
        return "there is no example model " + Example().string();
    if (!document->OnOpenDocument(Example().string()))
        return document->GetOpenRefusal();
    return "";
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
    CAnalysedModel* analysed = AnalysedModel(state);
    if (!analysed)
        return;
    CAnalysedModel& model = *analysed;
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
    CAnalysedModel* analysed = AnalysedModel(state);
    if (!analysed)
        return;
    CAnalysedModel& model = *analysed;
    const std::string path = FilePath(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), json);
    if (!fs::exists(path) && !model.m_pDocument->OnSaveDocument(path)) {
        state.SkipWithError("the save failed");
        return;
    }
    for (auto _ : state) {
        ResetPeak();
        const double resident = PeakResident();
        const double before = HeapBytes();
        CDocumentPointer reopened(new CPileDoc(model.m_App, model.m_Prompt, model.m_Log));
        if (!reopened->OnOpenDocument(path)) {
            state.SkipWithError("the reopening failed");
            return;
        }
        state.counters["held_MB"] = (HeapBytes() - before) / 1e6;
        state.counters["peak_MB"] = (PeakResident() - resident) / 1e6;
        // Its working copy goes outside the time measured.
        state.PauseTiming();
        reopened.reset();
        state.ResumeTiming();
    }
    Counters(state, model);
}

// The whole report of the model, as the report window builds it: its HTML page, a table at a time.
void BM_Report(benchmark::State& state)
{
    CAnalysedModel* analysed = AnalysedModel(state);
    if (!analysed)
        return;
    CAnalysedModel& model = *analysed;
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
    CAnalysedModel* analysed = AnalysedModel(state);
    if (!analysed)
        return;
    CAnalysedModel& model = *analysed;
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

// The benchmarks measure the example or nothing: without it they refuse to run. When they end, every
// model is closed (its working copy and backup go) and every file they wrote is removed.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (const std::string refusal = ExampleRefusal(); !refusal.empty()) {
        std::fprintf(stderr, "%s: the benchmarks need the example model; %s\n", argv[0], refusal.c_str());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Models().clear();
    for (const std::string& file : WrittenFiles()) {
        std::error_code ignored;
        fs::remove(file, ignored);
    }
    return 0;
}
