// Emptying and the stored forms of a capacity-chart label.
#include "engine/model/PileCapacityChartLabel.h"

#include "framework/RecordIo.h"

#include <type_traits>

using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;

CPileCapacityChartLabel::CPileCapacityChartLabel(const CDataFile& file, int version) { Read(file, version); }

CPileCapacityChartLabel* CPileCapacityChartLabel::Clone() const { return new CPileCapacityChartLabel(*this); }

CPileCapacityChartLabel& CPileCapacityChartLabel::Read(const CDataFile& file, int version)
{
    Walk(*this, CFieldReader(file, version));
    return *this;
}

void CPileCapacityChartLabel::Write(CDataFile& file) const { Walk(*this, CFieldWriter(file, GetVersion())); }

void CPileCapacityChartLabel::Empty()
{
    m_Label = std::string();
    m_Unit = 0;
    m_Value = 0.0;
    m_Visible = true;
}

template <class Self, class Io>
void CPileCapacityChartLabel::Walk(Self& self, Io&& io)
{
    io.Field(self.m_Label);
    // The unit's position in the catalogue, 0 for none; its list knows how many units there are.
    io.ListNumber(self.m_Unit, 0);
    io.Field(self.m_Value);
    if (io.Since(2)) {
        io.FlagWord(self.m_Visible);
    } else if constexpr (std::decay_t<Io>::IsReading()) {
        self.m_Visible = true;
    }
}
