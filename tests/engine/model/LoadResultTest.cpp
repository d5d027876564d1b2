// Tests of the capacity result of one level: field order, older versions, uneven lists and both stored forms.
#include "engine/model/LoadResult.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Tarko::FileIO::CDataFile;
using LoadValues = CLoadResult::CValueList;

// Wraps plain numbers as list entries in the given order; an empty argument gives an empty list,
// which the older-version test uses as an expected value.
LoadValues List(std::initializer_list<double> values)
{
    LoadValues list;
    for (double value : values)
        list.emplace_back(value, 0);
    return list;
}

// The 19 leading floats, the 3 negative skin frictions and the 5 factors, by member number.
std::vector<Tarko::Storage<float>*> Floats1To19(CLoadResult& r)
{
    // These are pointers into r, so r must outlive the vector, and writing through them changes r.
    // The sequence is also the positional order: the layout tests walk this vector to build their
    // expected bytes, so reordering it breaks them.
    return {&r.m_Depth,
            &r.m_WallEndBear,
            &r.m_PluggedEndBear,
            &r.m_EndBear,
            &r.m_ExtSF,
            &r.m_ExtSFTension,
            &r.m_IntSF,
            &r.m_IntSFAuto,
            &r.m_UltSF,
            &r.m_UltSFTension,
            &r.m_PlugCap,
            &r.m_UnplugCap,
            &r.m_UnplugCapAuto,
            &r.m_UltimateCap,
            &r.m_UltimateCapTension,
            &r.m_DesignCap,
            &r.m_DesignCapTension,
            &r.m_AllowableCap,
            &r.m_AllowableCapTension};
}

// The 15 per-set lists in declaration order (members 32-46).
std::vector<LoadValues*> PerSetLists(CLoadResult& r)
{
    // The tests address these lists by index range: 0-2 and 3-9 are the groups before the boundary
    // flag, 10-13 the group after it, and 14 the list that follows the Nq* value. Moving an
    // element changes what those ranges select.
    return {&r.IntNegSFSets,       &r.IntNegSFAutoSets, &r.ExtNegSFSets,   &r.IntSFSets,
            &r.IntSFAutoSets,      &r.ExtSFSets,        &r.EndBearTopSets, &r.EndBearSets,
            &r.PlugEndBearTopSets, &r.PlugEndBearSets,  &r.AkSets,         &r.BkSets,
            &r.AlphaTSets,         &r.NqSets,           &r.Nq_starSets};
}

// Every member away from its default; two factor sets.
CLoadResult SampleLoadResult()
{
    CLoadResult r;
    // The step is added before the value is stored, so the first field gets 988.75, the second
    // 1990.0 and the nineteenth 19011.25. The values are distinct, so swapped fields show up, and
    // they are multiples of 0.25 that a float holds exactly.
    float value = -12.5f;
    for (Tarko::Storage<float>* field : Floats1To19(r))
        *field = value += 1001.25f;
    r.SetExtNegSF(-31.5f);
    r.SetIntNegSF(-32.25f);
    r.SetIntNegSFAuto(-33.125f);
    r.SetCriterion(3);
    r.SetCriterionTension(-1);
    r.SetNq(41.5f);
    r.SetAlphaT(0.625f);
    r.SetAk(12.75f);
    r.SetBk(0.375f);
    r.SetNq_star(87.5f);
    r.AtLayerBoundary = true;
    // This has to agree with the two lists in BoltonIterationSets below. Reading takes the count
    // from those lists, so another number here would make the round-trip comparison fail.
    r.NumFactorSets = 2;
    // The first list becomes {0.1, -0.3}, the next {1.8, -5.4}, and so on in steps of 1.7. No two
    // lists are alike, so an entry landing in the wrong list or the wrong set is noticed. A value
    // such as 0.1 has no exact binary form, which also tests that full precision survives storage.
    double entry = 0.1;
    for (LoadValues* list : PerSetLists(r)) {
        *list = List({entry, -entry * 3.0});
        entry += 1.7;
    }
    // The criteria lists hold three and two entries, because they are stored with counts of their
    // own and need not match the number of factor sets.
    r.DesignCapCriteria = List({1.5e6, 2.5e6, 3.25e6});
    r.DesignCapTensionCriteria = List({-4.0e5, 0.1});
    r.BoltonIterations = {{30.0, 18.4}, {31.5, 21.0}, {32.25, 23.5}};
    // The inner lists differ in length, two pairs and one, so a reader that applied one length to
    // both would fail.
    r.BoltonIterationSets = {{{28.0, 14.7}, {29.0, 16.4}}, {{25.0, 10.7}}};
    return r;
}

TEST(LoadResultTest, NewAndEmptiedRecordsHoldTheDefaults)
{
    const CLoadResult fresh;
    EXPECT_EQ(fresh.GetDepth(), 0.0f);
    EXPECT_EQ(fresh.GetCriterion(), 0);
    EXPECT_FALSE(fresh.AtLayerBoundary);
    EXPECT_EQ(fresh.NumFactorSets, 1);
    EXPECT_TRUE(fresh.IntNegSFSets.empty());
    EXPECT_TRUE(fresh.BoltonIterationSets.empty());

    // Emptying starts from the filled sample, so a compared member that Empty() passed over would
    // differ from the fresh record.
    CLoadResult emptied = SampleLoadResult();
    emptied.Empty();
    EXPECT_EQ(emptied, fresh);
    EXPECT_EQ(emptied.m_Depth.GetJsonNameID(), 814) << "emptying keeps the storage names";
    EXPECT_EQ(emptied.m_Nq_star.GetJsonNameID(), 1811);
}

TEST(LoadResultTest, AccessorsReachTheirMembers)
{
    // The setter and getter for the plugged end bearing have differently formed names, yet both
    // must reach m_PluggedEndBear. The direct member checks catch a setter and getter that agree
    // with one another on a wrong member.
    CLoadResult r;
    r.SetPlugEndBear(5.5f);
    EXPECT_EQ(r.GetPluggedEndBear(), 5.5f);
    EXPECT_EQ(r.m_PluggedEndBear, 5.5f);
    r.SetIntSFAuto(7.25f);
    EXPECT_EQ(r.m_IntSFAuto, 7.25f);
    r.SetCriterionTension(2);
    EXPECT_EQ(r.m_CriterionTension, 2);
}

TEST(LoadResultTest, RoundTripsInBothForms)
{
    const CLoadResult sample = SampleLoadResult();
    const auto trip = PileTest::RoundTripRecord(sample, false);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Keyed, sample) << trip.m_Json;
    EXPECT_EQ(trip.m_Keyed.NumFactorSets, 2) << "the keyed form counts the pair lists";
    // The count has no key of its own in the keyed form, so the 2 checked above has to be derived
    // from the two stored pair lists.
    EXPECT_EQ(trip.m_Json.find("NumFactorSets"), std::string::npos);
    EXPECT_NE(trip.m_Json.find("\"NqStarSets\""), std::string::npos) << trip.m_Json;

    const std::unique_ptr<CLoadResult> clone(sample.Clone());
    EXPECT_EQ(*clone, sample);
}

// The version-13 layout written by hand: the per-set lists interleave entry by entry.
TEST(LoadResultTest, PositionalFormInterleavesThePerSetLists)
{
    CLoadResult sample = SampleLoadResult();
    CDataFile written = CDataFile::CreatePositional();
    sample.Write(written);

    PileTest::PositionalRecord expected;
    for (Tarko::Storage<float>* field : Floats1To19(sample))
        expected.Float(*field);
    expected.Int(3).Int(-1);
    expected.Float(-31.5f).Float(-32.25f).Float(-33.125f);
    expected.Float(41.5f).Float(0.625f).Float(12.75f).Float(0.375f);
    const std::vector<LoadValues*> lists = PerSetLists(sample);
    // The set index runs in the outer loop and the list index in the inner one. For lists 0 to 2
    // this gives 0.1, 1.8, 3.5 for the first set, then -0.3, -5.4, -10.5 for the second.
    auto entries = [&](std::size_t first, std::size_t last) {
        for (std::size_t i = 0; i < 2; ++i)
            for (std::size_t k = first; k <= last; ++k)
                expected.Double((*lists[k])[i]);
    };
    // This count is written once and governs the four groups of per-set lists, including the Nq*
    // list near the end, which is not preceded by a count. The flag stands between the second and
    // third groups.
    expected.Int(2);
    entries(0, 2);
    entries(3, 9);
    expected.Word("YES");
    entries(10, 13);
    // Unlike the per-set lists, each criteria list is preceded by its own count and written in one
    // piece.
    expected.Int(3).Double(1.5e6).Double(2.5e6).Double(3.25e6);
    expected.Int(2).Double(-4.0e5).Double(0.1);
    // The Nq* value and its list stand apart from the other factors, after the criteria, matching
    // their arrival in version 12 in the older records below.
    expected.Float(87.5f);
    entries(14, 14);
    expected.Int(3).Double(30.0).Double(18.4).Double(31.5).Double(21.0).Double(32.25).Double(23.5);
    // The nested form is an outer count of 2, then for each inner list its own count, here 2 and
    // 1, followed by its pairs.
    expected.Int(2).Int(2).Double(28.0).Double(14.7).Double(29.0).Double(16.4).Int(1).Double(25.0).Double(10.7);
    EXPECT_EQ(written.Bytes(), expected.Bytes());
}

// A hand-written positional record of the given version, with the fields of SampleLoadResult() that exist
// at that version and two per-set entries.
PileTest::PositionalRecord OldRecordLoadResult(int version)
{
    CLoadResult s = SampleLoadResult();
    PileTest::PositionalRecord record;
    for (Tarko::Storage<float>* field : Floats1To19(s))
        record.Float(*field);
    record.Int(s.GetCriterion()).Int(s.GetCriterionTension());
    // The conditions are cumulative: a record of version 9 also holds what versions 6, 7 and 8
    // introduced. The blocks must stay in this order because the positional form identifies a
    // field by its place alone.
    if (version >= 6)
        record.Float(s.GetExtNegSF()).Float(s.GetIntNegSF()).Float(s.GetIntNegSFAuto());
    if (version >= 7)
        record.Float(s.GetNq()).Float(s.GetAlphaT()).Float(s.GetAk()).Float(s.GetBk());
    const std::vector<LoadValues*> lists = PerSetLists(s);
    auto entries = [&](std::size_t first, std::size_t last) {
        for (std::size_t i = 0; i < 2; ++i)
            for (std::size_t k = first; k <= last; ++k)
                record.Double((*lists[k])[i]);
    };
    if (version >= 8) {
        // The shared count first appears in version 8. The groups added in versions 9, 10 and 12
        // rely on it and write no count of their own.
        record.Int(2);
        entries(0, 2);
    }
    // The flag is spelled "Y" here while the current writer produces "YES", so the reader is also
    // held to accepting the short spelling.
    if (version >= 9) {
        entries(3, 9);
        record.Word("Y");
    }
    if (version >= 10)
        entries(10, 13);
    // One criterion and an explicit zero count for tension: the tension list must come back empty
    // although its count is present.
    if (version >= 11)
        record.Int(1).Double(1.5e6).Int(0);
    if (version >= 12) {
        record.Float(s.GetNq_star());
        entries(14, 14);
    }
    return record;
}

TEST(LoadResultTest, OlderVersionsFillOnlyTheFieldsTheyHold)
{
    // The loop stops at 12 because the version 13 layout is covered by the hand-written bytes and
    // the round trips.
    for (int version = 5; version <= 12; ++version) {
        SCOPED_TRACE(version);
        std::size_t leftover = 99;
        const CLoadResult read = OldRecordLoadResult(version).ReadAs<CLoadResult>(version, &leftover);
        // Nothing left over means the reader consumed as many values as this version holds; a
        // block read under the wrong version condition would upset this or the values below.
        EXPECT_EQ(leftover, 0u);
        const CLoadResult sample = SampleLoadResult();
        // The last of the nineteen floats and the second criterion sit at the end of the leading
        // part, so a shift anywhere before them shows here.
        EXPECT_EQ(read.GetAllowableCapTension(), sample.GetAllowableCapTension());
        EXPECT_EQ(read.GetCriterionTension(), -1);
        EXPECT_EQ(read.GetIntNegSFAuto(), version >= 6 ? -33.125f : 0.0f);
        EXPECT_EQ(read.GetBk(), version >= 7 ? 0.375f : 0.0f);
        EXPECT_EQ(read.IntNegSFSets, version >= 8 ? sample.IntNegSFSets : LoadValues());
        EXPECT_EQ(read.PlugEndBearSets, version >= 9 ? sample.PlugEndBearSets : LoadValues());
        EXPECT_EQ(bool(read.AtLayerBoundary), version >= 9);
        EXPECT_EQ(read.NqSets, version >= 10 ? sample.NqSets : LoadValues());
        EXPECT_EQ(read.DesignCapCriteria.size(), version >= 11 ? 1u : 0u);
        EXPECT_TRUE(read.DesignCapTensionCriteria.empty());
        EXPECT_EQ(read.GetNq_star(), version >= 12 ? 87.5f : 0.0f);
        // Versions 8 to 11 carry a count of 2 but no Nq* entries, so {0.0, 0.0} is expected.
        // Versions 5 to 7 have no count either, which leaves the list empty.
        if (version >= 12)
            EXPECT_EQ(read.Nq_starSets, sample.Nq_starSets);
        else
            EXPECT_EQ(read.Nq_starSets,
                      List(version >= 8 ? std::initializer_list<double>{0.0, 0.0} : std::initializer_list<double>{}))
                << "before version 12 the Nq* list holds one zero per factor set";
        EXPECT_TRUE(read.BoltonIterations.empty());
        EXPECT_TRUE(read.BoltonIterationSets.empty());
        // A new record starts with one factor set, so the 0 shows that reading replaces the
        // default even when the version stores no pair lists.
        EXPECT_EQ(read.NumFactorSets, 0) << "no pair lists before version 13";
    }
}

TEST(LoadResultTest, VersionFiveRecordFillsOnlyTheLeadingMembers)
{
    // Comparing whole records also covers the members a version 5 record lacks: apart from the
    // factor set count, they must still equal those of a new record.
    CLoadResult expected;
    CLoadResult sample = SampleLoadResult();
    std::vector<Tarko::Storage<float>*> from = Floats1To19(sample);
    std::vector<Tarko::Storage<float>*> to = Floats1To19(expected);
    for (std::size_t i = 0; i < from.size(); ++i)
        *to[i] = from[i]->Get();
    expected.SetCriterion(3);
    expected.SetCriterionTension(-1);
    expected.NumFactorSets = 0;
    EXPECT_EQ(OldRecordLoadResult(5).ReadAs<CLoadResult>(5), expected);
}

TEST(LoadResultTest, EmptyPerSetListsWriteCountZeroAndStillTheFlag)
{
    CLoadResult record;
    record.SetDepth(-2.5f);
    record.AtLayerBoundary = true;
    record.SetNq_star(9.0f);
    // With no pair lists the count reads back as 0, so the default of 1 would make the comparisons
    // at the end fail.
    record.NumFactorSets = 0;
    CDataFile written = CDataFile::CreatePositional();
    record.Write(written);

    PileTest::PositionalRecord expected;
    expected.Float(-2.5f);
    // Starts at 1 because the depth, the first of the nineteen floats, has already been added.
    for (int i = 1; i < 19; ++i)
        expected.Float(0.0f);
    expected.Int(0).Int(0);
    // Seven zeros stand for the three negative skin frictions and the four factors that follow
    // them.
    for (int i = 0; i < 7; ++i)
        expected.Float(0.0f);
    // In order: shared count 0 with no entries after it, the flag, two empty criteria lists, the
    // Nq* value with no list entries, and two zero counts for the Bolton lists. The flag and the
    // Nq* value do not depend on the shared count.
    expected.Int(0).Word("YES").Int(0).Int(0).Float(9.0f).Int(0).Int(0);
    EXPECT_EQ(written.Bytes(), expected.Bytes());

    const auto trip = PileTest::RoundTripRecord(record, false);
    EXPECT_TRUE(trip.m_PositionalExact);
    EXPECT_EQ(trip.m_Positional, record);
    EXPECT_EQ(trip.m_Keyed, record);
}

TEST(LoadResultTest, DefaultRecordWritesAndReadsInBothForms)
{
    // One factor set but no pair list: the writer stores the lists it holds, none.
    const CLoadResult fresh;
    const auto trip = PileTest::RoundTripRecord(fresh, false);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    // A default record does not read back equal to itself: its factor set count goes from 1 to 0,
    // in both forms, because no pair lists are held.
    CLoadResult expected;
    expected.NumFactorSets = 0;
    EXPECT_EQ(trip.m_Positional, expected);
    EXPECT_EQ(trip.m_Keyed, expected);
}

TEST(LoadResultTest, UnevenListsWriteWholeGroupsWithNaNForMissingEntries)
{
    CLoadResult record;
    record.IntNegSFSets = List({1.0, 2.0}); // the shared count: 2
    record.ExtNegSFSets = List({3.0});
    record.IntSFSets = List({4.0, 5.0, 6.0}); // a surplus entry is not written
    record.NumFactorSets = 3;                 // more sets than pair lists held
    record.BoltonIterationSets = {{{20.0, 5.0}}};

    // The first list sets the length of the groups. ExtNegSFSets is padded from one entry to two,
    // IntSFSets is cut from three to two, and the reader never sees the original lengths.
    const auto trip = PileTest::RoundTripRecord(record, false);
    ASSERT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    const CLoadResult& read = trip.m_Positional;
    EXPECT_EQ(read.IntNegSFSets, record.IntNegSFSets);
    ASSERT_EQ(read.ExtNegSFSets.size(), 2u);
    EXPECT_EQ(read.ExtNegSFSets[0], 3.0);
    // NaN compares unequal to itself under ordinary rules, so the padding is recognised with
    // isnan.
    EXPECT_TRUE(std::isnan(read.ExtNegSFSets[1].Get()));
    EXPECT_EQ(read.IntSFSets, List({4.0, 5.0}));
    // PerSetLists takes a non-const reference, hence the copy. Lists that were never filled, such
    // as AkSets, also come back with two entries.
    CLoadResult copy = read;
    for (const LoadValues* list : PerSetLists(copy))
        EXPECT_EQ(list->size(), 2u);
    EXPECT_EQ(read.NumFactorSets, 1) << "the count written is that of the pair lists written";
    EXPECT_EQ(read.BoltonIterationSets, record.BoltonIterationSets);

    // The keyed form writes the same whole groups: its lists per factor set are of one length, as a
    // read holds them to be.
    EXPECT_EQ(trip.m_Keyed, read) << trip.m_Json;
}

TEST(LoadResultTest, KeyedReadTakesNumberObjectsSpecialSpellingsAndKeepsMissingLists)
{
    CLoadResult read;
    // The JSON below has no key for this list, so the 7.0 survives only if reading leaves absent
    // arrays alone.
    read.AkSets = List({7.0});
    const CDataFile in = CDataFile::ParseJson(R"({
        "Depth": -4.5, "GoverningCriterion": 2, "AtLayerBoundary": "YES",
        "InternalNegativeSkinFrictionSets": [{"Value": 2.5}, "NaN", "-<I>", 4],
        "BoltonIterations": [{"Value": 30, "Value1": 18.5}],
        "BoltonIterationSets": [{"BoltonIterationsOfSet": [{"Value": 1, "Value1": 2}]}, {}]
    })");
    // The keyed input mixes entry spellings in one array: an object with "Value", the strings
    // "NaN" and "-<I>", and a bare number. They become 2.5, NaN, minus infinity and 4.0, in that
    // order.
    read.Read(in, -1);
    EXPECT_EQ(read.GetDepth(), -4.5f);
    EXPECT_EQ(read.GetCriterion(), 2);
    EXPECT_TRUE(read.AtLayerBoundary);
    ASSERT_EQ(read.IntNegSFSets.size(), 4u);
    EXPECT_EQ(read.IntNegSFSets[0], 2.5);
    EXPECT_TRUE(std::isnan(read.IntNegSFSets[1].Get()));
    EXPECT_EQ(read.IntNegSFSets[2], -INFINITY);
    EXPECT_EQ(read.IntNegSFSets[3], 4.0);
    EXPECT_EQ(read.AkSets, List({7.0})) << "a missing array leaves its list";
    EXPECT_EQ(read.BoltonIterations, (CLoadResult::CBoltonPairs{{30.0, 18.5}}));
    // The second element is an empty object without the inner array. It still yields an empty list
    // that keeps its position, and it counts towards the two factor sets.
    ASSERT_EQ(read.BoltonIterationSets.size(), 2u);
    EXPECT_EQ(read.BoltonIterationSets[0], (CLoadResult::CBoltonPairs{{1.0, 2.0}}));
    EXPECT_TRUE(read.BoltonIterationSets[1].empty());
    EXPECT_EQ(read.NumFactorSets, 2);
}

TEST(LoadResultTest, ImpossibleCountsAreRejected)
{
    // A per-set count, a per-criterion count and a pair-list count that the bytes left cannot hold.
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        PileTest::PositionalRecord record;
        for (int i = 0; i < 19; ++i)
            record.Float(0.0f);
        record.Int(0).Int(0);
        for (int i = 0; i < 7; ++i)
            record.Float(0.0f);
        // In the first case the record ends after the flag, as the count of 100000 must already
        // have stopped the reader.
        record.Int(which == 0 ? 100000 : 0).Word("NO");
        if (which > 0) {
            // A negative count has to be refused just like one that is too large. In the third
            // case these fields are valid zeros, so the reader gets as far as the final count of
            // 50000.
            record.Int(which == 1 ? -1 : 0).Int(0).Float(0.0f).Int(0);
            record.Int(which == 2 ? 50000 : 0);
        }
        try {
            record.ReadAs<CLoadResult>(13);
            // FAIL() returns from the test body, so the remaining cases are not tried once one
            // count has been accepted.
            FAIL() << "no exception";
        } catch (const std::runtime_error& error) {
            // The three kinds of list must report the same text; the comparison is of characters,
            // not of pointers.
            EXPECT_STREQ(error.what(), "read error (vector)");
        }
    }
}

} // namespace
