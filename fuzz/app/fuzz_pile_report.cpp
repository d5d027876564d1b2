// Fuzz target: arbitrary bytes opened as a data file of either form as the document opens one
// (header, modules, then the post-load processing), and the report of what was read built and
// rendered as HTML, text and CSV.
#include "app/report/core/ResultsView.h"
#include "app/document/PileDoc.h"

#include "framework/ModelFileForms.h"
#include "framework/QvtDocument.h"
#include "framework/QvtRender.h"

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Byte 0: the form (bit 0 set: keyed); the rest is the file.
    if (size < 1)
        return 0;
    const bool keyed = (data[0] & 1) != 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    static const CPileAppState app;
    CLocalUsageLog usageLog;
    CPileDoc document(app, CSilentUserPrompt::Instance(), usageLog);
    try {
        const Tarko::FileIO::CDataFile file =
            keyed ? Tarko::FileIO::CDataFile::ParseJson(bytes) : Tarko::FileIO::CDataFile::OpenPositional(bytes);
        Tarko::ReadTarkoHeader(file, document.m_PileData);
        document.ReadModules(file);
    } catch (const std::runtime_error&) {
        // Refused before any module, as opening refuses it: there is no report to build.
        return 0;
    }
    CPileData& model = document.m_PileData;
    bool deleteResults = false;
    model.ProcessData(!model.m_Materials.empty(), false, true, deleteResults, app.TestMode, keyed ? "json" : "pls");
    if (deleteResults)
        DeleteResults(&document, false);

    // The report must come out of whatever was read: no writer may throw or read outside a list.
    ResultsView view;
    view.SetDocument(&document, document.m_Units);
    view.BuildReport();
    const Tarko::CQvtDocument report = Tarko::CQvtDocument::Parse(view.m_Markup);
    const std::string title = "fuzz : " + view.GetReportTitle();
    const std::string html = Tarko::RenderHtml(report, title);
    Tarko::RenderText(report);
    Tarko::RenderCsv(report);
    // The page the window builds a table at a time is the page of the whole mark-up.
    if (view.BuildReportHtml(title) != html)
        std::abort();
    return 0;
}
