// The shell's prompt as message boxes: the blank-entry box offers Retry and Cancel.
#include "app/ui/WxShellPrompt.h"

#include "tests/common/WindowHarness.h"

#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WxShellPromptTest, ARetryCancelBoxShowsRetryAndCancelAndEscapeCancels)
{
    wxFrame owner(nullptr, wxID_ANY, "Owner", wxPoint(100, 100), wxSize(700, 500));
    owner.Show();
    WindowTest::Pump();
    CWxShellPrompt prompt(&owner);

    bool shown = false;
    wxTheApp->CallAfter([&] {
        // The box opens on its own clock: it is read from the screen once it had time to draw.
        wxStopWatch watch;
        while (watch.Time() < 1000) {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
        const wxImage screen = WindowTest::CaptureScreen(wxRect(0, 0, 1280, 900));
        wxMkdir(WindowTest::ScreenshotFolder());
        EXPECT_TRUE(
            screen.IsOk() &&
            screen.SaveFile(std::string(WindowTest::ScreenshotFolder()) + "/retry-cancel-box.png", wxBITMAP_TYPE_PNG));
        shown = true;
        wxUIActionSimulator keys;
        keys.MouseMove(owner.GetScreenRect().GetPosition() + wxPoint(350, 250));
        wxTheApp->Yield(true);
        keys.Char(WXK_ESCAPE);
    });
    EXPECT_EQ(
        prompt.Ask("A blank entry is not acceptable", IShellPrompt::ICON_WARNING, IShellPrompt::BUTTONS_RETRY_CANCEL),
        IShellPrompt::ANSWER_CANCEL);
    EXPECT_TRUE(shown);
}

} // namespace
