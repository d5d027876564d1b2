// The template table, pile documents made by their templates, and a model's windows opened once.
#include "app/shell/wx/PileDocTemplates.h"

#include "app/graphics/wx/CapacityChartWindows.h"
#include "app/graphics/wx/GraphicsWindow.h"
#include "app/graphics/wx/PhiAkBkGraphWindow.h"
#include "app/report/wx/GridOutputView.h"
#include "app/report/wx/ReportView.h"
#include "app/shell/wx/LayersWizardCommand.h"
#include "app/shell/wx/PileApp.h"
#include "app/shell/wx/PileDocAdapter.h"
#include "app/shell/wx/PreAnalysisView.h"
#include "app/shell/wx/StageTreeView.h"
#include "app/tables/wx/AkBkPolynomialWindow.h"
#include "app/tables/wx/CurveEditorWindows.h"
#include "app/tables/wx/TableWindows.h"

#include <wx/app.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cassert>

// Keeps the table that ties each window kind to its title, ids and view maker, and opens, finds,
// closes and replaces a model's windows by it. A template number is a row's index plus one;
// TemplateOf turns it into the application's template, so those templates must be held in table
// order. OpenPileView then activates the view that already bears the row's title, or has
// CreateInitialisedView make one. That title, given to every view in DoCreateView, is the lookup
// key, so two rows must never share one.
const std::vector<CPileTemplateRow>& PileTemplateTable()
{
    // Built on the first call and kept until the program ends, so references to rows stay valid. A
    // new row needs its window kind at the same place: index 9 holds WINDOW_TABULAR_OUTPUT, whose
    // value must be 10. The assert below checks this only in builds without NDEBUG; elsewhere a
    // misplaced row would open another kind's window.
    static const std::vector<CPileTemplateRow> table = {
        {Davo::WINDOW_GRAPHICAL_OUTPUT, 306, 201, "Graphical Output", true, &MakeGraphicsWindowView},
        {Davo::WINDOW_UNDRAINED_MATERIALS, 241, 1310, "Undrained Materials", false,
         &Davo::TableWindows::MakeUndrainedMaterialsView},
        {Davo::WINDOW_DRAINED_MATERIALS, 241, 1327, "Drained Materials", false,
         &Davo::TableWindows::MakeDrainedMaterialsView},
        {Davo::WINDOW_SOIL_PROFILES, 241, 0, "Soil Profiles", false, &Davo::LayersWizard::MakeSoilProfilesView},
        {Davo::WINDOW_SOIL_PROFILE_GW_MAP, 241, 0, "Soil profiles - groundwater map", false,
         &Davo::TableWindows::MakeSoilProfileGWMapView},
        {Davo::WINDOW_UDL_SURCHARGES, 241, 0, "UDL Surcharges", false, &Davo::TableWindows::MakeUDLSurchargesView},
        {Davo::WINDOW_STRESS_INCREMENT, 241, 0, "Stress Increment", false,
         &Davo::TableWindows::MakeStressIncrementView},
        {Davo::WINDOW_GROUNDWATER, 241, 456, "Groundwater", false, &Davo::TableWindows::MakeGroundwaterView},
        {Davo::WINDOW_EFFECTIVE_STRESS_PROFILES, 241, 466, "Effective Stress Profiles", false,
         &Davo::TableWindows::MakeEffectiveStressView},
        {Davo::WINDOW_TABULAR_OUTPUT, 305, 517, "Tabular Output", false, &MakeReportView},
        {Davo::WINDOW_GRID_OUTPUT, 108, 0, "Grid Output", false, &MakeGridOutputView},
        {Davo::WINDOW_NQ_PHI_CURVES, 241, 34119, "Nq-Phi Curves", false, &Davo::CurveEditorWindows::MakeNonlinearView},
        {Davo::WINDOW_TZ_ELASTIC_PLASTIC, 241, 0, "Elastic-Plastic t-z Curves", false,
         &Davo::TableWindows::MakeElasPlasTZCurvesView},
        {Davo::WINDOW_TZ_CHIN_POULOS, 241, 0, "Chin-Poulos t-z Curves", false,
         &Davo::TableWindows::MakeChinPoulosTZCurvesView},
        {Davo::WINDOW_TZ_LOGARITHMIC, 241, 0, "Logarithmic t-z Curves", false,
         &Davo::TableWindows::MakeLogTZCurvesView},
        {Davo::WINDOW_TZ_USER, 241, 401, "User Spec t-z Curves", false, &Davo::CurveEditorWindows::MakeTZCurvesView},
        {Davo::WINDOW_TZ_API, 241, 0, "API t-z Curves", false, &Davo::TableWindows::MakeAPI1993TZCurvesView},
        {Davo::WINDOW_TZ_VIJAYVERGIYA, 241, 0, "Vijayvergiya t-z Curves", false,
         &Davo::TableWindows::MakeVijayvergiyaTZCurvesView},
        {Davo::WINDOW_TIP_ELASTIC_PLASTIC, 241, 0, "Elastic-Plastic Tip-Load Curves", false,
         &Davo::TableWindows::MakeElasPlasTipLoadCurvesView},
        {Davo::WINDOW_TIP_CHIN_POULOS, 241, 0, "Chin-Poulos tip load curves", false,
         &Davo::TableWindows::MakeChinPoulosTipLoadCurvesView},
        {Davo::WINDOW_TIP_LOGARITHMIC, 241, 0, "Logarithmic tip load curves", false,
         &Davo::TableWindows::MakeLogTipLoadCurvesView},
        {Davo::WINDOW_TIP_USER, 241, 246, "User Spec Tip Load Curves", false,
         &Davo::CurveEditorWindows::MakeTipLoadCurvesView},
        {Davo::WINDOW_TIP_API, 241, 0, "API Tip load Curves", false,
         &Davo::CurveEditorWindows::MakeTipLoadEmpiricalAPI1993View},
        {Davo::WINDOW_TIP_VIJAYVERGIYA, 241, 0, "Vijayvergiya Tip Load Curves", false,
         &Davo::TableWindows::MakeVijayvergiyaTipLoadCurvesView},
        {Davo::WINDOW_ANALYSIS_CHECKS, 129, 263, "Analysis checks", false, &MakePreAnalysisView},
        {Davo::WINDOW_STANDARD, 129, 328, "Standard", false, &MakeAkBkPolynomialView},
        {Davo::WINDOW_PHI_AK_BK, 345, 345, "Phi Ak Bk Curve", false, &MakePhiAkBkGraphView},
        {Davo::WINDOW_STATIC_LOADS, 241, 1103, "Static Loads & Displacements", false,
         &Davo::TableWindows::MakeStaticLoadsView},
        {Davo::WINDOW_DISPLACEMENT_RADII, 241, 1201, "Displacement Radii", false,
         &Davo::TableWindows::MakeDisplacementRadiiView},
        {Davo::WINDOW_STAGE_OPERATIONS, 129, 0, "Stage Operations", false, &MakeStageTreeView},
        {Davo::WINDOW_CHART_CROSS_SECTIONS, 129, 1554, "Davo Capacity Chart - Cross Sections", false,
         &Davo::CapacityChartWindows::MakeCrossSectionsChartView},
        {Davo::WINDOW_CHART_COMBINATIONS, 129, 1555, "Davo Capacity Chart - Combinations", false,
         &Davo::CapacityChartWindows::MakeCombinationsChartView},
        {Davo::WINDOW_CHART_SOIL_PROFILES, 129, 1556, "Davo Capacity Chart - Soil Profiles", false,
         &Davo::CapacityChartWindows::MakeSoilProfilesChartView},
        {Davo::WINDOW_CHART_LABELS, 241, 370, "Chart Labels", false, &Davo::TableWindows::MakeChartLabelsView},
    };
    // A window kind is its row's number: the templates are found by it.
    assert(std::ranges::all_of(table,
                               [&](const CPileTemplateRow& row) { return &row - table.data() == row.m_eKind - 1; }) &&
           table.size() == Davo::kWindowKindCount);
    return table;
}

// The two null class infos leave the toolkit nothing to create objects from, so DoCreateDocument
// and DoCreateView must both be overridden. The row is copied; its text pointers stay valid
// because they point to string literals.
CPileDocTemplate::CPileDocTemplate(wxDocManager* manager, const CPileTemplateRow& row, DocumentFactory factory)
    // Every file matches: the program decides by itself which files it can read, and the manager
    // must find this template for any path it is asked to open.
    : wxDocTemplate(manager, "Davo model", "*", "", "pls", "Davo", row.m_szViewTitle, nullptr, nullptr,
                    row.m_bVisible ? wxTEMPLATE_VISIBLE : wxTEMPLATE_INVISIBLE),
      m_Row(row),
      m_Factory(std::move(factory))
{
    // The base constructor has already entered the template in the manager's list, and the manager
    // deletes what is still listed when it goes. Taking an invisible row's template out leaves it
    // with one owner, the caller.
    if (manager && !row.m_bVisible)
        manager->DisassociateTemplate(this);
}

// The factory runs once for each document and must not return null: the adapter registers itself
// as an observer on the result in its constructor.
wxDocument* CPileDocTemplate::DoCreateDocument() { return new CPileDocAdapter(m_Factory()); }

wxView* CPileDocTemplate::DoCreateView()
{
    wxView* view = m_Row.m_MakeView();
    // OpenPileView and GetTarkoView compare this name with the row's title. Without it an open
    // window would not be recognised and a second one would be made.
    view->SetViewName(m_Row.m_szViewTitle);
    return view;
}

// The search goes by name within this one document, so the same kind of window may be open for
// several models at once.
wxView* OpenPileView(wxDocument& document, CPileDocTemplate& pileTemplate)
{
    const wxString title = pileTemplate.GetRow().m_szViewTitle;
    for (wxView* view : document.GetViewsVector()) {
        if (view->GetViewName() != title)
            continue;
        // A view whose frame is missing or is no tabbed child skips this step and is still made
        // the current view below.
        if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(view->GetFrame()))
            child->Activate();
        view->Activate(true);
        return view;
    }
    return CreateInitialisedView(document, pileTemplate);
}

wxView* CreateInitialisedView(wxDocument& document, CPileDocTemplate& pileTemplate)
{
    // A window opened for a model that exists gets its initial update at once, as the windows made
    // with a new or opened model do.
    wxView* view = pileTemplate.CreateView(&document, wxDOC_NEW);
    // Null when the view's OnCreate refuses, as CPreAnalysisView does without a pile document or a
    // parent frame.
    if (view) {
        // The null hint marks the initial update; the core's refreshes arrive as a
        // CPileUpdateHint. A view that fills itself in OnCreate can ignore it, as CPreAnalysisView
        // does.
        view->OnUpdate(nullptr, nullptr);
        // The document manager offers commands to its current view: the window just opened.
        view->Activate(true);
    }
    return view;
}

namespace Tarko {

namespace {

CPileDocTemplate* TemplateOf(int templateNumber)
{
    CPileApp* app = CPileApp::Instance();
    // The lower bound is tested before the cast, since 0 would otherwise wrap round to a huge
    // index. Number 10 asks the application for index 9.
    return app && templateNumber >= 1 ? app->GetTemplate(static_cast<std::size_t>(templateNumber - 1)) : nullptr;
}

} // namespace

wxView* OpenTarkoView(int templateNumber, wxDocument& document)
{
    CPileDocTemplate* pileTemplate = TemplateOf(templateNumber);
    return pileTemplate ? OpenPileView(document, *pileTemplate) : nullptr;
}

wxView* OpenTarkoView(int templateNumber)
{
    CPileApp* app = CPileApp::Instance();
    wxDocument* document = app ? app->GetActiveDocument() : nullptr;
    return document ? OpenTarkoView(templateNumber, *document) : nullptr;
}

int TemplateOfViewId(int viewId)
{
    const std::vector<CPileTemplateRow>& table = PileTemplateTable();
    const auto found = std::find_if(table.begin(), table.end(), [viewId](const CPileTemplateRow& row) {
        // Many rows hold 0 for "no string id". Without the first test a viewId of 0 would match
        // the earliest of them, Soil Profiles, and give 4.
        return viewId != 0 && row.m_nViewId == viewId;
    });
    // The distance from the start is a zero-based index, hence the added 1: id 401 is found at
    // index 15 and gives 16. That leaves 0 free to mean "not found".
    return found == table.end() ? 0 : static_cast<int>(found - table.begin()) + 1;
}

// Callers must not use the view after this call, as it may have been deleted. For a view without a
// frame, a cancelled save question makes Close return false and the view lives on.
void CloseTarkoView(wxView& view)
{
    // The window's close runs the view's own close (which keeps a document with other windows)
    // and deletes the view; a view without a window closes as the window would.
    if (wxWindow* frame = view.GetFrame())
        frame->Close(true);
    else if (view.Close(true))
        delete &view;
}

wxView* ReopenTarkoView(int templateNumber, wxDocument& document)
{
    CPileDocTemplate* pileTemplate = TemplateOf(templateNumber);
    if (!pileTemplate)
        return nullptr;
    // Looked up before the fresh view exists: both carry the same name, so a later search could
    // not tell them apart.
    wxView* old = GetTarkoView(document, templateNumber);
    // OpenPileView would not do here, as it would only activate the old window.
    wxView* fresh = CreateInitialisedView(document, *pileTemplate);
    if (old)
        CloseTarkoView(*old);
    // Closing the old window can move the active tab and the manager's current view elsewhere, so
    // the fresh window is activated again after the close.
    if (fresh) {
        if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(fresh->GetFrame()))
            child->Activate();
        fresh->Activate(true);
    }
    return fresh;
}

wxView* GetTarkoView(const wxDocument& document, int templateNumber)
{
    // The number indexes the table directly here, so both ends are checked. The application's
    // templates are not needed, only the row's title: 25 reads index 24, "Analysis checks".
    if (templateNumber < 1 || static_cast<std::size_t>(templateNumber) > PileTemplateTable().size())
        return nullptr;
    const wxString title = PileTemplateTable()[static_cast<std::size_t>(templateNumber - 1)].m_szViewTitle;
    for (wxView* view : document.GetViewsVector())
        if (view->GetViewName() == title)
            return view;
    return nullptr;
}

// A number outside the table counts as not open.
bool IsTarkoViewOpen(const wxDocument& document, int templateNumber)
{
    return GetTarkoView(document, templateNumber) != nullptr;
}

} // namespace Tarko
