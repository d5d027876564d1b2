// Tests of module handles and the paths of module files.
#include "support/ModuleHandle.h"

#include "support/Locator.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace {

TEST(ModuleHandle, ProgramAndOwnModuleNameTheTestBinary)
{
    const std::string program = std::filesystem::canonical("/proc/self/exe").string();
    EXPECT_EQ(Kelm::getModuleFileName(nullptr), program);
    EXPECT_EQ(Kelm::getModuleFileName(Kelm::getOwnModule()), program) << "the library is linked into the test";
    EXPECT_EQ(Kelm::getLocation(Kelm::LOCATION_FILE_MODULE), program);
}

TEST(ModuleHandle, SharedLibraryAndNoModule)
{
    // An address inside the C library names its file.
    const std::string libc = Kelm::getModuleFileName(reinterpret_cast<Kelm::ModuleHandle>(&::getpid));
    EXPECT_NE(libc.find(".so"), std::string::npos) << libc;
    int onTheStack = 0;
    EXPECT_EQ(Kelm::getModuleFileName(&onTheStack), "");
}

} // namespace
