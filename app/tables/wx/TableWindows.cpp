// Each table's window: the table made over the document and the program's prompt, in a tabbed frame.
#include "app/tables/wx/TableWindows.h"

#include "app/tables/core/ChartLabels.h"
#include "app/tables/core/TableDisplacementRadii.h"
#include "app/tables/core/TableDrainedMaterial.h"
#include "app/tables/core/TableEmpiricalCurves.h"
#include "app/tables/core/TableGroundLoads.h"
#include "app/tables/core/TableLayers.h"
#include "app/tables/core/TableParametricCurves.h"
#include "app/tables/core/TablePileSoilInterfaceData.h"
#include "app/tables/core/TableSoilProfileGWMap.h"
#include "app/tables/core/TableUnDrainedMaterial.h"
#include "app/tables/core/TableVertStress.h"
#include "app/tables/core/WaterTable.h"
#include "app/tables/wx/TableFrameEx.h"
#include "app/ui/MenuIds.h"
#include "app/ui/core/CommandIds.h"

#include <wx/window.h>

#include <memory>
#include <utility>

namespace Davo::TableWindows {

namespace {

// Pairs a table class with the frame that shows it and hands the result out as a plain wxView. A
// maker function names the table type as a template argument, and FactoryOf wraps its construction
// in a callable. The frame gets that callable, not a finished table, because the document and the
// prompt arrive only as the callable's arguments. The soil layers' view needs more than this, so
// it has its own class, which also passes a wizard callback to the table and routes a menu command
// to it.
template <class Table>
Tarko::CTableFrameEx::TableFactory FactoryOf()
{
    // Table must be constructible from exactly these two references; a type that is not fails to
    // compile where its maker instantiates this.
    return [](CPileDoc& document, IShellPrompt& prompt) { return std::make_unique<Table>(document, prompt); };
}

// One page: no tabs.
template <class Table>
wxView* MakeTableView()
{
    return new Tarko::CTableFrameEx(FactoryOf<Table>());
}

template <class Table>
wxView* MakeTabbedTableView()
{
    return new Tarko::CTabTableFrameEx(FactoryOf<Table>());
}

// The soil layers' window answers the frame's Layers Wizard command, which only it offers: the
// frame leaves the command greyed unless the active view enables it.
class CSoilLayersView : public Tarko::CTabTableFrameEx
{
public:
    explicit CSoilLayersView(LayersWizardWindow wizard)
        : CTabTableFrameEx([this, wizard](CPileDoc& document, IShellPrompt& prompt) {
              auto table = std::make_unique<CTableLayers>(document, prompt);
              // With no wizard given, the table's callback stays unset. Wrapping the empty one
              // would hand the table a callable that looks usable.
              if (wizard)
                  table->SetRunLayersWizard([this, wizard](CPileData& model, int profile, int row) {
                      // The parent window is looked up when the wizard runs, not when the view is
                      // made, so it follows the frame the view has by then.
                      return wizard(wxGetTopLevelParent(GetFrame()), model, profile, row);
                  });
              return table;
          })
    {
        // The command is bound under two ids, its own and the one MenuId derives from it, so both
        // reach the same pair of handlers.
        for (const int id : {int(Commands::ID_LAYERS_WIZARD), MenuId(Commands::ID_LAYERS_WIZARD)}) {
            Bind(
                wxEVT_MENU, [this](wxCommandEvent&) { RunLayersWizard(); }, id);
            Bind(
                wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(GetTableView() != nullptr); }, id);
        }
    }

private:
    void RunLayersWizard()
    {
        // The table gets the plain command id whichever of the two ids fired. Without a table the
        // command does nothing.
        if (Tarko::CTableView* table = GetTableView())
            table->OnMenuCommand(Commands::ID_LAYERS_WIZARD);
    }
};

} // namespace

wxView* MakeUndrainedMaterialsView() { return MakeTabbedTableView<CTableUnDrainedMaterial>(); }

wxView* MakeDrainedMaterialsView() { return MakeTabbedTableView<CTableDrainedMaterial>(); }

// The wizard is taken by value and moved on; the view's factory then keeps its own copy.
wxView* MakeSoilProfilesView(LayersWizardWindow wizard) { return new CSoilLayersView(std::move(wizard)); }

wxView* MakeGroundwaterView() { return MakeTabbedTableView<WaterTable>(); }

wxView* MakeSoilProfileGWMapView() { return MakeTableView<CTableSoilProfileGWMap>(); }

wxView* MakeEffectiveStressView() { return MakeTabbedTableView<CTableVertStress>(); }

wxView* MakeChartLabelsView() { return MakeTabbedTableView<CChartLabels>(); }

wxView* MakeUDLSurchargesView() { return MakeTableView<CTableUDLSurcharges>(); }

wxView* MakeStressIncrementView() { return MakeTableView<CTableStressIncrement>(); }

wxView* MakeStaticLoadsView() { return MakeTableView<CTablePileSoilInterfaceData>(); }

wxView* MakeElasPlasTZCurvesView() { return MakeTableView<CTableElasPlasTZCurves>(); }

wxView* MakeChinPoulosTZCurvesView() { return MakeTableView<CTableChinPoulosTZCurves>(); }

wxView* MakeLogTZCurvesView() { return MakeTableView<CTableLogTZCurves>(); }

wxView* MakeElasPlasTipLoadCurvesView() { return MakeTableView<CTableElasPlasTipLoadCurves>(); }

wxView* MakeChinPoulosTipLoadCurvesView() { return MakeTableView<CTableChinPoulosTipLoadCurves>(); }

wxView* MakeLogTipLoadCurvesView() { return MakeTableView<CTableLogTipLoadCurves>(); }

wxView* MakeVijayvergiyaTZCurvesView() { return MakeTableView<CTableEmpiricalVijayvergiyaTZ>(); }

wxView* MakeVijayvergiyaTipLoadCurvesView() { return MakeTableView<CTableEmpiricalVijayvergiyaTipLoad>(); }

wxView* MakeAPI1993TZCurvesView() { return MakeTableView<CTableEmpiricalAPI1993TZ>(); }

// Moving a table between one page and tabs changes only the helper called here, since both use the
// same factory.
wxView* MakeDisplacementRadiiView() { return MakeTableView<CTableDisplacementRadii>(); }

} // namespace Davo::TableWindows
