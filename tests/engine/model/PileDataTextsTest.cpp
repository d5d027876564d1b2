// The model's texts (capacity quantities, axes, criteria, cross-sections), breadth at a level,
// thermal/cyclic stages and the renumbering of material references.
#include "engine/model/PileData.h"

#include "engine/model/Levels.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Criteria = std::vector<std::pair<std::string, int>>;

// Walks the list as a caller would: first the count, then each index with the same two switches,
// since the count holds for that combination alone. False for compression asks for the tension
// criteria. The order is kept, so the tests below check it together with the ids.
Criteria AllCriteria(const CPileData& model, bool compression, bool solid)
{
    Criteria criteria;
    const int count = model.NumCriteriaDescription(compression, solid);
    for (int i = 0; i < count; ++i) {
        // The id comes back through the last argument. -99 is not an expected id in any case, so
        // an id that was left unset shows in the comparison.
        int id = -99;
        std::string text = model.GetCriteriaDescription(i, compression, solid, id);
        criteria.emplace_back(std::move(text), id);
    }
    return criteria;
}

// Every criterion switch of both methods off, so each case switches on only what it names.
void AllCriteriaOff(AnalysisOptions& options)
{
    // Only switches are changed here; the calculation method stays as the new model set it. The
    // working load cases below rely on that and don't choose a method, while the design resistance
    // cases do.
    options.SetWLCalcComp(false);
    options.SetWLCalcTens(false);
    options.SetPartialFOS_WL(false);
    options.SetGlobalFOS_WL(false);
    options.SetShaftOnlyFOS_WL(false);
    options.SetLimitingPileStress_WL(false);
    options.SetLimitPileStress_T_WL(false);
    options.SetDRCalcComp(false);
    options.SetDRCalcTens(false);
    options.SetDRPartialFactors(false);
    options.SetDRGlobalFactors(false);
    options.SetCompressiveCapacityLimitedByPileMaterialStrength(false);
}

void UseTextsCode(CPileData& model, AnalysisOptions::DESIGN_CODE code)
{
    // Both calls are needed: the first makes the model follow a design code, the second says which
    // one.
    model.m_AnalysisOptions.SetDesignOp(AnalysisOptions::CODE_BASED);
    model.m_AnalysisOptions.SetDesCode(code);
}

// ---- capacity quantities and axes ----

TEST(PileDataTextsTest, CapacityTypeNames)
{
    // The position in this list is the numeric value of the quantity, so the order matters. Texts
    // 3 and 4 come again at 12 and 13: a text doesn't identify its quantity, and can't be used to
    // find the value again.
    const std::vector<std::string> fixed = {
        "Skin friction (C)",          "Skin friction (T)",          "End bearing",         "Ultimate capacity (C)",
        "Ultimate capacity (T)",      "Design capacity (C)",        "Design capacity (T)", "External skin friction (C)",
        "External skin friction (T)", "Internal skin friction (C)", "Wall end bearing",    "Plugged end bearing",
        "Ultimate capacity (C)",      "Ultimate capacity (T)",
    };
    CPileData model;
    model.m_AnalysisOptions.SetDesignOp(AnalysisOptions::DESIGN_RESISTANCE);
    for (std::size_t t = 0; t < fixed.size(); ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(model.StringifyEnum(static_cast<CPileData::CapacityType>(t)), fixed[t]);
    }
    // Values without a name, above and below the range, give an empty text and no exception.
    EXPECT_EQ(model.StringifyEnum(static_cast<CPileData::CapacityType>(16)), "");
    EXPECT_EQ(model.StringifyEnum(static_cast<CPileData::CapacityType>(-1)), "");
}

TEST(PileDataTextsTest, AllowableOrDesignCapacityByMethodAndCode)
{
    // The method alone doesn't settle the word. Working load says "Allowable" and design
    // resistance says "Design", but a code-based model depends on its code: the two EC7 codes say
    // "Design", IS 2911 says "Allowable".
    const struct
    {
        const char* note;
        std::function<void(CPileData&)> method;
        const char* compression;
        const char* tension;
    } rows[] = {
        {"working load", [](CPileData& m) { m.m_AnalysisOptions.SetDesignOp(AnalysisOptions::WORKING_LOAD); },
         "Allowable capacity (C)", "Allowable capacity (T)"},
        {"design resistance", [](CPileData& m) { m.m_AnalysisOptions.SetDesignOp(AnalysisOptions::DESIGN_RESISTANCE); },
         "Design capacity (C)", "Design capacity (T)"},
        {"code based EC7", [](CPileData& m) { UseTextsCode(m, AnalysisOptions::EC7); }, "Design capacity (C)",
         "Design capacity (T)"},
        {"code based EC7 UK", [](CPileData& m) { UseTextsCode(m, AnalysisOptions::EC7_UK); }, "Design capacity (C)",
         "Design capacity (T)"},
        {"code based IS 2911", [](CPileData& m) { UseTextsCode(m, AnalysisOptions::IS2911); }, "Allowable capacity (C)",
         "Allowable capacity (T)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        // A new model for each row, so that no method or code is carried over from the row before.
        CPileData model;
        row.method(model);
        EXPECT_EQ(model.StringifyEnum(CPileData::HOLLOW_ALLOWABLE_CAPACITY_C), row.compression);
        EXPECT_EQ(model.StringifyEnum(CPileData::HOLLOW_ALLOWABLE_CAPACITY_T), row.tension);
    }
}

TEST(PileDataTextsTest, AxisNames)
{
    // Only the name of the level follows the datum; the name of the pile length is the same for
    // all four. Two of the datums give the level an empty name, so a caller that shows it must
    // cope with no text.
    const struct
    {
        AnalysisOptions::DATUM datum;
        const char* level;
    } rows[] = {
        {AnalysisOptions::DEPTH, "Depth"},
        {AnalysisOptions::ELEVATION, "Elevation"},
        {AnalysisOptions::DEPTH_MUDLINE, ""},
        {AnalysisOptions::USER_DEF, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.datum);
        CPileData model;
        model.m_AnalysisOptions.SetDatum(row.datum);
        EXPECT_EQ(model.StringifyEnum(CPileData::PILE_LENGTH), "Davo Length");
        EXPECT_EQ(model.StringifyEnum(CPileData::LEVEL), row.level);
        EXPECT_EQ(model.StringifyEnum(static_cast<CPileData::InputType>(2)), "");
    }
}

// ---- criteria ----

TEST(PileDataTextsTest, CriteriaOfTheWorkingLoadAndDesignResistanceMethods)
{
    using O = AnalysisOptions;
    // An id names a criterion within its method, direction and pile type, and is not its position
    // in the list: a criterion that is switched off leaves a gap in the ids. Each row states the
    // full list in order.
    const struct
    {
        const char* note;
        std::function<void(O&)> switchOn;
        bool compression, solid;
        Criteria expected;
    } rows[] = {
        {"WL compression solid, shaft-only and limiting",
         [](O& o) {
             // Positions 0 and 1 carry the ids 2 and 3, because the partial and global factors,
             // ids 0 and 1, are off.
             o.SetWLCalcComp(true);
             o.SetShaftOnlyFOS_WL(true);
             o.SetLimitingPileStress_WL(true);
         },
         true,
         true,
         {{"Shaft only factor", 2}, {"Limiting pile compressive strength", 3}}},
        {"WL compression solid, every criterion",
         [](O& o) {
             // With nothing switched off there are no gaps, and position and id agree.
             o.SetWLCalcComp(true);
             o.SetPartialFOS_WL(true);
             o.SetGlobalFOS_WL(true);
             o.SetShaftOnlyFOS_WL(true);
             o.SetLimitingPileStress_WL(true);
         },
         true,
         true,
         {{"Partial factors on shaft and base resistances", 0},
          {"Global factor on total resistance", 1},
          {"Shaft only factor", 2},
          {"Limiting pile compressive strength", 3}}},
        {"WL compression open, partial and global",
         [](O& o) {
             // An open pile has three cases with three criteria each, so the id is 3 * case +
             // criterion, with plugged as case 0. The global factor of unplugged case 2 gets 3 * 2
             // + 1 = 7. The list runs case by case.
             o.SetWLCalcComp(true);
             o.SetPartialFOS_WL(true);
             o.SetGlobalFOS_WL(true);
         },
         true,
         false,
         {{"Plugged pile [Partial factors on base & shaft]", 0},
          {"Plugged pile [Total factor on base & shaft]", 1},
          {"Unplugged pile - Case 1 [Partial factors on base & shaft]", 3},
          {"Unplugged pile - Case 1 [Total factor on base & shaft]", 4},
          {"Unplugged pile - Case 2 [Partial factors on base & shaft]", 6},
          {"Unplugged pile - Case 2 [Total factor on base & shaft]", 7}}},
        {"WL compression open, shaft-only and limiting",
         [](O& o) {
             // Shaft-only is criterion 2 of each case: 2, 5 and 8. The limiting strength belongs
             // to no case; it is listed once, after the nine ids of the cases, as 9.
             o.SetWLCalcComp(true);
             o.SetShaftOnlyFOS_WL(true);
             o.SetLimitingPileStress_WL(true);
         },
         true,
         false,
         {{"Plugged pile [Shaft only factor]", 2},
          {"Unplugged pile - Case 1 [Shaft only factor]", 5},
          {"Unplugged pile - Case 2 [Shaft only factor]", 8},
          {"Limiting pile compressive strength", 9}}},
        {"WL compression switched off",
         [](O& o) {
             // The switch for the direction comes first: without SetWLCalcComp the two factors
             // list nothing for compression, and the tension switch doesn't stand in for it.
             o.SetPartialFOS_WL(true);
             o.SetGlobalFOS_WL(true);
             o.SetWLCalcTens(true);
         },
         true,
         true,
         {}},
        {"WL compression on, no criterion", [](O& o) { o.SetWLCalcComp(true); }, true, false, {}},
        {"WL tension with the limiting stress",
         [](O& o) {
             // Here the list doesn't run in order of id: the limiting strength, id 1, stands
             // before the shaft factor, id 0. The shaft factor has no switch of its own, as the
             // next row shows: it appears as soon as tension is calculated.
             o.SetWLCalcTens(true);
             o.SetLimitPileStress_T_WL(true);
         },
         false,
         true,
         {{"Limiting pile tensile strength", 1}, {"Shaft resistance factor", 0}}},
        {"WL tension alone", [](O& o) { o.SetWLCalcTens(true); }, false, false, {{"Shaft resistance factor", 0}}},
        {"WL tension switched off", [](O& o) { o.SetLimitPileStress_T_WL(true); }, false, true, {}},
        {"DR compression open, global and limiting",
         [](O& o) {
             // Design resistance has two criteria per case, so the id is 2 * case + criterion and
             // the global factors get 1, 3 and 5. The limiting strength follows as 6. The texts
             // differ from those of the working load method too, down to the small c in "case".
             o.SetDesignOp(O::DESIGN_RESISTANCE);
             o.SetDRCalcComp(true);
             o.SetDRGlobalFactors(true);
             o.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
         },
         true,
         false,
         {{"Plugged pile [Global factor on base & shaft]", 1},
          {"Unplugged pile - case 1 [Global factor on base & shaft]", 3},
          {"Unplugged pile - case 2 [Global factor on base & shaft]", 5},
          {"Limiting concrete compressive strength", 6}}},
        {"DR compression open, partial",
         [](O& o) {
             // The partial factors take the even ids 0, 2 and 4, which fill the gaps of the row
             // above.
             o.SetDesignOp(O::DESIGN_RESISTANCE);
             o.SetDRCalcComp(true);
             o.SetDRPartialFactors(true);
         },
         true,
         false,
         {{"Plugged pile [Partial factors on base & shaft]", 0},
          {"Unplugged pile - case 1 [Partial factors on base & shaft]", 2},
          {"Unplugged pile - case 2 [Partial factors on base & shaft]", 4}}},
        {"DR compression solid, every criterion",
         [](O& o) {
             // The limiting strength is 2 here but 3 for a solid pile under working load, where
             // the shaft-only factor takes 2. An id kept from one method can't be used with the
             // other.
             o.SetDesignOp(O::DESIGN_RESISTANCE);
             o.SetDRCalcComp(true);
             o.SetDRPartialFactors(true);
             o.SetDRGlobalFactors(true);
             o.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
         },
         true,
         true,
         {{"Partial factors on shaft and base resistances", 0},
          {"Global factor on total resistance", 1},
          {"Limiting concrete compressive strength", 2}}},
        {"DR compression switched off, tension on",
         [](O& o) {
             // The partial factors are on, but compression isn't calculated, so there is nothing
             // to list for it.
             o.SetDesignOp(O::DESIGN_RESISTANCE);
             o.SetDRCalcTens(true);
             o.SetDRPartialFactors(true);
         },
         true,
         true,
         {}},
        {"DR tension",
         [](O& o) {
             // Calculating tension is enough to list the shaft factor, as under working load.
             o.SetDesignOp(O::DESIGN_RESISTANCE);
             o.SetDRCalcTens(true);
         },
         false,
         false,
         {{"Shaft resistance factor", 0}}},
        {"DR tension switched off",
         [](O& o) {
             // The mirror of the case before last: compression is on, and the question is about
             // tension.
             o.SetDesignOp(O::DESIGN_RESISTANCE);
             o.SetDRCalcComp(true);
             o.SetDRPartialFactors(true);
         },
         false,
         true,
         {}},
        {"unknown method",
         [](O& o) {
             // A number that is no known method. The working load switches are on, so an empty
             // list shows that they aren't used unless the method asks for them.
             o.SetDesignOp(static_cast<O::CALC_METH>(7));
             o.SetWLCalcComp(true);
             o.SetPartialFOS_WL(true);
         },
         true,
         true,
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        CPileData model;
        // The order matters: the row switches on what it needs after everything has been switched
        // off, and the other way round its settings would be lost.
        AllCriteriaOff(model.m_AnalysisOptions);
        row.switchOn(model.m_AnalysisOptions);
        EXPECT_EQ(AllCriteria(model, row.compression, row.solid), row.expected);
    }
}

TEST(PileDataTextsTest, CodeBasedCriteriaComeFromTheDesignCode)
{
    for (const auto code : {AnalysisOptions::EC7, AnalysisOptions::EC7_UK, AnalysisOptions::IS2911}) {
        CPileData model;
        UseTextsCode(model, code);
        // The design code object held by the options supplies the expected values, so this test
        // checks that the model passes them on, not what the texts say.
        const CGeoPileCode& designCode = *model.m_AnalysisOptions.m_pDesignCode;
        for (const bool compression : {true, false})
            for (const bool solid : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << "code " << code << " compression " << compression << " solid " << solid);
                Criteria expected;
                // For a design code the id is simply the index, without the gaps of the two other
                // methods.
                for (int i = 0; i < designCode.GetNumCriteria(compression, solid); ++i)
                    expected.emplace_back(designCode.GetCriteriaDescription(i, compression, solid), i);
                EXPECT_EQ(AllCriteria(model, compression, solid), expected);
            }
    }
}

TEST(PileDataTextsTest, CriterionOutsideAnEmptyListLeavesTheId)
{
    CPileData model;
    AllCriteriaOff(model.m_AnalysisOptions);
    // With every switch off the list is empty and index 0 is already outside it. The id is then
    // left alone, so a caller has to give it a value before the call and can't take it as a
    // result.
    int id = 42;
    EXPECT_EQ(model.GetCriteriaDescription(0, true, true, id), "");
    EXPECT_EQ(id, 42);
}

// ---- cross-sections ----

// A model with one cross-section of the given kind: section dimensions shown in mm, the model's
// own lengths in cm, so that each value shows which unit set it went through.
class PileDataSectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every expected text depends on these two selections. When an assertion fails in SetUp,
        // the test body isn't run, so a failed selection shows once here and not as a row of wrong
        // texts.
        ASSERT_TRUE(m_Model.m_PileGeometry.GetSectionUnits()->SetCurSel(Tarko::DIMENSION_LENGTH, 1)); // mm
        ASSERT_TRUE(m_Model.GetUnits().SetCurSel(Tarko::DIMENSION_LENGTH, 2));                        // cm
        CPileCrossSectionDim section;
        // The values are in metres: 0.9 is shown as 900.00 mm. No two dimensions of the section
        // are equal, so a text or breadth that takes the wrong one is noticed.
        section.SetShaftDia(0.9f);
        section.SetSideWidth(0.8f);
        section.SetShaftWallThickness(0.025f);
        section.SetBaseWallThickness(0.05f);
        section.SetFlangeWidth(0.3f);
        section.SetFlangeThickness(0.02f);
        section.SetWebDepth(0.4f);
        section.SetWebThickness(0.0125f);
        m_Model.m_PileGeometry.GetPileDimArray() = {section};
        m_Model.m_PileGeometry.SetUnderDia(1.5f);
        // The pile top is at 1.0 and not at 0, so a breadth lookup that forgets to subtract it
        // lands in the wrong step: level 6.0 is 5.0 below the top.
        m_Model.m_PileGeometry.SetPileTopPosition(1.0f);
    }

    CPileCrossSectionDim& Section() { return m_Model.m_PileGeometry.GetPileDimArray()[0]; }

    // Each pair is a depth below the pile top and the width from there down. The uniform mark is
    // cleared as well, so that the section counts as a varying one.
    void Steps(std::vector<std::pair<double, double>> steps)
    {
        Section().SetUniformSection(false);
        Section().m_VaryingCrossSections = std::move(steps);
    }

    CPileData m_Model;
};

TEST_F(PileDataSectionTest, Descriptions)
{
    // Widths go through the section units and depths through the model's, so the third step at
    // 12.25 with 0.45 reads "450.00 mm @ 1225.00 cm". The texts must match exactly, including the
    // line break and the two blanks before 25.00.
    const struct
    {
        const char* note;
        // Solid is a kind, not a yes or no: 1 is a solid pile, 2 an H-section, and 0 and 3 are
        // both described as hollow. Circular picks "diameter" or "width" and doesn't matter for an
        // H-section. The under-ream is mentioned with one step but not with three.
        int solid, circular, underream;
        // One to three steps have a text; none or four give an empty one.
        std::vector<std::pair<double, double>> steps;
        const char* expected;
    } rows[] = {
        {"H-section",
         2,
         1,
         0,
         {},
         "H-section with flange width = 300.00 mm, flange thickness = 20.00 mm, web depth = 400.00 mm, "
         "web thickness = 12.50 mm"},
        {"circular hollow",
         0,
         1,
         0,
         {},
         "circular hollow cross section with diameter = 900.00 mm,\nshaft wall thickness =  25.00 mm and base wall "
         "thickness = 50.00 mm"},
        {"square hollow",
         3,
         0,
         0,
         {},
         "square hollow cross section with width = 800.00 mm,\nshaft wall thickness =  25.00 mm and base wall "
         "thickness = 50.00 mm"},
        {"one step", 1, 1, 0, {{0.0, 0.6}}, "Shaft diameter = 600.00 mm"},
        {"one step, under-reamed",
         1,
         0,
         1,
         {{0.0, 0.6}},
         "Under-reamed pile with top shaft width = 600.00 mm, and under-ream width = 150.00 cm"},
        {"two steps",
         1,
         1,
         0,
         {{0.0, 0.9}, {5.0, 0.6}},
         "Single stepped pile with top shaft diameter = 900.00 mm, and shaft diameter = 600.00 mm @ 500.00 cm depth"},
        {"three steps",
         1,
         1,
         1,
         {{0.0, 0.9}, {5.0, 0.6}, {12.25, 0.45}},
         "Double stepped pile with top shaft diameter = 900.00 mm, shaft diameter = 600.00 mm @ 500.00 cm depth, "
         "and shaft diameter = 450.00 mm @ 1225.00 cm depth"},
        {"no step", 1, 1, 0, {}, ""},
        {"four steps", 1, 1, 0, {{0.0, 0.9}, {5.0, 0.6}, {6.0, 0.5}, {7.0, 0.4}}, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        // The rows share one model, so each sets all three values and the steps again; an empty
        // list of steps also clears those of the row before.
        m_Model.m_PileGeometry.SetSolid(row.solid);
        m_Model.m_PileGeometry.SetCircular(row.circular);
        m_Model.m_PileGeometry.SetUnderream(row.underream);
        Steps(row.steps);
        EXPECT_EQ(m_Model.GetCrosssectionDescription(0), row.expected);
    }
}

TEST_F(PileDataSectionTest, DescriptionNumbersIgnoreTheProcessLocale)
{
    const char* const previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because the text that setlocale returns may be overwritten by the next call.
    // With a null locale the call above only asks for the current setting.
    const std::string saved = previous ? previous : "C";
    // Either locale will do, as both write a decimal comma. A failed setlocale changes nothing, so
    // there is nothing to restore before the skip.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    m_Model.m_PileGeometry.SetSolid(1);
    Steps({{0.0, 0.6}});
    const std::string text = m_Model.GetCrosssectionDescription(0);
    // Restored before the check. The locale belongs to the whole process, so leaving it set would
    // carry the decimal comma into later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(text, "Shaft diameter = 600.00 mm");
}

TEST_F(PileDataSectionTest, SectionIndexIsChecked)
{
    // The model has one section, so 1 is the first index past the end. The check has to hold for a
    // hollow pile, a solid one and an H-section alike.
    for (const int solid : {0, 1, 2}) {
        SCOPED_TRACE(solid);
        m_Model.m_PileGeometry.SetSolid(solid);
        EXPECT_THROW(m_Model.GetCrosssectionDescription(1), std::out_of_range);
        EXPECT_THROW(m_Model.GetCrosssectionDescription(-1), std::out_of_range);
        EXPECT_THROW(m_Model.GetBreadthfromDepth(1, 2.0), std::out_of_range);
    }
}

TEST_F(PileDataSectionTest, BreadthAtALevel)
{
    // Levels here grow downwards from the pile top at 1.0. Level 6.0 is at depth 5.0, exactly on
    // the second step, and still takes 0.9 from above; 6.5 is at depth 5.5 and takes 0.6. An
    // under-ream gives its own width of 1.5 where the steps would give 0.6.
    const struct
    {
        const char* note;
        int solid, circular, underream;
        double level;
        double expected;
    } rows[] = {
        {"H-section: web depth above flange width", 2, 1, 0, 3.0, 0.4},
        {"circular hollow: diameter", 0, 1, 0, 3.0, 0.9},
        {"square hollow: side width", 0, 0, 0, 3.0, 0.8},
        {"stepped, at the pile top", 1, 1, 0, 1.0, 0.9},
        {"stepped, within the first step", 1, 1, 0, 5.0, 0.9},
        {"stepped, at a step's depth: the step above", 1, 1, 0, 6.0, 0.9},
        {"stepped, below the second step", 1, 1, 0, 6.5, 0.6},
        {"stepped, below the last step", 1, 1, 0, 30.0, 0.45},
        {"under-reamed: the under-ream", 1, 1, 1, 6.5, 1.5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        m_Model.m_PileGeometry.SetSolid(row.solid);
        m_Model.m_PileGeometry.SetCircular(row.circular);
        m_Model.m_PileGeometry.SetUnderream(row.underream);
        // The steps are set for the hollow piles and the H-section too, which must answer from
        // their fixed dimensions and ignore them.
        Steps({{0.0, 0.9}, {5.0, 0.6}, {12.0, 0.45}});
        // The fixed dimensions are set as floats, and 0.9f is about 2e-8 away from 0.9, so an
        // exact comparison would fail.
        EXPECT_NEAR(m_Model.GetBreadthfromDepth(0, row.level), row.expected, 1e-6);
    }
}

// At a level of a soil profile the breadth is read where the pile's one section at that level is:
// a toe at a step, 40.41 m below a head 1 m under a ground of 1234.56 m, takes the section above
// the step although single precision keeps the toe 3.4e-5 m deeper below the head than the step,
// and a level 1 cm below the step the section below it.
TEST_F(PileDataSectionTest, BreadthAtALevelOfAProfileTakesTheSectionThePileHasThere)
{
    CSoilProfile profile;
    PileGeoLayer layer;
    // Levels of a profile fall with depth, unlike those in the test before: the ground is at
    // 1234.56, the head at 1233.56 and the toe at 1193.15.
    layer.SetTopLevel(1234.56f);
    profile.m_Layers.push_back(layer);
    Steps({{0.0, 0.9}, {40.41, 0.6}});
    const Varnek::CLevels levels(m_Model, profile, 1);
    // The cast to float and back is the point of the test. Floats near 1193 lie about 1.2e-4
    // apart, so the toe comes back slightly off the step, and a plain comparison of depths would
    // take the section below.
    const double toe = static_cast<float>(levels.ToeLevel(40.41));
    // The tolerance can be much tighter than for the fixed dimensions, because the widths of the
    // steps are kept as doubles.
    EXPECT_NEAR(m_Model.GetBreadthAtLevel(0, levels, toe), 0.9, 1e-9);
    // Subtracting goes deeper here. 1 cm is many float steps, so this level is truly below the
    // step and not a matter of rounding.
    EXPECT_NEAR(m_Model.GetBreadthAtLevel(0, levels, toe - 0.01), 0.6, 1e-9);
    EXPECT_NEAR(m_Model.GetBreadthAtLevel(0, levels, levels.HeadLevel()), 0.9, 1e-9);
}

TEST_F(PileDataSectionTest, BreadthOfAnHSectionIsTheLargerOfWebAndFlange)
{
    m_Model.m_PileGeometry.SetSolid(2);
    // Now wider than the web depth of 0.4, the reverse of the H-section above, where the web was
    // larger. Level 0.0 lies above the pile top and still gets an answer, since an H-section has
    // the same breadth at each level.
    Section().SetFlangeWidth(0.5f);
    EXPECT_NEAR(m_Model.GetBreadthfromDepth(0, 0.0), 0.5, 1e-6);
}

// ---- model-wide queries ----

TEST(PileDataTextsTest, ThermalOrCyclicStage)
{
    const struct
    {
        const char* note;
        std::function<void(CStageData&)> set;
        bool expected;
    } rows[] = {
        {"neither", [](CStageData&) {}, false},
        {"non-cyclic thermal load", [](CStageData& s) { s.SetNonCyclicThermalLoadApplied(1); }, true},
        {"cyclic", [](CStageData& s) { s.SetCyclic(1); }, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        CPileData model;
        // The loading is put in the last of three stages, so a query that looked at the first
        // stage alone, or at the current one, would miss it.
        model.m_Stages.resize(3);
        row.set(model.m_Stages[2]);
        EXPECT_EQ(model.DoesAnyStageHaveThermalCyclicLoading(), row.expected);
    }
}

// Two stages, each with two profiles holding undrained layers 1..5, drained layers 1..5 and one Air/Void layer.
class PileDataMaterialReferencesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CSoilProfile profile;
        // The kind selects the list that a reference counts in: 1 is undrained, 2 is drained.
        // References start at 1, and the same numbers occur in both kinds, so a change that
        // reaches the wrong kind is visible.
        for (const int kind : {1, 2})
            for (int reference = 1; reference <= 5; ++reference) {
                PileGeoLayer layer;
                layer.SetMaterialType(kind);
                layer.SetMaterial(reference);
                profile.m_Layers.push_back(layer);
            }
        PileGeoLayer air;
        air.SetMaterialType(3);
        // An Air/Void layer refers to no material and has the reference 0. Layers whose material
        // is deleted take on this same pair.
        air.SetMaterial(0);
        profile.m_Layers.push_back(air);
        m_Model.m_Stages.resize(2);
        // The profiles are assigned and not added, so calling SetUp again gives the starting state
        // and not a longer list.
        for (CStageData& stage : m_Model.m_Stages)
            stage.m_SoilProfiles = {profile, profile};
    }

    // (kind, reference) of every layer of the given stage and profile.
    std::vector<std::pair<int, int>> References(int stage, int profile) const
    {
        std::vector<std::pair<int, int>> references;
        for (const PileGeoLayer& layer : m_Model.m_Stages[static_cast<std::size_t>(stage)]
                                             .m_SoilProfiles[static_cast<std::size_t>(profile)]
                                             .m_Layers)
            references.emplace_back(layer.GetMaterialType(), layer.GetMaterial());
        return references;
    }

    CPileData m_Model;
};

TEST_F(PileDataMaterialReferencesTest, InsertionAndDeletionRenumberOneKind)
{
    using Refs = std::vector<std::pair<int, int>>;
    // The state that SetUp leaves, expected again wherever a call must change nothing.
    const Refs untouched = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 0}};
    const struct
    {
        const char* note;
        bool undrained, deleted;
        // First is a reference, counted from 1, and count the number of materials. Deleting
        // drained 2..3 turns those layers into (3, 0) and moves 4 and 5 down to 2 and 3. Inserting
        // 3 before undrained 2 moves 2 to 5 up to 5 to 8. Inserting at 6 finds no reference that
        // high. A first below 0 or a count of 0 is ignored.
        int first, count;
        Refs expected;
    } rows[] = {
        {"delete drained 2..3",
         false,
         true,
         2,
         2,
         {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 1}, {3, 0}, {3, 0}, {2, 2}, {2, 3}, {3, 0}}},
        {"delete undrained 5",
         true,
         true,
         5,
         1,
         {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {3, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 0}}},
        {"insert 3 undrained before 2",
         true,
         false,
         2,
         3,
         {{1, 1}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 0}}},
        {"insert a drained material at the end", false, false, 6, 1, untouched},
        {"first below 0: nothing", false, true, -1, 2, untouched},
        {"count 0: nothing", true, true, 1, 0, untouched},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        // The rows share one model and each call renumbers it in place, so the references must be
        // rebuilt before each row.
        SetUp();
        m_Model.UpdateMaterialReferences(row.undrained, row.deleted, row.first, row.count);
        // Both profiles of both stages are checked: a material is shared by the whole model, so
        // one profile left out would refer to the wrong one.
        for (int stage = 0; stage < 2; ++stage)
            for (int profile = 0; profile < 2; ++profile)
                EXPECT_EQ(References(stage, profile), row.expected) << "stage " << stage << " profile " << profile;
    }
}

} // namespace
