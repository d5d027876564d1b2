// The program's start-up on a display: what each mode makes and shows, the usage keys it records.
#include "app/shell/wx/MainFrame.h"
#include "app/shell/wx/PileApp.h"
#include "app/shell/wx/PileDocManager.h"

#include "app/shell/core/FileCommands.h"
#include "support/Registry.h"
#include "tests/common/ScriptedShellPrompt.h"
#include "tests/common/WindowHarness.h"
#include "tests/support/KelmTestEnvironment.h"

#include <wx/toplevel.h>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

CPileApp& App()
{
    return static_cast<CPileApp&>(*wxTheApp);
}

CCommandLine Parsed(const std::vector<std::string>& args)
{
    CCommandLine line;
    std::string error;
    EXPECT_TRUE(line.Parse(args, error)) << error;
    return line;
}

// A private store with usage recording on, and the application's shut-down after each test.
class PileAppTest : public ::testing::Test
{
protected:
    PileAppTest()
    {
        Kelm::CRegistryKey key;
        EXPECT_TRUE(Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER,
                                          std::string(CPileAppStartup::PROFILE_KEY) + "\\Preferences", key, true));
        EXPECT_TRUE(Kelm::writeRegistryDword(key, "SendErrorReports", 1));
        Kelm::closeRegistryKey(key);
    }

    // Runs the start-up as the program does: the display-free steps, then the windows.
    void Start(const CCommandLine& commandLine)
    {
        m_pStartup = std::make_unique<CPileAppStartup>(commandLine, m_Host);
        ASSERT_EQ(m_pStartup->InitInstance(), CPileAppStartup::OUTCOME_CONTINUE);
        App().Attach(*m_pStartup);
        App().SetPrompt(m_Prompt);
        App().SetProgramStarter([this](const std::vector<std::string>& arguments, std::string&) {
            m_Started.push_back(arguments);
            return true;
        });
        ASSERT_TRUE(App().InitInstance());
        ASSERT_NE(App().GetMainFrame(), nullptr);
    }

    void TearDown() override
    {
        if (!m_pStartup)
            return;
        if (CMainFrame* frame = App().GetMainFrame())
            frame->Destroy();
        WindowTest::PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
        App().ExitInstance();
    }

    KelmTest::CKelmTestEnvironment m_Environment;
    CNoAutomationHost m_Host;
    std::unique_ptr<CPileAppStartup> m_pStartup;
    PileTest::CScriptedShellPrompt m_Prompt;
    std::vector<std::vector<std::string>> m_Started;
};

TEST_F(PileAppTest, AnAutomationStartMakesTheFrameHiddenAndEmpty)
{
    int sockets[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    Start(Parsed({"--automation", "--fd=" + std::to_string(sockets[0])}));
    WindowTest::Pump();
    EXPECT_FALSE(App().GetMainFrame()->IsShown());
    EXPECT_EQ(App().GetDocManager()->GetDocumentsVector().size(), 0u);
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 1u) << "only the frame: no start dialog";
    const std::vector<std::string>& keys = m_pStartup->GetUsageLog().GetKeys();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "feature::COM"), 1);
    ::close(sockets[0]);
    ::close(sockets[1]);
}

TEST_F(PileAppTest, AnInteractiveStartShowsTheFrameAndRecordsTheVersionPlatformAndSystem)
{
    Start(Parsed({}));
    CMainFrame& frame = *App().GetMainFrame();
    ASSERT_TRUE(WindowTest::PumpUntil([&] { return frame.IsShownOnScreen(); }));
    EXPECT_EQ(m_pStartup->GetUsageLog().GetKeys(),
              (std::vector<std::string>{"version::" DAVO_VERSION, "platform::64-bit", "os::Not_determined"}));
    EXPECT_FALSE(m_pStartup->GetState().m_bAutomationServer);
    // The managed centre pane is the documents' notebook.
    EXPECT_TRUE(frame.GetAuiManager().GetPane("documents").IsOk());
    WindowTest::SaveScreenshot(frame, "empty-frame");
}

TEST_F(PileAppTest, TheLastFilePathIsTheNewestRecentFile)
{
    Kelm::CRegistryKey key;
    ASSERT_TRUE(Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER,
                                      std::string(CPileAppStartup::PROFILE_KEY) + "\\Recent File List", key, true));
    ASSERT_TRUE(Kelm::writeRegistryString(key, "File1", "/m/a.pls"));
    Kelm::closeRegistryKey(key);
    Start(Parsed({}));
    EXPECT_EQ(App().GetLastFilePath(), "/m/a.pls");
}

TEST_F(PileAppTest, FileOpenStartsInTheLastFilesFolderAndACancelOpensNothing)
{
    Kelm::CRegistryKey key;
    ASSERT_TRUE(Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER,
                                      std::string(CPileAppStartup::PROFILE_KEY) + "\\Recent File List", key, true));
    ASSERT_TRUE(Kelm::writeRegistryString(key, "File1", "/m/a.pls"));
    Kelm::closeRegistryKey(key);
    Start(Parsed({}));
    App().OnFileOpen();
    ASSERT_EQ(m_Prompt.Choosers().size(), 1u);
    EXPECT_EQ(m_Prompt.Choosers()[0].m_sFolder, "/m");
    EXPECT_EQ(m_Prompt.Choosers()[0].m_sPattern, "*.pls");
    EXPECT_EQ(m_Prompt.Choosers()[0].m_sFilter, FileCommands::OPEN_FILTER);
    EXPECT_EQ(App().GetLastFilePath(), "/m/a.pls");
    EXPECT_TRUE(App().GetDocManager()->GetDocumentsVector().empty());
}

TEST_F(PileAppTest, WithNoModelOpenTheNewInstancePreferenceStillActsHere)
{
    Start(Parsed({}));
    m_pStartup->GetPreferences()->m_bNewInstance = true;
    m_Prompt.ChooseFile("/m/b.pls");
    App().OnFileOpen();
    App().OnFileNew();
    EXPECT_TRUE(m_Started.empty());
    EXPECT_EQ(App().GetLastFilePath(), "/m/b.pls");
    EXPECT_TRUE(m_Prompt.Boxes().empty());
}

} // namespace
