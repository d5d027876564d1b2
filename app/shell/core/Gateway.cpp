// The explorer's module table and groups, the full rebuild of its tree, the refresh by update hint and the double-click routing.
#include "app/shell/core/Gateway.h"

#include "app/ui/core/CommandIds.h"
#include "app/ui/core/WindowKinds.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <utility>

namespace {

// Ties a module to its text in the tree and to the command that a double-click on it posts.
struct CModuleRow
{
    int m_nModule;
    const char* m_szText;
    int m_nCommand;
};

// Rows are found by module id, so their order has no effect on the tree, which Walk builds by
// ascending id. The two sets of curve kinds repeat their texts, because the group heading above
// them tells them apart.
constexpr std::array<CModuleRow, 42> kModules = {{
    {MODULE_TITLES, "Titles", Davo::Commands::ID_TITLES},
    {MODULE_UNITS, "Units", Davo::Commands::ID_UNITS},
    {MODULE_ANALYSIS_OPTIONS, "Analysis Options", Davo::Commands::ID_ANALYSIS_OPTIONS},
    {MODULE_CAPACITY_DATA, "Capacity Data", Davo::Commands::ID_CAPACITY_DATA},
    {MODULE_SETTLEMENT_DATA, "Settlement Data", Davo::Commands::ID_SETTLEMENT_DATA},
    {MODULE_PILE_PROPERTIES, "Davo Properties", Davo::Commands::ID_PILE_PROPERTIES},
    {MODULE_GENERAL_MATERIALS, "General Properties", 34166},
    {MODULE_UNDRAINED_MATERIALS, "Undrained Materials", Davo::Commands::ID_UNDRAINED},
    {MODULE_DRAINED_MATERIALS, "Drained Materials", Davo::Commands::ID_DRAINED},
    {MODULE_NQ_PHI_CURVES, "Nq-Phi Curves", Davo::Commands::ID_NQ_PHI_CURVES},
    {MODULE_ELASTIC_PLASTIC_TZ, "Elastic-Plastic", Davo::Commands::ID_TZ_ELASTIC_PLASTIC},
    {MODULE_CHIN_POULOS_TZ, "Chin & Poulos", Davo::Commands::ID_TZ_CHIN_POULOS},
    {MODULE_LOG_TZ, "Logarithmic Curves", Davo::Commands::ID_TZ_LOGARITHMIC},
    {MODULE_API_TZ, "API", Davo::Commands::ID_TZ_API},
    {MODULE_VIJAYVERGIYA_TZ, "Vijayvergiya", Davo::Commands::ID_TZ_VIJAYVERGIYA},
    {MODULE_USER_TZ, "User Specified", Davo::Commands::ID_TZ_USER},
    {MODULE_ELASTIC_PLASTIC_TIP_LOAD, "Elastic-Plastic", Davo::Commands::ID_TIP_ELASTIC_PLASTIC},
    {MODULE_CHIN_POULOS_TIP_LOAD, "Chin & Poulos", Davo::Commands::ID_TIP_CHIN_POULOS},
    {MODULE_LOG_TIP_LOAD, "Logarithmic Curves", Davo::Commands::ID_TIP_LOGARITHMIC},
    {MODULE_API_TIP_LOAD, "API", Davo::Commands::ID_TIP_API},
    {MODULE_VIJAYVERGIYA_TIP_LOAD, "Vijayvergiya", Davo::Commands::ID_TIP_VIJAYVERGIYA},
    {MODULE_USER_TIP_LOAD, "User Specified", Davo::Commands::ID_TIP_USER},
    {MODULE_DISPLACEMENT_RADII, "Displacement Radii", Davo::Commands::ID_DISPLACEMENT_RADII},
    {MODULE_CONVERGENCE_CONTROL, "Convergence Control Data", Davo::Commands::ID_CONVERGENCE_CONTROL},
    {MODULE_SOIL_PROFILES, "Soil Profiles", Davo::Commands::ID_SOIL_PROFILES},
    {MODULE_GROUNDWATER, "Groundwater", Davo::Commands::ID_GROUNDWATER},
    {MODULE_UDL_SURCHARGES, "UDL Surcharges", Davo::Commands::ID_UDL_SURCHARGES},
    {MODULE_STRESS_INCREMENTS, "Stress Increment", Davo::Commands::ID_STRESS_INCREMENT},
    {MODULE_SOIL_PROFILE_GROUNDWATER_MAP, "Soil Profile - Groundwater Map", Davo::Commands::ID_SOIL_PROFILE_GW_MAP},
    {MODULE_EFFECTIVE_STRESS_PROFILES, "Effective Stress Profiles", Davo::Commands::ID_EFFECTIVE_STRESS_PROFILES},
    {MODULE_STATIC_LOADS, "Static Loads & Displacements", Davo::Commands::ID_STATIC_LOADS},
    {MODULE_THERMAL_CYCLIC, "Thermal and Cyclic Loading", Davo::Commands::ID_THERMAL_CYCLIC},
    {MODULE_STAGE_TREE, "Stage Tree View", Davo::Commands::ID_STAGE_TREE_VIEW},
    {MODULE_TABULAR_OUTPUT, "Tabular Output", Davo::Commands::ID_TABULAR_OUTPUT},
    {MODULE_GRAPHICAL_OUTPUT, "Graphical Output", Davo::Commands::ID_VIEW_DATA_RESULTS},
    {MODULE_CHARTS_CROSS_SECTIONS, "Cross Sections", Davo::Commands::ID_CHART_CROSS_SECTIONS},
    {MODULE_CHARTS_SOIL_PROFILES, "Soil Profiles", Davo::Commands::ID_CHART_SOIL_PROFILES},
    {MODULE_CHARTS_COMBINATIONS, "Combinations", Davo::Commands::ID_CHART_COMBINATIONS},
    {MODULE_CHART_LABELS, "Chart Labels", Davo::Commands::ID_CHART_LABELS},
}};

// Searches by id. The pointer leads into the constant table; on null, ModuleText, ModuleCommand
// and IsModuleShown each fall back to their own default.
const CModuleRow* FindModule(int module)
{
    const auto row = std::ranges::find(kModules, module, &CModuleRow::m_nModule);
    return row == kModules.end() ? nullptr : &*row;
}

// Headings over a range of module ids, in the order of their first ids; a group nested in another
// comes after it.
struct CGroupRow
{
    // Becomes the key in m_HeadingItems and must not be 0, which marks an item that is no heading.
    int m_nHeading;
    const char* m_szText;
    // The range includes both ends, and the ids inside it need not all exist.
    int m_nFirst;
    int m_nLast;
};

// Walk goes through these rows with a cursor that only moves forward, so their order matters:
// Input (1 to 40), inside it Global Data (10 to 31), inside that Material Properties (14 to 29)
// with both curve groups. A row placed too late would wait for an id already passed and hold back
// the rows after it. The %d of the stage row is not filled in: AddGroup uses StageHeading's text
// instead.
constexpr std::array<CGroupRow, 7> kGroups = {{
    {CGateway::HEADING_INPUT, "Input", 1, 40},
    {CGateway::HEADING_GLOBAL_DATA, "Global Data", 10, 31},
    {CGateway::HEADING_MATERIALS, "Material  Properties", 14, 29},
    {CGateway::HEADING_TZ, "t-z Curve Data", 18, 23},
    {CGateway::HEADING_TIP_LOAD, "Tip Load Curve Data", 24, 29},
    {CGateway::HEADING_STAGE, "Data for Stage %d", 32, 39},
    {CGateway::HEADING_CHARTS, "Davo Capacity Charts", 62, 65},
}};
// Index of the charts row in kGroups, counted from 0; it has to change when a row is inserted or
// removed above it.
constexpr std::size_t kChartsGroup = 6;

// The output items every hint refreshes, after those of the hint.
constexpr int kOutputItems[] = {MODULE_GRAPHICAL_OUTPUT, MODULE_TABULAR_OUTPUT, MODULE_CHARTS_CROSS_SECTIONS,
                                MODULE_CHARTS_COMBINATIONS, MODULE_CHARTS_SOIL_PROFILES};

// Relies on the t-z kinds and the tip-load kinds having consecutive ids with no other module
// between them.
bool IsCurveKind(int module) { return module >= MODULE_ELASTIC_PLASTIC_TZ && module <= MODULE_USER_TIP_LOAD; }

// Settlements by load-transfer curves: the t-z and tip-load groups and the user curves' children.
bool UsesLoadTransfer(const CPileDoc& document)
{
    const AnalysisOptions& options = document.m_PileData.m_AnalysisOptions;
    // The method is read only while settlements are calculated, so T_Z in the options does not
    // bring up the curve groups by itself.
    return options.GetCalcSettlements() && options.GetSettlementCalcMethod() == AnalysisOptions::T_Z;
}

int CurrentStage(const CPileDoc& document) { return document.m_PileData.m_iCurrentStage; }

// Shows the stored index with nothing added: index 0 reads "Data for Stage 0".
std::string StageHeading(const CPileDoc& document)
{
    return "Data for Stage " + std::to_string(CurrentStage(document));
}

// Packs a module id and the disabled flag into one value. OnDoubleClick knows a disabled item by
// its negative value, so kDisabled has to include the sign bit; masking with ~kDisabled gives the
// id back.
std::int32_t DataOf(int value, bool enabled) { return enabled ? value : (value | CGateway::kDisabled); }

// A tree item is one line of plain text: the line ends of a name become blanks.
std::string OneLine(std::string text)
{
    // Works character by character, so a CR LF pair becomes two blanks.
    std::ranges::replace_if(
        text, [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

// A curve named Sand with 12 points reads "Sand (12)"; one without points shows its name alone.
std::string GatewayCurveText(const Tarko::Data::GeoCurve& curve)
{
    std::string text = OneLine(curve.GetName());
    if (curve.NumPoints() > 0)
        text += " (" + std::to_string(curve.NumPoints()) + ")";
    return text;
}

// Makes one child per curve and leaves the parent to the caller. The curveOf argument leads from a
// list entry to its curve, so lists of plain curves and lists of records that hold a curve share
// this code.
template <class List, class Curve>
std::vector<CGatewayItem> ChildrenOf(const List& curves, Curve curveOf, int module, bool enabled)
{
    std::vector<CGatewayItem> children;
    for (const auto& entry : curves) {
        const Tarko::Data::GeoCurve& curve = curveOf(entry);
        CGatewayItem child;
        child.m_sText = GatewayCurveText(curve);
        // The id part is 0, as a curve is no module; only the disabled flag can be set.
        child.m_nData = DataOf(0, enabled);
        // A nonzero module here marks the item as a curve child, both for the search in BuildItems
        // and for the maps in Rebuild.
        child.m_nCurveModule = module;
        child.m_nCurveRef = curve.GetRef();
        children.push_back(std::move(child));
    }
    return children;
}

// The group walk of a full rebuild over one document.
class CTreeBuilder
{
public:
    // Keeps references only, so the document and the list must outlive the builder. Parents are
    // noted by index, because the list may move its items as it grows.
    CTreeBuilder(const CPileDoc& document, std::vector<CGatewayItem>& items) : m_Document(document), m_Items(items) {}

    // Appends the shown modules and groups of a range under the parent; the number of children added.
    int Walk(int parent, int first, int last)
    {
        const AnalysisOptions& options = m_Document.m_PileData.m_AnalysisOptions;
        // Counts direct children only: a group adds 1 however many modules it holds.
        int added = 0;
        for (int id = first; id <= last; ++id) {
            if (m_nNextGroup < kGroups.size() && kGroups[m_nNextGroup].m_nFirst == id) {
                // The cursor moves on before the group is opened. AddGroup walks the same range
                // again from its first id, and would open the same group without end if the cursor
                // still pointed at it.
                const CGroupRow& group = kGroups[m_nNextGroup++];
                const bool curveGroup =
                    group.m_nHeading == CGateway::HEADING_TZ || group.m_nHeading == CGateway::HEADING_TIP_LOAD;
                const bool stageGroup =
                    group.m_nHeading == CGateway::HEADING_GLOBAL_DATA || group.m_nHeading == CGateway::HEADING_STAGE;
                // Without load-transfer curves both curve groups are passed over whole. This works
                // only because no group is nested in them: the cursor would be left on a nested
                // row whose first id has gone by.
                if (curveGroup && !UsesLoadTransfer(m_Document)) {
                    id = group.m_nLast;
                    continue;
                }
                // Without stages the group's members stand at this level.
                if (!stageGroup || options.GetMultipleStages()) {
                    added += AddGroup(parent, group);
                    // The loop's increment then leads to the id after the group: Global Data ends
                    // at 31, so the walk goes on at 32, where the stage group starts.
                    id = group.m_nLast;
                    continue;
                }
            }
            // Comes after the group test, because a group may open at an id that is not shown
            // itself.
            if (!CGateway::IsModuleShown(m_Document, id))
                continue;
            CGatewayItem item;
            item.m_nParent = parent;
            item.m_sText = CGateway::ItemText(m_Document, id);
            item.m_nData = DataOf(id, CGateway::IsModuleEnabled(m_Document, id));
            m_Items.push_back(std::move(item));
            ++added;
        }
        return added;
    }

    // The heading of a group and its members; a heading that got none is removed (0 added).
    int AddGroup(int parent, const CGroupRow& group)
    {
        // The heading's position in the list, taken before it is added, is the parent index of its
        // members.
        const int heading = static_cast<int>(m_Items.size());
        CGatewayItem item;
        item.m_nParent = parent;
        item.m_sText = group.m_nHeading == CGateway::HEADING_STAGE ? StageHeading(m_Document) : group.m_szText;
        item.m_nHeading = group.m_nHeading;
        m_Items.push_back(std::move(item));
        // Members are appended behind the heading, so after a count of zero the heading is still
        // the last item and pop_back removes exactly that one. Empty nested headings have removed
        // themselves by then.
        if (Walk(heading, group.m_nFirst, group.m_nLast) > 0)
            return 1;
        m_Items.pop_back();
        return 0;
    }

    // Lets the output walk start at its own group without depending on where the input walk left
    // the cursor.
    void StartWithGroup(std::size_t group) { m_nNextGroup = group; }

private:
    const CPileDoc& m_Document;
    std::vector<CGatewayItem>& m_Items;
    std::size_t m_nNextGroup = 0;
};

} // namespace

// ---- The module table ----

std::string CGateway::ModuleText(int module)
{
    const CModuleRow* row = FindModule(module);
    return row ? row->m_szText : "";
}

int CGateway::ModuleCommand(int module)
{
    const CModuleRow* row = FindModule(module);
    // OnDoubleClick reads 0 as "nothing to post".
    return row ? row->m_nCommand : 0;
}

// Decides whether an item is in the tree at all; IsModuleEnabled decides whether it carries the
// disabled flag. Without a capacity calculation Capacity Data stays and is disabled, while
// Settlement Data goes away without settlements. A change in an option read here needs a rebuild,
// since RefreshItem neither adds nor removes items.
bool CGateway::IsModuleShown(const CPileDoc& document, int module)
{
    const AnalysisOptions& options = document.m_PileData.m_AnalysisOptions;
    const bool settlements = options.GetCalcSettlements();
    if (IsCurveKind(module))
        return UsesLoadTransfer(document);
    switch (module) {
    case MODULE_SETTLEMENT_DATA:
    case MODULE_CONVERGENCE_CONTROL:
    case MODULE_THERMAL_CYCLIC: return settlements;
    // Has a text and a command in the table but never becomes an item.
    case MODULE_GENERAL_MATERIALS: return false;
    // Shown for each method but T_Z, whereas IsModuleEnabled asks for ELASTIC_PLASTIC exactly.
    case MODULE_DISPLACEMENT_RADII: return settlements && options.GetSettlementCalcMethod() != AnalysisOptions::T_Z;
    case MODULE_EFFECTIVE_STRESS_PROFILES: return options.GetEStress() == AnalysisOptions::USER_DEFINED;
    case MODULE_STAGE_TREE: return options.GetMultipleStages();
    // Walk tries each number of a range, so ids without a row arrive here and are left out.
    default: return FindModule(module) != nullptr;
    }
}

// Expects a module that is shown, because the default below is true even for an id without a row.
// Walk and RefreshItem ask IsModuleShown first.
bool CGateway::IsModuleEnabled(const CPileDoc& document, int module)
{
    const CPileData& model = document.m_PileData;
    const AnalysisOptions& options = model.m_AnalysisOptions;
    const bool settlements = options.GetCalcSettlements();
    if (IsCurveKind(module))
        return UsesLoadTransfer(document);
    switch (module) {
    case MODULE_CAPACITY_DATA:
    case MODULE_NQ_PHI_CURVES: return options.GetCalcCapacity();
    case MODULE_SETTLEMENT_DATA:
    case MODULE_CONVERGENCE_CONTROL: return settlements;
    case MODULE_DISPLACEMENT_RADII:
        return settlements && options.GetSettlementCalcMethod() == AnalysisOptions::ELASTIC_PLASTIC;
    // The answer depends on the current stage's soil profiles, so the soil profile and stage hints
    // have to refresh this item too.
    case MODULE_EFFECTIVE_STRESS_PROFILES:
        return options.GetEStress() == AnalysisOptions::USER_DEFINED &&
               document.GetNumModuleItems(MODULE_SOIL_PROFILES, CurrentStage(document)) > 0;
    case MODULE_TABULAR_OUTPUT: return model.HasResults();
    // The charts lose their enabled state as soon as the results go, whichever hint reports it;
    // they are among the output items that UpdateTree refreshes each time.
    case MODULE_CHARTS_CROSS_SECTIONS:
    case MODULE_CHARTS_SOIL_PROFILES:
    case MODULE_CHARTS_COMBINATIONS: return model.HasResults() && options.GetCalcCapacity();
    default: return true;
    }
}

std::string CGateway::ItemText(const CPileDoc& document, int module)
{
    std::string text = ModuleText(module);
    // The count is the current stage's: three soil profiles give "Soil Profiles (3)", and 0 adds
    // nothing.
    if (const int count = document.GetNumModuleItems(module, CurrentStage(document)); count > 0)
        text += " (" + std::to_string(count) + ")";
    return text;
}

// Lists the modules whose text or flag a hint can change. An extra id costs little, as RefreshItem
// passes over modules that are not in the tree; a missing one leaves an old count or flag on show.
std::vector<int> CGateway::ModulesForHint(long hint)
{
    switch (hint) {
    case HINT_ANALYSIS_OPTIONS:
        return {11, 12, 37, 33, 35, 34, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 38, 39, 30, 31, 40, 10};
    case HINT_PILE_PROPERTIES: return {13};
    case HINT_GENERAL_MATERIALS: return {15, 16, 32, 14};
    case HINT_UNDRAINED_MATERIALS: return {32, 15};
    case HINT_DRAINED_MATERIALS: return {32, 16};
    // Includes 37, the effective stress item, because it is enabled only while the current stage
    // has soil profiles.
    case HINT_SOIL_PROFILES: return {36, 37, 32};
    case HINT_GROUNDWATER: return {33};
    case HINT_EFFECTIVE_STRESS: return {37};
    case HINT_UNITS: return {2};
    case HINT_NQ_PHI_CURVES: return {17};
    case HINT_STATIC_LOADS: return {38};
    case HINT_DISPLACEMENT_RADII: return {30};
    case HINT_SETTLEMENT_DATA: return {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
    case HINT_TZ_CURVES: return {19, 20, 21, 22, 23, 18};
    case HINT_TIP_LOAD_CURVES: return {25, 26, 27, 28, 29, 24};
    case HINT_THERMAL_CYCLIC: return {39};
    case HINT_UDL_SURCHARGES: return {34};
    case HINT_STRESS_INCREMENTS: return {35};
    default: break;
    }
    // Another stage chosen, stepped to, added or deleted: the stage group counts and enables what
    // the now current stage holds.
    if (Davo::IsStageHint(hint))
        return {MODULE_SOIL_PROFILES,
                MODULE_GROUNDWATER,
                MODULE_UDL_SURCHARGES,
                MODULE_STRESS_INCREMENTS,
                MODULE_SOIL_PROFILE_GROUNDWATER_MAP,
                MODULE_EFFECTIVE_STRESS_PROFILES,
                MODULE_STATIC_LOADS,
                MODULE_THERMAL_CYCLIC};
    // For other hints only the output items added by UpdateTree are refreshed.
    return {};
}

// ---- The tree as a list ----

std::vector<CGatewayItem> CGateway::BuildItems(const CPileDoc& document)
{
    // Throughout this list a parent stands before its children, which Rebuild needs to find the
    // parent's handle.
    std::vector<CGatewayItem> items;
    CTreeBuilder builder(document, items);
    // The parent -1 stands for the root. The Input group covers 1 to 40, so this call adds one
    // root heading with the rest below it.
    builder.Walk(-1, 1, 40);

    std::vector<int> curveModules = {MODULE_NQ_PHI_CURVES};
    if (UsesLoadTransfer(document))
        curveModules.insert(curveModules.end(), {MODULE_USER_TZ, MODULE_USER_TIP_LOAD});
    for (const int module : curveModules) {
        // Headings and curve children are ruled out, as their values are no module ids. The flag
        // is masked off so that a disabled module is found as well.
        const auto parent = std::ranges::find_if(items, [module](const CGatewayItem& item) {
            return item.m_nHeading == 0 && item.m_nCurveModule == 0 && (item.m_nData & ~kDisabled) == module;
        });
        if (parent == items.end())
            continue;
        // Turned into an index before anything is appended, because push_back may move the list
        // and invalidate the iterator.
        const int index = static_cast<int>(std::distance(items.begin(), parent));
        for (CGatewayItem& child : CurveItems(document, module)) {
            child.m_nParent = index;
            items.push_back(std::move(child));
        }
    }

    CGatewayItem output;
    output.m_sText = "Output";
    output.m_nHeading = HEADING_OUTPUT;
    items.push_back(std::move(output));
    builder.StartWithGroup(kChartsGroup);
    // The parent index is worked out before the walk appends anything, so it is that of the Output
    // heading just added.
    builder.Walk(static_cast<int>(items.size()) - 1, MODULE_TABULAR_OUTPUT, MODULE_CHART_LABELS);
    return items;
}

std::vector<CGatewayItem> CGateway::CurveItems(const CPileDoc& document, int module)
{
    const CPileData& model = document.m_PileData;
    // The declared return types matter: with a deduced type both lambdas would return a copy of
    // each curve.
    const auto own = [](const Tarko::Data::GeoCurve& curve) -> const Tarko::Data::GeoCurve& { return curve; };
    const auto held = [](const GeoPileCurve& curve) -> const Tarko::Data::GeoCurve& { return curve.m_Curve; };
    switch (module) {
    case MODULE_NQ_PHI_CURVES:
        return ChildrenOf(model.m_NqPhiCurves, own, module, model.m_AnalysisOptions.GetCalcCapacity());
    case MODULE_USER_TZ: return ChildrenOf(model.m_UserTZCurves, held, module, UsesLoadTransfer(document));
    case MODULE_USER_TIP_LOAD: return ChildrenOf(model.m_UserTipLoadCurves, held, module, UsesLoadTransfer(document));
    default: return {};
    }
}

// ---- The pane's operations ----

bool CGateway::OnUpdateCmdUI(CPileDoc* activeDocument)
{
    // Only addresses are compared, so a tree for the same document is rebuilt only when m_bRebuild
    // asks for it. The result tells whether a rebuild took place.
    if (activeDocument == m_pDocument && !m_bRebuild) {
        // The document shown may have been renamed (Save As) since the caption was set.
        ShowCaption();
        return false;
    }
    Rebuild(activeDocument);
    return true;
}

void CGateway::ShowCaption()
{
    std::string caption = m_pDocument ? m_pDocument->GetTitle() + " : " + kCaption : std::string(kCaption);
    // Called on each update, so an unchanged caption must not touch the pane.
    if (caption == m_sCaption)
        return;
    m_sCaption = std::move(caption);
    m_Tree.SetCaption(m_sCaption);
}

void CGateway::Rebuild(CPileDoc* document)
{
    m_bRebuild = false;
    m_pDocument = document;
    // The maps hold handles of the items deleted here and have to be emptied with them, or later
    // lookups would return dead handles.
    m_Tree.DeleteAllItems();
    m_ModuleItems.clear();
    m_HeadingItems.clear();
    m_CurveMaps.clear();
    m_FirstRootItem = IGatewayTree::NONE;
    ShowCaption();
    if (!document)
        return;

    const std::vector<CGatewayItem> items = BuildItems(*document);
    std::vector<IGatewayTree::Item> handles;
    handles.reserve(items.size());
    for (const CGatewayItem& item : items) {
        // The handles run parallel to the items, so m_nParent indexes them directly; a child
        // listed before its parent would read past the end.
        const IGatewayTree::Item parent =
            item.m_nParent < 0 ? IGatewayTree::ROOT : handles[static_cast<std::size_t>(item.m_nParent)];
        const IGatewayTree::Item handle = Insert(parent, item);
        handles.push_back(handle);
        // The order of the tests matters: curve children and headings carry no module id and would
        // otherwise be filed in m_ModuleItems under a false key.
        if (item.m_nCurveModule != 0)
            m_CurveMaps[item.m_nCurveModule][handle] = item.m_nCurveRef;
        else if (item.m_nHeading != 0)
            m_HeadingItems[item.m_nHeading] = handle;
        else
            m_ModuleItems[item.m_nData & ~kDisabled] = handle;
    }
    if (handles.empty())
        return;
    m_FirstRootItem = handles.front();
    // Scrolling each item into view left the tree at its last item; it opens at its top.
    if (m_bEnsureVisible)
        m_Tree.EnsureVisible(m_FirstRootItem);
}

IGatewayTree::Item CGateway::Insert(IGatewayTree::Item parent, const CGatewayItem& item)
{
    const IGatewayTree::Item handle = m_Tree.InsertItem(parent, item.m_sText, item.m_nData);
    if (m_bEnsureVisible)
        m_Tree.EnsureVisible(handle);
    return handle;
}

void CGateway::UpdateTree(long hint)
{
    std::vector<int> modules = ModulesForHint(hint);
    modules.insert(modules.end(), std::begin(kOutputItems), std::end(kOutputItems));
    // Options that show or hide modules change the tree's shape: the next idle update rebuilds it.
    if (hint == HINT_ANALYSIS_OPTIONS || hint == HINT_SETTLEMENT_DATA)
        m_bRebuild = true;
    // The stage heading exists only with multiple stages. Otherwise the lookup gives NONE, which
    // this condition relies on being false.
    if (Davo::IsStageHint(hint) && m_pDocument)
        if (const IGatewayTree::Item heading = GetHeadingItem(HEADING_STAGE))
            m_Tree.SetItemText(heading, StageHeading(*m_pDocument));
    for (const int module : modules)
        RefreshItem(module);
    // A save under a new name is reported as a general update.
    ShowCaption();
    if (!m_pDocument)
        return;
    // Done for each hint, so a renamed curve or a new point count shows whichever hint reported
    // it.
    RebuildCurveChildren(MODULE_NQ_PHI_CURVES);
    if (UsesLoadTransfer(*m_pDocument)) {
        RebuildCurveChildren(MODULE_USER_TZ);
        RebuildCurveChildren(MODULE_USER_TIP_LOAD);
    }
}

void CGateway::RefreshItem(int module)
{
    const IGatewayTree::Item item = GetModuleItem(module);
    // After a change of options an item may still be in the tree although it is now hidden, or be
    // missing although it is now shown. Both are left to the pending rebuild.
    if (item == IGatewayTree::NONE || !m_pDocument || !IsModuleShown(*m_pDocument, module))
        return;
    const bool enabled = IsModuleEnabled(*m_pDocument, module);
    m_Tree.SetItemText(item, ItemText(*m_pDocument, module));
    m_Tree.SetItemData(item, DataOf(module, enabled));
    // A curve kind passes its state on to its group heading. The id part stays 0, so a
    // double-click on the heading still posts nothing.
    if (IsCurveKind(module))
        if (const IGatewayTree::Item heading = m_Tree.GetParent(item); heading != IGatewayTree::ROOT)
            m_Tree.SetItemData(heading, DataOf(0, enabled));
    // The selection leaves a refreshed item even if that item is still enabled, so it cannot be
    // counted on to survive an update.
    if (m_Tree.GetSelection() == item)
        m_Tree.SelectItem(m_FirstRootItem);
}

// Needs a document; UpdateTree returns before this call when there is none.
void CGateway::RebuildCurveChildren(int module)
{
    const IGatewayTree::Item parent = GetModuleItem(module);
    if (parent == IGatewayTree::NONE)
        return;
    std::map<IGatewayTree::Item, int>& curves = m_CurveMaps[module];
    // The loop changes only the tree. The map is cleared afterwards, so the iteration stays valid.
    for (const auto& [child, reference] : curves)
        m_Tree.DeleteItem(child);
    curves.clear();
    // New items have new handles, so the map is filled afresh; a curve that was selected is not
    // selected again.
    for (const CGatewayItem& child : CurveItems(*m_pDocument, module))
        curves[Insert(parent, child)] = child.m_nCurveRef;
}

// Only reads the tree and returns what is to be done, leaving the doing to the caller: a curve
// opens its editor, a module posts its command, and a heading gives an empty action.
CGatewayAction CGateway::OnDoubleClick() const
{
    const IGatewayTree::Item selected = m_Tree.GetSelection();
    // A disabled item cannot be selected; should one be selected all the same, it still does nothing.
    if (!m_pDocument || selected == IGatewayTree::NONE || m_Tree.GetItemData(selected) < 0)
        return {};
    const IGatewayTree::Item parent = m_Tree.GetParent(selected);
    struct CEditor
    {
        int m_nModule;
        int m_nTemplate;
        int m_nViewID;
    };
    // Covers the same three modules for which CurveItems returns children; a further one there
    // needs a row here, or its curves cannot be opened.
    static constexpr CEditor kEditors[] = {{MODULE_NQ_PHI_CURVES, Davo::WINDOW_NQ_PHI_CURVES, 34119},
                                           {MODULE_USER_TZ, Davo::WINDOW_TZ_USER, 401},
                                           {MODULE_USER_TIP_LOAD, Davo::WINDOW_TIP_USER, 246}};
    for (const CEditor& editor : kEditors) {
        // Curves may stay in the tree between a change of options and the rebuild; this keeps such
        // a leftover from opening an editor.
        if (editor.m_nModule != MODULE_NQ_PHI_CURVES && !UsesLoadTransfer(*m_pDocument))
            continue;
        // A curve is known by its parent being the module's item. The module item itself has a
        // heading as parent, so it fails here and goes on to its command.
        if (parent == IGatewayTree::ROOT || parent != GetModuleItem(editor.m_nModule))
            continue;
        const int reference = GetCurveRef(editor.m_nModule, selected);
        return {CGatewayAction::OPEN_EDITOR, 0, editor.m_nTemplate, editor.m_nViewID, reference};
    }
    // The value serves as the id without masking, because disabled items were turned away above.
    if (const int command = ModuleCommand(m_Tree.GetItemData(selected)))
        return {CGatewayAction::POST_COMMAND, command, 0, 0, 0};
    return {};
}

void CGateway::ForgetDocument()
{
    m_pDocument = nullptr;
    // Needed besides the null pointer: with no active document next, OnUpdateCmdUI would compare
    // null with null and keep the old items. A new document at the same address is covered too.
    m_bRebuild = true;
}

IGatewayTree::Item CGateway::GetModuleItem(int module) const
{
    // Uses find, as operator[] would add an entry for an absent module and is not allowed in a
    // const method.
    const auto found = m_ModuleItems.find(module);
    return found == m_ModuleItems.end() ? IGatewayTree::NONE : found->second;
}

IGatewayTree::Item CGateway::GetHeadingItem(int heading) const
{
    const auto found = m_HeadingItems.find(heading);
    return found == m_HeadingItems.end() ? IGatewayTree::NONE : found->second;
}

int CGateway::GetCurveRef(int module, IGatewayTree::Item item) const
{
    // Looks up the module's map and then the handle in it. A miss in either gives 0, which a
    // caller cannot tell from a stored reference of 0.
    const auto curves = m_CurveMaps.find(module);
    if (curves == m_CurveMaps.end())
        return 0;
    const auto found = curves->second.find(item);
    return found == curves->second.end() ? 0 : found->second;
}
