// Tarko::FileIO::MaxDataFileBytes: the largest data file the program reads or writes on this computer.
#pragma once

#include "framework/DataFile.h"

#include <cstdint>

namespace Tarko::FileIO {

// Memory that reading a data file may take per byte of it: the bytes themselves, the keyed form's
// values (at most three times the text, CDataFileKeyed) and the model the records make of them.
inline constexpr std::uintmax_t kReadingBytesPerFileByte = 8;

// The largest data file read or written (bytes): one whose reading takes (kReadingBytesPerFileByte
// times its size) at most half of this computer's memory, the budget the settlement analysis keeps
// to, and never less than kMaxDataFileBytes, the bound of earlier versions, so that every file they
// opened opens. A larger file is refused before a byte of it is read, and a save that would write
// one is refused before a byte of it is written.
std::uintmax_t MaxDataFileBytes();

// Sets the bound MaxDataFileBytes() gives, for as long as it lives (tests of files over the bound,
// which cannot write files of a computer's size). Not for two at once.
class CDataFileBoundForTest
{
public:
    explicit CDataFileBoundForTest(std::uintmax_t bytes);
    CDataFileBoundForTest(const CDataFileBoundForTest&) = delete;
    CDataFileBoundForTest& operator=(const CDataFileBoundForTest&) = delete;
    ~CDataFileBoundForTest();
};

} // namespace Tarko::FileIO
