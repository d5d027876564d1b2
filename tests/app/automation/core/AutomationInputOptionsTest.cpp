// The automation input methods of counts and analysis options: round trips, the switches' mappings, the refused values and the design code's factor sets.
#include "tests/app/automation/core/AutomationInputFixture.h"

#include "engine/design/IS_2911.h"
#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace AutomationInputTest;

class AutomationInputOptionsTest : public CAutomationInputFixture
{};

TEST_F(AutomationInputOptionsTest, CountsAreTheSizesOfTheModelsLists)
{
    // The full model: 2 stages, each of 2 soil profiles of 3 layers and 2 groundwater profiles;
    // 2 materials of each kind.
    struct Row
    {
        const char* note;
        std::function<short(short&)> get;
        short expected;
    };
    const Row rows[] = {
        {"stages", [&](short& n) { return m_Object.GetNumStages(n); }, 2},
        {"soil profiles", [&](short& n) { return m_Object.GetNumSoilProfiles(1, n); }, 2},
        {"drained", [&](short& n) { return m_Object.GetNumDrainedMaterials(n); }, 2},
        {"undrained", [&](short& n) { return m_Object.GetNumUndrainedMaterials(n); }, 2},
        {"groundwater", [&](short& n) { return m_Object.GetNumGroundwaterProfiles(0, n); }, 2},
        {"layers", [&](short& n) { return m_Object.GetNumLayers(0, 2, n); }, 3},
        {"calculate capacity", [&](short& n) { return m_Object.GetCalcCapacity(n); }, 1},
        {"calculate settlements", [&](short& n) { return m_Object.GetCalcSettlements(n); }, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        short count = -7;
        EXPECT_EQ(row.get(count), 0) << m_Object.LastError();
        EXPECT_EQ(count, row.expected);
    }
}

TEST_F(AutomationInputOptionsTest, EveryOptionPairRoundTrips)
{
    ExpectRoundTrips<short>({
        {"ProfileGroundwater", [&](short v) { return m_Object.SetProfileGroundwater(0, 1, v); },
         [&](short& v) { return m_Object.GetProfileGroundwater(0, 1, v); }, 2, 2},
        {"IncrementType", [&](short v) { return m_Object.SetIncrementType(v); },
         [&](short& v) { return m_Object.GetIncrementType(v); }, 2, 2},
        {"NumberInc", [&](short v) { return m_Object.SetNumberInc(v); },
         [&](short& v) { return m_Object.GetNumberInc(v); }, 7, 7},
        {"SettlementMethod", [&](short v) { return m_Object.SetSettlementMethod(v); },
         [&](short& v) { return m_Object.GetSettlementMethod(v); }, 0, 0},
        {"SettlementIncrementType", [&](short v) { return m_Object.SetSettlementIncrementType(v); },
         [&](short& v) { return m_Object.GetSettlementIncrementType(v); }, 2, 2},
        {"NumLoadInc", [&](short v) { return m_Object.SetNumLoadInc(v); },
         [&](short& v) { return m_Object.GetNumLoadInc(v); }, 9, 9},
        {"NumPileElements", [&](short v) { return m_Object.SetNumPileElements(v); },
         [&](short& v) { return m_Object.GetNumPileElements(v); }, 40, 40},
        {"IncludeSoilAboveBase", [&](short v) { return m_Object.SetIncludeSoilAboveBase(v); },
         [&](short& v) { return m_Object.GetIncludeSoilAboveBase(v); }, 1, 1},
        {"OutputFreq", [&](short v) { return m_Object.SetOutputFreq(v); },
         [&](short& v) { return m_Object.GetOutputFreq(v); }, 3, 3},
        {"DesignCode", [&](short v) { return m_Object.SetDesignCode(v); },
         [&](short& v) { return m_Object.GetDesignCode(v); }, 2, 2},
        {"CalcMethod", [&](short v) { return m_Object.SetCalcMethod(v); },
         [&](short& v) { return m_Object.GetCalcMethod(v); }, 1, 1},
        {"Datum", [&](short v) { return m_Object.SetDatum(v); }, [&](short& v) { return m_Object.GetDatum(v); }, 1, 1},
    });
    ExpectRoundTrips<double>({
        {"IncSize", [&](double v) { return m_Object.SetIncSize(v); }, [&](double& v) { return m_Object.GetIncSize(v); },
         0.1, AsFloat(0.1)},
        {"PileTopPosition", [&](double v) { return m_Object.SetPileTopPosition(v); },
         [&](double& v) { return m_Object.GetPileTopPosition(v); }, -1.3, AsFloat(-1.3)},
        {"YoungsModulusBelowToe", [&](double v) { return m_Object.SetYoungsModulusBelowToe(v); },
         [&](double& v) { return m_Object.GetYoungsModulusBelowToe(v); }, 7.1e7, AsFloat(7.1e7)},
        {"YoungsModulusAboveToe", [&](double v) { return m_Object.SetYoungsModulusAboveToe(v); },
         [&](double& v) { return m_Object.GetYoungsModulusAboveToe(v); }, 2.3e7, AsFloat(2.3e7)},
        {"RigidBoundaryLevel", [&](double v) { return m_Object.SetRigidBoundaryLevel(v); },
         [&](double& v) { return m_Object.GetRigidBoundaryLevel(v); }, 55.1, AsFloat(55.1)},
        {"PoissonRatioSoil", [&](double v) { return m_Object.SetPoissonRatioSoil(v); },
         [&](double& v) { return m_Object.GetPoissonRatioSoil(v); }, 0.1, AsFloat(0.1)},
    });
    // The float's double, not the double the client sent.
    double poisson = 0.0;
    ASSERT_EQ(m_Object.GetPoissonRatioSoil(poisson), 0);
    EXPECT_NE(poisson, 0.1);
    EXPECT_EQ(poisson, static_cast<double>(0.1f));
}

TEST_F(AutomationInputOptionsTest, SwitchesMapTheClientsValuesToTheStoredOnes)
{
    struct Row
    {
        const char* note;
        std::function<short()> set;
        std::function<int()> stored;
        int expected;
    };
    const PileGeometry& pile = Model().m_PileGeometry;
    const AnalysisOptions& options = Model().m_AnalysisOptions;
    const Row rows[] = {
        {"increment type 2 is by size", [&] { return m_Object.SetIncrementType(2); },
         [&] { return int(pile.GetIncType()); }, PileGeometry::INC_SIZE},
        {"increment type 1 is by number", [&] { return m_Object.SetIncrementType(1); },
         [&] { return int(pile.GetIncType()); }, PileGeometry::NUM_INC},
        {"settlement method 1 is t-z", [&] { return m_Object.SetSettlementMethod(1); },
         [&] { return int(options.GetSettlementCalcMethod()); }, AnalysisOptions::T_Z},
        {"settlement method 0 is Mindlin", [&] { return m_Object.SetSettlementMethod(0); },
         [&] { return int(options.GetSettlementCalcMethod()); }, AnalysisOptions::ELASTIC_PLASTIC},
        {"datum 1 stores the level datum", [&] { return m_Object.SetDatum(1); },
         [&] { return int(options.GetDatum()); }, AnalysisOptions::ELEVATION},
        {"datum 0 stores the depth datum", [&] { return m_Object.SetDatum(0); },
         [&] { return int(options.GetDatum()); }, AnalysisOptions::DEPTH},
        {"include soil above base 1 is on", [&] { return m_Object.SetIncludeSoilAboveBase(1); },
         [&] { return int(options.GetIncludeSoilAboveBase()); }, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        EXPECT_EQ(row.set(), 0) << m_Object.LastError();
        EXPECT_EQ(row.stored(), row.expected);
    }
    // Any datum but depth reads as the level datum.
    Model().m_AnalysisOptions.SetDatum(AnalysisOptions::USER_DEF);
    short datum = -1;
    ASSERT_EQ(m_Object.GetDatum(datum), 0);
    EXPECT_EQ(datum, 1);
}

TEST_F(AutomationInputOptionsTest, ValuesOutsideTheirChoicesAreRefusedAndChangeNothing)
{
    struct Row
    {
        const char* note;
        std::function<short()> call;
        const char* reason;
    };
    const Row rows[] = {
        // Counts that size lists or divide the result readers.
        {"no cross-sections", [&] { return m_Object.SetNumCrossSections(0); },
         "number of cross-sections 0 must be at least 1"},
        {"negative increments", [&] { return m_Object.SetNumberInc(-1); },
         "number of increments -1 must be at least 1"},
        {"no load increments", [&] { return m_Object.SetNumLoadInc(0); },
         "number of load increments 0 must be at least 1"},
        {"no pile elements", [&] { return m_Object.SetNumPileElements(0); },
         "number of pile elements 0 must be at least 1"},
        {"more pile elements than the analysis takes", [&] { return m_Object.SetNumPileElements(1001); },
         "number of pile elements 1001 out of range 1..1000"},
        {"negative output frequency", [&] { return m_Object.SetOutputFreq(-1); },
         "output frequency -1 must be at least 1"},
        // Choices.
        {"calculation method 5", [&] { return m_Object.SetCalcMethod(5); }, "calculation method 5"},
        {"calculation method -1", [&] { return m_Object.SetCalcMethod(-1); }, "calculation method -1"},
        {"design code 7", [&] { return m_Object.SetDesignCode(7); }, "design code 7"},
        {"datum 2", [&] { return m_Object.SetDatum(2); }, "datum 2"},
        {"settlement increment type 3", [&] { return m_Object.SetSettlementIncrementType(3); },
         "settlement increment type 3"},
        // Values outside the range the settlement pane and the length page hold.
        {"Poisson's ratio 1e300", [&] { return m_Object.SetPoissonRatioSoil(1e300); },
         "Poisson's ratio of soil 1e+300 out of range: Enter a value from 0 to 0.5."},
        {"increment size infinity", [&] { return m_Object.SetIncSize(std::numeric_limits<double>::infinity()); },
         "length increment inf is not a finite number"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        ExpectRefused(row.call, row.reason);
    }
    EXPECT_EQ(m_Object.SetNumPileElements(1000), 0) << "the most the analysis takes";
    // A stored settlement increment type outside the three is not passed on as if it were one.
    Model().m_AnalysisOptions.SetIncType(static_cast<AnalysisOptions::INC_TYPE>(7));
    short type = 5;
    EXPECT_EQ(m_Object.GetSettlementIncrementType(type), -1);
    EXPECT_EQ(type, 5);
}

TEST_F(AutomationInputOptionsTest, ADesignCodeOfItsOwnResetsBothFactorSetListsAndTheSameCodeKeepsThem)
{
    // The full model is code based under EC7 with the UK annex: two sets, factors away from 1.
    CPileData& model = Model();
    ASSERT_EQ(model.GetNumMaterialFactorSets(), 2);
    ASSERT_EQ(model.m_UndrainedMaterials[0].GetQsFactorArraySize(), 2);
    const CSnapshot before = Snapshot();
    EXPECT_EQ(m_Object.SetDesignCode(AnalysisOptions::EC7_UK), 0);
    EXPECT_TRUE(Snapshot() == before) << "the same code keeps the factor sets";

    // IS 2911 has one set of each: the lists hold one factor of 1.0.
    EXPECT_EQ(m_Object.SetDesignCode(AnalysisOptions::IS2911), 0);
    EXPECT_EQ(model.m_AnalysisOptions.GetDesCode(), AnalysisOptions::IS2911);
    EXPECT_NE(dynamic_cast<CIS_2911*>(model.m_AnalysisOptions.m_pDesignCode.get()), nullptr);
    for (const PileUndrainedMaterial& material : model.m_UndrainedMaterials) {
        EXPECT_EQ(material.GetQsFactorArraySize(), 1);
        EXPECT_EQ(material.GetQbFactorArraySize(), 1);
        EXPECT_EQ(material.GetNcFactorArraySize(), 1);
        EXPECT_EQ(material.GetNcFactor(0), 1.0f);
    }
    for (const PileDrainedMaterial& material : model.m_DrainedMaterials) {
        EXPECT_EQ(material.GetNqFactorArraySize(), 1);
        EXPECT_EQ(material.GetQsFactor(0), 1.0f);
    }
    for (const CStageData& stage : model.m_Stages)
        for (const CPileSoilInterfaceData& row : stage.m_AppliedLoads)
            EXPECT_EQ(row.GetLoadFactorVector(), std::vector<double>{1.0});
}

TEST_F(AutomationInputOptionsTest, TheDesignCodeIsSetOnlyUnderTheCodeBasedMethod)
{
    // The engine keeps the code of another method: a success would tell the client a code that
    // is not in force.
    ASSERT_EQ(m_Object.SetCalcMethod(AnalysisOptions::WORKING_LOAD), 0);
    ExpectRefused([&] { return m_Object.SetDesignCode(AnalysisOptions::IS2911); }, "code-based");
    // Leaving the code-based method the code became a new model's (EC7, one profile of tests where
    // the full model counts two), as the files keep it: its own code answers 0, the code it had is
    // refused.
    short code = -1;
    ASSERT_EQ(m_Object.GetDesignCode(code), 0);
    EXPECT_EQ(code, AnalysisOptions::EC7);
    EXPECT_EQ(Model().m_AnalysisOptions.GetNumProfiles(), 1);
    EXPECT_EQ(m_Object.SetDesignCode(AnalysisOptions::EC7), 0);
    ExpectRefused([&] { return m_Object.SetDesignCode(AnalysisOptions::EC7_UK); }, "code-based");
}

TEST_F(AutomationInputOptionsTest, PileLengthsAreTheLengthsTheResultsAreStoredBy)
{
    struct Row
    {
        const char* note;
        std::function<PileTest::CCapacityModelBuilder&(PileTest::CCapacityModelBuilder&)> lengths;
        short expected;
    };
    // 10 to 20 m: by 5 increments 10, 12, 14, 16, 18, 20; by 3 m 10, 13, 16, 19.
    const Row rows[] = {{"5 increments", [](auto& b) -> auto& {return b.LengthRange(10.0f, 20.0f, 5);
}
, 6
}
, {"increment size 3 m", [](auto& b) -> auto& {return b.LengthRangeBySize(10.0f, 20.0f, 3.0f);
}
, 4
}
, {"profile off", [](auto& b) -> auto& {return b.SingleLength(15.0f);
}
, 1
}
,
}
;
for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    PileTest::CCapacityModelBuilder builder;
    Model().m_PileGeometry = row.lengths(builder).Build()->m_PileGeometry;
    short count = -1;
    EXPECT_EQ(m_Object.GetNumPileLengths(count), 0) << m_Object.LastError();
    EXPECT_EQ(count, row.expected);
}
}

} // namespace
