// Test helper: comparing a rendered text with a golden file under tests/data/ (the test binary is handed PILE_TEST_DATA_DIR).
#pragma once

#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace PileTest {

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Compares with the golden file at `name` under tests/data/; with PILE_UPDATE_GOLDEN set in the
// environment, rewrites it instead.
inline void ExpectGolden(const std::string& actual, const std::string& name)
{
    const std::filesystem::path path = std::filesystem::path(PileTest::TestDataDir()) / name;
    if (std::getenv("PILE_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(actual, ReadFile(path)) << "differs from " << path;
}

} // namespace PileTest
