// The field walk and the round-trip helpers on a sample record with every kind of field.
#include "framework/RecordIo.h"

#include "framework/Entity.h"
#include "framework/GeoID.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <limits>
#include <string>
#include <vector>

namespace {

using Tarko::Storage;
using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;

// An element of a record list: one value and a reference.
class CLabelSketch : public Tarko::BaseEntity
{
public:
    // Write passes this number to the writer, so it decides which Since branches of Walk are
    // written. A new field needs a higher number and its own Since guard, or records already
    // stored would be read out of step.
    static int GetVersion() { return 2; }

    Storage<double> m_Level{0.0, 802, Tarko::DIMENSION_LENGTH}; // m
    Tarko::Data::GeoID m_Material;                              // from version 2

    CLabelSketch& Read(const CDataFile& f, int version)
    {
        // Read and Write run the same Walk, so the order of fields cannot differ between the two
        // directions.
        Walk(*this, CFieldReader(f, version));
        return *this;
    }
    void Write(CDataFile& f) const { Walk(*this, CFieldWriter(f, GetVersion())); }
    bool operator==(const CLabelSketch&) const = default;

private:
    // Self is deduced as const when called from Write and non-const from Read, so one body serves
    // both. Io&& lets the reader or writer be passed as a temporary.
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io)
    {
        io.Field(self.m_Level);
        // A label of version 1 ends after its level; reading the reference regardless would take
        // the bytes of whatever follows.
        if (io.Since(2))
            io.Record(self.m_Material, 0);
    }
};

// A record with every kind of field the helpers offer.
class CShaftSketch : public Tarko::NamedEntity
{
public:
    // The numbers are part of the positional form, where a method is stored as its integer: the
    // version 1 record below holds 2 for METHOD_EARTH_PRESSURE. Renumbering would change the
    // meaning of stored records.
    enum METHOD { METHOD_BETA = 1, METHOD_EARTH_PRESSURE = 2 };
    static int GetVersion() { return 3; }

    // 773 is the id of the name in the keyed form, as the member "773" in
    // KeyedMissingMembersKeepDefaults shows.
    CShaftSketch() : NamedEntity(0, "", 773) {}

    Storage<float> m_Width{0.6f, 901, Tarko::DIMENSION_LENGTH};   // m
    Storage<double> m_Radius{10.0, 902, Tarko::DIMENSION_LENGTH}; // m, from version 2
    Storage<int> m_Elements{20, 907};
    Storage<bool> m_Hollow{false, 903};
    Storage<bool> m_Tapered{false, 908};
    Storage<bool> m_Plugged{false, 909};
    Storage<bool> m_Specified{false, 910};
    METHOD m_Method = METHOD_BETA;      // keyword 904
    std::vector<CLabelSketch> m_Labels; // array 905, from version 3
    std::vector<float> m_Factors;       // array 911, elements {912: factor}
    int m_Spare = 0;                    // positional only

    CShaftSketch& Read(const CDataFile& f, int version)
    {
        Walk(*this, CFieldReader(f, version));
        return *this;
    }
    void Write(CDataFile& f) const { Walk(*this, CFieldWriter(f, GetVersion())); }
    bool operator==(const CShaftSketch&) const = default;

    static std::string GetMethod(METHOD method) { return method == METHOD_BETA ? "BETA" : "EARTH_PRESSURE"; }
    // Inverse of GetMethod for its two keywords. Any text other than "BETA", even an empty one,
    // gives METHOD_EARTH_PRESSURE.
    static METHOD MapCStrToMethod(const std::string& keyword)
    {
        return keyword == "BETA" ? METHOD_BETA : METHOD_EARTH_PRESSURE;
    }

private:
    // The order of the calls is the positional layout, so moving a line changes the format. The
    // hand-built records in the tests below follow the same order entry by entry.
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io)
    {
        io.Field(self.SCStrName());
        // The grouping matters to the keyed form only: the positional records below go straight
        // from the name to the width, with no entry for the group.
        io.Object(906, [&] {
            io.Field(self.m_Width);
            if (io.Since(2))
                io.Field(self.m_Radius);
        });
        io.Field(self.m_Elements);
        // The flag helpers differ in how they store a bool. In the hand-built records this one is
        // a word ("Y" or "NO"), while the three after it are given as numbers.
        io.FlagWord(self.m_Hollow);
        io.FlagInt(self.m_Tapered);
        io.FlagInt(self.m_Plugged);
        io.FlagNumber(self.m_Specified);
        // Positional records hold the enum's integer; the keyed form holds the keyword, so both
        // mapping functions are handed over, one for each direction.
        io.Enum(self.m_Method, 904, GetMethod, MapCStrToMethod);
        if (io.Since(3)) {
            // Labels carry a version of their own, apart from the shaft's. In a positional record
            // it stands before the count: ImpossibleListCountIsRejected gives 2, then 1000000.
            io.Records(self.m_Labels, 905, CLabelSketch::GetVersion());
            io.Numbers(self.m_Factors, 911, 912);
        }
        if (!io.IsJson())
            io.Plain(self.m_Spare);
    }
};

// The values differ from the defaults where a lost field would otherwise go unseen, and several
// are hard to carry as text: 0.1f and 1/3 have no exact short decimal, and the name holds a line
// break and quotes.
CShaftSketch SampleRecordIo()
{
    CShaftSketch sample;
    sample.SetName("Shaft\nwith \"quotes\"");
    sample.m_Width = 0.1f;
    sample.m_Radius = 1.0 / 3.0;
    sample.m_Elements = -4;
    sample.m_Hollow = true;
    sample.m_Tapered = true;
    sample.m_Plugged = true;
    sample.m_Specified = true;
    sample.m_Method = CShaftSketch::METHOD_EARTH_PRESSURE;
    CLabelSketch label;
    label.m_Level = -2.5;
    label.m_Material.SetRef(3);
    CLabelSketch unknownLevel;
    // The round-trip test compares whole records with this value inside, so it relies on Storage
    // counting two NaN as equal; plain doubles would never match.
    unknownLevel.m_Level = std::numeric_limits<double>::quiet_NaN();
    sample.m_Labels = {label, unknownLevel, CLabelSketch{}};
    // 1e-30f would vanish in a fixed-point text, and -0.0f checks that the sign of zero is kept.
    sample.m_Factors = {1.25f, 1e-30f, -0.0f};
    return sample;
}

TEST(RecordIoTest, RecordRoundTripsInBothForms)
{
    const CShaftSketch sample = SampleRecordIo();
    const auto trip = PileTest::RoundTripRecord(sample);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);
    // The keyed form has no positional-only field.
    CShaftSketch keyedExpected = sample;
    keyedExpected.m_Spare = 0;
    EXPECT_EQ(trip.m_Keyed, keyedExpected) << trip.m_Json;
    // -0.0f == 0.0f holds, so the comparison above cannot notice a lost sign; signbit can.
    EXPECT_TRUE(std::signbit(trip.m_Keyed.m_Factors[2]));
}

// JSON has no number for NaN, so the unknown level must appear as the string "NaN"; the method
// must appear as its keyword, not as 2.
TEST(RecordIoTest, KeyedFormUsesReadableNamesAndKeywords)
{
    const auto trip = PileTest::RoundTripRecord(SampleRecordIo());
    for (const char* expected : {"\"EARTH_PRESSURE\"", "\"NaN\"", "\"Reference\""}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(trip.m_Json.find(expected), std::string::npos) << trip.m_Json;
    }
}

TEST(RecordIoTest, OldVersionKeepsDefaultsOfLaterFields)
{
    // Version 1: no radius, no lists.
    const PileTest::PositionalRecord v1 = std::move(
        PileTest::PositionalRecord().String("Old").Float(0.75f).Int(12).Word("Y").Int(0).Char(1).Int(1).Int(2).Int(9));
    // Starts at a value other than 0, so the check below fails if ReadAs does not set it.
    std::size_t leftover = 99;
    // At version 1 the walk skips the radius and both lists, so after the method's 2 the next
    // entry, 9, is the spare. One field too many or too few would shift every later value or leave
    // bytes over.
    const CShaftSketch read = v1.ReadAs<CShaftSketch>(1, &leftover);
    EXPECT_EQ(leftover, 0u);
    EXPECT_EQ(read.Name(), "Old");
    EXPECT_EQ(read.m_Width.Get(), 0.75f);
    EXPECT_EQ(read.m_Radius.Get(), 10.0);
    EXPECT_TRUE(read.m_Hollow.Get());
    EXPECT_FALSE(read.m_Tapered.Get());
    EXPECT_TRUE(read.m_Plugged.Get());
    EXPECT_EQ(read.m_Method, CShaftSketch::METHOD_EARTH_PRESSURE);
    EXPECT_TRUE(read.m_Labels.empty());
    EXPECT_EQ(read.m_Spare, 9);
}

TEST(RecordIoTest, KeyedMissingMembersKeepDefaults)
{
    // "BETA" is also the default method, so the result must equal a default shaft that has only
    // its name set.
    const CDataFile in = CDataFile::ParseJson(R"({"773": "Only a name", "904": "BETA"})");
    CShaftSketch read;
    read.Read(in, -1);
    CShaftSketch expected;
    expected.SetName("Only a name");
    EXPECT_EQ(read, expected);
}

TEST(RecordIoTest, ImpossibleListCountIsRejected)
{
    // Version 3 up to the label list, which claims a million elements in a few bytes.
    const PileTest::PositionalRecord record = std::move(PileTest::PositionalRecord()
                                                            .String("x")
                                                            .Float(1)
                                                            .Double(1)
                                                            .Int(1)
                                                            .Word("NO")
                                                            .Int(0)
                                                            .Char(0)
                                                            .Int(0)
                                                            .Int(1)
                                                            .Int(2)
                                                            .Int(1000000));
    try {
        // The shaft fields are all valid, so the walk gets as far as the label list. Its count has
        // to be refused against the few bytes left, before memory for a million labels is
        // requested.
        record.ReadAs<CShaftSketch>(3);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "read error (vector)");
    }
}

// Object lists: a small record kind of their own, (level, text) entries under ids without readable
// names (so the keyed text shows the ids).
using Entry = std::pair<double, std::string>;
using Entries = std::vector<Entry>;
constexpr Tarko::JsonNameID kEntriesID = 950;
constexpr Tarko::JsonNameID kEntryLevelID = 951;
constexpr Tarko::JsonNameID kEntryTextID = 952;
// With this form each entry is closed by an end mark in the positional text, seen as the "E" lines
// in the expected bytes below.
constexpr Tarko::FileIO::CObjectListForm kEndedEntries{.m_End = Tarko::FileIO::EElementEnd::ELEMENT};

// Generic in both parameters, so the same walk writes const entries and fills mutable ones. It
// returns nothing, so it cannot turn an entry down, unlike the walk named complete further below.
constexpr auto kEntryFields = [](const auto& io, auto& entry) {
    io.Named(entry.first, kEntryLevelID);
    io.Named(entry.second, kEntryTextID);
};

TEST(RecordIoTest, ObjectListWritesCountAndFieldsOrAnArrayOfObjects)
{
    const Entries entries{{1.5, "a"}, {-2.0, "b c"}};
    CDataFile positional = CDataFile::CreatePositional();
    CFieldWriter(positional, 1).ObjectList(entries, kEntriesID, kEntryFields, kEndedEntries);
    // The count 2 comes first, then for each entry the level, the text with its length in front,
    // and the end mark. "b c" has three characters with its space, hence 3:b c.
    EXPECT_EQ(positional.Bytes(), "2\n1.5\n1:a\nE\n-2\n3:b c\nE\n");

    CDataFile keyed = CDataFile::CreateJson();
    CFieldWriter(keyed, 1).ObjectList(entries, kEntriesID, kEntryFields, kEndedEntries);
    const CDataFile in = CDataFile::ParseJson(keyed.Text());
    EXPECT_EQ(in.GetCurrentRJObject()["950"][1]["952"].GetString(), std::string("b c")) << keyed.Text();

    const CDataFile reopened = CDataFile::OpenPositional(positional.Bytes());
    for (const CDataFile* source : {&reopened, &in}) {
        SCOPED_TRACE(source->IsJson() ? "keyed" : "positional");
        // Starts with an entry that is in neither source, so appending instead of replacing would
        // show.
        Entries read{{9.0, "held"}};
        CFieldReader(*source, 1).ObjectList(read, kEntriesID, kEntryFields, kEndedEntries);
        EXPECT_EQ(read, entries);
    }
}

TEST(RecordIoTest, KeyedObjectListReplacesOnlyWhenPresentAndSkipsWhatTheWalkRefuses)
{
    // Entries start as fresh; an element walk answering false leaves its entry out.
    const auto complete = [](const CFieldReader& io, Entry& entry) {
        // && stops at the first missing member. {"951": 2} gets its level but has no text, so the
        // walk answers false and the entry is dropped.
        return io.Named(entry.first, kEntryLevelID) && io.Named(entry.second, kEntryTextID);
    };
    const Entries held{{9.0, "held"}};
    struct Row
    {
        const char* note;
        const char* json;
        Entries expected;
    };
    // A missing array and an empty one differ: the first leaves the list alone, the second clears
    // it. In the last row "952" stands before "951", since members are found by id and not by
    // position.
    const Row rows[] = {
        {"missing array leaves the list", R"({"1": []})", held},
        {"empty array empties it", R"({"950": []})", {}},
        {"incomplete and non-object elements are left out",
         R"({"950": [{"951": 1, "952": "x"}, {"951": 2}, 7, {"952": "y", "951": "Infinity"}]})",
         {{1.0, "x"}, {std::numeric_limits<double>::infinity(), "y"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        Entries read = held;
        CFieldReader(CDataFile::ParseJson(row.json), -1)
            .ObjectList(read, kEntriesID, complete, {}, Entry{0.5, "fresh"});
        EXPECT_EQ(read, row.expected);
    }
    Entries read;
    CFieldReader(CDataFile::ParseJson(R"({"950": [{"951": 3}]})"), -1)
        .ObjectList(read, kEntriesID, kEntryFields, {}, Entry{0.5, "fresh"});
    // This walk returns nothing, so the entry without a text stays: 3 replaces 0.5, and "fresh"
    // remains from the starting entry.
    EXPECT_EQ(read, (Entries{{3.0, "fresh"}})) << "a missing member keeps the fresh value";
}

TEST(RecordIoTest, PositionalObjectListChecksItsCountBeforeSizing)
{
    using Tarko::FileIO::CObjectListForm;
    using Tarko::FileIO::ECountRule;
    const Entries held{{9.0, "held"}};
    struct Row
    {
        const char* note;
        int count;
        CObjectListForm form;
        bool throws;
        Entries expected;
    };
    // Each record holds one entry after its count, "4" and "1:d" with their line ends, 6 bytes in
    // all. At 8 bytes an entry a count of 2 needs 16, so it is refused although the number itself
    // is small.
    const Row rows[] = {
        {"negative count", -1, {}, true, {}},
        {"more than the bytes left hold", 1000, {}, true, {}},
        {"more than the bytes left hold at 8 bytes an entry", 2, {.m_MinElementBytes = 8}, true, {}},
        {"zero empties", 0, {}, false, {}},
        {"zero keeps under NON_POSITIVE_KEEPS", 0, {.m_CountRule = ECountRule::NON_POSITIVE_KEEPS}, false, held},
        {"negative keeps under NON_POSITIVE_KEEPS", -5, {.m_CountRule = ECountRule::NON_POSITIVE_KEEPS}, false, held},
        {"one entry", 1, {}, false, {{4.0, "d"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        const PileTest::PositionalRecord record =
            std::move(PileTest::PositionalRecord().Int(row.count).Double(4.0).String("d"));
        const CDataFile in = record.Open();
        Entries read = held;
        try {
            CFieldReader(in, 1).ObjectList(read, kEntriesID, kEntryFields, row.form);
            EXPECT_FALSE(row.throws) << "no exception";
            EXPECT_EQ(read, row.expected);
        } catch (const std::runtime_error& error) {
            EXPECT_TRUE(row.throws) << error.what();
            EXPECT_STREQ(error.what(), "read error (vector)");
            // The exception must leave the caller's list as it was, so the count has to be tested
            // before the list is cleared or resized.
            EXPECT_EQ(read, held) << "nothing sized before the check";
        }
    }

    // A count held elsewhere (a module header): neither written nor read, but checked the same way.
    CDataFile out = CDataFile::CreatePositional();
    CFieldWriter(out, 1).ObjectList(Entries{{4.0, "d"}}, kEntriesID, kEntryFields, {.m_Count = 1});
    EXPECT_EQ(out.Bytes(), "4\n1:d\n");
    Entries read;
    CFieldReader(CDataFile::OpenPositional(out.Bytes()), 1).ObjectList(read, kEntriesID, kEntryFields, {.m_Count = 1});
    EXPECT_EQ(read, (Entries{{4.0, "d"}}));
    // The same 6 bytes cannot hold 100 entries, so a count supplied by the caller is refused just
    // as one read from the record.
    EXPECT_THROW(CFieldReader(CDataFile::OpenPositional(out.Bytes()), 1)
                     .ObjectList(read, kEntriesID, kEntryFields, {.m_Count = 100}),
                 std::runtime_error);
}

} // namespace
