// The clipboard of the model's tables and curve editors in the program: records cut, copied and pasted back whole, the layers' materials kept, and the cell editor.
#include "app/tables/wx/TableGrid.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/shell/wx/PileDocTemplates.h"
#include "app/tables/core/TableCurveList.h"
#include "app/tables/core/TableMaterialBase.h"
#include "app/tables/core/TablePileSoilInterfaceData.h"
#include "app/tables/core/TableRecords.h"
#include "app/tables/core/TableSoilProfileGWMap.h"
#include "app/tables/core/TableUnDrainedMaterial.h"
#include "app/tables/wx/CurveTabStrip.h"
#include "app/tables/wx/CurveEditorFrameEx.h"
#include "app/tables/wx/CurveEditorPlotView.h"
#include "app/tables/wx/TableFrameEx.h"
#include "app/ui/core/CommandIds.h"
#include "tests/app/shell/wx/PileAppFixture.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/RunStandIns.h"
#include "tests/common/ScreenCapture.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <list>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace PileWindowTest;
using Tarko::CTableGrid;

// A model under EC7 (two material-factor sets) whose records hold figures no table shows in full:
// materials and layers (two layers name the first and the last undrained material, the two between
// are named by none; one holds a factor of a group its method does not use), static loads, a
// groundwater profile (9.81234 kN/m3), the three kinds of coordinate curves and the
// elastic-plastic and API t-z curves.
std::unique_ptr<CPileData> ClipboardModel()
{
    PileTest::CCapacityModelBuilder builder;
    builder.CodeBased(AnalysisOptions::EC7)
        .Undrained("Clay named", 12345.678f, 23456.789f, 19123.45f)
        .Undrained("Clay free 1", 31415.926f, 27182.818f, 17654.321f)
        .Undrained("Clay free 2", 1.2345678e-3f, 98765.43f, 20987.65f)
        .Undrained("Clay named too", 45678.9f, 56789.01f, 18765.432f)
        .Drained("Sand", 33.3333f)
        .Profile("Borehole 1")
        .Layer(0.0f, "Clay named")
        .Layer(3.14159f, "Sand")
        .Layer(6.2831853f, "Clay named too")
        .Layer(9.87654321f, "Sand")
        .LoadRow(1.2345, 10.005e3, 0.0012345)
        .LoadRow(2.718281828459045, 123.4567e3, 0.0)
        .LoadRow(9998.765, 98765.4321e3, 0.5)
        .LoadRow(0.1, 0.333333333333e3, 1e-9)
        .Groundwater({{2.0, 0.0}, {5.0, 30e3}}, 9812.34f);
    CPileData& model = builder.Model();
    model.m_UndrainedMaterials.at(1).SetAlpha(0.456789f);
    model.m_AnalysisOptions.SetCalcSettlements(true);
    model.m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::T_Z);
    const char* loadNames[] = {"P1 head", "P2 shaft", "P3 deep", "P4 tiny"};
    for (std::size_t i = 0; i < 4; ++i)
        model.m_Stages.at(0).m_AppliedLoads.at(i).SetName(loadNames[i]);

    Tarko::Data::GeoCurve nqPhi;
    nqPhi.SetRef(1);
    nqPhi.SetName("Nq-phi measured");
    nqPhi.GetPoints() = {{20.5, 8.123456789, 0, 0}, {28.25, 15.987654321, 0, 0}, {35.125, 40.5, 0, 0}};
    model.m_NqPhiCurves = {nqPhi};
    model.m_NqPhiCurveIds = {1, 1, -1};
    for (auto* user : {&model.m_UserTZCurves, &model.m_UserTipLoadCurves}) {
        GeoPileCurve curve;
        curve.m_bAbsolute = true;
        curve.m_Curve.SetRef(1);
        curve.m_Curve.SetName("User curve");
        curve.m_Curve.GetPoints() = {
            {0.0, 0.0, 0, 0}, {0.0012345, 0.45678, 0, 0}, {0.0105, 1.0, 0, 0}, {0.02, 0.875, 0, 0}};
        *user = {curve};
    }
    model.m_UserTZCurveIds = {1, 1, -1};
    model.m_UserTipLoadCurveIds = {1, 1, -1};
    for (const char* name : {"EP soft", "EP firm", "EP stiff"}) {
        CElasPlasTZCurve curve(true, name);
        curve.m_YoungsModulus = 1.23456789e7 * static_cast<double>(model.m_ElasPlasTZCurves.size() + 1);
        curve.m_YoungsModulusGradient = 2.3456789e6;
        curve.m_PoissonsRatio = 0.3333333333333333;
        model.m_ElasPlasTZCurves.push_back(curve);
    }
    for (const char* name : {"API sand", "API clay", "API silt"}) {
        CEmpiricalCurveAPI1993 curve(true, name);
        curve.SetZ(0.0025 + 0.00012345 * static_cast<double>(model.m_API1993TZCurves.size()));
        if (model.m_API1993TZCurves.size() == 1) {
            curve.SetMaterial(CEmpiricalCurveAPI1993::CLAY);
            curve.SetTrexTmaxRatio(0.8765);
        }
        model.m_API1993TZCurves.push_back(curve);
    }
    std::unique_ptr<CPileData> built = builder.Build();
    // A factor of a group its method (alpha) does not use: a paste keeps it, as the material holds it.
    built->m_UndrainedMaterials.at(1).SetQsFactor(1, 1.3f);
    return built;
}

// What a table shows of the model, record by record; equal when every record is.
template <class List>
std::function<bool(const CPileData&, const CPileData&)> SameList(List CPileData::*list)
{
    return [list](const CPileData& a, const CPileData& b) { return a.*list == b.*list; };
}

// One table or curve editor: the command that opens it, whether the editor holds the grid, and
// its records in the model.
struct CClipboardTable
{
    const char* m_sName;
    int m_nCommand;
    bool m_bCurveEditor;
    std::function<bool(const CPileData&, const CPileData&)> m_Same;
    int m_nRecords; // in the model above
};

const CClipboardTable kTables[] = {
    {"static loads", Davo::Commands::ID_STATIC_LOADS, false,
     [](const CPileData& a, const CPileData& b) {
         return a.m_Stages.at(0).m_AppliedLoads == b.m_Stages.at(0).m_AppliedLoads;
     },
     4},
    {"undrained materials", Davo::Commands::ID_UNDRAINED, false, SameList(&CPileData::m_UndrainedMaterials), 4},
    {"soil layers", Davo::Commands::ID_SOIL_PROFILES, false,
     [](const CPileData& a, const CPileData& b) {
         return a.m_Stages.at(0).m_SoilProfiles == b.m_Stages.at(0).m_SoilProfiles;
     },
     4},
    {"Nq-phi curve", Davo::Commands::ID_NQ_PHI_CURVES, true, SameList(&CPileData::m_NqPhiCurves), 3},
    {"user t-z curve", Davo::Commands::ID_TZ_USER, true, SameList(&CPileData::m_UserTZCurves), 4},
    {"user tip-load curve", Davo::Commands::ID_TIP_USER, true, SameList(&CPileData::m_UserTipLoadCurves), 4},
    {"elastic-plastic t-z curves", Davo::Commands::ID_TZ_ELASTIC_PLASTIC, false,
     SameList(&CPileData::m_ElasPlasTZCurves), 3},
    {"API t-z curves", Davo::Commands::ID_TZ_API, false, SameList(&CPileData::m_API1993TZCurves), 3},
};

class TableGridTest : public PileAppFixture
{
protected:
    void SetUp() override
    {
        Start(Parsed({}));
        App().OnFileNew();
        ASSERT_EQ(DocumentCount(), 1u);
        m_pDocument = App().GetDocManager()->GetDocumentsVector()[0];
        const std::unique_ptr<CPileData> model = ClipboardModel();
        PileTest::LoadIntoDocument(*model, Pile());
        // The lists the helper does not carry.
        Model().m_NqPhiCurves = model->m_NqPhiCurves;
        Model().m_NqPhiCurveIds = model->m_NqPhiCurveIds;
        Model().m_UserTZCurveIds = model->m_UserTZCurveIds;
        Model().m_UserTipLoadCurveIds = model->m_UserTipLoadCurveIds;
        Model().m_API1993TZCurves = model->m_API1993TZCurves;
        Model().m_StageResults.clear();
        m_pFile = ClipboardModel();
    }

    void TearDown() override
    {
        Pile().SetModifiedFlag(false); // closed at the end without the save question
        m_pDocument->Modify(false);
        PileAppFixture::TearDown();
    }

    CPileDoc& Pile() { return *PileDocOf(m_pDocument); }
    CPileData& Model() { return Pile().m_PileData; }

    // The grid of the table or editor the command opens, shown.
    CTableGrid* Open(const CClipboardTable& table)
    {
        if (table.m_bCurveEditor) {
            auto* view = OpenViewByCommand<Tarko::CCurveEditorPlotView>(table.m_nCommand);
            return view != nullptr ? view->GetEditorWindow()->GetGrid() : nullptr;
        }
        auto* view = OpenViewByCommand<Tarko::CTableFrameEx>(table.m_nCommand);
        if (view == nullptr)
            return nullptr;
        // A window the new model opened with shows the model put in behind it again.
        view->GetTableView()->RebuildTableView();
        return view->GetGrid();
    }

    static void Key(CTableGrid& grid, int code, int modifiers = wxMOD_NONE)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
        event.SetEventObject(&grid);
        grid.ProcessWindowEvent(event);
        WindowTest::Pump();
    }

    static std::string ClipboardText()
    {
        wxTextDataObject data;
        wxClipboardLocker locker;
        EXPECT_TRUE(!!locker && wxTheClipboard->GetData(data));
        return data.GetText().utf8_string();
    }

    // The grid of the table a command opens, shown again from the model put in behind it.
    CTableGrid* OpenTable(int command)
    {
        auto* view = OpenViewByCommand<Tarko::CTableFrameEx>(command);
        if (view == nullptr)
            return nullptr;
        view->GetTableView()->RebuildTableView();
        return view->GetGrid();
    }
    static void PutOnClipboard(const std::string& text)
    {
        wxClipboardLocker locker;
        ASSERT_TRUE(!!locker && wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text))));
    }
    std::string LastBox() const { return m_Prompt.Boxes().empty() ? "" : m_Prompt.Boxes().back().m_sText; }
    // Forces (or lengths) in another unit, as the Units pane chooses one: the model's units, the
    // document's after them, and every window told.
    void ChooseUnit(Tarko::Dimension dimension, int unit)
    {
        ASSERT_TRUE(Model().GetUnits().SetCurSel(dimension, unit));
        Pile().TakeModelUnits();
        UpdateAllViewsAndPanes(&Pile(), nullptr, HINT_UNITS);
        WindowTest::Pump();
    }

    wxDocument* m_pDocument = nullptr;
    std::unique_ptr<CPileData> m_pFile; // the model as it was opened
};

// In eight windows (static loads, undrained materials, soil layers, the Nq-phi, user t-z and user
// tip-load curve editors, the elastic-plastic and API t-z curves), rows chosen by their labels or
// by cells, one or several, are cut and pasted back on the row after them, or copied, deleted and
// pasted back; every record comes back equal to the file's, every figure and name in full (an
// Nq of 8.123456789 kept as a double, an undrained material's qs factor M2 of 1.3 its alpha method
// does not use kept), and every layer names the material it named. A Cut chosen by a row label
// moves that row whole.
TEST_F(TableGridTest, RecordsCutOrCopiedAndPastedBackAreTheFilesInEightWindows)
{
    const struct
    {
        const char* m_sNote;
        int m_nFirst, m_nLast; // records chosen
        bool m_bLabels;        // by their labels (column 0), else by cells of columns 1 and 2
        bool m_bCut;
    } ways[] = {
        {"a row label clicked, cut", 2, 2, true, true}, {"a cell, cut", 3, 3, false, true},
        {"two row labels, cut", 2, 3, true, true},      {"cells over two rows, cut", 2, 3, false, true},
        {"two row labels, copied", 2, 3, true, false},  {"cells over two rows, copied", 2, 3, false, false},
    };
    for (const CClipboardTable& table : kTables) {
        SCOPED_TRACE(table.m_sName);
        CTableGrid* opened = Open(table);
        ASSERT_NE(opened, nullptr);
        CTableGrid& grid = *opened;
        Tarko::CTableView& view = grid.GetTableView();
        ASSERT_EQ(view.GetRecordCount(), table.m_nRecords);
        ASSERT_TRUE(table.m_Same(Model(), *m_pFile));
        for (const auto& way : ways) {
            SCOPED_TRACE(way.m_sNote);
            const int col = way.m_bLabels ? 0 : 1;
            const int rows = way.m_nLast - way.m_nFirst + 1;
            grid.ClearSelection();
            grid.SetGridCursor(view.RecToRow(way.m_nFirst), col);
            if (rows > 1)
                grid.SelectBlock(view.RecToRow(way.m_nFirst), col, view.RecToRow(way.m_nLast), col == 0 ? 0 : 2);
            Key(grid, way.m_bCut ? 'X' : 'C', wxMOD_CONTROL);
            const std::string text = ClipboardText();
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), rows + 2) << text; // the mark, the units
            if (way.m_bCut) {
                ASSERT_EQ(view.GetRecordCount(), table.m_nRecords - rows) << "what was cut went";
                grid.SetGridCursor(view.RecToRow(way.m_nFirst), 1); // the record after them
                Key(grid, 'V', wxMOD_CONTROL);
                EXPECT_EQ(view.GetRecordCount(), table.m_nRecords);
                EXPECT_TRUE(table.m_Same(Model(), *m_pFile)) << "pasted back where they were";
                continue;
            }
            EXPECT_EQ(view.GetRecordCount(), table.m_nRecords) << "a Copy takes nothing";
            // The rows copied deleted, and the copies pasted where they were.
            Key(grid, WXK_DELETE);
            ASSERT_EQ(view.GetRecordCount(), table.m_nRecords - rows);
            grid.SetGridCursor(view.RecToRow(way.m_nFirst), 1);
            Key(grid, 'V', wxMOD_CONTROL);
            EXPECT_EQ(view.GetRecordCount(), table.m_nRecords);
            EXPECT_TRUE(table.m_Same(Model(), *m_pFile));
        }
        EXPECT_TRUE(m_Prompt.Boxes().empty()) << (m_Prompt.Boxes().empty() ? "" : m_Prompt.Boxes().back().m_sText);
        // Every layer names the material it named.
        EXPECT_EQ(Model().m_Stages.at(0).m_SoilProfiles, m_pFile->m_Stages.at(0).m_SoilProfiles);
        grid.ClearSelection();
        std::string shot = std::string("clipboard-") + table.m_sName;
        std::replace(shot.begin(), shot.end(), ' ', '-');
        WindowTest::SaveScreenshot(*App().GetMainFrame(), shot);
    }
}

// A material a soil layer names is not cut: the Cut says which layers name it and keeps the row,
// whether its label or a cell chose it, and the clipboard keeps what it held.
TEST_F(TableGridTest, ACutOfAMaterialALayerNamesIsRefusedWithTheRowKept)
{
    CTableGrid* opened = Open(kTables[1]);
    ASSERT_NE(opened, nullptr);
    CTableGrid& grid = *opened;
    Tarko::CTableView& view = grid.GetTableView();
    {
        wxClipboardLocker locker;
        ASSERT_TRUE(!!locker && wxTheClipboard->SetData(new wxTextDataObject("held before")));
    }
    for (const int col : {0, 2}) {
        SCOPED_TRACE(col);
        grid.SetGridCursor(view.RecToRow(4), col);
        Key(grid, 'X', wxMOD_CONTROL);
        ASSERT_FALSE(m_Prompt.Boxes().empty());
        EXPECT_EQ(m_Prompt.Boxes().back().m_sText, std::string(CTableMaterialBase::kNamedMaterialCutText) +
                                                       " (Clay named too: stage 0, profile \"Borehole 1\", layer 3).");
        EXPECT_EQ(Model().m_UndrainedMaterials, m_pFile->m_UndrainedMaterials);
        EXPECT_EQ(Model().m_Stages.at(0).m_SoilProfiles, m_pFile->m_Stages.at(0).m_SoilProfiles);
        EXPECT_EQ(ClipboardText(), "held before");
    }
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "clipboard-named-material-kept");
}

// The cell editor: opened (F2) on a level of 9998.765 m, shown as 9998.76, it shows 9998.765, and
// left with Enter it keeps 9998.765. Rows on the clipboard pasted into the open editor are refused,
// the cell and the rows kept.
TEST_F(TableGridTest, AnEditorKeepsTheNumberItOpenedOnAndRefusesRowsPastedIntoIt)
{
    CTableGrid* opened = Open(kTables[0]);
    ASSERT_NE(opened, nullptr);
    CTableGrid& grid = *opened;
    Tarko::CTableView& view = grid.GetTableView();
    const int row = view.RecToRow(3);
    const int col = CTablePileSoilInterfaceData::LEVEL;
    ASSERT_EQ(view.GetCellValue(row, col), "9998.76");

    grid.SetGridCursor(row, col);
    grid.EnableCellEditControl(); // as F2 does
    ASSERT_TRUE(grid.IsCellEditControlEnabled());
    const wxGridCellEditorPtr editor(grid.GetCellEditor(row, col));
    auto* text = dynamic_cast<wxTextCtrl*>(editor->GetControl());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetValue(), "9998.765");
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "clipboard-editor-in-full");

    // Rows cut elsewhere, pasted into the open editor.
    const std::string rows =
        "#records\tStatic Loads & Displacements\t7\n\t[m]\t[kN]\t[mm]\t\t\t\nP1 head\t1.2345\t10.005\t0\tNo\tYes\t1\n";
    {
        wxClipboardLocker locker;
        ASSERT_TRUE(!!locker && wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(rows))));
    }
    const std::size_t boxes = m_Prompt.Boxes().size();
    text->Paste();
    WindowTest::Pump();
    ASSERT_EQ(m_Prompt.Boxes().size(), boxes + 1);
    EXPECT_EQ(m_Prompt.Boxes().back().m_sText, CTableGrid::kRowsIntoCellText);
    EXPECT_EQ(text->GetValue(), "9998.765");
    EXPECT_EQ(ClipboardText(), rows);

    Key(grid, WXK_RETURN);
    grid.DisableCellEditControl();
    grid.SetGridCursor(view.RecToRow(1), col);
    WindowTest::Pump();
    EXPECT_EQ(Model().m_Stages.at(0).m_AppliedLoads.at(2).GetLevel(), 9998.765);
    EXPECT_EQ(Model().m_Stages.at(0).m_AppliedLoads, m_pFile->m_Stages.at(0).m_AppliedLoads);
}

// A load leaves the table by the clipboard in the unit shown and comes back the same force in the
// model shown in MN: 2000 kN copied (the clipboard's records say [kN]) is pasted as 2 MN, the model
// holding 2e6 N; a load of 500123.4567 N is written "500.1234567" (kN), the figures entered.
TEST_F(TableGridTest, ALoadCopiedInKNIsPastedIntoTheModelInMNAsTwoMN)
{
    std::vector<CPileSoilInterfaceData>& loads = Model().m_Stages.at(0).m_AppliedLoads;
    loads.at(0).SetAppliedLoad(2e6);
    loads.at(2).SetAppliedLoad(std::strtod("500123.4567", nullptr));
    CTableGrid* opened = OpenTable(Davo::Commands::ID_STATIC_LOADS);
    ASSERT_NE(opened, nullptr);
    CTableGrid& grid = *opened;
    Tarko::CTableView& view = grid.GetTableView();
    const int load = CTablePileSoilInterfaceData::LOAD;

    grid.SetGridCursor(view.RecToRow(3), load);
    Key(grid, 'C', wxMOD_CONTROL);
    EXPECT_EQ(Tarko::CTableRecords::Lines(ClipboardText()).at(2).at(load - 1), "500.1234567");
    grid.SetGridCursor(view.RecToRow(1), 0); // the row label
    Key(grid, 'C', wxMOD_CONTROL);
    const std::string copied = ClipboardText();
    EXPECT_EQ(Tarko::CTableRecords::Lines(copied).at(1).at(load - 1), "[kN]");
    EXPECT_EQ(Tarko::CTableRecords::Lines(copied).at(2).at(load - 1), "2000");

    ChooseUnit(Tarko::DIMENSION_FORCE, 2); // MN
    ASSERT_EQ(view.GetCellValue(view.GetHeaderRowCount() - 1, load), "[MN]");
    grid.SetGridCursor(view.RecToRow(5), 1); // the append row
    Key(grid, 'V', wxMOD_CONTROL);
    ASSERT_EQ(loads.size(), 5u);
    EXPECT_EQ(loads[4].GetAppliedLoad(), 2e6) << "2000 kN is 2 MN";
    EXPECT_EQ(loads[4].Name(), "P1 head");
    EXPECT_EQ(view.GetCellValue(view.RecToRow(5), load), "2.00");
    EXPECT_EQ(LastBox(), "");
    grid.SetGridCursor(view.RecToRow(5), load);
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "clipboard-load-kN-pasted-in-MN");
}

// A user t-z row copied from a Normalised curve holds z/D, which the editor never turns into a
// displacement (it knows no diameter): pasted into an Absolute curve it is refused, saying so, and
// the curve keeps its points.
TEST_F(TableGridTest, AUserTZRowCopiedInTheNormalisedViewIsRefusedInTheAbsoluteView)
{
    GeoPileCurve normalised;
    normalised.m_bAbsolute = false;
    normalised.m_Curve.SetRef(2);
    normalised.m_Curve.SetName("Normalised curve");
    normalised.m_Curve.GetPoints() = {{0.0, 0.0, 0, 0}, {0.0065, 0.5, 0, 0}, {0.02, 1.0, 0, 0}};
    Model().m_UserTZCurves.push_back(normalised);
    Model().m_UserTZCurveIds = {1, 2, -1};
    auto* editor = OpenViewByCommand<Tarko::CCurveEditorPlotView>(Davo::Commands::ID_TZ_USER);
    ASSERT_NE(editor, nullptr);
    Tarko::CCurveTabStrip& tabs = *editor->GetEditorWindow()->GetTabStrip();
    CTableGrid& grid = *editor->GetEditorWindow()->GetGrid();
    Tarko::CTableView& view = grid.GetTableView();
    const auto clickTab = [&tabs](int tab) {
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        event.SetPosition(tabs.GetTabRect(tab).GetPosition() + wxPoint(4, 4));
        event.SetEventObject(&tabs);
        tabs.ProcessWindowEvent(event);
        WindowTest::Pump();
    };

    clickTab(1);
    ASSERT_EQ(view.GetCellValue(0, 1), "Normalised shaft displacement (z/D)");
    grid.SetGridCursor(view.RecToRow(2), 0);
    Key(grid, 'C', wxMOD_CONTROL);
    const std::string copied = ClipboardText();
    EXPECT_EQ(Tarko::CTableRecords::Lines(copied).at(1).at(0), "[z/D]");

    clickTab(0);
    ASSERT_EQ(view.GetCellValue(0, 1), "Local shaft displacement (z)");
    const std::list<GeoPileCurve> before = Model().m_UserTZCurves;
    grid.SetGridCursor(view.RecToRow(3), 1);
    Key(grid, 'V', wxMOD_CONTROL);
    EXPECT_EQ(LastBox(), "Paste put nothing in: the clipboard holds Local shaft displacement (z) [mm] in [z/D], "
                         "which is no unit of it here.");
    EXPECT_EQ(Model().m_UserTZCurves, before);
    EXPECT_EQ(view.GetRecordCount(), 4);
    // Once the theme has drawn the radio button the tab checked.
    const wxStopWatch settling;
    WindowTest::PumpUntil([&] { return settling.Time() > 400; });
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "clipboard-z-over-d-refused-as-z");
}

// A t-z curve a material names is not cut: the Cut is refused before the clipboard takes anything,
// naming the material, and the material still names the curve.
TEST_F(TableGridTest, ACutOfATZCurveAMaterialNamesIsRefusedWithTheMaterialStillNamingIt)
{
    Model().m_UndrainedMaterials.at(0).SetTZCurve(3); // "None", "EP soft", "EP firm"
    CTableGrid* opened = OpenTable(Davo::Commands::ID_TZ_ELASTIC_PLASTIC);
    ASSERT_NE(opened, nullptr);
    CTableGrid& grid = *opened;
    Tarko::CTableView& view = grid.GetTableView();
    PutOnClipboard("held before");
    grid.SetGridCursor(view.RecToRow(2), 0);
    Key(grid, 'X', wxMOD_CONTROL);
    EXPECT_EQ(LastBox(), std::string(CTableCurveList::kNamedCurveCutText) + " (Clay named: undrained material 1).");
    EXPECT_EQ(ClipboardText(), "held before");
    EXPECT_EQ(Model().m_ElasPlasTZCurves, m_pFile->m_ElasPlasTZCurves);
    EXPECT_EQ(Model().m_UndrainedMaterials.at(0).GetTZCurve(), 3);
    EXPECT_EQ(Model().GetTZCurveName(3), "EP firm");
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "clipboard-named-curve-kept");
}

// A water point copied from a later row holds no unit weight (the profile's, shown on its first
// point): pasted before the water table it leaves the groundwater's 9.81234 kN/m3 as it was.
TEST_F(TableGridTest, AWaterPointPastedBeforeTheWaterTableKeepsTheGroundwatersUnitWeight)
{
    CTableGrid* opened = OpenTable(Davo::Commands::ID_GROUNDWATER);
    ASSERT_NE(opened, nullptr);
    CTableGrid& grid = *opened;
    Tarko::CTableView& view = grid.GetTableView();
    const PileGroundWater& water = Model().m_Stages.at(0).m_GroundWater.at(0);
    ASSERT_EQ(water.GetUnitWeight(), 9812.34f);
    grid.SetGridCursor(view.RecToRow(2), 0);
    Key(grid, 'C', wxMOD_CONTROL);
    EXPECT_EQ(Tarko::CTableRecords::Lines(ClipboardText()).at(2), (std::vector<std::string>{"5", "30", ""}));
    grid.SetGridCursor(view.RecToRow(1), 1);
    Key(grid, 'V', wxMOD_CONTROL);
    ASSERT_EQ(water.m_WaterPoints.size(), 3u);
    EXPECT_EQ(water.m_WaterPoints[0].y, 5.0);
    EXPECT_EQ(water.GetUnitWeight(), 9812.34f);
    EXPECT_EQ(view.GetCellValue(view.RecToRow(1), 3), "9.81");
    EXPECT_EQ(LastBox(), "");
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "clipboard-water-point-before-the-water-table");
}

// Under EC7 a material's first-set factors are 1, read-only in every row and refused by every
// setter: a material record whose first-set qs and Nc factors were edited to 1.5 on the clipboard
// is pasted holding 1, its second-set factor of 1.4 taken.
TEST_F(TableGridTest, AMaterialPastedWithAFirstSetFactorOf1Point5HoldsOne)
{
    CTableGrid* opened = OpenTable(Davo::Commands::ID_UNDRAINED);
    ASSERT_NE(opened, nullptr);
    CTableGrid& grid = *opened;
    auto& view = dynamic_cast<CTableUnDrainedMaterial&>(grid.GetTableView());
    ASSERT_EQ(Model().GetNumMaterialFactorSets(), 2);
    grid.SetGridCursor(view.RecToRow(2), 0);
    Key(grid, 'C', wxMOD_CONTROL);
    std::vector<std::vector<std::string>> lines = Tarko::CTableRecords::Lines(ClipboardText());
    const std::size_t qs = static_cast<std::size_t>(CTableUnDrainedMaterial::FIRST_QS_FACTOR - 1);
    const std::size_t nc = static_cast<std::size_t>(view.FirstNcFactor() - 1);
    ASSERT_EQ(lines.at(2).at(qs), "1");
    lines.at(2).at(qs) = "1.5";
    lines.at(2).at(nc) = "1.5";
    lines.at(2).at(nc + 1) = "1.4";
    std::string edited;
    for (const std::vector<std::string>& line : lines) {
        for (std::size_t i = 0; i < line.size(); ++i)
            edited.append(i == 0 ? "" : "\t").append(line[i]);
        edited += '\n';
    }
    PutOnClipboard(edited);
    grid.SetGridCursor(view.RecToRow(5), 1); // the append row
    Key(grid, 'V', wxMOD_CONTROL);
    ASSERT_EQ(Model().m_UndrainedMaterials.size(), 5u);
    const PileUndrainedMaterial& pasted = Model().m_UndrainedMaterials[4];
    EXPECT_EQ(pasted.Name(), "Clay free 1");
    EXPECT_EQ(pasted.GetQsFactor(0), 1.0f);
    EXPECT_EQ(pasted.GetNcFactor(0), 1.0f);
    EXPECT_EQ(pasted.GetNcFactor(1), 1.4f);
    EXPECT_EQ(pasted.GetQsFactor(1), 1.3f) << "its unused factor, as copied";
    grid.SetGridCursor(view.RecToRow(5), view.FirstNcFactor());
    grid.MakeCellVisible(view.RecToRow(5), view.FirstNcFactor() + 1);
    WindowTest::Pump();
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "clipboard-material-first-set-factor-one");
}

// In the soil profile to groundwater map a Cut would copy the rows and keep them (its Delete
// keeps the stage's soil profiles): it is refused, saying why, with nothing on the clipboard.
TEST_F(TableGridTest, ACutInTheGroundwaterMapIsRefused)
{
    CTableGrid* opened = OpenTable(Davo::Commands::ID_SOIL_PROFILE_GW_MAP);
    ASSERT_NE(opened, nullptr);
    CTableGrid& grid = *opened;
    Tarko::CTableView& view = grid.GetTableView();
    ASSERT_EQ(view.GetSetUp().m_sTitle, CTableSoilProfileGWMap::kTitle);
    PutOnClipboard("held before");
    grid.SetGridCursor(view.RecToRow(1), 0);
    Key(grid, 'X', wxMOD_CONTROL);
    EXPECT_EQ(LastBox(), Tarko::CTableView::kFixedRowsCutText);
    EXPECT_EQ(ClipboardText(), "held before");
    EXPECT_EQ(Model().m_Stages.at(0).m_SoilProfiles, m_pFile->m_Stages.at(0).m_SoilProfiles);
    EXPECT_EQ(view.GetRecordCount(), 1);
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "clipboard-map-cut-refused");
}

} // namespace
