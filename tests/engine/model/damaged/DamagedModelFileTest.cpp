// Whole models read from damaged files: every read ends cleanly and allocates in proportion to the file.
//
// This binary replaces the global operator new and delete with counting ones (it has a binary of
// its own so that the other tests keep the sanitizers' own checks of new and delete).
#include "engine/model/PileData.h"

#include "tests/common/FullModel.h"
#include "tests/common/ModelFile.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

namespace {

// Bytes held by operator new now, and the most held since the last reset.
std::atomic<std::size_t> g_Live{0};
std::atomic<std::size_t> g_Peak{0};

void* Counted(void* pointer)
{
    if (pointer == nullptr)
        throw std::bad_alloc();
    const std::size_t live = g_Live.fetch_add(malloc_usable_size(pointer)) + malloc_usable_size(pointer);
    std::size_t peak = g_Peak.load();
    while (live > peak && !g_Peak.compare_exchange_weak(peak, live)) {}
    return pointer;
}

void Release(void* pointer) noexcept
{
    if (pointer == nullptr)
        return;
    g_Live.fetch_sub(malloc_usable_size(pointer));
    std::free(pointer);
}

} // namespace

void* operator new(std::size_t size) { return Counted(std::malloc(std::max<std::size_t>(size, 1))); }
void* operator new[](std::size_t size) { return Counted(std::malloc(std::max<std::size_t>(size, 1))); }
void* operator new(std::size_t size, std::align_val_t align)
{
    const auto alignment = static_cast<std::size_t>(align);
    return Counted(
        std::aligned_alloc(alignment, (std::max<std::size_t>(size, 1) + alignment - 1) / alignment * alignment));
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* pointer) noexcept { Release(pointer); }
void operator delete[](void* pointer) noexcept { Release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete(void* pointer, std::align_val_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, std::align_val_t) noexcept { Release(pointer); }
void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept { Release(pointer); }

namespace {

// A read may take this many times the file's size at most, over a floor for the fixed costs of any
// read (the keyed parser's first block of 64 KiB, the model's empty lists).
constexpr std::size_t kBytesPerFileByte = 64;
constexpr std::size_t kFixedBytes = 256 * 1024;
// Damaged copies of each form: truncations and single-byte changes at this many positions each.
constexpr std::size_t kPositions = 120;

struct CReadOutcome
{
    bool m_Read = false;
    std::string m_Error;
    std::size_t m_PeakBytes = 0; // most bytes held by the read beyond what was held before it
};

CReadOutcome ReadCounted(const std::string& bytes, bool keyed)
{
    CReadOutcome outcome;
    auto model = std::make_unique<CPileData>();
    const std::size_t before = g_Live.load();
    g_Peak.store(before);
    try {
        PileTest::ReadModelFile(bytes, keyed, *model);
        outcome.m_Read = true;
    } catch (const std::exception& error) {
        outcome.m_Error = error.what();
    }
    outcome.m_PeakBytes = g_Peak.load() - before;
    return outcome;
}

void ExpectBounded(const CReadOutcome& outcome, std::size_t fileBytes)
{
    if (std::getenv("PILE_PRINT_PEAKS") != nullptr)
        std::printf("peak %zu bytes for %zu file bytes\n", outcome.m_PeakBytes, fileBytes);
    EXPECT_LE(outcome.m_PeakBytes, kFixedBytes + kBytesPerFileByte * fileBytes)
        << "file of " << fileBytes << " bytes; " << (outcome.m_Read ? "read" : outcome.m_Error);
}

class DamagedModelFileTest : public ::testing::TestWithParam<bool>
{
protected:
    bool Keyed() const { return GetParam(); }
    const std::string m_File = PileTest::WriteModelFile(*PileTest::MakeFullModel(), Keyed());
};

TEST_P(DamagedModelFileTest, IntactFileReadsBackTheModel)
{
    const std::unique_ptr<CPileData> full = PileTest::MakeFullModel();
    CPileData read;
    PileTest::ReadModelFile(m_File, Keyed(), read);
    EXPECT_EQ(read.m_Stages, full->m_Stages);
    EXPECT_EQ(read.m_StageResults, full->m_StageResults);
    EXPECT_EQ(read.m_CyclicStageData, full->m_CyclicStageData);
    EXPECT_EQ(read.m_LogTZCurves, full->m_LogTZCurves);
    EXPECT_EQ(read.m_ItemColours, full->m_ItemColours);
    if (!Keyed()) { // only old positional files hold the general data
        EXPECT_EQ(read.m_GeneralData, full->m_GeneralData);
    }
    ExpectBounded(ReadCounted(m_File, Keyed()), m_File.size());
}

TEST_P(DamagedModelFileTest, TruncatedFilesEndCleanlyWithinTheMemoryBound)
{
    for (std::size_t i = 0; i < kPositions; ++i) {
        const std::size_t length = m_File.size() * i / kPositions;
        SCOPED_TRACE(testing::Message() << "cut at " << length << " of " << m_File.size());
        const std::string cut = m_File.substr(0, length);
        const CReadOutcome outcome = ReadCounted(cut, Keyed());
        EXPECT_FALSE(outcome.m_Read) << "a cut file reads as whole";
        ExpectBounded(outcome, cut.size());
    }
}

TEST_P(DamagedModelFileTest, ChangedBytesEndCleanlyWithinTheMemoryBound)
{
    // Digits grow counts and numbers, the others break fields, ends and structure.
    const char replacements[] = {'9', '-', '\0', 'E', '[', '\xff', '7', '"'};
    for (std::size_t i = 0; i < kPositions; ++i) {
        const std::size_t position = (m_File.size() * i / kPositions + i) % m_File.size();
        std::string changed = m_File;
        changed[position] = replacements[i % std::size(replacements)];
        if (changed == m_File)
            changed[position] = '9';
        SCOPED_TRACE(testing::Message() << "byte " << position << " made " << static_cast<int>(changed[position]));
        ExpectBounded(ReadCounted(changed, Keyed()), changed.size());
    }
}

INSTANTIATE_TEST_SUITE_P(BothForms, DamagedModelFileTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Keyed" : "Positional";
                         });

} // namespace
