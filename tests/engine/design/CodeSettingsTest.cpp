// Tests of the one reading of a design code's own settings: the class decides what applies.
#include "engine/design/CodeSettings.h"

#include "engine/design/EC7.h"
#include "engine/design/EC7_UK.h"
#include "engine/design/IS_2911.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One row of the table test: a factory and the values that ReadCodeSettings must report for the
// object it builds. The rows are filled by position, and three of the four flags sit side by side,
// so reordering fields without reordering each row would still compile and compare the wrong
// values.
struct SettingsCase
{
    const char* note;
    // Returns a base-class pointer so that one table can hold codes of different classes. The
    // object is built when the row runs, so the setters of one row cannot affect another.
    std::function<std::unique_ptr<CGeoPileCode>()> make;
    CCodeSettings::DESIGN_CODE kind;
    bool limited;
    int calculationType;
    double userStrength; // Pa
    double modelFactor;
    bool modelPileProcedure;
    bool is2911MaterialFactors;
    bool is2911PartialFactors;
};

TEST(CodeSettings, EachCodeGivesItsOwnSettings)
{
    // Each expected list follows the field order kind, limit on, calculation type, strength, model
    // factor, model-pile procedure, and the two IS 2911 switches.
    const SettingsCase cases[] = {
        {"generic Eurocode 7 as constructed: model factor 1.0, no limit", [] { return std::make_unique<CEC7>(); },
         CCodeSettings::EC7, false, 0, 0.0, 1.0, false, false, false},
        {"generic Eurocode 7 with its own model factor and a user-defined strength",
         [] {
             // The lambda returns a pointer to the derived class, and std::function converts it to
             // the base pointer the row asks for.
             auto code = std::make_unique<CEC7>();
             code->SetModelFactor(1.3);
             code->SetCompressiveCapacityLimitedByPileMaterialStrength(true);
             code->SetCompressiveCalculationType(1);
             code->SetUserDefinedCompressiveStrength(25e6);
             return code;
         },
         CCodeSettings::EC7, true, 1, 25e6, 1.3, false, false, false},
        {"the model-pile procedure sets the model factor to 1.0 whatever is stored",
         [] {
             // Stores 1.3 first so that the expected 1.0 can only come from the procedure
             // overriding it; reading the stored value would fail the row.
             auto code = std::make_unique<CEC7>();
             code->SetModelFactor(1.3);
             code->SetModelPileProcedure(true);
             return code;
         },
         CCodeSettings::EC7, false, 0, 0.0, 1.0, true, false, false},
        {"UK annex: 1.4 without a maintained load test; no model-pile procedure under the annex",
         [] {
             // The flag is switched on here, yet the row expects it to read as false and the
             // factor to stay 1.4 rather than drop to 1.0.
             auto code = std::make_unique<CEC7_UK>();
             code->SetModelPileProcedure(true);
             return code;
         },
         CCodeSettings::EC7_UK, false, 0, 0.0, 1.4, false, false, false},
        {"UK annex: 1.2 after a maintained load test, and its own material-strength fields",
         [] {
             // No calculation type is chosen, so 0 is expected while the stored 30e6 is still
             // reported: the strength is read as stored, whether or not the type selects it.
             auto code = std::make_unique<CEC7_UK>();
             code->SetMLVerification(true);
             code->SetCompressiveCapacityLimitedByPileMaterialStrength(true);
             code->SetUserDefinedCompressiveStrength(30e6);
             return code;
         },
         CCodeSettings::EC7_UK, true, 0, 30e6, 1.2, false, false, false},
        {"IS 2911: no model factor; material and partial factors as set",
         [] {
             auto code = std::make_unique<CIS_2911>();
             code->EnableMaterialFactors(true);
             code->SetUsePartialFactors(true);
             code->SetCompressiveCapacityLimitedByPileMaterialStrength(true);
             code->SetCompressiveCalculationType(1);
             code->SetUserDefinedCompressiveStrength(20e6);
             return code;
         },
         CCodeSettings::IS2911, true, 1, 20e6, 1.0, false, true, true},
        {"IS 2911 with both factor switches off",
         [] {
             // Both switches are set explicitly, so the row does not depend on what the
             // constructor chooses.
             auto code = std::make_unique<CIS_2911>();
             code->EnableMaterialFactors(false);
             code->SetUsePartialFactors(false);
             return code;
         },
         CCodeSettings::IS2911, false, 0, 0.0, 1.0, false, false, false},
    };
    for (const SettingsCase& row : cases) {
        // The rows share the same expectations below, so the note is what tells which one failed.
        SCOPED_TRACE(row.note);
        // Must outlive the settings, which hold plain pointers that are compared with this object
        // further down.
        const std::unique_ptr<CGeoPileCode> code = row.make();
        const CCodeSettings settings = Varnek::ReadCodeSettings(code.get());
        EXPECT_EQ(settings.m_eKind, row.kind);
        EXPECT_EQ(settings.m_MaterialLimit.m_bOn, row.limited);
        EXPECT_EQ(settings.m_MaterialLimit.m_iCalculationType, row.calculationType);
        // Compared exactly because the strength has to come through unaltered; the model factor
        // below is allowed the few rounding steps of EXPECT_DOUBLE_EQ.
        EXPECT_EQ(settings.m_MaterialLimit.m_dUserDefinedStrength, row.userStrength);
        EXPECT_DOUBLE_EQ(settings.m_dModelFactor, row.modelFactor);
        EXPECT_EQ(settings.m_bModelPileProcedure, row.modelPileProcedure);
        EXPECT_EQ(settings.m_bIS2911MaterialFactors, row.is2911MaterialFactors);
        EXPECT_EQ(settings.m_bIS2911PartialFactors, row.is2911PartialFactors);
        // The typed pointers name the object itself, and only under its own class.
        const bool eurocode = row.kind == CCodeSettings::EC7 || row.kind == CCodeSettings::EC7_UK;
        // An annex object is expected under both this pointer and m_pUKAnnex, since CEC7_UK
        // derives from CEC7. An IS 2911 object leaves both null.
        EXPECT_EQ(settings.m_pEurocode, eurocode ? dynamic_cast<const CEC7*>(code.get()) : nullptr);
        const bool uk = row.kind == CCodeSettings::EC7_UK;
        const bool is2911 = row.kind == CCodeSettings::IS2911;
        EXPECT_EQ(settings.m_pUKAnnex, uk ? dynamic_cast<const CEC7_UK*>(code.get()) : nullptr);
        EXPECT_EQ(settings.m_pIS2911, is2911 ? dynamic_cast<const CIS_2911*>(code.get()) : nullptr);
    }
}

TEST(CodeSettings, UKAnnexReadsItsOwnMaterialFieldsNotTheHiddenOnes)
{
    // Through the base class the generic fields stay off; the annex's own ones are on.
    CEC7_UK code;
    // The unqualified call reaches the annex's setter and the qualified one below the base's. The
    // base call comes last on purpose: if both wrote a single flag, it would end up off and the
    // expectation would fail.
    code.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
    code.CEC7::SetCompressiveCapacityLimitedByPileMaterialStrength(false);
    EXPECT_TRUE(Varnek::ReadCodeSettings(&code).m_MaterialLimit.m_bOn);
}

TEST(CodeSettings, NoCodeGivesTheDefaults)
{
    // Null is valid input and means that no code is chosen. The model factor is then 1.0, so
    // dividing by it changes nothing.
    const CCodeSettings settings = Varnek::ReadCodeSettings(nullptr);
    EXPECT_EQ(settings.m_eKind, CCodeSettings::NONE);
    EXPECT_FALSE(settings.m_MaterialLimit.m_bOn);
    EXPECT_EQ(settings.m_dModelFactor, 1.0);
    EXPECT_EQ(settings.m_pEurocode, nullptr);
    EXPECT_EQ(settings.m_pIS2911, nullptr);
}

TEST(CodeSettings, APageReachesTheCodeItEditsOnlyThroughItsOwnClassOrABase)
{
    CEC7 generic;
    CEC7_UK uk;
    CIS_2911 is2911;
    // The UK annex page and the generic Eurocode page both edit an annex object; no page edits
    // another class, and no object gives none.
    EXPECT_EQ(Varnek::CodeToEdit<CEC7>(&generic), &generic);
    // A base object is not an annex object, so the answer is null rather than a pointer through
    // which annex fields could be reached.
    EXPECT_EQ(Varnek::CodeToEdit<CEC7_UK>(&generic), nullptr);
    EXPECT_EQ(Varnek::CodeToEdit<CIS_2911>(&generic), nullptr);
    EXPECT_EQ(Varnek::CodeToEdit<CEC7>(&uk), &uk);
    EXPECT_EQ(Varnek::CodeToEdit<CEC7_UK>(&uk), &uk);
    EXPECT_EQ(Varnek::CodeToEdit<CIS_2911>(&uk), nullptr);
    EXPECT_EQ(Varnek::CodeToEdit<CEC7>(&is2911), nullptr);
    EXPECT_EQ(Varnek::CodeToEdit<CIS_2911>(&is2911), &is2911);
    EXPECT_EQ(Varnek::CodeToEdit<CEC7>(nullptr), nullptr);
}

TEST(CodeSettings, SameCodeAsksForTheSameClassAndTheSameSettings)
{
    // The comparison is by value: two separately constructed objects with equal settings count as
    // the same code.
    CEC7 generic;
    CEC7_UK uk;
    EXPECT_TRUE(Varnek::SameCode(generic, CEC7()));
    // An annex object is a CEC7, but not the same code as a generic one with the same fields.
    EXPECT_FALSE(Varnek::SameCode(generic, uk));
    // Both orders are checked because a comparison led by the generic side could look at the CEC7
    // part alone and miss the difference in class.
    EXPECT_FALSE(Varnek::SameCode(uk, generic));
    CEC7_UK cfa;
    // One differing setting is enough to make two annex objects unequal. It works only because CFA
    // is not the pile type the constructor gives.
    cfa.SetPileType(CEC7::CFA);
    EXPECT_FALSE(Varnek::SameCode(uk, cfa));
    EXPECT_FALSE(Varnek::SameCode(CIS_2911(), generic));
}

} // namespace
