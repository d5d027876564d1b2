// The parametric curve tables without a display: the six kinds' columns, units and defaults, saves, record moves and their checks.
#include "app/tables/core/TableParametricCurves.h"

#include "app/document/DocumentUpdateHint.h"
#include "tests/app/tables/core/MaterialTableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tarko::CTableView;

// What the tests know of each kind: its table, curve and list, and its members in column order.
template <class TableT, class CurveT, std::vector<CurveT> CPileData::*List, long H, int TitleRows>
struct Kind
{
    using Table = TableT;
    using Curve = CurveT;
    // The hint the tests expect in the log after a change to this kind's list. The three t-z kinds
    // share one value and the three tip-load kinds another, so the hint tells the family and not
    // the kind.
    static constexpr long kHint = H;
    // Rows count from 0, so the number of title rows is also the index of the unit row below them,
    // and the header has one row more than this.
    static constexpr int kTitleRows = TitleRows;
    // The pointer to member is a template argument, so one test body can reach six lists that
    // differ in element type.
    static std::vector<Curve>& Curves(CPileData& model) { return model.*List; }
};

struct ElasPlasTZ : Kind<CTableElasPlasTZCurves, CElasPlasTZCurve, &CPileData::m_ElasPlasTZCurves, HINT_TZ_CURVES, 3>
{
    static constexpr const char* kTitle = "Elastic-Plastic t-z Curves";
    // A table column and not an index into Members(): column 0 is the reference and column 1 the
    // description, so member i stands in column i + 2. The radius is member 3, hence 5.
    static constexpr int kRadiusField = 5;
    // The order must be that of the table's columns and of Defaults(), which is compared index by
    // index. Sample() also relies on the modulus being member 0 and the gradient member 1. The
    // pointers lead into the curve passed in and are valid only as long as it lives.
    static std::vector<Tarko::Storage<double>*> Members(Curve& c)
    {
        return {&c.m_YoungsModulus, &c.m_YoungsModulusGradient, &c.m_PoissonsRatio, &c.m_ShaftBoundaryRadius};
    }
    // The members of a new row saved as it is, metres and millimetres shown.
    static std::vector<double> Defaults() { return {0.0, 0.0, 0.3, 10.0}; }
};

struct ElasPlasTip : Kind<CTableElasPlasTipLoadCurves, CElasPlasTipLoadCurve, &CPileData::m_ElasPlasTipLoadCurves,
                          HINT_TIP_LOAD_CURVES, 3>
{
    static constexpr const char* kTitle = "Elastic-Plastic Tip-Load Curves";
    static std::vector<Tarko::Storage<double>*> Members(Curve& c)
    {
        return {&c.m_YoungsModulus, &c.m_YoungsModulusGradient, &c.m_PoissonsRatio, &c.m_BaseCurveCoefficient};
    }
    // The fourth value is the base coefficient, a plain 1, where the t-z kind above has its shaft
    // radius of 10.
    static std::vector<double> Defaults() { return {0.0, 0.0, 0.3, 1.0}; }
};

struct ChinPoulosTZ
    : Kind<CTableChinPoulosTZCurves, CChinPoulosTZCurve, &CPileData::m_ChinPoulosTZCurves, HINT_TZ_CURVES, 4>
{
    static constexpr const char* kTitle = "Chin-Poulos t-z Curves";
    // Member 6 of the list below, so column 6 + 2 = 8.
    static constexpr int kRadiusField = 8;
    static std::vector<Tarko::Storage<double>*> Members(Curve& c)
    {
        return {&c.m_YoungsModulus,
                &c.m_YoungsModulusGradient,
                &c.m_PoissonsRatio,
                &c.m_Rf,
                &c.m_Ru,
                &c.m_Rr,
                &c.m_ShaftBoundaryRadius,
                &c.m_Degradation};
    }
    static std::vector<double> Defaults() { return {0.0, 0.0, 0.3, 1.0, 1.0, 1.0, 10.0, 1.0}; }
};

struct ChinPoulosTip : Kind<CTableChinPoulosTipLoadCurves, CChinPoulosTipLoadCurve,
                            &CPileData::m_ChinPoulosTipLoadCurves, HINT_TIP_LOAD_CURVES, 4>
{
    static constexpr const char* kTitle = "Chin-Poulos tip load curves";
    static std::vector<Tarko::Storage<double>*> Members(Curve& c)
    {
        return {&c.m_YoungsModulus, &c.m_YoungsModulusGradient, &c.m_PoissonsRatio, &c.m_Rf, &c.m_Ru, &c.m_Rr,
                &c.m_Degradation};
    }
    // Without a shaft radius there are seven values, so the degradation moves up to member 6,
    // column 8, where the t-z table of this family has its radius.
    static std::vector<double> Defaults() { return {0.0, 0.0, 0.3, 1.0, 1.0, 1.0, 1.0}; }
};

struct LogTZ : Kind<CTableLogTZCurves, CLogTZCurve, &CPileData::m_LogTZCurves, HINT_TZ_CURVES, 4>
{
    static constexpr const char* kTitle = "Logarithmic t-z curves";
    static std::vector<Tarko::Storage<double>*> Members(Curve& c)
    {
        // The tests of this kind use column numbers directly, and those follow from this order:
        // radius 5, m_Xi 6, m_WPeak 7, m_WRes 9 and m_Eta 10. A member added in the middle shifts
        // the later ones.
        return {&c.m_YoungsModulus,
                &c.m_YoungsModulusGradient,
                &c.m_PoissonsRatio,
                &c.m_ShaftBoundaryRadius,
                &c.m_Xi,
                &c.m_WPeak,
                &c.m_XiSoft,
                &c.m_WRes,
                &c.m_Eta};
    }
    // The modulus default 0 is outside the kind's range: a new row is saved as shown all the same.
    static std::vector<double> Defaults() { return {0.0, 0.0, 0.3, 1.0, 0.5, 0.025, 0.8, 0.1, 1.0}; }
};

struct LogTip : Kind<CTableLogTipLoadCurves, CLogTipLoadCurve, &CPileData::m_LogTipLoadCurves, HINT_TIP_LOAD_CURVES, 4>
{
    static constexpr const char* kTitle = "Logarithmic tip load curves";
    static std::vector<Tarko::Storage<double>*> Members(Curve& c)
    {
        return {&c.m_YoungsModulus, &c.m_YoungsModulusGradient, &c.m_PoissonsRatio, &c.m_Xi, &c.m_WPeak};
    }
    static std::vector<double> Defaults() { return {0.0, 0.0, 0.3, 0.5, 0.025}; }
};

// Reads the members in column order, in the units they are stored in and not as the table shows
// them. Members() hands out writable pointers and so needs a non-const curve; the cast is sound
// because only Get() is called through them.
template <class K>
std::vector<double> ValuesOf(const typename K::Curve& curve)
{
    std::vector<double> values;
    for (const Tarko::Storage<double>* member : K::Members(const_cast<typename K::Curve&>(curve)))
        values.push_back(member->Get());
    return values;
}

// The base class depends on K, so its members are found only through this-> in here and in the
// typed tests. The TEST_F tests further down name a concrete kind and can use them directly.
template <class K>
class ParametricCurveTableTest : public PileTest::CMaterialTableFixture<typename K::Table>
{
protected:
    using Base = PileTest::CMaterialTableFixture<typename K::Table>;
    using Curve = typename K::Curve;

    std::vector<Curve>& Curves() { return K::Curves(this->Model()); }
    // A curve whose members all differ from their defaults and from each other.
    static Curve Sample(const std::string& name)
    {
        Curve curve(true, name);
        // The values have more than the three decimals a cell shows, so a save that went through
        // the shown text would change them. With nine members the last is 0.123456789 + 8 *
        // 0.2109876543, about 1.811. For the logarithmic t-z kind that is an m_Eta above the 1.3
        // that typing allows, and the tests still expect such a row to be saved when that cell is
        // untouched.
        double value = 0.123456789;
        for (Tarko::Storage<double>* member : K::Members(curve)) {
            *member = value;
            value += 0.2109876543;
        }
        *K::Members(curve)[0] = 1.23456789e7; // Pa
        *K::Members(curve)[1] = 2.3456789e6;  // Pa/m
        return curve;
    }
    // Selections are 0 for m, 1 for mm and 2 for cm. Both dimensions are set because the shaft
    // radius follows the length unit, while the peak and residual displacements of the logarithmic
    // curves follow the displacement unit.
    void SetLengthUnit(int selection)
    {
        this->m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, selection);
        this->m_Document.m_Units.SetCurSel(Tarko::DIMENSION_DISPLACEMENT, selection);
    }
};

using Kinds = ::testing::Types<ElasPlasTZ, ElasPlasTip, ChinPoulosTZ, ChinPoulosTip, LogTZ, LogTip>;
TYPED_TEST_SUITE(ParametricCurveTableTest, Kinds);

TYPED_TEST(ParametricCurveTableTest, HeadsItsColumnsWithTheirUnits)
{
    CTableView& table = this->OpenTable();
    const int unitRow = TypeParam::kTitleRows;
    EXPECT_EQ(table.GetSetUp().m_sTitle, TypeParam::kTitle);
    EXPECT_EQ(table.GetHeaderRowCount(), unitRow + 1);
    // The count leaves out the reference column 0: four members and the description give 5, which
    // is also the index of the last column.
    EXPECT_EQ(table.GetColCount(), static_cast<int>(TypeParam::Defaults().size()) + 1);
    EXPECT_EQ(table.GetCellValue(0, 0), "Ref.");
    EXPECT_EQ(table.GetCellValue(0, 1), "Description");
    // The captions stand in the last title row, directly above the units.
    EXPECT_EQ(table.GetCellValue(unitRow - 1, 2), "Top");
    EXPECT_EQ(table.GetCellValue(unitRow - 1, 3), "Gradient");
    EXPECT_EQ(table.GetCellValue(unitRow, 2), "kPa");
    EXPECT_EQ(table.GetCellValue(unitRow, 3), "kPa/m");
    EXPECT_EQ(table.GetCellValue(unitRow, 4), "") << "Poisson's ratio has no unit";
    EXPECT_EQ(table.GetField(2).m_nDecimals, 3);
    EXPECT_TRUE(table.HasAppendRow());
    EXPECT_EQ(table.ContextMenu().size(), 5u) << "Insert, Delete, Cut, Copy, Paste";
}

TYPED_TEST(ParametricCurveTableTest, SavingTheAppendRowOfAnEmptyListCreatesCurveOne)
{
    CTableView& table = this->OpenTable();
    EXPECT_EQ(table.GetRecordCount(), 0);
    // RecToRow(1) is the zero-based row of the first record. One more than that is the row count
    // when a single row follows the header.
    EXPECT_EQ(table.GetRowCount(), table.RecToRow(1) + 1) << "only the append row";
    // Records count from 1 and curves in the list from 0, so record 1 becomes Curves()[0].
    ASSERT_TRUE(this->Type(1, 1, "Mine"));
    // Closing has to save the pending row: nothing else moves off it before the list is checked.
    ASSERT_TRUE(table.CloseTable());
    ASSERT_EQ(this->Curves().size(), 1u);
    EXPECT_EQ(this->Curves()[0].Name(), "Mine");
    EXPECT_TRUE(this->Curves()[0].GetEditable());
    const std::vector<double> values = ValuesOf<TypeParam>(this->Curves()[0]);
    const std::vector<double> defaults = TypeParam::Defaults();
    ASSERT_EQ(values.size(), defaults.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_DOUBLE_EQ(values[i], defaults[i]) << "member " << i;
    EXPECT_TRUE(this->m_Document.IsModified());
    // A fatal check, because back() on an empty vector is undefined.
    ASSERT_FALSE(this->m_HintLog.m_Hints.empty());
    EXPECT_EQ(this->m_HintLog.m_Hints.back(), TypeParam::kHint);
    EXPECT_EQ(table.GetRecordCount(), 1);
}

TYPED_TEST(ParametricCurveTableTest, ARowSavedUneditedKeepsItsCurveInEveryLengthUnit)
{
    for (const int unit : {0, 1, 2}) { // m, mm, cm
        SCOPED_TRACE(unit);
        this->SetLengthUnit(unit);
        this->Curves() = {this->Sample("First"), this->Sample("Second")};
        const std::vector<double> before = ValuesOf<TypeParam>(this->Curves()[1]);
        CTableView& table = this->OpenTable();
        // A change of the name alone marks the row changed; every number goes back as it came.
        ASSERT_TRUE(this->Type(2, 1, "Second renamed"));
        // Moving to another record is what saves the row just edited.
        this->Leave(1);
        const std::vector<double> after = ValuesOf<TypeParam>(this->Curves()[1]);
        ASSERT_EQ(after.size(), before.size());
        // The tolerance is relative, to allow for rounding in the unit conversion and back. For
        // the modulus of 12345678.9 Pa it is about 0.000012 Pa, while saving the shown 12345.679
        // kPa would be off by 0.1 Pa and fail.
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_NEAR(after[i], before[i], 1e-12 * std::abs(before[i])) << "member " << i;
        EXPECT_EQ(this->m_HintLog.m_Hints, (std::vector<long>{TypeParam::kHint}));
        EXPECT_EQ(table.GetRecordState(1), CTableView::RECORD_LOADED);
    }
}

TYPED_TEST(ParametricCurveTableTest, ANegativeModulusIsRefusedWhenTheRowIsSaved)
{
    this->Curves() = {this->Sample("First"), this->Sample("Second")};
    CTableView& table = this->OpenTable();
    ASSERT_TRUE(this->Type(1, 1, "Changed"));
    table.SetFieldValue(1, 2, -1.0); // as no edit can: the field check refuses it
    // The move itself fails when the save is refused, so the user stays on the faulty row. The row
    // is saved as a whole or not at all: the valid new name does not reach the list either.
    EXPECT_FALSE(table.SetCurrentCell(this->Row(2), 1));
    EXPECT_EQ(this->LastBox(), "Es must not be negative.");
    EXPECT_EQ(this->Curves()[0].Name(), "First");
    EXPECT_TRUE(this->m_HintLog.m_Hints.empty());
}

TYPED_TEST(ParametricCurveTableTest, BlankCellsAskOnSavedRecordsAndOnNewOnesOnlyInTheChinPoulosTZTable)
{
    this->Curves() = {this->Sample("First")};
    CTableView& table = this->OpenTable();
    // A saved record: Retry refuses the blank, Cancel takes the column's default.
    this->m_Prompt.AnswerBox(IShellPrompt::ANSWER_YES);
    EXPECT_FALSE(this->Type(1, 4, ""));
    EXPECT_EQ(this->LastBox(), CTableView::kBlankEntryQuestion);
    // Ends the refused edit, so that the next entry does not begin with this cell still open.
    table.CancelEdit();
    // Counted here so that the comparison below sees only the questions raised by the append row.
    const std::size_t asked = this->Boxes().size();

    // The append row.
    const bool asks = std::is_same_v<TypeParam, ChinPoulosTZ>;
    EXPECT_TRUE(this->Type(2, 4, "")) << "Cancel, or no question at all";
    EXPECT_EQ(this->Boxes().size(), asked + (asks ? 1 : 0));
    // The blank is replaced by the default whether or not a question was asked.
    EXPECT_EQ(table.GetFieldText(2, 4), "0.300") << "Poisson's ratio's default";
}

// The elastic-plastic and Chin & Poulos t-z tables: a new row's shaft radius is 10 in whatever
// length unit is shown.
template <class K>
using ShaftRadiusTest = ParametricCurveTableTest<K>;
using TenRadiusKinds = ::testing::Types<ElasPlasTZ, ChinPoulosTZ>;
// A suite of its own, because the body names kRadiusField, which only these two kinds define, and
// would not compile for the others. The logarithmic t-z kind has a radius too, but its default is
// a fixed length of 1 m that is converted to the unit shown.
TYPED_TEST_SUITE(ShaftRadiusTest, TenRadiusKinds);

TYPED_TEST(ShaftRadiusTest, ANewRowsShaftRadiusIsTenInAnyLengthUnit)
{
    for (const int unit : {0, 1, 2}) {
        SCOPED_TRACE(unit);
        this->SetLengthUnit(unit);
        CTableView& table = this->OpenTable();
        // The list is empty, so row 1 is the append row. The same text means 10 m, 10 mm or 10 cm
        // depending on the pass.
        EXPECT_EQ(table.GetCellValue(this->Row(1), TypeParam::kRadiusField), "10.000");
    }
}

// ---- One kind where the others behave alike ----

using ElasPlasTZTest = ParametricCurveTableTest<ElasPlasTZ>;
using LogTZTest = ParametricCurveTableTest<LogTZ>;

TEST_F(ElasPlasTZTest, ModulusAndGradientShowInTheStressAndLengthUnits)
{
    // The gradient's unit is made of the stress unit and the length unit, so millimetres change it
    // as well as the radius: 2.0e6 Pa/m is 2000 kPa/m, or 2 kPa/mm. The modulus has no length in
    // it and stays in kPa.
    SetLengthUnit(1); // mm
    CElasPlasTZCurve curve = Sample("C");
    curve.m_YoungsModulus = 1.0e7;         // Pa
    curve.m_YoungsModulusGradient = 2.0e6; // Pa/m
    curve.m_ShaftBoundaryRadius = 0.5;     // m
    Curves() = {curve};
    CTableView& table = OpenTable();
    EXPECT_EQ(table.GetCellValue(Row(1), 2), "10000.000");
    EXPECT_EQ(table.GetCellValue(Row(1), 3), "2.000");
    EXPECT_EQ(table.GetCellValue(Row(1), 5), "500.000");
    EXPECT_EQ(table.GetCellValue(3, 3), "kPa/mm");
    EXPECT_EQ(table.GetCellValue(3, 5), "mm");
    // The shaft radius of a new row is 10 in whatever length unit is shown.
    EXPECT_EQ(table.GetCellValue(Row(2), 5), "10.000");

    ASSERT_TRUE(Type(1, 3, "4"));
    // The way back: 4 kPa/mm is 4.0e6 Pa/m. The modulus in the same row must come through the save
    // unchanged.
    Leave(2);
    EXPECT_DOUBLE_EQ(Curves()[0].m_YoungsModulusGradient, 4.0e6);
    EXPECT_DOUBLE_EQ(Curves()[0].m_YoungsModulus, 1.0e7);
}

TEST_F(LogTZTest, DefaultsOfANewRowFollowTheUnits)
{
    // One set of stored defaults, 1 m, 0.025 m and 0.1 m, as each unit shows it. The peak, for
    // example, is 0.025 m, 25 mm or 2.5 cm.
    const struct
    {
        int unit;
        const char* radius;
        const char* peak;
        const char* residual;
    } cases[] = {
        {0, "1.000", "0.025", "0.100"}, {1, "1000.000", "25.000", "100.000"}, {2, "100.000", "2.500", "10.000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        SetLengthUnit(c.unit);
        CTableView& table = OpenTable();
        EXPECT_EQ(table.GetCellValue(Row(1), 1), "Logarithmic t-z #");
        EXPECT_EQ(table.GetCellValue(Row(1), 5), c.radius);
        EXPECT_EQ(table.GetCellValue(Row(1), 7), c.peak);
        EXPECT_EQ(table.GetCellValue(Row(1), 9), c.residual);
    }
    // Millimetres shown for displacements whatever the length unit: the document's default.
    m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 0);
    // The two units now differ, which shows that the peak in column 7 takes the displacement unit:
    // by the length unit it would read 0.025.
    m_Document.m_Units.SetCurSel(Tarko::DIMENSION_DISPLACEMENT, 1);
    OpenTable();
    EXPECT_EQ(T().GetCellValue(Row(1), 7), "25.000");
}

TEST_F(LogTZTest, TheKindsRangesAreTheKitsRefusals)
{
    Curves() = {Sample("C")};
    CTableView& table = OpenTable();
    EXPECT_FALSE(Type(1, 2, "-0.001"));
    EXPECT_EQ(LastBox(), "Young's modulus E Top [kPa]: Enter a value from 0 to 1e+20.");
    table.CancelEdit();
    // The upper limit itself is excluded for this field, whereas both limits of m_Eta below are
    // included.
    EXPECT_FALSE(Type(1, 6, "1"));
    EXPECT_EQ(LastBox(), "\u03BE: Enter a value from 0 to below 1.");
    table.CancelEdit();
    EXPECT_TRUE(Type(1, 10, "0.7"));
    // The refused entry does not undo the one before it: after CancelEdit() the cell is back at
    // 0.7, and that is what leaving the row saves.
    EXPECT_FALSE(Type(1, 10, "0.69"));
    EXPECT_EQ(LastBox(), "\u03B7: Enter a value from 0.7 to 1.3.");
    table.CancelEdit();
    Leave(2);
    EXPECT_DOUBLE_EQ(Curves()[0].m_Eta, 0.7);
}

TEST_F(ElasPlasTZTest, ANegativeModulusIsRefusedAtTheField)
{
    Curves() = {Sample("C")};
    CTableView& table = OpenTable();
    EXPECT_FALSE(Type(1, 2, "-1"));
    EXPECT_EQ(LastBox(), "Young's modulus Top [kPa]: Enter a value from 0 to 1e+20.");
    EXPECT_EQ(Boxes().back().m_Buttons, IShellPrompt::BUTTONS_OK);
    EXPECT_EQ(Boxes().size(), 1u) << "one message";
    table.CancelEdit();
    // Zero is within the range, and it has to be, since it is the modulus of a new row.
    EXPECT_TRUE(Type(1, 2, "0"));
    EXPECT_TRUE(Type(1, 3, "-5")) << "a falling gradient is allowed";
}

TEST_F(ElasPlasTZTest, OnlyAChangeOfUnitsRebuildsAnOpenTable)
{
    Curves() = {Sample("C")};
    CTableView& table = OpenTable();
    // Changed behind the table's back, so the cell shows whether the table has read the list
    // again.
    Curves()[0].SetName("Renamed elsewhere");
    UpdateAllViewsAndPanes(&m_Document, &m_HintLog, HINT_TZ_CURVES);
    EXPECT_EQ(table.GetCellValue(Row(1), 1), "C");
    // 12345678.9 Pa is 12.3456789 MPa, shown as 12.346.
    m_Document.m_Units.SetCurSel(Tarko::DIMENSION_STRESS, 2); // MPa
    UpdateAllViewsAndPanes(&m_Document, &m_HintLog, HINT_UNITS);
    EXPECT_EQ(table.GetCellValue(Row(1), 1), "Renamed elsewhere");
    EXPECT_EQ(table.GetCellValue(Row(1), 2), "12.346");
    EXPECT_EQ(table.GetCellValue(3, 2), "MPa");
}

TEST_F(LogTZTest, MaterialsKeepTheirCurvesAcrossInsertsAndDeletes)
{
    LoadSandProfile();
    Model().m_ElasPlasTZCurves = {CElasPlasTZCurve(true, "EP 1")};
    Curves() = {Sample("Log 1"), Sample("Log 2")};
    // Global t-z indexes: 1 "None", 2 the elastic-plastic curve, then (no other kinds) the logarithmic ones.
    Model().m_DrainedMaterials[0].SetTZCurve(4);
    // Confirms the numbering before anything moves: 2 is "EP 1", 3 is "Log 1" and 4 is "Log 2".
    ASSERT_EQ(Model().GetTZCurveName(4), "Log 2");

    {
        CTableElasPlasTZCurves elasPlas(m_Document, m_Prompt);
        elasPlas.InitialUpdate();
        ASSERT_TRUE(elasPlas.SetCurrentCell(elasPlas.RecToRow(1), 1));
        // The new curve goes in before the current record, so "EP 1" moves from index 0 to 1. All
        // later global indexes rise by one, also those of other kinds, and the material's 4 must
        // become 5 to keep naming "Log 2".
        ASSERT_TRUE(elasPlas.InsertRecords());
        ASSERT_EQ(Model().m_ElasPlasTZCurves.size(), 2u);
        EXPECT_EQ(Model().m_ElasPlasTZCurves[1].Name(), "EP 1");
        EXPECT_EQ(Model().m_DrainedMaterials[0].GetTZCurve(), 5);
        EXPECT_EQ(Model().GetTZCurveName(5), "Log 2");
        EXPECT_EQ(elasPlas.GetRecordCount(), 2);
    }
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_EQ(m_HintLog.m_Hints, (std::vector<long>{HINT_TZ_CURVES}));

    // Cleared so that the check after the delete cannot pass on the flag left by the insert.
    m_Document.SetModifiedFlag(false);
    CTableView& table = OpenTable();
    table.SelectRows(Row(2), Row(2));
    ASSERT_TRUE(table.DeleteRecords());
    ASSERT_EQ(Curves().size(), 1u);
    EXPECT_EQ(Curves()[0].Name(), "Log 1");
    // The material used the deleted curve, so it falls back to index 1 and does not slide on to a
    // neighbouring curve.
    EXPECT_EQ(Model().m_DrainedMaterials[0].GetTZCurve(), 1) << "None";
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_EQ(m_HintLog.m_Hints, (std::vector<long>{HINT_TZ_CURVES}));
    EXPECT_EQ(table.GetRecordCount(), 1);
}

TEST_F(ElasPlasTZTest, ARefusedResultsQuestionKeepsTheCurvesAndTheResults)
{
    LoadSandProfile(true);
    ASSERT_TRUE(Model().HasResults());
    Curves() = {Sample("First")};
    // A copy, to compare whole curves after the three refused attempts.
    const std::vector<CElasPlasTZCurve> before = Curves();
    CTableView& table = OpenTable();

    ASSERT_TRUE(Type(1, 2, "99")) << "editing asks nothing";
    // The question comes when the row is saved, not when it is edited. Refusing it drops the typed
    // 99 and reloads the record, so the cell shows the stored modulus again.
    Leave(2); // Cancel
    EXPECT_EQ(table.GetCellValue(Row(1), 2), "12345.679");
    EXPECT_EQ(table.GetRecordState(1), CTableView::RECORD_LOADED);
    EXPECT_FALSE(table.InsertRecords());
    table.SelectRows(Row(1), Row(1));
    EXPECT_FALSE(table.DeleteRecords());
    table.OnEditSelectNone();
    // One question each for the save, the insert and the delete.
    EXPECT_EQ(m_Prompt.Recorder().Questions().size(), 3u);
    EXPECT_EQ(Curves(), before);
    EXPECT_TRUE(Model().HasResults());
    EXPECT_FALSE(m_Document.IsModified());
    EXPECT_TRUE(m_HintLog.m_Hints.empty());

    // OK deletes the results and saves.
    m_Prompt.Recorder().Answer(true);
    ASSERT_TRUE(Type(1, 2, "99"));
    Leave(2);
    EXPECT_FALSE(Model().HasResults());
    // 99 was typed in kPa and is stored in Pa.
    EXPECT_DOUBLE_EQ(Curves()[0].m_YoungsModulus, 99.0e3);
}

} // namespace
