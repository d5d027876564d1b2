// The capacity solver's frame: binding, level sign, criteria counts, pile head, levels, the run's
// loops over sections and intervals, progress and the warnings collected across soil profiles.
#include "engine/capacity/Solver.h"

#include "engine/design/EC7_UK.h"
#include "engine/design/IS_2911.h"
#include "engine/model/EngineInterfaces.h"
#include "engine/model/PileData.h"
#include "framework/Unit.h"

#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;

// A model with one clay profile, its top at 0 (depth datum) or 10 (elevation datum).
CCapacityModelBuilder ClayModelData(AnalysisOptions::DATUM datum)
{
    const bool depths = datum == AnalysisOptions::DEPTH || datum == AnalysisOptions::DEPTH_MUDLINE;
    CCapacityModelBuilder builder;
    builder.Datum(datum).Undrained("Clay", 40e3f, 80e3f).Profile("Borehole").Layer(depths ? 0.0f : 10.0f, "Clay");
    return builder;
}

// Remembers every position set, and whether the position was read before the first one was set.
class CRecordingProgress : public CSilentProgress
{
public:
    int GetPos() const override
    {
        ++m_iReads;
        if (m_Positions.empty())
            m_bReadFirst = true;
        return CSilentProgress::GetPos();
    }
    void SetPos(int position) override
    {
        m_Positions.push_back(position);
        CSilentProgress::SetPos(position);
    }
    // Starts a new record at the given position.
    void Restart(int position)
    {
        CSilentProgress::SetPos(position);
        m_Positions.clear();
        m_iReads = 0;
        m_bReadFirst = false;
    }

    mutable int m_iReads = 0;
    mutable bool m_bReadFirst = false;
    std::vector<int> m_Positions;
};

// Whether the positions appear in the record in this order (other steps may set positions between them).
bool InOrder(const std::vector<int>& record, const std::vector<int>& positions)
{
    auto next = record.begin();
    for (const int position : positions) {
        next = std::find(next, record.end(), position);
        if (next == record.end())
            return false;
        ++next;
    }
    return true;
}

class CRecordingPrompt : public IUserPrompt
{
public:
    void Message(const std::string& text) override { m_Messages.push_back(text); }
    bool Question(const std::string&, bool defaultAnswer) override { return defaultAnswer; }

    std::vector<std::string> m_Messages;
};

// The steps of the application's run for one soil profile.
CAnalCheckResult SolveProfile(CSolver& solver, int profile, IProgress* progress = nullptr)
{
    solver.SetSoilProfile(profile);
    solver.SetDepthArray();
    solver.SetMatArray(progress);
    return solver.Solve(progress);
}

TEST(SolverTest, ConstructionKeepsUnitsAndSilenceAndBindsNothing)
{
    Tarko::Data::CUnit units;
    const CSolver solver(&units, true);
    EXPECT_EQ(solver.m_pUnit, &units);
    EXPECT_TRUE(solver.m_bSilent);
    EXPECT_EQ(solver.m_pPileData, nullptr);
    EXPECT_EQ(solver.m_iSign, 1);
    EXPECT_EQ(solver.m_iStage, 0);
    EXPECT_EQ(solver.GetSoilProfile(), 0);
    EXPECT_EQ(solver.m_CheckResult, CAnalCheckResult());
    EXPECT_TRUE(solver.m_MatArray.empty());
}

TEST(SolverTest, LevelSignFollowsTheDatum)
{
    struct Row
    {
        AnalysisOptions::DATUM m_Datum;
        int m_iSign;
    };
    const Row rows[] = {{AnalysisOptions::DEPTH, -1},
                        {AnalysisOptions::DEPTH_MUDLINE, -1},
                        {AnalysisOptions::ELEVATION, 1},
                        {AnalysisOptions::USER_DEF, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Datum);
        auto model = ClayModelData(row.m_Datum).Build();
        for (const int before : {-1, 1}) {
            CSolver solver(nullptr, true);
            solver.m_iSign = before;
            solver.GetInputData(model.get());
            EXPECT_EQ(solver.m_iSign, row.m_iSign);
        }
    }
    // A datum outside the list keeps the sign the solver had.
    auto model = ClayModelData(AnalysisOptions::DEPTH).Build();
    model->m_AnalysisOptions.SetDatum(static_cast<AnalysisOptions::DATUM>(7));
    CSolver solver(nullptr, true);
    solver.m_iSign = -1;
    solver.GetInputData(model.get());
    EXPECT_EQ(solver.m_iSign, -1);
}

TEST(SolverTest, CriteriaCountsFollowMethodAndSection)
{
    struct Row
    {
        const char* m_Note;
        void (*m_Setup)(CCapacityModelBuilder&);
        int m_iCompression;
        int m_iTension;
    };
    const Row rows[] = {
        {"working load, solid", [](CCapacityModelBuilder& b) { b.WorkingLoad(); }, 4, 2},
        {"working load, hollow", [](CCapacityModelBuilder& b) { b.WorkingLoad().HollowCircular(0.9f, 0.02f); }, 10, 4},
        {"working load, H-section counts as solid",
         [](CCapacityModelBuilder& b) {
             b.WorkingLoad();
             b.Model().m_PileGeometry.SetSolid(2);
         },
         4, 2},
        {"design resistance, solid", [](CCapacityModelBuilder& b) { b.DesignResistance(); }, 2, 1},
        {"design resistance, solid, strength limit", [](CCapacityModelBuilder& b) { b.DesignResistance(true); }, 3, 1},
        {"design resistance, hollow",
         [](CCapacityModelBuilder& b) { b.DesignResistance().HollowCircular(0.9f, 0.02f); }, 6, 1},
        {"design resistance, hollow, strength limit",
         [](CCapacityModelBuilder& b) { b.DesignResistance(true).HollowCircular(0.9f, 0.02f); }, 7, 1},
        {"code based EC7 DA1, solid", [](CCapacityModelBuilder& b) { b.CodeBased(AnalysisOptions::EC7); }, 2, 2},
        {"code based EC7 UK, hollow, with the serviceability check",
         [](CCapacityModelBuilder& b) {
             b.CodeBased(AnalysisOptions::EC7_UK).HollowCircular(0.9f, 0.02f);
             dynamic_cast<CEC7_UK&>(b.DesignCode()).SetBS8004SLS_Active(true);
         },
         9, 3},
        {"code based IS 2911, hollow, strength limit",
         [](CCapacityModelBuilder& b) {
             b.CodeBased(AnalysisOptions::IS2911).HollowCircular(0.9f, 0.02f);
             dynamic_cast<CIS_2911&>(b.DesignCode()).SetCompressiveCapacityLimitedByPileMaterialStrength(true);
         },
         7, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        CCapacityModelBuilder builder = ClayModelData(AnalysisOptions::DEPTH);
        row.m_Setup(builder);
        auto model = builder.Build();
        CSolver solver(nullptr, true);
        solver.GetInputData(model.get());
        EXPECT_EQ(solver.m_iNumCompCriteria, row.m_iCompression);
        EXPECT_EQ(solver.m_iNumTensCriteria, row.m_iTension);
    }
}

TEST(SolverTest, PileHeadIsTheFirstLayerTopLessTheSignedPileTop)
{
    struct Row
    {
        AnalysisOptions::DATUM m_Datum;
        float m_PileTop;
        float m_Head;
    };
    const Row rows[] = {{AnalysisOptions::DEPTH, 2.0f, 2.0f},
                        {AnalysisOptions::ELEVATION, 2.0f, 8.0f},
                        {AnalysisOptions::ELEVATION, -1.5f, 11.5f}}; // a head above the ground
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Datum);
        auto model = ClayModelData(row.m_Datum).PileTop(row.m_PileTop).Build();
        CSolver solver(nullptr, true);
        solver.GetInputData(model.get());
        solver.SetSoilProfile(0);
        EXPECT_FLOAT_EQ(solver.GetPileHeadLevel(), row.m_Head);
    }
}

TEST(SolverTest, SoilProfileSelectionCachesItsGroundwater)
{
    auto model = CCapacityModelBuilder()
                     .Undrained("Clay", 40e3f, 80e3f)
                     .Profile("Dry")
                     .Layer(0.0f, "Clay")
                     .Profile("Wet")
                     .Layer(0.0f, "Clay")
                     .Groundwater({{1.0, 0.0}, {20.0, 190e3}})
                     .Build();
    CSolver solver(nullptr, true);
    solver.GetInputData(model.get());
    solver.SetSoilProfile(1);
    EXPECT_EQ(solver.GetSoilProfile(), 1);
    EXPECT_EQ(solver.m_iGWProfile, 0);
    solver.SetSoilProfile(0);
    EXPECT_EQ(solver.m_iGWProfile, -1);
}

TEST(SolverTest, LevelsRunFromTheTopToTheDeepestToe)
{
    // Depth datum, clay from 0, sand from 6, a water table at 3 and a layer below the deepest toe.
    auto model = CCapacityModelBuilder()
                     .Undrained("Clay", 40e3f, 80e3f)
                     .Drained("Sand", 32.0f)
                     .Profile("Borehole")
                     .Layer(0.0f, "Clay")
                     .Layer(6.0f, "Sand")
                     .Layer(30.0f, "Clay")
                     .Groundwater({{3.0, 0.0}, {40.0, 370e3}})
                     .LengthRange(10.0f, 20.0f, 4)
                     .Build();
    model->m_PileGeometry.SetUnderream(1);
    model->m_PileGeometry.SetUnderHeight(2.0f);
    model->m_PileGeometry.SetUnderNoSF(1.0f);
    CSolver solver(nullptr, true);
    solver.GetInputData(model.get());
    solver.SetSoilProfile(0);
    solver.SetDepthArray();

    EXPECT_EQ(solver.m_PileBaseLevels, (std::vector<float>{10.0f, 12.5f, 15.0f, 17.5f, 20.0f}));
    EXPECT_EQ(solver.m_UnderreamTopLevels, (std::vector<float>{8.0f, 10.5f, 13.0f, 15.5f, 18.0f}));
    EXPECT_EQ(solver.m_UnderreamNoSFLevels, (std::vector<float>{7.0f, 9.5f, 12.0f, 14.5f, 17.0f}));
    const std::vector<float> expected = {0.0f,  3.0f,  6.0f,  7.0f,  8.0f,  9.5f,  10.0f, 10.5f, 12.0f,
                                         12.5f, 13.0f, 14.5f, 15.0f, 15.5f, 17.0f, 17.5f, 18.0f, 20.0f};
    EXPECT_EQ(solver.m_DepthArray, expected);

    // Increment size 3 analyses 10, 13, 16 and 19: 20 is not a toe.
    model->m_PileGeometry.SetUnderream(0);
    model->m_PileGeometry.SetIncType(PileGeometry::INC_SIZE);
    model->m_PileGeometry.SetIncSize(3.0f);
    solver.SetDepthArray();
    EXPECT_EQ(solver.m_PileBaseLevels, (std::vector<float>{10.0f, 13.0f, 16.0f, 19.0f}));
    EXPECT_TRUE(solver.m_UnderreamTopLevels.empty());
    EXPECT_EQ(solver.m_DepthArray.back(), 19.0f);

    // Increment size 0.1 divides the range: the 20 m pile is analysed too.
    model->m_PileGeometry.SetIncSize(0.1f);
    solver.SetDepthArray();
    EXPECT_EQ(solver.m_PileBaseLevels.size(), 101u);
    EXPECT_FLOAT_EQ(solver.m_DepthArray.back(), 20.0f);
}

TEST(SolverTest, TooSmallIncrementIsToldUnlessSilentAndAnalysesTheEnds)
{
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent" : "interactive");
        auto model = ClayModelData(AnalysisOptions::ELEVATION).LengthRangeBySize(10.0f, 20.0f, 0.0f).Build();
        CRecordingPrompt prompt;
        model->SetUserPrompt(&prompt);
        CSolver solver(nullptr, silent);
        solver.GetInputData(model.get());
        solver.SetSoilProfile(0);
        solver.SetDepthArray();
        EXPECT_EQ(solver.m_PileBaseLevels, (std::vector<float>{0.0f, -10.0f}));
        if (silent)
            EXPECT_TRUE(prompt.m_Messages.empty());
        else
            EXPECT_EQ(prompt.m_Messages,
                      std::vector<std::string>{"Increment size is less tha 1e-6. Defaulting to 1 increment."});
    }
}

TEST(SolverTest, IntervalRecordsSpanConsecutiveLevels)
{
    auto model = CCapacityModelBuilder()
                     .CodeBased(AnalysisOptions::EC7)
                     .Undrained("Clay", 40e3f, 80e3f)
                     .Drained("Sand", 32.0f)
                     .Datum(AnalysisOptions::ELEVATION)
                     .Profile("Borehole")
                     .Layer(5.0f, "Clay")
                     .Layer(-1.0f, "Sand")
                     .PileTop(-1.0f) // head 1 m above the ground
                     .SingleLength(9.0f)
                     .Build();
    CSolver solver(nullptr, true);
    solver.GetInputData(model.get());
    solver.SetSoilProfile(0);
    solver.SetDepthArray();
    CRecordingProgress progress;
    progress.Restart(40);
    solver.SetMatArray(&progress);

    ASSERT_EQ(solver.m_DepthArray, (std::vector<float>{6.0f, 5.0f, -1.0f, -3.0f}));
    ASSERT_EQ(solver.m_MatArray.size(), 3u);
    const int layers[] = {-1, 0, 1}; // above the ground, clay, sand
    const float thicknesses[] = {1.0f, 6.0f, 2.0f};
    for (std::size_t k = 0; k < solver.m_MatArray.size(); ++k) {
        SCOPED_TRACE(k);
        const CMaterialLayer& r = solver.m_MatArray[k];
        EXPECT_EQ(r.m_fTopLevel, solver.m_DepthArray[k]);
        EXPECT_EQ(r.m_fBottomLevel, solver.m_DepthArray[k + 1]);
        EXPECT_FLOAT_EQ(r.m_fThickness, thicknesses[k]);
        EXPECT_EQ(r.m_iLayer, layers[k]);
        EXPECT_EQ(r.m_fNqBottom, -100.0f);
        EXPECT_EQ(r.m_AkTop_F, (std::vector<double>{-100.0, -100.0})); // two material factor sets under EC7
        EXPECT_EQ(r.m_IntSF_F.size(), 2u);
    }
    EXPECT_TRUE(progress.m_bReadFirst);
    EXPECT_EQ(progress.m_Positions, (std::vector<int>{40, 41, 42}));
}

TEST(SolverTest, FindMaterialLayerTakesTheLayerHoldingTheWholeInterval)
{
    auto model = ClayModelData(AnalysisOptions::DEPTH).Drained("Sand", 30.0f).Build();
    model->m_Stages[0].m_SoilProfiles[0].GetLayersArray().push_back(PileGeoLayer());
    model->m_Stages[0].m_SoilProfiles[0][1].SetTopLevel(5.0f);
    CSolver solver(nullptr, true);
    solver.GetInputData(model.get());
    struct Row
    {
        float m_Top, m_Bottom;
        int m_iLayer;
    };
    // Depth datum: clay from 0, the second layer from 5 on without end.
    const Row rows[] = {
        {-2.0f, 0.0f, -1}, // above the first layer
        {0.0f, 5.0f, 0},   {1.0f, 3.0f, 0},  {5.0f, 9.0f, 1},
        {40.0f, 50.0f, 1}, {3.0f, 7.0f, -1}, // across a layer boundary: in no single layer
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.m_Top) + " to " + std::to_string(row.m_Bottom));
        EXPECT_EQ(solver.FindMaterialLayer(row.m_Top, row.m_Bottom), row.m_iLayer);
    }
}

TEST(SolverTest, SolveFillsEverySectionAndKeepsProgressAbsolute)
{
    auto model =
        ClayModelData(AnalysisOptions::DEPTH).AddSection(0.9f).AddSection(1.2f).LengthRange(10.0f, 20.0f, 2).Build();
    // Results of an earlier run in the first section are replaced.
    auto& sections = model->m_StageResults[0].m_SoilProfileResults[0].GetSectionResultArray();
    sections.resize(1);
    sections[0].GetLoadResultArray().resize(7);

    CSolver solver(nullptr, false);
    solver.GetInputData(model.get());
    solver.SetProgressBarSize(false);
    CRecordingProgress progress;
    progress.Restart(300);
    solver.SetSoilProfile(0);
    solver.SetDepthArray();
    solver.SetMatArray(nullptr);
    const CAnalCheckResult result = solver.Solve(&progress);

    EXPECT_EQ(result.m_nErrors, 0);
    EXPECT_EQ(result.m_nWarnings, 0);
    ASSERT_EQ(sections.size(), 3u);
    const int records = static_cast<int>(solver.m_MatArray.size());
    ASSERT_EQ(records, 3); // 0, 10, 15, 20
    for (const CSectionResult& section : sections) {
        // One result at the toe of every length, in level order.
        std::vector<float> depths;
        for (const CLoadResult& level : section.GetLoadResultArray()) {
            depths.push_back(level.m_Depth);
            // One entry per material factor set in every per-set list, as the stored record requires.
            EXPECT_EQ(level.NumFactorSets, 1);
            EXPECT_EQ(level.BoltonIterationSets.size(), 1u);
            EXPECT_EQ(level.IntNegSFSets.size(), 1u);
            EXPECT_EQ(level.Nq_starSets.size(), 1u);
        }
        EXPECT_EQ(depths, (std::vector<float>{10.0f, 15.0f, 20.0f}));
    }
    // Read first, then one absolute position per section and interval up to the solver's share: 95 over
    // 3 sections of 3 intervals, step n at 300 + 95 n / 9 truncated.
    EXPECT_TRUE(progress.m_bReadFirst);
    const std::vector<int> steps{310, 321, 331, 342, 352, 363, 373, 384, 395};
    EXPECT_TRUE(InOrder(progress.m_Positions, steps)) << ::testing::PrintToString(progress.m_Positions);

    // With settlement following, the share is 45; without a control nothing is read or set.
    solver.SetProgressBarSize(true);
    EXPECT_EQ(solver.m_iProgressBarSize, 45);
    progress.Restart(0);
    solver.Solve(nullptr);
    EXPECT_EQ(progress.m_iReads, 0);
    EXPECT_TRUE(progress.m_Positions.empty());
}

TEST(SolverTest, WarningsOfEarlierProfilesStayAndNumberingContinues)
{
    // IS 2911 with the critical depth at the ground surface, where no vertical effective stress acts:
    // every cross-section of every profile is warned about.
    CCapacityModelBuilder builder;
    builder.CodeBased(AnalysisOptions::IS2911)
        .AddSection(0.9f)
        .Undrained("Clay", 40e3f, 80e3f)
        .Profile("North")
        .Layer(0.0f, "Clay")
        .Profile("South")
        .Layer(0.0f, "Clay");
    auto& code = dynamic_cast<CIS_2911&>(builder.DesignCode());
    code.SetUseNumDiainCriticalDepth(false);
    code.SetCriticalDepth(0.0);
    auto model = builder.Build();

    CSolver solver(nullptr, true);
    solver.GetInputData(model.get());
    const CAnalCheckResult first = SolveProfile(solver, 0);
    const CAnalCheckResult second = SolveProfile(solver, 1);

    const auto warning = [](int number, int profile, int section) {
        return std::to_string(number) +
               ". The vertical effective stress at critical depth is nearly zero for soil profile " +
               std::to_string(profile) + " and pile cross section " + std::to_string(section) +
               ". Please check the soil profile and cross section data.\r\n";
    };
    EXPECT_EQ(first.m_nWarnings, 2);
    EXPECT_EQ(first.m_strWarnings, warning(1, 1, 1) + warning(2, 1, 2));
    EXPECT_EQ(second.m_nWarnings, 4);
    EXPECT_EQ(second.m_strWarnings, first.m_strWarnings + warning(3, 2, 1) + warning(4, 2, 2));
    EXPECT_EQ(second.m_nErrors, 0);
    EXPECT_EQ(second.m_strErrors, "");
    // Every later Solve returns the same collection.
    EXPECT_EQ(solver.Solve(nullptr), second);
}

// The first interval in soil below the pile head (depth datum), or -1.
int FirstAdding(const CSolver& solver, double head)
{
    for (std::size_t k = 0; k < solver.m_MatArray.size(); ++k) {
        const CMaterialLayer& r = solver.m_MatArray[k];
        if (r.m_iLayer != -1 && -r.m_fBottomLevel < -head - 1e-6)
            return static_cast<int>(k);
    }
    return -1;
}

// ---- The shaft friction totals of a run ----

struct TotalsCase
{
    const char* m_Note;
    bool m_bEurocode; // EC7 (two material factor sets) or working load
    bool m_bHollow;
    float m_fPileTop; // m below ground; negative above it
};

// The friction a run holds at each interval is that of every interval in soil below the pile head,
// from the head down to the interval's bottom, added one after the other in that order, for the
// last cross-section as for the first; intervals above the ground hold none. The intervals above
// the head, above the ground and in a layer of downdrag show that each kind is counted where it
// belongs and nowhere else.
TEST(SolverTest, RunTotalsAreTheIntervalFrictionsAddedFromTheHeadDown)
{
    const TotalsCase cases[] = {
        {"working load, head 1.5 m above ground", false, false, -1.5f},
        {"working load, head at ground level", false, false, 0.0f},
        {"EC7, head 2 m below ground", true, false, 2.0f},
        {"EC7, open section, head 1 m above ground", true, true, -1.0f},
    };
    for (const TotalsCase& c : cases) {
        SCOPED_TRACE(c.m_Note);
        CCapacityModelBuilder builder;
        if (c.m_bEurocode)
            builder.CodeBased(AnalysisOptions::EC7);
        if (c.m_bHollow)
            builder.HollowCircular(0.9f, 0.03f).AddSection(1.1f, 0.03f);
        else
            builder.SolidCircular(0.6f).AddSection(0.9f);
        auto model = builder.PileTop(c.m_fPileTop)
                         .LengthRange(4.0f, 16.0f, 4)
                         .Undrained("Soft clay", 15e3f, 15e3f)
                         .Drained("Sand", 32.0f)
                         .Undrained("Stiff clay", 60e3f, 60e3f)
                         .Profile("Borehole")
                         .Layer(0.0f, "Soft clay", false) // downdrag
                         .Layer(3.0f, "Sand")
                         .Layer(9.0f, "Stiff clay")
                         .Groundwater({{1.0, 0.0}, {40.0, 390e3}})
                         .Build();
        CSolver solver(nullptr, true);
        solver.GetInputData(model.get());
        SolveProfile(solver, 0);
        const int section = static_cast<int>(model->m_PileGeometry.GetPileDimArray().size()) - 1;
        const std::size_t sets = static_cast<std::size_t>(model->m_AnalysisOptions.GetNumMaterialDesignFactorSets());
        ASSERT_EQ(sets, c.m_bEurocode ? 2u : 1u);
        const double head = solver.GetPileHeadLevel();
        const CSoilProfile& profile = model->m_Stages[0].m_SoilProfiles[0];

        // Interval records with every friction total at 0: the sums so far, and what an interval above
        // the ground holds.
        const auto noFriction = [sets]() {
            CMaterialLayer r(static_cast<int>(sets));
            for (const auto total :
                 {&CMaterialLayer::m_fFrictionPerPerimeter, &CMaterialLayer::m_fTotalSF, &CMaterialLayer::m_fIntSF,
                  &CMaterialLayer::m_fExtSF, &CMaterialLayer::m_fIntNegSF, &CMaterialLayer::m_fExtNegSF})
                r.*total = 0.0f;
            return r;
        };
        CMaterialLayer expected = noFriction();
        const CMaterialLayer none = noFriction();
        const int firstAdding = FirstAdding(solver, head);
        bool added[2] = {false, false}; // positive and negative friction met
        for (int k = 0; k < static_cast<int>(solver.m_MatArray.size()); ++k) {
            const CMaterialLayer& r = solver.m_MatArray[static_cast<std::size_t>(k)];
            SCOPED_TRACE(testing::Message() << "interval " << k << " bottom " << r.m_fBottomLevel);
            const bool inSoil = r.m_iLayer != -1;
            if (inSoil && -r.m_fBottomLevel < -head - 1e-6) {
                const bool negative = profile[r.m_iLayer].IsSFPositive() == 0;
                added[negative ? 1 : 0] = true;
                const float internal = solver.GetSkinFriction_Int(section, k, negative, false, -1);
                const float external = solver.GetSkinFriction_Ext(section, k, negative, false, -1);
                const float perPerimeter = solver.GetFrictionPerUnitPerimeter(section, k, negative, false, -1);
                if (negative) {
                    expected.m_fFrictionPerPerimeter -= perPerimeter;
                    expected.m_fIntNegSF += internal;
                    expected.m_fExtNegSF += external;
                } else {
                    expected.m_fFrictionPerPerimeter += perPerimeter;
                    expected.m_fIntSF += internal;
                    expected.m_fExtSF += external;
                    expected.m_fTotalSF += internal + external;
                }
                for (std::size_t f = 0; f < sets; ++f) {
                    const int set = static_cast<int>(f);
                    (negative ? expected.m_IntNegSF_F : expected.m_IntSF_F)[f] +=
                        solver.GetSkinFriction_Int(section, k, negative, true, set);
                    (negative ? expected.m_ExtNegSF_F : expected.m_ExtSF_F)[f] +=
                        solver.GetSkinFriction_Ext(section, k, negative, true, set);
                }
            }
            // Exactly: the same additions in the same order.
            const CMaterialLayer& held = inSoil ? expected : none;
            EXPECT_EQ(r.m_fFrictionPerPerimeter, held.m_fFrictionPerPerimeter);
            EXPECT_EQ(r.m_fTotalSF, held.m_fTotalSF);
            EXPECT_EQ(r.m_fIntSF, held.m_fIntSF);
            EXPECT_EQ(r.m_fExtSF, held.m_fExtSF);
            EXPECT_EQ(r.m_fIntNegSF, held.m_fIntNegSF);
            EXPECT_EQ(r.m_fExtNegSF, held.m_fExtNegSF);
            EXPECT_EQ(r.m_IntSF_F, held.m_IntSF_F);
            EXPECT_EQ(r.m_ExtSF_F, held.m_ExtSF_F);
            EXPECT_EQ(r.m_IntNegSF_F, held.m_IntNegSF_F);
            EXPECT_EQ(r.m_ExtNegSF_F, held.m_ExtNegSF_F);
            // The total of the interval above, once an interval below the first has added friction.
            const bool aboveCounts = inSoil && firstAdding != -1 && k >= std::max(firstAdding, 1);
            EXPECT_EQ(r.m_fFrictionPerPerimeterAbove,
                      aboveCounts ? solver.m_MatArray[static_cast<std::size_t>(k - 1)].m_fFrictionPerPerimeter : 0.0f);
        }
        EXPECT_TRUE(added[0] && added[1]) << "both kinds of friction are met";
        EXPECT_EQ(c.m_bHollow, solver.m_MatArray.back().m_fIntSF > 0.0f);
    }
}

TEST(SolverTest, RecordsAtAToeKeepTheBoltonRecordAndCopiesCarryTheRunState)
{
    auto model = ClayModelData(AnalysisOptions::DEPTH).Build();
    model->m_BoltonPairs = {{28.0, 41.5}, {29.0, 43.0}}; // as the Bolton end-bearing step leaves it
    CSolver solver(nullptr, true);
    solver.GetInputData(model.get());
    SolveProfile(solver, 0);
    ASSERT_FALSE(solver.m_MatArray.empty());
    for (const CMaterialLayer& r : solver.m_MatArray) {
        SCOPED_TRACE(r.m_fBottomLevel);
        const bool toe = r.m_fBottomLevel == solver.m_PileBaseLevels.back();
        using Pairs = std::vector<std::pair<double, double>>;
        EXPECT_EQ(r.m_BoltonBottom, toe ? model->m_BoltonPairs : Pairs());
        EXPECT_EQ(r.m_BoltonTop_F.size(), toe ? 1u : 0u);
    }

    solver.AddWarning("kept\r\n");
    CSolver copy(solver);
    EXPECT_EQ(copy.m_pPileData, model.get());
    EXPECT_EQ(copy.m_DepthArray, solver.m_DepthArray);
    EXPECT_EQ(copy.m_MatArray, solver.m_MatArray);
    EXPECT_EQ(copy.m_CheckResult, solver.m_CheckResult);
    CSolver assigned(nullptr, false);
    assigned = solver;
    EXPECT_EQ(assigned.m_MatArray, solver.m_MatArray);
    EXPECT_TRUE(assigned.m_bSilent);
}

} // namespace
