// The pile geometry: both file forms, every older positional version and its upgrades, copies, queries.
#include "engine/model/PileGeometry.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Tarko::DIMENSION_LENGTH;
using Tarko::FileIO::CDataFile;

// The pair list decides the kind of section: with no pairs it is uniform, with pairs it is
// stepped, so the flag and the pairs agree in what this helper builds. The second number of a pair
// is the diameter that the minimum diameter test compares.
CPileCrossSectionDim SectionPileGeometry(float shaftDia, std::vector<std::pair<double, double>> pairs = {})
{
    CPileCrossSectionDim section;
    section.SetShaftDia(shaftDia);
    // This must run before the move on the next line. Afterwards the list no longer has reliable
    // contents, and a stepped section could be flagged as uniform.
    section.SetUniformSection(pairs.empty());
    section.m_VaryingCrossSections = std::move(pairs);
    return section;
}

// Every stored member away from its default.
PileGeometry SamplePileGeometry()
{
    PileGeometry g;
    g.SetSolid(2);
    g.SetCircular(0);
    g.SetPlugged(1);
    g.SetUnderream(1);
    g.SetIntSF(0.65f);
    g.SetMaterialType(0);
    // The name has to fit the design code chosen at the end of this function. A read rebuilds the
    // grades from the name, so a name of another code would make the round trip compare unequal.
    g.SetConcCodeName("IS 456");
    g.SetConcreteGrade(3);
    g.SetConcreteCapacityFactor(0.25);
    g.SetShaftDia(0.61f);
    g.SetSideWidth(0.55f);
    g.SetShaftWall(0.012f);
    g.SetBaseWall(0.022f);
    g.SetFlangeWidth(0.31f);
    g.SetWebDepth(0.42f);
    g.SetFlangeThk(0.017f);
    g.SetWebThk(0.011f);
    g.SetUnderDia(1.8f);
    g.SetUnderHeight(2.5f);
    g.SetUnderNoSF(0.75f);
    g.SetYoungsModulusCompTens(1);
    g.SetYoungsModulus_Compression(3.1e10f);
    g.SetYoungsModulus_Tension(2.7e10f);
    g.SetCoeffThermal(1.2e-5);
    g.SetFixedHead(true);
    // Selection 1 differs from 0, the selection held after a keyed read without that member, so a
    // lost unit shows up.
    g.GetSectionUnits()->SetCurSel(DIMENSION_LENGTH, 1);
    // Two sections, both with pairs. The number tells a stored array from the single section made
    // for records before version 7, and the pairs tell the newer section layout from the older
    // one, which has no place for them.
    g.GetPileDimArray() = {SectionPileGeometry(0.6f, {{0, 0.9}, {4.5, 0.6}}), SectionPileGeometry(0.45f, {{0, 0.8}})};
    g.SetCalcProf(1);
    g.SetIncType(PileGeometry::NUM_INC);
    g.SetPileBaseDepth(17.5f);
    g.SetRangeTop(8.0f);
    g.SetRangeBase(26.0f);
    g.SetNumberInc(6);
    // Agrees with the range and the count above: (26 - 8) / 6 = 3. A size that an upgrade derives
    // from those values is therefore the same as the one stored here.
    g.SetIncSize(3.0f);
    g.SetPileTopPosition(1.25f);
    // With automatic plugging off the geometry is stored as version 14, so a round trip of the
    // sample covers the field which that version adds.
    g.SetAutoPlugging(0);
    // Stored in neither form:
    g.m_CodeMaterialData.SetDesignMaterials(Tarko::Data::Design::CConcCode(Tarko::Data::Design::CConcCode::IS456));
    return g;
}

// What a read of SamplePileGeometry() gives: the design materials, stored in neither form, are those of the
// code name read, which SamplePileGeometry() already holds. (Built by assignment, which keeps the target's
// sections and units; a copy would drop them.)
PileGeometry ReadBack(const PileGeometry& g)
{
    // Declaration and assignment have to stay two statements. Written as one, with an initializer,
    // this would call the copy constructor, which leaves out sections and units.
    PileGeometry expected;
    expected = g;
    expected.GetPileDimArray() = g.GetPileDimArray();
    expected.SetSectionUnits(*g.GetSectionUnits());
    return expected;
}

// The names of a list of grades, in order.
template <class Grade>
std::vector<std::string> GradeNames(const std::vector<Grade>& grades)
{
    // Order and duplicates are kept, so a comparison with a literal list checks the sequence too.
    // An empty list of grades gives an empty vector, which is what the tests expect for a name
    // that selects no code.
    std::vector<std::string> names;
    std::ranges::transform(grades, std::back_inserter(names), &Grade::Name);
    return names;
}

std::vector<std::string> ConcreteNames(const PileGeometry& g)
{
    return GradeNames(g.m_CodeMaterialData.m_ConcMaterials);
}
std::vector<std::string> RebarNames(const PileGeometry& g) { return GradeNames(g.m_CodeMaterialData.m_RebarMaterials); }

// The positional layout of each version, written field by field from a geometry's values.
// A stored unit selection, when given, replaces the geometry's.
PileTest::PositionalRecord OldRecordPileGeometry(const PileGeometry& g, int version, int sectionVersion = 2,
                                                 std::optional<int> selection = std::nullopt)
{
    // A positional record has no member names, so the order of these calls is the format: a field
    // moved or left out shifts all that follow it. The blocks stand in file order, not in order of
    // version, and a new field belongs at the place where the reader expects it.
    PileTest::PositionalRecord r;
    r.Int(g.GetSolid()).Int(g.GetCircular());
    r.Float(g.GetShaftDia()).Float(g.GetSideWidth()).Float(g.GetShaftWall()).Float(g.GetBaseWall()).Float(g.GetIntSF());
    r.Int(g.GetPlugged())
        .Float(g.GetUnderDia())
        .Float(g.GetUnderHeight())
        .Int(g.GetUnderream())
        .Float(g.GetUnderNoSF());
    if (version >= 2)
        r.Float(g.GetFlangeWidth()).Float(g.GetWebDepth()).Float(g.GetFlangeThk()).Float(g.GetWebThk());
    // From version 7 the array is stored as the unit selection, the version of the section layout,
    // the number of sections and then the sections. The pile's own dimensions above are still
    // written as well.
    if (version >= 7) {
        r.Int(selection.value_or(g.GetSectionUnits()->GetCurSel(DIMENSION_LENGTH))).Int(sectionVersion);
        r.Int(static_cast<int>(g.GetPileDimArray().size()));
        for (const CPileCrossSectionDim& section : g.GetPileDimArray()) {
            // Section version 2 uses the section's own writer. Version 1 is spelled out as eight
            // floats, without the uniform flag and the pairs, so that it stays as it is when the
            // section's writer changes.
            if (sectionVersion >= 2)
                section.Write(r.Writer());
            else
                for (float value : {section.GetShaftDia(), section.GetSideWidth(), section.GetShaftWallThickness(),
                                    section.GetBaseWallThickness(), section.GetFlangeWidth(), section.GetWebDepth(),
                                    section.GetFlangeThickness(), section.GetWebThickness()})
                    r.Float(value);
            // Closes each section in both layouts, inside the loop and not once after it.
            r.End();
        }
    }
    // The version 11 fields stand on both sides of the version 8 one. Versions 8 to 10 hold just
    // the compression modulus, while from 11 on the order is flag, compression, tension.
    if (version >= 11)
        r.Int(g.IsYoungsModulusDiffCompTens());
    if (version >= 8)
        r.Float(g.GetYoungsModulus_Compression());
    if (version >= 11)
        r.Float(g.GetYoungsModulus_Tension());
    // Version 9 stores a number of increments but neither their type nor their size. Version 10
    // appends those two, which is why a version 9 record needs them derived on reading.
    if (version >= 9) {
        r.Int(g.GetCalcProf()).Float(g.GetPileBaseDepth()).Float(g.GetRangeTop()).Float(g.GetRangeBase());
        r.Int(g.GetNumberInc()).Float(g.GetPileTopPosition());
    }
    if (version >= 10)
        r.Int(g.GetIncType()).Float(g.GetIncSize());
    // The thermal coefficient is written as a double, unlike the float dimensions above, and the
    // head fixity as a word instead of a number.
    if (version >= 12)
        r.Double(g.GetCoeffThermal()).Word(g.IsHeadFixed() ? "YES" : "NO");
    if (version >= 13)
        r.Int(g.GetMaterialType())
            .String(g.GetConcCodeName())
            .Int(g.GetConcreteGrade())
            .Double(g.GetConcreteCapacityFactor());
    // Written here whatever its value. The production writer picks version 14 just when the choice
    // is 0, so for a geometry with 1 a caller comparing bytes has to ask for version 13.
    if (version >= 14)
        r.Int(g.GetAutoPlugging());
    return r;
}

// Passes when the read throws a runtime_error whose whole text equals the one given. An exception
// of another type is not caught here and fails the calling test.
void ExpectReadError(const PileTest::PositionalRecord& record, int version, const char* what)
{
    try {
        record.ReadAs<PileGeometry>(version);
        // Reached when the read returns normally. It records the failure without leaving the
        // function, so the test goes on with its next case.
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), what);
    }
}

TEST(PileGeometryTest, NewGeometryHasTheDefaultsAndTheGradesOfEc2)
{
    const PileGeometry g;
    EXPECT_EQ(g.GetConcCodeName(), "EC2");
    EXPECT_EQ(g.GetConcreteGrade(), 1);
    EXPECT_EQ(g.GetIncType(), PileGeometry::INC_SIZE);
    EXPECT_FLOAT_EQ(g.GetYoungsModulus_Tension(), 2.0e10f);
    EXPECT_TRUE(g.GetPileDimArray().empty());
    EXPECT_EQ(g.m_pPileData, nullptr);
    // Has to be an ASSERT: calling front on an empty vector in the next check would be undefined
    // behaviour.
    ASSERT_FALSE(g.m_CodeMaterialData.m_ConcMaterials.empty());
    EXPECT_EQ(g.m_CodeMaterialData.m_ConcMaterials.front().Name(), "C12/15");
    EXPECT_EQ(*g.GetSectionUnits(), Tarko::Data::CUnit());
}

TEST(PileGeometryTest, RoundTripsInBothForms)
{
    const PileGeometry sample = SamplePileGeometry();
    const auto trip = PileTest::RoundTripRecord(sample);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    // Compared with ReadBack instead of a plain copy, because a copy has neither sections nor
    // units and could not equal what was read.
    EXPECT_EQ(trip.m_Positional, ReadBack(sample));
    EXPECT_EQ(trip.m_Keyed, ReadBack(sample)) << trip.m_Json;
    // Searched as literal text, so the spacing and the kind of value count too: the modulus flag
    // is a number, while automatic plugging and the increment type are words.
    for (const char* member : {"\"YoungsModulusTension\"", "\"LengthIncrementType\":\"NUM_INC\"",
                               "\"DifferentYoungsModuli\":1", "\"CrossSections\"", "\"AutomaticPlugging\":\"NO\""}) {
        SCOPED_TRACE(member);
        EXPECT_NE(trip.m_Json.find(member), std::string::npos) << trip.m_Json;
    }
}

// A pile with automatic plugging is written as version 13 (every version of the program reads it),
// one without as version 14, which adds that one field.
TEST(PileGeometryTest, WriterFollowsTheVersionThirteenLayoutUnlessAutomaticPluggingIsOff)
{
    PileGeometry sample = SamplePileGeometry();
    for (const int automatic : {1, 0}) {
        SCOPED_TRACE(automatic);
        sample.SetAutoPlugging(automatic);
        const int version = automatic != 0 ? 13 : 14;
        EXPECT_EQ(sample.StoredVersion(), version);
        CDataFile written = CDataFile::CreatePositional();
        sample.Write(written);
        // The bytes are compared with a record put together field by field in this file, not with
        // a second run of the writer. A change of order or type in the writer therefore fails here
        // even if its reader changed along with it.
        EXPECT_EQ(written.Bytes(), OldRecordPileGeometry(sample, version).Bytes());
        CDataFile keyed = CDataFile::CreateJson();
        sample.Write(keyed);
        // The keyed form follows the same rule as the version number: the member appears when
        // plugging is off and is left out when it is on.
        EXPECT_EQ(keyed.Text().find("AutomaticPlugging") != std::string::npos, automatic == 0) << keyed.Text();
    }
}

TEST(PileGeometryTest, EveryOlderVersionReadsInPlace)
{
    const PileGeometry sample = SamplePileGeometry();
    // The upper limit follows the class, so raising its version makes this loop ask for a layout
    // that OldRecordPileGeometry has to know. Add the new block there together with the new
    // version.
    for (int version = 1; version <= PileGeometry::GetVersion(); ++version) {
        SCOPED_TRACE(version);
        // A value the read cannot plausibly leave by chance: the check below passes only if the
        // count of leftover bytes was really set, and set to 0.
        std::size_t leftover = 99;
        const PileGeometry read = OldRecordPileGeometry(sample, version).ReadAs<PileGeometry>(version, &leftover);
        EXPECT_EQ(leftover, 0u);
        EXPECT_FLOAT_EQ(read.GetUnderNoSF(), sample.GetUnderNoSF());
        // Works in both directions. From the version that stores the field the value must equal
        // the sample's, and before it the value must differ, which holds because the sample avoids
        // the defaults. At version 1 both sides are false, at version 2 both are true.
        EXPECT_EQ(read.GetFlangeWidth() == sample.GetFlangeWidth(), version >= 2);
        // Before version 7 there is no array in the record, and the read builds one section from
        // the pile's own dimensions. From 7 on the two stored sections come back.
        EXPECT_EQ(read.GetPileDimArray().size(), version >= 7 ? 2u : 1u);
        EXPECT_EQ(read.GetYoungsModulus_Compression() == sample.GetYoungsModulus_Compression(), version >= 8);
        EXPECT_EQ(read.GetPileBaseDepth() == sample.GetPileBaseDepth(), version >= 9);
        EXPECT_EQ(read.GetCoeffThermal() == sample.GetCoeffThermal(), version >= 12);
        // An older record leaves the name empty and not at EC2, the name a new geometry has, so
        // the read has to clear it.
        EXPECT_EQ(read.GetConcCodeName(), version >= 13 ? sample.GetConcCodeName() : "");
        // Before version 13 there is no code name, so no grades (a new geometry has those of EC2).
        EXPECT_EQ(read.m_CodeMaterialData, version >= 13 ? sample.m_CodeMaterialData : CPileCodeMaterialData());
        EXPECT_EQ(read.GetAutoPlugging(), version >= 14 ? 0 : 1) << "a record without the choice has it on";
    }
}

// The grades are stored in neither form, and the stored grade index means something only among the
// grades of the stored code name: reading gives the grades of the name read, whatever grades the
// geometry held before, and keeps the index as stored.
TEST(PileGeometryTest, ReadingGivesTheGradesOfTheCodeNameRead)
{
    using Tarko::Data::Design::CConcCode;
    struct Row
    {
        const char* code;
        std::vector<std::string> concrete;
        std::vector<std::string> rebar;
    };
    // The first row must stay the IS 456 one, as the end of the test takes its expected concrete
    // grades from there. The last three rows show that a name is matched exactly: without the
    // space, or in lower case, it selects nothing.
    const Row rows[] = {
        // IS 456:2000 Table 2 (M20 and up, as offered), bars of IS 432 and IS 1786.
        {"IS 456", {"M20", "M25", "M30", "M35", "M40", "M45", "M50"}, {"Fe 250", "Fe 415", "Fe 500"}},
        // EN 1992-1-1 Table 3.1, bars of Annex C.
        {"EC2",
         {"C12/15", "C16/20", "C20/25", "C25/30", "C30/37", "C35/45", "C40/50", "C45/55", "C50/60", "C55/67", "C60/75",
          "C70/85", "C80/95", "C90/105"},
         {"B500A", "B500B", "B500C"}},
        // Names that select no code: no grades at all.
        {"", {}, {}},
        {"IS456", {}, {}},
        {"ec2", {}, {}},
    };
    // Each record is read over the grades of both codes. A read that left the old grades in place
    // might pass for the code already held, but not for the other one.
    const std::pair<const char*, int> holding[] = {{"EC2", CConcCode::EC2}, {"IS 456", CConcCode::IS456}};
    for (const Row& row : rows) {
        PileGeometry stored = SamplePileGeometry();
        stored.SetConcCodeName(row.code);
        // Index 5 exists in both full lists but in none of the empty ones. It must come back
        // unchanged in every row, since reading does not fit the index to the grades found.
        stored.SetConcreteGrade(5);
        // Version 13 is the first layout with a code name. The sample's IS 456 grades stay in the
        // stored object whatever name the row sets, but they are not written and so cannot reach
        // the result.
        const PileTest::PositionalRecord record = OldRecordPileGeometry(stored, 13);
        CDataFile keyed = CDataFile::CreateJson();
        stored.Write(keyed);
        const std::string json = keyed.Text();
        for (const auto& [heldName, heldCode] : holding) {
            SCOPED_TRACE(std::string("read \"") + row.code + "\" into a geometry holding the grades of " + heldName);
            PileGeometry positional;
            positional.m_CodeMaterialData.SetDesignMaterials(CConcCode(heldCode));
            positional.Read(record.Open(), 13);
            PileGeometry fromJson;
            fromJson.m_CodeMaterialData.SetDesignMaterials(CConcCode(heldCode));
            // Keyed reads in these tests pass -1 where a positional read passes its version
            // number.
            fromJson.Read(CDataFile::ParseJson(json), -1);
            for (const PileGeometry* read : {&positional, &fromJson}) {
                SCOPED_TRACE(read == &positional ? "positional" : "keyed");
                EXPECT_EQ(read->GetConcCodeName(), row.code);
                EXPECT_EQ(read->GetConcreteGrade(), 5);
                EXPECT_EQ(ConcreteNames(*read), row.concrete);
                EXPECT_EQ(RebarNames(*read), row.rebar);
            }
        }
        SCOPED_TRACE(std::string("record-reading constructor, \"") + row.code + "\"");
        // The constructor that reads a record is a separate way in and has to derive the grades
        // just as Read does on an existing object.
        const PileGeometry constructed(record.Open(), 13);
        EXPECT_EQ(ConcreteNames(constructed), row.concrete);
        EXPECT_EQ(RebarNames(constructed), row.rebar);
    }

    // A keyed record without a code name keeps the name held, and the grades follow it.
    PileGeometry held;
    held.SetConcCodeName("IS 456");
    // The JSON sets the index alone. A new geometry starts with the grades of EC2, so finding
    // those of IS 456 afterwards shows that the read went by the name held.
    held.Read(CDataFile::ParseJson(R"({"ConcreteGrade": 4})"), -1);
    EXPECT_EQ(held.GetConcCodeName(), "IS 456");
    EXPECT_EQ(held.GetConcreteGrade(), 4);
    EXPECT_EQ(ConcreteNames(held), rows[0].concrete);
}

TEST(PileGeometryTest, OldRecordsAreUpgraded)
{
    // Version 6: the pile's own dimensions become the only cross-section.
    PileGeometry v6 = SamplePileGeometry();
    v6.SetShaftDia(0.6f);
    PileGeometry target;
    // The target starts with two other sections. Ending with exactly one shows that the upgrade
    // replaces the array and does not append to it.
    target.GetPileDimArray() = {SectionPileGeometry(1.1f, {{0, 1.1}}), SectionPileGeometry(1.2f)};
    const auto record6 = OldRecordPileGeometry(v6, 6);
    target.Read(record6.Open(), 6);
    ASSERT_EQ(target.GetPileDimArray().size(), 1u);
    const CPileCrossSectionDim& only = target.GetPileDim(0);
    // The section that becomes the only one is built fresh from the pile's dimensions, so neither
    // the flag nor the pairs of the stepped section held before may survive.
    EXPECT_TRUE(only.IsUniformSection());
    EXPECT_EQ(only.NumVaryingCrossSections(), 0);
    EXPECT_FLOAT_EQ(only.GetShaftDia(), 0.6f);
    EXPECT_FLOAT_EQ(only.GetBaseWallThickness(), v6.GetBaseWall());
    EXPECT_FLOAT_EQ(only.GetWebThickness(), v6.GetWebThk());

    // Version 9: stepped by the number of increments over the range.
    PileGeometry v9 = SamplePileGeometry();
    // With a range from 10 to 20 and 5 increments the derived size is (20 - 10) / 5 = 2.
    v9.SetRangeTop(10.0f);
    v9.SetRangeBase(20.0f);
    v9.SetNumberInc(5);
    const PileGeometry read9 = OldRecordPileGeometry(v9, 9).ReadAs<PileGeometry>(9);
    EXPECT_EQ(read9.GetIncType(), PileGeometry::NUM_INC);
    EXPECT_FLOAT_EQ(read9.GetIncSize(), 2.0f);
    // With 0 increments there is nothing to divide by, so the read sets the type but leaves the
    // size alone. A count below 0, tried next, is refused with an exception instead.
    v9.SetNumberInc(0);
    const PileGeometry noStep = OldRecordPileGeometry(v9, 9).ReadAs<PileGeometry>(9);
    EXPECT_EQ(noStep.GetIncType(), PileGeometry::NUM_INC);
    EXPECT_FLOAT_EQ(noStep.GetIncSize(), PileGeometry().GetIncSize()) << "no step to derive: the size stays";
    v9.SetNumberInc(-3);
    EXPECT_THROW(OldRecordPileGeometry(v9, 9).ReadAs<PileGeometry>(9), std::runtime_error) << "a negative count";

    // Version 10: one modulus for both senses; the flag is not in the record.
    PileGeometry v10 = SamplePileGeometry();
    // Differs both from the sample's tension modulus of 2.7e10 and from the 2.0e10 of a new
    // geometry, so a tension of 3.0e10 after the read can only have come from the compression
    // value.
    v10.SetYoungsModulus_Compression(3.0e10f);
    PileGeometry flagged;
    // The flag is set before the read, and a version 10 record has no field for it, so it must
    // still be 1 afterwards. The later round trip then shows that the tension modulus filled in by
    // the upgrade is written and read again.
    flagged.SetYoungsModulusCompTens(1);
    const auto record10 = OldRecordPileGeometry(v10, 10);
    flagged.Read(record10.Open(), 10);
    EXPECT_FLOAT_EQ(flagged.GetYoungsModulus_Compression(), 3.0e10f);
    EXPECT_FLOAT_EQ(flagged.GetYoungsModulus_Tension(), 3.0e10f);
    EXPECT_EQ(flagged.IsYoungsModulusDiffCompTens(), 1);
    const auto trip = PileTest::RoundTripRecord(flagged);
    EXPECT_NE(trip.m_Json.find("\"YoungsModulusTension\""), std::string::npos) << trip.m_Json;
    EXPECT_FLOAT_EQ(trip.m_Keyed.GetYoungsModulus_Tension(), 3.0e10f);

    // Version 12: no concrete data yet.
    const PileGeometry read12 = OldRecordPileGeometry(SamplePileGeometry(), 12).ReadAs<PileGeometry>(12);
    // These four values are what a record without concrete data leaves. The sample holds 0, IS
    // 456, 3 and 0.25, so none of them can have come from the geometry written.
    EXPECT_EQ(read12.GetMaterialType(), 1);
    EXPECT_EQ(read12.GetConcCodeName(), "");
    EXPECT_EQ(read12.GetConcreteGrade(), 0);
    EXPECT_DOUBLE_EQ(read12.GetConcreteCapacityFactor(), 0.3);
}

TEST(PileGeometryTest, OldCrossSectionRecordsReadWithoutAModel)
{
    const PileGeometry sample = SamplePileGeometry();
    std::size_t leftover = 99;
    // A version 13 pile with version 1 sections. No bytes may be left over, which shows that the
    // reader took the older eight floats per section and found the fields after the array in their
    // right place.
    const PileGeometry read = OldRecordPileGeometry(sample, 13, 1).ReadAs<PileGeometry>(13, &leftover);
    EXPECT_EQ(leftover, 0u);
    ASSERT_EQ(read.GetPileDimArray().size(), 2u);
    // The sample's second section is stepped, but the version 1 layout has no pairs, so it comes
    // back uniform with its own shaft diameter of 0.45.
    EXPECT_TRUE(read.GetPileDim(1).IsUniformSection());
    EXPECT_FLOAT_EQ(read.GetPileDim(1).GetShaftDia(), 0.45f);
}

// The section unit names one of the three lengths (m, mm, cm: 0 to 2) or the record is refused, in
// either form (keyed: naming the member), never read as the default unit.
TEST(PileGeometryTest, ASectionUnitSelectionOfNoUnitIsRefused)
{
    const PileGeometry sample = SamplePileGeometry();
    // The values just outside the range on both sides, one further out and the largest int.
    // Selection 2, read below, is the last one accepted.
    for (int selection : {-1, 3, 7, 2147483647})
        ExpectReadError(OldRecordPileGeometry(sample, 13, 2, selection), 13, "read error");
    const PileGeometry read = OldRecordPileGeometry(sample, 13, 2, 2).ReadAs<PileGeometry>(13);
    EXPECT_EQ(read.GetSectionUnits()->GetCurSel(DIMENSION_LENGTH), 2);

    struct Row
    {
        const char* json;
        int expected; // -1: refused
    };
    const Row rows[] = {
        {R"({"SectionUnitSelection": 2})", 2},
        {R"({"SectionUnitSelection": 7})", -1},
        {R"({"SectionUnitSelection": -1})", -1},
        {R"({})", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        PileGeometry keyed;
        // Both outcomes share this block. A row marked -1 that reads normally fails because the
        // selection is not -1, and a row with a valid selection that throws fails at the first
        // check of the handler.
        try {
            keyed.Read(CDataFile::ParseJson(row.json), -1);
            EXPECT_EQ(keyed.GetSectionUnits()->GetCurSel(DIMENSION_LENGTH), row.expected);
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(row.expected, -1) << error.what();
            // The message is checked in two parts, which leaves out the text between them, where
            // the value held is named.
            EXPECT_NE(std::string(error.what()).find("the member \"SectionUnitSelection\" holds "), std::string::npos)
                << error.what();
            EXPECT_NE(std::string(error.what()).find(", which names no unit (0 to 2 name the units of its dimension)"),
                      std::string::npos)
                << error.what();
        }
    }
}

TEST(PileGeometryTest, ImpossibleSectionCountIsAReadError)
{
    for (int count : {-1, 1000000}) {
        SCOPED_TRACE(count);
        // A version 7 record begins with the whole version 6 layout. The three integers appended
        // next are the unit selection, the section version and the count, after which the record
        // ends, so no section could be read for either count.
        PileTest::PositionalRecord record = OldRecordPileGeometry(PileGeometry(), 6);
        record.Int(0).Int(2).Int(count);
        ExpectReadError(record, 7, "read error (vector)");
    }
}

TEST(PileGeometryTest, KeyedSectionsComeFromTheArrayAlone)
{
    // The count says 1 while the array has three entries. All three must be read, which shows that
    // the array's own length decides and the separate count does not.
    const char* json = R"({
        "CrossSectionCount": 1,
        "CrossSections": [{"ShaftDiameter": 0.5}, {"ShaftDiameter": 0.4}, {"ShaftDiameter": 0.3}],
        "DifferentYoungsModuli": 1
    })";
    PileGeometry read;
    // This section must be gone after the read: an array in the record replaces the sections held.
    // The second half of the test shows the opposite case, where a record without the array leaves
    // them alone.
    read.GetPileDimArray() = {SectionPileGeometry(2.0f)};
    read.Read(CDataFile::ParseJson(json), -1);
    ASSERT_EQ(read.GetPileDimArray().size(), 3u);
    EXPECT_FLOAT_EQ(read.GetPileDim(2).GetShaftDia(), 0.3f);
    EXPECT_EQ(read.IsYoungsModulusDiffCompTens(), 1);

    PileGeometry kept;
    kept.GetPileDimArray() = {SectionPileGeometry(2.0f)};
    kept.SetYoungsModulusCompTens(1);
    kept.Read(CDataFile::ParseJson(R"({"LengthIncrementType": "INC_SIZE"})"), -1);
    EXPECT_EQ(kept.GetPileDimArray().size(), 1u) << "no array: the sections stay";
    EXPECT_EQ(kept.IsYoungsModulusDiffCompTens(), 1) << "no member: the flag stays";
    EXPECT_EQ(kept.GetIncType(), PileGeometry::INC_SIZE);
}

TEST(PileGeometryTest, CopiesLeaveOutSectionsUnitsAndModel)
{
    PileGeometry sample = SamplePileGeometry();
    int model = 0;
    // The address of a local int stands in for a model. The test compares just the pointer value
    // and never uses what it points to.
    sample.m_pPileData = reinterpret_cast<CPileData*>(&model);

    const PileGeometry copy(sample);
    // Clone hands over a raw pointer that the caller owns, so it goes straight into a unique_ptr.
    std::unique_ptr<PileGeometry> clone(sample.Clone());
    for (const PileGeometry* made : std::initializer_list<const PileGeometry*>{&copy, clone.get()}) {
        EXPECT_TRUE(made->GetPileDimArray().empty());
        EXPECT_EQ(made->m_pPileData, nullptr);
        EXPECT_EQ(*made->GetSectionUnits(), Tarko::Data::CUnit());
        PileGeometry expected = sample; // assignment: the scalars, materials and auto-plugging
        expected.GetPileDimArray().clear();
        expected.SetSectionUnits(Tarko::Data::CUnit());
        expected.m_pPileData = nullptr;
        EXPECT_EQ(*made, expected);
        // Compared with the value set in the sample itself: the plugging choice and the grades
        // travel with a copy, though sections, units and model do not.
        EXPECT_EQ(made->GetAutoPlugging(), 0);
        EXPECT_EQ(made->m_CodeMaterialData, sample.m_CodeMaterialData);
    }

    // The target gets sections, units and a model of its own, each different from the sample's, so
    // that one taken over by the assignment would be noticed.
    PileGeometry target;
    const std::vector<CPileCrossSectionDim> targetSections{SectionPileGeometry(0.9f)};
    target.GetPileDimArray() = targetSections;
    target.GetSectionUnits()->SetCurSel(DIMENSION_LENGTH, 2);
    // Taken before the assignment, as the comparison afterwards needs the target's state from
    // before it.
    const Tarko::Data::CUnit targetUnits = *target.GetSectionUnits();
    int otherModel = 0;
    target.m_pPileData = reinterpret_cast<CPileData*>(&otherModel);
    target = sample;
    EXPECT_EQ(target.GetPileDimArray(), targetSections);
    EXPECT_EQ(*target.GetSectionUnits(), targetUnits);
    EXPECT_EQ(target.m_pPileData, reinterpret_cast<CPileData*>(&otherModel));
    EXPECT_FLOAT_EQ(target.GetRangeBase(), sample.GetRangeBase());
    EXPECT_EQ(target.GetConcCodeName(), sample.GetConcCodeName());
}

TEST(PileGeometryTest, EmptyClearsThePileButKeepsConcreteUnitsAndSections)
{
    PileGeometry g = SamplePileGeometry();
    g.Empty();
    EXPECT_EQ(g.GetAutoPlugging(), 1);
    EXPECT_EQ(g.GetSolid(), 0);
    EXPECT_EQ(g.GetCircular(), 0);
    EXPECT_FLOAT_EQ(g.GetIntSF(), 0.0f);
    EXPECT_FLOAT_EQ(g.GetUnderNoSF(), 0.0f);
    EXPECT_FLOAT_EQ(g.GetYoungsModulus_Tension(), 0.0f);
    EXPECT_EQ(g.IsYoungsModulusDiffCompTens(), 0);
    EXPECT_FALSE(g.IsHeadFixed());
    EXPECT_EQ(g.GetCalcProf(), 0);
    EXPECT_FLOAT_EQ(g.GetPileTopPosition(), 0.0f);
    // Emptying does not give the state of a new geometry. The increment type is NUM_INC with a
    // count of 1, where a new one has INC_SIZE, and the tension modulus is 0 instead of 2.0e10.
    EXPECT_EQ(g.GetIncType(), PileGeometry::NUM_INC);
    EXPECT_EQ(g.GetNumberInc(), 1);
    EXPECT_EQ(g.GetMaterialType(), 1);
    // A second sample serves as the reference because the first was changed by Empty. The concrete
    // data, units, sections and grades must all match it.
    const PileGeometry sample = SamplePileGeometry();
    EXPECT_EQ(g.GetConcCodeName(), sample.GetConcCodeName());
    EXPECT_EQ(g.GetConcreteGrade(), sample.GetConcreteGrade());
    EXPECT_DOUBLE_EQ(g.GetConcreteCapacityFactor(), sample.GetConcreteCapacityFactor());
    EXPECT_EQ(*g.GetSectionUnits(), *sample.GetSectionUnits());
    EXPECT_EQ(g.GetPileDimArray(), sample.GetPileDimArray());
    EXPECT_EQ(g.m_CodeMaterialData, sample.m_CodeMaterialData);
}

TEST(PileGeometryTest, MinimumDiameter)
{
    struct Row
    {
        const char* note;
        std::vector<CPileCrossSectionDim> sections;
        float expected;
    };
    // The first section decides which diameters count. If it is uniform, the shaft diameters do:
    // of 0.8, 0.5 and 0.6 the result is 0.5, and the pair with 0.1 is ignored. If it is stepped,
    // the first pair of each section does: 0.9 and 0.7 give 0.7, and the later 0.2 is ignored. A
    // section without pairs then gives its shaft diameter, here 0.65.
    const Row rows[] = {
        {"no sections", {}, 0.0f},
        {"uniform first: shaft diameters",
         {SectionPileGeometry(0.8f), SectionPileGeometry(0.5f, {{0, 0.1}}), SectionPileGeometry(0.6f)},
         0.5f},
        {"stepped first: first pairs",
         {SectionPileGeometry(0.3f, {{0, 0.9}, {5, 0.2}}), SectionPileGeometry(0.2f, {{0, 0.7}})},
         0.7f},
        {"stepped first, a later section without pairs",
         {SectionPileGeometry(0.3f, {{0, 0.9}}), SectionPileGeometry(0.65f)},
         0.65f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        PileGeometry g;
        g.GetPileDimArray() = row.sections;
        EXPECT_FLOAT_EQ(g.GetMinDia(), row.expected);
    }
}

TEST(PileGeometryTest, DeepestToeIsTheRangeBaseOnlyForARangeOfLengths)
{
    // Both depths are set in every row, so a row that reads the wrong one fails.
    struct Row
    {
        const char* note;
        int calcProf;
        float expected;
    };
    for (const Row& row : {Row{"one base depth", 0, 12.5f}, Row{"a range of lengths", 1, 30.0f}}) {
        SCOPED_TRACE(row.note);
        PileGeometry g;
        g.SetPileBaseDepth(12.5f);
        // The top of the range differs from both expected depths, so taking the wrong end of the
        // range fails as well.
        g.SetRangeTop(18.0f);
        g.SetRangeBase(30.0f);
        g.SetCalcProf(row.calcProf);
        EXPECT_EQ(g.GetDeepestToeDepth(), row.expected);
    }
}

TEST(PileGeometryTest, IncrementTypeKeywords)
{
    const PileGeometry g;
    EXPECT_EQ(g.GetLenIncType(PileGeometry::NUM_INC), "NUM_INC");
    EXPECT_EQ(g.GetLenIncType(PileGeometry::INC_SIZE), "INC_SIZE");
    // The value 0 is neither of the two types and reaches the fallback text.
    EXPECT_EQ(g.GetLenIncType(static_cast<PileGeometry::INC_TYPE>(0)), "Unknown Type");
    struct Row
    {
        const char* keyword;
        PileGeometry::INC_TYPE expected;
    };
    // Only the exact upper-case word gives NUM_INC. Lower case and an empty word fall back to
    // INC_SIZE without an error.
    for (const Row& row : {Row{"NUM_INC", PileGeometry::NUM_INC}, Row{"num_inc", PileGeometry::INC_SIZE},
                           Row{"INC_SIZE", PileGeometry::INC_SIZE}, Row{"", PileGeometry::INC_SIZE}}) {
        SCOPED_TRACE(row.keyword);
        EXPECT_EQ(g.MapCStrToIncType(row.keyword), row.expected);
    }
}

} // namespace
