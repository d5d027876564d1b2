// Tables of points: editing, lookups with their range exception, and the record form.
#include "framework/Table.h"

#include "framework/ListSeparator.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using Tarko::Data::CTable;
using Tarko::Data::CTableD;
using Tarko::FileIO::CDataFile;
using Range = Tarko::Util::CRange<float>;
using Point = CTable::Point;

// Points may come in any order, since AddPoint sorts them by x. A repeated or NaN x is refused and
// fails the calling test here, so the lists passed in need distinct x values.
CTable MakeTable(std::initializer_list<Point> points)
{
    CTable table;
    for (const Point& point : points)
        EXPECT_TRUE(table.AddPoint(point));
    return table;
}

// The code and limit of the range exception a lookup throws.
template <class Lookup>
void ExpectRange(Lookup lookup, int code, float limit)
{
    // In the lookups below, code 1 comes with the lower limit, code 0 with the upper limit, and
    // code 3 with limit 0 when there is no single answer. The limit is a float even for a CTableD,
    // whose exception is caught here as CRange<float> too.
    try {
        lookup();
        ADD_FAILURE() << "no range exception";
    } catch (const Range& range) {
        EXPECT_EQ(range.m_Code, code);
        EXPECT_EQ(range.m_Limit, limit);
    }
}

TEST(TableTest, ConstructionAndAssignment)
{
    // The third argument is the number of points the table starts with.
    const CTable table(2, 6, 3);
    ASSERT_EQ(table.GetNumPoints(), 3);
    // An index outside the table gives a NaN point instead of an exception, so callers have to
    // test for NaN.
    EXPECT_TRUE(std::isnan(table.GetPoint(-1).x) && std::isnan(table.GetPoint(-1).y));
    EXPECT_EQ(table.m_OpenBracket, '(');
    EXPECT_EQ(table.m_CloseBracket, ')');
    EXPECT_EQ(table.m_Separator, Tarko::ListSeparator());

    CTable source = MakeTable({{1, 2}});
    source.SetName("curve");
    source.m_Label2 = "label";
    source.m_OpenBracket = '[';
    source.m_Separator = ";";
    CTable assigned;
    assigned = source;
    // Equality leaves out the brackets and the separator: the two tables compare equal although
    // the lines below show that these differ.
    EXPECT_EQ(assigned, source);
    EXPECT_EQ(assigned.m_OpenBracket, '('); // brackets and separator stay
    EXPECT_EQ(assigned.m_Separator, Tarko::ListSeparator());
    const CTable copied(source);
    // Unlike assignment, copy construction and Clone take over the brackets and the separator as
    // well.
    EXPECT_EQ(copied.m_OpenBracket, '[');
    // Clone hands over a new object that the caller owns, so the pointer goes straight into a
    // unique_ptr.
    const std::unique_ptr<CTable> clone(source.Clone());
    EXPECT_EQ(*clone, source);
    EXPECT_EQ(clone->m_Separator, ";");
}

TEST(TableTest, AddPointKeepsAscendingXAndRefusesDuplicates)
{
    // Each y is x + 4, so after sorting, point i must be (i + 1, i + 5). A sort that moved x
    // without its y would fail the loop below.
    CTable table = MakeTable({{1, 5}, {3, 7}, {2, 6}});
    EXPECT_FALSE(table.AddPoint({2, 9}));
    // NaN has no place in an ascending order, so it is refused like a duplicate.
    EXPECT_FALSE(table.AddPoint({std::numeric_limits<float>::quiet_NaN(), 1}));
    ASSERT_EQ(table.GetNumPoints(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table.GetPoint(i), (Point{static_cast<float>(i + 1), static_cast<float>(i + 5)}));
    }
    EXPECT_TRUE(table.AddPoint({0, 0}));
    EXPECT_EQ(table.GetPoint(0).x, 0.0f);
}

TEST(TableTest, GetYInterpolatesAndThrowsOutside)
{
    const CTable table = MakeTable({{1, 10}, {2, 20}, {3, 40}});
    // 2.5 lies halfway between (2, 20) and (3, 40): 20 + 0.5 * 20 = 30.
    EXPECT_FLOAT_EQ(table.GetY(2.5f), 30.0f);
    EXPECT_FLOAT_EQ(table.GetY(1.0f), 10.0f);
    EXPECT_EQ(table.GetY(3.0f), 40.0f); // the last x itself
    // NaN is neither below the first x nor above the last, and the lookup answers 0 without
    // throwing.
    EXPECT_EQ(table.GetY(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    // Below the first x the exception carries that x, 1; above the last it carries 3. Nothing is
    // extrapolated.
    ExpectRange([&] { table.GetY(0.5f); }, 1, 1.0f);
    ExpectRange([&] { table.GetY(3.5f); }, 0, 3.0f);
    const CTable empty;
    // An empty table has no limit to report, so the lookup gives code 1 with the largest float.
    ExpectRange([&] { empty.GetY(1.0f); }, 1, std::numeric_limits<float>::max());
}

TEST(TableTest, ZeroWidthSegmentHasNoSingleAnswer)
{
    // A float table cannot hold x 1 and 1 + 1e-12 apart; a double table can.
    CTableD table;
    ASSERT_TRUE(table.AddPoint({1.0, 5.0}));
    ASSERT_TRUE(table.AddPoint({1.0 + 1e-12, 6.0}));
    // x = 1.0 is exactly the first point, yet the neighbour 1e-12 away makes the segment count as
    // having no width. Its y could be 5 or 6, so the lookup throws code 3 instead of choosing.
    ExpectRange([&] { table.GetY(1.0); }, 3, 0.0f);
}

TEST(TableTest, GetXFindsTheSingleCrossing)
{
    // y climbs from 10 to 20 and falls back, so 15 is met twice, at x = 1.5 and x = 2.5, and GetX
    // refuses with code 3.
    const CTable table = MakeTable({{1, 10}, {2, 20}, {3, 10}});
    ExpectRange([&] { table.GetX(15.0f); }, 3, 0.0f);
    // The peak belongs to both segments but is one x, so it counts as a single crossing.
    EXPECT_EQ(table.GetX(20.0f), 2.0f);
    ExpectRange([&] { table.GetX(5.0f); }, 1, 10.0f);
    ExpectRange([&] { table.GetX(25.0f); }, 0, 20.0f);
    EXPECT_EQ(table.GetX(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    // Where GetX would have to refuse, GetAllXAtY returns each x, here both ends of the curve.
    EXPECT_EQ(table.GetAllXAtY(10.0f), (std::vector<float>{1.0f, 3.0f}));

    const CTable rising = MakeTable({{0, 0}, {4, 8}});
    // 2 is a quarter of the rise from 0 to 8, so x is a quarter of 4.
    EXPECT_FLOAT_EQ(rising.GetX(2.0f), 1.0f);
}

TEST(TableTest, MinimumAndMaximumOfY)
{
    const CTable table = MakeTable({{1, -3}, {2, 8}, {3, 1}});
    EXPECT_EQ(table.GetMinY(), -3.0f);
    EXPECT_EQ(table.GetMaxY(), 8.0f);
    const CTable empty;
    // Unlike the lookups, these throw nothing on an empty table. They return an inverted pair,
    // with the minimum above the maximum.
    EXPECT_EQ(empty.GetMaxY(), std::numeric_limits<float>::min());
    EXPECT_EQ(empty.GetMinY(), std::numeric_limits<float>::max());
    EXPECT_EQ(empty.GetYRange(), std::make_pair(std::numeric_limits<float>::max(), std::numeric_limits<float>::min()));
    EXPECT_TRUE(empty.GetAllXAtY(0.0f).empty());
}

TEST(TableTest, SetPointAndRemovePointsPad)
{
    CTable table = MakeTable({{1, 1}, {2, 2}});
    EXPECT_FALSE(table.SetPoint(-1, {9, 9}));
    // Writing past the end grows the table: index 5 on two points gives six, with indexes 2 to 4
    // filled with (0, 0). SetPoint does not sort, so x now runs 1, 2, 0, 0, 0, 6.
    EXPECT_TRUE(table.SetPoint(5, {6, 6}));
    ASSERT_EQ(table.GetNumPoints(), 6);
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(table.GetPoint(i), (Point{0, 0}));
    EXPECT_EQ(table.GetPoint(5), (Point{6, 6}));
    EXPECT_TRUE(table.SetPoint(0, {-1, -1}));
    EXPECT_EQ(table.GetPoint(0), (Point{-1, -1}));

    CTable two = MakeTable({{1, 1}, {2, 2}});
    // The first argument is the index to start from, and -1 means up to the end. A start beyond
    // the end pads the table up to that index, with NaN points and not the zeros SetPoint uses.
    two.RemovePoints(4, -1);
    ASSERT_EQ(two.GetNumPoints(), 4);
    EXPECT_TRUE(std::isnan(two.GetPoint(2).x) && std::isnan(two.GetPoint(3).y));
    // A count of 0 removes nothing.
    two.RemovePoints(1, 0);
    EXPECT_EQ(two.GetNumPoints(), 4);
    // Removes indexes 1 and 2 of the four points, leaving (1, 1) and the last padded one.
    two.RemovePoints(1, 2);
    ASSERT_EQ(two.GetNumPoints(), 2);
    EXPECT_EQ(two.GetPoint(0), (Point{1, 1}));
    two.RemovePoints(1, -1);
    EXPECT_EQ(two.GetNumPoints(), 1);
}

CTable SampleTable()
{
    // The values span a wide range, from -1e-20f to 1e30f, and most have no exact decimal, so a
    // writer with too few digits would be caught by the bitwise check.
    CTable table = MakeTable({{0, 0}, {0.001f, 150000.5f}, {0.02f, -1e-20f}, {1e30f, 3}});
    table.SetName("Load\nsettlement");
    table.m_XDimension = Tarko::DIMENSION_DISPLACEMENT;
    table.m_YDimension = 987;
    table.m_Label1 = "z";
    // A letter of two bytes in UTF-8, so the labels are also tried with text beyond ASCII.
    table.m_Label3 = "\xC3\xA9";
    return table;
}

TEST(TableTest, RecordRoundTripsInBothForms)
{
    const CTable sample = SampleTable();
    const auto trip = PileTest::RoundTripRecord(sample);
    EXPECT_TRUE(trip.m_PositionalExact);
    EXPECT_EQ(trip.m_Positional, sample);
    EXPECT_EQ(trip.m_Keyed, sample) << trip.m_Json;
    EXPECT_NE(trip.m_Json.find("\"XDimension\":\"Displacement\""), std::string::npos) << trip.m_Json;
    // A float point is keyed in the shortest text of the float, not in the 17 and more digits of
    // the double it widens to (0.0010000000474974513), and reads back as the same float.
    EXPECT_NE(trip.m_Json.find("{\"X\":0.001,\"Y\":150000.5}"), std::string::npos) << trip.m_Json;
    EXPECT_NE(trip.m_Json.find("{\"X\":0.02,\"Y\":-1e-20}"), std::string::npos) << trip.m_Json;
    ASSERT_EQ(trip.m_Keyed.GetNumPoints(), sample.GetNumPoints());
    for (int i = 0; i < sample.GetNumPoints(); ++i) {
        // Compares bit patterns, because == would let a changed sign of zero pass.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(trip.m_Keyed.GetPoint(i).x),
                  std::bit_cast<std::uint32_t>(sample.GetPoint(i).x));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(trip.m_Keyed.GetPoint(i).y),
                  std::bit_cast<std::uint32_t>(sample.GetPoint(i).y));
    }

    // A padded table keeps its NaN points in the positional form.
    CTable padded = sample;
    // Four points become six, the last two NaN. The comparison below therefore relies on table
    // equality counting NaN points as equal.
    padded.RemovePoints(6, -1);
    const auto paddedTrip = PileTest::RoundTripRecord(padded);
    EXPECT_EQ(paddedTrip.m_Positional, padded);
}

TEST(TableTest, OlderRecordVersionsAndTextFiles)
{
    {
        SCOPED_TRACE("version 2: labels, no record end");
        PileTest::PositionalRecord record;
        // The record opens with its own version. A dimension may be stored as a name or as a
        // number in text: "Length" gives DIMENSION_LENGTH and "7" gives DIMENSION_STRESS.
        record.Int(2).String("old").String("Length").String("7").String("a").String("b").String("c").Int(1);
        record.RawFloat(1.5f).RawFloat(2.5f);
        std::size_t leftover = 1;
        // The 0 passed here does not select the layout; the 2 inside the record does.
        const CTable table = record.ReadAs<CTable>(0, &leftover);
        EXPECT_EQ(leftover, 0u);
        EXPECT_EQ(table.Name(), "old");
        EXPECT_EQ(table.m_XDimension, Tarko::DIMENSION_LENGTH);
        EXPECT_EQ(table.m_YDimension, Tarko::DIMENSION_STRESS);
        EXPECT_EQ(table.m_Label3, "c");
        ASSERT_EQ(table.GetNumPoints(), 1);
        EXPECT_EQ(table.GetPoint(0), (Point{1.5f, 2.5f}));
    }
    {
        SCOPED_TRACE("version 1 in a text file: no labels, points as text");
        PileTest::PositionalRecord record;
        record.Int(1).String("text").String("None").String("None").Int(2);
        record.Writer().WriteVsingle2(1, 2);
        record.Writer().WriteVsingle2(3, 4);
        CDataFile in = record.Open();
        // Both settings must be in place before Read, which takes the points as text when the file
        // is not binary.
        in.SetVersionFile(1);
        in.SetBinary(false);
        CTable table;
        table.Read(in);
        EXPECT_EQ(in.File()->Remaining(), 0u);
        ASSERT_EQ(table.GetNumPoints(), 2);
        EXPECT_EQ(table.GetPoint(1), (Point{3, 4}));
    }
}

TEST(TableTest, DamagedRecordsAreRejected)
{
    struct Row
    {
        const char* m_Note;
        std::function<void(PileTest::PositionalRecord&)> m_Build;
        bool m_Binary;
        const char* m_Message;
    };
    // Writes the fields ahead of the point count in the layout with three labels. The damage under
    // test then sits in the version itself or in what a row appends.
    const auto header = [](PileTest::PositionalRecord& r, int version) {
        r.Int(version).String("t").String("None").String("None").String("").String("").String("");
    };
    // The newest version accepted is 4, so 5 is refused. Version 2 is refused in a text file,
    // where version 1 can be read. A null message marks the row whose bytes are cut short below.
    const std::vector<Row> rows = {
        {"version newer than the class", [&](auto& r) { header(r, 5); }, true, "read error (table)"},
        {"version 0", [&](auto& r) { header(r, 0); }, true, "read error (table)"},
        {"version 2 in a text file", [&](auto& r) { header(r, 2); }, false, "read error (table)"},
        {"negative count",
         [&](auto& r) {
             header(r, 4);
             r.Int(-1);
         },
         true, "read error (vector)"},
        {"count beyond the bytes",
         [&](auto& r) {
             header(r, 4);
             r.Int(3).RawFloat(1).RawFloat(2).End();
         },
         true, "read error (vector)"},
        {"point cut short",
         [&](auto& r) {
             header(r, 4);
             r.Int(1).RawFloat(1).RawInt(0).Writer();
         },
         true, nullptr},
        {"missing record end",
         [&](auto& r) {
             header(r, 4);
             r.Int(1).RawFloat(1).RawFloat(2).Int(7).Int(7);
         },
         true, "read error"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        PileTest::PositionalRecord record;
        row.m_Build(record);
        if (row.m_Message == nullptr) {
            // Cut the last raw value in half.
            std::string bytes = record.Bytes();
            bytes.resize(bytes.size() - 2);
            const CDataFile in = CDataFile::OpenPositional(bytes);
            CTable table;
            // Only the exception type is checked here; the row gives no message to compare.
            EXPECT_THROW(table.Read(in), std::runtime_error);
            continue;
        }
        CDataFile in = record.Open();
        // Must come before Read, since the same version can be valid in a binary file and refused
        // in a text file.
        in.SetBinary(row.m_Binary);
        CTable table;
        try {
            table.Read(in);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), row.m_Message);
        }
    }
}

TEST(TableTest, KeyedReadAddsPointsInXOrder)
{
    // The points come out of order on purpose. The first entry with x = 3 wins over the later one,
    // and "<N>" is read as a NaN y, which is allowed while a missing x is not.
    const CDataFile in = CDataFile::ParseJson(
        R"({"TableName": "k", "XDimension": "Length", "Points": [{"X": 3, "Y": 30}, {"X": 1, "Y": "<N>"},
            {"X": 3, "Y": 99}, {"Y": 1}, {"Value": 5}]})");
    // Starts with four points, which the read has to discard: only two may be left afterwards.
    CTable table(0, 0, 4);
    table.Read(in);
    EXPECT_EQ(table.Name(), "k");
    EXPECT_EQ(table.m_XDimension, Tarko::DIMENSION_LENGTH);
    ASSERT_EQ(table.GetNumPoints(), 2); // the repeated x and the points without x are refused
    EXPECT_EQ(table.GetPoint(0).x, 1.0f);
    EXPECT_TRUE(std::isnan(table.GetPoint(0).y));
    EXPECT_EQ(table.GetPoint(1), (Point{3, 30}));
}

TEST(TableTest, KeyedPointsAreHeldToTheTablesPrecision)
{
    // 1e300 is beyond a float: a single-precision table refuses it where a file's values are held
    // to their fields, rather than taking an infinity; a double-precision table takes it as written.
    const std::string text = R"({"TableName": "k", "Points": [{"X": 1, "Y": 1e300}]})";
    CDataFile narrow = CDataFile::ParseJson(text);
    // The rule belongs to the data file and must be set before the table reads from it.
    narrow.SetMemberRules({.m_MisfitRefused = true});
    CTable table(0, 0, 0);
    try {
        table.Read(narrow);
        ADD_FAILURE() << "a single-precision table took 1e300";
    } catch (const std::runtime_error& error) {
        // The message counts records from 1 and names the list, the member and the value, so a
        // user can find the entry in the file.
        EXPECT_EQ(std::string(error.what()), "read error (member): module \"Points\", record 1: the member \"Y\" "
                                             "holds 1e+300, beyond the range of a single-precision number");
    }
    CDataFile wide = CDataFile::ParseJson(text);
    // The same rule is in force here, so only the precision of the table makes the difference.
    wide.SetMemberRules({.m_MisfitRefused = true});
    CTableD tableD(0, 0, 0);
    tableD.Read(wide);
    ASSERT_EQ(tableD.GetNumPoints(), 1);
    EXPECT_EQ(tableD.GetPoint(0).y, 1e300);
}

} // namespace
