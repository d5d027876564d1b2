// Defaults and the stored forms of the settlement analysis' iteration controls.
#include "engine/model/ConvergenceControl.h"

#include "framework/RecordIo.h"

#include <type_traits>

using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;

CConvergenceControl* CConvergenceControl::Clone() const { return new CConvergenceControl(*this); }

CConvergenceControl& CConvergenceControl::Read(const CDataFile& file, int version)
{
    Walk(*this, CFieldReader(file, version));
    return *this;
}

// The current version is always written, so a version-3 record that was read is saved in the
// version-4 layout.
void CConvergenceControl::Write(CDataFile& file) const { Walk(*this, CFieldWriter(file, GetVersion())); }

void CConvergenceControl::Empty() { *this = CConvergenceControl(); }

// Read and Write share this walk, with Self const when writing. The order of the Field calls is
// the positional layout, so moving one breaks existing files.
template <class Self, class Io>
void CConvergenceControl::Walk(Self& self, Io&& io)
{
    io.Field(self.m_Max_Num_Iterations);
    io.Field(self.m_ToleranceForDisplacement);
    io.Field(self.m_ToleranceForSkinFriction);
    io.Field(self.m_DampingCoefficient);
    // Version 3 stored one more control, no longer used.
    if constexpr (std::decay_t<Io>::IsReading()) {
        // The value must still be consumed, or whatever follows the record would be read from the
        // wrong position.
        if (!io.IsJson() && io.Version() == 3) {
            double dropped = 0.0;
            io.Plain(dropped);
        }
    }
}
