// Test helper: the folders and programs the tests use. The build hands each one over relative to the
// folder of the test binary, the same text in every clone of the sources, so that the compiler cache
// finds a test's object from any clone; here it is made whole again from where the binary stands.
#pragma once

#include <filesystem>
#include <string>

namespace PileTest {

inline std::string FromTestBinary(const char* path)
{
    static const std::filesystem::path folder = std::filesystem::canonical("/proc/self/exe").parent_path();
    return (folder / path).lexically_normal().string();
}

#ifdef PILE_EXAMPLES_DIR
// The example models in the source tree.
inline std::string ExamplesDir() { return FromTestBinary(PILE_EXAMPLES_DIR); }
#endif
#ifdef PILE_TEST_DATA_DIR
// tests/data/ in the source tree: fixtures and golden files.
inline std::string TestDataDir() { return FromTestBinary(PILE_TEST_DATA_DIR); }
#endif
#ifdef DAVO_PROGRAM
// The program, for the tests that start it.
inline std::string ProgramPath() { return FromTestBinary(DAVO_PROGRAM); }
#endif
#ifdef DAVO_AUTO_PROGRAM
// The automation client program.
inline std::string AutoProgramPath() { return FromTestBinary(DAVO_AUTO_PROGRAM); }
#endif
#ifdef LIVE_HEAP_PROBE
// The library that tells what a program's allocations hold (tests/common/LiveHeapProbe.cpp).
inline std::string LiveHeapProbePath() { return FromTestBinary(LIVE_HEAP_PROBE); }
#endif
#ifdef WINDOW_TEST_SCREENSHOTS
// Where the window tests leave their screenshots, in the build tree.
inline std::string ScreenshotsDir() { return FromTestBinary(WINDOW_TEST_SCREENSHOTS); }
#endif

} // namespace PileTest
