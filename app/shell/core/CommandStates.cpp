// The model commands' states, their actions and the soil-displacement menu.
#include "app/shell/core/CommandStates.h"

#include "app/ui/core/CommandIds.h"
#include "app/ui/core/WindowKinds.h"

#include "app/document/PileDoc.h"
#include "framework/Dimension.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace {

using Action = CCommandStates::CAction;
using namespace Davo::Commands;

// The commands whose whole action is a window of one template.
const std::map<int, Davo::WINDOW_KIND> kTemplateCommands = {
    {Davo::Commands::ID_UNDRAINED, Davo::WINDOW_UNDRAINED_MATERIALS},
    {Davo::Commands::ID_DRAINED, Davo::WINDOW_DRAINED_MATERIALS},
    {Davo::Commands::ID_GROUNDWATER, Davo::WINDOW_GROUNDWATER},
    {Davo::Commands::ID_SOIL_PROFILES, Davo::WINDOW_SOIL_PROFILES},
    {Davo::Commands::ID_EFFECTIVE_STRESS_PROFILES, Davo::WINDOW_EFFECTIVE_STRESS_PROFILES},
    {Davo::Commands::ID_UDL_SURCHARGES, Davo::WINDOW_UDL_SURCHARGES},
    {Davo::Commands::ID_STRESS_INCREMENT, Davo::WINDOW_STRESS_INCREMENT},
    {Davo::Commands::ID_STATIC_LOADS, Davo::WINDOW_STATIC_LOADS},
    {Davo::Commands::ID_DISPLACEMENT_RADII, Davo::WINDOW_DISPLACEMENT_RADII},
    {Davo::Commands::ID_NQ_PHI_CURVES, Davo::WINDOW_NQ_PHI_CURVES},
    {Davo::Commands::ID_USER_CURVES, Davo::WINDOW_NQ_PHI_CURVES},
    {Davo::Commands::ID_BEREZANTZEV, Davo::WINDOW_STANDARD},
    {Davo::Commands::ID_TZ_ELASTIC_PLASTIC, Davo::WINDOW_TZ_ELASTIC_PLASTIC},
    {Davo::Commands::ID_TZ_CHIN_POULOS, Davo::WINDOW_TZ_CHIN_POULOS},
    {Davo::Commands::ID_TZ_LOGARITHMIC, Davo::WINDOW_TZ_LOGARITHMIC},
    {Davo::Commands::ID_TZ_API, Davo::WINDOW_TZ_API},
    {Davo::Commands::ID_TZ_VIJAYVERGIYA, Davo::WINDOW_TZ_VIJAYVERGIYA},
    {Davo::Commands::ID_TZ_USER, Davo::WINDOW_TZ_USER},
    {Davo::Commands::ID_TIP_ELASTIC_PLASTIC, Davo::WINDOW_TIP_ELASTIC_PLASTIC},
    {Davo::Commands::ID_TIP_CHIN_POULOS, Davo::WINDOW_TIP_CHIN_POULOS},
    {Davo::Commands::ID_TIP_LOGARITHMIC, Davo::WINDOW_TIP_LOGARITHMIC},
    {Davo::Commands::ID_TIP_API, Davo::WINDOW_TIP_API},
    {Davo::Commands::ID_TIP_VIJAYVERGIYA, Davo::WINDOW_TIP_VIJAYVERGIYA},
    {Davo::Commands::ID_TIP_USER, Davo::WINDOW_TIP_USER},
    {Davo::Commands::ID_STAGE_TREE_VIEW, Davo::WINDOW_STAGE_OPERATIONS},
};

// The capacity charts: their template and the usage key recorded once the chart is open.
struct CChart
{
    Davo::WINDOW_KIND m_nTemplate;
    // Points at a string literal, so the table owns nothing; GetAction copies it into the action's
    // own string.
    const char* m_sUsageKey;
};
const std::map<int, CChart> kChartCommands = {
    {Davo::Commands::ID_CHART_CROSS_SECTIONS,
     {Davo::WINDOW_CHART_CROSS_SECTIONS, "feature::pile_charts::cross_sections"}},
    {Davo::Commands::ID_CHART_COMBINATIONS, {Davo::WINDOW_CHART_COMBINATIONS, "feature::pile_charts::combinations"}},
    {Davo::Commands::ID_CHART_SOIL_PROFILES, {Davo::WINDOW_CHART_SOIL_PROFILES, "feature::pile_charts::soil_profiles"}},
    {Davo::Commands::ID_CHART_LABELS, {Davo::WINDOW_CHART_LABELS, "feature::pile_charts::labels"}},
};

// The radius as stored, in the shortest C-locale text that reads back to the same value.
std::string RadiusText(double radius)
{
    // The shortest text of a double takes at most 24 characters, so 32 always suffice and the
    // result's error code needs no test.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, radius);
    // to_chars writes no terminating null, so the length comes from the returned pointer: 0.5
    // gives "0.5" and 2.0 gives "2".
    return std::string(buffer, result.ptr);
}

} // namespace

// The facts are gathered once, here. GetState, GetAction and SoilDisplacementItems all judge by
// this snapshot, so a change to the model or the window afterwards needs a new object. The
// document is only pointed to and must outlive this one.
CCommandStates::CCommandStates(CPileDoc* document, bool explorerVisible, int look, bool inHouse)
    : m_pDocument(document), m_Facts(Davo::FrameCommands::FactsOf(document, explorerVisible, look, inHouse))
{
}

Davo::FrameCommands::CCommandState CCommandStates::GetState(int id) const
{
    return Davo::FrameCommands::StateOf(id, m_Facts);
}

// Decides in three steps: refuse, look the id up in the two tables, then switch over the commands
// whose action depends on the model or is not a plain window. It only describes the action;
// nothing is opened or changed here.
CCommandStates::CAction CCommandStates::GetAction(int id) const
{
    // A disabled command gives the same ACTION_NONE as an unknown id, so a caller cannot start it
    // by skipping the state check. The null test also guards the use of the document further down.
    if (!m_pDocument || !IsEnabled(id))
        return {};
    if (const auto found = kTemplateCommands.find(id); found != kTemplateCommands.end())
        return {ACTION_OPEN, found->second, {}, {}};
    if (const auto found = kChartCommands.find(id); found != kChartCommands.end())
        return {ACTION_OPEN, found->second.m_nTemplate, {}, found->second.m_sUsageKey};
    // Read from the document at the time of the call, unlike the facts, which date from
    // construction.
    const bool singleLength = m_pDocument->m_PileData.m_PileGeometry.GetCalcProf() == 0;
    switch (id) {
    case ID_SOIL_PROFILE_GW_MAP:
        // The command can be enabled while the stage has no soil profile; the user then gets the
        // message and no window.
        if (!m_Facts.m_bStageHasSoilProfile)
            return {ACTION_MESSAGE, 0, kNoSoilProfile, {}};
        return {ACTION_OPEN, 5, {}, {}};
    case ID_VIEW_DATA_RESULTS:
        // The message does not replace the window: ACTION_OPEN shows it first and then opens the
        // output. It is set only when a single length meets a capacity analysis; in other cases
        // the empty text means the window opens at once.
        return {ACTION_OPEN,
                Davo::WINDOW_GRAPHICAL_OUTPUT,
                singleLength && m_Facts.m_bCapacity ? kNoRangeOfDepths : "",
                {}};
    case ID_LENGTH_WIZARD: return {ACTION_LENGTH_WIZARD, 0, {}, {}};
    case ID_ANALYSE: return {ACTION_REOPEN, Davo::WINDOW_ANALYSIS_CHECKS, {}, {}};
    case ID_DELETE_RESULTS: return {ACTION_DELETE_RESULTS, 0, {}, {}};
    case ID_TABULAR_OUTPUT:
    case Davo::FrameCommands::ID_FILE_PRINT_SELECTION: return {ACTION_REPORT, Davo::WINDOW_TABULAR_OUTPUT, {}, {}};
    case ID_PILE_PROPERTIES: return {ACTION_PROPERTIES, 0, {}, {}};
    case ID_CAPACITY_DATA: return {ACTION_CAPACITY_DATA, 0, {}, {}};
    default: return {};
    }
}

// The nine ids listed by hand are those of GetAction's switch, so a case added there must be added
// here too. Entries of the two tables are picked up by the loops. An id must stand in only one of
// the three places, or it would be listed twice. The list is built on the first call and shared by
// later ones.
const std::vector<int>& CCommandStates::ActionCommands()
{
    static const std::vector<int> commands = [] {
        std::vector<int> ids = {ID_SOIL_PROFILE_GW_MAP,
                                ID_VIEW_DATA_RESULTS,
                                ID_LENGTH_WIZARD,
                                ID_ANALYSE,
                                ID_DELETE_RESULTS,
                                ID_TABULAR_OUTPUT,
                                Davo::FrameCommands::ID_FILE_PRINT_SELECTION,
                                ID_PILE_PROPERTIES,
                                ID_CAPACITY_DATA};
        for (const auto& [id, templateNumber] : kTemplateCommands)
            ids.push_back(id);
        for (const auto& [id, chart] : kChartCommands)
            ids.push_back(id);
        return ids;
    }();
    return commands;
}

std::vector<Davo::FrameCommands::CMenuItem> CCommandStates::SoilDisplacementItems() const
{
    std::vector<Davo::FrameCommands::CMenuItem> items;
    if (!m_pDocument)
        return items;
    const CPileData& model = m_pDocument->m_PileData;
    // Both parts are needed: the method alone says nothing when the analysis does not include
    // settlements.
    const bool continuum = m_Facts.m_bSettlements && m_Facts.m_iSettlementMethod == AnalysisOptions::ELASTIC_PLASTIC;
    if (model.m_DisplacementRadii.empty() || !continuum || !m_Facts.m_bResults)
        return items;
    const std::string unit = m_pDocument->m_Units.Label(Tarko::DIMENSION_LENGTH, false, false);
    // Both ends of the command range are usable, hence the + 1: a range from 100 to 109 would hold
    // 10 items, and an eleventh radius would be left out. The explicit template argument is there
    // because size() and the int constants differ in type.
    const std::size_t count =
        std::min<std::size_t>(model.m_DisplacementRadii.size(), kLastRadiusCommand - kFirstRadiusCommand + 1);
    for (std::size_t i = 0; i < count; ++i) {
        const double radius = static_cast<double>(model.m_DisplacementRadii[i]);
        // The item's command carries the radius index: the third radius, i = 2, gets
        // kFirstRadiusCommand + 2, so subtracting the first command gives the index back. This
        // holds only while the items keep the order of m_DisplacementRadii and none is skipped.
        items.push_back({kFirstRadiusCommand + static_cast<int>(i),
                         "Soil disp @ radius " + RadiusText(radius) + " " + unit + " ",
                         0,
                         {}});
    }
    return items;
}
