// Copying and the stored forms of a model-pile result.
#include "engine/model/ModelPileResult.h"

#include "framework/RecordIo.h"

using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;

// Delegating to the default constructor first gives the members their defaults before Read runs.
CModelPileResult::CModelPileResult(const CDataFile& file, int version) : CModelPileResult() { Read(file, version); }

CModelPileResult* CModelPileResult::Clone() const { return new CModelPileResult(*this); }

CModelPileResult& CModelPileResult::Read(const CDataFile& file, int version)
{
    // Read and Write go through the same Walk, so the two directions cannot differ in field order.
    Walk(*this, CFieldReader(file, version));
    return *this;
}

void CModelPileResult::Write(CDataFile& file) const { Walk(*this, CFieldWriter(file, c_iVers)); }

template <class Self, class Io>
void CModelPileResult::Walk(Self& self, Io&& io)
{
    // The positional form has no names, so this order is the file layout: moving or inserting a
    // field would shift the values after it in existing files.
    io.Field(self.m_Level);
    io.Field(self.m_Length);
    io.FlagWord(self.m_MinCriterion);
    io.Field(self.m_MinCapSoilProfileIndex);
    io.Field(self.m_DesignResistance);
    io.Field(self.m_DesignCriterion);
    io.Field(self.m_DesignResistanceTens);
    io.Field(self.m_DesignCriterionTens);
    io.Field(self.m_NSF);
}
