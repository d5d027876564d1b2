// The report as a whole: number formats, level-column texts, the sections in their order under their flags, and the warnings tables.
#include "app/report/core/ResultsView.h"

#include "app/report/core/ResultsViewSettlementHelpers.h"
#include "app/document/PileDoc.h"

#include "engine/model/ModelLookups.h"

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

} // namespace

std::string ResultsView::UnitLabel(Tarko::Dimension dimension) const
{
    assert(m_pUnits && "unit labels are read only once the view has a document");
    return m_pUnits->Label(dimension, true, false);
}

std::string ResultsView::OrdnanceDatumUnit() const
{
    assert(m_pUnits && "unit labels are read only once the view has a document");
    std::string text = "[%sOD]";
    const std::size_t at = text.find("%s");
    return text.replace(at, 2, m_pUnits->Label(Tarko::DIMENSION_LENGTH, false, false));
}

void ResultsView::BuildReport()
{
    m_Markup.clear();
    if (m_pDoc == nullptr)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    const CPrintSectionFlags& flags = m_pDoc->PrintSectionFlags;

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

    const std::string& notes = model.GetTitles().Notes();
    if (flags.m_bNotes && !notes.empty()) {
        SectionHeading(m_Markup, "Notes");
        CQvtFormat::AddString(m_Markup, notes, 0);
        CQvtFormat::AddBlankLine(m_Markup);
    }
    if (flags.m_bAnalysisOptions)
        WriteAnalysisOptions();
    if (flags.m_bPileProperties)
        WritePileProperties();
    if (flags.m_bUndrainedMaterials)
        WriteUndrainedMaterials();
    if (flags.m_bDrainedMaterials)
        WriteDrainedMaterials();
    if (flags.m_bNqPhiCurves)
        WriteNqPhiCurves();
    if (flags.m_bTZCurves)
        WriteTZCurveData();
    if (flags.m_bTipLoadCurves)
        WriteTipLoadCurveData();
    if (flags.m_bDisplacementRadii)
        WriteDisplacementRadii();
    if (flags.m_bConvergenceControl)
        WriteConvergenceControl();
    if (PrintsWarnings(flags))
        WriteWarnings(kGeneralWarnings);

    CQvtFormat::AddHeader(m_Markup, "STAGE SPECIFIC DATA", kSectionStyle, kTopLevel);
    CQvtFormat::AddBlankLine(m_Markup);

    for (std::size_t i = 0; i < model.m_Stages.size(); ++i) {
        const int stage = static_cast<int>(i);
        // A stage whose settlement did not converge says so where the report names it.
        const bool converged = !model.m_AnalysisOptions.GetCalcSettlements() ||
                               Davo::SettlementReport::StageSettlementConverged(model, stage);
        SectionHeading(m_Markup, "Stage " + Kelm::ToString(stage) + " : " + Varnek::StageOf(model, stage).Name() +
                                     (converged ? "" : kSettlementNotConvergedHeading));
        if (flags.m_bGroundwater)
            WriteGroundwater(stage);
        if (flags.m_bUDLSurcharges)
            WriteUDLSurcharges(stage);
        if (flags.m_bStressIncrement)
            WriteStressIncrements(stage);
        if (flags.m_bSoilProfiles)
            WriteSoilProfiles(stage);
        if (flags.m_bEffectiveStressProfiles)
            WriteEffectiveStressProfiles(stage);
        if (flags.m_bStaticLoads)
            WriteStaticLoads(stage);
        if (flags.m_bThermalCyclicLoading)
            WriteThermalAndCyclic(stage);
        if (flags.m_bLimitingShaftSkinFriction)
            WriteLimitingShaftFriction(stage);
        if (PrintsWarnings(flags))
            WriteWarnings(stage);
        if (flags.m_bCapacityResults)
            WriteCapacityResults(stage);
        if (model.HasResults())
            WriteSettlementResults(stage);
    }
}

void ResultsView::WriteWarnings(int stage)
{
    if (m_pDoc == nullptr)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    const std::vector<std::string>* warnings = nullptr;
    std::string title;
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
    SetColumns2(2, {5, 70});
    StartTable2();
    int number = 1;
    for (const std::string& warning : *warnings) {
        CQvtFormat::StartTableRow(m_Markup);
        CQvtFormat::AddTableData(m_Markup, Kelm::ToString(number++), kPlainCell, 1, 1, true);
        CQvtFormat::AddTableData(m_Markup, warning, kPlainCell, 1, 1, true);
        CQvtFormat::EndTableRow(m_Markup);
    }
    CQvtFormat::EndTable(m_Markup);
}
