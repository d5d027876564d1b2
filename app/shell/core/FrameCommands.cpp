// The main frame's command table, its enabling rules and the Help button's menu.
#include "app/shell/core/FrameCommands.h"

#include "app/document/PileDoc.h"

#include "engine/model/ModelLookups.h"

#include <algorithm>

namespace Davo::FrameCommands {

namespace {

// Pages() compares these names by content and takes each page at its first row, so the File page
// leads only because its rows stand first in the table.
constexpr const char* kFilePage = "File";
constexpr const char* kHome = "Home";
constexpr const char* kAnalysis = "Analysis";
constexpr const char* kGraphics = "Graphics";
constexpr const char* kView = "View";

// Texts of the load-transfer and tip-load curve kinds, the same in both menus.
constexpr const char* kElasticPlastic = "Elastic-Plastic";
// Each of these texts labels two rows, one under ID_TZ_CURVE and one under ID_TIP_LOAD_CURVE, so a
// text never identifies a command; only the id does. The explorer's module table holds its own
// copies, which a rename here does not reach.
constexpr const char* kChinPoulos = "Chin & Poulos";
constexpr const char* kLogarithmic = "Logarithmic Curves";
constexpr const char* kApi = "API";
constexpr const char* kVijayvergiya = "Vijayvergiya";
constexpr const char* kUserSpecified = "User Specified";

// Rows stand in display order and are looked up by id, the first match winning, so an id may
// appear only once. A KIND_MENU_ITEM row names its button in the sixth field, as ID_TZ_API names
// ID_TZ_CURVE; the other kinds put 0 there. The vector is filled during static initialisation, so
// no static initialiser in another source file may rely on it. It is const from then on, which
// keeps references and row pointers valid while the program runs.
const std::vector<CCommand> kTable = {
    // The application button's commands.
    {ID_FILE_NEW, "New", kFilePage, "File", KIND_BUTTON, 0, RULE_ALWAYS},
    {ID_FILE_OPEN, "Open", kFilePage, "File", KIND_BUTTON, 0, RULE_ALWAYS},
    {ID_FILE_SAVE, "Save", kFilePage, "File", KIND_BUTTON, 0, RULE_DOC},
    {ID_FILE_SAVE_AS, "Save As", kFilePage, "File", KIND_BUTTON, 0, RULE_DOC},
    {ID_FILE_SEND_TO, "Send To", kFilePage, "File", KIND_BUTTON, 0, RULE_DOC},
    {ID_FILE_PRINT_SETUP, "Print Setup", kFilePage, "File", KIND_BUTTON, 0, RULE_ALWAYS},
    {ID_FILE_RECENT, "Recent Files", kFilePage, "File", KIND_DROPDOWN, 0, RULE_ALWAYS},
    {ID_HISTORY, "&History", kFilePage, "Program", KIND_BUTTON, 0, RULE_ALWAYS},
    {ID_SHOW_STARTUP, "&Show startup window", kFilePage, "Program", KIND_BUTTON, 0, RULE_ALWAYS},
    {ID_FILE_CLOSE, "Close", kFilePage, "Program", KIND_BUTTON, 0, RULE_DOC},
    {ID_APP_EXIT, "Exit", kFilePage, "Program", KIND_BUTTON, 0, RULE_ALWAYS},
    // The model's global data.
    {ID_TITLES, "Titles", kHome, "Global Data", KIND_BUTTON, 0, RULE_DOC},
    {ID_UNITS, "Units", kHome, "Global Data", KIND_BUTTON, 0, RULE_DOC},
    {ID_ANALYSIS_OPTIONS, "Analysis Options", kHome, "Global Data", KIND_BUTTON, 0, RULE_DOC},
    {ID_SETTLEMENT_DATA, "Settlement Data", kHome, "Global Data", KIND_BUTTON, 0, RULE_DOC_SETTLEMENTS},
    {ID_CONVERGENCE_CONTROL, "Convergence Control", kHome, "Global Data", KIND_BUTTON, 0, RULE_DOC_SETTLEMENTS},
    {ID_THERMAL_CYCLIC, "Thermal - Cyclic Loading", kHome, "Global Data", KIND_BUTTON, 0, RULE_DOC},
    {ID_PILE_PROPERTIES, "Davo Properties", kHome, "Pile", KIND_BUTTON, 0, RULE_DOC},
    {ID_CAPACITY_DATA, "Capacity Data", kHome, "Pile", KIND_BUTTON, 0, RULE_DOC_CAPACITY},
    // Soils and loads.
    {ID_UNDRAINED, "Undrained", kHome, "Soils", KIND_BUTTON, 0, RULE_DOC},
    {ID_DRAINED, "Drained", kHome, "Soils", KIND_BUTTON, 0, RULE_DOC},
    {ID_GROUNDWATER, "Groundwater", kHome, "Soils", KIND_BUTTON, 0, RULE_DOC},
    {ID_SOIL_PROFILES, "Soil Profiles", kHome, "Soils", KIND_BUTTON, 0, RULE_DOC},
    {ID_SOIL_PROFILE_GW_MAP, "Soil Profile-GW Map", kHome, "Soils", KIND_BUTTON, 0, RULE_DOC},
    {ID_LAYERS_WIZARD, "Layers Wizard", kHome, "Soils", KIND_BUTTON, 0, RULE_ACTIVE_VIEW},
    {ID_EFFECTIVE_STRESS_PROFILES, "Effective Stress Profiles", kHome, "Soils", KIND_BUTTON, 0, RULE_DOC_USER_STRESS},
    {ID_UDL_SURCHARGES, "UDL Surcharges", kHome, "Loads", KIND_BUTTON, 0, RULE_DOC},
    {ID_STRESS_INCREMENT, "Stress Increment", kHome, "Loads", KIND_BUTTON, 0, RULE_DOC},
    {ID_STATIC_LOADS, "Static Loads - Disp", kHome, "Loads", KIND_BUTTON, 0, RULE_DOC},
    {ID_DISPLACEMENT_RADII, "Displacement Radii", kHome, "Loads", KIND_BUTTON, 0, RULE_DOC_RADII},
    // Curves.
    {ID_NQ_PHI_CURVES, "Nq-Phi Curves", kHome, "Curves", KIND_HYBRID, 0, RULE_DOC_CAPACITY},
    {ID_USER_CURVES, "User defined non linear curves", kHome, "Curves", KIND_MENU_ITEM, ID_NQ_PHI_CURVES, RULE_DOC},
    {ID_BEREZANTZEV, "Default implementation of Berezantzev method", kHome, "Curves", KIND_MENU_ITEM, ID_NQ_PHI_CURVES,
     RULE_DOC},
    {ID_TZ_CURVE, "t-z Curve", kHome, "Curves", KIND_DROPDOWN, 0, RULE_DOC_TZ},
    {ID_TZ_ELASTIC_PLASTIC, kElasticPlastic, kHome, "Curves", KIND_MENU_ITEM, ID_TZ_CURVE, RULE_DOC_TZ},
    {ID_TZ_CHIN_POULOS, kChinPoulos, kHome, "Curves", KIND_MENU_ITEM, ID_TZ_CURVE, RULE_DOC_TZ},
    {ID_TZ_LOGARITHMIC, kLogarithmic, kHome, "Curves", KIND_MENU_ITEM, ID_TZ_CURVE, RULE_DOC_TZ},
    {ID_TZ_API, kApi, kHome, "Curves", KIND_MENU_ITEM, ID_TZ_CURVE, RULE_DOC_TZ},
    {ID_TZ_VIJAYVERGIYA, kVijayvergiya, kHome, "Curves", KIND_MENU_ITEM, ID_TZ_CURVE, RULE_DOC_TZ},
    {ID_TZ_USER, kUserSpecified, kHome, "Curves", KIND_MENU_ITEM, ID_TZ_CURVE, RULE_DOC_TZ},
    {ID_TIP_LOAD_CURVE, "Tip Load Curve", kHome, "Curves", KIND_DROPDOWN, 0, RULE_DOC_TZ},
    {ID_TIP_ELASTIC_PLASTIC, kElasticPlastic, kHome, "Curves", KIND_MENU_ITEM, ID_TIP_LOAD_CURVE, RULE_DOC_TZ},
    {ID_TIP_CHIN_POULOS, kChinPoulos, kHome, "Curves", KIND_MENU_ITEM, ID_TIP_LOAD_CURVE, RULE_DOC_TZ},
    {ID_TIP_LOGARITHMIC, kLogarithmic, kHome, "Curves", KIND_MENU_ITEM, ID_TIP_LOAD_CURVE, RULE_DOC_TZ},
    {ID_TIP_API, kApi, kHome, "Curves", KIND_MENU_ITEM, ID_TIP_LOAD_CURVE, RULE_DOC_TZ},
    {ID_TIP_VIJAYVERGIYA, kVijayvergiya, kHome, "Curves", KIND_MENU_ITEM, ID_TIP_LOAD_CURVE, RULE_DOC_TZ},
    {ID_TIP_USER, kUserSpecified, kHome, "Curves", KIND_MENU_ITEM, ID_TIP_LOAD_CURVE, RULE_DOC_TZ},
    // Stages, the run and its output.
    {ID_STAGE_TREE_VIEW, "Stage Tree View", kAnalysis, "Stages", KIND_BUTTON, 0, RULE_DOC_STAGES},
    {ID_PREVIOUS_STAGE, "Previous", kAnalysis, "Stages", KIND_BUTTON, 0, RULE_DOC_PREVIOUS},
    {ID_NEXT_STAGE, "Next", kAnalysis, "Stages", KIND_BUTTON, 0, RULE_DOC_NEXT},
    {ID_ANALYSE, "Analyse", kAnalysis, "Analysis", KIND_BUTTON, 0, RULE_DOC},
    {ID_DELETE_RESULTS, "Delete Results", kAnalysis, "Analysis", KIND_BUTTON, 0, RULE_DOC_RESULTS},
    {ID_TABULAR_OUTPUT, "Tabular Output", kAnalysis, "Output", KIND_BUTTON, 0, RULE_DOC},
    {ID_FILE_PRINT_SELECTION, "Print Se&lection...", kAnalysis, "Output", KIND_BUTTON, 0, RULE_ALWAYS},
    {ID_VIEW_DATA_RESULTS, "View Data/Results", kAnalysis, "Output", KIND_BUTTON, 0, RULE_DOC},
    {ID_LENGTH_WIZARD, "Length Wizard", kAnalysis, "Output", KIND_BUTTON, 0, RULE_DOC_RESULTS},
    {ID_SOIL_DISPLACEMENT, "Soil Displacement", kAnalysis, "Output", KIND_HYBRID, 0, RULE_ACTIVE_VIEW},
    {ID_CHART_CROSS_SECTIONS, "Cross Sections", kAnalysis, "Charts", KIND_BUTTON, 0, RULE_DOC_CAPACITY_RESULTS},
    {ID_CHART_COMBINATIONS, "Combinations", kAnalysis, "Charts", KIND_BUTTON, 0, RULE_DOC_CAPACITY_RESULTS},
    {ID_CHART_SOIL_PROFILES, "Soil Profiles", kAnalysis, "Charts", KIND_BUTTON, 0, RULE_DOC_CAPACITY_RESULTS},
    {ID_CHART_LABELS, "Labels", kAnalysis, "Charts", KIND_BUTTON, 0, RULE_DOC_CAPACITY_RESULTS},
    // The pictures' output: only the active window's view enables them.
    {ID_PRINT, "Print", kGraphics, "Output", KIND_BUTTON, 0, RULE_ACTIVE_VIEW},
    {ID_PRINT_PREVIEW, "Print Preview", kGraphics, "Output", KIND_BUTTON, 0, RULE_ACTIVE_VIEW},
    {ID_COPY, "Copy", kGraphics, "Output", KIND_BUTTON, 0, RULE_ACTIVE_VIEW},
    {ID_EXPORT_PICTURE, "Export", kGraphics, "Output", KIND_BUTTON, 0, RULE_ACTIVE_VIEW},
    {ID_ZOOM_IN, "Zoom In", kGraphics, "Output", KIND_BUTTON, 0, RULE_ACTIVE_VIEW},
    {ID_ZOOM_OUT, "Zoom Out", kGraphics, "Output", KIND_BUTTON, 0, RULE_ACTIVE_VIEW},
    {ID_ZOOM_FIT, "Fit", kGraphics, "Output", KIND_BUTTON, 0, RULE_ACTIVE_VIEW},
    {ID_GRID_LINES, "Grid Lines", kGraphics, "Output", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    {ID_PLOT_BIGGER_FONT, "Bigger Font", kGraphics, "Output", KIND_BUTTON, 0, RULE_ACTIVE_VIEW},
    {ID_PLOT_SMALLER_FONT, "Smaller Font", kGraphics, "Output", KIND_BUTTON, 0, RULE_ACTIVE_VIEW},
    // The graphics window's series: a panel per preset (the preset, then its group) and the
    // settlement series; only that window enables them.
    {ID_PRESET_INPUT_DATA, "Input Data Profile", kGraphics, "Input Data", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    {ID_SERIES_VERT_EFF, "Vertical Effective Stress", kGraphics, "Input Data", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    {ID_SERIES_HORZ_EFF, "Horizontal Effective Stress", kGraphics, "Input Data", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    {ID_SERIES_WATER, "Porewater Profile", kGraphics, "Input Data", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    {ID_SERIES_COHESION, "Undrained cohesion", kGraphics, "Input Data", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    {ID_SERIES_UDL_SURCHARGES, "UDL Surcharges", kGraphics, "Input Data", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    {ID_SERIES_STRESS_INCREMENT, "Stress Increment", kGraphics, "Input Data", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    {ID_PRESET_SKIN_FRICTION, "Skin Friction", kGraphics, "Skin Friction", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    {ID_SERIES_UNIT_FRICTION, "Unit Skin Friction", kGraphics, "Skin Friction", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    {ID_SERIES_INTERNAL_FRICTION, "Internal Skin Friction", kGraphics, "Skin Friction", KIND_TOGGLE, 0,
     RULE_ACTIVE_VIEW},
    {ID_SERIES_EXTERNAL_FRICTION, "External Skin Friction (Compression)", kGraphics, "Skin Friction", KIND_TOGGLE, 0,
     RULE_ACTIVE_VIEW},
    {ID_SERIES_TOTAL_FRICTION, "Total Skin Friction (Compression)", kGraphics, "Skin Friction", KIND_TOGGLE, 0,
     RULE_ACTIVE_VIEW},
    {ID_SERIES_TOTAL_FRICTION_TENSION, "Total Skin Friction (Tension)", kGraphics, "Skin Friction", KIND_TOGGLE, 0,
     RULE_ACTIVE_VIEW},
    {ID_PRESET_END_BEARING, "End Bearing", kGraphics, "End Bearing", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    {ID_SERIES_END_BEARING, "Total End Bearing Capacity", kGraphics, "End Bearing", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    {ID_SERIES_WALL_END_BEARING, "Wall End Bearing Capacity", kGraphics, "End Bearing", KIND_TOGGLE, 0,
     RULE_ACTIVE_VIEW},
    {ID_SERIES_PLUG_END_BEARING, "Plug End Bearing Capacity", kGraphics, "End Bearing", KIND_TOGGLE, 0,
     RULE_ACTIVE_VIEW},
    {ID_PRESET_PLUGGED, "Plugged Capacities", kGraphics, "Plugged", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    {ID_SERIES_PLUGGED, "Plugged Capacity", kGraphics, "Plugged", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    {ID_SERIES_UNPLUGGED, "Unplugged Capacity", kGraphics, "Plugged", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    {ID_SERIES_UNPLUGGED_AUTO, "Unplugged Capacity - Autoplugging", kGraphics, "Plugged", KIND_TOGGLE, 0,
     RULE_ACTIVE_VIEW},
    {ID_PRESET_COMPRESSION, "Compressive Capacities", kGraphics, "Compressive", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    {ID_SERIES_ULTIMATE_COMPRESSION, "Ultimate Load", kGraphics, "Compressive", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    {ID_SERIES_WORKING_COMPRESSION, "Working Load", kGraphics, "Compressive", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    {ID_SERIES_DESIGN_COMPRESSION, "Design Load", kGraphics, "Compressive", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    {ID_PRESET_TENSION, "Tensile Capacities", kGraphics, "Tensile", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    {ID_SERIES_ULTIMATE_TENSION, "Ultimate Load", kGraphics, "Tensile", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    {ID_SERIES_WORKING_TENSION, "Working Load", kGraphics, "Tensile", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    {ID_SERIES_DESIGN_TENSION, "Design Load", kGraphics, "Tensile", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    {ID_SERIES_LIMITING_FRICTION, "Limiting Shaft Skin Friction", kGraphics, "Settlement", KIND_TOGGLE, 0,
     RULE_ACTIVE_VIEW},
    {ID_SERIES_SHAFT_FRICTION, "Shaft Skin Friction", kGraphics, "Settlement", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    {ID_SERIES_PILE_STRESS, "Davo Stress", kGraphics, "Settlement", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    {ID_SERIES_PILE_DISPLACEMENT, "Davo Displacement", kGraphics, "Settlement", KIND_TOGGLE, 0, RULE_ACTIVE_VIEW},
    // The program's windows and looks, and the web.
    {ID_EXPLORER, "Explorer", kView, "Windows", KIND_TOGGLE, 0, RULE_EXPLORER},
    {ID_PREFERENCES, "Preferences", kView, "Windows", KIND_BUTTON, 0, RULE_ALWAYS},
    {ID_STYLE, "Style", kView, "Windows", KIND_DROPDOWN, 0, RULE_ALWAYS},
    {617, "VS 2008", kView, "Windows", KIND_MENU_ITEM, ID_STYLE, RULE_LOOK},
    {618, "Office (Blue)", kView, "Windows", KIND_MENU_ITEM, ID_STYLE, RULE_LOOK},
    {619, "Office (Black)", kView, "Windows", KIND_MENU_ITEM, ID_STYLE, RULE_LOOK},
    {620, "Office (Silver)", kView, "Windows", KIND_MENU_ITEM, ID_STYLE, RULE_LOOK},
    {621, "Office (Aqua)", kView, "Windows", KIND_MENU_ITEM, ID_STYLE, RULE_LOOK},
    {622, "Windows 7", kView, "Windows", KIND_MENU_ITEM, ID_STYLE, RULE_LOOK},
    {623, "Windows 10", kView, "Windows", KIND_MENU_ITEM, ID_STYLE, RULE_LOOK},
    {ID_PRODUCT_PAGE, "Product Page", kView, "Web", KIND_BUTTON, 0, RULE_ALWAYS},
    {ID_HOME_PAGE, "Home Page", kView, "Web", KIND_BUTTON, 0, RULE_ALWAYS},
    {ID_PILE_PAGES, "Pile Pages", kView, "Web", KIND_BUTTON, 0, RULE_ALWAYS},
    {ID_SUPPORT_PAGES, "Support Pages", kView, "Web", KIND_BUTTON, 0, RULE_ALWAYS},
    {ID_MAIL_SUPPORT, "Mail Support", kView, "Web", KIND_BUTTON, 0, RULE_ALWAYS},
};

// Works from the facts alone, without touching the document. The switch has no default, so a
// compiler that checks enum switches can point out a rule added to RULE and left out here. Each
// document rule tests m_bDocument itself, because the other facts mean nothing without a document.
bool Enabled(RULE rule, const CCommandFacts& facts)
{
    const bool doc = facts.m_bDocument;
    // Load-transfer curves count only while settlements are calculated: with settlements off this
    // is false whatever method the options hold.
    const bool tz = facts.m_bSettlements && facts.m_iSettlementMethod == 1;
    switch (rule) {
    // These rules share one answer because they differ only in the check mark, which StateOf works
    // out.
    case RULE_ALWAYS:
    case RULE_EXPLORER:
    case RULE_LOOK: return true;
    case RULE_DOC: return doc;
    case RULE_DOC_SETTLEMENTS: return doc && facts.m_bSettlements;
    case RULE_DOC_CAPACITY: return doc && facts.m_bCapacity;
    case RULE_DOC_TZ: return doc && tz;
    // Tests for method 0 rather than for "not 1", so a further method number would enable neither
    // this rule nor RULE_DOC_TZ.
    case RULE_DOC_RADII: return doc && facts.m_bSettlements && facts.m_iSettlementMethod == 0;
    // Needs both the option and a soil profile in the current stage, so stepping to a stage
    // without profiles turns the command off.
    case RULE_DOC_USER_STRESS: return doc && facts.m_bStageHasSoilProfile && facts.m_bUserEffectiveStress;
    // The option, not the stages held: the stage tree is where a one-stage model gets its second.
    case RULE_DOC_STAGES: return doc && facts.m_bMultipleStages;
    // Stage indexes start at 0. With three stages, index 0 allows Next only, index 1 allows both,
    // and index 2 allows Previous only, since 2 < 3 - 1 is false. The count is tested as well, so
    // an index of 1 beside a single stage does not enable Previous.
    case RULE_DOC_PREVIOUS: return doc && facts.m_nStages > 1 && facts.m_iCurrentStage > 0;
    case RULE_DOC_NEXT: return doc && facts.m_nStages > 1 && facts.m_iCurrentStage < facts.m_nStages - 1;
    case RULE_DOC_RESULTS: return doc && facts.m_bResults;
    // Capacity must be switched on at the moment of asking: results alone do not enable the
    // charts.
    case RULE_DOC_CAPACITY_RESULTS: return doc && facts.m_bCapacity && facts.m_bResults;
    // The frame's own answer for these rows is "disabled". A command given this rule stays off
    // until a view takes it over, so the rule does not suit a command that the frame handles
    // itself.
    case RULE_ACTIVE_VIEW: return false;
    }
    // Reached only by a value outside RULE, such as one made by a cast; the command is then left
    // enabled, just as StateOf leaves an unknown id.
    return true;
}

} // namespace

// Hands out the one shared vector, not a copy, so callers may keep the reference.
const std::vector<CCommand>& Table() { return kTable; }

// Scans the rows from the top. The pointer leads into kTable, so the caller does not own it and
// may keep it. Null is an ordinary answer, not an error: StateOf gives such ids the default state.
const CCommand* Find(int id)
{
    const auto found =
        std::find_if(kTable.begin(), kTable.end(), [id](const CCommand& row) { return row.m_nID == id; });
    return found == kTable.end() ? nullptr : &*found;
}

// Collects each page name at its first row, so the order of the table decides the order of the
// ribbon: File, Home, Analysis, Graphics, View. Moving the first row of a page above another
// page's rows moves the whole page.
std::vector<std::string> Pages()
{
    std::vector<std::string> pages;
    // The search runs over the pages gathered so far and compares text, not pointers, so the rows
    // of one page need not stand together for the page to be listed once.
    for (const CCommand& row : kTable)
        if (std::find(pages.begin(), pages.end(), row.m_sPage) == pages.end())
            pages.emplace_back(row.m_sPage);
    return pages;
}

// Takes a snapshot by value. The result keeps no link to the document, so it must be taken again
// after an edit, a stage step, a run or a change of the active document. Enabled and StateOf then
// work from it without needing a CPileDoc.
CCommandFacts FactsOf(const CPileDoc* document, bool explorerVisible, int look, bool inHouse)
{
    CCommandFacts facts;
    // The frame's own facts are set before the null test, because the explorer's check mark and
    // the looks' radio mark are needed without a document too.
    facts.m_bExplorerVisible = explorerVisible;
    facts.m_nLook = look;
    facts.m_bInHouse = inHouse;
    // Without a document the remaining facts keep their defaults, false or 0, and m_bDocument
    // being false is enough to switch off the document rules.
    if (!document)
        return facts;
    const CPileData& model = document->m_PileData;
    const AnalysisOptions& options = model.m_AnalysisOptions;
    facts.m_bDocument = true;
    facts.m_bCapacity = options.GetCalcCapacity();
    facts.m_bSettlements = options.GetCalcSettlements();
    // Kept as a plain number, which Enabled compares with 0 and 1.
    facts.m_iSettlementMethod = options.GetSettlementCalcMethod();
    facts.m_bMultipleStages = options.GetMultipleStages();
    // Converted to int so that the last index, m_nStages - 1, is -1 for a model without stages and
    // not a huge unsigned number in RULE_DOC_NEXT.
    facts.m_nStages = static_cast<int>(model.m_Stages.size());
    facts.m_iCurrentStage = model.m_iCurrentStage;
    facts.m_bResults = model.HasResults();
    // A null stage counts as one without soil profiles, so the effective stress command is then
    // off and the pointer is not followed.
    const CStageData* stage = Varnek::FindStage(model, model.m_iCurrentStage);
    facts.m_bStageHasSoilProfile = stage != nullptr && !stage->m_SoilProfiles.empty();
    // Read from the options and so the same for each stage; the soil profile fact above is the
    // half of RULE_DOC_USER_STRESS that changes with the current stage.
    facts.m_bUserEffectiveStress = options.GetEStress() == AnalysisOptions::USER_DEFINED;
    return facts;
}

// Answers in three steps: the looks by number, then ids without a row, then the row's rule. The
// braces below fill CCommandState by position, enabled first and checked second, so they depend on
// the order of its members.
CCommandState StateOf(int id, const CCommandFacts& facts)
{
    // Looks are answered before the table is asked, since 612 to 616 have no row and would
    // otherwise come back enabled but never checked. With a stored look of 619, id 619 gives
    // enabled and checked, and 618 gives enabled and unchecked. A stored look outside the range
    // leaves the whole group unmarked.
    if (id >= ID_LOOK_FIRST && id <= ID_LOOK_LAST)
        return {true, id == facts.m_nLook};
    const CCommand* row = Find(id);
    // The default state is enabled, so a command missing from kTable is never greyed by the frame.
    if (!row)
        return {};
    // Only the explorer's row can come back checked from here. Other toggles, such as Grid Lines,
    // come back unchecked, and disabled by RULE_ACTIVE_VIEW, so their marks have to come from the
    // view.
    return {Enabled(row->m_eRule, facts), row->m_eRule == RULE_EXPLORER && facts.m_bExplorerVisible};
}

// Builds a fresh menu by value on each call, and the order of the insertions is the order of the
// items. In-house the menu has six entries and its submenu nine; otherwise they have five and
// eight.
std::vector<CMenuItem> HelpMenu(bool inHouse)
{
    // Makes a plain entry, with 0 as its submenu id and no children of its own.
    const auto item = [](int id, const char* text) { return CMenuItem{id, text, 0, {}}; };
    // The framework's help menu: the help commands that have no menu text of their own.
    CMenuItem framework{0,
                        "More Help",
                        inHouse ? ID_HELP_SUBMENU_INHOUSE : ID_HELP_SUBMENU,
                        {item(ID_HELP_PDF, "Help as PDF"), item(ID_MAKER_HOME_PAGE, "Maker's Home Page"),
                         item(ID_PROGRAM_HOME_PAGE, "Program Home Page"), item(ID_DOCUMENTATION, "Documentation"),
                         item(ID_TUTORIALS, "Tutorials"), item(ID_TECHNICAL_SUPPORT, "Technical Support"),
                         item(ID_CHANGE_LOG, "Change Log"), item(ID_RELEASE_NOTES, "Release Notes")}};
    // Has to happen before framework is moved into the menu at the end; an item pushed after that
    // move would go into the emptied local and never reach the menu.
    if (inHouse)
        framework.m_Items.push_back(item(ID_BATCH_TESTING, "Batch testing"));
    std::vector<CMenuItem> menu = {item(ID_HELP_CONTENTS, "Davo Help"), item(ID_FEEDBACK, "Send Feedback")};
    // The place of this entry, between feedback and updates, comes only from standing before the
    // next two insertions.
    if (inHouse)
        menu.push_back(item(ID_MAIL_SUPPORT_TEAM, "E-mail the support team"));
    menu.push_back(item(ID_CHECK_FOR_UPDATES, "Check for updates"));
    menu.push_back(item(ID_ABOUT, "About Davo"));
    // Moved, not copied, as it carries the whole submenu; framework must not be used after this.
    // The entry's id is 0, so code that reads the menu has to look at m_nSubmenu to tell it from a
    // command.
    menu.push_back(std::move(framework));
    return menu;
}

} // namespace Davo::FrameCommands
