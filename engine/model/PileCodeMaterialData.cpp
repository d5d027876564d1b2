// CPileCodeMaterialData: the concrete and reinforcement design materials of the pile's concrete code.
#include "engine/model/PileCodeMaterialData.h"

void CPileCodeMaterialData::SetDesignMaterials(const Tarko::Data::Design::CConcCode& code)
{
    const Tarko::Data::Design::ConcCodePtr data(code);
    m_ConcMaterials.clear();
    if (data)
        data->FillConcreteMaterials(m_ConcMaterials);
    m_RebarMaterials.clear();
    if (data)
        data->FillRebarMaterials(m_RebarMaterials);
}
