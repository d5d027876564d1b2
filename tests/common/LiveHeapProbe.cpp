// Test helper, preloaded into a program the tests start (LD_PRELOAD): tells the bytes the program's
// allocations hold, on request. SIGUSR2 to the process writes the figure, in decimal and a line of its
// own, to the file PILE_LIVE_HEAP_FILE names, whole at once (under a temporary name first). Resident
// size also counts what the allocator keeps for later, and under AddressSanitizer the memory freed
// that waits in its quarantine; this counts only what the program holds: the sanitizer's own count in
// the instrumented tree, the C library's allocator's bytes in use elsewhere. The program's own code
// knows nothing of it.
#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Present only where the program is built with the sanitizer.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

char g_Report[4096];
char g_Temporary[4096 + 8];
sigset_t g_Request;

std::size_t LiveBytes()
{
    if (__sanitizer_get_current_allocated_bytes)
        return __sanitizer_get_current_allocated_bytes();
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

void* Answer(void*)
{
    for (;;) {
        int signal = 0;
        if (::sigwait(&g_Request, &signal) != 0)
            continue;
        char text[32];
        const int length = std::snprintf(text, sizeof text, "%zu\n", LiveBytes());
        const int file = ::open(g_Temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (file < 0)
            continue;
        const bool written = ::write(file, text, static_cast<std::size_t>(length)) == length;
        ::close(file);
        if (written)
            ::rename(g_Temporary, g_Report);
    }
    return nullptr;
}

// Before the program's own code runs, so that every thread it starts keeps the request blocked and it
// reaches the answering thread alone.
__attribute__((constructor)) void Start()
{
    const char* report = std::getenv("PILE_LIVE_HEAP_FILE");
    if (report == nullptr || std::strlen(report) >= sizeof g_Report)
        return;
    std::strcpy(g_Report, report);
    std::snprintf(g_Temporary, sizeof g_Temporary, "%s.part", report);
    sigemptyset(&g_Request);
    sigaddset(&g_Request, SIGUSR2);
    ::pthread_sigmask(SIG_BLOCK, &g_Request, nullptr);
    pthread_t thread;
    if (::pthread_create(&thread, nullptr, Answer, nullptr) == 0)
        ::pthread_detach(thread);
}

} // namespace
