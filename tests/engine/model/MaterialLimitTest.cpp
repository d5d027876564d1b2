// Tests of the material limit a model's analysis takes: the options' own under the working-load and
// design-resistance methods, the design code's under the code-based method.
#include "engine/model/MaterialLimit.h"

#include "engine/design/EC7.h"
#include "engine/design/EC7_UK.h"
#include "engine/design/IS_2911.h"

#include <gtest/gtest.h>

namespace {

// The options' own limit: on, by a user stress of 11 MPa. Each design code of the case gets its own
// limit: on, by grade, with a user stress of 22 MPa that a by-grade limit does not take.
AnalysisOptions OptionsWithBothLimits(AnalysisOptions::CALC_METH method, AnalysisOptions::DESIGN_CODE code)
{
    AnalysisOptions options;
    options.SetDesignOp(AnalysisOptions::CODE_BASED);
    options.SetDesCode(code);
    options.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
    options.SetCompressiveCalculationType(CMaterialLimit::USER_DEFINED);
    options.SetUserDefinedCompressiveStrength(11e6);
    if (code == AnalysisOptions::IS2911) {
        CIS_2911* is2911 = Varnek::CodeToEdit<CIS_2911>(options.m_pDesignCode.get());
        is2911->SetCompressiveCapacityLimitedByPileMaterialStrength(true);
        is2911->SetCompressiveCalculationType(CMaterialLimit::BY_GRADE);
        is2911->SetUserDefinedCompressiveStrength(22e6);
    } else {
        CEC7* eurocode = Varnek::CodeToEdit<CEC7>(options.m_pDesignCode.get());
        eurocode->SetCompressiveCapacityLimitedByPileMaterialStrength(true);
        eurocode->SetCompressiveCalculationType(CMaterialLimit::BY_GRADE);
        eurocode->SetUserDefinedCompressiveStrength(22e6);
    }
    options.SetDesignOp(method);
    return options;
}

TEST(MaterialLimitTest, TheMethodDecidesWhoseLimitApplies)
{
    struct Case
    {
        AnalysisOptions::CALC_METH method;
        AnalysisOptions::DESIGN_CODE code;
        bool byGrade;
        double userStrength; // Pa
    };
    const Case cases[] = {
        {AnalysisOptions::WORKING_LOAD, AnalysisOptions::EC7, false, 11e6},
        {AnalysisOptions::DESIGN_RESISTANCE, AnalysisOptions::IS2911, false, 11e6},
        {AnalysisOptions::CODE_BASED, AnalysisOptions::EC7, true, 22e6},
        {AnalysisOptions::CODE_BASED, AnalysisOptions::EC7_UK, true, 22e6},
        {AnalysisOptions::CODE_BASED, AnalysisOptions::IS2911, true, 22e6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << ", code " << c.code);
        const AnalysisOptions options = OptionsWithBothLimits(c.method, c.code);
        const CMaterialLimit limit = Varnek::MaterialLimitOf(options);
        EXPECT_TRUE(limit.m_bOn);
        EXPECT_EQ(limit.IsByGrade(), c.byGrade);
        EXPECT_EQ(limit.IsUserDefined(), !c.byGrade);
        EXPECT_EQ(limit.m_dUserDefinedStrength, c.userStrength);
    }
}

TEST(MaterialLimitTest, OnlyTheUserTypeTakesTheUserStressAndALimitOffTakesNoGrade)
{
    struct Case
    {
        bool on;
        int type; // as a file may hold it
        bool byGrade;
        bool userDefined;
    };
    const Case cases[] = {
        {true, CMaterialLimit::BY_GRADE, true, false},
        {true, CMaterialLimit::USER_DEFINED, false, true},
        {true, 2, true, false},
        {true, -1, true, false},
        {false, CMaterialLimit::BY_GRADE, false, false},
        {false, CMaterialLimit::USER_DEFINED, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "on " << c.on << ", type " << c.type);
        const CMaterialLimit limit{c.on, c.type, 5e6};
        EXPECT_EQ(limit.IsByGrade(), c.byGrade);
        EXPECT_EQ(limit.IsUserDefined(), c.userDefined);
    }
}

// The options and the code settings speak of a code in one enumeration: the code the options keep
// is the kind the settings read from the code object the options made for it.
TEST(MaterialLimitTest, TheOptionsCodeIsTheKindOfItsCodeObject)
{
    for (const AnalysisOptions::DESIGN_CODE code :
         {AnalysisOptions::EC7, AnalysisOptions::EC7_UK, AnalysisOptions::IS2911}) {
        AnalysisOptions options;
        options.SetDesignOp(AnalysisOptions::CODE_BASED);
        options.SetDesCode(code);
        ASSERT_EQ(options.GetDesCode(), code);
        EXPECT_EQ(Varnek::ReadCodeSettings(options.m_pDesignCode.get()).m_eKind, code);
    }
    EXPECT_EQ(Varnek::ReadCodeSettings(nullptr).m_eKind, CCodeSettings::NONE);
}

} // namespace
