// The utilities' shared part: values moved in and out through the unit conversion, the unit suffix, ids the list does not hold.
#include "app/dialogs/core/PropGridUtils.h"

#include <gtest/gtest.h>

namespace {

using Tarko::CPropertyItem;
using Tarko::CPropertyGroup;
using Tarko::CPropertyList;

// Utilities over a unit set of their own; the properties are added by the test.
class CStandInUtils : public Tarko::CPropGridUtils
{
public:
    using Tarko::CPropGridUtils::CPropGridUtils;
    void AddProperties() override {}
    void GetValues() override {}
    void SetFields(int) override {}
    void SetValues() override {}
    int FirstGridFieldID() const override { return 1; }
    int LastGridFieldID() const override { return 4; }
    const Tarko::Data::CUnit& GetUnits() const override { return m_Units; }
    Tarko::Util::CNumFormat GetNumFormat() const override { return m_Format; }
    std::string CreatePropertyDesc(int id) const override { return "property " + std::to_string(id); }

    Tarko::Data::CUnit m_Units;
    Tarko::Util::CNumFormat m_Format;
};

TEST(PropGridUtilsTest, NumbersAreShownConvertedAndReadBackInModelUnits)
{
    CPropertyList list;
    CStandInUtils utils(list);
    utils.m_Format.m_iDecimalPlaces = 2;
    CPropertyGroup& group = list.AddGroup("Group");
    utils.AddDoubleItem("Level", group, true, 0.0, -5.0, 5.0, 1, Tarko::Util::NumFormat::FIXED);
    utils.AddDoubleItem("Ratio", group, false, 0.25, 0.0, 1.0, 2, Tarko::Util::NumFormat::FIXED);
    const double mm = utils.m_Units.Conversion(Tarko::DIMENSION_DISPLACEMENT);
    ASSERT_EQ(mm, 1000.0) << "millimetres by default";

    utils.SetDoubleValue(0.0125, 1, Tarko::DIMENSION_DISPLACEMENT);
    EXPECT_EQ(list.Find(1)->GetText(), "12.50") << "the format's own decimal places";
    EXPECT_DOUBLE_EQ(utils.GetDoubleValue(1, Tarko::DIMENSION_DISPLACEMENT), 0.0125);
    EXPECT_DOUBLE_EQ(utils.GetDoubleValue(1, Tarko::DIMENSION_NONE), 12.5) << "dimension none: the shown value";
    EXPECT_FALSE(list.Find(2)->m_bEditable);
    EXPECT_EQ(list.Find(2)->m_sDescription, "property 2");
    EXPECT_EQ(list.Find(2)->m_Format.m_Kind, Tarko::Util::NumFormat::FIXED);
    EXPECT_EQ(list.Find(2)->m_Format.m_iDecimalPlaces, 2);

    // Ids the list does not hold.
    EXPECT_EQ(utils.GetDoubleValue(9, Tarko::DIMENSION_DISPLACEMENT), 0.0);
    EXPECT_FALSE(utils.GetBoolValue(9));
    EXPECT_EQ(utils.GetComboIndex(9), 0);
    utils.SetDoubleValue(1.0, 9, Tarko::DIMENSION_NONE);
    utils.ShowProperty(9, false);
    EXPECT_EQ(list.GetItems().size(), 2u);
    utils.ShowProperty(2, false);
    EXPECT_FALSE(list.Find(2)->m_bShown);
}

TEST(PropGridUtilsTest, UnitsSuffixAndTheTextsOfEachKind)
{
    CPropertyList list;
    CStandInUtils utils(list);
    EXPECT_EQ(utils.AppendUnitsSuffix("Tolerance", Tarko::DIMENSION_DISPLACEMENT, ""), "Tolerance [mm]");
    EXPECT_EQ(utils.AppendUnitsSuffix("Ratio", Tarko::DIMENSION_NONE, ""), "Ratio") << "no unit, no brackets";
    EXPECT_EQ(utils.AppendUnitsSuffix("Level", Tarko::DIMENSION_LENGTH, " here"), "Level [m] here");

    CPropertyGroup& group = list.AddGroup("Group");
    utils.AddBoolItem("On", group, true, true, 1);
    utils.AddComboItem("Choice", group, {"A", "B"}, true, 1, 2);
    utils.AddIntItem("Count", group, true, -7, 3);
    utils.AddStringItem("Notes", group, true, "two\nlines", true, 4);
    EXPECT_EQ(list.Find(1)->GetText(), "True");
    EXPECT_EQ(list.Find(2)->GetText(), "B");
    EXPECT_EQ(list.Find(3)->GetText(), "-7");
    EXPECT_EQ(list.Find(4)->GetText(), "two\nlines");
    EXPECT_TRUE(list.Find(4)->m_bMultiLine);
    utils.SetComboIndex(2, 2);
    EXPECT_EQ(list.Find(2)->GetText(), "") << "an index outside the choices";
    utils.SetBoolValue(false, 1);
    utils.SetIntValue(12, 3);
    EXPECT_FALSE(utils.GetBoolValue(1));
    EXPECT_EQ(utils.GetIntValue(3), 12);
    utils.SetStringValue("one line", 4);
    EXPECT_EQ(utils.GetStringValue(4), "one line");
    EXPECT_EQ(utils.GetStringValue(5), "") << "an id the list does not hold";
}

} // namespace
