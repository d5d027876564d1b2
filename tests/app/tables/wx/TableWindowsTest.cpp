// The model's data tables in their windows: each table command opens its grid over the model, and a grid of an analysed model keeps the key that asks whether its results may go.
#include "app/tables/wx/TableWindows.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/shell/wx/PileDocTemplates.h"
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
#include "app/tables/wx/TableGrid.h"
#include "app/ui/WxShellPrompt.h"
#include "app/ui/core/CommandIds.h"
#include "tests/app/shell/wx/PileAppFixture.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/DataCheckHelpers.h"
#include "tests/common/RunStandIns.h"
#include "tests/common/ScreenCapture.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

namespace {

using namespace PileWindowTest;

class TableWindowsTest : public PileAppFixture
{
protected:
    void SetUp() override
    {
        Start(Parsed({}));
        App().OnFileNew();
        ASSERT_EQ(DocumentCount(), 1u);
        m_pDocument = App().GetDocManager()->GetDocumentsVector()[0];
        PileTest::LoadIntoDocument(*PileTest::ClayOverSandModel(), *PileDocOf(m_pDocument));
        PileDocOf(m_pDocument)->m_PileData.m_StageResults.clear();
    }

    // The table window a command opens, shown.
    Tarko::CTableFrameEx& OpenByCommand(int id) { return *OpenViewByCommand<Tarko::CTableFrameEx>(id); }

    wxDocument* m_pDocument = nullptr;
};

// Every header's text, broken into lines between its words, fits inside its span.
void ExpectHeadersFit(Tarko::CTableGrid& grid, const Tarko::CTableView& table)
{
    wxClientDC dc(&grid);
    for (const Tarko::CTableHeader& header : table.GetHeaders()) {
        const int row = std::min(header.m_nRow1, header.m_nRow2);
        const int col = std::min(header.m_nCol1, header.m_nCol2);
        if (!grid.IsColShown(col))
            continue;
        const wxRect span = grid.HeaderRect(row, col);
        wxGridCellAttrPtr attr = grid.GetOrCreateCellAttrPtr(row, col);
        const wxSize text = attr->GetRenderer(&grid, row, col)->GetBestSize(grid, *attr, dc, row, col);
        EXPECT_LE(text.x, span.width) << header.m_sText;
        EXPECT_LE(text.y, span.height) << header.m_sText;
    }
}

TEST_F(TableWindowsTest, EachTableCommandOpensItsGridOverTheModel)
{
    const struct
    {
        int m_nCommand;
        const char* m_sView;
        const char* m_sShot;
    } rows[] = {
        {Davo::Commands::ID_UNDRAINED, "Undrained Materials", "table-undrained-materials"},
        {Davo::Commands::ID_SOIL_PROFILES, "Soil Profiles", "table-soil-profiles"},
        {Davo::Commands::ID_GROUNDWATER, "Groundwater", "table-groundwater"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_sView);
        Tarko::CTableFrameEx& view = OpenByCommand(row.m_nCommand);
        EXPECT_EQ(view.GetViewName(), row.m_sView);
        ASSERT_NE(view.GetTableView(), nullptr);
        EXPECT_GT(view.GetGrid()->GetNumberRows(), view.GetTableView()->RecToRow(1));
        ExpectHeadersFit(*view.GetGrid(), *view.GetTableView());
        WindowTest::SaveScreenshot(*App().GetMainFrame(), row.m_sShot);
    }
    EXPECT_NE(dynamic_cast<CTableLayers*>(
                  dynamic_cast<Tarko::CTableFrameEx&>(*Tarko::GetTarkoView(*m_pDocument, Davo::WINDOW_SOIL_PROFILES))
                      .GetTableView()),
              nullptr);
}

TEST_F(TableWindowsTest, TheMapStressAndLabelsCommandsOpenTheirGrids)
{
    CPileData& model = PileDocOf(m_pDocument)->m_PileData;
    ASSERT_FALSE(model.m_Stages.at(0).m_SoilProfiles.empty());
    model.m_AnalysisOptions.SetEStress(AnalysisOptions::USER_DEFINED);

    Tarko::CTableFrameEx& map = OpenByCommand(Davo::Commands::ID_SOIL_PROFILE_GW_MAP);
    EXPECT_EQ(map.GetViewName(), "Soil profiles - groundwater map");
    EXPECT_NE(dynamic_cast<CTableSoilProfileGWMap*>(map.GetTableView()), nullptr);
    EXPECT_EQ(map.GetGrid()->GetNumberRows(), map.GetTableView()->GetRowCount());
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "table-soil-profile-gw-map");

    Tarko::CTableFrameEx& stresses = OpenByCommand(Davo::Commands::ID_EFFECTIVE_STRESS_PROFILES);
    EXPECT_EQ(stresses.GetViewName(), "Effective Stress Profiles");
    ASSERT_NE(dynamic_cast<CTableVertStress*>(stresses.GetTableView()), nullptr);
    EXPECT_TRUE(stresses.GetTableView()->GetSetUp().m_bEditable);
    EXPECT_GT(stresses.GetGrid()->GetNumberRows(), stresses.GetTableView()->RecToRow(1));
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "table-effective-stress-profiles");

    // The labels need the capacity analysis and its results.
    model.m_AnalysisOptions.SetCalcCapacity(true);
    PileTest::CCapacityModelBuilder::SizeResultsForRun(model);
    CPileCapacityChartLabel label;
    label.SetLabel("Pile toe");
    label.SetUnit(1);
    label.SetValue(12.5);
    model.m_HorizontalChartLabels = {label};
    label.SetLabel("Hidden cut-off");
    label.SetValue(-2.0);
    label.SetVisible(false);
    model.m_HorizontalChartLabels.push_back(label);
    Tarko::CTableFrameEx& labels = OpenByCommand(Davo::Commands::ID_CHART_LABELS);
    EXPECT_EQ(labels.GetViewName(), "Chart Labels");
    ASSERT_NE(dynamic_cast<CChartLabels*>(labels.GetTableView()), nullptr);
    EXPECT_EQ(labels.GetGrid()->GetNumberRows(), labels.GetTableView()->RecToRow(3) + 1)
        << "two labels, the append row";
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "table-chart-labels");
    model.m_StageResults.clear();
}

TEST_F(TableWindowsTest, TheStageLoadCommandsOpenTheirGrids)
{
    CPileData& model = PileDocOf(m_pDocument)->m_PileData;
    CStageData& stage = model.m_Stages.at(0);
    CUDLSurcharges surcharge;
    surcharge.SetName("Fill");
    surcharge.Setlevel(2.0);
    surcharge.SetSurcharge(20e3);
    stage.m_UDLSurcharges = {surcharge};
    CStressIncrement increment;
    increment.Setlevel(3.0);
    increment.SetHstress(5e3);
    increment.SetVstress(10e3);
    stage.m_StressIncrements = {increment};

    Tarko::CTableFrameEx& surcharges = OpenByCommand(Davo::Commands::ID_UDL_SURCHARGES);
    EXPECT_EQ(surcharges.GetViewName(), "UDL Surcharges");
    EXPECT_NE(dynamic_cast<CTableUDLSurcharges*>(surcharges.GetTableView()), nullptr);
    EXPECT_EQ(surcharges.GetGrid()->GetNumberRows(), surcharges.GetTableView()->RecToRow(2) + 1);
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "table-udl-surcharges");

    Tarko::CTableFrameEx& increments = OpenByCommand(Davo::Commands::ID_STRESS_INCREMENT);
    EXPECT_EQ(increments.GetViewName(), "Stress Increment");
    EXPECT_NE(dynamic_cast<CTableStressIncrement*>(increments.GetTableView()), nullptr);
    EXPECT_EQ(increments.GetGrid()->GetNumberRows(), increments.GetTableView()->RecToRow(2) + 1);

    // Static loads under the UK code: the two "A" columns of its action factor sets.
    model.m_AnalysisOptions.SetCalcCapacity(true);
    model.m_AnalysisOptions.SetDesignOp(AnalysisOptions::CODE_BASED);
    model.m_AnalysisOptions.SetDesCode(AnalysisOptions::EC7_UK);
    CPileSoilInterfaceData load("Pile head");
    load.SetAppliedLoad(1.2e6);
    load.ResetActionFactors(2);
    load.SetLoadFactorSet(1, 1.35);
    stage.m_AppliedLoads.assign(1, load);
    Tarko::CTableFrameEx& loads = OpenByCommand(Davo::Commands::ID_STATIC_LOADS);
    EXPECT_EQ(loads.GetViewName(), "Static Loads & Displacements");
    Tarko::CTableView* table = loads.GetTableView();
    ASSERT_NE(dynamic_cast<CTablePileSoilInterfaceData*>(table), nullptr);
    EXPECT_FALSE(table->IsColHidden(CTablePileSoilInterfaceData::FIRST_FACTOR + 1));
    EXPECT_EQ(table->GetCellValue(table->RecToRow(1), CTablePileSoilInterfaceData::FIRST_FACTOR + 1), "1.35");
    // The table redraws the grid whenever the cursor reaches a cell: the cursor still follows.
    loads.GetGrid()->SetGridCursor(table->RecToRow(2), CTablePileSoilInterfaceData::LOAD);
    WindowTest::Pump();
    EXPECT_EQ(table->GetCurrentRecord(), 2);
    EXPECT_EQ(table->GetCurrentCol(), CTablePileSoilInterfaceData::LOAD);
    EXPECT_EQ(loads.GetGrid()->GetGridCursorRow(), table->RecToRow(2));
    EXPECT_EQ(loads.GetGrid()->GetGridCursorCol(), CTablePileSoilInterfaceData::LOAD);
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "table-static-loads-ec7-uk");
}

TEST_F(TableWindowsTest, ChoosingQsSpecifiedGreysTheLimitCellsAtOnce)
{
    Tarko::CTableFrameEx& view = OpenByCommand(Davo::Commands::ID_DRAINED);
    auto* table = dynamic_cast<CTableDrainedMaterial*>(view.GetTableView());
    ASSERT_NE(table, nullptr);
    ASSERT_FALSE(PileDocOf(m_pDocument)->m_PileData.m_DrainedMaterials.empty());
    Tarko::CTableGrid& grid = *view.GetGrid();
    const int row = table->RecToRow(1);
    ASSERT_EQ(table->DisplayFlag(1, CTableDrainedMaterial::SKIN_FRICTION_METHOD), 3);
    ASSERT_FALSE(table->IsColHidden(CTableDrainedMaterial::SKIN_FRICTION_METHOD));
    // The choice as the grid's editor hands it to the table.
    ASSERT_TRUE(table->StartEditing(row, CTableDrainedMaterial::SKIN_FRICTION_METHOD));
    ASSERT_TRUE(table->CommitEdit("qs specified"));
    WindowTest::Pump();
    const wxColour notApplicable = grid.GetCellBackgroundColour(row, CTableDrainedMaterial::BETA);
    EXPECT_EQ(table->DisplayFlag(1, CTableDrainedMaterial::LIMIT_TYPE), 0);
    EXPECT_EQ(table->DisplayFlag(1, CTableDrainedMaterial::LIMIT_SKIN_FRICTION), 0);
    EXPECT_EQ(grid.GetCellBackgroundColour(row, CTableDrainedMaterial::LIMIT_TYPE), notApplicable);
    EXPECT_EQ(grid.GetCellBackgroundColour(row, CTableDrainedMaterial::LIMIT_SKIN_FRICTION), notApplicable);
    EXPECT_EQ(table->DisplayFlag(1, CTableDrainedMaterial::QS_TOP), 3);
    ExpectHeadersFit(grid, *table);
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "table-drained-materials");
    EXPECT_TRUE(table->SetCurrentCell(table->RecToRow(2), CTableDrainedMaterial::NAME)) << "the record is saved";
    PileDocOf(m_pDocument)->SetModifiedFlag(false); // closed at the end without the save question
    m_pDocument->Modify(false);
}

TEST_F(TableWindowsTest, TheParametricCurveCommandsOpenTheirTables)
{
    CPileData& model = PileDocOf(m_pDocument)->m_PileData;
    model.m_AnalysisOptions.SetCalcSettlements(true);
    model.m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::T_Z);
    CLogTZCurve curve(true, "Soft clay");
    curve.m_YoungsModulus = 2.5e7;
    curve.m_YoungsModulusGradient = 1.0e6;
    model.m_LogTZCurves = {curve, CLogTZCurve(true, "Stiff clay")};

    const struct
    {
        int m_nCommand;
        const char* m_sTitle;
    } rows[] = {
        {Davo::Commands::ID_TZ_ELASTIC_PLASTIC, "Elastic-Plastic t-z Curves"},
        {Davo::Commands::ID_TZ_CHIN_POULOS, "Chin-Poulos t-z Curves"},
        {Davo::Commands::ID_TIP_ELASTIC_PLASTIC, "Elastic-Plastic Tip-Load Curves"},
        {Davo::Commands::ID_TIP_CHIN_POULOS, "Chin-Poulos tip load curves"},
        {Davo::Commands::ID_TIP_LOGARITHMIC, "Logarithmic tip load curves"},
        {Davo::Commands::ID_TZ_LOGARITHMIC, "Logarithmic t-z curves"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_sTitle);
        Tarko::CTableFrameEx& view = OpenByCommand(row.m_nCommand);
        ASSERT_NE(view.GetTableView(), nullptr);
        EXPECT_EQ(view.GetTableView()->GetSetUp().m_sTitle, row.m_sTitle);
        EXPECT_TRUE(view.GetWindowTitle().EndsWith(row.m_sTitle));
        ExpectHeadersFit(*view.GetGrid(), *view.GetTableView());
        if (row.m_nCommand == Davo::Commands::ID_TZ_CHIN_POULOS)
            WindowTest::SaveScreenshot(*App().GetMainFrame(), "table-chin-poulos-tz-curves");
    }
    // The last one opened: the logarithmic t-z table, its two curves and the append row.
    Tarko::CTableFrameEx& view = dynamic_cast<Tarko::CTableFrameEx&>(*App().GetDocManager()->GetCurrentView());
    auto* table = dynamic_cast<CTableLogTZCurves*>(view.GetTableView());
    ASSERT_NE(table, nullptr);
    Tarko::CTableGrid& grid = *view.GetGrid();
    EXPECT_EQ(grid.GetNumberRows(), table->RecToRow(3) + 1);
    EXPECT_EQ(table->GetCellValue(0, 6), "ξ");
    EXPECT_EQ(table->GetCellValue(0, 7), "wpeak");
    EXPECT_EQ(grid.GetCellValue(table->RecToRow(1), 1), "Soft clay");
    EXPECT_EQ(grid.GetCellValue(table->RecToRow(1), 2), "25000.000");
    grid.MakeCellVisible(table->RecToRow(1), table->GetColCount());
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "table-log-tz-curves");
}

TEST_F(TableWindowsTest, TheAPICurvesAndTheRadiiOpenTheirGrids)
{
    CPileData& model = PileDocOf(m_pDocument)->m_PileData;
    model.m_AnalysisOptions.SetCalcSettlements(true);
    model.m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::T_Z);
    CEmpiricalCurveAPI1993 sand(true, "Medium dense sand");
    sand.SetZ(0.0025);
    CEmpiricalCurveAPI1993 clay(true, "Stiff clay");
    clay.SetMaterial(CEmpiricalCurveAPI1993::CLAY);
    clay.SetTrexTmaxRatio(0.8);
    model.m_API1993TZCurves = {sand, clay};

    Tarko::CTableFrameEx& api = OpenByCommand(Davo::Commands::ID_TZ_API);
    auto* table = dynamic_cast<CTableEmpiricalAPI1993TZ*>(api.GetTableView());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(api.GetViewName(), "API t-z Curves");
    Tarko::CTableGrid& grid = *api.GetGrid();
    EXPECT_EQ(grid.GetNumberRows(), table->RecToRow(3) + 1);
    EXPECT_EQ(grid.GetCellValue(table->RecToRow(1), CTableEmpiricalAPI1993TZ::kMaterialField), "Sand");
    EXPECT_EQ(grid.GetCellValue(table->RecToRow(1), CTableEmpiricalAPI1993TZ::kDisplacementField), "2.500");
    EXPECT_EQ(grid.GetCellValue(table->RecToRow(2), CTableEmpiricalAPI1993TZ::kDisplacementField), "");
    EXPECT_EQ(grid.GetCellValue(table->RecToRow(2), CTableEmpiricalAPI1993TZ::kRatioField), "0.800");
    ExpectHeadersFit(grid, *table);
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "table-api-tz-curves");

    model.m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
    model.m_DisplacementRadii.push_back(CPileData::DisplacementRadius(0.5));
    Tarko::CTableFrameEx& radii = OpenByCommand(Davo::Commands::ID_DISPLACEMENT_RADII);
    ASSERT_NE(dynamic_cast<CTableDisplacementRadii*>(radii.GetTableView()), nullptr);
    EXPECT_EQ(radii.GetViewName(), "Displacement Radii");
    EXPECT_EQ(radii.GetGrid()->GetNumberRows(), radii.GetTableView()->RecToRow(2) + 1);
    EXPECT_EQ(radii.GetGrid()->GetCellValue(radii.GetTableView()->RecToRow(1), 1), "0.50");
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "table-displacement-radii");
}

TEST_F(TableWindowsTest, TheLayersWizardCommandIsOfferedOnlyBySoilLayersWindows)
{
    const auto enabled = [] {
        wxUpdateUIEvent update(Davo::Commands::ID_LAYERS_WIZARD);
        update.SetEventObject(App().GetMainFrame());
        App().GetMainFrame()->ProcessWindowEvent(update);
        return update.GetEnabled();
    };
    OpenByCommand(Davo::Commands::ID_GROUNDWATER);
    EXPECT_FALSE(enabled());
    OpenByCommand(Davo::Commands::ID_SOIL_PROFILES);
    EXPECT_TRUE(enabled());
}

// What a grid shows is what the next command reads: the row being edited goes into the model
// before a command of the program's menus runs, and when the focus leaves the grid.
TEST_F(TableWindowsTest, TheRowBeingEditedIsSavedBeforeACommandAndWhenTheFocusLeaves)
{
    Tarko::CTableFrameEx& view = OpenByCommand(Davo::Commands::ID_DRAINED);
    auto* table = dynamic_cast<CTableDrainedMaterial*>(view.GetTableView());
    ASSERT_NE(table, nullptr);
    CPileData& model = PileDocOf(m_pDocument)->m_PileData;
    ASSERT_FALSE(model.m_DrainedMaterials.empty());
    const int row = table->RecToRow(1);
    // kN/m3 shown.
    ASSERT_TRUE(table->StartEditing(row, CTableDrainedMaterial::UNIT_WEIGHT));
    ASSERT_TRUE(table->CommitEdit("21"));
    ASSERT_EQ(table->GetRecordState(1), Tarko::CTableView::RECORD_CHANGED);
    App().GetMainFrame()->SetDialogRunner([](wxDialog&) { return static_cast<int>(wxID_OK); });
    wxCommandEvent report(wxEVT_MENU, Davo::Commands::ID_TABULAR_OUTPUT);
    report.SetEventObject(App().GetMainFrame());
    App().GetMainFrame()->ProcessWindowEvent(report);
    WindowTest::Pump();
    EXPECT_FLOAT_EQ(model.m_DrainedMaterials[0].GetUnitWeight(), 21000.0f);
    EXPECT_EQ(table->GetRecordState(1), Tarko::CTableView::RECORD_LOADED);

    ASSERT_TRUE(table->StartEditing(row, CTableDrainedMaterial::UNIT_WEIGHT));
    ASSERT_TRUE(table->CommitEdit("19"));
    view.GetGrid()->OnFocusLeft(App().GetMainFrame());
    EXPECT_FLOAT_EQ(model.m_DrainedMaterials[0].GetUnitWeight(), 19000.0f);
    EXPECT_EQ(table->GetRecordState(1), Tarko::CTableView::RECORD_LOADED);
    PileDocOf(m_pDocument)->SetModifiedFlag(false);
    m_pDocument->Modify(false);
}

// Half a unit of the last figure a number's text shows: 0.005 for "12.34", 5e+26 for "3e+27".
double HalfLastFigure(const std::string& text)
{
    const std::size_t e = text.find_first_of("eE");
    const std::string mantissa = text.substr(0, e);
    const int exponent = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
    const std::size_t dot = mantissa.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(mantissa.size() - dot - 1);
    return 0.5 * std::pow(10.0, exponent - decimals);
}

// cu of 1e7 MPa showed "999999.83" in its eight characters (the cell holds 9,999,999.83 MPa) and qs
// of 1e18 MPa "427776.00": the leading digits were cut. Each column's widest value, typed into its
// narrow cell, shows whole: the text drawn fits the cell and reads back as the number the cell
// holds, to the figures it shows.
TEST_F(TableWindowsTest, TheWidestValueOfANumberColumnShowsWholeInItsNarrowCell)
{
    CPileDoc& document = *PileDocOf(m_pDocument);
    // MPa chosen as the Units pane chooses it: every window shows the model again.
    ASSERT_TRUE(document.m_PileData.GetUnits().SetCurSel(Tarko::DIMENSION_STRESS, 2));
    document.TakeModelUnits();
    CommitModelChange(&document, nullptr, HINT_UNITS);
    std::vector<PileDrainedMaterial>& drained = document.m_PileData.m_DrainedMaterials;
    ASSERT_FALSE(drained.empty());
    drained[0].SetSFCompMethod(PileDrainedMaterial::DIRECT_QS);
    drained[0].SetEBCompMethod(PileDrainedMaterial::VESIC);
    const struct
    {
        int m_nCommand;
        std::function<int(const Tarko::CTableView&)> m_Field;
        const char* m_sTyped; // the column's greatest value, in MPa, or what a number as wide becomes
        const char* m_sShot;  // the screenshot taken after it; null for none
    } rows[] = {
        {Davo::Commands::ID_UNDRAINED, [](const Tarko::CTableView&) { return CTableUnDrainedMaterial::CU_TOP; }, "1e7",
         "table-widest-cu"},
        {Davo::Commands::ID_DRAINED, [](const Tarko::CTableView&) { return CTableDrainedMaterial::QS_TOP; }, "3e27",
         "table-widest-qs"},
        {Davo::Commands::ID_DRAINED,
         [](const Tarko::CTableView& table) { return dynamic_cast<const CTableDrainedMaterial&>(table).EdField(); },
         "1e18", nullptr},
        {Davo::Commands::ID_DRAINED,
         [](const Tarko::CTableView& table) { return dynamic_cast<const CTableDrainedMaterial&>(table).KoField(); },
         "99999.99", "table-widest-ed-ko"},
    };
    for (const auto& row : rows) {
        Tarko::CTableFrameEx& view = OpenByCommand(row.m_nCommand);
        Tarko::CTableView& table = *view.GetTableView();
        Tarko::CTableGrid& grid = *view.GetGrid();
        const int field = row.m_Field(table);
        const int cell = table.RecToRow(1);
        SCOPED_TRACE(table.FieldLabel(field) + " " + row.m_sTyped);
        ASSERT_TRUE(table.StartEditing(cell, field));
        ASSERT_TRUE(table.CommitEdit(row.m_sTyped));
        ASSERT_TRUE(table.ForceSaveRec());
        WindowTest::Pump();
        grid.MakeCellVisible(cell, field);
        const std::string held = table.GetCellValue(cell, field);
        const std::string shown = grid.GetShownText(cell, field).utf8_string();
        wxClientDC dc(&grid);
        dc.SetFont(grid.GetDefaultCellFont());
        EXPECT_LT(dc.GetTextExtent(wxString::FromUTF8(shown)).x, grid.GetColSize(field)) << shown;
        const double number = std::stod(shown);
        const double value = table.GetDoubleFieldValue(1, field);
        EXPECT_LE(std::abs(number - value), HalfLastFigure(shown) * (1.0 + 1e-12))
            << shown << " shows " << held << " (" << value << ")";
        if (row.m_sShot)
            WindowTest::SaveScreenshot(*App().GetMainFrame(), row.m_sShot);
    }
}

// The program's own message boxes, each answered by a key once it has had time to show, for a
// document made while this is the program's prompt; other prompts of the program stay scripted.
class CKeyAnsweredBoxes : public IShellPrompt
{
public:
    void Message(const std::string& text) override { Ask(text, ICON_INFORMATION, BUTTONS_OK); }
    bool Question(const std::string& text, bool) override
    {
        return Ask(text, ICON_QUESTION, BUTTONS_OK_CANCEL) == ANSWER_YES;
    }
    ANSWER Ask(const std::string& text, ICON icon, BUTTONS buttons) override
    {
        m_Texts.push_back(text);
        // The toolkit's timers run inside the box's own loop.
        wxTimer press;
        const int key = m_nAnswerKey;
        press.Bind(wxEVT_TIMER, [key](wxTimerEvent&) { wxUIActionSimulator().Char(key); });
        press.StartOnce(kShowTime);
        // The screen over the given area while the box shows, read as it is (no repaint asked for
        // inside the box's loop).
        wxTimer shoot;
        const std::string shot = std::exchange(m_sShot, std::string());
        const wxRect area = m_ShotArea;
        shoot.Bind(wxEVT_TIMER, [shot, area](wxTimerEvent&) {
            const wxImage image = WindowTest::CaptureScreen(area);
            std::error_code error;
            std::filesystem::create_directories(WindowTest::ScreenshotFolder(), error);
            EXPECT_TRUE(
                image.IsOk() &&
                image.SaveFile(std::string(WindowTest::ScreenshotFolder()) + "/" + shot + ".png", wxBITMAP_TYPE_PNG));
        });
        if (!shot.empty())
            shoot.StartOnce(kShowTime * 3 / 4);
        return CWxShellPrompt().Ask(text, icon, buttons);
    }
    std::optional<std::string> ChooseFileToOpen(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }

    static constexpr int kShowTime = 1000; // ms, as long as a box takes to show and take the focus
    int m_nAnswerKey = WXK_ESCAPE;         // Return for OK, Escape for Cancel
    std::vector<std::string> m_Texts;
    // The next box's screenshot: its name ("" none) and the screen's area to take.
    std::string m_sShot;
    wxRect m_ShotArea;
};

// A grid of an analysed model asks, at the first key typed into a cell, whether the results may go.
// The key is what the user typed into the cell: once the results go, it is the entry's first
// character; kept, nothing changes.
class AnalysedGridTest : public PileAppFixture
{
protected:
    // The program's one model made with the boxes as its prompt.
    void SetUp() override
    {
        Start(Parsed({}));
        App().SetPrompt(m_Boxes);
        App().OnFileNew();
        ASSERT_EQ(DocumentCount(), 1u);
        m_pDocument = App().GetDocManager()->GetDocumentsVector()[0];
        PileTest::LoadIntoDocument(*PileTest::ClayOverSandModel(), *PileDocOf(m_pDocument));
    }
    void TearDown() override
    {
        App().SetPrompt(m_Prompt);
        PileAppFixture::TearDown();
    }

    // The key typed as the keyboard types it into the grid's cells, which have the focus.
    void TypeKey(Tarko::CTableGrid& grid, int key)
    {
        grid.GetGridWindow()->SetFocus();
        WindowTest::Pump();
        wxUIActionSimulator().Char(key);
        WindowTest::PumpFor(2 * CKeyAnsweredBoxes::kShowTime);
    }

    wxDocument* m_pDocument = nullptr;
    CKeyAnsweredBoxes m_Boxes;
};

TEST_F(AnalysedGridTest, TheKeyThatAsksAboutTheResultsIsTheEntrysFirstCharacterOnceTheyGo)
{
    CPileData& model = PileDocOf(m_pDocument)->m_PileData;
    PileTest::CCapacityModelBuilder::SizeResultsForRun(model);
    ASSERT_TRUE(model.HasResults());
    // A new model's window of undrained materials opened before the model was loaded: the drained
    // materials' opens now.
    Tarko::CTableFrameEx& view = *OpenViewByCommand<Tarko::CTableFrameEx>(Davo::Commands::ID_DRAINED);
    Tarko::CTableView& table = *view.GetTableView();
    Tarko::CTableGrid& grid = *view.GetGrid();
    const int row = table.RecToRow(1);
    const int col = CTableDrainedMaterial::UNIT_WEIGHT;
    grid.SetGridCursor(row, col);
    const wxString shown = grid.GetCellValue(row, col);
    const float stored = model.m_DrainedMaterials.at(0).GetUnitWeight();

    // Cancel: the results stay, and so does the cell.
    m_Boxes.m_nAnswerKey = WXK_ESCAPE;
    TypeKey(grid, '7');
    ASSERT_EQ(m_Boxes.m_Texts, std::vector<std::string>{CPileDoc::kDeleteResultsQuestion});
    EXPECT_TRUE(model.HasResults());
    EXPECT_FALSE(grid.IsCellEditControlEnabled());
    EXPECT_EQ(grid.GetCellValue(row, col), shown);
    EXPECT_EQ(model.m_DrainedMaterials.at(0).GetUnitWeight(), stored);

    // OK: the results go and the entry starts with the key.
    m_Boxes.m_nAnswerKey = WXK_RETURN;
    TypeKey(grid, '7');
    EXPECT_EQ(m_Boxes.m_Texts.size(), 2u);
    EXPECT_FALSE(model.HasResults());
    ASSERT_TRUE(grid.IsCellEditControlEnabled());
    const wxGridCellEditorPtr editor(grid.GetCellEditor(row, col));
    auto* entry = dynamic_cast<wxTextCtrl*>(editor->GetControl());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetValue(), "7");
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "table-first-key-after-results");
    // The next key follows it, and the entry is the value taken.
    wxUIActionSimulator().Char('5');
    WindowTest::PumpUntil([&] { return entry->GetValue() == "75"; });
    grid.DisableCellEditControl();
    ASSERT_TRUE(table.ForceSaveRec());
    EXPECT_EQ(grid.GetCellValue(row, col), "75.00");
    EXPECT_FLOAT_EQ(model.m_DrainedMaterials.at(0).GetUnitWeight(), 75e3f);
    EXPECT_EQ(m_Boxes.m_Texts.size(), 2u) << "asked once";
    PileDocOf(m_pDocument)->SetModifiedFlag(false);
    m_pDocument->Modify(false);
}

// Under the working-load method the drained end-bearing list's "IS2911" is refused with the
// program's own box saying why, and the material keeps its method: a file would not keep it.
TEST_F(AnalysedGridTest, TheIS2911EndBearingIsRefusedOutsideIS2911)
{
    CPileData& model = PileDocOf(m_pDocument)->m_PileData;
    ASSERT_EQ(model.m_AnalysisOptions.GetDesignOp(), AnalysisOptions::WORKING_LOAD);
    model.m_StageResults.clear(); // no question about results before the choice
    model.m_CyclicStageData.clear();
    Tarko::CTableFrameEx& view = *OpenViewByCommand<Tarko::CTableFrameEx>(Davo::Commands::ID_DRAINED);
    auto* table = dynamic_cast<CTableDrainedMaterial*>(view.GetTableView());
    ASSERT_NE(table, nullptr);
    const int method = model.m_DrainedMaterials.at(0).GetEBCompMethod();
    ASSERT_NE(method, PileDrainedMaterial::IS_2911);
    WindowTest::Pump();
    m_Boxes.m_nAnswerKey = WXK_RETURN;
    m_Boxes.m_sShot = "table-drained-is2911-refused";
    m_Boxes.m_ShotArea = App().GetMainFrame()->GetScreenRect();
    ASSERT_TRUE(table->StartEditing(table->RecToRow(1), table->EndBearingMethod()));
    EXPECT_FALSE(table->CommitEdit("IS2911"));
    ASSERT_EQ(m_Boxes.m_Texts.size(), 1u);
    EXPECT_NE(m_Boxes.m_Texts[0].find("The IS2911 end bearing method applies only under the code based calculation "
                                      "method with the IS 2911 design code"),
              std::string::npos)
        << m_Boxes.m_Texts[0];
    table->CancelEdit();
    ASSERT_TRUE(table->ForceSaveRec());
    EXPECT_EQ(model.m_DrainedMaterials.at(0).GetEBCompMethod(), method);
    PileDocOf(m_pDocument)->SetModifiedFlag(false);
    m_pDocument->Modify(false);
}

} // namespace
