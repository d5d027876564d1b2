// The main frame's command table, its enabling rules and the Help button's menu.
#include "app/shell/core/FrameCommands.h"

#include "app/document/PileDoc.h"

#include <algorithm>

namespace Davo::FrameCommands {

namespace {

constexpr const char* FILE_PAGE = "File";
constexpr const char* HOME = "Home";
constexpr const char* ANALYSIS = "Analysis";
constexpr const char* VIEW = "View";

// Texts of the load-transfer and tip-load curve kinds, the same in both menus.
constexpr const char* ELASTIC_PLASTIC = "Elastic-Plastic";
constexpr const char* CHIN_POULOS = "Chin & Poulos";
constexpr const char* LOGARITHMIC = "Logarithmic Curves";
constexpr const char* API = "API";
constexpr const char* VIJAYVERGIYA = "Vijayvergiya";
constexpr const char* USER_SPECIFIED = "User Specified";

const std::vector<CCommand> TABLE = {
    // The application button's commands.
    {ID_FILE_NEW, "New", FILE_PAGE, "File", KIND_BUTTON, 0, RULE_ALWAYS},
    {ID_FILE_OPEN, "Open", FILE_PAGE, "File", KIND_BUTTON, 0, RULE_ALWAYS},
    {ID_FILE_SAVE, "Save", FILE_PAGE, "File", KIND_BUTTON, 0, RULE_DOC},
    {ID_FILE_SAVE_AS, "Save As", FILE_PAGE, "File", KIND_BUTTON, 0, RULE_DOC},
    {ID_FILE_SEND_TO, "Send To", FILE_PAGE, "File", KIND_BUTTON, 0, RULE_DOC},
    {ID_FILE_PRINT_SETUP, "Print Setup", FILE_PAGE, "File", KIND_BUTTON, 0, RULE_ALWAYS},
    {ID_FILE_RECENT, "Recent Files", FILE_PAGE, "File", KIND_DROPDOWN, 0, RULE_ALWAYS},
    {ID_HISTORY, "&History", FILE_PAGE, "Program", KIND_BUTTON, 0, RULE_ALWAYS},
    {ID_SHOW_STARTUP, "&Show startup window", FILE_PAGE, "Program", KIND_BUTTON, 0, RULE_ALWAYS},
    {ID_FILE_CLOSE, "Close", FILE_PAGE, "Program", KIND_BUTTON, 0, RULE_DOC},
    {ID_APP_EXIT, "Exit", FILE_PAGE, "Program", KIND_BUTTON, 0, RULE_ALWAYS},
    // The model's global data.
    {ID_TITLES, "Titles", HOME, "Global Data", KIND_BUTTON, 0, RULE_DOC},
    {ID_UNITS, "Units", HOME, "Global Data", KIND_BUTTON, 0, RULE_DOC},
    {ID_ANALYSIS_OPTIONS, "Analysis Options", HOME, "Global Data", KIND_BUTTON, 0, RULE_DOC},
    {ID_SETTLEMENT_DATA, "Settlement Data", HOME, "Global Data", KIND_BUTTON, 0, RULE_DOC_SETTLEMENTS},
    {ID_CONVERGENCE_CONTROL, "Convergence Control", HOME, "Global Data", KIND_BUTTON, 0, RULE_DOC_SETTLEMENTS},
    {ID_THERMAL_CYCLIC, "Thermal - Cyclic Loading", HOME, "Global Data", KIND_BUTTON, 0, RULE_DOC},
    {ID_PILE_PROPERTIES, "Davo Properties", HOME, "Pile", KIND_BUTTON, 0, RULE_DOC},
    {ID_CAPACITY_DATA, "Capacity Data", HOME, "Pile", KIND_BUTTON, 0, RULE_DOC_CAPACITY},
    // Soils and loads.
    {ID_UNDRAINED, "Undrained", HOME, "Soils", KIND_BUTTON, 0, RULE_DOC},
    {ID_DRAINED, "Drained", HOME, "Soils", KIND_BUTTON, 0, RULE_DOC},
    {ID_GROUNDWATER, "Groundwater", HOME, "Soils", KIND_BUTTON, 0, RULE_DOC},
    {ID_SOIL_PROFILES, "Soil Profiles", HOME, "Soils", KIND_BUTTON, 0, RULE_DOC},
    {ID_SOIL_PROFILE_GW_MAP, "Soil Profile-GW Map", HOME, "Soils", KIND_BUTTON, 0, RULE_DOC},
    {ID_EFFECTIVE_STRESS_PROFILES, "Effective Stress Profiles", HOME, "Soils", KIND_BUTTON, 0, RULE_DOC_USER_STRESS},
    {ID_UDL_SURCHARGES, "UDL Surcharges", HOME, "Loads", KIND_BUTTON, 0, RULE_DOC},
    {ID_STRESS_INCREMENT, "Stress Increment", HOME, "Loads", KIND_BUTTON, 0, RULE_DOC},
    {ID_STATIC_LOADS, "Static Loads - Disp", HOME, "Loads", KIND_BUTTON, 0, RULE_DOC},
    {ID_DISPLACEMENT_RADII, "Displacement Radii", HOME, "Loads", KIND_BUTTON, 0, RULE_DOC_RADII},
    // Curves.
    {ID_NQ_PHI_CURVES, "Nq-Phi Curves", HOME, "Curves", KIND_HYBRID, 0, RULE_DOC_CAPACITY},
    {ID_USER_CURVES, "User defined non linear curves", HOME, "Curves", KIND_MENU_ITEM, ID_NQ_PHI_CURVES, RULE_DOC},
    {ID_BEREZANTZEV, "Default implementation of Berezantzev method", HOME, "Curves", KIND_MENU_ITEM, ID_NQ_PHI_CURVES,
     RULE_DOC},
    {ID_TZ_CURVE, "t-z Curve", HOME, "Curves", KIND_DROPDOWN, 0, RULE_DOC_TZ},
    {ID_TZ_ELASTIC_PLASTIC, ELASTIC_PLASTIC, HOME, "Curves", KIND_MENU_ITEM, ID_TZ_CURVE, RULE_DOC_TZ},
    {ID_TZ_CHIN_POULOS, CHIN_POULOS, HOME, "Curves", KIND_MENU_ITEM, ID_TZ_CURVE, RULE_DOC_TZ},
    {ID_TZ_LOGARITHMIC, LOGARITHMIC, HOME, "Curves", KIND_MENU_ITEM, ID_TZ_CURVE, RULE_DOC_TZ},
    {ID_TZ_API, API, HOME, "Curves", KIND_MENU_ITEM, ID_TZ_CURVE, RULE_DOC_TZ},
    {ID_TZ_VIJAYVERGIYA, VIJAYVERGIYA, HOME, "Curves", KIND_MENU_ITEM, ID_TZ_CURVE, RULE_DOC_TZ},
    {ID_TZ_USER, USER_SPECIFIED, HOME, "Curves", KIND_MENU_ITEM, ID_TZ_CURVE, RULE_DOC_TZ},
    {ID_TIP_LOAD_CURVE, "Tip Load Curve", HOME, "Curves", KIND_DROPDOWN, 0, RULE_DOC_TZ},
    {ID_TIP_ELASTIC_PLASTIC, ELASTIC_PLASTIC, HOME, "Curves", KIND_MENU_ITEM, ID_TIP_LOAD_CURVE, RULE_DOC_TZ},
    {ID_TIP_CHIN_POULOS, CHIN_POULOS, HOME, "Curves", KIND_MENU_ITEM, ID_TIP_LOAD_CURVE, RULE_DOC_TZ},
    {ID_TIP_LOGARITHMIC, LOGARITHMIC, HOME, "Curves", KIND_MENU_ITEM, ID_TIP_LOAD_CURVE, RULE_DOC_TZ},
    {ID_TIP_API, API, HOME, "Curves", KIND_MENU_ITEM, ID_TIP_LOAD_CURVE, RULE_DOC_TZ},
    {ID_TIP_VIJAYVERGIYA, VIJAYVERGIYA, HOME, "Curves", KIND_MENU_ITEM, ID_TIP_LOAD_CURVE, RULE_DOC_TZ},
    {ID_TIP_USER, USER_SPECIFIED, HOME, "Curves", KIND_MENU_ITEM, ID_TIP_LOAD_CURVE, RULE_DOC_TZ},
    // Stages, the run and its output.
    {ID_STAGE_TREE_VIEW, "Stage Tree View", ANALYSIS, "Stages", KIND_BUTTON, 0, RULE_DOC_STAGES},
    {ID_PREVIOUS_STAGE, "Previous", ANALYSIS, "Stages", KIND_BUTTON, 0, RULE_DOC_PREVIOUS},
    {ID_NEXT_STAGE, "Next", ANALYSIS, "Stages", KIND_BUTTON, 0, RULE_DOC_NEXT},
    {ID_ANALYSE, "Analyse", ANALYSIS, "Analysis", KIND_BUTTON, 0, RULE_DOC},
    {ID_DELETE_RESULTS, "Delete Results", ANALYSIS, "Analysis", KIND_BUTTON, 0, RULE_DOC_RESULTS},
    {ID_TABULAR_OUTPUT, "Tabular Output", ANALYSIS, "Output", KIND_BUTTON, 0, RULE_DOC},
    {ID_FILE_PRINT_SELECTION, "Print Se&lection...", ANALYSIS, "Output", KIND_BUTTON, 0, RULE_ALWAYS},
    {ID_VIEW_DATA_RESULTS, "View Data/Results", ANALYSIS, "Output", KIND_BUTTON, 0, RULE_DOC},
    {ID_LENGTH_WIZARD, "Length Wizard", ANALYSIS, "Output", KIND_BUTTON, 0, RULE_DOC_RESULTS},
    {ID_SOIL_DISPLACEMENT, "Soil Displacement", ANALYSIS, "Output", KIND_HYBRID, 0, RULE_ALWAYS},
    {ID_CHART_CROSS_SECTIONS, "Cross Sections", ANALYSIS, "Charts", KIND_BUTTON, 0, RULE_DOC_CAPACITY_RESULTS},
    {ID_CHART_COMBINATIONS, "Combinations", ANALYSIS, "Charts", KIND_BUTTON, 0, RULE_DOC_CAPACITY_RESULTS},
    {ID_CHART_SOIL_PROFILES, "Soil Profiles", ANALYSIS, "Charts", KIND_BUTTON, 0, RULE_DOC_CAPACITY_RESULTS},
    {ID_CHART_LABELS, "Labels", ANALYSIS, "Charts", KIND_BUTTON, 0, RULE_DOC_CAPACITY_RESULTS},
    // The program's windows and looks, and the web.
    {ID_EXPLORER, "Explorer", VIEW, "Windows", KIND_TOGGLE, 0, RULE_EXPLORER},
    {ID_PREFERENCES, "Preferences", VIEW, "Windows", KIND_BUTTON, 0, RULE_ALWAYS},
    {ID_STYLE, "Style", VIEW, "Windows", KIND_DROPDOWN, 0, RULE_ALWAYS},
    {617, "VS 2008", VIEW, "Windows", KIND_MENU_ITEM, ID_STYLE, RULE_LOOK},
    {618, "Office (Blue)", VIEW, "Windows", KIND_MENU_ITEM, ID_STYLE, RULE_LOOK},
    {619, "Office (Black)", VIEW, "Windows", KIND_MENU_ITEM, ID_STYLE, RULE_LOOK},
    {620, "Office (Silver)", VIEW, "Windows", KIND_MENU_ITEM, ID_STYLE, RULE_LOOK},
    {621, "Office (Aqua)", VIEW, "Windows", KIND_MENU_ITEM, ID_STYLE, RULE_LOOK},
    {622, "Windows 7", VIEW, "Windows", KIND_MENU_ITEM, ID_STYLE, RULE_LOOK},
    {623, "Windows 10", VIEW, "Windows", KIND_MENU_ITEM, ID_STYLE, RULE_LOOK},
    {ID_PRODUCT_PAGE, "Product Page", VIEW, "Web", KIND_BUTTON, 0, RULE_ALWAYS},
    {ID_HOME_PAGE, "Home Page", VIEW, "Web", KIND_BUTTON, 0, RULE_ALWAYS},
    {ID_PILE_PAGES, "Pile Pages", VIEW, "Web", KIND_BUTTON, 0, RULE_ALWAYS},
    {ID_SUPPORT_PAGES, "Support Pages", VIEW, "Web", KIND_BUTTON, 0, RULE_ALWAYS},
    {ID_MAIL_SUPPORT, "Mail Support", VIEW, "Web", KIND_BUTTON, 0, RULE_ALWAYS},
};

bool Enabled(RULE rule, const CCommandFacts& facts)
{
    const bool doc = facts.m_bDocument;
    const bool tz = facts.m_bSettlements && facts.m_iSettlementMethod == 1;
    switch (rule) {
    case RULE_ALWAYS:
    case RULE_EXPLORER:
    case RULE_LOOK: return true;
    case RULE_DOC: return doc;
    case RULE_DOC_SETTLEMENTS: return doc && facts.m_bSettlements;
    case RULE_DOC_CAPACITY: return doc && facts.m_bCapacity;
    case RULE_DOC_TZ: return doc && tz;
    case RULE_DOC_RADII: return doc && facts.m_bSettlements && facts.m_iSettlementMethod == 0;
    case RULE_DOC_USER_STRESS: return doc && facts.m_bStageHasSoilProfile && facts.m_bUserEffectiveStress;
    case RULE_DOC_STAGES: return doc && facts.m_nStages > 1;
    case RULE_DOC_PREVIOUS: return doc && facts.m_nStages > 1 && facts.m_iCurrentStage > 0;
    case RULE_DOC_NEXT: return doc && facts.m_nStages > 1 && facts.m_iCurrentStage < facts.m_nStages - 1;
    case RULE_DOC_RESULTS: return doc && facts.m_bResults;
    case RULE_DOC_CAPACITY_RESULTS: return doc && facts.m_bCapacity && facts.m_bResults;
    }
    return true;
}

} // namespace

const std::vector<CCommand>& Table() { return TABLE; }

const CCommand* Find(int id)
{
    const auto found = std::find_if(TABLE.begin(), TABLE.end(), [id](const CCommand& row) { return row.m_nID == id; });
    return found == TABLE.end() ? nullptr : &*found;
}

std::vector<std::string> Pages()
{
    std::vector<std::string> pages;
    for (const CCommand& row : TABLE)
        if (std::find(pages.begin(), pages.end(), row.m_sPage) == pages.end())
            pages.emplace_back(row.m_sPage);
    return pages;
}

CCommandFacts FactsOf(const CPileDoc* document, bool explorerVisible, int look, bool inHouse)
{
    CCommandFacts facts;
    facts.m_bExplorerVisible = explorerVisible;
    facts.m_nLook = look;
    facts.m_bInHouse = inHouse;
    if (!document)
        return facts;
    const CPileData& model = document->m_PileData;
    const AnalysisOptions& options = model.m_AnalysisOptions;
    facts.m_bDocument = true;
    facts.m_bCapacity = options.GetCalcCapacity();
    facts.m_bSettlements = options.GetCalcSettlements();
    facts.m_iSettlementMethod = options.GetSettlementCalcMethod();
    facts.m_nStages = static_cast<int>(model.m_Stages.size());
    facts.m_iCurrentStage = model.m_iCurrentStage;
    facts.m_bResults = model.HasResults();
    const int stage = model.m_iCurrentStage;
    facts.m_bStageHasSoilProfile =
        stage >= 0 && stage < facts.m_nStages && !model.m_Stages[stage].m_SoilProfiles.empty();
    facts.m_bUserEffectiveStress = options.GetEStress() == AnalysisOptions::USER_DEFINED;
    return facts;
}

CCommandState StateOf(int id, const CCommandFacts& facts)
{
    if (id >= ID_LOOK_FIRST && id <= ID_LOOK_LAST)
        return {true, id == facts.m_nLook};
    const CCommand* row = Find(id);
    if (!row)
        return {};
    return {Enabled(row->m_eRule, facts), row->m_eRule == RULE_EXPLORER && facts.m_bExplorerVisible};
}

std::vector<CMenuItem> HelpMenu(bool inHouse)
{
    const auto item = [](int id, const char* text) { return CMenuItem{id, text, 0, {}}; };
    // The framework's help menu: the help commands that have no menu text of their own.
    CMenuItem framework{0,
                        "More Help",
                        inHouse ? ID_HELP_SUBMENU_INHOUSE : ID_HELP_SUBMENU,
                        {item(ID_HELP_PDF, "Help as PDF"), item(ID_MAKER_HOME_PAGE, "Maker's Home Page"),
                         item(ID_PROGRAM_HOME_PAGE, "Program Home Page"), item(ID_DOCUMENTATION, "Documentation"),
                         item(ID_TUTORIALS, "Tutorials"), item(ID_TECHNICAL_SUPPORT, "Technical Support"),
                         item(ID_CHANGE_LOG, "Change Log"), item(ID_RELEASE_NOTES, "Release Notes")}};
    if (inHouse)
        framework.m_Items.push_back(item(ID_BATCH_TESTING, "Batch testing"));
    std::vector<CMenuItem> menu = {item(ID_HELP_CONTENTS, "Davo Help"), item(ID_FEEDBACK, "Send Feedback")};
    if (inHouse)
        menu.push_back(item(ID_MAIL_SUPPORT_TEAM, "E-mail the support team"));
    menu.push_back(item(ID_CHECK_FOR_UPDATES, "Check for updates"));
    menu.push_back(item(ID_ABOUT, "About Davo"));
    menu.push_back(std::move(framework));
    return menu;
}

} // namespace Davo::FrameCommands
