#include "framework/FileText.h"
#include "framework/DataFile.h"
#include "framework/File.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFile;
using Tarko::FileIO::CFileText;
using KelmTest::CKelmTestEnvironment;

// A file's text is its bytes, however it is had: mapped (small, empty, or large enough for its pages
// to be touched ahead of the reader, the text then moved and dropped while the touching may still
// run) or read from a pipe.
TEST(FileTextTest, AFilesTextIsItsBytes)
{
    std::string large(40u << 20, ' ');
    for (std::size_t at = 0; at < large.size(); at += 4093)
        large[at] = static_cast<char>('a' + at % 26);
    const CKelmTestEnvironment environment;
    const std::string path = environment.path("file.pls");
    for (const std::string& bytes : {std::string("12\n3.5\n"), std::string(), large}) {
        SCOPED_TRACE(bytes.size());
        CKelmTestEnvironment::writeFile(path, bytes);
        CFileText text = CFileText::Load(path);
        EXPECT_TRUE(text.View() == bytes);
        const CFileText moved = std::move(text);
        EXPECT_TRUE(moved.View() == bytes);
        EXPECT_TRUE(CFileText::Load(path).View() == bytes); // dropped at once
    }
    int ends[2] = {};
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], "7\n", 2), 2);
    ::close(ends[1]);
    EXPECT_EQ(CFileText::Load("/proc/self/fd/" + std::to_string(ends[0])).View(), "7\n");
    ::close(ends[0]);
    EXPECT_THROW(CFileText::Load(environment.path("missing.pls")), std::runtime_error);
}

// Writing into a file's mapped text changes the text, not the file.
TEST(FileTextTest, AWriteChangesTheTextAndNotTheFile)
{
    const CKelmTestEnvironment environment;
    const std::string path = environment.path("file.pls");
    CKelmTestEnvironment::writeFile(path, "12\n34\n");
    CFile file(CFileText::Load(path));
    ASSERT_TRUE(file.Seek(3, CFile::BEGIN));
    file.Write("56");
    EXPECT_EQ(file.Bytes(), "12\n56\n");
    EXPECT_EQ(CKelmTestEnvironment::readFile(path), "12\n34\n");
    EXPECT_EQ(CDataFile::OpenPositionalFile(path).ReadInt(), 12);
}
