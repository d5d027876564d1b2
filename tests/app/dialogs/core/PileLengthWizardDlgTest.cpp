// The Length Wizard without a display: its texts, the search over hand-made capacity results, the emptied result, the usage log and the command's checks.
#include "app/dialogs/core/PileLengthWizardDlg.h"

#include "app/dialogs/core/ModalRunner.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/CapacityRun.h"
#include "tests/common/ModelFile.h"
#include "tests/common/RunStandIns.h"
#include "tests/common/ScriptedShellPrompt.h"
#include "tests/common/TestDocument.h"
#include "tests/common/UnitsApart.h"

#include "support/TextConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using PileLengthWizardDlgDialog = CPileLengthWizardDlg;
using PileTest::CCapacityModelBuilder;

// One result level: its datum coordinate (m) and its four capacities (N).
struct CLevel
{
    float m_fLevel;
    float m_fAllowable, m_fAllowableTension, m_fDesign, m_fDesignTension;
};

// Levels at depths 10 to 13 m: allowable 1000, 1500, 1600, 2000 kN in compression, design tension
// 700, 800, 900, 950 kN.
const std::vector<CLevel> kLevels = {{10.0f, 1.0e6f, 0.5e6f, 1.1e6f, 0.7e6f},
                                     {11.0f, 1.5e6f, 0.6e6f, 1.2e6f, 0.8e6f},
                                     {12.0f, 1.6e6f, 0.7e6f, 1.3e6f, 0.9e6f},
                                     {13.0f, 2.0e6f, 0.8e6f, 1.4e6f, 0.95e6f}};

// Plays the user: the script gets the dialog once it is initialised.
class CLengthWizardRunner : public IModalRunner
{
public:
    explicit CLengthWizardRunner(std::function<void(PileLengthWizardDlgDialog&)> script = {})
        : m_Script(std::move(script))
    {
    }
    bool RunWizard(CWizardPresenter&) override { return false; }
    void RunLengthWizard(PileLengthWizardDlgDialog& dialog) override
    {
        ++m_nRuns;
        dialog.OnInitDialog();
        if (m_Script)
            m_Script(dialog);
    }
    int m_nRuns = 0;

private:
    std::function<void(PileLengthWizardDlgDialog&)> m_Script;
};

class PileLengthWizardDlgTest : public ::testing::Test,
                                protected PileTest::CTestDocument<PileTest::CScriptedShellPrompt>
{
protected:
    // A range of lengths, one profile whose first layer's top is given, the pile top given, and
    // results of stage 0 for its one cross-section at the levels.
    void Load(CCapacityModelBuilder& builder, float firstTop = 0.0f, float pileTop = 0.0f,
              const std::vector<CLevel>& levels = kLevels)
    {
        builder.LengthRange(10.0f, 13.0f, 3).PileTop(pileTop).Undrained("Clay", 40e3f, 80e3f);
        builder.Profile("Borehole 1").Layer(firstTop, "Clay");
        auto model = builder.Build();
        PileTest::LoadIntoDocument(*model, m_Document);
        CSoilProfileResult& profile = Model().m_StageResults.at(0).m_SoilProfileResults.at(0);
        profile.m_SectionResults.resize(1);
        for (const CLevel& level : levels) {
            CLoadResult row;
            row.SetDepth(level.m_fLevel);
            row.SetAllowableCap(level.m_fAllowable);
            row.SetAllowableCapTension(level.m_fAllowableTension);
            row.SetDesignCap(level.m_fDesign);
            row.SetDesignCapTension(level.m_fDesignTension);
            profile.m_SectionResults[0].GetLoadResultArray().push_back(row);
        }
        m_UsageLog.Enable(true);
    }
    PileLengthWizardDlgDialog& Open(int stage = 0)
    {
        m_pDialog = std::make_unique<PileLengthWizardDlgDialog>(m_Document, stage, m_Prompt);
        m_pDialog->OnInitDialog();
        return *m_pDialog;
    }
    // The load typed and Calculate pressed; the result shown.
    std::string Calculate(const char* load)
    {
        m_pDialog->Controls().SetLabel(PileLengthWizardDlgDialog::IDC_LOAD, load);
        m_pDialog->OnCalculate();
        return m_pDialog->Controls().GetLabel(PileLengthWizardDlgDialog::IDC_RESULT);
    }
    std::vector<std::string> Boxes() const { return m_Prompt.BoxTexts(); }

    std::unique_ptr<PileLengthWizardDlgDialog> m_pDialog;
};

TEST_F(PileLengthWizardDlgTest, TheTextsFollowTheMethodAndTheUnits)
{
    struct Case
    {
        const char* m_sNote;
        AnalysisOptions::CALC_METH m_eMethod;
        const char* m_sExplanationEnd;
        const char* m_sLoadCaption;
    };
    const Case cases[] = {
        {"working load: no word, two blanks", AnalysisOptions::WORKING_LOAD,
         "greater than the applied  load is displayed here.", "Applied load [kN] (Compression +ve, Tension -ve)"},
        {"design resistance", AnalysisOptions::DESIGN_RESISTANCE,
         "greater than the applied factored  load is displayed here.",
         "Applied factored load [kN] (Compression +ve, Tension -ve)"},
        {"code based", AnalysisOptions::CODE_BASED, "greater than the applied factored  load is displayed here.",
         "Applied factored load [kN] (Compression +ve, Tension -ve)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_sNote);
        CCapacityModelBuilder builder;
        builder.AddSection(0.8f);
        if (c.m_eMethod == AnalysisOptions::CODE_BASED)
            builder.CodeBased(AnalysisOptions::EC7);
        else
            builder.Model().m_AnalysisOptions.SetDesignOp(c.m_eMethod);
        Load(builder);
        PileLengthWizardDlgDialog& dialog = Open();
        const std::string explanation = dialog.Controls().GetLabel(PileLengthWizardDlgDialog::IDC_EXPLANATION);
        EXPECT_TRUE(explanation.starts_with("From the capacity results corresponding to various pile lengths, the "
                                            "minimum pile length that gives capacity"))
            << explanation;
        EXPECT_TRUE(explanation.ends_with(c.m_sExplanationEnd)) << explanation;
        EXPECT_EQ(dialog.Controls().GetLabel(PileLengthWizardDlgDialog::IDC_LOAD_CAPTION), c.m_sLoadCaption);
        EXPECT_EQ(dialog.Controls().GetLabel(PileLengthWizardDlgDialog::IDC_LENGTH_CAPTION), "Length [m]");
        EXPECT_EQ(dialog.Controls().GetEntries(PileLengthWizardDlgDialog::IDC_SOIL_PROFILE),
                  std::vector<std::string>{"Borehole 1"});
        EXPECT_EQ(dialog.Controls().GetEntries(PileLengthWizardDlgDialog::IDC_CROSS_SECTION),
                  (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(dialog.Controls().GetSelection(PileLengthWizardDlgDialog::IDC_SOIL_PROFILE), 0);
        EXPECT_EQ(dialog.Controls().GetSelection(PileLengthWizardDlgDialog::IDC_CROSS_SECTION), 0);
        EXPECT_EQ(dialog.Controls().GetLabel(PileLengthWizardDlgDialog::IDC_LOAD), "0");
    }
}

TEST_F(PileLengthWizardDlgTest, TheFirstLevelWhoseCapacityExceedsTheLoadGivesTheLength)
{
    struct Case
    {
        const char* m_sNote;
        AnalysisOptions::CALC_METH m_eMethod;
        AnalysisOptions::DATUM m_eDatum;
        float m_fFirstTop; // m
        float m_fPileTop;  // m below the first layer's top
        float m_fShift;    // m added to every level
        int m_nForceUnit;  // 1 kN, 2 MN
        const char* m_sLoad;
        const char* m_sResult;
    };
    using A = AnalysisOptions;
    const Case cases[] = {
        // 1500 kN is not more than 1500 kN: the next level, 12 m, carries 1600 kN.
        {"working load, compression", A::WORKING_LOAD, A::DEPTH, 0, 0, 0, 1, "1500", " 12"},
        {"a load beyond every capacity", A::WORKING_LOAD, A::DEPTH, 0, 0, 0, 1, "2500", " No result found."},
        {"design tension", A::DESIGN_RESISTANCE, A::DEPTH, 0, 0, 0, 1, "-800", " 12"},
        {"a load of zero is tension", A::DESIGN_RESISTANCE, A::DEPTH, 0, 0, 0, 1, "0", " 10"},
        // Levels 90 to 87 m above the datum, the first layer's top at 100 m: level 88 is 12 m down.
        {"elevation", A::WORKING_LOAD, A::ELEVATION, 100, 0, 0, 1, "1500", " 12"},
        {"the pile top 1 m down, depth", A::WORKING_LOAD, A::DEPTH, 0, 1, 0, 1, "1500", " 11"},
        {"the pile top 1 m down, elevation", A::WORKING_LOAD, A::ELEVATION, 100, 1, 0, 1, "1500", " 11"},
        // Levels 0 to 3 m: the qualifying level 2 m lies above the pile top 2 m down.
        {"a length of zero", A::WORKING_LOAD, A::DEPTH, 0, 2, -10, 1, "1500", " No result found."},
        {"meganewtons as kilonewtons", A::WORKING_LOAD, A::DEPTH, 0, 0, 0, 2, "1.5", " 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_sNote);
        CCapacityModelBuilder builder;
        builder.Datum(c.m_eDatum).Model().m_AnalysisOptions.SetDesignOp(c.m_eMethod);
        std::vector<CLevel> levels = kLevels;
        for (CLevel& level : levels) {
            level.m_fLevel += c.m_fShift;
            if (c.m_eDatum == A::ELEVATION)
                level.m_fLevel = c.m_fFirstTop - level.m_fLevel;
        }
        Load(builder, c.m_fFirstTop, c.m_fPileTop, levels);
        ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_FORCE, c.m_nForceUnit));
        Open();
        EXPECT_EQ(Calculate(c.m_sLoad), c.m_sResult);
        EXPECT_EQ(m_pDialog->m_sResult, c.m_sResult);
    }
}

// Under design resistance and under EC7 the factored load is compared with the design capacity, in
// compression and in tension, never with the allowable one. The loads are chosen where the two
// capacities give different lengths: 1250 kN is first exceeded by the design 1300 kN at 12 m (the
// allowable 1500 kN at 11 m), a tension of 650 kN by the design 700 kN at 10 m (the allowable 700 kN
// at 12 m). The expected lengths are also found by a search over the stored levels written here.
TEST_F(PileLengthWizardDlgTest, UnderDesignMethodsTheLoadIsComparedWithTheDesignCapacity)
{
    // The depth (m, the pile top at the ground) of the first level whose capacity exceeds the load.
    const auto search = [](float load, float CLevel::*capacity) {
        for (const CLevel& level : kLevels) {
            if (level.*capacity > load)
                return level.m_fLevel;
        }
        return -1.0f;
    };
    ASSERT_EQ(search(1250e3f, &CLevel::m_fDesign), 12.0f);
    ASSERT_EQ(search(1250e3f, &CLevel::m_fAllowable), 11.0f);
    ASSERT_EQ(search(650e3f, &CLevel::m_fDesignTension), 10.0f);
    ASSERT_EQ(search(650e3f, &CLevel::m_fAllowableTension), 12.0f);

    struct Case
    {
        const char* m_sNote;
        bool m_bEC7;
        const char* m_sLoad;
        float m_fDesignLength; // m
    };
    const Case cases[] = {
        {"design resistance, compression", false, "1250", search(1250e3f, &CLevel::m_fDesign)},
        {"design resistance, tension", false, "-650", search(650e3f, &CLevel::m_fDesignTension)},
        {"EC7, compression", true, "1250", search(1250e3f, &CLevel::m_fDesign)},
        {"EC7, tension", true, "-650", search(650e3f, &CLevel::m_fDesignTension)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_sNote);
        CCapacityModelBuilder builder;
        if (c.m_bEC7)
            builder.CodeBased(AnalysisOptions::EC7);
        else
            builder.Model().m_AnalysisOptions.SetDesignOp(AnalysisOptions::DESIGN_RESISTANCE);
        Load(builder);
        Open();
        EXPECT_EQ(Calculate(c.m_sLoad), " " + Kelm::ToString(static_cast<double>(c.m_fDesignLength)));
    }
}

// Lengths 9.49 m to 9.51 m by 1 mm over one clay layer, at grounds where single precision keeps the
// toes' levels up to half a millimetre from the lengths' (9990.5 m and below at 9999.99 m), the
// levels of the rows written by the analysis itself. The capacities are set by hand: 200 kN up to a
// given length, 390 kN from it on. The least length that carries 250 kN is that length, named as
// entered in the shown unit: "9.503", never a "9.50" whose pile carries 200 kN, nor the "9.51" the
// two decimals made of 9.507; the least, wherever its row is stored.
TEST_F(PileLengthWizardDlgTest, TheLeastLengthThatCarriesTheLoadIsNamedAsEntered)
{
    struct Ground
    {
        const char* note;
        AnalysisOptions::DATUM datum;
        float ground; // m, the first layer's top
    };
    const Ground grounds[] = {{"depth", AnalysisOptions::DEPTH, 0.0f},
                              {"elevation 333.33 m", AnalysisOptions::ELEVATION, 333.33f},
                              {"elevation 2468.01 m", AnalysisOptions::ELEVATION, 2468.01f},
                              {"elevation 9999.99 m", AnalysisOptions::ELEVATION, 9999.99f}};
    struct Case
    {
        const char* note;
        int carrying;   // the first row (0 is 9.490 m) whose pile carries 390 kN
        int lengthUnit; // 0 m, 1 mm; -1 the units set apart (cm)
        bool reversed;  // rows stored longest first
        const char* shown;
    };
    const Case cases[] = {
        {"9.503 m", 13, 0, false, " 9.503"},
        {"9.507 m", 17, 0, false, " 9.507"},
        {"9.5 m", 10, 0, false, " 9.5"},
        {"the shortest", 0, 0, false, " 9.49"},
        {"in millimetres", 13, 1, false, " 9503"},
        {"in centimetres", 13, -1, false, " 950.3"},
        {"stored longest first", 13, 0, true, " 9.503"},
    };
    for (const Ground& g : grounds) {
        SCOPED_TRACE(g.note);
        CCapacityModelBuilder builder;
        builder.Datum(g.datum)
            .WorkingLoad()
            .LengthRangeBySize(9.49f, 9.51f, 0.001f)
            .Undrained("Clay", 40e3f, 80e3f)
            .Profile("Borehole 1")
            .Layer(g.ground, "Clay");
        auto model = builder.Build();
        const CAnalCheckResult run = PileTest::SolveCapacity(*model);
        ASSERT_EQ(run.m_nErrors, 0) << run.m_strErrors;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.note);
            PileTest::LoadIntoDocument(*model, m_Document);
            std::vector<CLoadResult>& rows =
                Model().m_StageResults.at(0).m_SoilProfileResults.at(0).m_SectionResults.at(0).GetLoadResultArray();
            ASSERT_EQ(rows.size(), 21u) << "one row a length";
            for (std::size_t i = 0; i < rows.size(); ++i)
                rows[i].SetAllowableCap(static_cast<int>(i) < c.carrying ? 200e3f : 390e3f);
            if (c.reversed)
                std::reverse(rows.begin(), rows.end());
            if (c.lengthUnit < 0)
                m_Document.m_Units = PileTest::UnitsApart();
            else
                ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, c.lengthUnit));
            ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_FORCE, 1));
            Open();
            EXPECT_EQ(Calculate("250"), c.shown);
            m_Document.m_Units = Tarko::Data::CUnit();
        }
    }
}

// Random ranges in whole millimetres, by a number of increments or by a size, at random grounds up
// to 9999.99 m, the rows' levels written by the analysis: with the piles from a random one on
// carrying the load, the window names that pile's length as entered, worked out in millimetres.
TEST_F(PileLengthWizardDlgTest, EveryLengthOfARandomRangeIsNamedAsEntered)
{
    std::mt19937 random(191);
    std::uniform_int_distribution<int> shortest(1000, 60000); // mm
    std::uniform_int_distribution<int> size(5, 500);          // mm: toes at least 5 mm apart at any ground
    std::uniform_int_distribution<int> increments(2, 30);
    std::uniform_int_distribution<int> ground(0, 999999); // cm
    const auto metres = [](int millimetres) {
        std::string text =
            std::to_string(millimetres / 1000) + "." + std::to_string(1000 + millimetres % 1000).substr(1);
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
        return text;
    };
    constexpr int kRanges = 150;
    for (int i = 0; i < kRanges; ++i) {
        const int top = shortest(random);
        const int step = size(random);
        const int n = increments(random);
        const int carrying = std::uniform_int_distribution<int>(0, n)(random);
        const bool bySize = i % 2 == 1;
        const bool elevation = i % 3 != 0;
        const float groundLevel = elevation ? static_cast<float>(ground(random) / 100.0) : 0.0f;
        const std::string expected = " " + metres(top + carrying * step);
        SCOPED_TRACE(metres(top) + " m by " + metres(step) + " m, " + std::to_string(n) + " steps, ground " +
                     std::to_string(groundLevel) + (bySize ? ", by size" : ", by number") + ": " + expected);
        CCapacityModelBuilder builder;
        builder.Datum(elevation ? AnalysisOptions::ELEVATION : AnalysisOptions::DEPTH).WorkingLoad();
        const float topLength = std::stof(metres(top));
        const float baseLength = std::stof(metres(top + n * step));
        if (bySize)
            builder.LengthRangeBySize(topLength, baseLength, std::stof(metres(step)));
        else
            builder.LengthRange(topLength, baseLength, n);
        builder.Undrained("Clay", 40e3f, 80e3f).Profile("Borehole 1").Layer(groundLevel, "Clay");
        auto model = builder.Build();
        const CAnalCheckResult run = PileTest::SolveCapacity(*model);
        ASSERT_EQ(run.m_nErrors, 0) << run.m_strErrors;
        PileTest::LoadIntoDocument(*model, m_Document);
        std::vector<CLoadResult>& rows =
            Model().m_StageResults.at(0).m_SoilProfileResults.at(0).m_SectionResults.at(0).GetLoadResultArray();
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(n + 1)) << "one row a length";
        for (std::size_t row = 0; row < rows.size(); ++row)
            rows[row].SetAllowableCap(static_cast<int>(row) < carrying ? 200e3f : 390e3f);
        Open();
        EXPECT_EQ(Calculate("250"), expected);
    }
}

TEST_F(PileLengthWizardDlgTest, AChangeEmptiesTheResultAndEachCalculateIsLoggedOnce)
{
    CCapacityModelBuilder builder;
    builder.AddSection(0.8f);
    Load(builder);
    PileLengthWizardDlgDialog& dialog = Open();
    for (const int control : {PileLengthWizardDlgDialog::IDC_SOIL_PROFILE, PileLengthWizardDlgDialog::IDC_CROSS_SECTION,
                              PileLengthWizardDlgDialog::IDC_LOAD}) {
        SCOPED_TRACE(control);
        ASSERT_EQ(Calculate("1500"), " 12");
        dialog.OnControlChanged(control);
        EXPECT_EQ(dialog.Controls().GetLabel(PileLengthWizardDlgDialog::IDC_RESULT), "");
        EXPECT_EQ(dialog.m_sResult, "");
    }
    EXPECT_EQ(m_UsageLog.GetKeys(), std::vector<std::string>(3, "feature::automatic_length_wizard"));

    // A load that is no number: refused, the result as it was, nothing logged.
    ASSERT_EQ(Calculate("1500"), " 12");
    EXPECT_EQ(Calculate("lots"), " 12");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Applied load [kN]: Invalid input entered"});
    EXPECT_EQ(m_UsageLog.GetKeys().size(), 4u);
}

TEST_F(PileLengthWizardDlgTest, ResultsTheModelDoesNotHoldGiveNoResult)
{
    CCapacityModelBuilder builder;
    Load(builder);
    Model().m_Stages.push_back(Model().m_Stages[0]);
    Open(1);
    EXPECT_EQ(Calculate("1500"), " No result found.") << "a stage without results";
    Open(0);
    m_pDialog->Controls().SetSelection(PileLengthWizardDlgDialog::IDC_CROSS_SECTION, 3);
    EXPECT_EQ(Calculate("1500"), " No result found.") << "a section beyond the results";
    Model().m_Stages[0].m_SoilProfiles[0].m_Layers.clear();
    Open(0);
    EXPECT_EQ(Calculate("1500"), " No result found.") << "a profile without layers";
}

TEST_F(PileLengthWizardDlgTest, TheCommandChecksCapacityAndLengthsThenRunsTheDialogOnce)
{
    CCapacityModelBuilder builder;
    Load(builder);
    const std::string before = PileTest::WriteModelFile(Model(), false);

    Model().m_AnalysisOptions.SetCalcCapacity(false);
    CLengthWizardRunner off;
    Davo::LengthWizard::RunLengthWizard(m_Document, 0, 0, 0, off, m_Prompt);
    EXPECT_EQ(off.m_nRuns, 0);
    EXPECT_EQ(Boxes(),
              std::vector<std::string>{"This feature is not available when capacity calculations are disabled."});
    Model().m_AnalysisOptions.SetCalcCapacity(true);

    Model().m_PileGeometry.SetCalcProf(0);
    CLengthWizardRunner single;
    Davo::LengthWizard::RunLengthWizard(m_Document, 0, 0, 0, single, m_Prompt);
    EXPECT_EQ(single.m_nRuns, 0);
    EXPECT_EQ(Boxes().back(), "This feature is not available when there is only a single pile length.");
    Model().m_PileGeometry.SetCalcProf(1);

    std::string shown;
    CLengthWizardRunner run([&shown](PileLengthWizardDlgDialog& dialog) {
        dialog.Controls().SetLabel(PileLengthWizardDlgDialog::IDC_LOAD, "1500");
        dialog.OnCalculate();
        shown = dialog.m_sResult;
    });
    Davo::LengthWizard::RunLengthWizard(m_Document, 0, 0, 0, run, m_Prompt);
    EXPECT_EQ(run.m_nRuns, 1);
    EXPECT_EQ(shown, " 12");
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(PileTest::WriteModelFile(Model(), false), before) << "the model is only read";
}

} // namespace
