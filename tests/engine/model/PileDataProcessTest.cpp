// Tests of the post-load processing and upgrade of CPileData (ProcessData).
#include "engine/model/PileData.h"

#include "tests/common/FullModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Collects the messages a processing run shows.
class CProcessRecordingPrompt : public IUserPrompt
{
public:
    // Keeps the texts in the order shown, so a test can check their number, their wording and the
    // order of the steps.
    void Message(const std::string& text) override { m_Messages.push_back(text); }
    // Gives the answer the caller proposes and does not record the question, so m_Messages counts
    // plain messages alone.
    bool Question(const std::string&, bool defaultAnswer) override { return defaultAnswer; }

    std::vector<std::string> m_Messages;
};

// Builds a layer from kind and material number. Kind 1 takes the number from the undrained
// materials, 2 from the drained ones, both counted from 1; kind 3 with number 0 is Air/Void.
PileGeoLayer Layer(int kind, int reference, bool positiveSkinFriction = true)
{
    PileGeoLayer layer;
    layer.SetMaterialType(kind);
    layer.SetMaterial(reference);
    // The flag reads the other way round from its setter's name: 1 stands for positive skin
    // friction and 0 for negative.
    layer.SetNegSF(positiveSkinFriction ? 1 : 0);
    return layer;
}

// Takes the layers by value and moves them in, so a caller's list is left as it was.
CSoilProfile ProcessProfile(std::vector<PileGeoLayer> layers, const std::string& name = "Profile")
{
    CSoilProfile profile;
    profile.SetName(name);
    profile.m_Layers = std::move(layers);
    return profile;
}

// Builds an applied-load row. Without factors the row has an empty list, which is the state the
// padding test starts from.
CPileSoilInterfaceData Row(const std::string& name, CPileSoilInterfaceData::LoadType type,
                           std::vector<double> factors = {})
{
    CPileSoilInterfaceData row(name);
    row.SetLoadType(type);
    // The list must have its size before factors are set by index.
    row.ResetActionFactors(static_cast<int>(factors.size()));
    for (std::size_t i = 0; i < factors.size(); ++i)
        row.SetLoadFactorSet(static_cast<int>(i), factors[i]);
    return row;
}

// A stage result holding one soil-profile result (or none).
CStageResults StageResult(bool withProfile)
{
    CStageResults result;
    if (withProfile)
        result.m_SoilProfileResults.emplace_back();
    return result;
}

// Holds a default model and a recording prompt. A new model already has one stage, so tests use
// m_Stages[0] without adding any.
class ProcessDataTest : public ::testing::Test
{
protected:
    // Messages of the fixture's model end up in m_Prompt. Tests that build their own models in a
    // loop attach a prompt of their own or run silently.
    void SetUp() override { m_Model.SetUserPrompt(&m_Prompt); }

    // Runs the processing as the shell does after reading a file.
    bool Process(bool silent = false, const std::string& extension = "pls", int testMode = 0, bool split = false,
                 bool resetFactorSets = false)
    {
        // ProcessData reports through this flag whether the results must be deleted. Its
        // parameters stand in another order than those of this helper, with the split and the
        // factor reset first, so take care when adding one.
        bool deleteResults = false;
        m_Model.ProcessData(split, resetFactorSets, silent, deleteResults, testMode, extension);
        return deleteResults;
    }

    // Grows the list up to count and never shortens it: on a new model AddStages(2) adds one stage
    // and AddStages(1) does nothing.
    void AddStages(int count)
    {
        while (static_cast<int>(m_Model.m_Stages.size()) < count)
            m_Model.m_Stages.emplace_back();
    }

    CPileData m_Model;
    CProcessRecordingPrompt m_Prompt;
};

// With no cyclic records in the model, processing makes one for each stage and derives the
// multiple-stages option from the stage count.
TEST_F(ProcessDataTest, CyclicRecordsAndMultipleStagesFollowTheStageCount)
{
    for (const int stages : {1, 2, 3}) {
        SCOPED_TRACE(stages);
        CPileData model;
        while (static_cast<int>(model.m_Stages.size()) < stages)
            model.m_Stages.emplace_back();
        // Stored wrong on purpose: true for one stage and false for two or three. The check below
        // can then pass only if processing corrects the option.
        model.m_AnalysisOptions.SetMultipleStages(stages == 1);
        // Starts as true, so the final false proves that ProcessData writes the flag even when
        // nothing has to be deleted.
        bool deleteResults = true;
        model.ProcessData(false, false, true, deleteResults, 0, "pls");
        EXPECT_EQ(model.m_CyclicStageData.size(), static_cast<std::size_t>(stages));
        EXPECT_EQ(model.m_AnalysisOptions.GetMultipleStages(), stages > 1);
        EXPECT_FALSE(deleteResults);
    }
}

// The counterpart of the test above: a list that already holds a record is left alone, even if it
// is shorter than the stage list.
TEST_F(ProcessDataTest, CyclicRecordsReadFromTheFileAreKept)
{
    AddStages(2);
    m_Model.m_CyclicStageData.resize(1);
    // Three sub-stages mark the record, so a fresh one put in its place would be noticed.
    m_Model.m_CyclicStageData[0].m_SubStages.resize(3);
    Process();
    // Still one record for two stages: the list is not filled up.
    ASSERT_EQ(m_Model.m_CyclicStageData.size(), 1u);
    EXPECT_EQ(m_Model.m_CyclicStageData[0].m_SubStages.size(), 3u);
}

// A user-defined datum becomes an elevation, and a depth below mudline becomes a depth. Silence
// suppresses the message but not the change.
TEST_F(ProcessDataTest, UnsupportedDatumsAreReplacedWithOneMessageUnlessSilent)
{
    struct Case
    {
        AnalysisOptions::DATUM stored;
        bool silent;
        AnalysisOptions::DATUM expected;
        std::size_t messages;
    };
    const Case cases[] = {
        {AnalysisOptions::USER_DEF, false, AnalysisOptions::ELEVATION, 1},
        {AnalysisOptions::USER_DEF, true, AnalysisOptions::ELEVATION, 0},
        {AnalysisOptions::DEPTH_MUDLINE, false, AnalysisOptions::DEPTH, 1},
        {AnalysisOptions::DEPTH_MUDLINE, true, AnalysisOptions::DEPTH, 0},
        {AnalysisOptions::ELEVATION, false, AnalysisOptions::ELEVATION, 0},
        {AnalysisOptions::DEPTH, false, AnalysisOptions::DEPTH, 0},
    };
    // Each case has its own model and prompt, so neither repaired data nor messages carry over
    // into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "datum " << c.stored << (c.silent ? " silent" : ""));
        CPileData model;
        CProcessRecordingPrompt prompt;
        model.SetUserPrompt(&prompt);
        model.m_AnalysisOptions.SetDatum(c.stored);
        bool deleteResults = true;
        model.ProcessData(false, false, c.silent, deleteResults, 0, "pls");
        EXPECT_EQ(model.m_AnalysisOptions.GetDatum(), c.expected);
        // Stops the test on a wrong count, because the text is then read by index.
        ASSERT_EQ(prompt.m_Messages.size(), c.messages);
        if (c.messages == 1) {
            EXPECT_EQ(prompt.m_Messages[0], "This file contains datum which is not supported in this version. "
                                            "The datum information will be changed.");
        }
    }
}

// The id ranges are found from the references of the stored curves and may only widen a range that
// is already there.
TEST_F(ProcessDataTest, CurveIdRangesCoverTheStoredCurves)
{
    Tarko::Data::GeoCurve nqPhi;
    // The references are out of order: taking the last curve as the highest would give 7 instead
    // of 9. The same object is pushed three times, each push storing a copy.
    for (const int reference : {5, 9, 7}) {
        nqPhi.SetRef(reference);
        m_Model.m_NqPhiCurves.push_back(nqPhi);
    }
    GeoPileCurve tz;
    // For wrapped curves the reference sits on the held curve, not on the wrapper.
    tz.m_Curve.SetRef(3);
    m_Model.m_UserTZCurves.push_back(tz);
    m_Model.m_UserTipLoadCurveIds.m_iHighest = 40; // a wider present range stays
    GeoPileCurve tip;
    tip.m_Curve.SetRef(12);
    m_Model.m_UserTipLoadCurves.push_back(tip);

    Process();
    EXPECT_EQ(m_Model.m_NqPhiCurveIds.m_iLowest, 5);
    EXPECT_EQ(m_Model.m_NqPhiCurveIds.m_iHighest, 9);
    EXPECT_EQ(m_Model.m_UserTZCurveIds.m_iLowest, 3);
    EXPECT_EQ(m_Model.m_UserTZCurveIds.m_iHighest, 3);
    // The single curve 12 sets the lower end, while the upper end stays at the 40 set above
    // because 12 does not exceed it.
    EXPECT_EQ(m_Model.m_UserTipLoadCurveIds.m_iLowest, 12);
    EXPECT_EQ(m_Model.m_UserTipLoadCurveIds.m_iHighest, 40);
    // Finding the range selects no curve: the current id is -1 after the run.
    EXPECT_EQ(m_Model.m_NqPhiCurveIds.m_iCurrent, -1);
}

// Older files keep these points at model level. Processing moves them into the first soil-profile
// result of the first stage and then empties the old list.
TEST_F(ProcessDataTest, LegacyLimitingShaftFrictionMovesIntoTheFirstProfileResult)
{
    CLimitingShaftFriction_Cal point;
    point.SetLevel(-4.0);
    // Makes room for one section before its value is set at index 0.
    point.SetNumSect(1);
    point.SetLimitingShaftFriction(0, 25000.0);
    m_Model.m_LegacyLimitingShaftFriction.push_back(point);
    m_Model.m_LegacyLimitingShaftFriction.push_back(point);
    // The first stage result has no profile result, so one has to be made to take the points. The
    // second has one, which must stay without them.
    m_Model.m_StageResults.push_back(StageResult(false));
    m_Model.m_StageResults.push_back(StageResult(true));

    Process(false, "json");
    // Both stage results survive. A stage result without profile results is normally a reason to
    // drop them all, so the move has to come before that check.
    ASSERT_EQ(m_Model.m_StageResults.size(), 2u);
    ASSERT_EQ(m_Model.m_StageResults[0].m_SoilProfileResults.size(), 1u);
    const auto& moved = m_Model.m_StageResults[0].m_SoilProfileResults[0].m_LimitingShaftFriction;
    // Both points arrive although they are equal: duplicates are not merged.
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_DOUBLE_EQ(moved[1].GetLevel(), -4.0);
    EXPECT_DOUBLE_EQ(moved[1].GetLimitingShaftFriction(0), 25000.0);
    EXPECT_TRUE(m_Model.m_StageResults[1].m_SoilProfileResults[0].m_LimitingShaftFriction.empty());
    EXPECT_TRUE(m_Model.m_LegacyLimitingShaftFriction.empty());
}

// Old records without results describe nothing: they are dropped, and no result is invented.
TEST_F(ProcessDataTest, LegacyLimitingShaftFrictionWithoutResultsIsDropped)
{
    // A single default point is enough, since what counts is that no stage result exists to take
    // it.
    m_Model.m_LegacyLimitingShaftFriction.emplace_back();
    Process();
    EXPECT_TRUE(m_Model.m_LegacyLimitingShaftFriction.empty());
    EXPECT_FALSE(m_Model.HasResults());
}

// The split deals the combined materials into an undrained and a drained list, and every layer
// reference must follow its material to the new list and number.
TEST_F(ProcessDataTest, CombinedMaterialsSplitByKindAndEveryStageIsRepointed)
{
    // Kinds 1 and 2 become undrained and drained materials. Kind 3 gives no material, so layers
    // that name it turn into Air/Void.
    const int kinds[] = {1, 2, 3, 1};
    for (int i = 0; i < 4; ++i) {
        PileMaterial combined(i + 1);
        combined.SetType(kinds[i]);
        combined.SetNegSF(i % 2); // materials 2 and 4 give positive skin friction
        m_Model.m_Materials.push_back(combined);
    }
    AddStages(2);
    // Both stages get the same layers, so a split that repointed only the first stage would fail.
    for (CStageData& stage : m_Model.m_Stages)
        stage.m_SoilProfiles.push_back(
            ProcessProfile({Layer(1, 1), Layer(1, 2), Layer(1, 3), Layer(1, 4), Layer(1, 5), Layer(1, 0)}));

    // The fourth argument asks for the split, which does not happen by default.
    const bool deleteResults = Process(true, "pls", 0, true);

    ASSERT_EQ(m_Model.m_UndrainedMaterials.size(), 2u);
    ASSERT_EQ(m_Model.m_DrainedMaterials.size(), 1u);
    EXPECT_EQ(m_Model.m_UndrainedMaterials[0].Name(), "Material 1");
    EXPECT_EQ(m_Model.m_UndrainedMaterials[1].Name(), "Material 4");
    EXPECT_EQ(m_Model.m_DrainedMaterials[0].Name(), "Material 2");
    // Kind and number for each layer after the split. Combined material 4 is the second undrained
    // one, hence {1, 2}; material 2 is the first drained one, hence {2, 1}.
    const std::pair<int, int> expected[] = {{1, 1}, {2, 1}, {3, 0}, {1, 2}, {3, 0}, {3, 0}};
    for (std::size_t s = 0; s < m_Model.m_Stages.size(); ++s) {
        const CSoilProfile& profile = m_Model.m_Stages[s].m_SoilProfiles[0];
        for (std::size_t l = 0; l < std::size(expected); ++l) {
            SCOPED_TRACE(::testing::Message() << "stage " << s << " layer " << l);
            EXPECT_EQ(profile.m_Layers[l].GetMaterialType(), expected[l].first);
            EXPECT_EQ(profile.m_Layers[l].GetMaterial(), expected[l].second);
            // Skin friction now comes from the material. The layers were built as positive, so the
            // 0 expected for layers 0 and 2 shows that the flag was overwritten. The last two
            // layers name no material to take it from.
            if (l < 4) {
                EXPECT_EQ(profile.m_Layers[l].IsSFPositive(), static_cast<int>(l % 2));
            }
        }
    }
    // The references 5 and 0 name no combined material: caught as undefined.
    EXPECT_TRUE(deleteResults);
}

// Each field gets a value of its own, so a field that is lost or copied into the wrong place shows
// in the comparison of whole records.
TEST_F(ProcessDataTest, CombinedMaterialValuesAreCarriedOver)
{
    PileMaterial undrained(1);
    undrained.SetType(1);
    undrained.SetUnitWeight(18000.0f);
    undrained.SetMFSoilStrength(1.4f);
    undrained.SetCuTop(40000.0f);
    undrained.SetCuBase(90000.0f);
    undrained.SetAPI(3);
    undrained.SetAlpha(0.45f);
    undrained.SetLSFTotalSpec(1);
    undrained.SetLSFTotal(110000.0f);
    undrained.SetEndBearing(2);
    undrained.SetNc(8.5f);
    undrained.SetLEBTotalSpec(1);
    undrained.SetLEBTotal(900000.0f);
    undrained.SetBeta(0.9f); // a drained value: not carried into an undrained material
    PileMaterial drained(2);
    drained.SetType(2);
    drained.SetUnitWeight(19500.0f);
    drained.SetMFSoilStrength(1.25f);
    drained.SetBetaMeth(1);
    drained.SetBeta(0.35f);
    drained.SetDelta(24.0f);
    drained.SetHoriEff(1);
    // K is carried over, while the values at top and base set next are not; the expected record
    // below leaves those two at their defaults.
    drained.SetK(0.8f);
    drained.SetKTop(3.0f);
    drained.SetKBase(4.0f);
    drained.SetLSFEffSpec(1);
    drained.SetLSFEff(95000.0f);
    drained.SetBolton(3);
    drained.SetNq(40.0f);
    drained.SetPhi(33.0f);
    drained.SetPhiD(31.0f);
    drained.SetPhiCv(29.0f);
    drained.SetId(0.7f);
    drained.SetLEBEffSpec(1);
    drained.SetLEBEff(12.0e6f);
    drained.SetNonLinear(4);
    m_Model.m_Materials = {undrained, drained};

    Process(true, "pls", 0, true);

    ASSERT_EQ(m_Model.m_UndrainedMaterials.size(), 1u);
    ASSERT_EQ(m_Model.m_DrainedMaterials.size(), 1u);
    // Built by hand from a default material, so any field not set here must also be at its default
    // after the split.
    PileUndrainedMaterial u(0);
    u.SetName("Material 1");
    u.SetUnitWeight(18000.0f);
    u.SetMFSoilStrength(1.4f);
    u.SetCuTop(40000.0f);
    u.SetCuBase(90000.0f);
    // Two fields change their name on the way: the combined material's API value becomes the skin
    // friction method, and its end bearing value the end bearing method.
    u.SetSFCompMethod(3);
    u.SetAlpha(0.45f);
    u.SetLSFTotalType(1);
    u.SetLSFTotal(110000.0f);
    u.SetEBCompMethod(2);
    u.SetNc(8.5f);
    u.SetLEBTotalSpec(1);
    u.SetLEBTotal(900000.0f);
    // The run also sizes the factor lists, here for one factor set, so the expected record needs
    // the same or the equality fails.
    u.ResetMaterialFactorSets(1);
    EXPECT_EQ(m_Model.m_UndrainedMaterials[0], u);

    PileDrainedMaterial d(0);
    d.SetName("Material 2");
    d.SetUnitWeight(19500.0f);
    d.SetMFSoilStrength(1.25f);
    // The value 1 of SetBetaMeth arrives as the earth-pressure method. Beta is carried over as
    // well, next to the K and Delta values.
    d.SetSFCompMethod(PileDrainedMaterial::EARTH_PRESSURE);
    d.SetBeta(0.35f);
    d.SetDelta(24.0f);
    d.SetHoriEff(1);
    d.SetK(0.8f);
    d.SetLSFEffType(1);
    d.SetLSFEff(95000.0f);
    d.SetEBCompMethod(3);
    d.SetNq(40.0f);
    d.SetPhi(33.0f);
    d.SetPhiD(31.0f);
    d.SetPhiCv(29.0f);
    d.SetId(0.7f);
    d.SetLEBEffSpec(1);
    d.SetLEBEff(12.0e6f);
    d.SetNonLinear(4);
    d.ResetMaterialFactorSets(1);
    EXPECT_EQ(m_Model.m_DrainedMaterials[0], d); // K at top and base keep their defaults
}

// Combined materials alone do not start the split; the caller has to ask for it.
TEST_F(ProcessDataTest, CombinedMaterialsStayUnsplitUnlessAsked)
{
    PileMaterial combined(1);
    m_Model.m_Materials.push_back(combined);
    // The number 1 would be right for the combined list, but references are checked against the
    // undrained and drained lists, which are both empty here.
    m_Model.m_Stages[0].m_SoilProfiles.push_back(ProcessProfile({Layer(1, 1)}));
    Process(true);
    EXPECT_TRUE(m_Model.m_UndrainedMaterials.empty());
    // Without the split the layer's reference is undefined.
    EXPECT_EQ(m_Model.m_Stages[0].m_SoilProfiles[0].m_Layers[0].GetMaterialType(), 3);
}

// Under EC7 there are two material and two action factor sets.
TEST_F(ProcessDataTest, ShortFactorListsArePaddedWithOneAndStartAtOne)
{
    m_Model.m_AnalysisOptions.SetDesignOp(AnalysisOptions::CODE_BASED);
    // The expected lists below are written for two sets, so stop if the options give another
    // number.
    ASSERT_EQ(m_Model.GetNumMaterialFactorSets(), 2);
    ASSERT_EQ(m_Model.GetNumActionFactorSets(), 2);

    // The three lists of a material are filled from one case and checked together, because an
    // empty one among them affects the other two.
    struct Case
    {
        const char* note;
        std::vector<float> qb, qs, own; // own: Nq or Nc
        std::vector<float> expectedQb, expectedQs, expectedOwn;
    };
    // In the first case one empty list resets all three. In the second, {0.5} becomes {1, 1}: the
    // first factor is set to 1 and the missing one added as 1. The third keeps its second factor,
    // and the last keeps its surplus third one as well.
    const std::vector<Case> cases = {
        {"one list empty: all reset", {}, {0.5f}, {0.6f, 0.7f}, {1, 1}, {1, 1}, {1, 1}},
        {"one factor each: padded", {0.5f}, {0.6f}, {0.7f}, {1, 1}, {1, 1}, {1, 1}},
        {"two factors: first set to 1", {0.5f, 0.8f}, {0.6f, 0.9f}, {0.7f, 1.2f}, {1, 0.8f}, {1, 0.9f}, {1, 1.2f}},
        {"three factors: kept",
         {0.5f, 0.8f, 0.3f},
         {0.6f, 0.9f, 0.3f},
         {0.7f, 1.2f, 0.3f},
         {1, 0.8f, 0.3f},
         {1, 0.9f, 0.3f},
         {1, 1.2f, 0.3f}},
    };
    // Takes the setters as member pointers, so one lambda serves both kinds of material and all
    // three lists. The size is set first, as factors are then set by index.
    auto fill = [](auto& material, auto setSize, auto setFactor, const std::vector<float>& factors) {
        (material.*setSize)(static_cast<int>(factors.size()));
        for (std::size_t i = 0; i < factors.size(); ++i)
            (material.*setFactor)(static_cast<int>(i), factors[i]);
    };
    // Adds one drained and one undrained material per case, in case order, so that index i below
    // finds the materials of cases[i].
    for (const Case& c : cases) {
        PileDrainedMaterial drained(1);
        fill(drained, &PileDrainedMaterial::SetQbFactorArraySize, &PileDrainedMaterial::SetQbFactor, c.qb);
        fill(drained, &PileDrainedMaterial::SetQsFactorArraySize, &PileDrainedMaterial::SetQsFactor, c.qs);
        fill(drained, &PileDrainedMaterial::SetNqFactorArraySize, &PileDrainedMaterial::SetNqFactor, c.own);
        m_Model.m_DrainedMaterials.push_back(drained);
        PileUndrainedMaterial undrained(1);
        fill(undrained, &PileUndrainedMaterial::SetQbFactorArraySize, &PileUndrainedMaterial::SetQbFactor, c.qb);
        fill(undrained, &PileUndrainedMaterial::SetQsFactorArraySize, &PileUndrainedMaterial::SetQsFactor, c.qs);
        fill(undrained, &PileUndrainedMaterial::SetNcFactorArraySize, &PileUndrainedMaterial::SetNcFactor, c.own);
        m_Model.m_UndrainedMaterials.push_back(undrained);
    }
    AddStages(2);
    // No factor, one factor and three factors, against two action factor sets.
    m_Model.m_Stages[0].m_AppliedLoads.push_back(Row("a", CPileSoilInterfaceData::FORCE_DISP));
    m_Model.m_Stages[1].m_AppliedLoads.push_back(Row("b", CPileSoilInterfaceData::FORCE_DISP, {1.35}));
    m_Model.m_Stages[1].m_AppliedLoads.push_back(Row("c", CPileSoilInterfaceData::FORCE_DISP, {1.35, 1.5, 0.9}));

    Process(true);

    // Reads the whole list back by its own size, so a wrong length fails as well as a wrong value.
    auto factors = [](const auto& material, auto getSize, auto getFactor) {
        std::vector<float> values;
        for (int i = 0; i < (material.*getSize)(); ++i)
            values.push_back((material.*getFactor)(i));
        return values;
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.note);
        const PileDrainedMaterial& drained = m_Model.m_DrainedMaterials[i];
        EXPECT_EQ(factors(drained, &PileDrainedMaterial::GetQbFactorArraySize, &PileDrainedMaterial::GetQbFactor),
                  c.expectedQb);
        EXPECT_EQ(factors(drained, &PileDrainedMaterial::GetQsFactorArraySize, &PileDrainedMaterial::GetQsFactor),
                  c.expectedQs);
        EXPECT_EQ(
            factors(drained, &PileDrainedMaterial::GetNqFactorArraySize, &PileDrainedMaterial::GetMaterialFactorNq),
            c.expectedOwn);
        const PileUndrainedMaterial& undrained = m_Model.m_UndrainedMaterials[i];
        EXPECT_EQ(factors(undrained, &PileUndrainedMaterial::GetQbFactorArraySize, &PileUndrainedMaterial::GetQbFactor),
                  c.expectedQb);
        EXPECT_EQ(factors(undrained, &PileUndrainedMaterial::GetQsFactorArraySize, &PileUndrainedMaterial::GetQsFactor),
                  c.expectedQs);
        EXPECT_EQ(factors(undrained, &PileUndrainedMaterial::GetNcFactorArraySize, &PileUndrainedMaterial::GetNcFactor),
                  c.expectedOwn);
    }
    // Load rows are only padded: 1.35 stays in first place where a material's first factor would
    // become 1. Three factors are kept, though there are two sets.
    EXPECT_EQ(m_Model.m_Stages[0].m_AppliedLoads[0].GetLoadFactorVector(), (std::vector<double>{1.0, 1.0}));
    EXPECT_EQ(m_Model.m_Stages[1].m_AppliedLoads[0].GetLoadFactorVector(), (std::vector<double>{1.35, 1.0}));
    EXPECT_EQ(m_Model.m_Stages[1].m_AppliedLoads[1].GetLoadFactorVector(), (std::vector<double>{1.35, 1.5, 0.9}));
}

// With the reset asked for, existing factors no longer count: lists are shortened as well as
// filled, and each factor becomes 1.
TEST_F(ProcessDataTest, ResetFactorSetsRebuildsEveryListFromTheDesignCode)
{
    m_Model.m_AnalysisOptions.SetDesignOp(AnalysisOptions::CODE_BASED);
    PileDrainedMaterial drained(1);
    drained.SetQbFactorArraySize(3);
    drained.SetQbFactor(1, 0.4f);
    m_Model.m_DrainedMaterials.push_back(drained);
    m_Model.m_Stages[0].m_AppliedLoads.push_back(Row("a", CPileSoilInterfaceData::FORCE_DISP, {1.35, 1.5, 0.9}));

    // The last argument asks for the reset. Without it the three load factors would be kept, as
    // the padding test shows.
    Process(true, "pls", 0, false, true);
    EXPECT_EQ(m_Model.m_DrainedMaterials[0].GetQbFactorArraySize(), 2);
    EXPECT_FLOAT_EQ(m_Model.m_DrainedMaterials[0].GetQbFactor(1), 1.0f);
    // This list was never sized in the test, so the reset must rebuild all lists and not just the
    // one that was set.
    EXPECT_EQ(m_Model.m_DrainedMaterials[0].GetNqFactorArraySize(), 2);
    EXPECT_EQ(m_Model.m_Stages[0].m_AppliedLoads[0].GetLoadFactorVector(), (std::vector<double>{1.0, 1.0}));
}

// The number in a given name is the position in the list counted from 1, not a count of the
// unnamed records.
TEST_F(ProcessDataTest, UnnamedRecordsOfTheFirstStageGetNumberedNames)
{
    AddStages(2);
    for (CStageData& stage : m_Model.m_Stages) {
        // The middle profile has a name, so the third becomes "Soil Profile 3" and not 2, and the
        // given name stays.
        stage.m_SoilProfiles = {ProcessProfile({}, ""), ProcessProfile({}, "Clay site"), ProcessProfile({}, "")};
        stage.m_GroundWater.resize(2);
        stage.m_GroundWater[0].SetName("Winter");
        stage.m_AppliedLoads.push_back(Row("", CPileSoilInterfaceData::FORCE_DISP));
        stage.m_AppliedLoads.push_back(Row("", CPileSoilInterfaceData::FORCE_DISP));
    }
    Process(true);
    const CStageData& first = m_Model.m_Stages[0];
    EXPECT_EQ(first.m_SoilProfiles[0].Name(), "Soil Profile 1");
    EXPECT_EQ(first.m_SoilProfiles[1].Name(), "Clay site");
    EXPECT_EQ(first.m_SoilProfiles[2].Name(), "Soil Profile 3");
    EXPECT_EQ(first.m_GroundWater[0].Name(), "Winter");
    EXPECT_EQ(first.m_GroundWater[1].Name(), "Groundwater 2");
    EXPECT_EQ(first.m_AppliedLoads[0].Name(), "Load 1");
    EXPECT_EQ(first.m_AppliedLoads[1].Name(), "Load 2");
    const CStageData& second = m_Model.m_Stages[1];
    // The second stage holds the same records, and its names stay empty: naming stops at the first
    // stage.
    EXPECT_EQ(second.m_SoilProfiles[0].Name(), "");
    EXPECT_EQ(second.m_GroundWater[1].Name(), "");
    EXPECT_EQ(second.m_AppliedLoads[0].Name(), "");
}

// The general warnings and the stages' stay each in its own list: neither is copied over the other.
TEST_F(ProcessDataTest, ModelWarningsAndTheStagesWarningsStayInTheirLists)
{
    AddStages(2);
    // General warnings, a message in the first stage and none in the second: copying in either
    // direction would change at least one of the three lists.
    m_Model.m_Warnings.push_back("first");
    m_Model.m_Warnings.push_back("second");
    m_Model.m_Stages[0].m_Messages.push_back("old");
    Process(true);
    // Both sides are turned into vectors, so the comparison does not depend on the type of list
    // the model uses.
    EXPECT_EQ(std::vector<std::string>(m_Model.m_Warnings.begin(), m_Model.m_Warnings.end()),
              (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(std::vector<std::string>(m_Model.m_Stages[0].m_Messages.begin(), m_Model.m_Stages[0].m_Messages.end()),
              (std::vector<std::string>{"old"}));
    EXPECT_TRUE(m_Model.m_Stages[1].m_Messages.empty());
}

// Removing thermal rows asks for the results to be deleted whether or not there are any. The flag
// is raised by the repair itself.
TEST_F(ProcessDataTest, ThermalRowsAreRemovedAndResultsInvalidatedEvenWithoutResults)
{
    AddStages(2);
    // Thermal rows stand between and after the others, so the removal must neither skip a row
    // after erasing one nor change the order of those that stay.
    m_Model.m_Stages[1].m_AppliedLoads.push_back(Row("L1", CPileSoilInterfaceData::FORCE_DISP));
    m_Model.m_Stages[1].m_AppliedLoads.push_back(Row("T", CPileSoilInterfaceData::THERMAL));
    m_Model.m_Stages[1].m_AppliedLoads.push_back(Row("L2", CPileSoilInterfaceData::FORCE_DISP));
    m_Model.m_Stages[1].m_AppliedLoads.push_back(Row("T2", CPileSoilInterfaceData::THERMAL));
    // States the starting point: the true returned below cannot come from results in the model.
    ASSERT_FALSE(m_Model.HasResults());

    EXPECT_TRUE(Process());

    const auto& rows = m_Model.m_Stages[1].m_AppliedLoads;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Name(), "L1");
    EXPECT_EQ(rows[1].Name(), "L2");
    // One message covers both removed rows.
    ASSERT_EQ(m_Prompt.m_Messages.size(), 1u);
    EXPECT_EQ(m_Prompt.m_Messages[0],
              "This file is written with an older version. Thermal load is now moved in to a separate dialog, hence, "
              "the thermal records are deleted in the Applied loads' table. Results if any, will be deleted and the "
              "file has to be re-analysed.");
}

// A method tied to IS 2911 makes no sense under another code, so it is replaced by the
// user-specified method with a value of 0. One message lists all the materials concerned.
TEST_F(ProcessDataTest, IS2911MethodsAreReplacedWhenTheCodeIsNotIS2911)
{
    struct Case
    {
        const char* note;
        bool drainedUsesIt;
        bool undrainedUsesIt;
        const char* message;
    };
    // Materials are listed by their position counted from 1, so "2. Sand" is the second drained
    // one. The introduction to the undrained list is worded differently when a drained list
    // precedes it, so each combination needs its full text.
    const Case cases[] = {
        {"both", true, true,
         "Though the design code is not \"IS 2911\", the following drained materials have end bearing computation "
         "method set to IS2911: \n\n2. Sand\n\nThe following undrained materials have skin friciton computation "
         "method set to IS2911: \n\n1. Clay\n\nThese data have been temporarily set to respective user specified "
         "values of 0. Please review the data appropriately."},
        {"drained only", true, false,
         "Though the design code is not \"IS 2911\", the following drained materials have end bearing computation "
         "method set to IS2911: \n\n2. Sand\n\nThese data have been temporarily set to respective user specified "
         "values of 0. Please review the data appropriately."},
        {"undrained only", false, true,
         "Though the design code is not \"IS 2911\", the following undrained materials have skin friction "
         "computation method set to IS2911: \n\n1. Clay\n\nThese data have been temporarily set to respective user "
         "specified values of 0. Please review the data appropriately."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        CPileData model;
        CProcessRecordingPrompt prompt;
        model.SetUserPrompt(&prompt);
        // The first drained material stays at its defaults and must not be listed, which shows
        // that the list is filtered and keeps the original numbers.
        model.m_DrainedMaterials.resize(2);
        model.m_DrainedMaterials[1].SetName("Sand");
        model.m_DrainedMaterials[1].SetEBCompMethod(c.drainedUsesIt ? PileDrainedMaterial::IS_2911
                                                                    : PileDrainedMaterial::BOLTON);
        model.m_UndrainedMaterials.resize(1);
        model.m_UndrainedMaterials[0].SetName("Clay");
        model.m_UndrainedMaterials[0].SetSFCompMethod(c.undrainedUsesIt ? PileUndrainedMaterial::IS_2911
                                                                        : PileUndrainedMaterial::API1);
        bool deleteResults = true;
        model.ProcessData(false, false, false, deleteResults, 0, "pls");
        // Replacing the method does not ask for the results to be deleted, unlike the thermal and
        // the material reference repairs.
        EXPECT_FALSE(deleteResults);
        ASSERT_EQ(prompt.m_Messages.size(), 1u);
        EXPECT_EQ(prompt.m_Messages[0], c.message);
        const PileDrainedMaterial& sand = model.m_DrainedMaterials[1];
        EXPECT_EQ(sand.GetEBCompMethod(),
                  c.drainedUsesIt ? PileDrainedMaterial::USER_SPEC_NQ : PileDrainedMaterial::BOLTON);
        // A material that did not use the method keeps the default value; the 0 is written only
        // together with the new method.
        EXPECT_FLOAT_EQ(sand.GetNq(), c.drainedUsesIt ? 0.0f : PileDrainedMaterial().GetNq());
        const PileUndrainedMaterial& clay = model.m_UndrainedMaterials[0];
        EXPECT_EQ(clay.GetSFCompMethod(),
                  c.undrainedUsesIt ? PileUndrainedMaterial::USER_SPEC_ALPHA : PileUndrainedMaterial::API1);
        // The same rule for the undrained side, where the value is alpha.
        EXPECT_FLOAT_EQ(clay.GetAlpha(), c.undrainedUsesIt ? 0.0f : PileUndrainedMaterial().GetAlpha());
    }
}

TEST_F(ProcessDataTest, IS2911MethodsStayUnderTheIS2911Code)
{
    // Both settings are needed here: the design must be code based and the code must be IS 2911.
    m_Model.m_AnalysisOptions.SetDesignOp(AnalysisOptions::CODE_BASED);
    m_Model.m_AnalysisOptions.SetDesCode(AnalysisOptions::IS2911);
    m_Model.m_DrainedMaterials.resize(1);
    m_Model.m_DrainedMaterials[0].SetEBCompMethod(PileDrainedMaterial::IS_2911);
    Process();
    EXPECT_EQ(m_Model.m_DrainedMaterials[0].GetEBCompMethod(), PileDrainedMaterial::IS_2911);
    EXPECT_TRUE(m_Prompt.m_Messages.empty());
}

// A layer is defined if its kind is 1 or 2 and its number lies within that kind's list, or if it
// is Air/Void already. Everything else becomes kind 3 with number 0.
TEST_F(ProcessDataTest, UndefinedMaterialReferencesBecomeAirVoid)
{
    // Different sizes on purpose: number 3 is valid for a drained layer and undefined for an
    // undrained one, so looking in the wrong list is noticed.
    m_Model.m_DrainedMaterials.resize(3);
    m_Model.m_UndrainedMaterials.resize(2);
    struct Case
    {
        int kind, reference;
        int expectedKind, expectedReference;
    };
    const Case cases[] = {
        {2, 4, 3, 0},                // beyond the drained materials
        {1, 3, 3, 0},                // beyond the undrained materials
        {1, 0, 3, 0},                // no material number
        {2, -1, 3, 0},               // negative number
        {5, 1, 3, 0},                // no such kind
        {0, 1, 3, 0},  {1, 2, 1, 2}, // defined ones stay
        {2, 3, 2, 3},  {3, 0, 3, 0},
    };
    AddStages(2);
    std::vector<PileGeoLayer> layers;
    for (const Case& c : cases)
        layers.push_back(Layer(c.kind, c.reference));
    // The layers go into the second stage, so the check has to run over all stages.
    m_Model.m_Stages[1].m_SoilProfiles.push_back(ProcessProfile(layers));

    EXPECT_TRUE(Process());

    const auto& result = m_Model.m_Stages[1].m_SoilProfiles[0].m_Layers;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(::testing::Message() << "kind " << cases[i].kind << " reference " << cases[i].reference);
        EXPECT_EQ(result[i].GetMaterialType(), cases[i].expectedKind);
        EXPECT_EQ(result[i].GetMaterial(), cases[i].expectedReference);
    }
    // Six layers are repaired and one message is shown.
    ASSERT_EQ(m_Prompt.m_Messages.size(), 1u);
    EXPECT_EQ(m_Prompt.m_Messages[0], "Some soil layers are having undefined material references. These have been "
                                      "reset to Air/Void material. Please review the data.");
}

// Kind 3 with number 0 counts as defined, so an Air/Void layer alone must not cause a message or
// the loss of the results.
TEST_F(ProcessDataTest, DefinedReferencesLeaveResultsValid)
{
    m_Model.m_DrainedMaterials.resize(1);
    m_Model.m_Stages[0].m_SoilProfiles.push_back(ProcessProfile({Layer(2, 1), Layer(3, 0)}));
    EXPECT_FALSE(Process());
    EXPECT_TRUE(m_Prompt.m_Messages.empty());
}

// The old handler setting is replaced in every case. Whether results go and a message comes
// depends on more: the pile must be hollow and some layer must have negative skin friction.
TEST_F(ProcessDataTest, InternalNegativeSkinFrictionHandlerBecomesConsider)
{
    struct Case
    {
        const char* note;
        int solid;
        bool negativeLayer;
        int testMode;
        bool thermalRow; // an earlier step already invalidated the results
        bool expectedDelete;
        std::size_t expectedMessages;
    };
    // In test mode 3 the message comes but the results stay. In the thermal case the message and
    // the flag come from the earlier step, and the solid pile must not clear that flag again.
    const Case cases[] = {
        {"hollow with negative skin friction", 0, true, 0, false, true, 1},
        {"hollow, comparison test mode", 0, true, 3, false, false, 1},
        {"hollow without negative skin friction", 0, false, 0, false, false, 0},
        {"solid", 1, true, 0, false, false, 0},
        {"solid after an earlier step deleted", 1, true, 0, true, true, 1},
        {"H-section", 2, true, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        CPileData model;
        CProcessRecordingPrompt prompt;
        model.SetUserPrompt(&prompt);
        model.m_AnalysisOptions.m_eNegSFHandler = AnalysisOptions::IGNORE_INTERNAL_NSF;
        model.m_PileGeometry.SetSolid(c.solid);
        model.m_Stages.emplace_back();
        // Air/Void layers leave the reference check nothing to repair, so they add no message. The
        // negative layer is the second one of the second stage, so a search that stops early would
        // miss it.
        model.m_Stages[1].m_SoilProfiles.push_back(ProcessProfile({Layer(3, 0), Layer(3, 0, !c.negativeLayer)}));
        if (c.thermalRow)
            model.m_Stages[0].m_AppliedLoads.push_back(Row("T", CPileSoilInterfaceData::THERMAL));
        bool deleteResults = false;
        model.ProcessData(false, false, false, deleteResults, c.testMode, "pls");
        // Holds for all cases, including those without a message.
        EXPECT_EQ(model.m_AnalysisOptions.m_eNegSFHandler, AnalysisOptions::CONSIDER_INTERNAL_NSF);
        EXPECT_EQ(deleteResults, c.expectedDelete);
        EXPECT_EQ(prompt.m_Messages.size(), c.expectedMessages);
        // The thermal case is left out, as its one message has the other step's text.
        if (c.expectedMessages == 1 && !c.thermalRow) {
            EXPECT_EQ(prompt.m_Messages[0],
                      "This file seems to have been written by a older version of pile that uses incorrect calculation "
                      "procedure for evaluation of internal negative skin friction.The results from this version will "
                      "be deleted.");
        }
    }
}

// A uniform section of a solid pile becomes a table with one pair, depth 0 and its width. Hollow
// piles and H-sections keep what they have.
TEST_F(ProcessDataTest, UniformSectionsOfSolidPilesBecomeOnePairTables)
{
    struct Case
    {
        const char* note;
        int solid;
        int circular;
        bool oldSections;
        bool uniform;
        std::vector<std::pair<double, double>> expected;
    };
    // The table that each section starts with. Where it is expected back, nothing may have been
    // touched.
    const std::vector<std::pair<double, double>> stepped = {{0.0, 0.9}, {6.0, 0.7}};
    // The widths pass through float setters, and the tables hold doubles that are compared
    // exactly. The expected values are therefore float literals: 1.2 as a double would not equal
    // 1.2f.
    const Case cases[] = {
        {"circular uniform", 1, 1, false, true, {{0.0, 1.2f}}},
        {"square uniform", 1, 0, false, true, {{0.0, 0.8f}}},
        {"stepped stays", 1, 1, false, false, stepped},
        {"old sections: stepped replaced", 1, 1, true, false, {{0.0, 1.2f}}},
        {"hollow untouched", 0, 1, true, true, stepped},
        {"H-section untouched", 2, 1, true, true, stepped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        CPileData model;
        model.m_PileGeometry.SetSolid(c.solid);
        model.m_PileGeometry.SetCircular(c.circular);
        model.m_bOldCrossSections = c.oldSections;
        CPileCrossSectionDim section;
        // Both sizes are set and differ, so the result shows which was used: 1.2 for a circular
        // and 0.8 for a square pile.
        section.SetShaftDia(1.2f);
        section.SetSideWidth(0.8f);
        section.SetUniformSection(c.uniform);
        section.m_VaryingCrossSections = stepped;
        model.m_PileGeometry.GetPileDimArray() = {section};
        bool deleteResults = false;
        model.ProcessData(false, false, true, deleteResults, 0, "pls");
        const CPileCrossSectionDim& result = model.m_PileGeometry.GetPileDimArray()[0];
        EXPECT_EQ(result.m_VaryingCrossSections, c.expected);
        // Solid piles all end as not uniform, including the stepped one that was so before. The
        // others keep their flag.
        EXPECT_EQ(result.IsUniformSection(), c.solid == 1 ? false : c.uniform);
    }
}

// Results of which a stage holds no soil-profile results are dropped alike whatever the file's
// form, said unless silent, and the document told to delete the rest of them (sub-stage results).
TEST_F(ProcessDataTest, IncompleteResultsAreDroppedInBothFormsAndSaid)
{
    struct Case
    {
        const char* extension;
        bool emptyStageResult;
        bool silent;
        std::size_t expectedResults;
    };
    // The extension must make no difference, whether in capitals or empty. Without an empty stage
    // result both results stay and nothing is reported.
    const Case cases[] = {
        {"json", true, false, 0}, {"JSON", true, false, 0}, {"pls", true, false, 0},  {"", true, false, 0},
        {"json", true, true, 0},  {"pls", true, true, 0},   {"pls", false, false, 2}, {"json", false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.extension << (c.emptyStageResult ? " with an empty result" : "")
                                          << (c.silent ? ", silent" : ""));
        CPileData model;
        CProcessRecordingPrompt prompt;
        model.SetUserPrompt(&prompt);
        model.m_StageResults.push_back(StageResult(true));
        // Only the second result is incomplete, yet both are dropped: a partial set of results is
        // not kept.
        model.m_StageResults.push_back(StageResult(!c.emptyStageResult));
        bool deleteResults = false;
        model.ProcessData(false, false, c.silent, deleteResults, 0, c.extension);
        EXPECT_EQ(model.m_StageResults.size(), c.expectedResults);
        // The flag follows the incomplete result and not the message, so it is raised in a silent
        // run too.
        EXPECT_EQ(deleteResults, c.emptyStageResult);
        if (c.emptyStageResult && !c.silent) {
            ASSERT_EQ(prompt.m_Messages.size(), 1u);
            // The stage number in the text counts from 0: the second result is called stage 1.
            EXPECT_EQ(prompt.m_Messages[0], "The results of stage 1 in this file hold no soil profile results: the "
                                            "results are incomplete and have been deleted. The file has to be "
                                            "re-analysed.");
        } else {
            EXPECT_TRUE(prompt.m_Messages.empty());
        }
    }
}

// A model that every message-giving step repairs.
void PrepareForEveryMessage(CPileData& model)
{
    model.m_AnalysisOptions.SetDatum(AnalysisOptions::USER_DEF);
    model.m_AnalysisOptions.m_eNegSFHandler = AnalysisOptions::IGNORE_INTERNAL_NSF;
    model.m_PileGeometry.SetSolid(0);
    // One layer serves two steps. There is no undrained material 7, so the reference is undefined,
    // and its negative skin friction triggers the handler step on the hollow pile.
    model.m_Stages[0].m_SoilProfiles.push_back(ProcessProfile({Layer(1, 7, false)}));
    model.m_Stages[0].m_AppliedLoads.push_back(Row("T", CPileSoilInterfaceData::THERMAL));
    model.m_DrainedMaterials.resize(1);
    // The options are not set to IS 2911, so this method has to be replaced.
    model.m_DrainedMaterials[0].SetEBCompMethod(PileDrainedMaterial::IS_2911);
}

// Silence may change what is shown, not what is done: each repair is checked by its result, and
// the flag is raised as in a run with messages.
TEST_F(ProcessDataTest, SilentRunShowsNoMessageButRepairsTheSame)
{
    PrepareForEveryMessage(m_Model);
    EXPECT_TRUE(Process(true));
    EXPECT_TRUE(m_Prompt.m_Messages.empty());
    EXPECT_EQ(m_Model.m_AnalysisOptions.GetDatum(), AnalysisOptions::ELEVATION);
    EXPECT_TRUE(m_Model.m_Stages[0].m_AppliedLoads.empty());
    EXPECT_EQ(m_Model.m_DrainedMaterials[0].GetEBCompMethod(), PileDrainedMaterial::USER_SPEC_NQ);
    EXPECT_EQ(m_Model.m_Stages[0].m_SoilProfiles[0].m_Layers[0].GetMaterialType(), 3);
    EXPECT_EQ(m_Model.m_AnalysisOptions.m_eNegSFHandler, AnalysisOptions::CONSIDER_INTERNAL_NSF);
}

// Fixes the order of the steps: datum, thermal rows, IS 2911 methods, material references, skin
// friction handler. Moving a step in ProcessData changes what the user sees first and fails here.
TEST_F(ProcessDataTest, MessagesComeOnePerRepairingStepInStepOrder)
{
    PrepareForEveryMessage(m_Model);
    EXPECT_TRUE(Process(false));
    const char* const starts[] = {"This file contains datum", "This file is written with an older version",
                                  "Though the design code", "Some soil layers", "This file seems"};
    // The model holds no results, so the message about incomplete results is not among the five.
    ASSERT_EQ(m_Prompt.m_Messages.size(), std::size(starts));
    for (std::size_t i = 0; i < std::size(starts); ++i) {
        SCOPED_TRACE(starts[i]);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(m_Prompt.m_Messages[i].rfind(starts[i], 0), 0u);
    }
}

// A consistent model as read from a keyed file: its results stay, and only what the upgrade retires
// changes (the old limiting shaft friction, the handler, the sections).
TEST(ProcessDataFullModel, ConsistentModelKeepsItsData)
{
    // Two models built alike: one is processed, the other shows the state before. The comparisons
    // rely on MakeFullModel giving equal models on each call.
    const std::unique_ptr<CPileData> model = PileTest::MakeFullModel();
    const std::unique_ptr<CPileData> before = PileTest::MakeFullModel();
    CProcessRecordingPrompt prompt;
    model->SetUserPrompt(&prompt);
    // Starts as true, so the false below must have been written by the run.
    bool deleteResults = true;
    model->ProcessData(false, false, false, deleteResults, 0, "json");

    EXPECT_FALSE(deleteResults);
    EXPECT_TRUE(prompt.m_Messages.empty());
    EXPECT_EQ(model->m_Materials, before->m_Materials);
    EXPECT_EQ(model->m_CyclicStageData, before->m_CyclicStageData);
    ASSERT_EQ(model->m_Stages.size(), 2u);
    // The second stage must be unchanged as a whole; the first is compared by its profiles, loads
    // and messages.
    EXPECT_EQ(model->m_Stages[1], before->m_Stages[1]);
    EXPECT_EQ(model->m_Stages[0].m_SoilProfiles, before->m_Stages[0].m_SoilProfiles);
    EXPECT_EQ(model->m_Stages[0].m_AppliedLoads, before->m_Stages[0].m_AppliedLoads);
    EXPECT_EQ(std::vector<std::string>(model->m_Stages[0].m_Messages.begin(), model->m_Stages[0].m_Messages.end()),
              std::vector<std::string>(before->m_Stages[0].m_Messages.begin(), before->m_Stages[0].m_Messages.end()));
    EXPECT_EQ(std::vector<std::string>(model->m_Warnings.begin(), model->m_Warnings.end()),
              std::vector<std::string>(before->m_Warnings.begin(), before->m_Warnings.end()));
    EXPECT_EQ(model->m_NqPhiCurveIds, before->m_NqPhiCurveIds);
    EXPECT_EQ(model->m_UserTZCurveIds, before->m_UserTZCurveIds);
    EXPECT_EQ(model->m_AnalysisOptions.m_eNegSFHandler, AnalysisOptions::CONSIDER_INTERNAL_NSF);

    ASSERT_EQ(model->m_StageResults.size(), before->m_StageResults.size());
    // The second stage's results stay as they were, since the old shaft friction points go to the
    // first stage only.
    EXPECT_EQ(model->m_StageResults[1], before->m_StageResults[1]);
    // The points must equal the old model-level list exactly, with nothing else in front of or
    // behind them.
    EXPECT_EQ(model->m_StageResults[0].m_SoilProfileResults[0].m_LimitingShaftFriction,
              std::vector<CLimitingShaftFriction_Cal>(before->m_LegacyLimitingShaftFriction.begin(),
                                                      before->m_LegacyLimitingShaftFriction.end()));

    // Two factor sets under the UK annex: the lists keep their length and start at 1.0.
    for (std::size_t i = 0; i < model->m_UndrainedMaterials.size(); ++i) {
        const PileUndrainedMaterial& material = model->m_UndrainedMaterials[i];
        ASSERT_EQ(material.GetQsFactorArraySize(), 2);
        EXPECT_FLOAT_EQ(material.GetQsFactor(0), 1.0f);
        // The second factor keeps the value from before the run: a list of the right length has
        // only its first factor set to 1.
        EXPECT_FLOAT_EQ(material.GetQsFactor(1), before->m_UndrainedMaterials[i].GetQsFactor(1));
    }

    // The sections of the solid pile become (depth, value) tables of one pair.
    for (const CPileCrossSectionDim& section : model->m_PileGeometry.GetPileDimArray()) {
        // The flag is cleared together with the change to a table, so the single pair is what
        // describes the section from now on.
        EXPECT_FALSE(section.IsUniformSection());
        EXPECT_EQ(section.m_VaryingCrossSections.size(), 1u);
    }
}

} // namespace
