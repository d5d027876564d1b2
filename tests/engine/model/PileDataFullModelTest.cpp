// The full test model: every record kind is present and each of its records reads back equal in both file forms.
#include "engine/model/PileData.h"

#include "framework/DataFile.h"
#include "framework/KeyParam.h"
#include "tests/common/FullModel.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Tarko::FileIO::CDataFile;

// expectedKeyed: what the keyed form gives where it holds less than the positional one.
template <class R>
void ExpectRoundTrip(const R& record, const R& expected, const R& expectedKeyed, bool wrapInObject = true)
{
    // One pass through both forms gives all three results checked here. The checks are EXPECTs, so
    // a failure in one form still lets the other be judged, and each prints the stored text it was
    // read from.
    const auto trip = PileTest::RoundTripRecord(record, wrapInObject);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_TRUE(trip.m_Positional == expected) << trip.m_Bytes;
    EXPECT_TRUE(trip.m_Keyed == expectedKeyed) << trip.m_Json;
}

// For records that both forms hold alike: the one expectation serves the positional and the keyed
// form.
template <class R>
void ExpectRoundTrip(const R& record, const R& expected, bool wrapInObject = true)
{
    ExpectRoundTrip(record, expected, expected, wrapInObject);
}

// For records that come back whole. A bool as second argument cannot be taken for an expected
// record: R would be deduced as two different types in the overload above, so
// ExpectRoundTrip(record, false) lands here.
template <class R>
void ExpectRoundTrip(const R& record, bool wrapInObject = true)
{
    ExpectRoundTrip(record, record, wrapInObject);
}

// Checks a whole list, with the position in the trace counted from 0, so the second stage fails as
// "stage 1".
template <class List>
void ExpectEachRoundTrips(const List& records, const char* what, bool wrapInObject = true)
{
    // An empty list would pass the loop without checking anything. The ASSERT leaves this helper
    // and not the calling test, so the lists after it are still checked.
    ASSERT_FALSE(records.empty()) << what;
    int i = 0;
    for (const auto& record : records) {
        SCOPED_TRACE(testing::Message() << what << " " << i++);
        ExpectRoundTrip(record, wrapInObject);
    }
}

// GoogleTest builds a new fixture for each test, so each has its own model. The tests read it
// through const references and change copies.
class FullModelTest : public ::testing::Test
{
protected:
    // The geometry points back to its model, so the model has to stay at one address; the pointer
    // may move, the object may not.
    std::unique_ptr<CPileData> m_Model = PileTest::MakeFullModel();
};

// Guards the round-trip tests below: a list that the model builder left empty, or a record left at
// its defaults, would let them pass while proving little.
TEST_F(FullModelTest, EveryRecordKindIsPresent)
{
    const CPileData& m = *m_Model;
    EXPECT_EQ(m.m_AnalysisOptions.GetDesignOp(), AnalysisOptions::CODE_BASED);
    EXPECT_EQ(m.m_PileGeometry.GetPileDimArray().size(), 2u);
    // The back pointer must name this very model. It is also why the geometry needs an expectation
    // of its own in the input test.
    EXPECT_EQ(m.m_PileGeometry.m_pPileData, &m);
    EXPECT_FALSE(m.m_Materials.empty());
    EXPECT_FALSE(m.m_UndrainedMaterials.empty());
    EXPECT_FALSE(m.m_DrainedMaterials.empty());
    ASSERT_EQ(m.m_Stages.size(), 2u);
    for (const CStageData& stage : m.m_Stages) {
        EXPECT_FALSE(stage.m_SoilProfiles.empty());
        EXPECT_FALSE(stage.m_SoilProfiles[0].m_Layers.empty());
        EXPECT_FALSE(stage.m_GroundWater.empty());
        EXPECT_FALSE(stage.m_UDLSurcharges.empty());
        EXPECT_FALSE(stage.m_StressIncrements.empty());
        EXPECT_FALSE(stage.m_AppliedLoads.empty());
        EXPECT_FALSE(stage.m_Messages.empty());
    }
    EXPECT_TRUE(m.HasResults());
    const CSoilProfileResult& profile = m.m_StageResults[0].m_SoilProfileResults[0];
    EXPECT_FALSE(profile.m_SectionResults[0].m_LoadResults.empty());
    EXPECT_FALSE(profile.m_ProfileResults.empty());
    EXPECT_FALSE(profile.m_LimitingShaftFriction.empty());
    EXPECT_EQ(profile.m_SettlementResults.GetSize(), 2);
    EXPECT_FALSE(m.m_StageResults[0].m_ModelPileResults.empty());
    EXPECT_FALSE(m.m_ComparisonStageResults.empty());
    // One cyclic record for each stage, the same relation that ProcessData sets up for a model
    // read without them.
    EXPECT_EQ(m.m_CyclicStageData.size(), m.m_Stages.size());
    EXPECT_FALSE(m.m_VerticalChartLabels.empty());
    EXPECT_FALSE(m.m_HorizontalChartLabels.empty());
    EXPECT_FALSE(m.m_NqPhiCurves.empty());
    EXPECT_FALSE(m.m_ElasPlasTZCurves.empty());
    EXPECT_FALSE(m.m_UserTZCurves.empty());
    EXPECT_FALSE(m.m_API1993TZCurves.empty());
    EXPECT_FALSE(m.m_VijayvergiyaTZCurves.empty());
    EXPECT_FALSE(m.m_ChinPoulosTZCurves.empty());
    EXPECT_FALSE(m.m_LogTZCurves.empty());
    EXPECT_FALSE(m.m_ElasPlasTipLoadCurves.empty());
    EXPECT_FALSE(m.m_UserTipLoadCurves.empty());
    EXPECT_FALSE(m.m_APITipLoadCurves.empty());
    EXPECT_FALSE(m.m_VijayvergiyaTipLoadCurves.empty());
    EXPECT_FALSE(m.m_ChinPoulosTipLoadCurves.empty());
    EXPECT_FALSE(m.m_LogTipLoadCurves.empty());
    EXPECT_EQ(m.m_AkBkCurves.size(), 4u);
    EXPECT_FALSE(m.m_Warnings.empty());
    EXPECT_FALSE(m.m_DisplacementRadii.empty());
    EXPECT_FALSE(m.m_LegacyLimitingShaftFriction.empty());
    // These single records cannot be checked for emptiness. They must differ from a
    // default-constructed one, since a reader that dropped their fields would otherwise still give
    // back an equal record.
    EXPECT_NE(m.m_ItemColours, CItemColourN());
    EXPECT_NE(m.m_ConvergenceControl, CConvergenceControl());
    EXPECT_NE(m.m_GeneralData, CGeneralData());
}

// Checks that the indices between records lead somewhere. ProcessData resets undefined material
// references, so a wrong one here would also upset the tests that process this model.
TEST_F(FullModelTest, ReferencesInsideTheModelAreValid)
{
    const CPileData& m = *m_Model;
    EXPECT_EQ(m.GetNumMaterialFactorSets(), PileTest::kFullMaterialFactorSets);
    for (const CStageData& stage : m.m_Stages) {
        for (const CSoilProfile& profile : stage.m_SoilProfiles) {
            // This index counts from 0 and so must stay below the size, unlike the material
            // numbers below, which count from 1. The cast keeps the comparison signed.
            EXPECT_LT(profile.GetGroundWaterProfile(), static_cast<int>(stage.m_GroundWater.size()));
            for (const PileGeoLayer& layer : profile.m_Layers) {
                // Kind 1 looks into the undrained list and any other kind into the drained one. A
                // layer of kind 3 with number 0 (Air/Void) would fail the lower bound, so the full
                // model must not hold one.
                const std::size_t count =
                    layer.GetMaterialType() == 1 ? m.m_UndrainedMaterials.size() : m.m_DrainedMaterials.size();
                EXPECT_GE(layer.GetMaterial(), 1);
                // Numbers count from 1, so the count itself is the last valid number: with two
                // materials, 1 and 2 pass.
                EXPECT_LE(layer.GetMaterial(), static_cast<int>(count));
            }
        }
    }
    std::vector<double> lengths;
    m.GetLengthsArray(lengths);
    EXPECT_EQ(lengths, (std::vector<double>{8, 10, 12, 14}));
    EXPECT_EQ(m.GetLayerAtLevel(0, 0, 6.0), 1);
}

// Covers what the user enters. Where a form holds less than the record in memory, the expectation
// is built by hand from the source record instead of loosening the comparison.
TEST_F(FullModelTest, InputRecordsReadBackEqualInBothForms)
{
    const CPileData& m = *m_Model;
    {
        // Each block ends its trace with it, so a later failure is not reported under this title.
        SCOPED_TRACE("analysis options");
        ExpectRoundTrip(m.m_AnalysisOptions);
    }
    {
        SCOPED_TRACE("geometry");
        // What a read gives: no model behind it (assignment keeps the target's null model pointer).
        PileGeometry expected;
        expected = m.m_PileGeometry;
        // Sections and units are put in explicitly, so the expectation does not depend on what the
        // assignment does with them.
        expected.GetPileDimArray() = m.m_PileGeometry.GetPileDimArray();
        expected.SetSectionUnits(*m.m_PileGeometry.GetSectionUnits());
        ExpectRoundTrip(m.m_PileGeometry, expected);
    }
    // The keyed form does not hold the version of the materials' common part.
    for (const PileUndrainedMaterial& material : m.m_UndrainedMaterials) {
        SCOPED_TRACE(material.Name());
        // Only the keyed expectation loses the version. The positional form is still compared with
        // the untouched material, so dropping the version there would fail.
        PileUndrainedMaterial keyed = material;
        keyed.SetBaseMaterialVersion(0);
        ExpectRoundTrip(material, material, keyed);
    }
    for (const PileDrainedMaterial& material : m.m_DrainedMaterials) {
        SCOPED_TRACE(material.Name());
        PileDrainedMaterial keyed = material;
        keyed.SetBaseMaterialVersion(0);
        ExpectRoundTrip(material, material, keyed);
    }
    ExpectEachRoundTrips(m.m_Stages, "stage");
    ExpectEachRoundTrips(m.m_VerticalChartLabels, "vertical label");
    ExpectEachRoundTrips(m.m_HorizontalChartLabels, "horizontal label");
    ExpectEachRoundTrips(m.m_LegacyLimitingShaftFriction, "legacy limiting friction", false);
    // This trace lasts to the end of the test, so it has to stay behind the other checks or it
    // would be added to their failures.
    SCOPED_TRACE("convergence control");
    ExpectRoundTrip(m.m_ConvergenceControl);
}

// Covers the curve lists. Two kinds do not come back whole and have their own expectation: the API
// tip-load wrapper and the Ak/Bk curves.
TEST_F(FullModelTest, CurvesReadBackEqualInBothForms)
{
    const CPileData& m = *m_Model;
    ExpectEachRoundTrips(m.m_NqPhiCurves, "Nq-phi curve", false);
    ExpectEachRoundTrips(m.m_ElasPlasTZCurves, "elastic-plastic t-z");
    ExpectEachRoundTrips(m.m_UserTZCurves, "user t-z");
    ExpectEachRoundTrips(m.m_API1993TZCurves, "API 1993 t-z");
    ExpectEachRoundTrips(m.m_VijayvergiyaTZCurves, "Vijayvergiya t-z");
    ExpectEachRoundTrips(m.m_ChinPoulosTZCurves, "Chin & Poulos t-z");
    ExpectEachRoundTrips(m.m_LogTZCurves, "logarithmic t-z");
    ExpectEachRoundTrips(m.m_ElasPlasTipLoadCurves, "elastic-plastic tip-load");
    ExpectEachRoundTrips(m.m_UserTipLoadCurves, "user tip-load");
    {
        SCOPED_TRACE("API tip-load");
        // The wrapper's own name is not stored; lists show the held curve's name.
        GeoPileCurve expected = m.m_APITipLoadCurves.front();
        // Both forms drop this name, so the overload with one common expectation is enough. The
        // curve held inside keeps its own name and is still compared.
        expected.SetName("");
        ExpectRoundTrip(m.m_APITipLoadCurves.front(), expected);
    }
    ExpectEachRoundTrips(m.m_VijayvergiyaTipLoadCurves, "Vijayvergiya tip-load");
    ExpectEachRoundTrips(m.m_ChinPoulosTipLoadCurves, "Chin & Poulos tip-load");
    ExpectEachRoundTrips(m.m_LogTipLoadCurves, "logarithmic tip-load");
    // An Ak/Bk curve stores only its order and significant figures; the model rebuilds the rest.
    for (const CAkBkCurve& curve : m.m_AkBkCurves) {
        SCOPED_TRACE(curve.GetName());
        // Starting from a default curve leaves everything but the two stored values at its
        // default, which is what a record read without its model must equal.
        CAkBkCurve expected;
        expected.SetOrder(curve.GetOrder());
        expected.SetSigFigs(curve.GetSigFigs());
        ExpectRoundTrip(curve, expected);
    }
}

// Results nest deeply, from stage through soil profile and section to load, so comparing the
// outermost records covers the inner ones as well.
TEST_F(FullModelTest, ResultRecordsReadBackEqualInBothForms)
{
    const CPileData& m = *m_Model;
    ExpectEachRoundTrips(m.m_StageResults, "stage results");
    ExpectEachRoundTrips(m.m_ComparisonStageResults, "comparison results");
    ExpectEachRoundTrips(m.m_CyclicStageData, "cyclic stage data");
}

// Each record with its lists empty (the lists of records and of numbers its field walk writes) reads
// back as written in both forms, the keyed form under the rules an opening sets, so that a member
// holding an empty list is one its record takes. The lists of factors are among them: a file may hold
// them empty although the opening then sizes them to the factor sets.
TEST_F(FullModelTest, RecordsWithTheirListsEmptyReadBackUnderTheRulesOfOpening)
{
    const CPileData& m = *m_Model;
    // The last argument of RoundTripRecord turns on the opening's rules for the keyed read. The
    // positional result is compared with the record itself; only the keyed expectation can differ.
    const auto expectTrip = [](const auto& record, const auto& keyedExpected, bool wrapInObject) {
        const auto trip = PileTest::RoundTripRecord(record, wrapInObject, true);
        EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
        EXPECT_TRUE(trip.m_Positional == record) << trip.m_Bytes;
        EXPECT_TRUE(trip.m_Keyed == keyedExpected) << trip.m_Json;
    };
    // For records that both forms give back whole, which is all of them here except the two kinds
    // of material.
    const auto expectSame = [&expectTrip](const auto& record, bool wrapInObject = true) {
        expectTrip(record, record, wrapInObject);
    };
    {
        SCOPED_TRACE("undrained material's factors");
        // A copy, as in the blocks below: the model is const, and each block starts from the full
        // records.
        PileUndrainedMaterial material = m.m_UndrainedMaterials.at(0);
        material.SetQbFactorArraySize(0);
        material.SetQsFactorArraySize(0);
        material.SetNcFactorArraySize(0);
        PileUndrainedMaterial keyed = material;
        keyed.SetBaseMaterialVersion(0); // the keyed form does not hold it
        expectTrip(material, keyed, true);
    }
    {
        SCOPED_TRACE("drained material's factors");
        PileDrainedMaterial material = m.m_DrainedMaterials.at(0);
        material.SetQbFactorArraySize(0);
        material.SetQsFactorArraySize(0);
        material.SetNqFactorArraySize(0);
        PileDrainedMaterial keyed = material;
        keyed.SetBaseMaterialVersion(0);
        expectTrip(material, keyed, true);
    }
    {
        SCOPED_TRACE("a stage's lists and a load row's factors");
        CStageData stage = m.m_Stages.at(0);
        // The inner lists go first, while the records that own them are still there. Clearing the
        // outer lists at once would leave no record with an empty list inside to write.
        stage.m_GroundWater.front().m_WaterPoints.clear();
        stage.m_SoilProfiles.front().m_Layers.clear();
        stage.m_AppliedLoads.front().ResetActionFactors(0);
        expectSame(stage);
        // Second round: now the stage itself holds the empty lists.
        stage.m_SoilProfiles.clear();
        stage.m_GroundWater.clear();
        stage.m_AppliedLoads.clear();
        stage.m_Messages.clear();
        stage.m_StressIncrements.clear();
        stage.m_UDLSurcharges.clear();
        expectSame(stage);
    }
    {
        SCOPED_TRACE("a section's steps");
        CPileCrossSectionDim section = m.m_PileGeometry.GetPileDimArray().at(0);
        section.SetUniformSection(true);
        section.m_VaryingCrossSections.clear();
        expectSame(section);
    }
    {
        SCOPED_TRACE("curves' points");
        Tarko::Data::GeoCurve nqPhi = m.m_NqPhiCurves.front();
        nqPhi.GetPoints().clear();
        expectSame(nqPhi, false);
        GeoPileCurve user = m.m_UserTZCurves.front();
        // The points belong to the curve held in the wrapper, so they are cleared there.
        user.m_Curve.GetPoints().clear();
        expectSame(user);
    }
    {
        SCOPED_TRACE("results' lists");
        CStageResults results = m.m_StageResults.at(0);
        CSoilProfileResult& profile = results.m_SoilProfileResults.at(0);
        // The first section keeps its load results, each with its factor-set lists empty; the
        // second section loses the load results themselves. One round trip thus covers both
        // depths.
        for (CLoadResult& level : profile.m_SectionResults.at(0).m_LoadResults)
            PileTest::EmptyFactorSetLists(level);
        profile.m_SectionResults.at(1).m_LoadResults.clear();
        profile.m_LimitingShaftFriction.clear();
        expectSame(results);
        results.m_SoilProfileResults.at(1).m_SectionResults.clear();
        results.m_SoilProfileResults.at(1).m_ProfileResults.clear();
        // This is a list of lists: the outer one keeps an entry that is empty, which must not be
        // lost on reading.
        results.m_ModelPileResults.front().clear();
        expectSame(results);
        // The reference profile points into this list and dangles from here on, so it must not be
        // used after this line.
        results.m_SoilProfileResults.clear();
        results.m_ModelPileResults.clear();
        expectSame(results);
    }
    {
        SCOPED_TRACE("a cyclic stage's sub-stages");
        CCyclicStageData cyclic = m.m_CyclicStageData.at(1);
        // The results are emptied while the sub-stages stay, then the sub-stages go too, so each
        // empty list is met with and without the others.
        cyclic.m_SubStageResults.clear();
        cyclic.m_SecondStageResults.clear();
        expectSame(cyclic);
        cyclic.m_SubStages.clear();
        expectSame(cyclic);
    }
}

// The colour record takes its count from the module header in the positional form.
TEST_F(FullModelTest, ItemColoursReadBackEqualInBothForms)
{
    const CItemColourN& colours = m_Model->m_ItemColours;
    // The major version 3 and the item count given here are what the positional read gets back
    // from the header and hands to Read.
    const Tarko::Data::CKeyParam header{1, "Colours", colours.NumItems(), Tarko::Data::CVersion(3, 1)};
    for (const bool keyed : {false, true}) {
        SCOPED_TRACE(keyed ? "keyed" : "positional");
        CDataFile out = keyed ? CDataFile::CreateJson() : CDataFile::CreatePositional();
        out.WriteHeader(header);
        colours.Write(out);
        out.WriteEnd(false);
        const CDataFile in = keyed ? CDataFile::ParseJson(out.Text()) : CDataFile::OpenPositional(out.Bytes());
        Tarko::Data::CKeyParam read;
        // The header has to be read first: it moves the reader on to the record and supplies the
        // count and version used below.
        ASSERT_TRUE(in.ReadHeader(read));
        if (keyed) {
            // The keyed form needs its array item selected before the record is read; the
            // positional form simply reads on.
            ASSERT_TRUE(in.SetBaseArrayRJItem());
        }
        CItemColourN back;
        // The keyed read gets -1 in place of a file version, while the positional read gets the 3
        // from the header. Both get the count.
        back.Read(in, keyed ? -1 : read.m_Version.m_Major, read.m_Count);
        EXPECT_EQ(back, colours);
    }
}

} // namespace
