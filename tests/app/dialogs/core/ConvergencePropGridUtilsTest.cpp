// The Convergence Data pane's properties: a new model's texts in the display units, descriptions, the range, the values read back.
#include "app/dialogs/core/ConvergencePropGridUtils.h"

#include "tests/app/dialogs/core/PaneFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using PaneTest::PaneFixture;
using Tarko::CConvergencePropGridUtils;
using Tarko::CPropertyItem;

// Checks the conversion between the model, which keeps metres and pascals, and the grid, which
// shows the units chosen in the model. Fill converts towards the grid, and an edit, or
// PropertyChanged called directly, converts every property back. The units are read from the
// model, so a test that changes them or the stored values has to do so before Fill. Control()
// gives the model's own object, through which tests prepare values and read the results.
class ConvergencePropGridUtilsTest : public PaneFixture
{
protected:
    CConvergenceControl& Control() { return Model().m_ConvergenceControl; }
    CConvergencePaneModifyProperties m_Pane;
};

TEST_F(ConvergencePropGridUtilsTest, ANewModelInTheDisplayUnits)
{
    // A new model stores 1e-5 m and 1000 Pa for the two tolerances. In millimetres and kilopascals
    // these become 0.010 and 1.000, shown with three decimals.
    m_Pane.Fill();
    ExpectProperties(m_Pane, "Convergence Control",
                     {
                         {"Max number of iterations", CPropertyItem::WHOLE_NUMBER, "1000", "Max number of iterations"},
                         {"Tolerance for displacement convergence", CPropertyItem::NUMBER, "0.010",
                          "Tolerance for displacement convergence [mm]"},
                         {"Tolerance for skin friction convergence", CPropertyItem::NUMBER, "1.000",
                          "Tolerance for pressure convergence [kPa]"},
                         {"Damping coefficient", CPropertyItem::NUMBER, "1.000", "Damping coefficient"},
                     });
    EXPECT_EQ(m_Pane.GetUtils()->LastGridFieldID(), 4);
    // Any other id is described as the first.
    EXPECT_EQ(m_Pane.GetUtils()->CreatePropertyDesc(0), "Max number of iterations");
    // 0 lies below the first id and 17 beyond the last, so both sides of the range fall back to
    // the first description.
    EXPECT_EQ(m_Pane.GetUtils()->CreatePropertyDesc(17), "Max number of iterations");
}

TEST_F(ConvergencePropGridUtilsTest, EditsAreReadBackInModelUnits)
{
    m_Pane.Fill();
    Tarko::CPropertyList& list = m_Pane.GetList();
    // These three items are changed in the list without telling the pane. They reach the model
    // only through the damping edit below, which reads the whole grid back.
    list.Find(CConvergencePropGridUtils::ITERATIONS)->m_iValue = 250;
    list.Find(CConvergencePropGridUtils::DISPLACEMENT_TOLERANCE)->m_dValue = 0.5;  // mm
    list.Find(CConvergencePropGridUtils::SKIN_FRICTION_TOLERANCE)->m_dValue = 2.5; // kPa
    Edit(m_Pane, CConvergencePropGridUtils::DAMPING, [](CPropertyItem& item) { item.m_dValue = 0.75; });
    EXPECT_EQ(Control().GetMax_Num_Iterations(), 250);
    // 0.5 mm is 0.0005 m, and in the next check 2.5 kPa is 2500 Pa. Damping has no unit to
    // convert, so 0.75 is stored as typed.
    EXPECT_DOUBLE_EQ(Control().GetToleranceForDisplacement(), 5e-4);
    EXPECT_DOUBLE_EQ(Control().GetToleranceForSkinFriction(), 2500.0);
    EXPECT_DOUBLE_EQ(Control().GetDampingCoefficient(), 0.75);
}

TEST_F(ConvergencePropGridUtilsTest, AnotherUnitSetShowsAndReadsInItsUnits)
{
    // A reference to the model's own units, so the selections below decide what Fill shows and
    // what is read back.
    Tarko::Data::CUnit& units = Model().GetUnits();
    // The first unit of each catalogue: metres and pascals.
    ASSERT_TRUE(units.SetCurSel(Tarko::DIMENSION_DISPLACEMENT, 0));
    ASSERT_TRUE(units.SetCurSel(Tarko::DIMENSION_UNIT_RESISTANCE, 0));
    // A conversion of 1 means that the number shown is the number stored, so the texts expected
    // below are the stored values themselves.
    ASSERT_EQ(units.Conversion(Tarko::DIMENSION_DISPLACEMENT), 1.0);
    m_Pane.Fill();
    EXPECT_EQ(Texts(m_Pane.GetList()), (std::vector<std::string>{"1000", "1e-05", "1000.000", "1.000"}))
        << "1e-5 m would show as 0.000: the engineering form";
    // The label comes from the units in force, so the description has to change with the selection
    // instead of keeping the kPa of a new document.
    EXPECT_EQ(m_Pane.GetList().Find(CConvergencePropGridUtils::SKIN_FRICTION_TOLERANCE)->m_sDescription,
              "Tolerance for pressure convergence [" + units.Label(Tarko::DIMENSION_UNIT_RESISTANCE, false, false) +
                  "]");
    // No item was changed, so this sends the shown values straight back. The model began with the
    // defaults, and comparing it with a new CConvergenceControl shows that even 1e-05 survives the
    // trip without being rounded to 0.
    m_Pane.PropertyChanged(CConvergencePropGridUtils::DAMPING);
    EXPECT_TRUE(Control() == CConvergenceControl{}) << "unchanged values come back unchanged";
}

// The displacement tolerance is a displacement, the skin friction's a unit resistance (as skin
// friction is), the damping coefficient a number: each shown, labelled and read back in the unit its
// member's storage names.
TEST_F(ConvergencePropGridUtilsTest, EveryStoredPropertyInTheUnitOfItsMembersStorage)
{
    using Row = CStoredRow<CConvergenceControl>;
    // Each row ties a property id to the dimension expected for it, then gives the ways to read
    // the dimension named by the member's storage, to get the value and to set it. The iteration
    // count has no row because it is a whole number without a unit. A new stored property needs
    // its own row here to be covered.
    const std::vector<Row> rows = {
        {CConvergencePropGridUtils::DISPLACEMENT_TOLERANCE, Tarko::DIMENSION_DISPLACEMENT,
         [](const CConvergenceControl& c) { return c.GetToleranceForDisplacementStorage().GetDimension(); },
         [](const CConvergenceControl& c) { return c.GetToleranceForDisplacement(); },
         [](CConvergenceControl& c, double v) { c.SetToleranceForDisplacement(v); }},
        {CConvergencePropGridUtils::SKIN_FRICTION_TOLERANCE, Tarko::DIMENSION_UNIT_RESISTANCE,
         [](const CConvergenceControl& c) { return c.GetToleranceForSkinFrictionStorage().GetDimension(); },
         [](const CConvergenceControl& c) { return c.GetToleranceForSkinFriction(); },
         [](CConvergenceControl& c, double v) { c.SetToleranceForSkinFriction(v); }},
        {CConvergencePropGridUtils::DAMPING, Tarko::DIMENSION_DAMPING,
         [](const CConvergenceControl& c) { return c.GetDampingCoefficientStorage().GetDimension(); },
         [](const CConvergenceControl& c) { return c.GetDampingCoefficient(); },
         [](CConvergenceControl& c, double v) { c.SetDampingCoefficient(v); }},
    };
    // The values have to be in the model before Fill, because the grid is compared with them
    // afterwards. Values of their own for the rows keep two properties that were swapped from
    // passing unnoticed.
    GiveStoredRowsTheirOwnValues(Control(), rows);
    m_Pane.Fill();
    ExpectStoredRowsShown(m_Pane, Control(), rows);
    ExpectStoredRowsTyped(m_Pane, Control(), rows, CConvergencePropGridUtils::DAMPING);
}

} // namespace
