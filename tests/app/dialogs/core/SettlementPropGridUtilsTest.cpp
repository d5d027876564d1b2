// The Settlement Data pane's properties: names, units, ranges, the continuum's properties shown by method, every edit writing all ten.
#include "app/dialogs/core/SettlementPropGridUtils.h"

#include "tests/app/dialogs/core/PaneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using PaneTest::PaneFixture;
using Tarko::CPropertyItem;
using Tarko::CSettlementPropGridUtils;

// Tests the pane in both directions: Fill takes the model's options into the list's items, and a
// reported property change takes the items back into the options. Items are therefore looked up
// only once Fill has run, and a value set in the model afterwards needs another Fill to be shown.
class SettlementPropGridUtilsTest : public PaneFixture
{
protected:
    // A reference into the model, so setters act on it and later reads see what the pane wrote. A
    // test that needs the earlier state has to copy it first.
    AnalysisOptions& Options() { return Model().m_AnalysisOptions; }

    // This declaration hides the base's function of the same name, so the call must be qualified;
    // without that, the compiler would find just this version, which takes no argument.
    std::vector<int> ShownIds() { return PaneFixture::ShownIds(m_Pane.GetList()); }

    CSettlementPaneModifyProperties m_Pane;
};

// Serves as both name and description of the last property, which has no unit to tell the two
// apart.
constexpr const char* kSoilAboveBase = "Include effect of soil above pile base in base displacement calculation";

TEST_F(SettlementPropGridUtilsTest, TenPropertiesInIdOrderInTheDisplayUnits)
{
    m_Pane.Fill();
    // The rows stand in id order, 1 to 10, and give name, kind, shown text and description. The
    // model's 2e7 Pa appears as 20000.000 kPa. Properties with a unit have it in brackets in their
    // description; a level of zero is shown as plain "0", without decimals.
    ExpectProperties(m_Pane, "Settlement Data",
                     {
                         {"Calculation method", CPropertyItem::LIST, "Mindlin", "Calculation method"},
                         {"Young's modulus of soil above toe level of pile", CPropertyItem::NUMBER, "20000.000",
                          "Young's modulus of soil above toe level of pile [kPa]"},
                         {"Young's modulus of soil below toe level of pile", CPropertyItem::NUMBER, "40000.000",
                          "Young's modulus of soil below toe level of pile [kPa]"},
                         {"Rigid boundary level", CPropertyItem::NUMBER, "0", "Rigid boundary level [m]"},
                         {"Poisson's ratio of soil", CPropertyItem::NUMBER, "0.250", "Poisson's ratio of soil"},
                         {"Number of pile elements", CPropertyItem::WHOLE_NUMBER, "10", "Number of pile elements"},
                         {"Number of increments", CPropertyItem::WHOLE_NUMBER, "1", "Number of increments"},
                         {"Increment type", CPropertyItem::LIST, "Both", "Increment type"},
                         {"Print increment rate for every increments", CPropertyItem::WHOLE_NUMBER, "1",
                          "Print increment rate for every increments"},
                         {kSoilAboveBase, CPropertyItem::CHECK_BOX, "True", kSoilAboveBase},
                     });
    const Tarko::CPropertyList& list = m_Pane.GetList();
    // The order of the choices is part of the contract, because the item holds an index: 0 stands
    // for Mindlin and 1 for the t-z curves, as the edits in the next test rely on.
    EXPECT_EQ(list.Find(1)->m_Choices, (std::vector<std::string>{"Mindlin", "t-z curves"}));
    // Here too the position is what gets stored: index 0 becomes LOAD_ONLY and 1 becomes DISP_ONLY
    // in the tests below.
    EXPECT_EQ(list.Find(8)->m_Choices, (std::vector<std::string>{"Loads only", "Displacements only", "Both"}));
    EXPECT_EQ(m_Pane.GetUtils()->LastGridFieldID(), 10);
    // One past the last id, which must give an empty description.
    EXPECT_EQ(m_Pane.GetUtils()->CreatePropertyDesc(11), "");

    // The rigid boundary level may lie anywhere up to the largest entry either way; the moduli must be
    // above zero; Poisson's ratio takes what the analysis and an automation client may set, 0 to 0.5.
    const CPropertyItem& level = *list.Find(CSettlementPropGridUtils::RIGID_BOUNDARY_LEVEL);
    EXPECT_TRUE(level.Accepts(-5.0));
    EXPECT_TRUE(level.Accepts(0.0));
    // Both limits belong to the range. The two extremes of double tried after them, around 1.8e308
    // either way, are far outside it.
    EXPECT_TRUE(level.Accepts(-Tarko::CPropGridUtils::kLargestEntry));
    EXPECT_TRUE(level.Accepts(Tarko::CPropGridUtils::kLargestEntry));
    EXPECT_FALSE(level.Accepts(std::numeric_limits<double>::lowest()));
    EXPECT_FALSE(level.Accepts(std::numeric_limits<double>::max()));
    EXPECT_EQ(level.RefusalText(), "Rigid boundary level [m]: Enter a value from -1e+10 to 1e+10.");
    for (const int id : {CSettlementPropGridUtils::MODULUS_ABOVE_TOE, CSettlementPropGridUtils::MODULUS_BELOW_TOE})
        ExpectAboveZero(*list.Find(id));
    const CPropertyItem& poisson = *list.Find(CSettlementPropGridUtils::POISSON_RATIO);
    EXPECT_TRUE(poisson.Accepts(0.0));
    EXPECT_TRUE(poisson.Accepts(0.5));
    // A thousandth beyond either end is refused, while the ends themselves are accepted above.
    EXPECT_FALSE(poisson.Accepts(-0.001));
    EXPECT_FALSE(poisson.Accepts(0.501));
    // Comparisons with NaN are false, so a test that merely asked whether the value lies below the
    // least or above the greatest would let it through.
    EXPECT_FALSE(poisson.Accepts(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(poisson.RefusalText(), "Poisson's ratio of soil: Enter a value from 0 to 0.5.");
}

TEST_F(SettlementPropGridUtilsTest, TzCurvesHideTheContinuumsPropertiesAndTheirValuesStay)
{
    // With t-z curves the ids 2 to 5 and 10 disappear: both moduli, the rigid boundary level,
    // Poisson's ratio and the soil above the base.
    const std::vector<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::vector<int> tz{1, 6, 7, 8, 9};
    // Both values differ from the defaults, 0 and true, so a hidden property that was reset
    // instead of kept would be noticed at the end.
    Options().SetRigidBoundaryLevel(-12.5f);
    Options().SetIncludeSoilAboveBase(false);
    // A copy, not a reference, so the edits below leave it alone.
    const AnalysisOptions before = Options();
    m_Pane.Fill();
    ASSERT_EQ(ShownIds(), all);

    Edit(m_Pane, CSettlementPropGridUtils::CALC_METHOD, [](CPropertyItem& item) { item.m_iValue = 1; });
    EXPECT_EQ(ShownIds(), tz) << "all five at once";
    EXPECT_EQ(Options().GetSettlementCalcMethod(), AnalysisOptions::T_Z);
    // Built from the earlier copy with the method as its one change, so the comparison catches any
    // other option that the edit altered along with it.
    AnalysisOptions expected = before;
    expected.SetSettlementCalcMethod(AnalysisOptions::T_Z);
    EXPECT_TRUE(Options() == expected) << "the hidden values stay in the model";
    // A pane filled afresh (as after every refresh) shows the same.
    m_Pane.Fill();
    EXPECT_EQ(ShownIds(), tz);
    // An edit of another property leaves them hidden.
    Edit(m_Pane, CSettlementPropGridUtils::INCREMENTS, [](CPropertyItem& item) { item.m_iValue = 4; });
    EXPECT_EQ(ShownIds(), tz);

    // Back to index 0, Mindlin: the five properties return with the values set before they were
    // hidden, a level of -12.5 shown as "-12.500" and the check box as "False".
    Edit(m_Pane, CSettlementPropGridUtils::CALC_METHOD, [](CPropertyItem& item) { item.m_iValue = 0; });
    EXPECT_EQ(ShownIds(), all);
    EXPECT_EQ(m_Pane.GetList().Find(CSettlementPropGridUtils::RIGID_BOUNDARY_LEVEL)->GetText(), "-12.500");
    EXPECT_EQ(m_Pane.GetList().Find(CSettlementPropGridUtils::SOIL_ABOVE_BASE)->GetText(), "False");
    EXPECT_FLOAT_EQ(Options().GetRigidBoundaryLevel(), -12.5f);
}

TEST_F(SettlementPropGridUtilsTest, AnEditWritesAllTenInModelUnits)
{
    m_Pane.Fill();
    Tarko::CPropertyList& list = m_Pane.GetList();
    // These values are put straight into the items without reporting a change, so the model does
    // not have them yet. The one edit that follows, of another property, must carry all of them
    // over.
    list.Find(CSettlementPropGridUtils::MODULUS_ABOVE_TOE)->m_dValue = 15000.0; // kPa
    list.Find(CSettlementPropGridUtils::MODULUS_BELOW_TOE)->m_dValue = 60000.0;
    list.Find(CSettlementPropGridUtils::RIGID_BOUNDARY_LEVEL)->m_dValue = -5.0; // m
    list.Find(CSettlementPropGridUtils::POISSON_RATIO)->m_dValue = 0.3;
    list.Find(CSettlementPropGridUtils::PILE_ELEMENTS)->m_iValue = 40;
    list.Find(CSettlementPropGridUtils::INCREMENTS)->m_iValue = 20;
    list.Find(CSettlementPropGridUtils::OUTPUT_FREQUENCY)->m_iValue = 5;
    list.Find(CSettlementPropGridUtils::SOIL_ABOVE_BASE)->m_bValue = false;
    // Index 1 is "Displacements only". This is the single change reported to the pane.
    Edit(m_Pane, CSettlementPropGridUtils::INCREMENT_TYPE, [](CPropertyItem& item) { item.m_iValue = 1; });
    // The method was not touched, so it is written back as it was filled: Mindlin, which the
    // options call ELASTIC_PLASTIC.
    EXPECT_EQ(Options().GetSettlementCalcMethod(), AnalysisOptions::ELASTIC_PLASTIC);
    // 15000 kPa times 1000 is 1.5e7 Pa, and 60000 kPa is 6e7 Pa. The setters take floats, so the
    // comparison allows for float rounding.
    EXPECT_FLOAT_EQ(Options().GetYoungsModulus_Above_ToeLevel(), 1.5e7f);
    EXPECT_FLOAT_EQ(Options().GetYoungsModulus_Below_ToeLevel(), 6e7f);
    EXPECT_FLOAT_EQ(Options().GetRigidBoundaryLevel(), -5.0f);
    EXPECT_FLOAT_EQ(Options().GetPoissonRatio_Soil(), 0.3f);
    EXPECT_EQ(Options().GetNum_Pile_Elements(), 40);
    EXPECT_EQ(Options().GetNum_Load_Inc(), 20);
    EXPECT_EQ(Options().GetIncType(), AnalysisOptions::DISP_ONLY);
    EXPECT_EQ(Options().GetOutputFreq(), 5);
    EXPECT_FALSE(Options().GetIncludeSoilAboveBase());
    // Ten values are written but each observer is told once, with the hint 15: there is one
    // notification per edit, not one per property.
    for (const PaneTest::CRecordingObserver* observer : {&m_View, &m_Explorer, &m_Frame})
        EXPECT_EQ(observer->m_Hints, std::vector<long>{15});
    EXPECT_TRUE(m_Document.IsModified());

    // A second edit, so that the first position of the list is covered as well as the middle one.
    Edit(m_Pane, CSettlementPropGridUtils::INCREMENT_TYPE, [](CPropertyItem& item) { item.m_iValue = 0; });
    EXPECT_EQ(Options().GetIncType(), AnalysisOptions::LOAD_ONLY);
}

TEST_F(SettlementPropGridUtilsTest, ModelValuesShowInTheUnitsChosen)
{
    Tarko::Data::CUnit& units = Model().GetUnits();
    ASSERT_TRUE(units.SetCurSel(Tarko::DIMENSION_STRESS, 0)); // the first of each catalogue: Pa and m
    ASSERT_TRUE(units.SetCurSel(Tarko::DIMENSION_LENGTH, 0));
    // -7.25 has an exact binary form, so the way from float to double and back cannot change it
    // and the exact comparison at the end is fair.
    Options().SetRigidBoundaryLevel(-7.25f);
    const AnalysisOptions before = Options();
    m_Pane.Fill();
    EXPECT_EQ(m_Pane.GetList().Find(CSettlementPropGridUtils::MODULUS_ABOVE_TOE)->m_sDescription,
              "Young's modulus of soil above toe level of pile " + units.Label(Tarko::DIMENSION_STRESS, true, false));
    // Computed from the unit set's own factor, so the check follows the selected unit instead of
    // repeating a number.
    EXPECT_DOUBLE_EQ(m_Pane.GetList().Find(CSettlementPropGridUtils::MODULUS_ABOVE_TOE)->m_dValue,
                     2e7 * units.Conversion(Tarko::DIMENSION_STRESS));
    // Reports a change although no item was altered. The pane still writes its properties back, so
    // this checks that filling and storing undo each other exactly.
    m_Pane.PropertyChanged(CSettlementPropGridUtils::CALC_METHOD);
    EXPECT_TRUE(Options() == before) << "unchanged values come back unchanged";
}

// The moduli are stresses and the rigid boundary a level, each shown, labelled and read back in
// the unit its member's storage names.
TEST_F(SettlementPropGridUtilsTest, EveryStoredPropertyInTheUnitOfItsMembersStorage)
{
    using Row = CStoredRow<AnalysisOptions>;
    // A row holds the property's id, the dimension expected, and functions that read the storage's
    // dimension, get the value and set it. The members are floats while the rows work in double,
    // so the getters widen and the setters narrow.
    const std::vector<Row> rows = {
        {CSettlementPropGridUtils::MODULUS_ABOVE_TOE, Tarko::DIMENSION_STRESS,
         [](const AnalysisOptions& o) { return o.GetYoungsModulus_Above_ToeLevelStorage().GetDimension(); },
         [](const AnalysisOptions& o) { return static_cast<double>(o.GetYoungsModulus_Above_ToeLevel()); },
         [](AnalysisOptions& o, double v) { o.SetYoungsModulus_Above_ToeLevel(static_cast<float>(v)); }},
        {CSettlementPropGridUtils::MODULUS_BELOW_TOE, Tarko::DIMENSION_STRESS,
         [](const AnalysisOptions& o) { return o.GetYoungsModulus_Below_ToeLevelStorage().GetDimension(); },
         [](const AnalysisOptions& o) { return static_cast<double>(o.GetYoungsModulus_Below_ToeLevel()); },
         [](AnalysisOptions& o, double v) { o.SetYoungsModulus_Below_ToeLevel(static_cast<float>(v)); }},
        {CSettlementPropGridUtils::RIGID_BOUNDARY_LEVEL, Tarko::DIMENSION_LENGTH,
         [](const AnalysisOptions& o) { return o.GetRigidBoundaryLevelStorage().GetDimension(); },
         [](const AnalysisOptions& o) { return static_cast<double>(o.GetRigidBoundaryLevel()); },
         [](AnalysisOptions& o, double v) { o.SetRigidBoundaryLevel(static_cast<float>(v)); }},
    };
    // Has to come before Fill, because the pane takes its numbers from the model at that moment.
    GiveStoredRowsTheirOwnValues(Options(), rows);
    m_Pane.Fill();
    // Checks the way from model to pane; the next call checks the way back, from typed values to
    // the model.
    ExpectStoredRowsShown(m_Pane, Options(), rows);
    ExpectStoredRowsTyped(m_Pane, Options(), rows, CSettlementPropGridUtils::MODULUS_ABOVE_TOE);
}

// The soil's moduli range from 1e-9 to 1e13 Pa and the rigid boundary from -1e10 to 1e10 m, as the
// analysis holds them, read in the pane's units: 1e-12 to 1e10 kPa or 1e-15 to 1e7 MPa, and the
// level from -1e12 to 1e12 cm: the same stored values whatever unit the pane shows.
TEST_F(SettlementPropGridUtilsTest, TheContinuumsRangesAreTheAnalysisRangesInEitherUnit)
{
    // The limits are in the unit shown, not in model units, and the refusal text is matched in
    // full, including the unit and the way the limits are written.
    struct Row
    {
        int m_nId;
        double m_dLeast, m_dGreatest;
        const char* m_sRefusal;
    };
    // Fills the pane afresh on each call, since the unit set may have changed since the last one
    // and the items' limits and labels depend on it.
    const auto expect = [this](const std::vector<Row>& rows) {
        m_Pane.Fill();
        for (const Row& row : rows) {
            const CPropertyItem& item = *m_Pane.GetList().Find(row.m_nId);
            // Names the property in a failure message; without it the rows of the loop could not
            // be told apart.
            SCOPED_TRACE(item.m_sName);
            EXPECT_TRUE(item.Accepts(row.m_dLeast));
            EXPECT_TRUE(item.Accepts(row.m_dGreatest));
            // Goes outwards by one percent of the magnitude, whatever the sign: 1e-12 becomes
            // 0.99e-12 and -1e10 becomes -1.01e10. Simply scaling by 0.99 would move a negative
            // limit inwards, to a value that is accepted.
            EXPECT_FALSE(item.Accepts(row.m_dLeast - std::abs(row.m_dLeast) * 0.01));
            // Scaling is enough at this end, because the greatest values in both tables are
            // positive.
            EXPECT_FALSE(item.Accepts(row.m_dGreatest * 1.01));
            EXPECT_EQ(item.RefusalText(), row.m_sRefusal);
        }
    };
    expect({{CSettlementPropGridUtils::MODULUS_ABOVE_TOE, 1e-12, 1e10,
             "Young's modulus of soil above toe level of pile [kPa]: Enter a value from 1e-12 to 1e+10."},
            {CSettlementPropGridUtils::MODULUS_BELOW_TOE, 1e-12, 1e10,
             "Young's modulus of soil below toe level of pile [kPa]: Enter a value from 1e-12 to 1e+10."},
            {CSettlementPropGridUtils::RIGID_BOUNDARY_LEVEL, -1e10, 1e10,
             "Rigid boundary level [m]: Enter a value from -1e+10 to 1e+10."}});
    // Switches the same model to MPa and cm between the two runs. The upper limit of 1e13 Pa
    // divided by 1e6 gives 1e7 MPa, and 1e10 m times 100 gives 1e12 cm.
    Model().SetUnits(PileTest::UnitsApart());
    expect({{CSettlementPropGridUtils::MODULUS_ABOVE_TOE, 1e-15, 1e7,
             "Young's modulus of soil above toe level of pile [MPa]: Enter a value from 1e-15 to 1e+07."},
            {CSettlementPropGridUtils::MODULUS_BELOW_TOE, 1e-15, 1e7,
             "Young's modulus of soil below toe level of pile [MPa]: Enter a value from 1e-15 to 1e+07."},
            {CSettlementPropGridUtils::RIGID_BOUNDARY_LEVEL, -1e12, 1e12,
             "Rigid boundary level [cm]: Enter a value from -1e+12 to 1e+12."}});
}

} // namespace
