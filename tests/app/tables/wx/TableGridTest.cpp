// The clipboard of the model's tables and curve editors in the program: records cut, copied and pasted back whole, the layers' materials kept, and the cell editor.
#include "app/tables/wx/TableGrid.h"

#include "app/shell/wx/PileDocTemplates.h"
#include "app/tables/core/TableMaterialBase.h"
#include "app/tables/core/TablePileSoilInterfaceData.h"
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
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace PileWindowTest;
using Tarko::CTableGrid;

// A model whose records hold figures no table shows in full: materials and layers (two layers name
// the first and the last undrained material, the two between are named by none), static loads,
// the three kinds of coordinate curves and the elastic-plastic and API t-z curves.
std::unique_ptr<CPileData> ClipboardModel()
{
    PileTest::CCapacityModelBuilder builder;
    builder.Undrained("Clay named", 12345.678f, 23456.789f, 19123.45f)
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
        .LoadRow(0.1, 0.333333333333e3, 1e-9);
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
    return builder.Build();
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

    wxDocument* m_pDocument = nullptr;
    std::unique_ptr<CPileData> m_pFile; // the model as it was opened
};

// In every table and curve editor, rows chosen by their labels or by cells, one or several, are cut
// and pasted back on the row after them, or copied, deleted and pasted back; every record comes
// back equal to the file's, every figure and name in full, and every layer names the
// material it named. A Cut chosen by a row label moves that row whole.
TEST_F(TableGridTest, RecordsCutOrCopiedAndPastedBackAreTheFilesInEveryTable)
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

} // namespace
