// The report as a whole: sections under their flags, stage blocks, notes, level-column texts and the warnings tables.
#include "app/report/core/ResultsView.h"

#include "app/document/PileDoc.h"
#include "app/document/UsageLog.h"

#include "engine/capacity/Solver.h"

#include "framework/QvtDocument.h"
#include "framework/Unit.h"

#include "tests/common/FullModel.h"
#include "tests/common/ScriptedUserPrompt.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace {

using Tarko::CQvtBlankLine;
using Tarko::CQvtBlock;
using Tarko::CQvtDocument;
using Tarko::CQvtHeading;
using Tarko::CQvtParagraph;
using Tarko::CQvtTable;

// One line per block: "H<style>/<level> text", "P text", "-" (blank line), "T<columns>x<rows>".
std::string OutlineOf(const CQvtBlock& block)
{
    if (const auto* heading = std::get_if<CQvtHeading>(&block))
        return "H" + std::to_string(heading->m_iStyle) + "/" + std::to_string(heading->m_iLevel) + " " +
               heading->m_Text;
    if (const auto* paragraph = std::get_if<CQvtParagraph>(&block))
        return "P " + paragraph->m_Text;
    if (std::holds_alternative<CQvtBlankLine>(block))
        return "-";
    const CQvtTable& table = std::get<CQvtTable>(block);
    return "T" + std::to_string(table.m_iColumns) + "x" + std::to_string(table.m_Rows.size());
}

// Every page set-up item unchecked; the capacity-results flag, which has no item, stays as it is.
void UncheckEveryItem(CPrintSectionFlags& flags)
{
    const bool capacity = flags.m_bCapacityResults;
    for (bool CPrintSectionFlags::*member : CPrintSectionFlags::Members())
        flags.*member = false;
    flags.m_bCapacityResults = capacity;
}

class ResultsViewAssemblyTest : public ::testing::Test, protected PileTest::CTestDocument<>
{
protected:
    ResultsViewAssemblyTest() { m_View.SetDocument(&m_Document, m_Document.m_Units); }

    CPrintSectionFlags& Flags() { return m_Document.PrintSectionFlags; }

    // Two stages: "Initial Stage" with one soil profile and two warnings, "Excavation" with neither;
    // one general warning; results of both stages (empty records).
    void TwoStagesWithResults()
    {
        CSoilProfile profile;
        profile.SetName("Borehole 1");
        profile.GetLayersArray().emplace_back();
        Model().m_Stages[0].m_SoilProfiles = {profile};
        Model().m_Stages[0].m_Messages = {"Toe below the last layer", "No groundwater"};
        CStageData excavation;
        excavation.SetName("Excavation");
        Model().m_Stages.push_back(excavation);
        Model().m_Warnings = {"Rigid boundary close to the toe"};
        Model().m_StageResults.resize(2);
        Model().m_StageResults[0].m_SoilProfileResults.resize(1);
    }

    std::vector<std::string> Outline()
    {
        m_View.BuildReport();
        std::vector<std::string> lines;
        for (const CQvtBlock& block : CQvtDocument::Parse(m_View.m_Markup).m_Blocks)
            lines.push_back(OutlineOf(block));
        return lines;
    }

    ResultsView m_View;
};

TEST_F(ResultsViewAssemblyTest, EverythingUncheckedKeepsStageHeadingsAndWarnings)
{
    TwoStagesWithResults();
    Model().GetTitles().SetNotes("Site investigation of 2026");
    UncheckEveryItem(Flags());

    // The capacity results are asked for but write nothing: neither direction is printed.
    const std::vector<std::string> expected = {
        "H1/3 General warnings",
        "-",
        "T2x1",
        "H1/2 STAGE SPECIFIC DATA",
        "-",
        "H1/3 Stage 0 : Initial Stage",
        "-",
        "H1/3 Stage specific warnings",
        "-",
        "T2x2",
        "H1/3 Stage 1 : Excavation",
        "-",
    };
    EXPECT_EQ(Outline(), expected);

    // With compression printed again the capacity section follows the warnings of the stage that
    // has a soil profile, and only there: its stress profile without levels, then no cross-section.
    Flags().m_bCompressionResults = true;
    std::vector<std::string> withCapacity = expected;
    withCapacity.insert(withCapacity.begin() + 10,
                        {"H9/2 CAPACITY RESULTS", "H1/3 Stress Profiles", "-", "H1/4 Soil Profile 1: Borehole 1", "-",
                         "T10x3", "-", "P * Annotation:", "-", "P H: Davo head location", "-",
                         "P T: Davo toe locations corresponding to different pile lengths", "-", "-",
                         "P * Effective horizontal stress not calculated for \"Total Stress\" materials and for Beta "
                         "Method.",
                         "-"});
    EXPECT_EQ(Outline(), withCapacity);
}

TEST_F(ResultsViewAssemblyTest, WarningsFollowAnyPrintedResultSection)
{
    TwoStagesWithResults();
    UncheckEveryItem(Flags());
    Flags().m_bCapacityResults = false; // no command clears it; set here directly
    struct Row
    {
        const char* m_Note;
        bool CPrintSectionFlags::*m_Member; // null: none of them
        bool m_bWarnings;
    };
    const Row rows[] = {
        {"no result section", nullptr, false},
        {"settlement summary", &CPrintSectionFlags::m_bSettlementSummary, true},
        {"stresses along the pile", &CPrintSectionFlags::m_bStressDisplacementsAlongPile, true},
        {"soil displacements alone", &CPrintSectionFlags::m_bSoilDisplacements, true},
        {"capacity results", &CPrintSectionFlags::m_bCapacityResults, true},
        {"detailed cyclic results do not count", &CPrintSectionFlags::m_bDetailedCyclicResults, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        CPrintSectionFlags& flags = Flags();
        if (row.m_Member != nullptr)
            flags.*row.m_Member = true;
        const std::vector<std::string> outline = Outline();
        const auto count = [&outline](const char* line) { return std::count(outline.begin(), outline.end(), line); };
        EXPECT_EQ(count("H1/3 General warnings"), row.m_bWarnings ? 1 : 0);
        EXPECT_EQ(count("H1/3 Stage specific warnings"), row.m_bWarnings ? 1 : 0);
        if (row.m_Member != nullptr)
            flags.*row.m_Member = false;
    }
}

TEST_F(ResultsViewAssemblyTest, NotesAndStagesAtTheEdges)
{
    // The sections of the model-wide input are switched off: the outline shows the notes and the
    // stage blocks alone.
    for (bool CPrintSectionFlags::*member :
         {&CPrintSectionFlags::m_bAnalysisOptions, &CPrintSectionFlags::m_bPileProperties,
          &CPrintSectionFlags::m_bUndrainedMaterials, &CPrintSectionFlags::m_bDrainedMaterials,
          &CPrintSectionFlags::m_bNqPhiCurves, &CPrintSectionFlags::m_bTZCurves, &CPrintSectionFlags::m_bTipLoadCurves,
          &CPrintSectionFlags::m_bDisplacementRadii, &CPrintSectionFlags::m_bConvergenceControl})
        Flags().*member = false;

    // A new document: one stage "Initial Stage", no notes, no warnings, no results. Its stage echoes
    // the loads table and the thermal and cyclic loading, which every stage has.
    const std::vector<std::string> stage = {"H1/3 Stage 0 : Initial Stage",
                                            "-",
                                            "H1/3 Static Loads & Displacements",
                                            "-",
                                            "T3x3",
                                            "-",
                                            "H1/3 Thermal and cyclic loading",
                                            "-",
                                            "P No thermal loading is applied",
                                            "-",
                                            "P No cyclic loading is applied",
                                            "-"};
    std::vector<std::string> newDocument = {"H1/2 STAGE SPECIFIC DATA", "-"};
    newDocument.insert(newDocument.end(), stage.begin(), stage.end());
    EXPECT_EQ(Outline(), newDocument);

    // Notes open the report as one plain paragraph between blank lines, only while printed.
    Model().GetTitles().SetNotes("Piles for the east abutment.\nLoads from the bridge designer.");
    std::vector<std::string> withNotes = {"H1/3 Notes", "-",
                                          "P Piles for the east abutment.\nLoads from the bridge designer.", "-"};
    withNotes.insert(withNotes.end(), newDocument.begin(), newDocument.end());
    EXPECT_EQ(Outline(), withNotes);
    Flags().m_bNotes = false;
    EXPECT_EQ(Outline().front(), "H1/2 STAGE SPECIFIC DATA");

    // Empty notes give no heading even when printed.
    Flags().m_bNotes = true;
    Model().GetTitles().SetNotes("");
    EXPECT_EQ(Outline().front(), "H1/2 STAGE SPECIFIC DATA");

    // Without stages the report ends after the stage heading and its blank line.
    Model().m_Stages.clear();
    EXPECT_EQ(Outline(), (std::vector<std::string>{"H1/2 STAGE SPECIFIC DATA", "-"}));
}

TEST_F(ResultsViewAssemblyTest, LevelColumnTextsFollowTheDatum)
{
    struct Row
    {
        const char* m_Note;
        AnalysisOptions::DATUM m_Datum;
        int m_iLengthUnit; // selection of the length unit: 0 m, 1 mm
        const char* m_Header;
        const char* m_Unit;
    };
    const Row rows[] = {
        {"depth in m", AnalysisOptions::DEPTH, 0, "Depth", "[m]"},
        {"elevation in m", AnalysisOptions::ELEVATION, 0, "Level", "[mOD]"},
        {"elevation in mm", AnalysisOptions::ELEVATION, 1, "Level", "[mmOD]"},
        {"depth below the mudline keeps the texts of the build before", AnalysisOptions::DEPTH_MUDLINE, 0, "Level",
         "[mmOD]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        Model().m_AnalysisOptions.SetDatum(row.m_Datum);
        ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, row.m_iLengthUnit));
        m_View.BuildReport();
        EXPECT_EQ(m_View.m_DatumHeader, row.m_Header);
        EXPECT_EQ(m_View.m_DatumUnit, row.m_Unit);
    }
}

TEST_F(ResultsViewAssemblyTest, NumberFormatsComeFromTheApplicationAtEveryBuild)
{
    m_App.m_NumFormat.m_iEngSigFigs = 3;
    m_App.m_NumFormat.m_iSciSigFigs = 2;
    m_App.m_NumFormat.m_dZeroThreshold = 1e-3;
    m_View.BuildReport();
    EXPECT_EQ(m_View.m_EngFormat.m_Kind, Tarko::Util::NumFormat::ENGINEERING);
    EXPECT_EQ(m_View.m_SciFormat.m_Kind, Tarko::Util::NumFormat::SCIENTIFIC);
    EXPECT_EQ(m_View.FormatNumber(769.23, 0, m_View.m_EngFormat), "769");
    EXPECT_EQ(m_View.FormatNumber(769.23, 0, m_View.m_SciFormat), "7.7e+02");
    EXPECT_EQ(m_View.m_GeneralFormat, m_View.m_EngFormat);

    // A build starts from an empty report: building twice gives the same text.
    const std::string first = m_View.m_Markup;
    m_View.BuildReport();
    EXPECT_EQ(m_View.m_Markup, first);
}

TEST_F(ResultsViewAssemblyTest, WarningsTableNumbersEachText)
{
    TwoStagesWithResults();
    m_View.m_Markup.clear();
    m_View.WriteWarnings(0);
    const CQvtDocument document = CQvtDocument::Parse(m_View.m_Markup);
    ASSERT_EQ(document.m_Blocks.size(), 3u); // heading, blank line, table; nothing after the table
    EXPECT_EQ(document.m_Blocks[0], (CQvtBlock{CQvtHeading{"Stage specific warnings", 1, 3}}));
    const CQvtTable& table = std::get<CQvtTable>(document.m_Blocks[2]);
    EXPECT_EQ(table.m_iColumns, 2);
    EXPECT_EQ(table.m_Widths, (std::vector<int>{5, 70}));
    EXPECT_EQ(table.m_Caption, "");
    const char* cells[2][2] = {{"1", "Toe below the last layer"}, {"2", "No groundwater"}};
    ASSERT_EQ(table.m_Rows.size(), 2u);
    for (std::size_t r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        EXPECT_FALSE(table.m_Rows[r].m_bStriped);
        ASSERT_EQ(table.m_Rows[r].m_Cells.size(), 2u);
        for (std::size_t c = 0; c < 2; ++c)
            EXPECT_EQ(table.m_Rows[r].m_Cells[c], (Tarko::CQvtCell{cells[r][c], 0, 1, false, true}));
    }

    // The general warnings under their own title; empty lists and unknown stages write nothing.
    m_View.m_Markup.clear();
    m_View.WriteWarnings(ResultsView::kGeneralWarnings);
    EXPECT_EQ(std::get<CQvtHeading>(CQvtDocument::Parse(m_View.m_Markup).m_Blocks.at(0)).m_Text, "General warnings");
    m_View.m_Markup.clear();
    for (const int stage : {1, 2, -2})
        m_View.WriteWarnings(stage);
    EXPECT_EQ(m_View.m_Markup, "");
}

TEST_F(ResultsViewAssemblyTest, FullModelWithEverySectionPrinted)
{
    PileTest::FillFullModel(Model());
    for (bool CPrintSectionFlags::*member : CPrintSectionFlags::Members())
        Flags().*member = true;
    Model().GetTitles().SetNotes("Full model");

    // The headings down to level 3: the sections, the stage blocks and the blocks of each
    // cross-section (not the level-4 headings inside the curve sections). The model's effective
    // stresses are user defined: no Nq-phi curve data.
    std::vector<std::string> headings;
    for (const std::string& line : Outline()) {
        const std::size_t slash = line.find('/');
        if (line.front() == 'H' && slash != std::string::npos && line[slash + 1] <= '3')
            headings.push_back(line);
    }
    const std::vector<std::string> crossSections = {
        "H8/3 Cross-section 1 results:", "H1/3 Results - Compression",    "H1/3 Nq Calculation Details",
        "H1/3 Results - Tension",        "H8/3 Cross-section 2 results:", "H1/3 Results - Compression",
        "H1/3 Nq Calculation Details",   "H1/3 Results - Tension",
    };
    // Both stages hold the same two soil profiles; the pile has two cross-sections.
    const std::vector<std::string> stageInput = {
        "H1/3 Groundwater",
        "H1/3 UDL Surcharges",
        "H1/3 Stress Increment",
        "H1/3 Soil Profiles",
        "H1/3 Soil Profile - Groundwater Map",
        "H1/3 Effective Stress Profiles",
        "H1/3 Static Loads & Displacements",
        "H1/3 Thermal and cyclic loading",
        "H1/3 Calculated Limiting shaft skin friction",
    };
    std::vector<std::string> expected = {
        "H1/3 Notes",
        "H1/3 Analysis Options",
        "H1/3 Davo Properties",
        "H1/3 Undrained Materials - General Data",
        "H1/3 Undrained Materials - Skin Friction Data",
        "H1/3 Undrained Materials - End Bearing Data",
        "H1/3 Undrained Materials - Material Factors (Code Based)",
        "H1/3 Drained Materials - General Data",
        "H1/3 Drained Materials - Friction Data",
        "H1/3 Drained Materials - End Bearing Data",
        "H1/3 Drained Materials - Material Factors (Code Based)",
        "H1/3 t-z Curve Data",
        "H1/3 Tip Load Curve Data",
        "H1/3 Displacement Radii",
        "H1/3 Convergence Control Data",
        "H1/3 General warnings",
        "H1/2 STAGE SPECIFIC DATA",
    };
    // The settlement block of a pass: per soil profile, one heading per length, cross-section and
    // stored increment of the options (n = 6, f = 2: three); the full model stores the results of
    // the first length and increment only, whose increment number is 6; the others read "-".
    std::vector<double> lengths;
    Model().GetLengthsArray(lengths);
    const auto settlementPass = [&](int stage, std::vector<std::string>& into) {
        const std::vector<CSoilProfile>& profiles = Model().m_Stages[static_cast<std::size_t>(stage)].m_SoilProfiles;
        for (std::size_t p = 0; p < profiles.size(); ++p) {
            into.push_back("H1/2 Soil Profile " + std::to_string(p + 1) + ": " + profiles[p].Name());
            for (std::size_t i = 0; i < lengths.size(); ++i)
                for (int section = 1; section <= 2; ++section)
                    for (int k = 0; k < 3; ++k)
                        into.push_back(
                            "H1/3 Results for length " +
                            m_View.FormatNumber(lengths[i], Tarko::DIMENSION_LENGTH, m_View.m_GeneralFormat) +
                            " [m] Cross-section " + std::to_string(section) + " Load increment " +
                            (i == 0 && k == 0 ? "6" : "-"));
        }
    };
    int stage = 0;
    // Every stored increment of the full model stopped at the displacement limit: no stage converged.
    const std::string failed = ResultsView::kSettlementNotConvergedHeading;
    for (const std::string& heading :
         {"H1/3 Stage 0 : Excavation" + failed, "H1/3 Stage 1 : Cyclic loading" + failed}) {
        expected.push_back(heading);
        expected.insert(expected.end(), stageInput.begin(), stageInput.end());
        expected.push_back("H1/3 Stage specific warnings");
        expected.push_back("H9/2 CAPACITY RESULTS");
        expected.push_back("H9/3 Partial Resistance Factors Used:");
        expected.push_back("H1/3 Stress Profiles");
        expected.insert(expected.end(), crossSections.begin(), crossSections.end());
        expected.push_back("H9/2 SETTLEMENT RESULTS");
        // The cyclic stage shows its three sub-stages ("Detailed Cyclic Results" is set), each under its name.
        if (stage == 1) {
            for (const CStageData& subStage : Model().m_CyclicStageData[1].m_SubStages) {
                expected.push_back("H1/2 " + subStage.Name());
                settlementPass(stage, expected);
            }
        } else {
            settlementPass(stage, expected);
        }
        ++stage;
    }
    EXPECT_EQ(headings, expected);
}

// A stage whose stored settlement increments did not all converge says so in its heading, whether
// the increment is the stage's own or a sub-stage's that the report may not show.
TEST_F(ResultsViewAssemblyTest, AStageWhoseSettlementDidNotConvergeSaysSoInItsHeading)
{
    const auto mark = [](CStageResults& results, CPile_Soil_Results::FailureOption option) {
        for (CSoilProfileResult& profile : results.m_SoilProfileResults) {
            CPile_Soil_Results_Len_Sec_Inc& set = profile.m_SettlementResults;
            for (int section = 0; section < set.m_iNumSections; ++section) {
                CPile_Soil_Results increment = set.GetPileSoilResults(0, section, 0);
                increment.SetFailureOption(option);
                set.SetPileSoilResults(0, section, 0, increment);
            }
        }
    };
    const auto fail = [&](CStageResults& results) { mark(results, CPile_Soil_Results::NotConverged); };
    const std::string failed = ResultsView::kSettlementNotConvergedHeading;
    struct Row
    {
        const char* note;
        std::function<void(CPileData&)> change;
        std::vector<std::string> headings;
    };
    const Row rows[] = {
        {"every increment converged",
         [](CPileData&) {},
         {"H1/3 Stage 0 : Excavation", "H1/3 Stage 1 : Cyclic loading"}},
        {"an increment of the first stage",
         [&](CPileData& model) { fail(model.m_StageResults[0]); },
         {"H1/3 Stage 0 : Excavation" + failed, "H1/3 Stage 1 : Cyclic loading"}},
        {"an increment of the cyclic stage's first sub-stage",
         [&](CPileData& model) { fail(model.m_CyclicStageData[1].m_SubStageResults[0]); },
         {"H1/3 Stage 0 : Excavation", "H1/3 Stage 1 : Cyclic loading" + failed}},
        {"no settlement analysis",
         [&](CPileData& model) {
             fail(model.m_StageResults[0]);
             model.m_AnalysisOptions.SetCalcSettlements(false);
         },
         {"H1/3 Stage 0 : Excavation", "H1/3 Stage 1 : Cyclic loading"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        PileTest::FillFullModel(Model());
        // The full model's increments stopped at the displacement limit: here they converged.
        for (CStageResults& results : Model().m_StageResults)
            mark(results, CPile_Soil_Results::Converged);
        for (CCyclicStageData& cyclic : Model().m_CyclicStageData)
            for (CStageResults& results : cyclic.m_SubStageResults)
                mark(results, CPile_Soil_Results::Converged);
        row.change(Model());
        std::vector<std::string> headings;
        for (const std::string& line : Outline())
            if (line.rfind("H1/3 Stage ", 0) == 0 && line.find(" : ") != std::string::npos)
                headings.push_back(line);
        EXPECT_EQ(headings, row.headings);
    }
}

TEST_F(ResultsViewAssemblyTest, ReportAfterARealCapacityRun)
{
    // The full model's own results replaced by those of the capacity analysis of every stage and
    // soil profile, as the analysis run computes them.
    PileTest::FillFullModel(Model());
    Model().m_StageResults.assign(Model().m_Stages.size(), CStageResults());
    CSolver solver(&m_Document.m_Units, true);
    solver.GetInputData(&Model());
    for (std::size_t stage = 0; stage < Model().m_Stages.size(); ++stage) {
        solver.m_iStage = static_cast<int>(stage);
        Model().m_StageResults[stage].m_SoilProfileResults.resize(Model().m_Stages[stage].m_SoilProfiles.size());
        for (std::size_t profile = 0; profile < Model().m_Stages[stage].m_SoilProfiles.size(); ++profile) {
            solver.SetSoilProfile(static_cast<int>(profile));
            solver.SetDepthArray();
            solver.SetMatArray(nullptr);
            EXPECT_EQ(solver.Solve(nullptr).m_nErrors, 0);
        }
    }
    ASSERT_FALSE(Model().m_StageResults[0].m_SoilProfileResults[0].m_SectionResults.empty());

    const std::vector<std::string> outline = Outline();
    EXPECT_EQ(std::count(outline.begin(), outline.end(), "H9/2 CAPACITY RESULTS"), 2);
    // A stage added after the run (with soil profiles) has no results of its own: its capacity
    // section is written from header rows alone, and nothing is read past the results.
    Model().m_Stages.emplace_back();
    Model().m_Stages.back().SetName("Added later");
    Model().m_Stages.back().m_SoilProfiles = Model().m_Stages[0].m_SoilProfiles;
    const std::vector<std::string> later = Outline();
    EXPECT_EQ(std::count(later.begin(), later.end(), "H9/2 CAPACITY RESULTS"), 3);
    const auto added = std::find(later.begin(), later.end(), "H1/3 Stage 2 : Added later");
    EXPECT_EQ(std::count(added, later.end(), "H9/2 CAPACITY RESULTS"), 1);
}

} // namespace
