// CDataFileSink: a data file written to a file through the sink, its limit and the system's refusals.
#include "framework/DataFileSink.h"

#include "framework/DataFile.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

namespace {

using Tarko::Data::CKeyParam;
using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CDataFileSink;
using Tarko::FileIO::CDataFileTooLarge;
using Tarko::FileIO::CDataFileWriteError;

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file of several sink buffers: modules of records with every kind of field, the second module
// longer than a buffer, so that its header (whose body length is filled in when it ends) has gone
// to the file before the length is known, and a string longer than a buffer, which goes past it.
void WriteLongFile(CDataFile& file)
{
    file.WriteFileHeader({"Writer", "1.0", 2, true});
    const std::size_t buffer = CDataFileSink::kBufferBytes;
    const int counts[] = {3, static_cast<int>(buffer / 40), 2};
    for (int module = 0; module < 3; ++module) {
        CKeyParam header;
        header.m_Key = 100 + module;
        header.m_Count = counts[module];
        header.m_Description = "Module " + std::to_string(module);
        file.WriteHeader(header);
        for (int record = 0; record < counts[module]; ++record) {
            file.WriteObjectStart(0, Tarko::DIMENSION_NONE);
            file.WriteInt(record);
            file.WriteDouble(record / 7.0);
            file.WriteFloat(static_cast<float>(record) * 0.1f);
            file.WriteVsingle2(1.5f, -2.25f);
            const float raw = static_cast<float>(record);
            Tarko::FileIO::WriteFloatToFile(file.File(), &raw);
            file.WriteObjectEnd();
            file.WriteEnd(false);
        }
        if (module == 2)
            file.WriteString(std::string(buffer + 17, 'x'));
        file.WriteArrayEnd();
        file.WriteEnd(false);
    }
}

class DataFileSinkTest : public ::testing::Test
{
protected:
    // Writes the long file in the form through a sink on a new file with the limit; the file's bytes.
    std::string WriteThroughFile(bool json, std::uintmax_t limit,
                                 const std::function<void(CDataFile&)>& write = WriteLongFile)
    {
        const int descriptor = ::open(m_Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        EXPECT_GE(descriptor, 0);
        const std::unique_ptr<const int, void (*)(const int*)> closed(&descriptor,
                                                                      [](const int* open) { ::close(*open); });
        CDataFileSink sink(descriptor, limit);
        CDataFile file = json ? CDataFile::CreateJson(sink) : CDataFile::CreatePositional(sink);
        write(file);
        file.Finish();
        return Read(m_Path);
    }

    KelmTest::CKelmTestEnvironment m_Environment;
    const std::string m_Path = m_Environment.path("written");
};

} // namespace

TEST_F(DataFileSinkTest, AFileWrittenThroughTheSinkHoldsTheBytesOfTheFileKeptInMemory)
{
    CDataFile positional = CDataFile::CreatePositional();
    WriteLongFile(positional);
    const std::string bytes(positional.Bytes());
    ASSERT_GT(bytes.size(), 2 * CDataFileSink::kBufferBytes);
    EXPECT_EQ(WriteThroughFile(false, bytes.size()), bytes) << "a limit of the file's size lets it through";
    // The positional file read back: the long module's length was filled in after its header had gone.
    const CDataFile reopened = CDataFile::OpenPositionalFile(m_Path);
    Tarko::FileIO::CFileHeader fileHeader;
    reopened.ReadFileHeader(fileHeader);
    CKeyParam header;
    ASSERT_TRUE(reopened.ReadHeader(header));
    ASSERT_TRUE(reopened.ReadToEnd(Tarko::FileIO::SCOPE_MODULE));
    ASSERT_TRUE(reopened.ReadHeader(header));
    EXPECT_EQ(header.m_Key, 101);
    EXPECT_TRUE(reopened.ReadToEnd(Tarko::FileIO::SCOPE_MODULE));

    CDataFile keyed = CDataFile::CreateJson();
    WriteLongFile(keyed);
    const std::string text = keyed.Text();
    ASSERT_GT(text.size(), 2 * CDataFileSink::kBufferBytes);
    EXPECT_EQ(WriteThroughFile(true, text.size()), text);
}

TEST_F(DataFileSinkTest, AWriteThatWouldPassTheLimitIsRefusedWithNothingPastIt)
{
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "keyed" : "positional");
        CDataFile inMemory = json ? CDataFile::CreateJson() : CDataFile::CreatePositional();
        WriteLongFile(inMemory);
        const std::uintmax_t whole = json ? inMemory.Text().size() : inMemory.Bytes().size();
        // One byte short of the whole file, and a limit inside the first buffer.
        for (const std::uintmax_t limit : {whole - 1, std::uintmax_t{1000}}) {
            SCOPED_TRACE(limit);
            try {
                WriteThroughFile(json, limit);
                ADD_FAILURE() << "no refusal";
            } catch (const CDataFileTooLarge& refusal) {
                EXPECT_EQ(refusal.m_Limit, limit);
            }
            EXPECT_LE(Read(m_Path).size(), limit);
        }
    }
    // Once refused, every later write is refused too, so that no file with a hole is ever finished.
    const int descriptor = ::open(m_Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(descriptor, 0);
    CDataFileSink sink(descriptor, 4);
    sink.Append("abc");
    EXPECT_THROW(sink.Append("de"), CDataFileTooLarge);
    EXPECT_THROW(sink.Put('d'), CDataFileTooLarge);
    EXPECT_THROW(sink.Flush(), CDataFileTooLarge);
    ::close(descriptor);
    EXPECT_EQ(Read(m_Path), "");
}

TEST_F(DataFileSinkTest, AWriteTheSystemRefusesThrowsItsErrorNumber)
{
    // The full device takes no byte: the first buffer that goes to it is refused.
    const int descriptor = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (descriptor < 0)
        GTEST_SKIP() << "no /dev/full";
    CDataFileSink sink(descriptor, std::uintmax_t{1} << 40);
    CDataFile file = CDataFile::CreatePositional(sink);
    try {
        WriteLongFile(file);
        file.Finish();
        ADD_FAILURE() << "no refusal";
    } catch (const CDataFileWriteError& error) {
        EXPECT_EQ(error.m_Error, ENOSPC);
    }
    EXPECT_THROW(file.WriteInt(1), CDataFileWriteError);
    ::close(descriptor);
}
