// CMaterialLayer: construction of the interval record with its per-set lists.
#include "engine/design/MaterialLayer.h"

#include <algorithm>
#include <cstddef>

// Sizes every list of the record to n zero entries, so that code filling it can write by set index
// without growing anything; the scalars take their -1 from the initialisers in the class,
// m_iNumFactorSets included, which n does not set.
CMaterialLayer::CMaterialLayer(int n)
{
    // Clamped before the cast: -1 converted straight to std::size_t would become a huge count,
    // whereas here it gives empty lists.
    const std::size_t count = static_cast<std::size_t>(std::max(n, 0));
    // Pointers, so that assign reaches the members themselves and not copies. A list added to the
    // class but not here stays empty.
    for (std::vector<double>* list : {&m_Zero_F,
                                      &m_IntSF_F,
                                      &m_IntSFPlug_F,
                                      &m_ExtSF_F,
                                      &m_IntNegSF_F,
                                      &m_IntNegSFPlug_F,
                                      &m_ExtNegSF_F,
                                      &m_EndBearingTop_F,
                                      &m_EndBearingBottom_F,
                                      &m_PlugEndBearingTop_F,
                                      &m_PlugEndBearingBottom_F,
                                      &m_AkTop_F,
                                      &m_AkBottom_F,
                                      &m_BkTop_F,
                                      &m_BkBottom_F,
                                      &m_AlphaTTop_F,
                                      &m_AlphaTBottom_F,
                                      &m_NqTop_F,
                                      &m_NqBottom_F,
                                      &m_CompCriteriaCapTop,
                                      &m_TensCriteriaCapTop,
                                      &m_CompCriteriaCapBottom,
                                      &m_TensCriteriaCapBottom,
                                      &m_NqStarTop_F,
                                      &m_NqStarBottom_F,
                                      &m_VesicQa_F})
        list->assign(count, 0.0);
    const std::vector<std::pair<double, double>> pairs(count, {0.0, 0.0});
    m_BoltonTop = pairs;
    m_BoltonBottom = pairs;
    // Each set gets its own copy of the pairs: n = 2 gives two independent lists of two.
    m_BoltonTop_F.assign(count, pairs);
    m_BoltonBottom_F.assign(count, pairs);
}
