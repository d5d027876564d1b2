#include "app/graphics/core/PlotFrame.h"

#include "app/document/PileDoc.h"
#include "app/graphics/core/GraphicsView.h"

#include "engine/model/ModelLookups.h"

#include "support/TextConversion.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

const char* const kNoSettlementResults = "<No settlement results>";
const char* const kNoSubStageResults = "<No sub-stage results>";

// "Soil Profile 1" on, one per soil profile of the current stage; none when there is no such stage.
std::vector<std::string> SoilProfileEntries(const CPileData& model)
{
    std::vector<std::string> entries;
    if (const CStageData* stage = Varnek::FindStage(model, model.m_iCurrentStage))
        for (std::size_t i = 1; i <= stage->m_SoilProfiles.size(); ++i)
            entries.push_back(Kelm::Format("Soil Profile %zu", i));
    return entries;
}

std::vector<std::string> CrossSectionEntries(const CPileData& model)
{
    std::vector<std::string> entries;
    for (std::size_t i = 1; i <= model.m_PileGeometry.GetPileDimArray().size(); ++i)
        entries.push_back(Kelm::Format("Cross-section %zu", i));
    return entries;
}

// The pile lengths in the document's length unit.
std::vector<std::string> LengthEntries(const CPileDoc& doc)
{
    std::vector<double> lengths;
    doc.m_PileData.GetLengthsArray(lengths);
    std::vector<std::string> entries;
    std::transform(lengths.begin(), lengths.end(), std::back_inserter(entries), [&](double length) {
        return Kelm::Format("%0.2f", doc.m_Units.Shown(length, Tarko::DIMENSION_LENGTH));
    });
    return entries;
}

// The settlement table of the current stage's first soil-profile result, or null.
const CPile_Soil_Results_Len_Sec_Inc* FirstProfileSettlement(const CPileData& model)
{
    const CStageResults* results = Varnek::FindElement(model.m_StageResults, model.m_iCurrentStage);
    if (results == nullptr || results->m_SoilProfileResults.empty())
        return nullptr;
    return &results->m_SoilProfileResults.front().m_SettlementResults;
}

// One entry per stored output increment ("Load : 6" for a result of increment 6 under load
// increments), or one placeholder. The output frequency divides the increments into the number
// of stored ones, the last increment always among them; entries stop where the stored results do.
std::vector<std::string> IncrementEntries(const CPileData& model)
{
    const CPile_Soil_Results_Len_Sec_Inc* settlement = FirstProfileSettlement(model);
    if (!model.HasResults() || settlement == nullptr || settlement->GetSize() <= 0)
        return {kNoSettlementResults};
    const AnalysisOptions& options = model.m_AnalysisOptions;
    std::string type;
    switch (options.GetIncType()) {
    case AnalysisOptions::LOAD_ONLY: type = "Load"; break;
    case AnalysisOptions::DISP_ONLY: type = "Disp."; break;
    case AnalysisOptions::LOAD_AND_DISP: type = "Load & disp."; break;
    }
    const int increments = options.GetNum_Load_Inc();
    if (increments < 2)
        return {type.empty() ? std::string() : "No " + type + " increments"};

    const int frequency = std::max(1, options.GetOutputFreq());
    const long long outputs = increments / frequency + (increments % frequency != 0 ? 1 : 0);
    // Increment j of length 0 and cross-section 0 is result j of the table.
    const long long stored =
        std::min<long long>(settlement->m_iNumIncrements.Get(), static_cast<long long>(settlement->GetResultCount()));
    std::vector<std::string> entries;
    const std::string prefix = type + " :";
    for (int j = 0; j < std::min(outputs, stored); ++j)
        entries.push_back(
            Kelm::Format("%s %d", prefix.c_str(), settlement->GetPileSoilResultsRef(0, 0, j).GetIncrementNumber()));
    if (entries.empty()) // a damaged table: increment numbers that hold nothing
        entries.push_back(kNoSettlementResults);
    return entries;
}

// The names of the current stage's sub-stages that hold results, when settlements were analysed;
// else one placeholder.
std::vector<std::string> SubStageEntries(const CPileData& model)
{
    std::vector<std::string> entries;
    const CCyclicStageData* cyclic = Varnek::FindElement(model.m_CyclicStageData, model.m_iCurrentStage);
    if (model.HasResults() && model.m_AnalysisOptions.GetCalcSettlements() && cyclic != nullptr) {
        const std::size_t count = std::min(cyclic->m_SubStageResults.size(), cyclic->m_SubStages.size());
        for (std::size_t i = 0; i < count; ++i)
            entries.push_back(cyclic->m_SubStages[i].Name());
    }
    if (entries.empty())
        entries.push_back(kNoSubStageResults);
    return entries;
}

} // namespace

CPlotFrame::CPlotFrame(ISelectorBar& bar, CPileDoc* doc) : m_Bar(bar), m_pDoc(doc) {}

void CPlotFrame::PopulateSelectors()
{
    if (m_pDoc == nullptr) {
        for (int list = 0; list < SELECTOR_COUNT; ++list)
            m_Bar.SetEntries(static_cast<SELECTOR>(list), {});
        return;
    }
    const CPileData& model = m_pDoc->m_PileData;
    const std::array<std::vector<std::string>, SELECTOR_COUNT> entries{
        SoilProfileEntries(model), CrossSectionEntries(model), LengthEntries(*m_pDoc), IncrementEntries(model),
        SubStageEntries(model)};
    for (int list = 0; list < SELECTOR_COUNT; ++list) {
        m_Bar.SetEntries(static_cast<SELECTOR>(list), entries[list]);
        m_Bar.Select(static_cast<SELECTOR>(list), 0);
    }

    // Without results the length and increment lists keep the state they were made with.
    const bool results = model.HasResults();
    if (results) {
        const bool settlement = model.m_AnalysisOptions.GetCalcSettlements();
        m_Bar.EnableList(LENGTH, settlement);
        m_Bar.EnableList(INCREMENT, settlement);
    }
    for (const SELECTOR list : {SOIL_PROFILE, CROSS_SECTION, SUB_STAGE})
        m_Bar.EnableList(list, results);
}

void CPlotFrame::FollowModel()
{
    std::array<int, SELECTOR_COUNT> kept{};
    for (int list = 0; list < SELECTOR_COUNT; ++list)
        kept[list] = m_Bar.GetSelection(static_cast<SELECTOR>(list));
    PopulateSelectors();
    for (int list = 0; list < SELECTOR_COUNT; ++list) {
        const auto selector = static_cast<SELECTOR>(list);
        m_Bar.Select(selector, kept[list]);
        if (m_Bar.GetSelection(selector) < 0)
            m_Bar.Select(selector, 0);
        OnSelectionChanged(selector);
    }
}

bool CPlotFrame::OnSelectionChanged(SELECTOR list)
{
    static constexpr std::array<int CGraphicsView::*, SELECTOR_COUNT> kMembers{
        &CGraphicsView::m_iSoilProfile, &CGraphicsView::m_iCrossSection, &CGraphicsView::m_iLength,
        &CGraphicsView::m_iIncrement, &CGraphicsView::m_iSubStage};
    const int position = m_Bar.GetSelection(list);
    if (m_pView == nullptr || position < 0 || list < 0 || list >= SELECTOR_COUNT)
        return false;
    if (list == SOIL_PROFILE)
        m_pView->ChooseSoilProfile(position);
    else
        m_pView->*kMembers[list] = position;
    return true;
}
