// Tests of version records read from version files and of the record compiled into the binary.
#include "support/VersionBlockDynamic.h"

#include "support/Locator.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using Numbers = Kelm::VersionNumbers;

class VersionBlockDynamicTest : public ::testing::Test
{
protected:
    KelmTest::CKelmTestEnvironment m_Environment;
};

TEST_F(VersionBlockDynamicTest, VersionFileBesideAFile)
{
    const std::string program = m_Environment.path("bin/tool");
    KelmTest::CKelmTestEnvironment::writeFile(program, "not a version file");
    // Spaces around the equals sign are dropped, and the comment line and the line without an
    // equals sign do no harm. Only the first equals sign separates, so Comment yields "a=b".
    KelmTest::CKelmTestEnvironment::writeFile(program + ".version", "# version of tool\n"
                                                                    "FileVersion = 20.0.9.3\n"
                                                                    "ProductVersion=20.1\n"
                                                                    "ProductName=Davo\n"
                                                                    "Comment=a=b\n"
                                                                    "garbage line\n");
    const Kelm::CVersionBlockDynamic block(program);
    ASSERT_TRUE(block.isValid());
    EXPECT_EQ(block.getFileVersion(), (Numbers{20, 0, 9, 3}));
    EXPECT_EQ(block.getProductVersion(), (Numbers{20, 1, 0, 0})) << "missing trailing parts are 0";
    EXPECT_EQ(block.getString("ProductName"), "Davo");
    EXPECT_EQ(block.getString("productname"), "") << "names are case-sensitive";
    EXPECT_EQ(block.getString("Comment"), "a=b");
    EXPECT_EQ(block.getString("ProductVersion"), "20.1");
}

TEST_F(VersionBlockDynamicTest, IdentificationFileIsItsOwnRecord)
{
    const std::string avf = m_Environment.path("application.avf");
    KelmTest::CKelmTestEnvironment::writeFile(avf, "ProductName=Davo\nProductVersion=20.0.0.0\n");
    const Kelm::CVersionBlockDynamic block(avf);
    ASSERT_TRUE(block.isValid());
    EXPECT_EQ(block.getProductVersion(), (Numbers{20, 0, 0, 0}));
}

TEST_F(VersionBlockDynamicTest, FileWithoutRecordIsNotValid)
{
    const std::string program = m_Environment.path("plain");
    KelmTest::CKelmTestEnvironment::writeFile(program, "FileVersion=1.2.3.4\n"); // not named .avf
    for (const std::string& path : {program, m_Environment.path("missing"), std::string()}) {
        SCOPED_TRACE(path);
        const Kelm::CVersionBlockDynamic block(path);
        EXPECT_FALSE(block.isValid());
        // Without a record the version is an empty list, which differs from the four zeros that a
        // malformed number gives.
        EXPECT_TRUE(block.getFileVersion().empty());
        EXPECT_EQ(block.getString("ProductName"), "");
    }
}

TEST_F(VersionBlockDynamicTest, MalformedNumbersAreIgnored)
{
    // A version has at most four parts from 0 to 65535. One bad part discards the whole number:
    // "1..2" gives four zeros and does not keep its leading 1.
    const struct
    {
        const char* text;
        Numbers expected;
    } rows[] = {
        {"FileVersion=1.2.3.4.5", {0, 0, 0, 0}},   {"FileVersion=65536.0.0.0", {0, 0, 0, 0}},
        {"FileVersion=1..2", {0, 0, 0, 0}},        {"FileVersion=-1", {0, 0, 0, 0}},
        {"FileVersion=65535.7", {65535, 7, 0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const Kelm::CVersionBuffer buffer = Kelm::CVersionBase::parseVersionText(row.text);
        EXPECT_EQ(Kelm::CVersionBase::getFileVersion(&buffer), row.expected);
    }
}

TEST(VersionBase, PrereleaseNeedsTheBitInFlagsAndMask)
{
    // The flags count only where the mask has the same bit: 0x2 with mask 0x3F leaves 0x2 and
    // means prerelease, while 2 with mask 0 leaves nothing. Values may be written in decimal or in
    // hexadecimal.
    const struct
    {
        const char* text;
        bool prerelease;
    } rows[] = {
        {"FileFlags=0x2\nFileFlagsMask=0x3F", true},
        {"FileFlags=2\nFileFlagsMask=0", false}, // set in the flags, not in the mask
        {"FileFlags=0\nFileFlagsMask=0x3F", false},
        {"FileFlags=0x1\nFileFlagsMask=0x3F", false}, // debug bit only
        {"FileFlags=0x2", true},                      // default mask covers it
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const Kelm::CVersionBuffer buffer = Kelm::CVersionBase::parseVersionText(row.text);
        EXPECT_EQ(Kelm::CVersionBase::isPrerelease(buffer.m_Fixed), row.prerelease);
    }
}

TEST_F(VersionBlockDynamicTest, RunningModuleUsesTheCompiledRecord)
{
    const Kelm::CVersionBlockDynamic block(Kelm::getLocation(Kelm::LOCATION_FILE_MODULE));
    ASSERT_TRUE(block.isValid());
    EXPECT_EQ(block.getString("CompanyName"), "Tarko");
    EXPECT_EQ(block.getString("ProductName"), "Davo");
    EXPECT_EQ(block.getFileVersion().size(), 4u);
    // Only the first part is fixed here, so the other three can change without breaking the test.
    EXPECT_EQ(block.getFileVersion()[0], 20);
}

} // namespace
