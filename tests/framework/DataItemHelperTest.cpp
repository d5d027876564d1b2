// Module elements: the module write, the record loops of both forms, the name lookup and the schema module.
#include "framework/DataItemHelper.h"
#include "framework/ModuleRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tarko::FileIO::CDataFile;

namespace {

constexpr Tarko::JsonNameID kNumberID = 100011; // any named member serves the test

// A module of whole numbers, one record each.
class CNumbers : public DataItemHelper
{
public:
    // The vector is held by reference, so it must outlive this object. Reading appends to the
    // caller's own vector, which is how the tests see what was read.
    explicit CNumbers(std::vector<int>& numbers) : m_Numbers(numbers) {}
    std::string GetDataDescription() const override { return "Numbers"; }
    int GetDataKey() const override { return 4711; }
    int GetNumDataItems() const override { return static_cast<int>(m_Numbers.size()); }
    int GetDataBinary() const override { return 3; }
    // Messages are collected instead of shown, so a test can compare them. The method is const,
    // which is why m_Messages is mutable.
    void DisplayMessageBox(const std::string& text) const override { m_Messages.push_back(text); }
    bool WriteDataElementRecord(CDataFile& file, int record) override
    {
        // Records count from 1, so record 1 is index 0. A negative number throws, which gives the
        // tests a record that fails on demand.
        if (m_Numbers[static_cast<std::size_t>(record - 1)] < 0)
            throw std::runtime_error("cannot write");
        // The end mark follows the closed object. In the positional form the number 4 becomes
        // "4\nE\n", the layout the cursor offsets further down rely on.
        file.WriteObjectStart();
        file.WriteInt(Tarko::Storage<int>(m_Numbers[static_cast<std::size_t>(record - 1)], kNumberID));
        file.WriteObjectEnd();
        file.WriteEnd(false);
        return true;
    }
    bool ReadDataElementRecord(const CDataFile& file, int version) override
    {
        m_Versions.push_back(version);
        Tarko::Storage<int> number(0, kNumberID);
        file.ReadInt(number);
        // The number is appended only once its end mark has been read, so a record that throws on
        // the way adds nothing to the vector.
        file.ReadEnd(false, false);
        m_Numbers.push_back(number);
        return true;
    }

    std::vector<int>& m_Numbers;
    std::vector<int> m_Versions;
    mutable std::vector<std::string> m_Messages;
};

} // namespace

TEST(DataItemHelperTest, ModuleRoundTripsInBothForms)
{
    for (bool json : {false, true}) {
        SCOPED_TRACE(json ? "keyed" : "positional");
        std::vector<int> written{4, 8, 15};
        CDataFile out = json ? CDataFile::CreateJson() : CDataFile::CreatePositional();
        CNumbers writer(written);
        EXPECT_EQ(writer.WriteData(out), 1);
        const CDataFile in = json ? CDataFile::ParseJson(out.Text()) : CDataFile::OpenPositional(out.Bytes());

        // The header has to be read first: it moves the cursor to the records and supplies the
        // count and version that ReadData takes.
        Tarko::Data::CKeyParam header;
        ASSERT_TRUE(in.ReadHeader(header));
        EXPECT_EQ(header.m_Description, "Numbers");
        if (!json) {
            EXPECT_EQ(header.m_Key, 4711);
            EXPECT_EQ(header.m_Count, 3);
            EXPECT_EQ(header.m_Version.m_Major, 3);
        }
        std::vector<int> read;
        CNumbers reader(read);
        EXPECT_EQ(reader.ReadData(in, header.m_Count, header.m_Version.m_Major), 1);
        EXPECT_EQ(read, written);
        // One version is noted per record: the module's own 3 in the positional form, -1 in the
        // keyed form.
        EXPECT_EQ(reader.m_Versions, std::vector<int>(3, json ? -1 : 3));
    }
}

TEST(DataItemHelperTest, NothingToWriteWritesNoHeaderAndAFailureIsReported)
{
    std::vector<int> none;
    CDataFile empty = CDataFile::CreatePositional();
    // With no items WriteData still reports success, but leaves the file without a single byte.
    EXPECT_EQ(CNumbers(none).WriteData(empty), 1);
    EXPECT_TRUE(empty.Bytes().empty());

    // Record 1 is written, then record 2 throws. WriteData turns the exception into a return of 0
    // and one message ending in the module's description.
    std::vector<int> bad{1, -1};
    CDataFile out = CDataFile::CreatePositional();
    CNumbers writer(bad);
    EXPECT_EQ(writer.WriteData(out), 0);
    EXPECT_EQ(writer.m_Messages, std::vector<std::string>{"Error writing data - Numbers"});
}

TEST(DataItemHelperTest, DamagedModulesFailWithoutSizingAnything)
{
    std::vector<int> read;
    CNumbers reader(read);
    // A count far beyond the bytes left, and a damaged record end.
    EXPECT_EQ(reader.ReadData(CDataFile::OpenPositional("5\nE\n"), 2'000'000'000, 1), 0);
    // The number 5 reads well, but X stands where the end mark E belongs, so the call returns 0.
    EXPECT_EQ(reader.ReadData(CDataFile::OpenPositional("5\nX\n"), 1, 1), 0);
    EXPECT_TRUE(reader.m_Messages.empty()) << "a read failure is the caller's to report";
}

TEST(DataItemHelperTest, AModuleIsReadWholeOnlyWhenItsEndFollowsTheRecordsItsHeaderCounts)
{
    using Tarko::FileIO::EModuleRecords;
    std::vector<int> written{4, 8, 15};
    CDataFile out = CDataFile::CreatePositional();
    CNumbers(written).WriteData(out);
    struct Row
    {
        int m_Count; // the records asked for, against the three the module holds
        EModuleRecords m_Outcome;
        // Numbers in the vector after the call, including those read before a failure.
        std::size_t m_Read;
        std::size_t m_Stop; // where the cursor stays, from the body's start: "4\nE\n8\nE\n15\nE\n"
    };
    // Asking for 2 of the 3 records stops after two records of 4 bytes each, at offset 8. Asking
    // for 4 reads all three and then fails for want of a fourth, with three numbers kept. The stop
    // is compared only for LEFT_OVER, so the 0 in the READ and FAILED rows is not checked.
    const Row rows[] = {{3, EModuleRecords::READ, 3, 0},
                        {0, EModuleRecords::LEFT_OVER, 0, 0},
                        {2, EModuleRecords::LEFT_OVER, 2, 8},
                        {4, EModuleRecords::FAILED, 3, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Count);
        // Reading moves the cursor, so each row opens the bytes afresh.
        const CDataFile in = CDataFile::OpenPositional(out.Bytes());
        Tarko::Data::CKeyParam header;
        ASSERT_TRUE(in.ReadHeader(header));
        // Taken between header and records, because the expected stops count from here.
        const std::size_t body = in.File()->GetPosition();
        std::vector<int> read;
        CNumbers reader(read);
        EXPECT_EQ(Tarko::FileIO::ReadModuleRecords(reader, in, row.m_Count, 1), row.m_Outcome);
        EXPECT_EQ(read.size(), row.m_Read);
        if (row.m_Outcome == EModuleRecords::LEFT_OVER) {
            EXPECT_EQ(in.File()->GetPosition(), body + row.m_Stop) << "nothing after the records is consumed";
        }
        if (row.m_Outcome == EModuleRecords::READ) {
            EXPECT_FALSE(in.ReadHeader(header)) << "the module's end was consumed: nothing follows";
        }
    }
}

TEST(DataItemHelperTest, RegistryFindsModulesByDescriptionAndTheSchemaDescribesThem)
{
    std::vector<int> numbers{1, 2};
    Tarko::CQvDocArgs registry;
    // The schema is created while the registry is still empty, yet its output must name "Numbers",
    // so it has to consult the registry when it writes. Being first in the list, it is also the
    // first module in the file.
    registry.GetElements().push_back(std::make_unique<DataHelperJsonSchema>(registry, 1, 0));
    registry.GetElements().push_back(std::make_unique<CNumbers>(numbers));

    const Tarko::Data::CKeyParam found = registry.KeyFromName("Numbers");
    EXPECT_EQ(found.m_Key, 4711);
    EXPECT_EQ(found.m_Version.m_Major, 3);
    EXPECT_EQ(registry.KeyFromName("JSON Schema").m_Key, DataHelperJsonSchema::kKey);
    // The lookup is case-sensitive, and a name that is not found gives key 0.
    EXPECT_EQ(registry.KeyFromName("numbers").m_Key, 0);

    for (bool json : {false, true}) {
        SCOPED_TRACE(json ? "keyed" : "positional");
        CDataFile out = json ? CDataFile::CreateJson() : CDataFile::CreatePositional();
        for (const auto& element : registry.GetElements())
            ASSERT_EQ(element->WriteData(out), 1);
        const std::string written = json ? out.Text() : std::string(out.Bytes());
        if (json) {
            EXPECT_NE(written.find("\"SchemaModuleName\":\"Numbers\""), std::string::npos) << written;
        }
        const CDataFile in = json ? CDataFile::ParseJson(written) : CDataFile::OpenPositional(written);
        Tarko::Data::CKeyParam header;
        ASSERT_TRUE(in.ReadHeader(header));
        EXPECT_EQ(header.m_Description, "JSON Schema");
        // The reader gets an empty registry of its own, apart from the elements that wrote the
        // file.
        Tarko::CQvDocArgs scratch;
        DataHelperJsonSchema reader(scratch, 2, 0);
        // The schema must consume exactly its own records and end, or the header read below would
        // not land on "Numbers".
        EXPECT_EQ(reader.ReadData(in, header.m_Count, 1), 1);
        EXPECT_EQ(reader.GetNumDataItems(), 0) << "a reading schema has nothing to write";
        // The next module follows intact.
        ASSERT_TRUE(in.ReadHeader(header));
        EXPECT_EQ(header.m_Description, "Numbers");
    }
}
