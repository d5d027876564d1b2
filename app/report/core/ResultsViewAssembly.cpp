// The report as a whole: number formats, level-column texts, the sections in their order under their flags, and the warnings tables.
#include "app/report/core/ResultsView.h"

#include "app/report/core/ResultsViewSettlementHelpers.h"
#include "app/document/PileDoc.h"

#include "engine/model/ModelLookups.h"

#include "framework/QvtDocument.h"
#include "framework/QvtFormat.h"
#include "framework/Unit.h"
#include "support/TextConversion.h"

#include <cassert>
#include <cstddef>
#include <string>
#include <vector>

namespace {

using Tarko::CQvtFormat;

constexpr int kSectionStyle = 1;
constexpr int kTopLevel = 2;
constexpr int kSectionLevel = 3;
constexpr int kPlainCell = 0;

void SectionHeading(std::string& markup, const std::string& title)
{
    CQvtFormat::AddHeader(markup, title, kSectionStyle, kSectionLevel);
    CQvtFormat::AddBlankLine(markup);
}

// The general warnings follow the input, and each stage's warnings its input, whenever a result
// section that may be explained by them is printed.
bool PrintsWarnings(const CPrintSectionFlags& flags)
{
    return flags.m_bSettlementSummary || flags.m_bStressDisplacementsAlongPile || flags.m_bSoilDisplacements ||
           flags.m_bCapacityResults;
}

// Clears a streamed build's sink however the build ends.
struct CSinkReset
{
    // A reference to the view's own member, so the destructor empties m_Sink itself and not a
    // copy.
    ResultsView::MarkupSink& m_Sink;
    ~CSinkReset() { m_Sink = nullptr; }
};

} // namespace

std::string ResultsView::UnitLabel(Tarko::Dimension dimension) const
{
    assert(m_pUnits && "unit labels are read only once the view has a document");
    return m_pUnits->Label(dimension, true, false);
}

std::string ResultsView::OrdnanceDatumUnit() const
{
    assert(m_pUnits && "unit labels are read only once the view has a document");
    // The literal contains the placeholder, so the search below cannot fail. A length label of "m"
    // gives "[mOD]".
    std::string text = "[%sOD]";
    const std::size_t at = text.find("%s");
    return text.replace(at, 2, m_pUnits->Label(Tarko::DIMENSION_LENGTH, false, false));
}

// With an empty sink HandOver returns at once, so the whole report gathers in m_Markup.
void ResultsView::BuildReport() { BuildReport(MarkupSink{}); }

void ResultsView::BuildReport(const MarkupSink& sink)
{
    // Cleared before the document is tested, so a view without one drops the text of an earlier
    // build.
    m_Markup.clear();
    if (m_pDoc == nullptr)
        return;
    // Stored in the view because HandOver is also reached from EndDataRow, deep inside the section
    // writers, which are not passed the sink.
    m_Sink = sink;
    // A section writer that throws ends the build; the next one starts without this sink.
    const CSinkReset reset{m_Sink};
    const CPileData& model = m_pDoc->m_PileData;
    const CPrintSectionFlags& flags = m_pDoc->PrintSectionFlags;

    // Comes before the first section because the writers read the formats, and the datum texts set
    // below, from the members.
    SetNumberFormats(m_pDoc->GetAppState().m_NumFormat);

    // Datum codes other than these two never survive loading; they leave the texts as they were.
    switch (model.m_AnalysisOptions.GetDatum()) {
    case AnalysisOptions::DEPTH:
        m_DatumHeader = "Depth";
        m_DatumUnit = UnitLabel(Tarko::DIMENSION_LENGTH);
        break;
    case AnalysisOptions::ELEVATION:
        m_DatumHeader = "Level";
        m_DatumUnit = OrdnanceDatumUnit();
        break;
    default: break;
    }

    // Each section printed is handed on whole (its long tables by their rows before that).
    const auto section = [this](bool printed, const auto& write) {
        // A section not printed hands nothing over either; headings already appended wait in
        // m_Markup for the next printed section.
        if (!printed)
            return;
        write();
        HandOver();
    };

    const std::string& notes = model.GetTitles().Notes();
    section(flags.m_bNotes && !notes.empty(), [&] {
        SectionHeading(m_Markup, "Notes");
        CQvtFormat::AddString(m_Markup, notes, 0);
        CQvtFormat::AddBlankLine(m_Markup);
    });
    section(flags.m_bAnalysisOptions, [this] { WriteAnalysisOptions(); });
    section(flags.m_bPileProperties, [this] { WritePileProperties(); });
    section(flags.m_bUndrainedMaterials, [this] { WriteUndrainedMaterials(); });
    section(flags.m_bDrainedMaterials, [this] { WriteDrainedMaterials(); });
    section(flags.m_bNqPhiCurves, [this] { WriteNqPhiCurves(); });
    section(flags.m_bTZCurves, [this] { WriteTZCurveData(); });
    section(flags.m_bTipLoadCurves, [this] { WriteTipLoadCurveData(); });
    section(flags.m_bDisplacementRadii, [this] { WriteDisplacementRadii(); });
    section(flags.m_bConvergenceControl, [this] { WriteConvergenceControl(); });
    section(PrintsWarnings(flags), [this] { WriteWarnings(kGeneralWarnings); });

    // Appended whatever the flags say, and outside the section helper, so a streamed build sends
    // it together with the first stage section printed or with the final hand-over.
    CQvtFormat::AddHeader(m_Markup, "STAGE SPECIFIC DATA", kSectionStyle, kTopLevel);
    CQvtFormat::AddBlankLine(m_Markup);

    for (std::size_t i = 0; i < model.m_Stages.size(); ++i) {
        const int stage = static_cast<int>(i);
        // A stage whose settlement did not converge says so where the report names it.
        const bool converged = !model.m_AnalysisOptions.GetCalcSettlements() ||
                               Davo::SettlementReport::StageSettlementConverged(model, stage);
        // The heading shows the 0-based index, so the first stage reads "Stage 0". Convergence is
        // looked up only when settlements are calculated; otherwise the heading stays plain.
        SectionHeading(m_Markup, "Stage " + Kelm::ToString(stage) + " : " + Varnek::StageOf(model, stage).Name() +
                                     (converged ? "" : kSettlementNotConvergedHeading));
        section(flags.m_bGroundwater, [&] { WriteGroundwater(stage); });
        section(flags.m_bUDLSurcharges, [&] { WriteUDLSurcharges(stage); });
        section(flags.m_bStressIncrement, [&] { WriteStressIncrements(stage); });
        section(flags.m_bSoilProfiles, [&] { WriteSoilProfiles(stage); });
        section(flags.m_bEffectiveStressProfiles, [&] { WriteEffectiveStressProfiles(stage); });
        section(flags.m_bStaticLoads, [&] { WriteStaticLoads(stage); });
        section(flags.m_bThermalCyclicLoading, [&] { WriteThermalAndCyclic(stage); });
        section(flags.m_bLimitingShaftSkinFriction, [&] { WriteLimitingShaftFriction(stage); });
        section(PrintsWarnings(flags), [&] { WriteWarnings(stage); });
        // This flag is the outer gate: WriteCapacityResults also needs the compression or the
        // tension flag, and stored results, before it writes anything.
        section(flags.m_bCapacityResults, [&] { WriteCapacityResults(stage); });
        // Depends on the model holding results and not on a print flag, unlike the sections above.
        section(model.HasResults(), [&] { WriteSettlementResults(stage); });
    }
    // Sends the headings left over when the last stages print no section. It must run before the
    // sink is reset on return, or a streamed build would end with text still in m_Markup.
    HandOver();
}

// Chains the streamed build to the page: each piece of mark-up goes to the reader, which passes on
// the blocks it parses, and the renderer writes them into html. The build uses m_Markup as its
// buffer, so a report held there from an earlier BuildReport is lost.
std::string ResultsView::BuildReportHtml(std::string_view title, const Tarko::QvtBlockSink& also)
{
    std::string html;
    Tarko::CQvtRenderer page(Tarko::QvtExportForm::HTML, html, title);
    Tarko::CQvtBlockReader reader([&](Tarko::CQvtBlock&& block) {
        page.Add(block);
        if (also)
            also(block);
    });
    BuildReport([&reader](std::string_view markup) { reader.Add(markup); });
    // The reader is finished before the page, so that a block it may still deliver reaches a page
    // that is open.
    reader.Finish();
    page.Finish();
    return html;
}

void ResultsView::WriteWarnings(int stage)
{
    if (m_pDoc == nullptr)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    // Stays null for a stage the model does not hold, which then leaves by the same exit as an
    // empty list, before a heading is written.
    const std::vector<std::string>* warnings = nullptr;
    std::string title;
    // Tested before the stage lookup because kGeneralWarnings is -1 and not a stage index.
    if (stage == kGeneralWarnings) {
        warnings = &model.m_Warnings;
        title = "General warnings";
    } else if (const CStageData* data = Varnek::FindStage(model, stage)) {
        warnings = &data->m_Messages;
        title = "Stage specific warnings";
    }
    if (warnings == nullptr || warnings->empty())
        return;

    SectionHeading(m_Markup, title);
    // Uses the second layout pair, so the count and widths a writer has set in the first pair
    // survive this table.
    SetColumns2(2, {5, 70});
    StartTable2();
    int number = 1;
    for (const std::string& warning : *warnings) {
        // Plain rows are never striped and do not trigger a hand-over, so in a streamed build the
        // table stays whole until its section ends.
        CQvtFormat::StartTableRow(m_Markup);
        CQvtFormat::AddTableData(m_Markup, Kelm::ToString(number++), kPlainCell, 1, 1, true);
        CQvtFormat::AddTableData(m_Markup, warning, kPlainCell, 1, 1, true);
        CQvtFormat::EndTableRow(m_Markup);
    }
    CQvtFormat::EndTable(m_Markup);
}
