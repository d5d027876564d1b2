// Tests of the IS 2911 methods the materials hold: the refusal of a save that keeps them where they do not apply, and of leaving IS 2911 while they are held.
#include "engine/model/MaterialReferences.h"

#include "engine/model/PileData.h"

#include <gtest/gtest.h>

#include <string>

// Named, not anonymous: the test files of the binary are compiled together.
namespace MaterialReferencesTest {

// Two drained materials (Gravel, then Sand) and two undrained ones (Silt, then Clay): the second of
// each holds its IS 2911 method when asked to.
void GiveIS2911Methods(CPileData& model, bool drained, bool undrained)
{
    model.m_DrainedMaterials.resize(2);
    model.m_DrainedMaterials[0].SetName("Gravel");
    model.m_DrainedMaterials[1].SetName("Sand");
    model.m_UndrainedMaterials.resize(2);
    model.m_UndrainedMaterials[0].SetName("Silt");
    model.m_UndrainedMaterials[1].SetName("Clay");
    if (drained)
        model.m_DrainedMaterials[1].SetEBCompMethod(PileDrainedMaterial::IS_2911);
    if (undrained)
        model.m_UndrainedMaterials[1].SetSFCompMethod(PileUndrainedMaterial::IS_2911);
}

// Outside IS 2911 a save is refused naming every material that holds one of its methods: the
// drained ones and the undrained ones, each list under its own words, both when both hold them.
TEST(MaterialReferencesTest, TheSaveRefusalListsTheDrainedAndTheUndrainedMaterialsHoldingIS2911Methods)
{
    const std::string head = "Though the design code is not \"IS 2911\", ";
    const std::string drainedList =
        "the following drained materials have end bearing computation method set to IS2911: \n\n2. Sand";
    const std::string undrainedList =
        "the following undrained materials have skin friction computation method set to IS2911: \n\n2. Clay";
    const std::string tail = "\n\nA file would not keep these methods: choose other methods for these materials, or "
                             "the code-based calculation method with IS 2911, before saving.";
    const struct
    {
        const char* note;
        bool drained, undrained;
        std::string refusal;
    } rows[] = {
        {"drained only", true, false, head + drainedList + tail},
        {"undrained only", false, true, head + undrainedList + tail},
        {"both", true, true, head + drainedList + "\n\nand " + undrainedList + tail},
        {"neither", false, false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        CPileData model;
        GiveIS2911Methods(model, row.drained, row.undrained);
        model.m_AnalysisOptions.SetDesignOp(AnalysisOptions::CODE_BASED);
        model.m_AnalysisOptions.SetDesCode(AnalysisOptions::EC7);
        EXPECT_EQ(Varnek::MisplacedIS2911MethodsMessage(model), row.refusal);
        // Under IS 2911 the methods apply, and nothing is refused.
        model.m_AnalysisOptions.SetDesCode(AnalysisOptions::IS2911);
        EXPECT_EQ(Varnek::MisplacedIS2911MethodsMessage(model), "");
    }
}

// Leaving IS 2911 is refused while any material holds one of its methods, naming both lists under
// their headings whichever holds them.
TEST(MaterialReferencesTest, TheRefusalToLeaveIS2911ListsTheDrainedAndTheUndrainedMaterials)
{
    const std::string drainedHead =
        "The following drained materials have end bearing computation method set to IS2911: \n";
    const std::string undrainedHead =
        "\n\nThe following undrained materials have skin friciton computation method set to IS2911: \n";
    const std::string tail =
        "\n\nPlease change these data appropriately before changing the country code from IS 2911.";
    const struct
    {
        const char* note;
        bool drained, undrained;
        std::string refusal;
    } rows[] = {
        {"drained only", true, false, drainedHead + "\n2. Sand" + undrainedHead + tail},
        {"undrained only", false, true, drainedHead + undrainedHead + "\n2. Clay" + tail},
        {"both", true, true, drainedHead + "\n2. Sand" + undrainedHead + "\n2. Clay" + tail},
        {"neither", false, false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        CPileData model;
        GiveIS2911Methods(model, row.drained, row.undrained);
        EXPECT_EQ(Varnek::IS2911MaterialsMessage(model), row.refusal);
    }
}

} // namespace MaterialReferencesTest
