// Tests of the installation identification read from "application.avf".
#include "support/KelmInstallationIdentification.h"

#include "support/Maintenance.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

using KelmTest::CKelmTestEnvironment;

namespace {

// Checks how CIdentification finds and reads application.avf for a given program path, where the
// program's own folder wins over the folder above. The fixture gives each test a fresh temporary
// root with a program at Suite/bin/prog, and the tests place identification files around it. The
// last test goes through the shared object behind getIdentification, which lives from its first
// use until Kelm::terminate, so there the order of calls decides the result.
class IdentificationTest : public ::testing::Test
{
protected:
    CKelmTestEnvironment m_Environment;
    // Members are initialised in the order of their declaration, so m_Environment must stay above
    // this one, which calls its path method.
    const std::string m_sProgram = m_Environment.path("Suite/bin/prog");

    void SetUp() override { CKelmTestEnvironment::writeFile(m_sProgram, "program"); }
};

TEST_F(IdentificationTest, ProgramFolderWinsOverTheFolderAbove)
{
    CKelmTestEnvironment::writeFile(m_Environment.path("Suite/application.avf"),
                                    "ProductName=Above\nProductVersion=19.0.0.0\n");
    CKelmTestEnvironment::writeFile(m_Environment.path("Suite/bin/application.avf"),
                                    "ProductName=Davo\nProductVersion=20.0.0.0\nFileVersion=20.0.9.3\n"
                                    "PrivateBuild=private\nSpecialBuild=special\n");
    const Kelm::Installation::CIdentification identification(m_sProgram);
    ASSERT_TRUE(identification.isValid());
    EXPECT_EQ(identification.getIdentificationFile(), m_Environment.path("Suite/bin/application.avf"));
    EXPECT_EQ(identification.getProductName(), "Davo");
    EXPECT_EQ(identification.getProductVersion(), "20.0.0.0");
    EXPECT_EQ(identification.getVersionLabel(), "20.0");
    EXPECT_EQ(identification.getFileVersion(), (Kelm::VersionNumbers{20, 0, 9, 3}));
    EXPECT_EQ(identification.getPrivateBuild(), "private");
    EXPECT_EQ(identification.getSpecialBuild(), "special");
}

TEST_F(IdentificationTest, FolderAboveWhenTheProgramFolderHasNone)
{
    CKelmTestEnvironment::writeFile(m_Environment.path("Suite/application.avf"),
                                    "ProductName=Above\nProductVersion=19.2.0.0\n");
    const Kelm::Installation::CIdentification identification(m_sProgram);
    ASSERT_TRUE(identification.isValid());
    EXPECT_EQ(identification.getProductName(), "Above");
    EXPECT_EQ(identification.getVersionLabel(), "19.2");
}

TEST_F(IdentificationTest, MissingFileIsNotValid)
{
    const Kelm::Installation::CIdentification identification(m_sProgram);
    EXPECT_FALSE(identification.isValid());
    EXPECT_EQ(identification.getIdentificationFile(), "");
    EXPECT_EQ(identification.getProductName(), "");
    EXPECT_EQ(identification.getVersionLabel(), "");
}

TEST_F(IdentificationTest, SingletonIsMadeOnceAndReleasedAtShutdown)
{
    Kelm::initialise("Davo", Kelm::getOwnModule(), false, true);
    // Beside the test program there is no identification file.
    EXPECT_EQ(Kelm::Installation::getProductName(), "");
    // Written only after the first use, so a new search would find it; that first stays not valid
    // proves there was none.
    CKelmTestEnvironment::writeFile(m_Environment.path("Suite/bin/application.avf"), "ProductName=Davo\n");
    const Kelm::Installation::CIdentification& first = Kelm::Installation::getIdentification(m_sProgram);
    EXPECT_FALSE(first.isValid()) << "later paths are ignored: the first call made it";
    EXPECT_EQ(&Kelm::Installation::getIdentification(""), &first);
    // The shutdown releases the shared object, so first may dangle from here on and is not used
    // again.
    Kelm::terminate();
    Kelm::initialise("Davo", Kelm::getOwnModule(), false, true);
    // After a restart a first call with a path makes a new one.
    EXPECT_TRUE(Kelm::Installation::getIdentification(m_sProgram).isValid());
    EXPECT_EQ(Kelm::Installation::getProductName(), "Davo");
}

} // namespace
