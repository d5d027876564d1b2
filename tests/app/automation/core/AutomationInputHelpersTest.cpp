// What every automation input method shares: the bounds of each kind of index, the faults over the wire, and setters that leave results, the modified mark and the observers alone.
#include "app/automation/core/AutomationInputHelpers.h"

#include "app/automation/core/AutomationDispatcher.h"
#include "app/document/DocumentObserver.h"
#include "tests/app/automation/core/AutomationInputFixture.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace AutomationInputTest;

// Checks the rules shared by the automation methods: bounds of an index, number conversion, faults
// sent as JSON-RPC replies, silence towards observers, and the need for an open document. Most
// tests call m_Object directly and then compare the return value, LastError and either the outputs
// or a snapshot of the model. One test goes through CAutomationDispatcher instead, to see the same
// faults as a client does. Tables of lambdas let one loop put methods of different groups through
// the same checks.
class AutomationInputHelpersTest : public CAutomationInputFixture
{};

TEST_F(AutomationInputHelpersTest, EachKindOfIndexIsCheckedAgainstItsCount)
{
    struct Row
    {
        const char* kind;
        short first; // 0 for stages, 1 for every other index
        short count; // in the full model
        // Takes only the index under test; the other arguments are fixed at valid values, so a
        // refusal can come from this index alone.
        std::function<short(short)> call;
    };
    // Each call, with an index in range, changes the model.
    const Row rows[] = {
        {"stage", 0, 2, [&](short i) { return m_Object.SetWaterUnitWeight(i, 1, 9000.5); }},
        {"soil profile", 1, 2, [&](short i) { return m_Object.SetProfileGroundwater(0, i, 1); }},
        {"layer", 1, 3, [&](short i) { return m_Object.SetLayer(0, 1, i, 2, 2, 10.5, 1); }},
        {"undrained material", 1, 2, [&](short i) { return m_Object.SetCuTop(i, 12345.0); }},
        {"drained material", 1, 2, [&](short i) { return m_Object.SetPhi(i, 41.0); }},
        {"cross-section", 1, 2, [&](short i) { return m_Object.SetTwoStepSection(i, 0.5, 2.0, 0.4); }},
        {"groundwater profile", 1, 2, [&](short i) { return m_Object.SetWaterUnitWeight(0, i, 9000.5); }},
        {"water point", 1, 2, [&](short i) { return m_Object.SetWaterPoint(0, 1, i, 18.5, 1000.0); }},
        {"load", 1, 3, [&](short i) { return m_Object.SetStaticLoad(0, i, 1.0e5, 3.0); }},
        {"factor set", 1, 2, [&](short i) { return m_Object.SetNcFactor(1, i, 1.33); }},
    };
    for (const Row& row : rows) {
        // For stages, 0 + 2 - 1 gives last 1 and the range "0..1"; for soil profiles, 1 + 2 - 1
        // gives "1..2".
        const short last = static_cast<short>(row.first + row.count - 1);
        const std::string range = std::to_string(row.first) + ".." + std::to_string(last);
        // For soil profiles this tries 0, 3 and -32768. The last is the lowest short: subtracting
        // 1 and narrowing back to short would wrap it to 32767.
        for (const short index : {static_cast<short>(row.first - 1), static_cast<short>(last + 1), short{-32768}}) {
            SCOPED_TRACE(std::string(row.kind) + " " + std::to_string(index));
            ExpectRefused([&] { return row.call(index); },
                          std::string(row.kind) + " " + std::to_string(index) + " out of range " + range);
        }
        SCOPED_TRACE(std::string(row.kind) + " " + std::to_string(last));
        // Taken after the refusals and anew for each row, because the calls in range accumulate in
        // the same model.
        const CSnapshot before = Snapshot();
        EXPECT_EQ(row.call(last), 0) << m_Object.LastError();
        EXPECT_EQ(m_Object.LastError(), "");
        EXPECT_FALSE(Snapshot() == before) << "the call in range reaches the model";
    }
}

TEST_F(AutomationInputHelpersTest, AnEmptyListHasNoIndexInRange)
{
    // Empties stage 1 only. With a count of 0 the usual range would read "1..0", so the message
    // has a wording of its own.
    ASSERT_EQ(m_Object.DeleteAllSoilProfiles(1), 0);
    // An arbitrary start value: a failed getter has to leave its output as the caller had it.
    short count = 7;
    EXPECT_EQ(m_Object.GetNumLayers(1, 1, count), -1);
    EXPECT_EQ(m_Object.LastError(), "soil profile 1 out of range: there are none");
    EXPECT_EQ(count, 7);
}

TEST_F(AutomationInputHelpersTest, ValuesCrossBetweenTheInterfaceAndTheModelChecked)
{
    using Davo::AutomationModel::CCallFault;
    using Davo::AutomationModel::Convert;
    // Widening keeps the float's own value, about 0.10000000149, and does not bring back the
    // decimal 0.1.
    EXPECT_EQ(Convert<double>(0.1f), static_cast<double>(0.1f));
    EXPECT_EQ(Convert<float>(0.1), 0.1f);
    EXPECT_EQ(Convert<float>(-3.0e38), -3.0e38f);
    EXPECT_EQ(Convert<float>(1e-50), 0.0f) << "a value too small for a float rounds to 0 like any other";
    // The largest float is about 3.4e38, so 3.5e38 has no float while -3.0e38 above still fits.
    EXPECT_THROW(Convert<float>(3.5e38), CCallFault);
    EXPECT_THROW(Convert<float>(std::numeric_limits<double>::quiet_NaN()), CCallFault);
    EXPECT_EQ(Convert<short>(32767), 32767);
    EXPECT_EQ(Convert<short>(-32768), -32768);
    EXPECT_THROW(Convert<short>(32768), CCallFault);
    // Cut to 16 bits, 70000 would become 4464, a plausible but wrong number.
    EXPECT_THROW(Convert<short>(std::size_t{70000}), CCallFault);
    EXPECT_EQ(Convert<short>(true), 1);
    EXPECT_TRUE(Convert<bool>(short{-4}));
    // The low 16 bits of 65536 are all zero, so narrowing to short before testing for nonzero
    // would give false.
    EXPECT_TRUE(Convert<bool>(std::int32_t{65536}));
    EXPECT_FALSE(Convert<bool>(short{0}));

    // A model count the interface's short cannot carry is a failed read, not a wrapped number.
    Model().m_AnalysisOptions.SetNum_Pile_Elements(40000);
    // Wrapped to a short, 40000 would read as -25536; the 3 must survive instead.
    short elements = 3;
    EXPECT_EQ(m_Object.GetNumPileElements(elements), -1);
    EXPECT_EQ(m_Object.LastError(), "the value 40000 does not fit the interface's short");
    EXPECT_EQ(elements, 3);
}

TEST_F(AutomationInputHelpersTest, FaultsReachTheClientWithTheirCodes)
{
    CAutomationDispatcher dispatcher(m_Object);
    // Pastes params into the request as raw text, so it has to be a valid JSON array. Parse copies
    // the strings it reads, so the returned document does not depend on the reply text.
    const auto call = [&](const std::string& method, const std::string& params) {
        const auto reply =
            dispatcher.Handle(R"({"jsonrpc":"2.0","id":1,"method":")" + method + R"(","params":)" + params + "}");
        rapidjson::Document document;
        document.Parse(reply.value().c_str());
        return document;
    };
    ASSERT_EQ(m_Object.SetCalcProf(0), 0);
    // Taken after SetCalcProf, so that the change made by that call does not count against the
    // refused ones.
    CSnapshot before = Snapshot();
    // 1e300 is a valid JSON number but far beyond a float. It is reported as an invalid parameter,
    // unlike the bad index below, which is a failed method.
    rapidjson::Document reply = call("SetPileBaseDepth", "[1e300]");
    ASSERT_TRUE(reply.HasMember("error"));
    EXPECT_EQ(reply["error"]["code"].GetInt(), CAutomationDispatcher::ERROR_INVALID_PARAMS);
    EXPECT_TRUE(Snapshot() == before);

    reply = call("SetCuTop", "[3, 50000.0]");
    ASSERT_TRUE(reply.HasMember("error"));
    EXPECT_EQ(reply["error"]["code"].GetInt(), CAutomationDispatcher::ERROR_METHOD_FAILED);
    EXPECT_EQ(std::string(reply["error"]["message"].GetString()), "undrained material 3 out of range 1..2");
    EXPECT_TRUE(Snapshot() == before);

    // And a success carries its outputs.
    reply = call("GetLayer", "[1, 2, 2]");
    ASSERT_TRUE(reply.HasMember("result")) << reply["error"]["message"].GetString();
    EXPECT_EQ(reply["result"]["status"].GetInt(), 0);
    // The outputs of layer 2 in profile 2 of stage 1, in order; the first two are material type 2
    // (drained) and material number 1.
    const auto& out = reply["result"]["out"];
    ASSERT_EQ(out.Size(), 4u);
    EXPECT_EQ(out[0].GetInt(), 2);
    EXPECT_EQ(out[1].GetInt(), 1);
    EXPECT_EQ(out[2].GetDouble(), 5.0);
    EXPECT_EQ(out[3].GetInt(), 1);
}

// Only records what it is told, so empty vectors at the end prove that no notification came.
class CHintRecorder : public IDocumentObserver
{
public:
    void OnUpdate(const IDocumentObserver*, long hint) override { m_Hints.push_back(hint); }
    void OnTitleChanged(const std::string& title) override { m_Titles.push_back(title); }
    std::vector<long> m_Hints;
    std::vector<std::string> m_Titles;
};

TEST_F(AutomationInputHelpersTest, SettersLeaveResultsModifiedMarkAndObserversAlone)
{
    CPileDoc& document = *m_Object.GetDocument();
    // One recorder for each role a document notifies, since a hint might be sent to one role and
    // not to the others.
    CHintRecorder view, explorer, frame;
    document.AddObserver(IDocumentObserver::VIEW, &view);
    document.AddObserver(IDocumentObserver::EXPLORER, &explorer);
    document.AddObserver(IDocumentObserver::FRAME, &frame);
    document.SetModifiedFlag(false);
    // Without results to begin with, comparing them afterwards would prove nothing.
    ASSERT_TRUE(Model().HasResults());
    // A copy, as a reference would follow the model and compare equal to itself.
    const std::vector<CStageResults> results = Model().m_StageResults;

    // One setter of each group, and the ones that add, delete and reset.
    const std::vector<std::function<short()>> setters = {
        [&] { return m_Object.SetNumLoadInc(4); },
        [&] { return m_Object.SetDesignCode(AnalysisOptions::IS2911); },
        [&] { return m_Object.SetPileType(3); },
        [&] { return m_Object.SetNumCrossSections(1); },
        [&] { return m_Object.SetCuTop(1, 30000.0); },
        [&] { return m_Object.AddDrainedMaterial("Gravel"); },
        [&] { return m_Object.DeleteUndrainedMaterial(2); },
        [&] { return m_Object.AddSoilProfile(0, "C"); },
        [&] { return m_Object.DeleteLayer(0, 1, 1); },
        [&] { return m_Object.ClearWaterPoints(0, 2); },
        [&] { return m_Object.AddStaticLoad(1, 1.0e5, 0.0); },
        [&] { return m_Object.DeleteAllSoilProfiles(1); },
    };
    // The setters run in order on one model. Undrained material 2 can be deleted here with the
    // results kept because no layer uses it; deleting a material in use removes them.
    for (std::size_t i = 0; i < setters.size(); ++i) {
        SCOPED_TRACE(i);
        // A refused setter would change nothing and so pass the checks below, hence the assertion
        // that it succeeded.
        ASSERT_EQ(setters[i](), 0) << m_Object.LastError();
    }
    EXPECT_TRUE(Model().m_StageResults == results);
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(view.m_Hints.empty());
    EXPECT_TRUE(explorer.m_Hints.empty());
    EXPECT_TRUE(frame.m_Hints.empty());
    EXPECT_TRUE(frame.m_Titles.empty());
    // The document was given the addresses of these locals, so they are taken out before they go
    // out of scope.
    document.RemoveObserver(&view);
    document.RemoveObserver(&explorer);
    document.RemoveObserver(&frame);
}

TEST_F(AutomationInputHelpersTest, EveryModelMethodNeedsADocument)
{
    // The automation object outlives its document and must still answer calls after this.
    ASSERT_EQ(m_Object.Close(), 0);
    // Both start values are checked at the end, to show that the failed getters wrote nothing.
    short count = 5;
    double value = 2.5;
    const std::vector<std::function<short()>> calls = {
        [&] { return m_Object.GetNumStages(count); },
        [&] { return m_Object.SetDiameter(1, 0.5); },
        [&] { return m_Object.GetCuTop(1, value); },
        [&] { return m_Object.AddLayer(0, 1, 1.0, 1, 1, 1); },
        [&] { return m_Object.AddWaterPoint(0, 1, 1.0, 0.0); },
        [&] { return m_Object.AddStaticLoad(0, 1.0, 0.0); },
        [&] { return m_Object.GetNumPileLengths(count); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i](), -1);
        EXPECT_EQ(m_Object.LastError(), "no document is open");
    }
    EXPECT_EQ(count, 5);
    EXPECT_EQ(value, 2.5);
}

} // namespace
