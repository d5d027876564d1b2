// The automation input methods of materials: every parameter's round trip, the switches, new and deleted materials and the material factors.
#include "tests/app/automation/core/AutomationInputFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace AutomationInputTest;

// Checks how materials are stored, read back, refused, added and deleted through automation.
// Undrained and drained materials are two separate lists, each numbered from 1 and holding two
// entries in the full model. The tests call m_Object and then mostly look in the model itself,
// since a setter and a getter with the same mistake would agree with each other. Deletions are
// also followed into the soil layers, which refer to materials by type and number. Refusals are
// checked by their message, and the last test feeds the limits a message names back into the same
// setter.
class AutomationInputMaterialsTest : public CAutomationInputFixture
{
protected:
    // Turns an interface number into a vector index, so 2 gives element 1. A wrong number, 0
    // included, makes at() throw instead of reading other memory. The reference points into the
    // vector, so fetch it again after adding or deleting a material.
    PileUndrainedMaterial& Undrained(int number)
    {
        return Model().m_UndrainedMaterials.at(static_cast<std::size_t>(number - 1));
    }
    // The same for the drained list. Numbers are not shared between the lists: drained 1 is "Sand
    // 1" while undrained 1 is "Clay 1".
    PileDrainedMaterial& Drained(int number)
    {
        return Model().m_DrainedMaterials.at(static_cast<std::size_t>(number - 1));
    }
};

// Material 2 of each list; the full model's values are in tests/common/FullModel.h.
TEST_F(AutomationInputMaterialsTest, EveryUndrainedPairRoundTrips)
{
    // Each row holds a label, the setter, the getter, the value given and the value expected back.
    // The accented letters and the dash show that text outside ASCII comes back unchanged.
    ExpectRoundTrips<std::string>({
        {"UndrainedName", [&](std::string v) { return m_Object.SetUndrainedName(2, v); },
         [&](std::string& v) { return m_Object.GetUndrainedName(2, v); }, "Argile à silex – Süd",
         "Argile à silex – Süd"},
    });
    // The limit type is tried with 0 because the getter reports only whether a limit applies: a 2
    // would come back as 1, which is not a plain round trip.
    ExpectRoundTrips<short>({
        {"UndrainedSFMethod", [&](short v) { return m_Object.SetUndrainedSFMethod(2, v); },
         [&](short& v) { return m_Object.GetUndrainedSFMethod(2, v); }, 4, 4},
        {"UndrainedLSFSpecified", [&](short v) { return m_Object.SetUndrainedLSFSpecified(2, v); },
         [&](short& v) { return m_Object.GetUndrainedLSFSpecified(2, v); }, 0, 0},
        {"UndrainedEBMethod", [&](short v) { return m_Object.SetUndrainedEBMethod(2, v); },
         [&](short& v) { return m_Object.GetUndrainedEBMethod(2, v); }, 3, 3},
        {"LEBTotalSpecified", [&](short v) { return m_Object.SetLEBTotalSpecified(2, v); },
         [&](short& v) { return m_Object.GetLEBTotalSpecified(2, v); }, 0, 0},
    });
    // The interface passes doubles but the model keeps floats, so the expected value is the given
    // one rounded to float: 0.1 comes back as about 0.10000000149. Comparing with the plain double
    // would fail for values such as this.
    ExpectRoundTrips<double>({
        {"UndrainedUnitWeight", [&](double v) { return m_Object.SetUndrainedUnitWeight(2, v); },
         [&](double& v) { return m_Object.GetUndrainedUnitWeight(2, v); }, 17250.1, AsFloat(17250.1)},
        {"CuTop", [&](double v) { return m_Object.SetCuTop(2, v); }, [&](double& v) { return m_Object.GetCuTop(2, v); },
         31000.3, AsFloat(31000.3)},
        {"CuBase", [&](double v) { return m_Object.SetCuBase(2, v); },
         [&](double& v) { return m_Object.GetCuBase(2, v); }, 77000.7, AsFloat(77000.7)},
        {"Alpha", [&](double v) { return m_Object.SetAlpha(2, v); }, [&](double& v) { return m_Object.GetAlpha(2, v); },
         0.1, AsFloat(0.1)},
        {"UndrainedQsTop", [&](double v) { return m_Object.SetUndrainedQsTop(2, v); },
         [&](double& v) { return m_Object.GetUndrainedQsTop(2, v); }, 13000.1, AsFloat(13000.1)},
        {"UndrainedQsBase", [&](double v) { return m_Object.SetUndrainedQsBase(2, v); },
         [&](double& v) { return m_Object.GetUndrainedQsBase(2, v); }, 26000.1, AsFloat(26000.1)},
        {"LSFTotal", [&](double v) { return m_Object.SetLSFTotal(2, v); },
         [&](double& v) { return m_Object.GetLSFTotal(2, v); }, 91000.9, AsFloat(91000.9)},
        {"Nc", [&](double v) { return m_Object.SetNc(2, v); }, [&](double& v) { return m_Object.GetNc(2, v); }, 9.1,
         AsFloat(9.1)},
        {"UndrainedQbTop", [&](double v) { return m_Object.SetUndrainedQbTop(2, v); },
         [&](double& v) { return m_Object.GetUndrainedQbTop(2, v); }, 310000.1, AsFloat(310000.1)},
        {"UndrainedQbBase", [&](double v) { return m_Object.SetUndrainedQbBase(2, v); },
         [&](double& v) { return m_Object.GetUndrainedQbBase(2, v); }, 460000.1, AsFloat(460000.1)},
        {"LEBTotal", [&](double v) { return m_Object.SetLEBTotal(2, v); },
         [&](double& v) { return m_Object.GetLEBTotal(2, v); }, 2.1e6, AsFloat(2.1e6)},
    });
    // Material 1 kept its values.
    EXPECT_EQ(Undrained(1).Name(), "Clay 1");
    // The setters above were all given number 2, so one that wrote to the first material
    // regardless would show here. The name and this value stand as samples for the rest.
    EXPECT_EQ(Undrained(1).GetCuTop(), 25000.0f);
}

TEST_F(AutomationInputMaterialsTest, EveryDrainedPairRoundTrips)
{
    // The name mixes ASCII with a character that takes several bytes in UTF-8.
    ExpectRoundTrips<std::string>({
        {"DrainedName", [&](std::string v) { return m_Object.SetDrainedName(2, v); },
         [&](std::string& v) { return m_Object.GetDrainedName(2, v); }, "Sable dense 砂", "Sable dense 砂"},
    });
    // Methods 3 and 6 are the last ones their setters take for a drained material, so this also
    // covers the upper end of both ranges.
    ExpectRoundTrips<short>({
        {"DrainedSFMethod", [&](short v) { return m_Object.SetDrainedSFMethod(2, v); },
         [&](short& v) { return m_Object.GetDrainedSFMethod(2, v); }, 3, 3},
        {"DrainedLSFSpecified", [&](short v) { return m_Object.SetDrainedLSFSpecified(2, v); },
         [&](short& v) { return m_Object.GetDrainedLSFSpecified(2, v); }, 0, 0},
        {"DrainedEBMethod", [&](short v) { return m_Object.SetDrainedEBMethod(2, v); },
         [&](short& v) { return m_Object.GetDrainedEBMethod(2, v); }, 6, 6},
        {"LEBEffSpecified", [&](short v) { return m_Object.SetLEBEffSpecified(2, v); },
         [&](short& v) { return m_Object.GetLEBEffSpecified(2, v); }, 0, 0},
        {"NqPhiCurve", [&](short v) { return m_Object.SetNqPhiCurve(2, v); },
         [&](short& v) { return m_Object.GetNqPhiCurve(2, v); }, 4, 4},
    });
    // Related parameters get different values, such as 35.3, 31.1 and 28.9 for Phi, PhiD and
    // PhiCv, so that a getter reading its neighbour's member would not match.
    ExpectRoundTrips<double>({
        {"DrainedUnitWeight", [&](double v) { return m_Object.SetDrainedUnitWeight(2, v); },
         [&](double& v) { return m_Object.GetDrainedUnitWeight(2, v); }, 20100.1, AsFloat(20100.1)},
        {"Beta", [&](double v) { return m_Object.SetBeta(2, v); }, [&](double& v) { return m_Object.GetBeta(2, v); },
         0.1, AsFloat(0.1)},
        {"Delta", [&](double v) { return m_Object.SetDelta(2, v); }, [&](double& v) { return m_Object.GetDelta(2, v); },
         22.3, AsFloat(22.3)},
        {"K", [&](double v) { return m_Object.SetK(2, v); }, [&](double& v) { return m_Object.GetK(2, v); }, 0.7,
         AsFloat(0.7)},
        {"DrainedQsTop", [&](double v) { return m_Object.SetDrainedQsTop(2, v); },
         [&](double& v) { return m_Object.GetDrainedQsTop(2, v); }, 16000.1, AsFloat(16000.1)},
        {"DrainedQsBase", [&](double v) { return m_Object.SetDrainedQsBase(2, v); },
         [&](double& v) { return m_Object.GetDrainedQsBase(2, v); }, 36000.1, AsFloat(36000.1)},
        {"LSFEff", [&](double v) { return m_Object.SetLSFEff(2, v); },
         [&](double& v) { return m_Object.GetLSFEff(2, v); }, 121000.3, AsFloat(121000.3)},
        {"Nq", [&](double v) { return m_Object.SetNq(2, v); }, [&](double& v) { return m_Object.GetNq(2, v); }, 36.6,
         AsFloat(36.6)},
        {"Phi", [&](double v) { return m_Object.SetPhi(2, v); }, [&](double& v) { return m_Object.GetPhi(2, v); }, 35.3,
         AsFloat(35.3)},
        {"PhiD", [&](double v) { return m_Object.SetPhiD(2, v); }, [&](double& v) { return m_Object.GetPhiD(2, v); },
         31.1, AsFloat(31.1)},
        {"PhiCv", [&](double v) { return m_Object.SetPhiCv(2, v); }, [&](double& v) { return m_Object.GetPhiCv(2, v); },
         28.9, AsFloat(28.9)},
        {"Id", [&](double v) { return m_Object.SetId(2, v); }, [&](double& v) { return m_Object.GetId(2, v); }, 0.55,
         AsFloat(0.55)},
        {"DrainedQbTop", [&](double v) { return m_Object.SetDrainedQbTop(2, v); },
         [&](double& v) { return m_Object.GetDrainedQbTop(2, v); }, 510000.1, AsFloat(510000.1)},
        {"DrainedQbBase", [&](double v) { return m_Object.SetDrainedQbBase(2, v); },
         [&](double& v) { return m_Object.GetDrainedQbBase(2, v); }, 910000.1, AsFloat(910000.1)},
        {"LEBEff", [&](double v) { return m_Object.SetLEBEff(2, v); },
         [&](double& v) { return m_Object.GetLEBEff(2, v); }, 1.2e7, AsFloat(1.2e7)},
        {"Ed", [&](double v) { return m_Object.SetEd(2, v); }, [&](double& v) { return m_Object.GetEd(2, v); }, 4.5e7,
         AsFloat(4.5e7)},
        {"Ko", [&](double v) { return m_Object.SetKo(2, v); }, [&](double& v) { return m_Object.GetKo(2, v); }, 0.45,
         AsFloat(0.45)},
    });
    EXPECT_EQ(Drained(1).Name(), "Sand 1");
    // 33 is exact as a float, so plain equality is enough here.
    EXPECT_EQ(Drained(1).GetPhi(), 33.0f);
}

// Looks at the stored value and the value read back separately, as a setter and getter that both
// inverted a switch would still make a perfect round trip.
TEST_F(AutomationInputMaterialsTest, SwitchesAreStoredAsTheInterfaceHasThem)
{
    struct Row
    {
        const char* note;
        std::function<short()> set;
        // Returns int so that one table can hold both the end-bearing limit, a yes or no that
        // becomes 1 or 0, and the skin-friction limit, a type number.
        std::function<int()> stored;
        int expected;
        std::function<short(short&)> get;
        // Kept apart from expected because the two can differ: a skin-friction limit of type 2 is
        // stored as 2 but read as 1.
        short read;
    };
    const Row rows[] = {
        // Limiting end bearing: on for 1, off for 0.
        {"undrained end bearing limit 0 is off", [&] { return m_Object.SetLEBTotalSpecified(1, 0); },
         [&] { return Undrained(1).IsLEBTotal(); }, 0, [&](short& v) { return m_Object.GetLEBTotalSpecified(1, v); },
         0},
        {"undrained end bearing limit 1 is on", [&] { return m_Object.SetLEBTotalSpecified(1, 1); },
         [&] { return Undrained(1).IsLEBTotal(); }, 1, [&](short& v) { return m_Object.GetLEBTotalSpecified(1, v); },
         1},
        {"drained end bearing limit 0 is off", [&] { return m_Object.SetLEBEffSpecified(1, 0); },
         [&] { return Drained(1).IsLEBEff(); }, 0, [&](short& v) { return m_Object.GetLEBEffSpecified(1, v); }, 0},
        // Limiting skin friction: the type as given, read as whether any limit applies.
        {"undrained average limit", [&] { return m_Object.SetUndrainedLSFSpecified(1, 2); },
         [&] { return Undrained(1).GetLSFTotalType(); }, 2,
         [&](short& v) { return m_Object.GetUndrainedLSFSpecified(1, v); }, 1},
        {"drained peak limit", [&] { return m_Object.SetDrainedLSFSpecified(1, 1); },
         [&] { return Drained(1).GetLSFEffType(); }, 1, [&](short& v) { return m_Object.GetDrainedLSFSpecified(1, v); },
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        ASSERT_EQ(row.set(), 0) << m_Object.LastError();
        EXPECT_EQ(row.stored(), row.expected);
        // No row expects -9, so a getter that reports success without writing its output is
        // caught.
        short read = -9;
        ASSERT_EQ(row.get(read), 0);
        EXPECT_EQ(read, row.read);
    }
}

TEST_F(AutomationInputMaterialsTest, SwitchesOutsideTheirKindsRangeAreRefused)
{
    // The first and last values of each kind are taken; one beyond either end is refused with the
    // range, and the material stays as it was. Under IS 2911, whose methods are among them.
    Model().m_AnalysisOptions.SetDesCode(AnalysisOptions::IS2911);
    struct Row
    {
        const char* note;
        std::function<short(short)> set;
        // Both bounds are themselves valid. They depend on the kind of material too: end-bearing
        // methods run to 3 for undrained materials and to 6 for drained ones.
        short first;
        short last;
        // The words that open the refusal. Undrained and drained rows share them, as the message
        // does not say which kind of material was meant.
        const char* what;
    };
    const Row rows[] = {
        {"undrained skin friction", [&](short v) { return m_Object.SetUndrainedSFMethod(1, v); }, 1, 5,
         "skin-friction method"},
        {"undrained end bearing", [&](short v) { return m_Object.SetUndrainedEBMethod(1, v); }, 1, 3,
         "end-bearing method"},
        {"undrained limit", [&](short v) { return m_Object.SetUndrainedLSFSpecified(1, v); }, 0, 2,
         "limiting skin-friction type"},
        {"drained skin friction", [&](short v) { return m_Object.SetDrainedSFMethod(1, v); }, 1, 3,
         "skin-friction method"},
        {"drained end bearing", [&](short v) { return m_Object.SetDrainedEBMethod(1, v); }, 1, 6, "end-bearing method"},
        {"drained limit", [&](short v) { return m_Object.SetDrainedLSFSpecified(1, v); }, 0, 2,
         "limiting skin-friction type"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        // Both ends are taken before the refusals are tried, so the material then holds the last
        // value, and that is what a refused call must leave in place.
        EXPECT_EQ(row.set(row.first), 0) << m_Object.LastError();
        EXPECT_EQ(row.set(row.last), 0) << m_Object.LastError();
        const std::string range = " out of range " + std::to_string(row.first) + ".." + std::to_string(row.last);
        // For a range of 1..5 this tries 0, 6 and 9; for 0..2 it tries -1, 3 and 9.
        for (const short value : {static_cast<short>(row.first - 1), static_cast<short>(row.last + 1), short{9}}) {
            // Keeps the fixed 9 from being expected to fail should a row have a range that reaches
            // it.
            if (value >= row.first && value <= row.last)
                continue;
            // With the first row and the value 6 the text is "skin-friction method 6 out of range
            // 1..5".
            ExpectRefused([&] { return row.set(value); }, std::string(row.what) + " " + std::to_string(value) + range);
        }
    }
}

// A material's factor arrays are sized when it is added, from the number of factor sets the model
// has at that moment. With too short an array, a later factor setter would find no place for its
// set.
TEST_F(AutomationInputMaterialsTest, NewMaterialsHaveAFactorPerMaterialFactorSet)
{
    // Two sets under EC7 with the UK annex.
    ASSERT_EQ(m_Object.AddUndrainedMaterial("Clay"), 0);
    ASSERT_EQ(m_Object.AddDrainedMaterial("Gravier"), 0);
    ASSERT_EQ(Model().m_UndrainedMaterials.size(), 3u);
    ASSERT_EQ(Model().m_DrainedMaterials.size(), 3u);
    const PileUndrainedMaterial& clay = Undrained(3);
    EXPECT_EQ(clay.Name(), "Clay");
    // Compared with a default-constructed material rather than a literal, so the test holds
    // whatever that default is.
    EXPECT_EQ(clay.GetCuTop(), PileUndrainedMaterial().GetCuTop()) << "the other members are a new material's";
    // Each kind of factor has its own array, so one left at another size would go unnoticed if
    // only one were checked.
    for (const int size : {clay.GetQsFactorArraySize(), clay.GetQbFactorArraySize(), clay.GetNcFactorArraySize(),
                           Drained(3).GetNqFactorArraySize()})
        EXPECT_EQ(size, 2);
    // The model counts sets from 0, so index 1 is set 2 of the interface; a new material starts
    // there with 1, which changes nothing.
    EXPECT_EQ(clay.GetNcFactor(1), 1.0f);
    std::string name;
    ASSERT_EQ(m_Object.GetDrainedName(3, name), 0);
    EXPECT_EQ(name, "Gravier");

    // Under the working-load method there is one set.
    ASSERT_EQ(m_Object.SetCalcMethod(0), 0);
    // This is undrained material 4, as "Clay" above became number 3. It is added after the change
    // of method, so its array has one entry instead of two.
    ASSERT_EQ(m_Object.AddUndrainedMaterial("Silt"), 0);
    EXPECT_EQ(Undrained(4).GetNcFactorArraySize(), 1);
}

// Layers refer to a material by type and number, so a deletion has to do two things: detach the
// layers that used the material, and lower the numbers of layers that used a later one in the same
// list. Without the second, those layers would silently point at a different material or past the
// end.
TEST_F(AutomationInputMaterialsTest, LayersFollowTheirMaterialsWhenOneIsDeleted)
{
    using Kinds = std::vector<std::pair<int, int>>;
    // (material type, number) of every layer of every soil profile; each profile of the full model
    // is clay 1 (undrained 1) over sand 1 and sand 2 (drained 1 and 2).
    const auto layers = [&] {
        // Walks stages, then profiles, then layers, which gives 12 pairs for the full model: 2
        // stages with 2 profiles of 3 layers each.
        Kinds kinds;
        for (const CStageData& stage : Model().m_Stages)
            for (const CSoilProfile& profile : stage.m_SoilProfiles)
                for (const PileGeoLayer& layer : profile.GetLayersArray())
                    kinds.emplace_back(layer.GetMaterialType(), layer.GetMaterial());
        return kinds;
    };
    // Builds the expected list by repeating the three pairs of one profile for all four profiles,
    // in the same order as the walk above.
    const auto profiles = [](const Kinds& one) {
        Kinds all;
        for (int i = 0; i < 4; ++i)
            all.insert(all.end(), one.begin(), one.end());
        return all;
    };
    // The layers of sand 1 have none (air or void); those of sand 2 keep it as drained material 1.
    ASSERT_EQ(m_Object.DeleteDrainedMaterial(1), 0);
    // Each profile goes from (1,1), (2,1), (2,2) to (1,1), (3,0), (2,1). Type 3 with number 0
    // stands for air or void, and sand 2 drops from number 2 to 1 because the list closed up.
    EXPECT_EQ(layers(), profiles({{1, 1}, {3, 0}, {2, 1}}));
    // The call succeeded, yet it leaves notes here: one line for each layer that lost its
    // material, by stage and borehole, then the loss of the results. The layers of sand 2 are not
    // listed, since they keep their material under a new number.
    EXPECT_EQ(m_Object.LastErrorDetails(), "Stage 0 - Layer 2 in Borehole A: its material was deleted; it is Air/Void "
                                           "now\nStage 0 - Layer 2 in Borehole B: its material was deleted; it is "
                                           "Air/Void now\nStage 1 - Layer 2 in Borehole A: its material was deleted; "
                                           "it is Air/Void now\nStage 1 - Layer 2 in Borehole B: its material was "
                                           "deleted; it is Air/Void now\nThe results have been deleted.");
    EXPECT_FALSE(Model().HasResults()) << "the layers they were computed with are gone";
    // Emptying a list deletes each of its materials alike: no layer is left naming one that is gone.
    ASSERT_EQ(m_Object.DeleteAllUndrainedMaterials(), 0);
    // Only the clay layers change. Drained material 1 is in the other list, so its layers keep
    // their number.
    EXPECT_EQ(layers(), profiles({{3, 0}, {3, 0}, {2, 1}}));
    ASSERT_EQ(m_Object.DeleteAllDrainedMaterials(), 0);
    // What is left is three void layers in each profile: the layers themselves stay when their
    // materials go.
    EXPECT_EQ(layers(), profiles({{3, 0}, {3, 0}, {3, 0}}));
}

TEST_F(AutomationInputMaterialsTest, DeletedMaterialsLeaveTheirPlaces)
{
    // Deleting the first entry shows the shift in the list; the drained deletion below takes the
    // last entry, where nothing has to move.
    ASSERT_EQ(m_Object.DeleteUndrainedMaterial(1), 0);
    ASSERT_EQ(Model().m_UndrainedMaterials.size(), 1u);
    EXPECT_EQ(Undrained(1).Name(), "Clay 2") << "a later material moves up";
    ASSERT_EQ(m_Object.DeleteDrainedMaterial(2), 0);
    ASSERT_EQ(Model().m_DrainedMaterials.size(), 1u);
    EXPECT_EQ(Drained(1).Name(), "Sand 1");
    ASSERT_EQ(m_Object.DeleteAllDrainedMaterials(), 0);
    ASSERT_EQ(m_Object.DeleteAllUndrainedMaterials(), 0);
    EXPECT_TRUE(Model().m_DrainedMaterials.empty());
    EXPECT_TRUE(Model().m_UndrainedMaterials.empty());
    // An empty list gets its own wording, as there is no range to name.
    ExpectRefused([&] { return m_Object.DeleteUndrainedMaterial(1); },
                  "undrained material 1 out of range: there are none");
}

// Each setter must reach the right list, material and set. The rows vary all three, and the value
// is read from the model directly, since that is where a misplaced one would show.
TEST_F(AutomationInputMaterialsTest, FactorsGoToTheirSetOfTheirMaterial)
{
    struct Row
    {
        const char* note;
        std::function<short()> set;
        std::function<float()> stored;
    };
    // For qs and qb the arguments are material type (1 undrained, 2 drained), material number, set
    // and value. Sets count from 1 here and from 0 in the model, so set 2 is read at index 1. Set
    // 1 is left out because its factor is fixed at 1.
    const Row rows[] = {
        {"Nc of set 2", [&] { return m_Object.SetNcFactor(2, 2, 1.45); }, [&] { return Undrained(2).GetNcFactor(1); }},
        {"Nq of set 2", [&] { return m_Object.SetNqFactor(1, 2, 1.05); },
         [&] { return Drained(1).GetMaterialFactorNq(1); }},
        {"qs of an undrained material", [&] { return m_Object.SetQsFactor(1, 2, 2, 1.6); },
         [&] { return Undrained(2).GetQsFactor(1); }},
        {"qs of a drained material", [&] { return m_Object.SetQsFactor(2, 1, 2, 1.15); },
         [&] { return Drained(1).GetQsFactor(1); }},
        {"qb of a drained material", [&] { return m_Object.SetQbFactor(2, 2, 2, 1.7); },
         [&] { return Drained(2).GetQbFactor(1); }},
        {"qb of an undrained material", [&] { return m_Object.SetQbFactor(1, 1, 2, 10.0); },
         [&] { return Undrained(1).GetQbFactor(1); }},
    };
    // Matched to the rows by position, so a row added or moved above needs the same change here.
    // The literals are floats because the stored factors are.
    const float expected[] = {1.45f, 1.05f, 1.6f, 1.15f, 1.7f, 10.0f};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].note);
        ASSERT_EQ(rows[i].set(), 0) << m_Object.LastError();
        EXPECT_EQ(rows[i].stored(), expected[i]);
    }
}

// The tables refuse a unit weight of 0; automation stored it (and NaN) without a word.
TEST_F(AutomationInputMaterialsTest, AUnitWeightOfZeroOrLessOrNotFiniteIsRefused)
{
    const struct
    {
        const char* note;
        std::function<short()> call;
        // Can be just the part of the message that matters: the row for 0 includes the advice on
        // the range, the one for -18000 stops before it.
        const char* reason;
    } rows[] = {
        {"undrained 0", [&] { return m_Object.SetUndrainedUnitWeight(1, 0.0); },
         "unit weight 0 out of range: Enter a value from 1e-07 to 1e+13."},
        {"undrained negative", [&] { return m_Object.SetUndrainedUnitWeight(2, -18000.0); },
         "unit weight -18000 out of range"},
        {"drained NaN", [&] { return m_Object.SetDrainedUnitWeight(1, std::nan("")); },
         "unit weight nan is not a finite number"},
        {"drained infinite", [&] { return m_Object.SetDrainedUnitWeight(2, HUGE_VAL); },
         "unit weight inf is not a finite number"},
        {"drained beyond a float", [&] { return m_Object.SetDrainedUnitWeight(2, 1e39); },
         "unit weight 1e+39 out of range"},
    };
    // The NaN and infinite rows expect a different reason from 1e39, which is finite as a double
    // but beyond the largest float, about 3.4e38, and so is refused by the range.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        ExpectRefused(row.call, row.reason);
    }
    // Very small but above the lower limit of 1e-07, so the rule refuses zero and less without
    // demanding a realistic weight.
    ASSERT_EQ(m_Object.SetDrainedUnitWeight(1, 0.001), 0) << m_Object.LastError();
    EXPECT_FLOAT_EQ(Drained(1).GetUnitWeight(), 0.001f);
    // The table's largest, 1e10 kN/m3; its double is refused.
    ExpectRefused([&] { return m_Object.SetUndrainedUnitWeight(1, 2e13); }, "unit weight 2e+13 out of range");
    // The interface works in N/m3, so the table's 1e10 kN/m3 is 1e13 here. That it is taken shows
    // the upper limit itself belongs to the range.
    ASSERT_EQ(m_Object.SetUndrainedUnitWeight(1, 1e13), 0) << m_Object.LastError();
}

TEST_F(AutomationInputMaterialsTest, FactorsOutsideTheSetsOrOfAnUnknownMaterialTypeAreRefused)
{
    // The second undrained material holds a single Nc factor, as a model whose sets were never reset.
    Undrained(2).SetNcFactorArraySize(1);
    struct Row
    {
        const char* note;
        // Each call is wrong in the way its note says. Some would break a second rule too, and the
        // reason then shows which check comes first.
        std::function<short()> call;
        const char* reason;
    };
    // The rows also fix the order of the checks. Material type 0 is reported although 1.5 is not
    // allowed in set 1 either, and so is drained material 3. NaN in set 1 is reported as not
    // finite, but 1e40 there as a change to the fixed factor. Set 2 of undrained material 2 passes
    // the model's count of 2 and fails on that material's single entry.
    const Row rows[] = {
        {"Nc set beyond the model's sets", [&] { return m_Object.SetNcFactor(1, 3, 1.5); },
         "factor set 3 out of range 1..2"},
        {"Nq set 0", [&] { return m_Object.SetNqFactor(1, 0, 1.5); }, "factor set 0 out of range 1..2"},
        {"qs of material type 3", [&] { return m_Object.SetQsFactor(3, 1, 1, 1.5); },
         "material type 3 must be 1 (undrained) or 2 (drained)"},
        {"qb of material type 0", [&] { return m_Object.SetQbFactor(0, 1, 1, 1.5); }, "material type 0"},
        {"qs of drained material 3", [&] { return m_Object.SetQsFactor(2, 3, 1, 1.5); },
         "drained material 3 out of range 1..2"},
        {"a set the material does not hold", [&] { return m_Object.SetNcFactor(2, 2, 1.5); },
         "the material holds no Nc factor for set 2"},
        {"a factor beyond a float", [&] { return m_Object.SetNqFactor(1, 2, 1e40); },
         "out of range: Enter a value from 1 to 10."},
        // A factor divides the parameter it factors: 0 divided by zero, 0.5 doubled the resistance.
        {"a factor of 0", [&] { return m_Object.SetQsFactor(1, 1, 2, 0.0); },
         "qs factor 0 out of range: Enter a value from 1 to 10."},
        // The first set applies no factor: any other value is refused as that, naming the 1 it takes.
        {"set 1, a factor within the other sets' range", [&] { return m_Object.SetQsFactor(1, 1, 1, 1.5); },
         "the qs factor of set 1 is 1 and cannot be changed"},
        {"set 1, a factor beyond the other sets' range", [&] { return m_Object.SetQsFactor(1, 1, 1, 12.341); },
         "the qs factor of set 1 is 1 and cannot be changed"},
        {"set 1, a factor beyond a float", [&] { return m_Object.SetNqFactor(1, 1, 1e40); },
         "the Nq factor of set 1 is 1 and cannot be changed"},
        {"a factor below 1", [&] { return m_Object.SetQbFactor(2, 1, 2, 0.5); },
         "qb factor 0.5 out of range: Enter a value from 1 to 10."},
        {"a factor above 10", [&] { return m_Object.SetNcFactor(1, 2, 10.5); },
         "Nc factor 10.5 out of range: Enter a value from 1 to 10."},
        {"a factor of NaN", [&] { return m_Object.SetNqFactor(1, 1, std::nan("")); },
         "Nq factor nan is not a finite number"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        ExpectRefused(row.call, row.reason);
    }
}

// Every limit a factor refusal names is one the same call takes: the range of the second set ("from
// 1 to 10") and the 1 of the first, which takes no other value and is refused naming that, never the
// other sets' range, whose 10 it would refuse in turn. For the qs and qb factors of both kinds of
// material, the Nc and the Nq factor, in both sets, values inside and outside the range.
TEST_F(AutomationInputMaterialsTest, EveryLimitAFactorRefusalNamesIsTaken)
{
    // Each entry fixes the material and leaves the set and the value open, so that a limit read
    // from a refusal can be passed to exactly the same call.
    const std::pair<const char*, std::function<short(short, double)>> setters[] = {
        {"SetQsFactor 1 1", [&](short set, double v) { return m_Object.SetQsFactor(1, 1, set, v); }},
        {"SetQsFactor 2 1", [&](short set, double v) { return m_Object.SetQsFactor(2, 1, set, v); }},
        {"SetQbFactor 1 2", [&](short set, double v) { return m_Object.SetQbFactor(1, 2, set, v); }},
        {"SetQbFactor 2 2", [&](short set, double v) { return m_Object.SetQbFactor(2, 2, set, v); }},
        {"SetNcFactor 1", [&](short set, double v) { return m_Object.SetNcFactor(1, set, v); }},
        {"SetNqFactor 2", [&](short set, double v) { return m_Object.SetNqFactor(2, set, v); }},
    };
    // "from 1 to 10", or "of set 1 is 1": the values the refusal names as taken.
    const std::regex range(R"(Enter a value from (\S+) to (\S+)\.$)");
    // Captures only the value the set is fixed at; the set's own number is matched but not kept.
    const std::regex fixed(R"(factor of set \d+ is (\S+) and cannot be changed)");
    // Counts that guard against an empty success: if no call were refused, or no limit were found
    // in the messages, the loop would have nothing to fail on.
    int refused = 0;
    int entered = 0;
    for (const auto& [name, set] : setters)
        for (const short factorSet : {1, 2})
            for (const double value : {-1.0, 0.0, 0.5, 1.0, 1.5, 10.0, 10.5, 12.341, 1e40}) {
                SCOPED_TRACE(::testing::Message() << name << " " << factorSet << " " << value);
                // A value that is taken has no message to examine. In set 1 that is 1.0 alone; in
                // set 2 it is 1.0, 1.5 and 10.0.
                if (set(factorSet, value) == 0)
                    continue;
                ++refused;
                // Kept in a named string because the match results below point into it, and
                // because the calls that try the limits may change LastError.
                const std::string message = m_Object.LastError();
                SCOPED_TRACE(message);
                std::vector<std::string> limits;
                std::smatch match;
                // A range yields two limits and a fixed factor one. A message of neither form
                // leaves the list empty, which the expectation below reports.
                if (std::regex_search(message, match, range)) {
                    limits = {match[1], match[2]};
                } else if (std::regex_search(message, match, fixed)) {
                    limits = {match[1]};
                }
                EXPECT_FALSE(limits.empty()) << "a refusal that names what is taken";
                for (const std::string& limit : limits) {
                    // Tries the limit in the same set that refused the value. Naming the range of
                    // 1 to 10 for set 1 would fail here, as that set refuses 10.
                    EXPECT_EQ(set(factorSet, std::stod(limit)), 0) << limit << ": " << m_Object.LastError();
                    ++entered;
                }
            }
    // Of the nine values set 1 refuses eight and set 2 six, so six setters give 84 refusals. They
    // name 8 + 12 limits per setter, 120 in all. The thresholds sit well below both, which leaves
    // room to change the values.
    EXPECT_GT(refused, 40);
    EXPECT_GT(entered, 60);
}

} // namespace
