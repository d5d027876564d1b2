// The model commands' states, their actions and the soil-displacement menu.
#include "app/shell/core/CommandStates.h"

#include "app/document/PileDoc.h"
#include "framework/Dimension.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace {

using Action = CCommandStates::CAction;

// The commands whose whole action is a window of one template.
const std::map<int, int> TEMPLATE_COMMANDS = {
    {34167, 2},  {34162, 3},  {34161, 8},  {34160, 4},  {34168, 9},  {34489, 6},  {34495, 7},  {34246, 28}, {34247, 29},
    {34188, 12}, {34240, 12}, {34239, 26}, {34299, 13}, {34300, 14}, {34413, 15}, {34302, 17}, {34303, 18}, {34304, 16},
    {34305, 19}, {34306, 20}, {34414, 21}, {34307, 23}, {34308, 24}, {34309, 22}, {41226, 30},
};

// The capacity charts: their template and the usage key recorded once the chart is open.
struct CChart
{
    int m_nTemplate;
    const char* m_sUsageKey;
};
const std::map<int, CChart> CHART_COMMANDS = {
    {34487, {31, "feature::pile_charts::cross_sections"}},
    {34485, {32, "feature::pile_charts::combinations"}},
    {34486, {33, "feature::pile_charts::soil_profiles"}},
    {34488, {34, "feature::pile_charts::labels"}},
};

constexpr int ID_SOIL_PROFILE_GW_MAP = 34298;
constexpr int ID_VIEW_GRAPHICS = 34189;
constexpr int ID_LENGTH_WIZARD = 34460;
constexpr int ID_ANALYSE = 34165;
constexpr int ID_DELETE_RESULTS = 34213;
constexpr int ID_TABULAR_OUTPUT = 34217;
constexpr int ID_PILE_PROPERTIES = 34159;
constexpr int ID_CAPACITY_DATA = 34293;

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
    : m_pDocument(document), m_Facts(FrameCommands::FactsOf(document, explorerVisible, look, inHouse))
{
}

FrameCommands::CCommandState CCommandStates::GetState(int id) const { return FrameCommands::StateOf(id, m_Facts); }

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
    case ID_VIEW_GRAPHICS:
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
    case FrameCommands::ID_FILE_PRINT_SELECTION: return {ACTION_REPORT, REPORT_TEMPLATE, {}, {}};
    case ID_PILE_PROPERTIES: return NotBuilt("Davo Properties");
    case ID_CAPACITY_DATA: return NotBuilt("Capacity Data");
    default: return {};
    }
}

const std::vector<int>& CCommandStates::ActionCommands()
{
    static const std::vector<int> commands = [] {
        std::vector<int> ids = {ID_SOIL_PROFILE_GW_MAP,
                                ID_VIEW_GRAPHICS,
                                ID_LENGTH_WIZARD,
                                ID_ANALYSE,
                                ID_DELETE_RESULTS,
                                ID_TABULAR_OUTPUT,
                                FrameCommands::ID_FILE_PRINT_SELECTION,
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

std::vector<FrameCommands::CMenuItem> CCommandStates::SoilDisplacementItems() const
{
    std::vector<FrameCommands::CMenuItem> items;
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
