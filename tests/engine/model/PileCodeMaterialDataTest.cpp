// The design materials of a concrete code: filled, replaced and emptied with the code.
#include "engine/model/PileCodeMaterialData.h"

#include <gtest/gtest.h>

namespace {

using Tarko::Data::Design::CConcCode;

TEST(PileCodeMaterialDataTest, FollowsTheCodeGiven)
{
    CPileCodeMaterialData data;
    data.SetDesignMaterials(CConcCode(CConcCode::EC2));
    ASSERT_FALSE(data.m_ConcMaterials.empty());
    ASSERT_FALSE(data.m_RebarMaterials.empty());
    EXPECT_EQ(data.m_ConcMaterials.front().Name(), "C12/15");

    // This filled copy serves twice: it must differ from the data once the code changes, and it is
    // the starting point of the emptying cases.
    const CPileCodeMaterialData ec2 = data;
    EXPECT_EQ(ec2, data) << "copies take both lists";

    data.SetDesignMaterials(CConcCode(CConcCode::IS456));
    EXPECT_EQ(data.m_ConcMaterials.front().Name(), "M20") << "the lists are replaced, not extended";
    EXPECT_NE(data, ec2);

    // Both NONE and the number 42 must leave no materials. Each pass starts from filled lists,
    // since lists that were empty from the start would prove nothing.
    for (const CConcCode& code : {CConcCode(CConcCode::NONE), CConcCode(42)}) {
        SCOPED_TRACE(code.Code());
        CPileCodeMaterialData emptied = ec2;
        emptied.SetDesignMaterials(code);
        EXPECT_TRUE(emptied.m_ConcMaterials.empty());
        EXPECT_TRUE(emptied.m_RebarMaterials.empty());
    }
}

} // namespace
