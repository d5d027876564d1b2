// The test's own X display: the server and the window manager started and ended, the windows' stacking and focus read through Xlib.
#include "tests/common/VirtualDisplay.h"

#include "tests/common/ScreenCapture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

// Xlib's macros (None, Bool, Status...) stay inside this file.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace WindowTest {

namespace {

// How long the server and the manager may take to come up: seconds on a busy two-core machine.
constexpr auto kStartLimit = std::chrono::seconds(120);

Display* AsDisplay(void* connection) { return static_cast<Display*>(connection); }

// This process's environment with the named variables set ("NAME=value") or removed ("NAME").
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes)
{
    const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        bool changed = false;
        for (const std::string& change : changes)
            changed = changed || nameOf(change) == nameOf(text);
        if (!changed)
            environment.push_back(text);
    }
    for (const std::string& change : changes)
        if (change.find('=') != std::string::npos)
            environment.push_back(change);
    return environment;
}

// Starts the program named first (looked for on the PATH) with its output discarded; handOver, when
// not -1, becomes its descriptor 3. -1 with the reason when it cannot be started.
pid_t Spawn(std::vector<std::string> arguments, std::vector<std::string> environment, int handOver, std::string& fault)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (handOver >= 0)
        posix_spawn_file_actions_adddup2(&actions, handOver, 3);
    pid_t pid = -1;
    const int error = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        fault = arguments.front() + " cannot be started: " + std::strerror(error);
        return -1;
    }
    return pid;
}

// Ends a started program: asked first, killed when it does not end within a few seconds.
void End(pid_t pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (::waitpid(pid, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > limit) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// A window that vanished between two requests is no fault of the reader.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Xlib's errors ignored on this connection while the object lives; the process's handler (the
// toolkit's, on its own connection) put back after.
class CErrorsIgnored
{
public:
    explicit CErrorsIgnored(Display* display) : m_pDisplay(display), m_Old(XSetErrorHandler(IgnoreError)) {}
    ~CErrorsIgnored()
    {
        XSync(m_pDisplay, False);
        XSetErrorHandler(m_Old);
    }
    CErrorsIgnored(const CErrorsIgnored&) = delete;
    CErrorsIgnored& operator=(const CErrorsIgnored&) = delete;

private:
    Display* m_pDisplay;
    XErrorHandler m_Old;
};

// The window's title: its UTF-8 name, else its name; "" when it has none.
std::string Title(Display* display, Window window)
{
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False, utf8, &type,
                           &format, &count, &after, &data) == Success &&
        data != nullptr && type == utf8 && format == 8)
        title.assign(reinterpret_cast<const char*>(data), count);
    if (data != nullptr)
        XFree(data);
    char* name = nullptr;
    if (title.empty() && XFetchName(display, window, &name) != 0 && name != nullptr)
        title = name;
    if (name != nullptr)
        XFree(name);
    return title;
}

// The windows a property of the window lists (a list of WINDOW values); empty when it has none.
std::vector<Window> WindowList(Display* display, Window window, const char* property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<Window> windows;
    if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 4096, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success &&
        data != nullptr && type == XA_WINDOW && format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        windows.assign(items, items + count);
    }
    if (data != nullptr)
        XFree(data);
    return windows;
}

// The window's parent; 0 when it has none or is gone.
Window ParentOf(Display* display, Window window)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0)
        return 0;
    if (children != nullptr)
        XFree(children);
    return parent;
}

bool HasManager(Display* display)
{
    return !WindowList(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK").empty();
}

} // namespace

CVirtualDisplay::CVirtualDisplay(int width, int height, bool windowManager, const std::string& home)
    : m_nWidth(width), m_nHeight(height)
{
    StartServer(width, height);
    if (m_sFault.empty() && windowManager)
        StartManager(home);
}

CVirtualDisplay::~CVirtualDisplay()
{
    if (m_pConnection != nullptr)
        XCloseDisplay(AsDisplay(m_pConnection));
    End(m_Manager);
    End(m_Server);
}

void CVirtualDisplay::StartServer(int width, int height)
{
    // The server tells the number it found free on a pipe, as its descriptor 3.
    int numberPipe[2];
    if (::pipe2(numberPipe, O_CLOEXEC) != 0) {
        m_sFault = "no pipe for the display's number";
        return;
    }
    m_Server = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0",
                      std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"},
                     EnvironmentWith({}), numberPipe[1], m_sFault);
    ::close(numberPipe[1]);
    std::string number;
    const auto limit = std::chrono::steady_clock::now() + kStartLimit;
    pollfd waiting{numberPipe[0], POLLIN, 0};
    while (m_Server > 0 && number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < limit) {
        if (::poll(&waiting, 1, 100) <= 0)
            continue;
        char buffer[16];
        const ssize_t got = ::read(numberPipe[0], buffer, sizeof(buffer));
        if (got <= 0)
            break;
        number.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(numberPipe[0]);
    if (m_Server <= 0)
        return;
    if (number.find('\n') == std::string::npos) {
        m_sFault = "Xvfb told no display number";
        return;
    }
    m_sName = ":" + number.substr(0, number.find('\n'));
    m_pConnection = XOpenDisplay(m_sName.c_str());
    if (m_pConnection == nullptr)
        m_sFault = "cannot connect to the display " + m_sName;
}

void CVirtualDisplay::StartManager(const std::string& home)
{
    // The manager's own files go to the test's folder; its settings are the system's defaults.
    m_Manager = Spawn({"openbox"},
                      EnvironmentWith({"DISPLAY=" + m_sName, "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
                                       "XDG_CACHE_HOME=" + home + "/.cache", "XDG_DATA_HOME=" + home + "/.local/share",
                                       "XDG_STATE_HOME=" + home + "/.local/state", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS"}),
                      -1, m_sFault);
    if (m_Manager <= 0) {
        m_sFault += " (the test command installs the Debian package openbox)";
        return;
    }
    // The manager runs once it names its check window on the root.
    const auto limit = std::chrono::steady_clock::now() + kStartLimit;
    while (!HasManager(AsDisplay(m_pConnection))) {
        if (::waitpid(m_Manager, nullptr, WNOHANG) != 0) {
            m_Manager = -1;
            m_sFault = "openbox ended at its start";
            return;
        }
        if (std::chrono::steady_clock::now() > limit) {
            m_sFault = "openbox did not take the display";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

CDisplayState CVirtualDisplay::ReadState() const
{
    CDisplayState state;
    Display* display = AsDisplay(m_pConnection);
    if (display == nullptr)
        return state;
    const CErrorsIgnored quiet(display);
    const Window root = DefaultRootWindow(display);
    if (HasManager(display)) {
        for (const Window window : WindowList(display, root, "_NET_CLIENT_LIST_STACKING"))
            state.m_Stacking.push_back(Title(display, window));
        const std::vector<Window> active = WindowList(display, root, "_NET_ACTIVE_WINDOW");
        if (!active.empty() && active.front() != 0)
            state.m_Active = Title(display, active.front());
    } else {
        Window rootReturn = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, root, &rootReturn, &parent, &children, &count) != 0) {
            for (unsigned int i = 0; i < count; ++i) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
                    continue;
                std::string title = Title(display, children[i]);
                if (!title.empty())
                    state.m_Stacking.push_back(std::move(title));
            }
        }
        if (children != nullptr)
            XFree(children);
    }
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus != None && focus != PointerRoot) {
        for (Window window = focus; window != 0 && window != root && state.m_Focus.empty();
             window = ParentOf(display, window))
            state.m_Focus = Title(display, window);
    }
    return state;
}

wxImage CVirtualDisplay::Capture() const { return CaptureScreen(wxRect(0, 0, m_nWidth, m_nHeight), m_sName); }

} // namespace WindowTest
