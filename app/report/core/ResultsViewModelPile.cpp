// The EC7 model-pile results of a stage: one table of design resistances by pile length per cross-section, each with its criteria legend.
#include "app/report/core/ResultsView.h"

#include "app/report/core/ResultsViewCapacityHelpers.h"
#include "app/document/PileDoc.h"

#include "engine/design/CodeSettings.h"

#include "framework/QvtFormat.h"
#include "support/TextConversion.h"

#include <cstddef>
#include <string>
#include <vector>

namespace {

using namespace Davo::CapacityReport;
using Tarko::CQvtFormat;

// The engine's criterion numbers are whole numbers stored as doubles; the report shows them as ints.
int CriterionOf(double criterion) { return static_cast<int>(criterion); }

void WriteModelPileRow(ResultsView& view, const CPileData& model, int stage, const std::vector<CSoilProfile>& profiles,
                       const CModelPileResult& result)
{
    const auto force = [&view](double value) { return NumberText(view, value, Tarko::DIMENSION_FORCE); };
    const int criterion = CriterionOf(result.GetDesignCriterion());
    // The engine stores -1 for a length without a governing soil profile.
    const CSoilProfile* governing = FindElement(profiles, result.GetMinCapSoilProfileIndex());
    // The load acts on the pile whatever the profile: the first profile's window stands for all.
    const double load =
        model.GetFactoredAppliedLoad_ModelPile(stage, 0, result.GetLength(), criterion) + result.GetNSF();

    AddDataCell(view, NumberText(view, result.GetLength(), Tarko::DIMENSION_LENGTH));
    AddDataCell(view, result.IsMinCriterion() ? "Min" : "Mean");
    AddDataCell(view, governing != nullptr ? governing->Name() : kMissingValue);
    AddDataCell(view, force(result.GetDesignResistance()));
    AddDataCell(view, Kelm::Format("%d", criterion));
    AddDataCell(view, force(result.GetDesignResistanceTens()));
    AddDataCell(view, Kelm::Format("%d", CriterionOf(result.GetDesignCriterionTens())));
    AddDataCell(view, force(load) + (load >= 0.0 ? "(C)" : "(T)"));
}

} // namespace

void ResultsView::WriteModelPileResults(int stage)
{
    if (m_pDoc == nullptr)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    const AnalysisOptions& options = model.m_AnalysisOptions;
    if (!Varnek::ReadCodeSettings(options.m_pDesignCode.get()).m_bModelPileProcedure)
        return;
    const CStageData* stageData = Varnek::FindStage(model, stage);
    if (stageData == nullptr || stageData->m_SoilProfiles.empty())
        return;

    CQvtFormat::AddHeader(m_Markup, "Model Davo Results", 1, 3);
    CQvtFormat::AddBlankLine(m_Markup);
    SetColumns(8, {8, 10, 18, 10, 10, 10, 10, 10});

    const CStageResults* results = StageResultsOf(model, stage);
    const std::string force = UnitLabel(Tarko::DIMENSION_FORCE);
    const std::size_t sections = model.m_PileGeometry.GetPileDimArray().size();
    for (std::size_t k = 0; k < sections; ++k) {
        CQvtFormat::AddHeader(m_Markup, Kelm::Format("Cross Section %d", static_cast<int>(k) + 1), 1, 4);
        CQvtFormat::AddBlankLine(m_Markup);
        StartTable();
        AddHeaderRow(*this, {"Length", "Governing criterion", "Minimum resistance soil profile",
                             "Design Compressive resistance", "Compression criterion", "Design tensile resistance",
                             "Tension criterion", "Factored load*"});
        AddHeaderRow(*this, {UnitLabel(Tarko::DIMENSION_LENGTH), "", "", force, "", force, "", force});
        // A cross-section the stored lists do not reach is written like one without levels.
        const std::vector<CModelPileResult>* list =
            results == nullptr ? nullptr : FindElement(results->m_ModelPileResults, static_cast<int>(k));
        if (list != nullptr) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                StartDataRow(static_cast<int>(i));
                WriteModelPileRow(*this, model, stage, stageData->m_SoilProfiles, (*list)[i]);
                EndDataRow();
            }
        }
        CQvtFormat::EndTable(m_Markup);
        CQvtFormat::AddBlankLine(m_Markup);
        WriteLimitingCriteriaLegend(false, true);
    }
}
