// Tarko::FileIO::CFiniteNumbersOnly: data files read as holding finite numbers only.
#pragma once

namespace Tarko::FileIO {

// While one set lives, the reads of floats and doubles of every data file on this thread
// (CDataFile's ReadFloat, ReadDouble, the vector reads and the storage reads) take finite numbers
// only: NaN or an infinity throws "read error (not finite)", as damage does. A model's input holds
// finite numbers; its results may hold NaN (a quantity without a value) and infinities. Scopes
// nest, the innermost deciding; outside every scope any number is taken.
class CFiniteNumbersOnly
{
public:
    explicit CFiniteNumbersOnly(bool finiteOnly = true);
    CFiniteNumbersOnly(const CFiniteNumbersOnly&) = delete;
    CFiniteNumbersOnly& operator=(const CFiniteNumbersOnly&) = delete;
    ~CFiniteNumbersOnly();
    // Whether this thread's reads take finite numbers only.
    static bool Active();

private:
    bool m_bOuter;
};

} // namespace Tarko::FileIO
