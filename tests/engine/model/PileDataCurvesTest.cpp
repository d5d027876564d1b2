// The model's curve lists: their maintenance, the global t-z and tip-load indexes, names, the
// renumbering of the indexes materials hold, and the pile head/toe query.
#include "engine/model/PileData.h"

#include "tests/common/FullModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Works for the record types whose constructor takes a flag and a name. The flag is true
// throughout, so records made here differ by name.
template <class Record>
Record Named(const std::string& name)
{
    return Record(true, name);
}

GeoPileCurve UserCurve(const std::string& curveName)
{
    GeoPileCurve curve;
    curve.SetName("wrapper " + curveName); // the lists show the held curve's name, not this one
    curve.m_Curve.SetName(curveName);
    return curve;
}

// Comparing names checks the content and the order of a list in one step. It needs a Name() on the
// record, so the user-curve lists, which hold their curve inside a wrapper, do not go through it.
template <class Record>
std::vector<std::string> Names(const std::vector<Record>& list)
{
    std::vector<std::string> names;
    for (const Record& record : list)
        names.push_back(record.Name());
    return names;
}

// t-z: 2 elastic-plastic, 1 Chin & Poulos, 0 API 1993, 3 Vijayvergiya, 1 user-specified, 2
// logarithmic; tip load: the same counts with the model's one API curve. Every curve has its own name.
void FillCurves(CPileData& model)
{
    // The API 1993 t-z list is not filled, which leaves an empty block between Chin & Poulos and
    // Vijayvergiya. The index arithmetic has to step over it: Chin & Poulos ends at 4 and
    // Vijayvergiya starts at 5.
    model.m_ElasPlasTZCurves = {Named<CElasPlasTZCurve>("tz-ep1"), Named<CElasPlasTZCurve>("tz-ep2")};
    model.m_ChinPoulosTZCurves = {Named<CChinPoulosTZCurve>("tz-cp1")};
    model.m_VijayvergiyaTZCurves = {Named<CEmpiricalCurve>("tz-v1"), Named<CEmpiricalCurve>("tz-v2"),
                                    Named<CEmpiricalCurve>("tz-v3")};
    model.m_UserTZCurves = {UserCurve("tz-user1")};
    model.m_LogTZCurves = {Named<CLogTZCurve>("tz-log1"), Named<CLogTZCurve>("tz-log2")};

    model.m_ElasPlasTipLoadCurves = {Named<CElasPlasTipLoadCurve>("tl-ep1"), Named<CElasPlasTipLoadCurve>("tl-ep2")};
    model.m_ChinPoulosTipLoadCurves = {Named<CChinPoulosTipLoadCurve>("tl-cp1")};
    model.m_VijayvergiyaTipLoadCurves = {Named<CEmpiricalCurve>("tl-v1"), Named<CEmpiricalCurve>("tl-v2"),
                                         Named<CEmpiricalCurve>("tl-v3")};
    model.m_UserTipLoadCurves = {UserCurve("tl-user1")};
    model.m_LogTipLoadCurves = {Named<CLogTipLoadCurve>("tl-log1"), Named<CLogTipLoadCurve>("tl-log2")};
}

class PileDataCurvesTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so a test may change the lists freely without
    // affecting the next one.
    void SetUp() override { FillCurves(m_Model); }
    CPileData m_Model;
};

// Which block an index falls in, through the model's own kind tests; "" for none.
std::string TZBlockOf(const CPileData& model, int index)
{
    // The names of all matching kinds are joined with "+". If two blocks overlapped, the result
    // would read like "user+logarithmic" and fail the comparison, where stopping at the first
    // match would hide the overlap.
    std::string found;
    const std::pair<const char*, bool> kinds[] = {
        {"elastic-plastic", model.IsElasticPlasticTZCurve(index)},
        {"Chin & Poulos", model.IsChinPoulosTZCurve(index)},
        {"API 1993", model.IsEmpiricalAPI1993TZCurve(index)},
        {"Vijayvergiya", model.IsEmpiricalVijayvergiyaTZCurve(index)},
        {"user", model.IsUserSpecifiedTZCurve(index)},
        {"logarithmic", model.IsLogTZCurve(index)},
    };
    for (const auto& [name, in] : kinds)
        if (in)
            found += found.empty() ? name : std::string("+") + name;
    return found;
}

std::string TipLoadBlockOf(const CPileData& model, int index)
{
    std::string found;
    const std::pair<const char*, bool> kinds[] = {
        {"elastic-plastic", model.IsElasticPlasticTipLoadCurve(index)},
        {"Chin & Poulos", model.IsChinPoulosTipLoadCurve(index)},
        {"API", model.IsEmpiricalAPI1993TipLoadCurve(index)},
        {"Vijayvergiya", model.IsEmpiricalVijayvergiyaTipLoadCurve(index)},
        {"user", model.IsUserSpecifiedTipLoadCurve(index)},
        {"logarithmic", model.IsLogTipLoadCurve(index)},
    };
    for (const auto& [name, in] : kinds)
        if (in)
            found += found.empty() ? name : std::string("+") + name;
    return found;
}

// The list position of an index through the conversion of its block (0 when it has none).
int TZPosition(const CPileData& model, const std::string& block, int index)
{
    // The block name selects the conversion, so the strings must match those in TZBlockOf exactly.
    // An unknown name falls through to 0, the value the rows use for "no position".
    if (block == "elastic-plastic")
        return model.GetElasticPlasticTZCurve_FromGlobal(index);
    if (block == "Chin & Poulos")
        return model.GetChinPoulosTZCurve_FromGlobal(index);
    if (block == "API 1993")
        return model.GetEmpiricalAPI1993TZCurve_FromGlobal(index);
    if (block == "Vijayvergiya")
        return model.GetEmpiricalVijayvergiyaTZCurve_FromGlobal(index);
    if (block == "user")
        return model.GetUserSpecifiedTZCurve_FromGlobal(index);
    if (block == "logarithmic")
        return model.GetLogTZCurve_FromGlobal(index);
    return 0;
}

int TipLoadPosition(const CPileData& model, const std::string& block, int index)
{
    // There is no branch for "API", so that block gives 0. The row for tip-load index 5 also
    // carries 0, which makes the test skip the position check.
    if (block == "elastic-plastic")
        return model.GetElasticPlasticTipLoadCurve_FromGlobal(index);
    if (block == "Chin & Poulos")
        return model.GetChinPoulosTipLoadCurve_FromGlobal(index);
    if (block == "Vijayvergiya")
        return model.GetEmpiricalVijayvergiyaTipLoadCurve_FromGlobal(index);
    if (block == "user")
        return model.GetUserSpecifiedTipLoadCurve_FromGlobal(index);
    if (block == "logarithmic")
        return model.GetLogTipLoadCurve_FromGlobal(index);
    return 0;
}

// ---- global indexes ----

TEST_F(PileDataCurvesTest, TZIndexesRunThroughTheBlocksInIndexOrder)
{
    // The count is 2 + 1 + 0 + 3 + 1 + 2 = 9. Since the first curve has index 2, the last one has
    // index 10, the count plus one.
    EXPECT_EQ(m_Model.NumTZCurves(), 9);
    const struct
    {
        // An index is 1 plus the sizes of the blocks before it plus the position within its own
        // block, counted from 1. The second Vijayvergiya curve is therefore 1 + (2 + 1 + 0) + 2 =
        // 6. Indexes 0 and 1 and those past the end belong to no block and show "None".
        int index;
        const char* block;
        int position;
        const char* name;
    } rows[] = {
        {-1, "", 0, "None"},
        {0, "", 0, "None"},
        {1, "", 0, "None"},
        {2, "elastic-plastic", 1, "tz-ep1"},
        {3, "elastic-plastic", 2, "tz-ep2"},
        {4, "Chin & Poulos", 1, "tz-cp1"},
        {5, "Vijayvergiya", 1, "tz-v1"},
        {6, "Vijayvergiya", 2, "tz-v2"},
        {7, "Vijayvergiya", 3, "tz-v3"},
        {8, "user", 1, "tz-user1"},
        {9, "logarithmic", 1, "tz-log1"},
        {10, "logarithmic", 2, "tz-log2"},
        {11, "", 0, "None"},
        {12, "", 0, "None"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(TZBlockOf(m_Model, row.index), row.block);
        EXPECT_EQ(m_Model.GetTZCurveName(row.index), row.name);
        // Position 0 marks rows without a conversion to check: no block at all, or the API
        // tip-load block.
        if (row.position != 0) {
            EXPECT_EQ(TZPosition(m_Model, row.block, row.index), row.position);
        }
    }
}

TEST_F(PileDataCurvesTest, TipLoadIndexesIncludeTheAPIBlock)
{
    // FillCurves does not add this curve; the model brings it along. It takes index 5 and moves
    // the later blocks up by one against the t-z sequence, so Vijayvergiya starts at 6 here and
    // not at 5.
    ASSERT_EQ(m_Model.m_APITipLoadCurves.size(), 1u);
    EXPECT_EQ(m_Model.NumTipLoadCurves(), 10);
    const struct
    {
        int index;
        const char* block;
        int position;
        const char* name;
    } rows[] = {
        {1, "", 0, "None"},
        {2, "elastic-plastic", 1, "tl-ep1"},
        {3, "elastic-plastic", 2, "tl-ep2"},
        {4, "Chin & Poulos", 1, "tl-cp1"},
        {5, "API", 0, "API"},
        {6, "Vijayvergiya", 1, "tl-v1"},
        {7, "Vijayvergiya", 2, "tl-v2"},
        {8, "Vijayvergiya", 3, "tl-v3"},
        {9, "user", 1, "tl-user1"},
        {10, "logarithmic", 1, "tl-log1"},
        {11, "logarithmic", 2, "tl-log2"},
        {12, "", 0, "None"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(TipLoadBlockOf(m_Model, row.index), row.block);
        EXPECT_EQ(m_Model.GetTipLoadCurveName(row.index), row.name);
        if (row.position != 0) {
            EXPECT_EQ(TipLoadPosition(m_Model, row.block, row.index), row.position);
        }
    }
}

TEST(PileDataCurvesIndexTest, EmptyModelHasOnlyNoneAndTheAPITipLoadCurve)
{
    const CPileData model;
    EXPECT_EQ(model.NumTZCurves(), 0);
    EXPECT_EQ(model.GetTZCurveName(2), "None");
    EXPECT_FALSE(model.IsElasticPlasticTZCurve(2));
    // Even an empty model counts one tip-load curve. It gets index 2, the first index after
    // "None", because the elastic-plastic and Chin & Poulos blocks before it are empty.
    EXPECT_EQ(model.NumTipLoadCurves(), 1);
    EXPECT_TRUE(model.IsEmpiricalAPI1993TipLoadCurve(2));
    EXPECT_EQ(model.GetTipLoadCurveName(2), "API");
    EXPECT_EQ(model.GetTipLoadCurveName(3), "None");
}

// ---- maintenance of the record lists ----

TEST_F(PileDataCurvesTest, DeleteRemovesOneOrARangeCutAtTheCount)
{
    // Positions count from 1 and both ends are included. A last of -1 means just the first
    // position; other ranges are cut at the list's size, so 2 to 9 on three curves removes "b" and
    // "c". A range that is reversed or lies wholly behind the list changes nothing.
    const struct
    {
        const char* note;
        int first, last;
        std::vector<std::string> expected;
    } rows[] = {
        {"last -1 removes first", 2, -1, {"a", "c"}},
        {"range cut at the count", 2, 9, {"a"}},
        {"whole list", 1, 3, {}},
        {"last below first: nothing", 3, 2, {"a", "b", "c"}},
        {"last -2: nothing", 1, -2, {"a", "b", "c"}},
        {"range behind the list: nothing", 5, 9, {"a", "b", "c"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        // The list is set anew for each row, so no row depends on what an earlier one deleted.
        m_Model.m_LogTZCurves = {Named<CLogTZCurve>("a"), Named<CLogTZCurve>("b"), Named<CLogTZCurve>("c")};
        m_Model.DeleteLogTZCurves(row.first, row.last);
        EXPECT_EQ(Names(m_Model.m_LogTZCurves), row.expected);
    }
}

TEST_F(PileDataCurvesTest, InsertPlacesDefaultsOrOneCopyBeforeThePosition)
{
    CChinPoulosTipLoadCurve custom(false, "custom");
    // A changed field besides the name makes the comparisons with custom below cover the record's
    // content, not just its label.
    custom.m_Rf = 0.8;
    m_Model.m_ChinPoulosTipLoadCurves = {Named<CChinPoulosTipLoadCurve>("a"), Named<CChinPoulosTipLoadCurve>("b")};

    // The second argument picks the overload: an integer is a number of default records, a curve
    // is inserted once. The new records go before position 2, so "a" stays in front and "b" moves
    // to the end.
    m_Model.InsertChinPoulosTipLoadCurves(2, 2);
    EXPECT_EQ(Names(m_Model.m_ChinPoulosTipLoadCurves),
              (std::vector<std::string>{"a", "Chin & Poulos Tip Load #", "Chin & Poulos Tip Load #", "b"}));
    EXPECT_EQ(m_Model.m_ChinPoulosTipLoadCurves[1], CChinPoulosTipLoadCurve(true, "Chin & Poulos Tip Load #"));

    // The list has four curves at this point, so position 5 is the one directly behind the last
    // and appends. The next call puts a second copy in front, which makes six.
    m_Model.InsertChinPoulosTipLoadCurves(5, custom); // count + 1 appends
    m_Model.InsertChinPoulosTipLoadCurves(1, custom);
    m_Model.InsertChinPoulosTipLoadCurves(1, 0); // nothing
    ASSERT_EQ(m_Model.m_ChinPoulosTipLoadCurves.size(), 6u);
    EXPECT_EQ(m_Model.m_ChinPoulosTipLoadCurves.front(), custom);
    EXPECT_EQ(m_Model.m_ChinPoulosTipLoadCurves.back(), custom);
    EXPECT_EQ(m_Model.m_ChinPoulosTipLoadCurves[1].Name(), "a");
}

TEST_F(PileDataCurvesTest, SetPadsWithDefaultsThenAssigns)
{
    CChinPoulosTZCurve curve(false, "c");
    curve.m_Degradation = 0.7;
    // Setting position 4 of an empty list first creates default records at positions 1 to 3 and
    // then stores the curve as the fourth.
    m_Model.m_ChinPoulosTZCurves.clear();
    m_Model.SetChinPoulosTZCurve(4, curve);
    ASSERT_EQ(m_Model.m_ChinPoulosTZCurves.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m_Model.m_ChinPoulosTZCurves[static_cast<std::size_t>(i)],
                  CChinPoulosTZCurve(true, "Chin & Poulos t-z #"));
    EXPECT_EQ(m_Model.m_ChinPoulosTZCurves[3], curve);

    CChinPoulosTZCurve other(true, "d");
    m_Model.SetChinPoulosTZCurve(2, other);
    // Position 2 exists already, so its record is overwritten and the list keeps its length.
    ASSERT_EQ(m_Model.m_ChinPoulosTZCurves.size(), 4u);
    EXPECT_EQ(m_Model.m_ChinPoulosTZCurves[1], other);
}

TEST(PileDataCurvesListTest, API1993PaddingAndInsertedRecordsHaveTheirOwnNames)
{
    CPileData model;
    CEmpiricalCurveAPI1993 clay(true, "clay");
    clay.SetMaterial(CEmpiricalCurveAPI1993::CLAY);
    // For this list the two ways of creating records use different names: padding by the setter
    // gives "API #", insertion gives "Empirical (API 1993) #". The Chin & Poulos t-z list uses one
    // name for both.
    model.SetEmpiricalAPI1993TZCurve(2, clay);
    EXPECT_EQ(Names(model.m_API1993TZCurves), (std::vector<std::string>{"API #", "clay"}));
    EXPECT_EQ(model.m_API1993TZCurves[0], CEmpiricalCurveAPI1993(true, "API #"));

    model.m_API1993TZCurves.clear();
    model.InsertEmpiricalAPI1993TZCurves(1, 1);
    EXPECT_EQ(Names(model.m_API1993TZCurves), (std::vector<std::string>{"Empirical (API 1993) #"}));
}

// Every list: its default record's name, and that its operations act on that list alone.
TEST(PileDataCurvesListTest, EachListInsertsItsOwnDefaultRecord)
{
    const struct
    {
        // Each row pairs an insertion with a reader of the list it should reach. An insertion that
        // went to a neighbouring list would leave the list read here empty.
        const char* expected;
        std::function<void(CPileData&)> insert;
        std::function<std::vector<std::string>(const CPileData&)> names;
    } rows[] = {
        {"Elas-Plas t-z #", [](CPileData& m) { m.InsertElasPlasTZCurves(1, 1); },
         [](const CPileData& m) { return Names(m.m_ElasPlasTZCurves); }},
        {"Chin & Poulos t-z #", [](CPileData& m) { m.InsertChinPoulosTZCurves(1, 1); },
         [](const CPileData& m) { return Names(m.m_ChinPoulosTZCurves); }},
        {"Logarithmic t-z #", [](CPileData& m) { m.InsertLogTZCurves(1, 1); },
         [](const CPileData& m) { return Names(m.m_LogTZCurves); }},
        {"Empirical (API 1993) #", [](CPileData& m) { m.InsertEmpiricalAPI1993TZCurves(1, 1); },
         [](const CPileData& m) { return Names(m.m_API1993TZCurves); }},
        {"Vijayvergiya t-z #", [](CPileData& m) { m.InsertEmpiricalVijayvergiyaTZCurves(1, 1); },
         [](const CPileData& m) { return Names(m.m_VijayvergiyaTZCurves); }},
        {"Elas-Plas Tip Load #", [](CPileData& m) { m.InsertElasPlasTipLoadCurves(1, 1); },
         [](const CPileData& m) { return Names(m.m_ElasPlasTipLoadCurves); }},
        {"Vijayvergiya Tip Load #", [](CPileData& m) { m.InsertEmpiricalVijayvergiyaTipLoadCurves(1, 1); },
         [](const CPileData& m) { return Names(m.m_VijayvergiyaTipLoadCurves); }},
        {"Chin & Poulos Tip Load #", [](CPileData& m) { m.InsertChinPoulosTipLoadCurves(1, 1); },
         [](const CPileData& m) { return Names(m.m_ChinPoulosTipLoadCurves); }},
        {"Logarithmic Tip Load #", [](CPileData& m) { m.InsertLogTipLoadCurves(1, 1); },
         [](const CPileData& m) { return Names(m.m_LogTipLoadCurves); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expected);
        CPileData model;
        row.insert(model);
        EXPECT_EQ(row.names(model), std::vector<std::string>{row.expected});
        // The name check sees one list only. The total over both sequences would exceed 2 if the
        // insertion had also added a curve to another list.
        EXPECT_EQ(model.NumTZCurves() + model.NumTipLoadCurves(), 2); // the API tip-load curve and this one
    }
}

// ---- the indexes materials hold follow their curves ----

// One undrained and one drained material per t-z index 0..11, the same tip-load index on each.
class PileDataCurveReferencesTest : public PileDataCurvesTest
{
protected:
    void SetUp() override
    {
        // The curves come first, then the materials that refer to them by index.
        PileDataCurvesTest::SetUp();
        // Material i holds index i in both sequences, so a test can find the user of a curve by
        // its index. With the curves of FillCurves, the range covers the unset 0, "None" at 1, the
        // t-z curves 2 to 10, the tip-load curves 2 to 11, and an index behind the last.
        for (int index = 0; index <= 12; ++index) {
            PileUndrainedMaterial undrained;
            undrained.SetTZCurve(index);
            undrained.SetTipLoadCurve(index);
            m_Model.m_UndrainedMaterials.push_back(undrained);
            PileDrainedMaterial drained;
            drained.SetTZCurve(index);
            drained.SetTipLoadCurve(index);
            m_Model.m_DrainedMaterials.push_back(drained);
        }
    }

    // Start again: the curves of FillCurves and the materials above.
    void Reset()
    {
        // SetUp appends its materials, so the old ones have to go first. Otherwise a second pass
        // would hold 26 of each kind, and material i would still carry the index left by the
        // previous change.
        m_Model.m_UndrainedMaterials.clear();
        m_Model.m_DrainedMaterials.clear();
        SetUp();
    }

    // The names of the t-z and tip-load curves each material uses, undrained then drained.
    std::vector<std::pair<std::string, std::string>> CurvesInUse() const
    {
        std::vector<std::pair<std::string, std::string>> names;
        // Taking the base class lets one lambda serve both material lists. It looks the name up at
        // the time of the call, so the result reflects the indexes and the lists together.
        auto add = [&](const PileBaseMaterial& material) {
            names.emplace_back(m_Model.GetTZCurveName(material.GetTZCurve()),
                               m_Model.GetTipLoadCurveName(material.GetTipLoadCurve()));
        };
        // The fixed order, undrained before drained, lets two results be compared element by
        // element.
        std::for_each(m_Model.m_UndrainedMaterials.begin(), m_Model.m_UndrainedMaterials.end(), add);
        std::for_each(m_Model.m_DrainedMaterials.begin(), m_Model.m_DrainedMaterials.end(), add);
        return names;
    }
};

TEST_F(PileDataCurveReferencesTest, MaterialsKeepTheirCurvesThroughEveryListChange)
{
    // Each change, and the curve names that no material may use afterwards (those removed).
    const struct
    {
        const char* note;
        std::function<void(CPileData&)> change;
        std::vector<std::string> removed;
    } rows[] = {
        {"insert a Vijayvergiya t-z curve in front",
         [](CPileData& m) { m.InsertEmpiricalVijayvergiyaTZCurves(1, 1); },
         {}},
        {"delete a logarithmic t-z curve", [](CPileData& m) { m.DeleteLogTZCurves(1, -1); }, {"tz-log1"}},
        {"delete elastic-plastic t-z curves 1..2",
         [](CPileData& m) { m.DeleteElasPlasTZCurves(1, 2); },
         {"tz-ep1", "tz-ep2"}},
        {"delete Vijayvergiya t-z 2..9, cut at 3",
         [](CPileData& m) { m.DeleteEmpiricalVijayvergiyaTZCurves(2, 9); },
         {"tz-v2", "tz-v3"}},
        {"set elastic-plastic t-z 4 pads two", [](CPileData& m) { m.SetElasPlasTZCurve(4, CElasPlasTZCurve()); }, {}},
        {"set an existing Chin & Poulos t-z curve",
         [](CPileData& m) { m.SetChinPoulosTZCurve(1, CChinPoulosTZCurve(true, "tz-cp1")); },
         {}},
        {"insert API 1993 t-z curves into the empty block",
         [](CPileData& m) { m.InsertEmpiricalAPI1993TZCurves(1, 2); },
         {}},
        {"insert one Chin & Poulos t-z copy behind",
         [](CPileData& m) { m.InsertChinPoulosTZCurves(2, CChinPoulosTZCurve(true, "extra")); },
         {}},
        {"delete nothing", [](CPileData& m) { m.DeleteLogTZCurves(3, 2); }, {}},
        {"delete a Chin & Poulos tip-load curve",
         [](CPileData& m) { m.DeleteChinPoulosTipLoadCurves(1, -1); },
         {"tl-cp1"}},
        {"insert elastic-plastic tip-load curves", [](CPileData& m) { m.InsertElasPlasTipLoadCurves(2, 3); }, {}},
        {"set Vijayvergiya tip load 5 pads one",
         [](CPileData& m) { m.SetEmpiricalVijayvergiyaTipLoadCurve(5, CEmpiricalCurve(true, "tl-v5")); },
         {}},
        {"delete the last logarithmic tip-load curve",
         [](CPileData& m) { m.DeleteLogTipLoadCurves(2, 2); },
         {"tl-log2"}},
        {"insert a logarithmic tip-load copy",
         [](CPileData& m) { m.InsertLogTipLoadCurves(1, CLogTipLoadCurve()); },
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        // Each row starts from the original materials, so the indexes shifted by one change do not
        // carry over into the next.
        Reset();
        // A material whose curve was deleted must end up on "None". Any other name is expected
        // back unchanged, even though the index behind it may have moved.
        const auto removed = [&](const std::string& name) {
            return std::find(row.removed.begin(), row.removed.end(), name) != row.removed.end() ? "None" : name;
        };
        // This has to be taken before the change, while the indexes still match the old lists.
        // Comparing names afterwards catches an index that failed to shift, because it would then
        // name a neighbouring curve. This depends on the curve names being distinct.
        std::vector<std::pair<std::string, std::string>> expected = CurvesInUse();
        for (auto& [tz, tipLoad] : expected) {
            tz = removed(tz);
            tipLoad = removed(tipLoad);
        }
        // One call has to do both jobs: change the list and renumber the materials. For example,
        // deleting the elastic-plastic curves 1 to 2 moves "tz-cp1" from index 4 to 2, and the
        // materials that held 2 and 3 go to "None".
        row.change(m_Model);
        EXPECT_EQ(CurvesInUse(), expected);
    }
}

TEST_F(PileDataCurveReferencesTest, IndexesShiftAsDecided)
{
    // The reference stays valid because the calls below change curve lists and indexes but do not
    // add or remove materials.
    PileDrainedMaterial& log1 = m_Model.m_DrainedMaterials[9]; // t-z 9: the first logarithmic curve
    m_Model.InsertEmpiricalVijayvergiyaTZCurves(1, 1);
    // The new Vijayvergiya curve lies in a block before the logarithmic one, so the first
    // logarithmic curve moves from 9 to 10, and the material with it.
    EXPECT_EQ(log1.GetTZCurve(), 10);
    EXPECT_EQ(m_Model.GetTZCurveName(10), "tz-log1");
    EXPECT_EQ(log1.GetTipLoadCurve(), 9); // tip-load indexes untouched

    m_Model.DeleteLogTZCurves(1, -1);
    // The index of a deleted curve becomes 1, "None", and not 0, the unset value.
    EXPECT_EQ(log1.GetTZCurve(), 1);

    // "None" and the unset 0 never move; an index beyond the last stays beyond it.
    EXPECT_EQ(m_Model.m_DrainedMaterials[0].GetTZCurve(), 0);
    EXPECT_EQ(m_Model.m_DrainedMaterials[1].GetTZCurve(), 1);
    EXPECT_EQ(m_Model.m_DrainedMaterials[12].GetTZCurve(), 12);
}

// The user-curve editors change their lists themselves and call the shift for them.
TEST_F(PileDataCurveReferencesTest, UserCurveEditorsShiftThroughTheHelper)
{
    // The first argument is false for t-z and true for tip load; the flag after the kind is true
    // for a removal and false for an insertion; then come the position and the count. In both
    // edits here the call is made before the list changes.
    m_Model.UpdateCurveReferences(false, CPileData::USER_CURVES, true, 1, 1);
    m_Model.m_UserTZCurves.clear();
    // Two curves are announced at position 2, directly behind the one user tip-load curve. The two
    // push_back calls then make the list match.
    m_Model.UpdateCurveReferences(true, CPileData::USER_CURVES, false, 2, 2);
    m_Model.m_UserTipLoadCurves.push_back(UserCurve("tl-user2"));
    m_Model.m_UserTipLoadCurves.push_back(UserCurve("tl-user3"));

    // Drained material i started on t-z and tip-load index i.
    const std::vector<PileDrainedMaterial>& drained = m_Model.m_DrainedMaterials;
    EXPECT_EQ(drained[8].GetTZCurve(), 1); // its user t-z curve is gone
    // Removing the user t-z curve at index 8 moves the second logarithmic curve from 10 to 9.
    EXPECT_EQ(drained[10].GetTZCurve(), 9);
    EXPECT_EQ(m_Model.GetTZCurveName(drained[10].GetTZCurve()), "tz-log2");
    EXPECT_EQ(drained[9].GetTipLoadCurve(), 9); // the user tip-load curve before the insertion
    // Two tip-load curves were inserted before the logarithmic block, so index 10 becomes 12 and
    // still names the same curve.
    EXPECT_EQ(drained[10].GetTipLoadCurve(), 12);
    EXPECT_EQ(m_Model.GetTipLoadCurveName(drained[10].GetTipLoadCurve()), "tl-log1");

    // A count or a position of 0 describes no curve, so both calls must leave the materials as
    // they are.
    const auto before = CurvesInUse();
    m_Model.UpdateCurveReferences(false, CPileData::LOG_CURVES, true, 1, 0); // count 0
    m_Model.UpdateCurveReferences(false, CPileData::LOG_CURVES, true, 0, 1); // position 0
    EXPECT_EQ(CurvesInUse(), before);
}

// The full test model: every material keeps its curves through changes of both sequences.
TEST(PileDataCurvesFullModelTest, MaterialsOfAFullModelFollowTheirCurves)
{
    const auto model = PileTest::MakeFullModel();
    const PileUndrainedMaterial& clay = model->m_UndrainedMaterials[0]; // "Clay t-z" / "Base"
    const PileDrainedMaterial& sand = model->m_DrainedMaterials[1];     // "Log t-z" / "Log base"
    // The names are asserted first, because the checks below mean nothing unless the materials
    // start on these curves.
    ASSERT_EQ(model->GetTZCurveName(clay.GetTZCurve()), "Clay t-z");
    ASSERT_EQ(model->GetTipLoadCurveName(sand.GetTipLoadCurve()), "Log base");

    // The three changes touch both sequences: an insertion and a deletion ahead of the curves that
    // are followed, and a set at position 3 of the Vijayvergiya tip-load list.
    model->InsertChinPoulosTZCurves(1, 2);
    model->DeleteElasPlasTipLoadCurves(1, -1);
    model->SetEmpiricalVijayvergiyaTipLoadCurve(3, CEmpiricalCurve(true, "Vijayvergiya dense"));

    EXPECT_EQ(model->GetTZCurveName(clay.GetTZCurve()), "Clay t-z");
    // The clay used the deleted elastic-plastic tip-load curve, so its index falls to 1, while its
    // t-z curve keeps its name.
    EXPECT_EQ(clay.GetTipLoadCurve(), 1);
    EXPECT_EQ(model->GetTZCurveName(sand.GetTZCurve()), "Log t-z");
    // The two Chin & Poulos curves went in ahead of the logarithmic block, so this index has grown
    // by 2 to reach 10.
    EXPECT_EQ(sand.GetTZCurve(), 10);
    EXPECT_EQ(model->GetTipLoadCurveName(sand.GetTipLoadCurve()), "Log base");
    EXPECT_EQ(sand.GetTipLoadCurve(), 8);
}

// ---- pile head and toe ----

TEST(PileDataHeadToeTest, HeadAndToesOfTheAnalysedLengths)
{
    const struct
    {
        const char* note;
        AnalysisOptions::DATUM datum;
        float groundLevel;
        int calcProf;
        double level;
        // The expected value is 1 for the pile head, 2 for a toe of an analysed length and 0 for
        // any other level.
        int expected;
    } rows[] = {
        // Elevation: ground 5, pile top 1 below it: head 4; base depth 15: toe -11; range 2..10
        // by 4 increments: toes 2, 0, -2, -4, -6.
        {"elevation: head", AnalysisOptions::ELEVATION, 5, 0, 4.0, 1},
        {"elevation: toe of the single length", AnalysisOptions::ELEVATION, 5, 0, -11.0, 2},
        {"elevation: below the toe", AnalysisOptions::ELEVATION, 5, 0, -12.0, 0},
        {"elevation: above the toe", AnalysisOptions::ELEVATION, 5, 0, -10.0, 0},
        {"elevation: a range toe while lengths are not varied", AnalysisOptions::ELEVATION, 5, 0, -2.0, 0},
        {"elevation: range toe", AnalysisOptions::ELEVATION, 5, 1, -2.0, 2},
        {"elevation: shortest range toe", AnalysisOptions::ELEVATION, 5, 1, 2.0, 2},
        {"elevation: between range toes", AnalysisOptions::ELEVATION, 5, 1, -1.0, 0},
        {"elevation: toe of the base depth while varied", AnalysisOptions::ELEVATION, 5, 1, -11.0, 0},
        {"elevation: head while varied", AnalysisOptions::ELEVATION, 5, 1, 4.0, 1},
        // Depth: ground at depth 2, pile top 1 below: head at depth 3; toe at depth 18.
        {"depth: head", AnalysisOptions::DEPTH, 2, 0, 3.0, 1},
        {"depth: toe", AnalysisOptions::DEPTH, 2, 0, 18.0, 2},
        {"depth: deeper than the toe", AnalysisOptions::DEPTH, 2, 0, 19.0, 0},
        {"depth: within the tolerance", AnalysisOptions::DEPTH, 2, 0, 18.0 + 5e-7, 2},
        {"depth: outside the tolerance", AnalysisOptions::DEPTH, 2, 0, 18.0 + 1e-4, 0},
        {"depth: range toe", AnalysisOptions::DEPTH, 2, 1, 7.0, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        CPileData model;
        model.m_AnalysisOptions.SetDatum(row.datum);
        PileGeoLayer layer;
        layer.SetTopLevel(row.groundLevel);
        // The layer goes into the second of two profiles and the query asks for profile 1, so an
        // answer taken from profile 0 would not find this ground level.
        model.m_Stages[0].m_SoilProfiles.resize(2);
        model.m_Stages[0].m_SoilProfiles[1].m_Layers = {layer};
        PileGeometry& geometry = model.m_PileGeometry;
        geometry.SetPileTopPosition(1.0f);
        geometry.SetPileBaseDepth(15.0f);
        // 0 analyses the single length given by the base depth; 1 analyses the range instead, and
        // the toe at the base depth no longer counts.
        geometry.SetCalcProf(row.calcProf);
        geometry.SetRangeTop(2.0f);
        geometry.SetRangeBase(10.0f);
        // The range is divided by a number of increments: (10 - 2) / 4 = 2 m, so the lengths are
        // 2, 4, 6, 8 and 10. With the depth datum and the head at 3, the length 4 puts a toe at
        // depth 7.
        geometry.SetIncType(PileGeometry::NUM_INC);
        geometry.SetNumberInc(4);
        EXPECT_EQ(model.GetPileHeadToe(row.level, 1, 0), row.expected);
    }
}

// The capacity analysis keeps a toe in single precision: the head as entered (the ground 100.1 m,
// kept as 100.0999985, read as 100.1) less the length as entered, rounded once, as a level entered
// there is kept. That toe is the toe; a level 1 mm from it is not.
TEST(PileDataHeadToeTest, AToeAsTheCapacityAnalysisKeepsItIsAToe)
{
    const struct
    {
        // Subtracting the stored floats directly would not do: 100.1f less 15.3f is about
        // 84.7999983, while 84.8f is about 84.8000031. They differ by some 5e-6, ten times the
        // 5e-7 that the test above accepts as a match.
        const char* note;
        AnalysisOptions::DATUM datum;
        float ground;
        float length;
        float toe; // as kept
    } rows[] = {
        {"elevation 100.1 m, 15.3 m long", AnalysisOptions::ELEVATION, 100.1f, 15.3f, 84.8f},
        {"elevation 100.1 m, 27.7 m long", AnalysisOptions::ELEVATION, 100.1f, 27.7f, 72.4f},
        {"depth 100.1 m, 15.3 m long", AnalysisOptions::DEPTH, 100.1f, 15.3f, 115.4f},
        {"depth 42.9 m, 27.7 m long", AnalysisOptions::DEPTH, 42.9f, 27.7f, 70.6f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        CPileData model;
        model.m_AnalysisOptions.SetDatum(row.datum);
        PileGeoLayer layer;
        layer.SetTopLevel(row.ground);
        model.m_Stages[0].m_SoilProfiles.resize(1);
        model.m_Stages[0].m_SoilProfiles[0].m_Layers = {layer};
        // With the pile top at ground level the head is the ground level itself, which is why
        // row.ground is expected to answer 1 below.
        model.m_PileGeometry.SetPileTopPosition(0.0f);
        model.m_PileGeometry.SetPileBaseDepth(row.length);
        model.m_PileGeometry.SetCalcProf(0);
        // Depths grow downwards and elevations upwards. The sign makes the 1 mm offset point up
        // the pile, to a slightly shorter length, under either datum.
        const double s = row.datum == AnalysisOptions::DEPTH ? -1.0 : 1.0;
        EXPECT_EQ(model.GetPileHeadToe(row.toe, 0, 0), 2);
        EXPECT_EQ(model.GetPileHeadToe(row.toe + s * 0.001, 0, 0), 0);
        EXPECT_EQ(model.GetPileHeadToe(row.ground, 0, 0), 1);
    }
}

TEST(PileDataHeadToeTest, ProfileWithoutLayersHasNoHeadOrToe)
{
    CPileData model;
    // The profile exists but has no layers, so there is no ground level to measure from. Level 0
    // with the pile top at 0 must then give 0, and not be taken for a head on ground at zero.
    model.m_Stages[0].m_SoilProfiles.resize(1);
    model.m_PileGeometry.SetPileTopPosition(0.0f);
    EXPECT_EQ(model.GetPileHeadToe(0.0, 0, 0), 0);
}

} // namespace
