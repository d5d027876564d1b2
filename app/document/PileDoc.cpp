// CPileDoc: construction, new and close, paths, explorer counts, settlement series and the edit services.
#include "app/document/PileDoc.h"

#include "app/document/ActivePileDoc.h"
#include "app/document/DocumentUpdateHint.h"
#include "app/document/ModuleID.h"
#include "app/document/PileDocOpenSave.h"

#include "engine/model/ModelLookups.h"

#include "support/TextConversion.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

constexpr const char* kDefaultTitle = "Untitled";
// Names series 1 in the full list, and both series that DeleteResults leaves behind.
constexpr const char* kLimitingShaftFrictionSeries = "Limiting shaft skin friction";
// The item colours cover the radii and four more items of the plots.
constexpr int kColoursBeyondRadii = 4;

int Count(std::size_t size) { return static_cast<int>(size); }

} // namespace

CPileDoc::CPileDoc(const CPileAppState& app, IUserPrompt& prompt, IUsageLog& usageLog)
    : m_App(app), m_Prompt(prompt), m_UsageLog(usageLog)
{
    m_PileData.Empty();
    m_PileData.SetUserPrompt(&m_Prompt);
}

// If the base class refuses, nothing below has run, so the units, history and paths stay as they
// were.
bool CPileDoc::OnNewDocument()
{
    if (!CModelDoc::OnNewDocument())
        return false;
    m_UsageLog.LogFeatureUsage("file::new");
    // Must precede GiveDesignCodeUnits, which hands on the document's units.
    m_Units = m_App.m_Units;
    m_PileData.SetUnits(m_Units);
    GiveDesignCodeUnits();
    m_History.OpenSession();
    m_History.SetRecord(0, m_History.UpdateSession(Davo::kHistoryActionOpened, Davo::kNewRecordText));
    // The title is settled before the two paths, which are derived from it; an empty title would
    // otherwise go into both.
    if (GetTitle().empty())
        SetTitle(kDefaultTitle);
    m_sWorkingCopyPath = WorkingCopyPath(GetTitle());
    m_sBackupPath = BackupPath(GetTitle());
    return true;
}

void CPileDoc::OnCloseDocument()
{
    // Both files go before the folder is released, as the folder can be removed only once it is
    // empty.
    Davo::RemoveIfPresent(m_sBackupPath);
    Davo::RemoveIfPresent(m_sWorkingCopyPath);
    m_WorkingFolder.Release();
    CModelDoc::OnCloseDocument();
}

// With a length conversion of 1000 and a stress conversion of 0.001, the factor is 1000² / 0.001 =
// 1e9.
double CPileDoc::GetModulusGradientFactor() const
{
    return std::pow(m_Units.Conversion(Tarko::DIMENSION_LENGTH), 2) / m_Units.Conversion(Tarko::DIMENSION_STRESS);
}

std::string CPileDoc::WorkingCopyPath(const std::string& path)
{
    return m_WorkingFolder.WorkingCopyPath(path, m_App.m_bAutomationServer);
}

std::string CPileDoc::BackupPath(const std::string& path)
{
    return m_WorkingFolder.BackupPath(path, m_App.m_bAutomationServer);
}

// Works in two passes. Modules that belong to the whole model are answered by the first switch,
// without looking at the stage; only the rest need a valid stage and reach the second. A new
// module therefore belongs in the switch that matches where its data lives.
int CPileDoc::GetNumModuleItems(int module, int stage) const
{
    const CPileData& m = m_PileData;
    switch (module) {
    case MODULE_GENERAL_MATERIALS: return Count(m.m_Materials.size());
    case MODULE_UNDRAINED_MATERIALS: return Count(m.m_UndrainedMaterials.size());
    case MODULE_DRAINED_MATERIALS: return Count(m.m_DrainedMaterials.size());
    case MODULE_NQ_PHI_CURVES: return Count(m.m_NqPhiCurves.size());
    case MODULE_ELASTIC_PLASTIC_TZ: return Count(m.m_ElasPlasTZCurves.size());
    case MODULE_CHIN_POULOS_TZ: return Count(m.m_ChinPoulosTZCurves.size());
    case MODULE_LOG_TZ: return Count(m.m_LogTZCurves.size());
    case MODULE_API_TZ: return Count(m.m_API1993TZCurves.size());
    case MODULE_VIJAYVERGIYA_TZ: return Count(m.m_VijayvergiyaTZCurves.size());
    case MODULE_USER_TZ: return Count(m.m_UserTZCurves.size());
    case MODULE_ELASTIC_PLASTIC_TIP_LOAD: return Count(m.m_ElasPlasTipLoadCurves.size());
    case MODULE_CHIN_POULOS_TIP_LOAD: return Count(m.m_ChinPoulosTipLoadCurves.size());
    case MODULE_LOG_TIP_LOAD: return Count(m.m_LogTipLoadCurves.size());
    case MODULE_VIJAYVERGIYA_TIP_LOAD: return Count(m.m_VijayvergiyaTipLoadCurves.size());
    case MODULE_USER_TIP_LOAD: return Count(m.m_UserTipLoadCurves.size());
    case MODULE_DISPLACEMENT_RADII: return Count(m.m_DisplacementRadii.size());
    default: break;
    }
    const CStageData* data = Varnek::FindStage(m, stage);
    if (data == nullptr)
        return 0;
    switch (module) {
    // These three modules show one item per soil profile, so they share a count.
    case MODULE_SOIL_PROFILES:
    case MODULE_SOIL_PROFILE_GROUNDWATER_MAP:
    case MODULE_EFFECTIVE_STRESS_PROFILES: return Count(data->m_SoilProfiles.size());
    case MODULE_GROUNDWATER: return Count(data->m_GroundWater.size());
    case MODULE_UDL_SURCHARGES: return Count(data->m_UDLSurcharges.size());
    case MODULE_STRESS_INCREMENTS: return Count(data->m_StressIncrements.size());
    case MODULE_STATIC_LOADS: return Count(data->m_AppliedLoads.size());
    default: return 0;
    }
}

void CPileDoc::ProcessStageData(int stage)
{
    // First, so that results it deletes do not leave the series short.
    if (m_bImportPending)
        ConvertImportedData(stage);
    const auto& radii = m_PileData.m_DisplacementRadii;
    // Resizing keeps the flags already there and hides only the added ones. After DeleteResults
    // has left two shown series, a model with 2 radii grows to 5 + 2 = 7: series 0 and 1 stay
    // shown, 2 to 6 are hidden. If radii were removed, the surplus flags at the end are dropped.
    m_SettlementSeriesVisible.resize(kFixedSeries + radii.size(), false);
    m_SettlementSeriesVisible[1] = true;
    NameSettlementSeries();

    // Grown one item at a time: the whole-list default would also reset the colours the user chose.
    CItemColourN& colours = m_PileData.m_ItemColours;
    // Items count from 1. With 2 radii, 6 colours are needed; if 4 exist, only items 5 and 6 get a
    // default. When there are enough already the loop does not run, and extra colours are kept.
    for (int item = colours.NumItems() + 1; item <= Count(radii.size()) + kColoursBeyondRadii; ++item)
        colours.SetDefaultColourToItem(item);
}

// The assignment discards the old names, so repeated calls do not pile up entries. The five fixed
// names must stay in step with kFixedSeries: the radius at index k is series 5 + k both here and
// in the visibility flags.
void CPileDoc::NameSettlementSeries()
{
    m_SettlementSeriesNames = {"Applied Load", kLimitingShaftFrictionSeries, "Shaft skin friction", "Davo stress",
                               "Davo displacement"};
    // Appended rather than prefixed: g++ 12 warns falsely (-Wrestrict) about a literal put in front
    // of a temporary text here.
    const std::string unit = std::string(" ").append(m_Units.Label(Tarko::DIMENSION_LENGTH, false, false));
    for (const Tarko::Storage<double>& radius : m_PileData.m_DisplacementRadii)
        m_SettlementSeriesNames.push_back("Soil Disp @ radii " +
                                          Kelm::ToString(m_Units.Shown(radius.Get(), Tarko::DIMENSION_LENGTH)) + unit);
}

// The units are replaced first because the names are built from them. Observers are not refreshed
// and the design code is not given the units here, so a caller that needs either must do it.
void CPileDoc::TakeModelUnits()
{
    m_Units = m_PileData.GetUnits();
    NameSettlementSeries();
}

// A null observer is ignored. Duplicates are not checked: an observer added twice is refreshed
// twice.
void CPileDoc::AddObserver(IDocumentObserver::KIND kind, IDocumentObserver* observer)
{
    if (observer != nullptr)
        m_Observers.emplace_back(kind, observer);
}

// Drops every entry of this observer, whatever its kind; one that was never added changes nothing.
void CPileDoc::RemoveObserver(const IDocumentObserver* observer)
{
    std::erase_if(m_Observers, [observer](const auto& entry) { return entry.second == observer; });
}

std::vector<IDocumentObserver*> CPileDoc::GetObservers(IDocumentObserver::KIND kind) const
{
    std::vector<IDocumentObserver*> observers;
    for (const auto& [entryKind, observer] : m_Observers) {
        if (entryKind == kind)
            observers.push_back(observer);
    }
    return observers;
}

bool DeleteResults(CPileDoc* document, bool ask)
{
    if (document == nullptr)
        document = GetActivePileDoc();
    if (document == nullptr)
        return true;
    CPileData& model = document->m_PileData;
    if (!model.HasResults())
        return true;
    // Reached only when there are results to lose, so an edit to a model without any raises no
    // question. On a refusal nothing has been touched yet, which lets the caller simply abandon
    // its edit.
    if (ask && !document->GetUserPrompt().Question(CPileDoc::kDeleteResultsQuestion, false))
        return false;
    model.m_StageResults.clear();
    // Sized by the stages, not emptied, so that the cyclic list keeps one entry per stage for code
    // that indexes it by stage.
    model.m_CyclicStageData.assign(model.m_Stages.size(), CCyclicStageData());
    document->m_SettlementSeriesVisible.assign(2, true);
    document->m_SettlementSeriesNames.assign(2, kLimitingShaftFrictionSeries);
    // Comes after the clearing, so that observers redraw from a model already without results and
    // from the two remaining series.
    UpdateAllViewsAndPanes(document, nullptr, HINT_RESULTS_DELETED);
    document->SetModifiedFlag(true);
    return true;
}

// The null test does more than reject other document classes: a null passed on to DeleteResults
// would make it take the active document and delete the results there.
bool DeleteResultsCallback(Tarko::CModelDoc* document, int ask)
{
    auto* pileDocument = dynamic_cast<CPileDoc*>(document);
    return pileDocument != nullptr && DeleteResults(pileDocument, ask != 0);
}

void UpdateAllViewsAndPanes(CPileDoc* document, const IDocumentObserver* sender, long hint)
{
    if (document == nullptr)
        return;
    // Taken before the first call: an observer may add or remove observers while it refreshes.
    const std::vector<IDocumentObserver*> views = document->GetObservers(IDocumentObserver::VIEW);
    const std::vector<IDocumentObserver*> explorers = document->GetObservers(IDocumentObserver::EXPLORER);
    const std::vector<IDocumentObserver*> frames = document->GetObservers(IDocumentObserver::FRAME);
    for (IDocumentObserver* view : views) {
        if (view != sender)
            view->OnUpdate(sender, hint);
    }
    for (IDocumentObserver* explorer : explorers)
        explorer->OnUpdate(sender, hint);
    // All frames get the title before any frame gets its OnUpdate, since the two loops are
    // separate.
    if (hint == HINT_GENERAL) {
        for (IDocumentObserver* frame : frames)
            frame->OnTitleChanged(document->GetTitle());
    }
    for (IDocumentObserver* frame : frames)
        frame->OnUpdate(sender, hint);
}

// The hint is optional because 0 cannot stand for "no refresh": it is HINT_GENERAL, a refresh of
// its own. The modified flag is set first, so observers already see the document as modified while
// they refresh.
void CommitModelChange(CPileDoc* document, const IDocumentObserver* sender, std::optional<long> hint)
{
    if (document == nullptr)
        return;
    document->SetModifiedFlag(true);
    if (hint)
        UpdateAllViewsAndPanes(document, sender, *hint);
}
