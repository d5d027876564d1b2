// The settlement results of a stage: the gates, the passes over sub-stages, soil profiles, lengths, sections and stored increments, their headings and the summary lines.
#include "app/report/core/ResultsView.h"

#include "app/report/core/ResultsViewCapacityHelpers.h"
#include "app/report/core/ResultsViewInputCells.h"
#include "app/report/core/ResultsViewSettlementHelpers.h"
#include "app/report/core/ResultsViewStageHelpers.h"
#include "app/document/PileDoc.h"

#include "engine/model/ModelLookups.h"
#include "engine/settlement/DravikAnalysis.h"

#include "framework/QvtFormat.h"
#include "support/TextConversion.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace Davo::SettlementReport;
using Tarko::CQvtFormat;

// Shown for the increment number of a result the set does not hold, and for a sub-stage that the
// cyclic record does not name.
using Davo::ResultsViewInput::kMissing;

// The heading of one stored result, by increment type: the load heading spells "length" in lower
// case, the other two "Length".
const char* ResultHeadingFormat(AnalysisOptions::INC_TYPE type)
{
    switch (type) {
    case AnalysisOptions::LOAD_ONLY: return "Results for length %s %s Cross-section %s Load increment %s";
    case AnalysisOptions::DISP_ONLY: return "Results for Length %s %s Cross-section %s Displacement increment %s";
    default: return "Results for Length %s %s Cross-section %s Load & Displacement increment %s";
    }
}

// The text before "iteration number = " of the status line; a status outside the enumeration has none.
const char* StatusText(CPile_Soil_Results::FailureOption status)
{
    switch (status) {
    case CPile_Soil_Results::Converged: return "Converged at ";
    case CPile_Soil_Results::DisplacementExceeded: return "Displacement exceeded the maximum displacement at ";
    case CPile_Soil_Results::NotConverged: return "Not Converged and ";
    case CPile_Soil_Results::tzCurve: return "t-z curve failure at ";
    }
    return "";
}

void AddSettlementParagraph(std::string& markup, const std::string& text)
{
    CQvtFormat::AddString(markup, text, 0);
    CQvtFormat::AddBlankLine(markup);
}

} // namespace

void ResultsView::WriteSettlementResults(int stage)
{
    using Davo::StageReport::WriteHeading;
    if (m_pDoc == nullptr)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    const CPrintSectionFlags& flags = m_pDoc->PrintSectionFlags;
    const AnalysisOptions& options = model.m_AnalysisOptions;
    // "Calculated t-z / Tip Load curves" alone does not open the block.
    if (!model.HasResults() || !options.GetCalcSettlements() ||
        !(flags.m_bSettlementSummary || flags.m_bStressDisplacementsAlongPile || flags.m_bSoilDisplacements))
        return;
    const CStageData* data = Varnek::FindStage(model, stage);
    const CStageResults* own = Davo::CapacityReport::StageResultsOf(model, stage);
    if (data == nullptr || own == nullptr)
        return;

    CQvtFormat::AddBlankLine(m_Markup);
    CQvtFormat::AddHeader(m_Markup, "SETTLEMENT RESULTS", 9, 2);

    const std::span<const CStageResults> subStageResults = SubStageResultsOf(model, stage);
    const int subStages = static_cast<int>(subStageResults.size());
    const bool hasSubStages = subStages > 0;
    // Without "Detailed Cyclic Results" only the last sub-stage is shown.
    const int firstPass = hasSubStages && !flags.m_bDetailedCyclicResults ? subStages - 1 : 0;
    const int lastPass = hasSubStages ? subStages - 1 : 0;

    std::vector<double> lengths;
    model.GetLengthsArray(lengths);
    const int sections = static_cast<int>(model.m_PileGeometry.GetPileDimArray().size());
    const int increments = CDravikAnalysis::StoredIncrements(options.GetNum_Load_Inc(), options.GetOutputFreq());
    const bool tz = options.GetSettlementCalcMethod() == AnalysisOptions::T_Z;
    const char* headingFormat = ResultHeadingFormat(options.GetIncType());
    const std::string lengthUnit = UnitLabel(Tarko::DIMENSION_LENGTH);

    for (int pass = firstPass; pass <= lastPass; ++pass) {
        const CStageResults* current = own;
        // With one sub-stage its results are the stage's own, and no sub-stage heading is written.
        if (subStages > 1) {
            const CCyclicStageData& cyclic = model.m_CyclicStageData[static_cast<std::size_t>(stage)];
            const CStageData* subStage = Varnek::FindElement(cyclic.m_SubStages, pass);
            WriteHeading(*this, subStage != nullptr ? subStage->Name() : std::string(kMissing), 2);
            current = &subStageResults[static_cast<std::size_t>(pass)];
        }
        for (std::size_t p = 0; p < data->m_SoilProfiles.size(); ++p) {
            const int profile = static_cast<int>(p);
            WriteHeading(*this,
                         Kelm::Format("Soil Profile %d: %s", profile + 1, data->m_SoilProfiles[p].Name().c_str()), 2);
            for (std::size_t i = 0; i < lengths.size(); ++i) {
                const int length = static_cast<int>(i);
                const std::string lengthText = FormatNumber(lengths[i], Tarko::DIMENSION_LENGTH, m_GeneralFormat);
                for (int section = 0; section < sections; ++section) {
                    for (int k = 0; k < increments; ++k) {
                        const std::optional<CPile_Soil_Results> result =
                            StoredResultOf(current, profile, length, section, k);
                        const std::string number =
                            result ? Kelm::ToString(result->GetIncrementNumber()) : std::string(kMissing);
                        WriteHeading(*this,
                                     Kelm::Format(headingFormat, lengthText.c_str(), lengthUnit.c_str(),
                                                  Kelm::ToString(section + 1).c_str(), number.c_str()),
                                     3);
                        if (!result) {
                            CQvtFormat::AddBlankLine(m_Markup);
                            CQvtFormat::AddBlankLine(m_Markup);
                            continue;
                        }
                        WriteSettlementSummary(stage, profile, length, section, k, hasSubStages, pass);
                        if (stage == 0 && k == 0 && tz)
                            WriteInitialTZCurves(profile);
                        WritePileStressesAndDisplacements(stage, profile, length, section, k, hasSubStages, pass);
                        WriteSoilDisplacements(stage, profile, length, section, k, hasSubStages, pass);
                        if (tz)
                            WriteCalculatedCurves(stage, profile, length, section, k, hasSubStages, pass);
                    }
                }
            }
        }
    }
}

void ResultsView::WriteSettlementSummary(int stage, int profile, int length, int section, int increment,
                                         bool hasSubStages, int subStage)
{
    if (m_pDoc == nullptr || !m_pDoc->PrintSectionFlags.m_bSettlementSummary)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    const std::optional<CPile_Soil_Results> result =
        StoredResultOf(PassResultsOf(model, stage, hasSubStages, subStage), profile, length, section, increment);
    if (!result)
        return;
    assert(m_pUnits && "unit labels are read only once the view has a document");
    using Davo::ResultsViewInput::WithUnit;
    const Tarko::Data::CUnit& units = *m_pUnits;

    AddSettlementParagraph(
        m_Markup, "Load applied to pile = " +
                      WithUnit(FormatNumber(result->GetAppliedLoad_Total(), Tarko::DIMENSION_FORCE, m_GeneralFormat),
                               units, Tarko::DIMENSION_FORCE));
    const CPile_Soil_Results::FailureOption status = result->GetFailureOption();
    AddSettlementParagraph(m_Markup, std::string(StatusText(status)) +
                                         "iteration number = " + Kelm::ToString(result->GetIterationNumber()));
    // A result without node records that names no node (an increment that failed before its
    // passes stood anywhere, as under a load past what the pile carries) has no figures to show.
    const std::vector<CPile_Soil_Results_Level>& nodes = result->m_vecLevelResults;
    if (status != CPile_Soil_Results::NotConverged && (!nodes.empty() || result->GetMax_Disp_Node() > 0)) {
        // Read from the node records the table beside it shows, so that one increment never shows two
        // values of it (the analysis takes its own figure before the last pass); a result without
        // node records keeps that figure. Nodes count from 1, the first of equal ones taken.
        double maximum = result->GetMax_Disp();
        int node = result->GetMax_Disp_Node();
        if (!nodes.empty()) {
            const auto largest = std::max_element(nodes.begin(), nodes.end(), [](const auto& a, const auto& b) {
                return std::fabs(a.m_dPileDisplacement.Get()) < std::fabs(b.m_dPileDisplacement.Get());
            });
            maximum = std::fabs(largest->m_dPileDisplacement.Get());
            node = static_cast<int>(largest - nodes.begin()) + 1;
        }
        AddSettlementParagraph(m_Markup,
                               "Maximum displacement = " +
                                   WithUnit(FormatNumber(maximum, Tarko::DIMENSION_DISPLACEMENT, m_GeneralFormat),
                                            units, Tarko::DIMENSION_DISPLACEMENT) +
                                   " at node " + Kelm::ToString(node));
        AddSettlementParagraph(
            m_Markup, "Displacement error = " +
                          WithUnit(FormatNumber(result->GetDispError(), Tarko::DIMENSION_DISPLACEMENT, m_GeneralFormat),
                                   units, Tarko::DIMENSION_DISPLACEMENT));
        AddSettlementParagraph(
            m_Markup, "Skin friction error = " +
                          WithUnit(FormatNumber(result->GetStressError(), Tarko::DIMENSION_STRESS, m_GeneralFormat),
                                   units, Tarko::DIMENSION_STRESS));
    }
    CQvtFormat::AddBlankLine(m_Markup);
}
