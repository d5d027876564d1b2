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
    // These hooks do nothing, so a test's list holds just what the test adds, and what it observes
    // comes from the base class.
    void AddProperties() override {}
    void GetValues() override {}
    void SetFields(int) override {}
    void SetValues() override {}
    // The ids 1 to 4 span what the tests add; ids 5 and 9, used below as unknown ones, lie
    // outside.
    int FirstGridFieldID() const override { return 1; }
    int LastGridFieldID() const override { return 4; }
    // Hands out the member itself, not a copy, so a unit that a test selects after construction
    // applies to the conversions that follow.
    const Tarko::Data::CUnit& GetUnits() const override { return m_Units; }
    Tarko::Util::CNumFormat GetNumFormat() const override { return m_Format; }
    // The id is part of the text, so a description fetched for the wrong property shows up as a
    // mismatch.
    std::string CreatePropertyDesc(int id) const override { return "property " + std::to_string(id); }

    // Public, along with the format below, so that a test can pick units and decimal places
    // directly.
    Tarko::Data::CUnit m_Units;
    Tarko::Util::CNumFormat m_Format;
};

TEST(PropGridUtilsTest, NumbersAreShownConvertedAndReadBackInModelUnits)
{
    CPropertyList list;
    CStandInUtils utils(list);
    // Set before the items are added: an item carries a format of its own, and the checks below
    // expect these two places in it.
    utils.m_Format.m_iDecimalPlaces = 2;
    CPropertyGroup& group = list.AddGroup("Group");
    utils.AddDoubleItem("Level", group, true, 0.0, -5.0, 5.0, 1, Tarko::Util::NumFormat::FIXED);
    utils.AddDoubleItem("Ratio", group, false, 0.25, 0.0, 1.0, 2, Tarko::Util::NumFormat::FIXED);
    const double mm = utils.m_Units.Conversion(Tarko::DIMENSION_DISPLACEMENT);
    // The numbers that follow rest on this factor, so the test stops here if it differs.
    ASSERT_EQ(mm, 1000.0) << "millimetres by default";

    // 0.0125 in model units times 1000 is 12.5, shown as "12.50" with two places. Reading with the
    // same dimension divides by 1000 again, while reading with dimension none leaves out that
    // step.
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
    // Setting or hiding an unknown id must be harmless: no item is created for it, so the count
    // stays at the two added above.
    utils.SetDoubleValue(1.0, 9, Tarko::DIMENSION_NONE);
    utils.ShowProperty(9, false);
    EXPECT_EQ(list.GetItems().size(), 2u);
    // Hiding clears a flag and does not remove the item, which can still be found afterwards.
    utils.ShowProperty(2, false);
    EXPECT_FALSE(list.Find(2)->m_bShown);
}

TEST(PropGridUtilsTest, UnitsSuffixAndTheTextsOfEachKind)
{
    CPropertyList list;
    CStandInUtils utils(list);
    // The label follows a space in square brackets, and the third argument is appended exactly as
    // given; in the last case the space before "here" is the caller's.
    EXPECT_EQ(utils.AppendUnitsSuffix("Tolerance", Tarko::DIMENSION_DISPLACEMENT, ""), "Tolerance [mm]");
    EXPECT_EQ(utils.AppendUnitsSuffix("Ratio", Tarko::DIMENSION_NONE, ""), "Ratio") << "no unit, no brackets";
    EXPECT_EQ(utils.AppendUnitsSuffix("Level", Tarko::DIMENSION_LENGTH, " here"), "Level [m] here");

    CPropertyGroup& group = list.AddGroup("Group");
    // The last argument of these calls is the id, and the one before it is mostly the value. For
    // the combo, value 1 is an index counted from zero, hence "B"; the string item has its
    // multi-line flag between value and id.
    utils.AddBoolItem("On", group, true, true, 1);
    utils.AddComboItem("Choice", group, {"A", "B"}, true, 1, 2);
    utils.AddIntItem("Count", group, true, -7, 3);
    utils.AddStringItem("Notes", group, true, "two\nlines", true, 4);
    EXPECT_EQ(list.Find(1)->GetText(), "True");
    EXPECT_EQ(list.Find(2)->GetText(), "B");
    EXPECT_EQ(list.Find(3)->GetText(), "-7");
    EXPECT_EQ(list.Find(4)->GetText(), "two\nlines");
    EXPECT_TRUE(list.Find(4)->m_bMultiLine);
    // The two choices have indexes 0 and 1, so 2 is the first one past the end. The text must then
    // be empty instead of being read from beyond the choices.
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

// A stored member's property takes its unit from the dimension the storage names, for the number,
// its label and its description alike; a float member gets back the value it can hold.
TEST(PropGridUtilsTest, AStoredMembersPropertyIsInTheUnitOfItsStorage)
{
    CPropertyList list;
    CStandInUtils utils(list);
    // Stress and unit resistance are given different units on purpose: if a property took the
    // wrong one of these two dimensions, both its number and its label would be off.
    ASSERT_TRUE(utils.m_Units.SetCurSel(Tarko::DIMENSION_STRESS, 2));          // MPa
    ASSERT_TRUE(utils.m_Units.SetCurSel(Tarko::DIMENSION_UNIT_RESISTANCE, 0)); // Pa
    // The stored values are in model units: 2.5e7 Pa is to appear as 25 MPa, while 1500 Pa stays
    // 1500. The third member names no dimension, so its 0.3 passes through unconverted.
    const Tarko::Storage<float> modulus{2.5e7f, 1, Tarko::DIMENSION_STRESS};
    const Tarko::Storage<double> tolerance{1500.0, 2, Tarko::DIMENSION_UNIT_RESISTANCE};
    const Tarko::Storage<double> ratio{0.3, 3};
    CPropertyGroup& group = list.AddGroup("Group");
    // The value is converted on its way in but the limits are not, so a caller has to give the
    // range in the unit shown.
    utils.AddStoredItem("Modulus", group, true, modulus, 0.0, 1e9, 1, Tarko::Util::NumFormat::FIXED);
    utils.AddStoredItem("Tolerance", group, true, tolerance, 0.0, 1e9, 2, Tarko::Util::NumFormat::FIXED);
    utils.AddStoredItem("Ratio", group, true, ratio, 0.0, 1.0, 3, Tarko::Util::NumFormat::FIXED);

    const CPropertyItem& shownModulus = *list.Find(1);
    EXPECT_DOUBLE_EQ(shownModulus.m_dValue, 25.0);
    EXPECT_EQ(shownModulus.m_sUnit, "[MPa]");
    EXPECT_EQ(shownModulus.m_sDescription, "property 1 [MPa]");
    EXPECT_EQ(shownModulus.m_Range.m_dMax, 1e9) << "the range as given, in the shown unit";
    const CPropertyItem& shownTolerance = *list.Find(2);
    EXPECT_DOUBLE_EQ(shownTolerance.m_dValue, 1500.0);
    EXPECT_EQ(shownTolerance.m_sUnit, "[Pa]");
    EXPECT_EQ(shownTolerance.m_sDescription, "property 2 [Pa]");
    EXPECT_EQ(list.Find(3)->m_sUnit, "") << "a member without a dimension shows as it is, unlabelled";
    EXPECT_EQ(list.Find(3)->m_sDescription, "property 3");

    // 0.1 MPa is 1e5 Pa, narrowed to the float member's precision; the double member gets the third
    // of a pascal typed as it is.
    list.Find(1)->m_dValue = 0.1;
    list.Find(2)->m_dValue = 1.0 / 3.0;
    // The storage argument supplies the type and the dimension, not the number: the result comes
    // from the 0.1 typed in the list, not from the 2.5e7 that the storage holds.
    const float storedModulus = utils.GetStoredValue(1, modulus);
    EXPECT_FLOAT_EQ(storedModulus, 1e5f);
    EXPECT_DOUBLE_EQ(utils.GetStoredValue(2, tolerance), 1.0 / 3.0);
    EXPECT_EQ(utils.GetStoredValue(9, tolerance), 0.0) << "an id the list does not hold";
    // The opposite direction, with a fresh storage: 4.0e6 Pa divided by 1e6 is 4 MPa in the item.
    utils.SetStoredValue(Tarko::Storage<float>{4.0e6f, 1, Tarko::DIMENSION_STRESS}, 1);
    EXPECT_DOUBLE_EQ(list.Find(1)->m_dValue, 4.0);
}

} // namespace
