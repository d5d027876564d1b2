// Test helper: an X display of the test's own, with or without a window manager, and what its X server holds of the windows on it.
#pragma once

#include <wx/image.h>

#include <sys/types.h>

#include <string>
#include <vector>

namespace WindowTest {

// The top-level windows of a display as its X server holds them, each named by its title.
struct CDisplayState
{
    // The windows shown, bottom to top: the window manager's stacking list when one runs, else the
    // root window's mapped children that have a title.
    std::vector<std::string> m_Stacking;
    // The window the manager holds active; "" without a manager or an active window.
    std::string m_Active;
    // The top-level window that has the keyboard focus (the focus window or its nearest titled
    // ancestor); "" when the focus follows the pointer or lies on no window.
    std::string m_Focus;

    bool operator==(const CDisplayState&) const = default;
};

// An X server (Xvfb) on a display number it chooses itself, so that tests running side by side
// never meet, and when asked a window manager (openbox) on it; both are looked for on the PATH and
// end with the object.
class CVirtualDisplay
{
public:
    // width, height: the screen's, in pixels (24 bits deep); home: a folder of the test that the
    // window manager takes as its home, for its settings and caches (its defaults are the system's).
    CVirtualDisplay(int width, int height, bool windowManager, const std::string& home);
    ~CVirtualDisplay();
    CVirtualDisplay(const CVirtualDisplay&) = delete;
    CVirtualDisplay& operator=(const CVirtualDisplay&) = delete;

    // "" once the server (and the manager, when asked) runs; else what failed.
    const std::string& GetFault() const { return m_sFault; }
    // The display's name, for DISPLAY (":N").
    const std::string& GetName() const { return m_sName; }
    CDisplayState ReadState() const;
    // The whole screen as the server shows it.
    wxImage Capture() const;

private:
    void StartServer(int width, int height);
    void StartManager(const std::string& home);

    int m_nWidth;
    int m_nHeight;
    std::string m_sName;
    std::string m_sFault;
    pid_t m_Server = -1;
    pid_t m_Manager = -1;
    void* m_pConnection = nullptr; // the test's own connection to the server (an Xlib Display)
};

} // namespace WindowTest
