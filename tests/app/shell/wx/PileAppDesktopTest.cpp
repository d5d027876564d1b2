// The program's first start on a display of its own, read from the X server: the start dialog, and the box about a file that cannot be opened, come up over the main window with the keyboard focus, under a window manager and without one.
#include "tests/common/AutomationServerProcess.h"
#include "tests/common/ScreenCapture.h"
#include "tests/common/VirtualDisplay.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#ifdef DAVO_PROGRAM

namespace {

// The display's state once both windows are up and nothing has changed on it for a second: a box
// that comes up in front and loses its place a moment later (to a main window mapped after it)
// must not be seen in front.
WindowTest::CDisplayState SettledState(const WindowTest::CVirtualDisplay& display, const std::string& box,
                                       const std::string& main)
{
    using Clock = std::chrono::steady_clock;
    const auto limit = Clock::now() + std::chrono::seconds(60);
    WindowTest::CDisplayState last = display.ReadState();
    auto since = Clock::now();
    while (Clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const WindowTest::CDisplayState state = display.ReadState();
        if (!(state == last)) {
            last = state;
            since = Clock::now();
            continue;
        }
        const auto shown = [&](const std::string& title) {
            return std::ranges::find(state.m_Stacking, title) != state.m_Stacking.end();
        };
        if (shown(box) && shown(main) && Clock::now() - since > std::chrono::seconds(1))
            return state;
    }
    ADD_FAILURE() << "the windows " << main << " and " << box << " did not come up and settle";
    return last;
}

TEST(PileAppDesktopTest, AtAFirstStartEachBoxComesUpOverTheMainWindowWithTheFocus)
{
    struct Row
    {
        const char* m_szNote;
        bool m_bWindowManager;
        bool m_bMissingFile; // the command line names a file that is not there
        const char* m_szBox;
        const char* m_szMain;
        const char* m_szScreenshot;
    };
    const Row rows[] = {
        {"the start dialog under a window manager", true, false, "Starting Davo...", "Davo",
         "first-start-window-manager"},
        {"the start dialog on a bare display", false, false, "Starting Davo...", "Davo", "first-start-bare-display"},
        // The box of a file that cannot be opened comes while its model's windows are made.
        {"a missing file's box under a window manager", true, true, "Davo", "Davo - gone.pls",
         "missing-file-window-manager"},
        {"a missing file's box on a bare display", false, true, "Davo", "Davo - gone.pls", "missing-file-bare-display"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_szNote);
        // A new home: the settings are the defaults, which show the start dialog.
        KelmTest::CKelmTestEnvironment environment;
        const std::string managerHome = environment.path("window-manager");
        std::filesystem::create_directories(managerHome);
        const WindowTest::CVirtualDisplay display(1024, 768, row.m_bWindowManager, managerHome);
        ASSERT_EQ(display.GetFault(), "");
        std::vector<std::string> arguments;
        if (row.m_bMissingFile)
            arguments.push_back(environment.path("home/gone.pls"));
        PileTest::CProgramProcess program(arguments, -1, true, display.GetName());

        const WindowTest::CDisplayState state = SettledState(display, row.m_szBox, row.m_szMain);
        ASSERT_FALSE(state.m_Stacking.empty());
        EXPECT_EQ(state.m_Stacking.back(), row.m_szBox) << "the box lies on top";
        EXPECT_EQ(state.m_Focus, row.m_szBox) << "the keyboard goes to the box";
        if (row.m_bWindowManager) {
            EXPECT_EQ(state.m_Active, row.m_szBox) << "the window manager holds the box active";
        }

        const wxImage screen = display.Capture();
        std::error_code noFolder;
        std::filesystem::create_directories(WindowTest::ScreenshotFolder(), noFolder);
        const std::string path = WindowTest::ScreenshotFolder() + "/" + row.m_szScreenshot + ".png";
        EXPECT_TRUE(screen.IsOk() && screen.SaveFile(path, wxBITMAP_TYPE_PNG)) << path;
    }
}

} // namespace

#endif
