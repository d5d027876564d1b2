// Test fixture of the automation input methods: an automation object holding a new document filled with the full model.
#pragma once

#include "app/automation/core/AutomationHeadlessHost.h"
#include "app/automation/core/AutomationObject.h"
#include "app/document/PileAppState.h"
#include "app/document/PileDoc.h"
#include "app/document/UsageLog.h"
#include "tests/common/FullModel.h"
#include "tests/common/ModelFile.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace AutomationInputTest {

// One Set/Get pair: set writes the value, get reads it back into the given output, expected is
// what the read gives (the value itself, or its float's double for a member held as a float).
template <class T>
struct CRoundTrip
{
    const char* m_sName;
    std::function<short(T)> m_Set;
    std::function<short(T&)> m_Get;
    T m_Value;
    T m_Expected;
};

// The full model of the test helpers: code based under EC7 with the UK annex (two material and
// two action factor sets), a solid circular pile of two stepped sections, lengths over a range,
// two undrained and two drained materials, two stages of two soil profiles (three layers each),
// two groundwater profiles of two points and three loads, and results.
class CAutomationInputFixture : public ::testing::Test
{
protected:
    CAutomationInputFixture()
    {
        m_State.m_bAutomationServer = true;
        EXPECT_EQ(m_Object.New("model"), 0);
        PileTest::FillFullModel(Model());
    }

    // The whole model: its file (which leaves the cross-sections to the shell's own module) and
    // the cross-sections. Equal before and after a call that changed nothing.
    struct CSnapshot
    {
        std::string m_File;
        std::vector<CPileCrossSectionDim> m_Sections;
        bool operator==(const CSnapshot&) const = default;
    };

    CPileData& Model() { return m_Object.GetDocument()->m_PileData; }
    CSnapshot Snapshot()
    {
        return {PileTest::WriteModelFile(Model(), false), Model().m_PileGeometry.GetPileDimArray()};
    }

    // Every row's value goes in and comes back as expected.
    template <class T>
    void ExpectRoundTrips(const std::vector<CRoundTrip<T>>& rows)
    {
        for (const CRoundTrip<T>& row : rows) {
            SCOPED_TRACE(row.m_sName);
            T read{};
            ASSERT_EQ(row.m_Get(read), 0) << m_Object.LastError();
            ASSERT_NE(read, row.m_Value) << "the row's value must differ from the model's";
            ASSERT_EQ(row.m_Set(row.m_Value), 0) << m_Object.LastError();
            ASSERT_EQ(row.m_Get(read), 0) << m_Object.LastError();
            EXPECT_EQ(read, row.m_Expected);
        }
    }

    // The call fails with a reason holding `reason` and leaves the model as it was.
    void ExpectRefused(const std::function<short()>& call, const std::string& reason)
    {
        const CSnapshot before = Snapshot();
        EXPECT_EQ(call(), -1);
        EXPECT_NE(m_Object.LastError().find(reason), std::string::npos) << m_Object.LastError();
        EXPECT_TRUE(Snapshot() == before) << "a refused call changed the model";
    }

    KelmTest::CKelmTestEnvironment m_Environment;
    CPileAppState m_State;
    CLocalUsageLog m_Usage;
    CHeadlessAutomationHost m_Host{m_State, m_Usage};
    CPileAutomation m_Object{m_Host};
};

// The double a float member gives back for a value.
inline double AsFloat(double value) { return static_cast<double>(static_cast<float>(value)); }

} // namespace AutomationInputTest
