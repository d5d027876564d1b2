// The model commands' states, their actions and the soil-displacement menu.
#include "app/shell/core/CommandStates.h"

#include "app/ui/core/CommandIds.h"

#include "app/document/PileDoc.h"
#include "framework/Dimension.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace {

using Action = CCommandStates::CAction;
using namespace Davo::Commands;

// The commands whose whole action is a window of one template.
const std::map<int, int> TEMPLATE_COMMANDS = {
    {Davo::Commands::ID_UNDRAINED, 2},
    {Davo::Commands::ID_DRAINED, 3},
    {Davo::Commands::ID_GROUNDWATER, 8},
    {Davo::Commands::ID_SOIL_PROFILES, 4},
    {Davo::Commands::ID_EFFECTIVE_STRESS_PROFILES, 9},
    {Davo::Commands::ID_UDL_SURCHARGES, 6},
    {Davo::Commands::ID_STRESS_INCREMENT, 7},
    {Davo::Commands::ID_STATIC_LOADS, 28},
    {Davo::Commands::ID_DISPLACEMENT_RADII, 29},
    {Davo::Commands::ID_NQ_PHI_CURVES, 12},
    {Davo::Commands::ID_USER_CURVES, 12},
    {Davo::Commands::ID_BEREZANTZEV, 26},
    {Davo::Commands::ID_TZ_ELASTIC_PLASTIC, 13},
    {Davo::Commands::ID_TZ_CHIN_POULOS, 14},
    {Davo::Commands::ID_TZ_LOGARITHMIC, 15},
    {Davo::Commands::ID_TZ_API, 17},
    {Davo::Commands::ID_TZ_VIJAYVERGIYA, 18},
    {Davo::Commands::ID_TZ_USER, 16},
    {Davo::Commands::ID_TIP_ELASTIC_PLASTIC, 19},
    {Davo::Commands::ID_TIP_CHIN_POULOS, 20},
    {Davo::Commands::ID_TIP_LOGARITHMIC, 21},
    {Davo::Commands::ID_TIP_API, 23},
    {Davo::Commands::ID_TIP_VIJAYVERGIYA, 24},
    {Davo::Commands::ID_TIP_USER, 22},
    {Davo::Commands::ID_STAGE_TREE_VIEW, 30},
};

// The capacity charts: their template and the usage key recorded once the chart is open.
struct CChart
{
    int m_nTemplate;
    const char* m_sUsageKey;
};
const std::map<int, CChart> CHART_COMMANDS = {
    {Davo::Commands::ID_CHART_CROSS_SECTIONS, {31, "feature::pile_charts::cross_sections"}},
    {Davo::Commands::ID_CHART_COMBINATIONS, {32, "feature::pile_charts::combinations"}},
    {Davo::Commands::ID_CHART_SOIL_PROFILES, {33, "feature::pile_charts::soil_profiles"}},
    {Davo::Commands::ID_CHART_LABELS, {34, "feature::pile_charts::labels"}},
};

constexpr int GRAPHICS_TEMPLATE = 1;
constexpr int REPORT_TEMPLATE = 10;
constexpr int ANALYSIS_CHECKS_TEMPLATE = 25;

Action NotBuilt(const char* dialog)
{
    return {CCommandStates::ACTION_NOT_BUILT, 0, std::string(dialog) + ": not built yet", {}};
}

// The radius as stored, in the shortest C-locale text that reads back to the same value.
std::string RadiusText(double radius)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, radius);
    return std::string(buffer, result.ptr);
}

} // namespace

CCommandStates::CCommandStates(CPileDoc* document, bool explorerVisible, int look, bool inHouse)
    : m_pDocument(document), m_Facts(Davo::FrameCommands::FactsOf(document, explorerVisible, look, inHouse))
{
}

Davo::FrameCommands::CCommandState CCommandStates::GetState(int id) const
{
    return Davo::FrameCommands::StateOf(id, m_Facts);
}

CCommandStates::CAction CCommandStates::GetAction(int id) const
{
    if (!m_pDocument || !IsEnabled(id))
        return {};
    if (const auto found = TEMPLATE_COMMANDS.find(id); found != TEMPLATE_COMMANDS.end())
        return {ACTION_OPEN, found->second, {}, {}};
    if (const auto found = CHART_COMMANDS.find(id); found != CHART_COMMANDS.end())
        return {ACTION_OPEN, found->second.m_nTemplate, {}, found->second.m_sUsageKey};
    const bool singleLength = m_pDocument->m_PileData.m_PileGeometry.GetCalcProf() == 0;
    switch (id) {
    case ID_SOIL_PROFILE_GW_MAP:
        if (!m_Facts.m_bStageHasSoilProfile)
            return {ACTION_MESSAGE, 0, kNoSoilProfile, {}};
        return {ACTION_OPEN, 5, {}, {}};
    case ID_VIEW_DATA_RESULTS:
        return {ACTION_OPEN, GRAPHICS_TEMPLATE, singleLength && m_Facts.m_bCapacity ? kNoRangeOfDepths : "", {}};
    case ID_LENGTH_WIZARD:
        if (!m_Facts.m_bCapacity)
            return {ACTION_MESSAGE, 0, kCapacityDisabled, {}};
        if (singleLength)
            return {ACTION_MESSAGE, 0, kSingleLength, {}};
        return NotBuilt("Length Wizard");
    case ID_ANALYSE: return {ACTION_REOPEN, ANALYSIS_CHECKS_TEMPLATE, {}, {}};
    case ID_DELETE_RESULTS: return {ACTION_DELETE_RESULTS, 0, {}, {}};
    case ID_TABULAR_OUTPUT:
    case Davo::FrameCommands::ID_FILE_PRINT_SELECTION: return {ACTION_REPORT, REPORT_TEMPLATE, {}, {}};
    case ID_PILE_PROPERTIES: return NotBuilt("Davo Properties");
    case ID_CAPACITY_DATA: return NotBuilt("Capacity Data");
    default: return {};
    }
}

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
        for (const auto& [id, templateNumber] : TEMPLATE_COMMANDS)
            ids.push_back(id);
        for (const auto& [id, chart] : CHART_COMMANDS)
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
    const bool continuum = m_Facts.m_bSettlements && m_Facts.m_iSettlementMethod == AnalysisOptions::ELASTIC_PLASTIC;
    if (model.m_DisplacementRadii.empty() || !continuum || !m_Facts.m_bResults)
        return items;
    const std::string unit = m_pDocument->m_Units.Label(Tarko::DIMENSION_LENGTH, false, false);
    const std::size_t count =
        std::min<std::size_t>(model.m_DisplacementRadii.size(), kLastRadiusCommand - kFirstRadiusCommand + 1);
    for (std::size_t i = 0; i < count; ++i) {
        const double radius = static_cast<double>(model.m_DisplacementRadii[i]);
        items.push_back({kFirstRadiusCommand + static_cast<int>(i),
                         "Soil disp @ radius " + RadiusText(radius) + " " + unit + " ",
                         0,
                         {}});
    }
    return items;
}
