// CDataFile: fields in both forms, raw values, record and module ends, the file header, damaged input.
#include "framework/DataFile.h"
#include "framework/FiniteNumbersOnly.h"
#include "framework/DataFileBound.h"
#include "framework/DataFileKeyed.h"

#include "framework/ElementReaders.h"
#include "support/PhysicalMemory.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Tarko::Storage;
using Tarko::Data::CKeyParam;
using Tarko::Data::CVersion;
using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFileHeader;
using Tarko::FileIO::ObjectEndErrorTolerantReadEnd;
using Tarko::FileIO::SCOPE_MODULE;

void ExpectReadError(const std::function<void()>& read, const char* message = "read error")
{
    try {
        read();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), message);
    }
}

TEST(DataFileTest, SyntheticPositionalRecordReadsBackBitExact)
{
    const std::string text = "a\nb \xC3\xA9";
    CDataFile out = CDataFile::CreatePositional();
    out.WriteInt(-7);
    out.WriteFloat(0.1f);
    out.WriteDouble(1.0 / 3.0);
    out.WriteString(text);
    out.WriteChar(1);
    out.WriteBool(true, "YES", "NO");
    out.WriteVsingle3(1, 2, 3);
    out.WriteVdouble2(4, 5);
    const float raw = 2.5f;
    EXPECT_TRUE(Tarko::FileIO::WriteFloatToFile(out.File(), &raw));
    const int rawInt = 0x0A0A0A0A; // four line-feed bytes
    EXPECT_TRUE(Tarko::FileIO::WriteIntToFile(out.File(), &rawInt));
    out.WriteInt(9);
    out.WriteEnd(false);

    const CDataFile in = CDataFile::OpenPositional(out.Bytes());
    EXPECT_FALSE(in.IsJson());
    EXPECT_TRUE(in.IsBinary());
    EXPECT_EQ(in.VersionFile(), 2);
    EXPECT_EQ(in.ReadInt(), -7);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(in.ReadFloat(0)), std::bit_cast<std::uint32_t>(0.1f));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(in.ReadDouble(0)), std::bit_cast<std::uint64_t>(1.0 / 3.0));
    EXPECT_EQ(in.ReadString(), text);
    EXPECT_EQ(in.ReadChar(), 1);
    EXPECT_TRUE(in.ReadBool(false, "YES|Y", "NO|N"));
    EXPECT_EQ(in.ReadVsingle3(0), (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(in.ReadVdouble2(0), (std::array<double, 2>{4, 5}));
    float rawBack = 0;
    EXPECT_TRUE(Tarko::FileIO::ReadFloatFromFile(in.File(), &rawBack));
    EXPECT_EQ(rawBack, 2.5f);
    int rawIntBack = 0;
    EXPECT_TRUE(Tarko::FileIO::ReadIntFromFile(in.File(), &rawIntBack));
    EXPECT_EQ(rawIntBack, rawInt);
    EXPECT_EQ(in.ReadInt(), 9);
    in.ReadEnd(false, false);
    EXPECT_EQ(in.File()->Remaining(), 0u);
    EXPECT_FALSE(Tarko::FileIO::ReadIntFromFile(in.File(), &rawIntBack));
}

TEST(DataFileTest, StoragesRoundTripInKeyedFormWithRawWritesIgnored)
{
    Storage<int> count(-7, 1001);
    Storage<float> width(0.1f, 1002, Tarko::DIMENSION_LENGTH);
    Storage<double> third(1.0 / 3.0, 1003);
    Storage<std::string> name("a\nb \xC3\xA9", 1004);
    Storage<bool> flag(true, 1005);
    Storage<double> notANumber(-std::numeric_limits<double>::quiet_NaN(), 1006);
    Storage<float> infinite(-std::numeric_limits<float>::infinity(), 1007);

    CDataFile out = CDataFile::CreateJson();
    out.WriteObjectStart(1000, 0);
    out.WriteInt(count);
    const float raw = 2.5f;
    EXPECT_TRUE(Tarko::FileIO::WriteFloatToFile(out.File(), &raw));
    out.WriteFloat(width);
    const int rawInt = 0x0A0A0A0A;
    EXPECT_TRUE(Tarko::FileIO::WriteIntToFile(out.File(), &rawInt));
    out.WriteDouble(third);
    out.WriteString(name);
    out.WriteBool(flag, "YES", "NO");
    out.WriteDouble(notANumber);
    out.WriteFloat(infinite);
    out.WriteEnd(false);
    out.WriteObjectEnd(0);
    const std::string json = out.Text();

    rapidjson::Document check;
    check.Parse(json.c_str());
    ASSERT_FALSE(check.HasParseError()) << json;

    const CDataFile in = CDataFile::ParseJson(json);
    ASSERT_TRUE(in.SelectCurrentObject(1000));
    Storage<int> countBack(0, 1001);
    Storage<float> widthBack(0, 1002);
    Storage<double> thirdBack(0, 1003);
    Storage<std::string> nameBack("", 1004);
    Storage<bool> flagBack(false, 1005);
    Storage<double> nanBack(0, 1006);
    Storage<float> infBack(0, 1007);
    EXPECT_TRUE(in.ReadInt(countBack));
    EXPECT_TRUE(in.ReadFloat(widthBack));
    EXPECT_TRUE(in.ReadDouble(thirdBack));
    EXPECT_TRUE(in.ReadString(nameBack));
    EXPECT_TRUE(in.ReadBool(flagBack));
    EXPECT_TRUE(in.ReadDouble(nanBack));
    EXPECT_TRUE(in.ReadFloat(infBack));
    EXPECT_EQ(countBack, count);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(widthBack.Get()), std::bit_cast<std::uint32_t>(0.1f));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(thirdBack.Get()), std::bit_cast<std::uint64_t>(1.0 / 3.0));
    EXPECT_EQ(nameBack, name);
    EXPECT_TRUE(flagBack.Get());
    EXPECT_TRUE(std::isnan(nanBack.Get()) && std::signbit(nanBack.Get()));
    EXPECT_EQ(infBack.Get(), -std::numeric_limits<float>::infinity());

    // A file being written has nothing to read.
    Storage<int> nothing(5, 1001);
    EXPECT_FALSE(CDataFile::CreateJson().ReadInt(nothing));
    CKeyParam none;
    EXPECT_FALSE(CDataFile::CreateJson().ReadHeader(none));

    // A missing member leaves the preset and says so.
    Storage<int> missing(42, 1099);
    EXPECT_FALSE(in.ReadInt(missing));
    EXPECT_EQ(missing.Get(), 42);
}

TEST(DataFileTest, KeyedUnnamedValuesAndMemberSpellings)
{
    // Unnamed values in an object are Value, Value1, ...; the decimal text of an id is accepted.
    CDataFile out = CDataFile::CreateJson();
    out.WriteObjectStart(0);
    out.WriteInt(1);
    out.WriteString("two");
    out.WriteVdouble2(3, 4);
    out.WriteObjectEnd();
    out.WriteArrayStart(1364, 0);
    out.WriteDouble(5);
    out.WriteObjectStart(1212, 0); // a name id inside an array is not used
    out.WriteObjectEnd();
    out.WriteArrayEnd();
    const std::string json = out.Text();
    EXPECT_NE(json.find("\"Value1\":\"two\""), std::string::npos) << json;
    // Written compactly: no blank or line end between the tokens (no text here holds one).
    EXPECT_EQ(json.find_first_of(" \n\t"), std::string::npos) << json;

    const CDataFile in = CDataFile::ParseJson(json);
    ASSERT_TRUE(in.SelectCurrentObject(0));
    EXPECT_EQ(in.ReadInt(), 1);
    EXPECT_EQ(in.ReadString(), "two");
    EXPECT_EQ(in.ReadVdouble2(0), (std::array<double, 2>{3, 4}));
    ExpectReadError([&] { in.ReadInt(); });
    in.FinishCurrentObject(true);
    ASSERT_TRUE(in.SelectCurrentArray(1364));
    EXPECT_EQ(in.ReadDouble(0), 5.0);
    EXPECT_TRUE(in.SelectCurrentObject(1212));
    in.FinishCurrentObject(true);
    EXPECT_FALSE(in.SelectCurrentObject(1212));
    in.FinishCurrentArray(true);

    const CDataFile byNumber = CDataFile::ParseJson(R"({"1212": "by id", "Unknown": 1})");
    Storage<std::string> name("", 1212);
    EXPECT_TRUE(byNumber.ReadString(name));
    EXPECT_EQ(name.Get(), "by id");
}

TEST(DataFileTest, KeyedFlagSpellings)
{
    // A number is a flag: any number other than 0 is true (2.5, -1), as stored files read it.
    const CDataFile in = CDataFile::ParseJson(R"({"2001": "YES", "2002": "N", "2003": true, "2004": 0, "2005": 2.5,
                                                  "2006": "maybe", "2007": null, "2009": 1, "2010": -1})");
    struct Row
    {
        Tarko::JsonNameID m_ID;
        bool m_Preset;
        bool m_Expected;
        bool m_Read;
    };
    const Row rows[] = {{2001, false, true, true},   {2002, true, false, true}, {2003, false, true, true},
                        {2004, true, false, true},   {2005, false, true, true}, {2006, true, true, false},
                        {2007, false, false, false}, {2008, true, true, false}, {2009, false, true, true},
                        {2010, false, true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_ID);
        Storage<bool> flag(row.m_Preset, row.m_ID);
        EXPECT_EQ(in.ReadBool(flag), row.m_Read);
        EXPECT_EQ(flag.Get(), row.m_Expected);
    }
}

TEST(DataFileTest, PositionalFlagWordsAndDamagedFields)
{
    CDataFile out = CDataFile::CreatePositional();
    out.WriteBool(true, "Y", "N");
    out.WriteBool(false, "no", "no");
    const CDataFile in = CDataFile::OpenPositional(out.Bytes());
    EXPECT_TRUE(in.ReadBool(false, "YES|Y", "NO|N"));
    EXPECT_FALSE(in.ReadBool(true, "YES|Y", "NO|N"));

    struct Row
    {
        const char* m_Note;
        std::string m_Bytes;
        std::function<void(const CDataFile&)> m_Read;
    };
    const std::vector<Row> rows = {
        {"int with text after it", "12abc\n", [](const CDataFile& f) { f.ReadInt(); }},
        {"int out of range", "99999999999\n", [](const CDataFile& f) { f.ReadInt(); }},
        {"float without line end", "1.5", [](const CDataFile& f) { f.ReadFloat(0); }},
        {"float spelled nan", "nan\n", [](const CDataFile& f) { f.ReadFloat(0); }},
        {"string longer than the file", "100:abc\n", [](const CDataFile& f) { f.ReadString(); }},
        {"string without its line end", "3:abcX", [](const CDataFile& f) { f.ReadString(); }},
        {"string without length", ":abc\n", [](const CDataFile& f) { f.ReadString(); }},
        {"vector with two of three", "1 2\n", [](const CDataFile& f) { f.ReadVsingle3(0); }},
        {"vector with four of three", "1 2 3 4\n", [](const CDataFile& f) { f.ReadVsingle3(0); }},
        {"char code out of range", "300\n", [](const CDataFile& f) { f.ReadChar(); }},
        {"unknown flag word", "MAYBE\n", [](const CDataFile& f) { f.ReadBool(false, "YES|Y", "NO|N"); }},
        {"record end damaged", "EX", [](const CDataFile& f) { f.ReadEnd(false, false); }},
        {"record end missing", "", [](const CDataFile& f) { f.ReadEnd(false, false); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        const CDataFile damaged = CDataFile::OpenPositional(row.m_Bytes);
        ExpectReadError([&] { row.m_Read(damaged); });
    }
}

TEST(DataFileTest, SpecialValuesAreWrittenAsWordsAndReadInEverySpelling)
{
    CDataFile out = CDataFile::CreatePositional();
    out.WriteDouble(std::numeric_limits<double>::quiet_NaN());
    out.WriteFloat(-std::numeric_limits<float>::infinity());
    EXPECT_EQ(out.Bytes(), "NaN\n-Infinity\n");

    const CDataFile in = CDataFile::OpenPositional("1.#QNAN\n-<N>\n<I>\n-1.#INF0\n");
    const double a = in.ReadDouble(0);
    const double b = in.ReadDouble(0);
    EXPECT_TRUE(std::isnan(a) && !std::signbit(a));
    EXPECT_TRUE(std::isnan(b) && std::signbit(b));
    EXPECT_EQ(in.ReadFloat(0), std::numeric_limits<float>::infinity());
    EXPECT_EQ(in.ReadFloat(0), -std::numeric_limits<float>::infinity());
}

TEST(DataFileTest, WhereOnlyFiniteNumbersAreTakenEverySpecialValueIsDamage)
{
    // Every read of a float or a double, plain, as a vector or into a storage.
    const std::function<void(const CDataFile&)> reads[] = {
        [](const CDataFile& in) { in.ReadDouble(); },
        [](const CDataFile& in) { in.ReadFloat(); },
        [](const CDataFile& in) { in.ReadVdouble2(); },
        [](const CDataFile& in) { in.ReadVsingle3(); },
        [](const CDataFile& in) {
            Tarko::Storage<double> value(0.0, 0);
            in.ReadDouble(value);
        },
        [](const CDataFile& in) {
            Tarko::Storage<float> value(0.0f, 0);
            in.ReadFloat(value);
        },
    };
    const std::string lines[] = {"NaN\n", "2 -Infinity\n", "1 2 <I>\n"};
    for (const auto& read : reads) {
        for (const std::string& line : lines) {
            SCOPED_TRACE(line);
            std::string bytes;
            for (int i = 0; i < 3; ++i)
                bytes += line;
            // A vector read of fewer components than the line holds fails for that alone.
            const bool parses = [&] {
                try {
                    read(CDataFile::OpenPositional(bytes));
                    return true;
                } catch (const std::runtime_error&) {
                    return false;
                }
            }();
            if (!parses)
                continue;
            const Tarko::FileIO::CFiniteNumbersOnly finite;
            EXPECT_THROW(read(CDataFile::OpenPositional(bytes)), std::runtime_error);
            {
                const Tarko::FileIO::CFiniteNumbersOnly inner(false);
                EXPECT_NO_THROW(read(CDataFile::OpenPositional(bytes))) << "the innermost scope decides";
            }
            EXPECT_THROW(read(CDataFile::OpenPositional(bytes)), std::runtime_error);
        }
    }
    const Tarko::FileIO::CFiniteNumbersOnly finite;
    EXPECT_EQ(CDataFile::OpenPositional("1e308\n").ReadDouble(), 1e308) << "large but finite";
}

TEST(DataFileTest, ImpossibleCountsAreRejectedBeforeSizing)
{
    const CDataFile in = CDataFile::OpenPositional("1\n2\n3\n");
    using Tarko::FileIO::CheckCount;
    using Tarko::FileIO::ECountRule;
    EXPECT_EQ(CheckCount(in, 3), 3);
    EXPECT_EQ(CheckCount(in, 0), 0);
    ExpectReadError([&] { CheckCount(in, 4); }, "read error (vector)");
    ExpectReadError([&] { CheckCount(in, -1); }, "read error (vector)");
    EXPECT_EQ(CheckCount(in, -1, 2, ECountRule::NON_POSITIVE_KEEPS), -1);
    ExpectReadError([&] { CheckCount(in, 2, 4); }, "read error (vector)");

    std::vector<double> values{7.0};
    ExpectReadError([&] { Tarko::FileIO::ReadFixedArray(values, 1000, in, 1); }, "read error (vector)");
    EXPECT_TRUE(values.empty());
}

TEST(DataFileTest, FixedArrayReaderReadsElementsWithRecordEnds)
{
    CDataFile out = CDataFile::CreatePositional();
    for (double value : {1.5, -2.0}) {
        out.WriteDouble(value);
        out.WriteEnd(true);
    }
    out.WriteString("text");
    out.WriteEnd(true);
    const CDataFile in = CDataFile::OpenPositional(out.Bytes());
    std::vector<double> values{9.0, 9.0, 9.0};
    EXPECT_TRUE(Tarko::FileIO::ReadFixedArray(values, 2, in, 1));
    EXPECT_EQ(values, (std::vector<double>{1.5, -2.0}));
    std::vector<std::string> texts;
    EXPECT_TRUE(Tarko::FileIO::ReadFixedArray(texts, 1, in, 1));
    EXPECT_EQ(texts, std::vector<std::string>{"text"});

    // An element that cannot be read throws instead of leaving the next fields out of place.
    const CDataFile shortFile = CDataFile::OpenPositional("1.5\nE\nX\n");
    ExpectReadError([&] { Tarko::FileIO::ReadFixedArray(values, 2, shortFile, 1); });
}

// One element of the vector reader tests.
struct CPointElement
{
    Storage<double> m_X{0.0, 1760};
    int m_Version = 0;

    CPointElement() = default;
    CPointElement(const CDataFile& file, int version) : m_Version(version) { file.ReadDouble(m_X); }
};

TEST(DataFileTest, KeyedVectorArrayGivesOneRecordPerElementWhateverTheCount)
{
    const CDataFile in = CDataFile::ParseJson(R"({"Points": [{"X": 1}, {"X": 2}, {"1760": 3}]})");
    ASSERT_TRUE(in.SelectCurrentArray(1364));
    for (int count : {0, 1, 3, 100}) {
        SCOPED_TRACE(count);
        std::vector<CPointElement> elements(5);
        Tarko::FileIO::ReadVectorElements(elements, count, in, 7);
        ASSERT_EQ(elements.size(), 3u);
        EXPECT_EQ(elements[2].m_X.Get(), 3.0);
        EXPECT_EQ(elements[0].m_Version, 7);
    }
}

TEST(DataFileTest, PositionalVectorReaderKeepsElementsReadBeforeAFailure)
{
    const CDataFile in = CDataFile::OpenPositional("1\nE\n2\nE\nbad\nE\n");
    std::vector<CPointElement> elements;
    ExpectReadError([&] { Tarko::FileIO::ReadVectorElements(elements, 3, in, 1); });
    EXPECT_EQ(elements.size(), 2u);
}

// ---- record ends ----

TEST(DataFileTest, TolerantEndStepsOverModuleEndOnlyAfterDamage)
{
    {
        SCOPED_TRACE("damaged end followed by a module end");
        const CDataFile in = CDataFile::OpenPositional("#ME\n7\n");
        ObjectEndErrorTolerantReadEnd(in);
        EXPECT_EQ(in.ReadInt(), 7);
    }
    {
        SCOPED_TRACE("damaged end followed by anything else");
        const CDataFile in = CDataFile::OpenPositional("X\n7\n");
        ObjectEndErrorTolerantReadEnd(in);
        // The failed read took the 'X'; the file stands one byte before that, on the 'X' again.
        EXPECT_EQ(in.File()->GetPosition(), 0u);
    }
    {
        SCOPED_TRACE("end mark whose line end is damaged");
        const CDataFile in = CDataFile::OpenPositional("EX7\n");
        ObjectEndErrorTolerantReadEnd(in);
        EXPECT_EQ(in.File()->GetPosition(), 1u);
    }
    {
        SCOPED_TRACE("intact end followed by a module end");
        const CDataFile in = CDataFile::OpenPositional("E\n#ME\n");
        ObjectEndErrorTolerantReadEnd(in);
        EXPECT_EQ(in.File()->GetPosition(), 2u);
        EXPECT_TRUE(in.PeekModuleEnd());
    }
    {
        SCOPED_TRACE("nothing left");
        const CDataFile in = CDataFile::OpenPositional("1\n");
        EXPECT_EQ(in.ReadInt(), 1);
        ObjectEndErrorTolerantReadEnd(in);
        EXPECT_EQ(in.File()->GetPosition(), 2u);
    }
}

TEST(DataFileTest, RecordEndsOfRepairedEarlyFilesMayFollowTwoBlanks)
{
    // Opening writes "  E\n" over the four-byte record ends of early files; module headers keep the
    // byte lengths, so the blanks are read as part of the end. A failed read consumes no more than it
    // would without the blanks rule (the tolerant end steps back one byte).
    struct Row
    {
        const char* m_Note;
        const char* m_Bytes;
        bool m_Read;
        std::size_t m_Position; // of the cursor after the read or the failed read
    };
    const Row rows[] = {
        {"plain end", "E\n7\n", true, 2},
        {"one blank", " E\n7\n", true, 3},
        {"two blanks (the repair)", "  E\n7\n", true, 4},
        {"three blanks", "   E\n", false, 1},
        {"blanks before something else", "  X\n", false, 1},
        {"blanks at the end of the file", "  ", false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        const CDataFile in = CDataFile::OpenPositional(row.m_Bytes);
        if (row.m_Read) {
            in.ReadEnd(false, false);
        } else {
            ExpectReadError([&] { in.ReadEnd(false, false); });
        }
        EXPECT_EQ(in.File()->GetPosition(), row.m_Position);
        if (row.m_Read) {
            EXPECT_EQ(in.ReadInt(), 7);
        }
    }
}

// ---- modules ----

void WriteTwoModules(CDataFile& out)
{
    for (int module = 0; module < 2; ++module) {
        out.WriteHeader(CKeyParam{602001 + module, module == 0 ? "First" : "", 2, CVersion(4 + module, 1)});
        for (int record = 0; record < 2; ++record) {
            out.WriteObjectStart();
            out.WriteInt(Storage<int>(10 * module + record, 1001));
            out.WriteString(Storage<std::string>("#ME\n", 1002)); // a module end inside a text
            out.WriteObjectEnd();
            out.WriteEnd(false);
        }
        out.WriteArrayEnd();
        out.WriteEnd(false);
    }
}

TEST(DataFileTest, TwoModulesReadBackInBothForms)
{
    for (bool json : {false, true}) {
        SCOPED_TRACE(json ? "keyed" : "positional");
        CDataFile out = json ? CDataFile::CreateJson() : CDataFile::CreatePositional();
        WriteTwoModules(out);
        const CDataFile in = json ? CDataFile::ParseJson(out.Text()) : CDataFile::OpenPositional(out.Bytes());
        for (int module = 0; module < 2; ++module) {
            CKeyParam header;
            ASSERT_TRUE(in.ReadHeader(header));
            EXPECT_EQ(header.m_Count, 2);
            if (json) {
                EXPECT_EQ(header.m_Description, module == 0 ? "First" : "602002");
            } else {
                EXPECT_EQ(header.m_Key, 602001 + module);
                EXPECT_EQ(header.m_Description, module == 0 ? "First" : "");
                EXPECT_EQ(header.m_Version, CVersion(4 + module, 1));
            }
            // A keyed module is known by its member name; a description is not a key.
            EXPECT_EQ(header.m_Key, json && module == 0 ? 0 : 602001 + module);
            for (int record = 0; record < 2; ++record) {
                ASSERT_TRUE(in.SelectCurrentObject(0));
                Storage<int> value(-1, 1001);
                Storage<std::string> text("", 1002);
                in.ReadInt(value);
                in.ReadString(text);
                EXPECT_EQ(value.Get(), 10 * module + record);
                EXPECT_EQ(text.Get(), "#ME\n");
                in.FinishCurrentObject(true);
                in.ReadEnd(false, false);
            }
            EXPECT_EQ(in.PeekModuleEnd(), !json);
            EXPECT_TRUE(in.ReadToEnd(SCOPE_MODULE));
        }
        CKeyParam after;
        EXPECT_FALSE(in.ReadHeader(after));
    }
}

TEST(DataFileTest, ReadToEndSkipsAModuleWhoseRecordsAreNotRead)
{
    CDataFile out = CDataFile::CreatePositional();
    WriteTwoModules(out);
    const CDataFile in = CDataFile::OpenPositional(out.Bytes());
    EXPECT_FALSE(in.ReadToEnd(SCOPE_MODULE)); // no module yet
    CKeyParam header;
    ASSERT_TRUE(in.ReadHeader(header));
    EXPECT_EQ(in.ReadInt(), 0); // part of the first record only
    EXPECT_TRUE(in.ReadToEnd(SCOPE_MODULE));
    EXPECT_TRUE(in.ReadToEnd(SCOPE_MODULE)); // already at its end
    ASSERT_TRUE(in.ReadHeader(header));
    EXPECT_EQ(header.m_Key, 602002);
    EXPECT_TRUE(in.ReadToEnd(SCOPE_MODULE));
    EXPECT_FALSE(in.ReadHeader(header));
}

TEST(DataFileTest, TolerantEndMarksModuleEnded)
{
    // A module whose last record lost its end: the tolerant end consumes the module end, and the
    // module-end skip that follows finds nothing more to do.
    CDataFile out = CDataFile::CreatePositional();
    out.WriteHeader(CKeyParam{7, "", 1, CVersion(1, 1)});
    out.WriteInt(5);
    out.WriteEnd(false);
    out.WriteEnd(false);
    std::string bytes(out.Bytes());
    const auto recordEnd = bytes.rfind("E\n#ME\n");
    ASSERT_NE(recordEnd, std::string::npos);
    bytes.erase(recordEnd, 2);
    // The body length in the header now overshoots; ReadToEnd must not rely on it once ended.
    const CDataFile in = CDataFile::OpenPositional(bytes);
    CKeyParam header;
    ASSERT_TRUE(in.ReadHeader(header));
    EXPECT_EQ(in.ReadInt(), 5);
    ObjectEndErrorTolerantReadEnd(in);
    EXPECT_TRUE(in.ReadToEnd(SCOPE_MODULE));
    EXPECT_FALSE(in.ReadHeader(header));
}

TEST(DataFileTest, DamagedModuleHeadersAreRejected)
{
    const char* damaged[] = {
        "#X 1 1 1 1 000000000000\n0:\n",    "#M 1 1 1 000000000000\n0:\n", "#M 1 -1 1 1 000000000000\n0:\n",
        "#M 1 1000 1 1 000000000000\n0:\n", "#M 1 1 1 1 000000000000\n",   "#M 99999999999 1 1 1 0\n0:\n",
    };
    for (const char* bytes : damaged) {
        SCOPED_TRACE(bytes);
        const CDataFile in = CDataFile::OpenPositional(bytes);
        CKeyParam header;
        EXPECT_THROW(in.ReadHeader(header), std::runtime_error);
    }
}

TEST(DataFileTest, FileHeaderRoundTripsAndSetsTheFormat)
{
    const CFileHeader written{"Davo", "20.0.0", 1, false};
    for (bool json : {false, true}) {
        SCOPED_TRACE(json ? "keyed" : "positional");
        CDataFile out = json ? CDataFile::CreateJson() : CDataFile::CreatePositional();
        out.WriteFileHeader(written);
        out.WriteInt(Storage<int>(3, 1001));
        const CDataFile in = json ? CDataFile::ParseJson(out.Text()) : CDataFile::OpenPositional(out.Bytes());
        CFileHeader read;
        in.ReadFileHeader(read);
        EXPECT_EQ(read.m_ProgramName, "Davo");
        EXPECT_EQ(read.m_ProgramVersion, "20.0.0");
        EXPECT_EQ(read.m_VersionFile, 1);
        EXPECT_EQ(in.VersionFile(), 1);
        EXPECT_FALSE(in.IsBinary());
        Storage<int> value(0, 1001);
        in.ReadInt(value);
        EXPECT_EQ(value.Get(), 3);
    }
    const CDataFile bad = CDataFile::OpenPositional("#F 0 1\n0:\n0:\n");
    CFileHeader read;
    EXPECT_THROW(bad.ReadFileHeader(read), std::runtime_error);
}

TEST(DataFileTest, OpensFilesAndRejectsBrokenJson)
{
    const std::string path = ::testing::TempDir() + "datafile_test.pls";
    {
        std::ofstream file(path, std::ios::binary);
        file << "12\n";
    }
    EXPECT_EQ(CDataFile::OpenPositionalFile(path).ReadInt(), 12);
    EXPECT_THROW(CDataFile::OpenPositionalFile(path + ".missing"), std::runtime_error);
    EXPECT_THROW(CDataFile::ParseJson("{\"a\":"), std::runtime_error);
    // Deep nesting is parsed without recursion.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_NO_THROW(CDataFile::ParseJson(deep));
}

// A document's memory is bounded by a few times its text: a compact file of records parses, while
// a text of one-digit elements (eight times its size in values alone) is refused with the reason
// when the document would hold it whole; as a long array, read an element at a time, it is read.
TEST(DataFileTest, JsonWhoseValuesOutgrowItsTextIsRefused)
{
    std::string records = "{\"Layers\":[";
    for (int i = 0; i < 100000; ++i)
        records += std::string(i ? "," : "") + "{\"Name\":\"Stiff clay layer\",\"Top\":" + std::to_string(i) +
                   ",\"Bottom\":-5.5,\"Unit\":18.25}";
    records += "]}";
    EXPECT_NO_THROW(CDataFile::ParseJson(records));

    std::string digits = "[0";
    for (int i = 0; i < 2'000'000; ++i)
        digits += ",0";
    digits += "]";
    try {
        CDataFile::ParseJson(digits, std::numeric_limits<std::size_t>::max());
        ADD_FAILURE() << "a text of one-digit elements was read";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("too many values for a file of its size"), std::string::npos)
            << error.what();
    }
    const CDataFile elementwise = CDataFile::ParseJson(digits);
    std::size_t zeros = 0;
    for (std::size_t index = 0; const rapidjson::Value* element = elementwise.GetRJElement(index); ++index)
        zeros += element->IsInt() && element->GetInt() == 0 ? 1 : 0;
    EXPECT_EQ(zeros, 2'000'001u);
    EXPECT_NO_THROW(elementwise.CheckWhole());
    // The same elements one to a line, as the program writes its arrays, are read.
    std::string lines = "[\n      0";
    for (int i = 0; i < 2'000'000; ++i)
        lines += ",\n      0";
    lines += "\n]";
    EXPECT_NO_THROW(CDataFile::ParseJson(lines));
}

} // namespace

TEST(DataFileTest, AFileOverTheLargestSizeIsRefusedBeforeItIsRead)
{
    KelmTest::CKelmTestEnvironment environment;
    const std::string path = environment.path("huge");
    KelmTest::CKelmTestEnvironment::writeFile(path, "");
    // Sparse: the bound's size without its disk space.
    std::filesystem::resize_file(path, Tarko::FileIO::MaxDataFileBytes() + 1);
    EXPECT_THROW(CDataFile::OpenPositionalFile(path), std::runtime_error);
    EXPECT_THROW(CDataFile::ParseJsonFile(path), std::runtime_error);
}

TEST(DataFileTest, TheLargestFileReadFollowsTheComputersMemory)
{
    // Reading the largest file fits in half of the memory (the settlement analysis's budget), and
    // no computer opens less than the 256 MB earlier versions opened.
    const double half = Kelm::PhysicalMemoryBytes() / 2.0;
    const std::uintmax_t bound = Tarko::FileIO::MaxDataFileBytes();
    EXPECT_GE(bound, std::uintmax_t{256} << 20);
    if (bound > std::uintmax_t{256} << 20) {
        EXPECT_LE(8.0 * static_cast<double>(bound), half);
        EXPECT_GT(8.0 * static_cast<double>(bound + (std::uintmax_t{1} << 20)), half) << "not far below it either";
    }
}

// A keyed file is parsed as it is read, in pieces far smaller than a model's file: it reads as its
// text read whole does, whatever falls across the pieces' bounds, a byte-order mark included, and a
// damaged one is refused with the fault and offset the whole text gives.
TEST(DataFileTest, AKeyedFileReadsAsItsTextReadWhole)
{
    KelmTest::CKelmTestEnvironment environment;
    // About 1.2 MB of numbers and names of every length, so that some straddle every piece's end.
    std::string text = "\xEF\xBB\xBF{\"Records\": [";
    for (int i = 0; i < 40'000; ++i) {
        text += i == 0 ? "" : ",";
        text += "{\"Value\": " + std::to_string(i) + ".0625e-3, \"Value1\": \"" + std::string(i % 23, 'x') + "\"}";
    }
    text += "]}";
    const auto values = [](const CDataFile& file) {
        std::vector<std::pair<double, std::string>> read;
        CKeyParam header;
        while (file.ReadHeader(header)) {
            Tarko::FileIO::ForEachCurrentElement(file, 1'000'000, [&](std::size_t) {
                const double number = file.ReadDouble();
                read.emplace_back(number, file.ReadString());
            });
        }
        return read;
    };
    const std::string path = environment.path("records.json");
    KelmTest::CKelmTestEnvironment::writeFile(path, text);
    const auto whole = values(CDataFile::ParseJson(text));
    ASSERT_EQ(whole.size(), 40'000u);
    EXPECT_EQ(whole[39'999].first, 39999.0625e-3);
    EXPECT_EQ(whole[22].second, std::string(22, 'x'));
    EXPECT_TRUE(values(CDataFile::ParseJsonFile(path)) == whole);

    // Cut short, and a value missing where the damage lies, far into the file and near its start.
    for (const std::string& damaged : {text.substr(0, text.size() - 700'000) + "}", text.substr(0, 600'000) + "}",
                                       std::string("\xEF\xBB\xBF{\"A\": [}")}) {
        KelmTest::CKelmTestEnvironment::writeFile(path, damaged);
        std::string wholeFault;
        try {
            CDataFile::ParseJson(damaged);
        } catch (const std::runtime_error& error) {
            wholeFault = error.what();
        }
        ASSERT_NE(wholeFault.find("at offset"), std::string::npos) << wholeFault;
        try {
            CDataFile::ParseJsonFile(path);
            ADD_FAILURE() << "a damaged file was read";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), wholeFault);
        }
    }
    // The offset counts the file's bytes, the mark's three included: '}' is byte 10.
    try {
        CDataFile::ParseJsonFile(path);
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "read error (json): Invalid value. at offset 10");
    }
}

namespace {

// Everything a reader can take of the value that is current, through the file's own walks: members
// in order, arrays by their count (when `count`) and then element by element (each element taken
// once in order, then the first again, which starts a long array's walk anew).
std::string Dump(const CDataFile& file, bool count = true)
{
    const rapidjson::Value& value = file.GetCurrentRJObject();
    if (value.IsObject()) {
        std::string text = "{";
        for (const auto& member : value.GetObject()) {
            text += std::string(member.name.GetString(), member.name.GetStringLength()) + ":";
            file.SetCurrentRJObject(member.value);
            text += Dump(file, count) + ",";
            file.FinishCurrentObject(true);
        }
        return text + "}";
    }
    // A long array's value is a placeholder: the file says whether a value is an array.
    if (file.SetCurrentRJArray(value)) {
        const std::size_t size = count ? file.GetRJArraySize() : 0;
        std::string text = count ? "[" + std::to_string(size) + ":" : "[";
        std::size_t index = 0;
        for (; const rapidjson::Value* element = file.GetRJElement(index); ++index) {
            file.SetCurrentRJObject(*element);
            text += Dump(file, count) + ",";
            file.FinishCurrentObject(true);
        }
        if (count) {
            EXPECT_EQ(index, size);
        }
        if (const rapidjson::Value* first = file.GetRJElement(0)) {
            file.SetCurrentRJObject(*first);
            text += "first " + Dump(file, count);
            file.FinishCurrentObject(true);
        }
        file.FinishCurrentArray(true);
        return text + "]";
    }
    if (value.IsString())
        return "\"" + std::string(value.GetString(), value.GetStringLength()) + "\"";
    if (value.IsInt64())
        return "i" + std::to_string(value.GetInt64());
    if (value.IsUint64())
        return "u" + std::to_string(value.GetUint64());
    if (value.IsNumber()) {
        // Every bit of the double: the shortest text that reads back as it.
        std::array<char, 32> digits{};
        return std::string(digits.data(),
                           std::to_chars(digits.data(), digits.data() + digits.size(), value.GetDouble()).ptr);
    }
    return value.IsBool() ? (value.GetBool() ? "true" : "false") : "null";
}

// Modules of records, arrays of arrays, strings holding brackets and quotes, empty arrays, an
// element nested deeper than the plain parse keeps track of: a text whose arrays above a few bytes are
// read an element at a time reads as the whole document does.
std::string NestedText()
{
    std::string text = "\xEF\xBB\xBF{\"Header\": [{\"Name\": \"x [y] \\\"z\\\"\"}],\n \"Results\": [";
    for (int i = 0; i < 40; ++i) {
        text += i == 0 ? "" : ", ";
        text += "{\"Increment\": " + std::to_string(i) + ", \"Nodes\": [";
        for (int j = 0; j < i % 7; ++j)
            text += std::string(j == 0 ? "" : ",") + "{\"Level\": " + std::to_string(-0.5 * j) + ", \"Radii\": [" +
                    (j % 2 == 0 ? "" : "1, 2.5, [3]") + "], \"Tag\": \"]}\"}";
        text += "], \"Empty\": [ ], \"Matrix\": [[1, 2], [], [[\"[\", \"\\\\\"]]]}";
    }
    text += "],\n \"Deep\": [";
    for (int i = 0; i < 80; ++i)
        text += "{\"In\": ";
    text += "{\"X\": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]}" + std::string(80, '}');
    text += "],\n \"Numbers\": [1, -2.5, 3e2, true, null, \"four\"]}";
    return text;
}

TEST(DataFileTest, LongArraysReadElementByElementAsTheWholeDocumentReads)
{
    const std::string text = NestedText();
    const CDataFile whole = CDataFile::ParseJson(text, std::numeric_limits<std::size_t>::max());
    const std::string expected = Dump(whole);
    ASSERT_NE(expected.find("\"]}\""), std::string::npos) << expected;
    const std::string compact = CDataFile::ParseJson(text, std::numeric_limits<std::size_t>::max()).Text();
    for (const std::size_t least : {std::size_t{0}, std::size_t{2}, std::size_t{30}, std::size_t{300}, text.size()}) {
        SCOPED_TRACE(least);
        const CDataFile elementwise = CDataFile::ParseJson(text, least);
        EXPECT_EQ(Dump(elementwise), expected);
        EXPECT_NO_THROW(elementwise.CheckWhole());
        // The text written out again is the same, every long array written from its text.
        EXPECT_EQ(CDataFile::ParseJson(text, least).Text(), compact);

        // Modules, the first element of one, and the elements of another read in turn as fields.
        const CDataFile in = CDataFile::ParseJson(text, least);
        CKeyParam header;
        std::vector<std::string> names;
        while (in.ReadHeader(header))
            names.push_back(header.m_Description);
        EXPECT_EQ(names, (std::vector<std::string>{"Header", "Results", "Deep", "Numbers"}));
        const CDataFile records = CDataFile::ParseJson(text, least);
        ASSERT_TRUE(records.ReadHeader(header) && records.ReadHeader(header));
        for (int twice = 0; twice < 2; ++twice) {
            ASSERT_TRUE(records.SetBaseArrayRJItem());
            EXPECT_EQ(records.GetCurrentRJObject()["Increment"].GetInt(), 0);
            records.FinishCurrentObject(true);
        }
        ASSERT_TRUE(records.ReadHeader(header) && records.ReadHeader(header));
        std::vector<double> numbers;
        for (int i = 0; i < 3; ++i)
            numbers.push_back(records.ReadDouble());
        EXPECT_EQ(numbers, (std::vector<double>{1.0, -2.5, 300.0}));
    }
}

// The fault of reading the whole text as one document; empty when it is JSON.
std::string WholeFault(const std::string& text)
{
    try {
        CDataFile::ParseJson(text, std::numeric_limits<std::size_t>::max());
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

// A fault inside a long array is found as its elements are read, with the text and offset a parse
// of the whole text gives, and CheckWhole gives it again; a long array no read walked is checked
// by CheckWhole. An intact file passes.
TEST(DataFileTest, AFaultInALongArrayIsFoundWhenItIsReadAndAgainAtTheEnd)
{
    const std::string records = "[{\"A\": 1}, {\"A\": 2}, {\"A\": 3}]";
    const std::string damaged[] = {
        "{\"R\": [{\"A\": 1}, {\"A\": 2} {\"A\": 3}]}",    // a comma missing between elements
        "{\"R\": [{\"A\": 1}, {\"A\": 2},]}",              // an element missing after a comma
        "{\"R\": [{\"A\": 1}, {\"A\" 2}, {\"A\": 3}]}",    // inside an element
        "{\"R\": [{\"A\": 1}, {\"A\": 2, 7}]}",            // an element cut short
        "{\"R\": [{\"A\": 1}, [{\"A\": 2}, {\"A\": x}]]}", // inside a long array inside one
        "{\"R\": [, {\"A\": 1}, {\"A\": 2}]}",             // a comma before the first element
        "{\"R\": [: {\"A\": 1}, {\"A\": 2}]}",             // a stray colon there
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        const std::string wholeFault = WholeFault(text);
        ASSERT_NE(wholeFault.find("at offset"), std::string::npos);

        const CDataFile walked = CDataFile::ParseJson(text, 12);
        std::string walkFault;
        try {
            Dump(walked);
        } catch (const std::runtime_error& error) {
            walkFault = error.what();
        }
        EXPECT_EQ(walkFault, wholeFault);
        try {
            walked.CheckWhole();
            ADD_FAILURE() << "the fault was forgotten";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), wholeFault);
        }

        const CDataFile unread = CDataFile::ParseJson(text, 12);
        try {
            unread.CheckWhole();
            ADD_FAILURE() << "an array no read walked was not checked";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), wholeFault);
        }
        // Nor is its text written out again as if it were whole.
        EXPECT_THROW(CDataFile::ParseJson(text, 12).Text(), std::runtime_error);
    }
    const CDataFile intact = CDataFile::ParseJson("{\"R\": " + records + "}", 12);
    EXPECT_NO_THROW(Dump(intact));
    EXPECT_NO_THROW(intact.CheckWhole());
}

// A random value of every kind a reader meets, and of kinds the program never writes: blanks of
// every sort, escapes, bytes past ASCII, numbers at and past the limits of the parser and of int64.
std::string RandomJsonValue(std::mt19937& random, int depth)
{
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    static const char* const kBlanks[] = {"", "", "", "", " ", "\t", "\n  ", "\r\n"};
    const auto blank = [&] { return std::string(kBlanks[pick(std::size(kBlanks))]); };
    static const char* const kNumbers[] = {"0",
                                           "-0",
                                           "-0.0",
                                           "12",
                                           "-7",
                                           "3.25",
                                           "1e5",
                                           "1E+05",
                                           "2.5e-07",
                                           "0.0026528413912477898",
                                           "1e99",
                                           "1e100",
                                           "1e308",
                                           "1e400",
                                           "1e-400",
                                           "4.9e-324",
                                           "1.7976931348623157e308",
                                           "18446744073709551615",
                                           "18446744073709551616",
                                           "-9223372036854775808",
                                           "-9223372036854775809",
                                           "123456789012345678901234567890",
                                           "0.12345678901234567890123456789",
                                           "2147483648",
                                           "-2147483649"};
    static const char* const kStrings[] = {"",
                                           "a",
                                           "Level",
                                           "x [y] {z}",
                                           "\\\"q\\\"",
                                           "b\\\\s",
                                           "tab\\t",
                                           "\\u00e9",
                                           "\xC3\xA9t\xC3\xA9",
                                           ",:]",
                                           "LogCurveInUse",
                                           "0"};
    const auto string = [&] { return "\"" + std::string(kStrings[pick(std::size(kStrings))]) + "\""; };
    switch (depth >= 5 ? pick(3) : pick(6)) {
    case 0: return kNumbers[pick(std::size(kNumbers))];
    case 1: return string();
    case 2: return std::array{"true", "false", "null"}[pick(3)];
    // Each piece drawn in a statement of its own: the text is the same whatever order a compiler
    // evaluates the operands of one expression in.
    case 3:
    case 4: {
        std::string text = "{" + blank();
        for (std::size_t i = 0, n = pick(5); i < n; ++i) {
            text += i == 0 ? "" : ",";
            text += blank();
            text += string();
            text += blank();
            text += ":";
            text += blank();
            text += RandomJsonValue(random, depth + 1);
            text += blank();
        }
        return text + "}";
    }
    default: {
        std::string text = "[" + blank();
        for (std::size_t i = 0, n = pick(6); i < n; ++i) {
            text += i == 0 ? "" : ",";
            text += blank();
            text += RandomJsonValue(random, depth + 1);
            text += blank();
        }
        return text + "]";
    }
    }
}

// Random texts, intact and damaged by a byte taken out, put in or changed, read an element at a
// time (arrays of every size long, counted first or walked straight) as the whole document reads
// them: the same values, or the same fault.
TEST(DataFileTest, RandomArraysReadElementByElementAsTheWholeDocumentReads)
{
    std::mt19937 random(20261216);
    const std::string kInserted = ",:[]{}\"\\x0-.e +\t";
    int intact = 0;
    int damaged = 0;
    for (int round = 0; round < 400; ++round) {
        std::string text = "{\"R\": [";
        for (std::size_t i = 0, n = 1 + random() % 8; i < n; ++i)
            text += (i == 0 ? "" : ", ") + RandomJsonValue(random, 1);
        text += "], \"S\": 1}";
        for (int change = 0; change < 4; ++change) {
            std::string variant = text;
            const std::size_t at = random() % variant.size();
            if (change == 1)
                variant.erase(at, 1);
            else if (change == 2)
                variant.insert(at, 1, kInserted[random() % kInserted.size()]);
            else if (change == 3)
                variant[at] = kInserted[random() % kInserted.size()];
            SCOPED_TRACE(variant);
            const std::string wholeFault = WholeFault(variant);
            (wholeFault.empty() ? intact : damaged) += 1;
            for (const std::size_t least : {std::size_t{0}, std::size_t{9}, std::size_t{60}}) {
                for (const bool count : {true, false}) {
                    SCOPED_TRACE(std::to_string(least) + (count ? " counted" : " walked"));
                    std::string fault;
                    std::string read;
                    try {
                        const CDataFile file = CDataFile::ParseJson(variant, least);
                        read = Dump(file, count);
                        file.CheckWhole();
                    } catch (const std::runtime_error& error) {
                        fault = error.what();
                    }
                    if (wholeFault.empty()) {
                        EXPECT_EQ(fault, "");
                        EXPECT_EQ(read,
                                  Dump(CDataFile::ParseJson(variant, std::numeric_limits<std::size_t>::max()), count));
                    } else {
                        EXPECT_EQ(fault, wholeFault);
                    }
                }
            }
        }
    }
    // Both kinds were met often.
    EXPECT_GT(intact, 500);
    EXPECT_GT(damaged, 500);
}

// Long arrays whose elements are large enough to be parsed ahead of the reader by a thread of
// their own (one of them an element of the other), intact and damaged between two elements near the
// start, inside an element, in the middle (inside the inner array) and at the end, read as the whole
// document reads them: the same values, or the same fault. A walk left part way through ends with
// its file.
TEST(DataFileTest, ArraysParsedAheadOfTheReaderReadAsTheWholeDocumentReads)
{
    using Tarko::FileIO::kLongJsonArrayBytes;
    using Tarko::FileIO::kParseAheadBytes;
    std::mt19937 random(20261217);
    // An element: an array of random values that a parse takes, of at least kParseAheadBytes.
    const auto element = [&] {
        std::string text = "[";
        while (text.size() < kParseAheadBytes + 100) {
            std::string value = RandomJsonValue(random, 2);
            if (rapidjson::Document().Parse(value.data(), value.size()).HasParseError())
                continue;
            text += text.size() > 1 ? "," + value : value;
        }
        return text + "]";
    };
    // An array of such elements of at least `bytes`, starting at `offset` of the text; where each
    // element after the first starts (just past its comma).
    const auto array = [&](std::size_t bytes, std::size_t offset, std::vector<std::size_t>& starts) {
        std::string text = "[" + element();
        while (text.size() < bytes) {
            text += ",";
            starts.push_back(offset + text.size());
            text += element();
        }
        return text + "]";
    };
    std::vector<std::size_t> outer;
    std::vector<std::size_t> inner;
    std::string text = "{\"R\": ";
    text += array(kParseAheadBytes * 4, text.size(), outer);
    text.back() = ','; // the outer array goes on
    outer.push_back(text.size());
    text += array(kLongJsonArrayBytes + 1000, text.size(), inner);
    for (int i = 0; i < 3; ++i) {
        text += ", ";
        outer.push_back(text.size());
        text += element();
    }
    text += "], \"S\": 1}";
    ASSERT_EQ(WholeFault(text), "");

    const auto read = [](const std::string& variant, bool count) {
        const CDataFile file = CDataFile::ParseJson(variant);
        std::string values = Dump(file, count);
        file.CheckWhole();
        return values;
    };
    const std::size_t insideAnElement = text.find(',', outer[1] + 1000) + 1;
    for (const bool count : {true, false}) {
        SCOPED_TRACE(count ? "counted" : "walked");
        EXPECT_EQ(read(text, count), Dump(CDataFile::ParseJson(text, std::numeric_limits<std::size_t>::max()), count));
        for (const std::size_t at : {outer[0], insideAnElement, inner[inner.size() / 2], outer.back()}) {
            std::string damaged = text;
            damaged.insert(at, "x");
            SCOPED_TRACE(at);
            const std::string wholeFault = WholeFault(damaged);
            ASSERT_NE(wholeFault, "");
            std::string fault;
            try {
                read(damaged, count);
            } catch (const std::runtime_error& error) {
                fault = error.what();
            }
            EXPECT_EQ(fault, wholeFault);
        }
    }

    // Two elements taken, and the file closed while the thread waits to parse the one after the next.
    const CDataFile file = CDataFile::ParseJson(text);
    file.SetCurrentRJObject(file.GetCurrentRJObject()["R"]);
    ASSERT_TRUE(file.SetCurrentRJArray(file.GetCurrentRJObject()));
    EXPECT_NE(file.GetRJElement(0), nullptr);
    EXPECT_NE(file.GetRJElement(1), nullptr);
}

} // namespace
