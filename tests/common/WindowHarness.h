// The harness of the window tests: one toolkit start per binary, assertions of the toolkit as test
// failures, pumping the event queue until a condition holds, screenshots into the build tree.
#pragma once

#include "tests/common/ScreenCapture.h"

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/image.h>
#include <wx/toplevel.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/prntbase.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace WindowTest {

// A failed toolkit assertion would show a modal box and hang the run: it fails the test instead.
inline void FailOnWxAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                           const wxString& msg)
{
    std::fprintf(stderr, "toolkit assertion %s:%d %s: %s %s\n", static_cast<const char*>(file.utf8_str()), line,
                 static_cast<const char*>(func.utf8_str()), static_cast<const char*>(cond.utf8_str()),
                 static_cast<const char*>(msg.utf8_str()));
    ADD_FAILURE() << "toolkit assertion at " << file << ":" << line << ": " << cond << " " << msg;
}

// Handles events until the condition holds; false (and a test failure) after the time-out. A minute:
// a condition met returns at once, and a busy two-core machine may take seconds to draw a window.
inline bool PumpUntil(const std::function<bool()>& condition, long timeoutMs = 60000)
{
    wxStopWatch watch;
    while (!condition()) {
        if (watch.Time() > timeoutMs) {
            ADD_FAILURE() << "condition not met within " << timeoutMs << " ms";
            return false;
        }
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    return true;
}

// Handles every pending event once.
inline void Pump()
{
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
}

// Handles events for a while: the display paints and delivers input on its own clock.
inline void PumpFor(long milliseconds)
{
    wxStopWatch watch;
    while (watch.Time() < milliseconds) {
        Pump();
        wxMilliSleep(10);
    }
}

// Sees whether a window inside one top-level window was painted.
class CPaintWatch : public wxEventFilter
{
public:
    explicit CPaintWatch(wxWindow& window) : m_pTop(wxGetTopLevelParent(&window)) { wxEvtHandler::AddFilter(this); }
    ~CPaintWatch() override { wxEvtHandler::RemoveFilter(this); }
    CPaintWatch(const CPaintWatch&) = delete;
    CPaintWatch& operator=(const CPaintWatch&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_PAINT) {
            auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
            m_bPainted = m_bPainted || (window && wxGetTopLevelParent(window) == m_pTop);
        }
        return Event_Skip;
    }
    bool IsPainted() const { return m_bPainted; }

private:
    wxWindow* m_pTop;
    bool m_bPainted = false;
};

// The toolkit's image handlers as the program has them while it lives: only the toolkit's own, none
// of those the tests' main adds for the screenshots, so that what the program needs of them it must
// add itself. Every handler comes back after it.
class CProgramImageHandlers
{
public:
    CProgramImageHandlers()
    {
        wxImage::CleanUpHandlers();
        wxImage::InitStandardHandlers();
    }
    ~CProgramImageHandlers()
    {
        wxImage::CleanUpHandlers();
        wxImage::InitStandardHandlers();
        wxInitAllImageHandlers();
    }
    CProgramImageHandlers(const CProgramImageHandlers&) = delete;
    CProgramImageHandlers& operator=(const CProgramImageHandlers&) = delete;
};

// Writes the window's area of the screen as <build tree>/screenshots/<name>.png; the path.
inline std::string SaveScreenshot(wxWindow& window, const std::string& name)
{
    // The toolkit paints on its own clock: the window is redrawn before its pixels are read, so
    // that nothing of a window closed before it shows through.
    {
        CPaintWatch watch(window);
        window.Refresh();
        PumpUntil([&] { return watch.IsPainted(); });
    }
    Pump();
    const wxImage image = CaptureScreen(window.GetScreenRect());
    EXPECT_TRUE(image.IsOk()) << "the screen could not be read";
    // Quietly, when an earlier test made it.
    std::error_code error;
    std::filesystem::create_directories(WindowTest::ScreenshotFolder(), error);
    const std::string path = std::string(WindowTest::ScreenshotFolder()) + "/" + name + ".png";
    EXPECT_TRUE(image.IsOk() && image.SaveFile(path, wxBITMAP_TYPE_PNG)) << path;
    return path;
}

// The binary's main: test listing needs no display; app becomes the toolkit's application object.
inline int RunWindowTests(int argc, char** argv, wxApp* app)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    wxApp::SetInstance(app);
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(toolkitArgc, toolkitArgv)) {
        std::fputs("the window tests need a display\n", stderr);
        return 2;
    }
    wxSetAssertHandler(FailOnWxAssert);
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxInitAllImageHandlers();
    // Printing goes through the toolkit's own PostScript printer, never the desktop's dialogs.
    wxPrintFactory::SetPrintFactory(new wxNativePrintFactory);
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}

} // namespace WindowTest
