// The automation input methods of static loads: new rows and their names, what each setter keeps, and the load factors.
#include "tests/app/automation/core/AutomationInputFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace AutomationInputTest;

// Stage 0 of the full model: "Dead load" (0.5 m, 1200 kN), "Live load" (0.5 m, 400 kN) and "Drag"
// (6 m, -50 kN), each with a prescribed displacement of 2 mm and factors of two action sets away
// from 1.
class AutomationInputLoadsTest : public CAutomationInputFixture
{
protected:
    CPileSoilInterfaceData& Row(int load)
    {
        return Model().m_Stages.at(0).m_AppliedLoads.at(static_cast<std::size_t>(load - 1));
    }
    const std::vector<double> kUnfactored{1.0, 1.0}; // two action sets under EC7 with the UK annex
};

TEST_F(AutomationInputLoadsTest, NewLoadsAreNamedAndUnfactored)
{
    ASSERT_EQ(m_Object.AddStaticLoad(0, 2.5e5, 1.25), 0);
    ASSERT_EQ(m_Object.AddNamedStaticLoad(0, "Poussée – vent", -3.0e4, 0.004, 7.5), 0);
    ASSERT_EQ(m_Object.AddNamedStaticLoad(0, "", 1.0, 0.0, 2.0), 0);
    short count = 0;
    ASSERT_EQ(m_Object.GetNumStaticLoads(0, count), 0);
    ASSERT_EQ(count, 6);

    std::string name;
    double load = 0.0, displacement = -1.0, level = 0.0;
    ASSERT_EQ(m_Object.GetNamedStaticLoad(0, 4, name, load, displacement, level), 0);
    EXPECT_EQ(name, "Applied Load/Disp #");
    EXPECT_EQ((std::vector<double>{load, displacement, level}), (std::vector<double>{2.5e5, 0.0, 1.25}));
    ASSERT_EQ(m_Object.GetNamedStaticLoad(0, 5, name, load, displacement, level), 0);
    EXPECT_EQ(name, "Poussée – vent");
    EXPECT_EQ((std::vector<double>{load, displacement, level}), (std::vector<double>{-3.0e4, 0.004, 7.5}));
    EXPECT_EQ(Row(6).Name(), "Applied Load/Disp #") << "an empty name gives the usual one";
    for (const int load : {4, 5, 6})
        EXPECT_EQ(Row(load).GetLoadFactorVector(), kUnfactored) << "load " << load;
    EXPECT_EQ(Model().m_Stages[1].m_AppliedLoads.size(), 3u) << "the other stage keeps its loads";
}

TEST_F(AutomationInputLoadsTest, SetStaticLoadKeepsTheDisplacementAndResetsTheFactors)
{
    ASSERT_NE(Row(2).GetLoadFactorVector(), kUnfactored);
    ASSERT_EQ(m_Object.SetStaticLoad(0, 2, 4.5e5, 0.75), 0);
    double load = 0.0, level = 0.0;
    ASSERT_EQ(m_Object.GetStaticLoad(0, 2, load, level), 0);
    EXPECT_EQ(load, 4.5e5);
    EXPECT_EQ(level, 0.75);
    EXPECT_EQ(Row(2).GetPrescribedSoilDisplacement(), 0.002);
    EXPECT_EQ(Row(2).Name(), "Live load");
    EXPECT_EQ(Row(2).GetLoadFactorVector(), kUnfactored);

    ASSERT_EQ(m_Object.SetNamedStaticLoad(0, 3, "Frottement négatif", -6.0e4, 0.0035, 6.5), 0);
    std::string name;
    double displacement = 0.0;
    ASSERT_EQ(m_Object.GetNamedStaticLoad(0, 3, name, load, displacement, level), 0);
    EXPECT_EQ(name, "Frottement négatif");
    EXPECT_EQ((std::vector<double>{load, displacement, level}), (std::vector<double>{-6.0e4, 0.0035, 6.5}));
    EXPECT_EQ(Row(3).GetLoadFactorVector(), kUnfactored);
    EXPECT_NE(Row(1).GetLoadFactorVector(), kUnfactored) << "other loads keep their factors";
}

TEST_F(AutomationInputLoadsTest, DeletedLoadsLeaveTheirPlaces)
{
    ASSERT_EQ(m_Object.DeleteStaticLoad(0, 1), 0);
    EXPECT_EQ(Row(1).Name(), "Live load");
    ASSERT_EQ(m_Object.DeleteStaticLoad(0, 2), 0);
    short count = 0;
    ASSERT_EQ(m_Object.GetNumStaticLoads(0, count), 0);
    EXPECT_EQ(count, 1);
    ExpectRefused([&] { return m_Object.DeleteStaticLoad(0, 2); }, "load 2 out of range 1..1");
}

// A load, displacement or level that is not finite was stored as the client sent it; the data
// check found it only at the next run, if at all.
TEST_F(AutomationInputLoadsTest, ALoadDisplacementOrLevelThatIsNotFiniteIsRefused)
{
    const double nan = std::nan("");
    ExpectRefused([&] { return m_Object.AddStaticLoad(0, nan, 1.0); }, "nan is not a finite number");
    ExpectRefused([&] { return m_Object.AddNamedStaticLoad(0, "X", 1.0, HUGE_VAL, 1.0); },
                  "inf is not a finite number");
    ExpectRefused([&] { return m_Object.SetStaticLoad(0, 1, 1000.0, -HUGE_VAL); }, "-inf is not a finite number");
    ExpectRefused([&] { return m_Object.SetNamedStaticLoad(0, 2, "Y", nan, 0.0, 0.5); }, "is not a finite number");
    EXPECT_EQ(Row(2).Name(), "Live load");
    // The groundwater's points, doubles too.
    ExpectRefused([&] { return m_Object.AddWaterPoint(0, 1, 3.0, HUGE_VAL); }, "inf is not a finite number");
    ExpectRefused([&] { return m_Object.SetWaterPoint(0, 1, 2, std::nan(""), 10e3); }, "nan is not a finite number");
}

} // namespace
