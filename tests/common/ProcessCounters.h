// Test helper: what a piece of work cost, counted by the system rather than by the clock, which a busy
// machine or the address checker stretches: the calling thread's processor time, and the bytes this
// process read and wrote through the system's calls (files, pipes and sockets alike).
#pragma once

#include <cstdint>
#include <ctime>
#include <fstream>
#include <string>

namespace PileTest {

// The processor time the calling thread has used (s): it does not grow while the thread waits for a
// processor, for the disk or for anything else.
inline double ThreadProcessorSeconds()
{
    timespec used{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

struct CProcessIo
{
    std::uintmax_t m_Read = 0;    // bytes read through read calls, copies between files included
    std::uintmax_t m_Written = 0; // bytes written through write calls, copies between files included
};

// The bytes this process has read and written so far, as /proc/self/io counts them.
inline CProcessIo ProcessIo()
{
    CProcessIo io;
    std::ifstream counts("/proc/self/io");
    std::string name;
    std::uintmax_t value = 0;
    while (counts >> name >> value) {
        if (name == "rchar:")
            io.m_Read = value;
        else if (name == "wchar:")
            io.m_Written = value;
    }
    return io;
}

} // namespace PileTest
