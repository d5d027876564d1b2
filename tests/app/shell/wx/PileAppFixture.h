// Test fixture of the window tests: the program's start-up on the test's display, with a private store, a scripted prompt and recorded program starts.
#pragma once

#include "app/document/PileDoc.h"
#include "app/shell/wx/GeoTipDlg.h"
#include "app/shell/wx/MainFrame.h"
#include "app/shell/wx/PileApp.h"
#include "app/shell/wx/PileDocManager.h"

#include "support/Registry.h"
#include "tests/common/ScriptedShellPrompt.h"
#include "tests/common/WindowHarness.h"
#include "tests/support/KelmTestEnvironment.h"

#include <wx/toplevel.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace PileWindowTest {

inline CPileApp& App() { return static_cast<CPileApp&>(*wxTheApp); }

inline CCommandLine Parsed(const std::vector<std::string>& args)
{
    CCommandLine line;
    std::string error;
    EXPECT_TRUE(line.Parse(args, error)) << error;
    return line;
}

// The start dialog while it is shown; null when it is not.
inline GeoTipDlg* FindStartDialog()
{
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* dialog = dynamic_cast<GeoTipDlg*>(window))
            return dialog;
    }
    return nullptr;
}

// Usage recording on and the start dialog off in a private store (tests of the dialog switch it
// on); the application's shut-down after each test.
class PileAppFixture : public ::testing::Test
{
protected:
    PileAppFixture()
    {
        SetPreference("SendErrorReports", 1);
        SetPreference("ShowStartDialog", 0);
    }

    void TearDown() override { Stop(); }

    static void SetPreference(const std::string& name, std::uint32_t value)
    {
        Kelm::CRegistryKey key;
        EXPECT_TRUE(Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER,
                                          std::string(CPileAppStartup::kProfileKey) + "\\Preferences", key, true));
        EXPECT_TRUE(Kelm::writeRegistryDword(key, name, value));
        Kelm::closeRegistryKey(key);
    }

    static Tarko::Data::CPrefData StoredPreferences()
    {
        Tarko::Data::CPrefData preferences;
        preferences.RestoreFromRegistry(CPileAppStartup::kProfileKey);
        return preferences;
    }

    static void SetRecentFiles(const std::vector<std::string>& paths)
    {
        Kelm::CRegistryKey key;
        ASSERT_TRUE(Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER,
                                          std::string(CPileAppStartup::kProfileKey) + "\\Recent File List", key, true));
        for (std::size_t i = 0; i < paths.size(); ++i)
            ASSERT_TRUE(Kelm::writeRegistryString(key, "File" + std::to_string(i + 1), paths[i]));
        Kelm::closeRegistryKey(key);
    }

    // Acts on the start dialog once it is on the screen; the answer is the button that ends it.
    // Only for starts that show the dialog: the action waits for it (and fails after the time-out).
    void WhenStartDialogShows(std::function<int(GeoTipDlg&)> act)
    {
        wxTheApp->CallAfter([this, act] {
            GeoTipDlg* dialog = nullptr;
            if (!WindowTest::PumpUntil([&] { return (dialog = FindStartDialog()) && dialog->IsShownOnScreen(); }))
                return;
            ++m_nStartDialogs;
            dialog->EndModal(act(*dialog));
        });
    }

    // Runs the start-up as the program does: the display-free steps, then the windows; started:
    // what the windows' steps are to answer.
    void Start(const CCommandLine& commandLine, bool started = true)
    {
        m_pStartup = std::make_unique<CPileAppStartup>(commandLine, m_Host);
        ASSERT_EQ(m_pStartup->InitInstance(), CPileAppStartup::OUTCOME_CONTINUE);
        App().Attach(*m_pStartup);
        App().SetPrompt(m_Prompt);
        App().SetProgramStarter([this](const std::vector<std::string>& arguments, std::string& error) {
            m_Started.push_back(arguments);
            error = m_bStartFails ? "refused" : "";
            return !m_bStartFails;
        });
        ASSERT_EQ(App().InitInstance(), started);
        ASSERT_NE(App().GetMainFrame(), nullptr);
    }

    // Closes every model without a question, then the frame, then the shut-down steps.
    void Stop()
    {
        if (!m_pStartup)
            return;
        if (CPileDocManager* manager = App().GetDocManager()) {
            for (wxDocument* document : manager->GetDocumentsVector())
                document->Modify(false);
            manager->CloseDocuments(true);
        }
        if (CMainFrame* frame = App().GetMainFrame())
            frame->Destroy();
        WindowTest::PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
        App().ExitInstance();
        m_pStartup.reset();
    }

    // A model saved by the document itself, so that opening it reads a file of this program.
    std::string SavedModel(const std::string& name)
    {
        const std::string path = m_Environment.path("home/" + name);
        CPileAppState state;
        CLocalUsageLog log;
        CPileDoc document(state, m_Prompt, log);
        EXPECT_TRUE(document.OnNewDocument());
        EXPECT_TRUE(document.OnSaveDocument(path));
        document.OnCloseDocument();
        return path;
    }

    // The start-up, then File New: the one model open.
    wxDocument* StartWithNewModel()
    {
        Start(Parsed({}));
        App().OnFileNew();
        EXPECT_EQ(DocumentCount(), 1u);
        return DocumentCount() == 1u ? App().GetDocManager()->GetDocumentsVector()[0] : nullptr;
    }

    // The active view after a main-frame command, of the kind asked for and shown; null when the
    // command opened none of that kind.
    template <class View>
    View* OpenViewByCommand(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(App().GetMainFrame());
        App().GetMainFrame()->ProcessWindowEvent(command);
        WindowTest::Pump();
        auto* view = dynamic_cast<View*>(App().GetDocManager()->GetCurrentView());
        EXPECT_NE(view, nullptr);
        if (view) {
            EXPECT_TRUE(WindowTest::PumpUntil([&] { return view->GetFrame()->IsShownOnScreen(); }));
        }
        return view;
    }

    std::size_t DocumentCount() const { return App().GetDocManager()->GetDocumentsVector().size(); }
    const std::vector<std::string>& UsageKeys() const { return m_pStartup->GetUsageLog().GetKeys(); }

    KelmTest::CKelmTestEnvironment m_Environment;
    CNoAutomationHost m_Host;
    std::unique_ptr<CPileAppStartup> m_pStartup;
    PileTest::CScriptedShellPrompt m_Prompt;
    std::vector<std::vector<std::string>> m_Started;
    bool m_bStartFails = false;
    int m_nStartDialogs = 0;
};

} // namespace PileWindowTest
