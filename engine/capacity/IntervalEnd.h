// CIntervalEnd: one calculation interval's values at its top or its bottom level (private to the capacity sources).
#pragma once

#include "engine/design/MaterialLayer.h"

#include <type_traits>

namespace Varnek::Capacity {

// CMaterialLayer keeps most values twice, once for each end of the interval (m_fCuTop and
// m_fCuBottom, ...). The view picks one end once, so that code placing the base at either level
// reads and writes that end's values by one name. Record is CMaterialLayer, or const CMaterialLayer
// for a read-only view; the view refers to the record and must not outlive it.
//
// The friction per unit perimeter is no pair of that kind: the top of an interval sees what the
// interval above gained (m_fFrictionPerPerimeterAbove), its bottom what it gained itself.
template <class Record>
class CIntervalEndOf
{
    static_assert(std::is_same_v<std::remove_const_t<Record>, CMaterialLayer>, "a view of an interval record");

public:
    CIntervalEndOf(Record& record, bool top) : m_Record(record), m_bTop(top) {}

    Record& Interval() const { return m_Record; }
    bool IsTop() const { return m_bTop; }

    auto& Level() const { return Pick(&CMaterialLayer::m_fTopLevel, &CMaterialLayer::m_fBottomLevel); }
    auto& Cu() const { return Pick(&CMaterialLayer::m_fCuTop, &CMaterialLayer::m_fCuBottom); }
    auto& Qs() const { return Pick(&CMaterialLayer::m_fQsTop, &CMaterialLayer::m_fQsBottom); }
    auto& Qb() const { return Pick(&CMaterialLayer::m_fQbTop, &CMaterialLayer::m_fQbBottom); }
    auto& VertStress() const { return Pick(&CMaterialLayer::m_fVertStressTop, &CMaterialLayer::m_fVertStressBottom); }
    auto& PorePressure() const
    {
        return Pick(&CMaterialLayer::m_fPorePressureTop, &CMaterialLayer::m_fPorePressureBottom);
    }
    auto& VertEffStress() const
    {
        return Pick(&CMaterialLayer::m_fVertEffStressTop, &CMaterialLayer::m_fVertEffStressBottom);
    }
    auto& HorzEffStress() const
    {
        return Pick(&CMaterialLayer::m_fHorzEffStressTop, &CMaterialLayer::m_fHorzEffStressBottom);
    }
    auto& FrictionPerPerimeter() const
    {
        return Pick(&CMaterialLayer::m_fFrictionPerPerimeterAbove, &CMaterialLayer::m_fFrictionPerPerimeter);
    }

    auto& EndBearing() const { return Pick(&CMaterialLayer::m_fEndBearingTop, &CMaterialLayer::m_fEndBearingBottom); }
    auto& PlugEndBearing() const
    {
        return Pick(&CMaterialLayer::m_fPlugEndBearingTop, &CMaterialLayer::m_fPlugEndBearingBottom);
    }
    auto& EndBearingSets() const
    {
        return Pick(&CMaterialLayer::m_EndBearingTop_F, &CMaterialLayer::m_EndBearingBottom_F);
    }
    auto& PlugEndBearingSets() const
    {
        return Pick(&CMaterialLayer::m_PlugEndBearingTop_F, &CMaterialLayer::m_PlugEndBearingBottom_F);
    }

    auto& PluggedCap() const { return Pick(&CMaterialLayer::m_fPluggedCapTop, &CMaterialLayer::m_fPluggedCapBottom); }
    auto& UnpluggedCap() const
    {
        return Pick(&CMaterialLayer::m_fUnpluggedCapTop, &CMaterialLayer::m_fUnpluggedCapBottom);
    }
    auto& UnpluggedCapPlug() const
    {
        return Pick(&CMaterialLayer::m_fUnpluggedCapPlugTop, &CMaterialLayer::m_fUnpluggedCapPlugBottom);
    }
    auto& UltimateCap() const
    {
        return Pick(&CMaterialLayer::m_fUltimateCapTop, &CMaterialLayer::m_fUltimateCapBottom);
    }
    auto& UltimateCapTension() const
    {
        return Pick(&CMaterialLayer::m_fUltimateCapTensionTop, &CMaterialLayer::m_fUltimateCapTensionBottom);
    }
    auto& DesignCap() const { return Pick(&CMaterialLayer::m_fDesignCapTop, &CMaterialLayer::m_fDesignCapBottom); }
    auto& DesignCapTension() const
    {
        return Pick(&CMaterialLayer::m_fDesignCapTensionTop, &CMaterialLayer::m_fDesignCapTensionBottom);
    }
    auto& AllowableCap() const
    {
        return Pick(&CMaterialLayer::m_fAllowableCapTop, &CMaterialLayer::m_fAllowableCapBottom);
    }
    auto& AllowableCapTension() const
    {
        return Pick(&CMaterialLayer::m_fAllowableCapTensionTop, &CMaterialLayer::m_fAllowableCapTensionBottom);
    }
    auto& WLCriterion() const
    {
        return Pick(&CMaterialLayer::m_iWLCriterionTop, &CMaterialLayer::m_iWLCriterionBottom);
    }
    auto& WLCriterionTension() const
    {
        return Pick(&CMaterialLayer::m_iWLCriterionTensionTop, &CMaterialLayer::m_iWLCriterionTensionBottom);
    }
    auto& Criterion() const { return Pick(&CMaterialLayer::m_iCriterionTop, &CMaterialLayer::m_iCriterionBottom); }
    auto& CriterionTension() const
    {
        return Pick(&CMaterialLayer::m_iCriterionTensionTop, &CMaterialLayer::m_iCriterionTensionBottom);
    }
    auto& CompCriteriaCap() const
    {
        return Pick(&CMaterialLayer::m_CompCriteriaCapTop, &CMaterialLayer::m_CompCriteriaCapBottom);
    }
    auto& TensCriteriaCap() const
    {
        return Pick(&CMaterialLayer::m_TensCriteriaCapTop, &CMaterialLayer::m_TensCriteriaCapBottom);
    }

    auto& Nq() const { return Pick(&CMaterialLayer::m_fNqTop, &CMaterialLayer::m_fNqBottom); }
    auto& AlphaT() const { return Pick(&CMaterialLayer::m_fAlphaTTop, &CMaterialLayer::m_fAlphaTBottom); }
    auto& Ak() const { return Pick(&CMaterialLayer::m_fAkTop, &CMaterialLayer::m_fAkBottom); }
    auto& Bk() const { return Pick(&CMaterialLayer::m_fBkTop, &CMaterialLayer::m_fBkBottom); }
    auto& NqStar() const { return Pick(&CMaterialLayer::m_fNqStarTop, &CMaterialLayer::m_fNqStarBottom); }
    auto& NqSets() const { return Pick(&CMaterialLayer::m_NqTop_F, &CMaterialLayer::m_NqBottom_F); }
    auto& AlphaTSets() const { return Pick(&CMaterialLayer::m_AlphaTTop_F, &CMaterialLayer::m_AlphaTBottom_F); }
    auto& AkSets() const { return Pick(&CMaterialLayer::m_AkTop_F, &CMaterialLayer::m_AkBottom_F); }
    auto& BkSets() const { return Pick(&CMaterialLayer::m_BkTop_F, &CMaterialLayer::m_BkBottom_F); }
    auto& NqStarSets() const { return Pick(&CMaterialLayer::m_NqStarTop_F, &CMaterialLayer::m_NqStarBottom_F); }
    auto& Bolton() const { return Pick(&CMaterialLayer::m_BoltonTop, &CMaterialLayer::m_BoltonBottom); }
    auto& BoltonSets() const { return Pick(&CMaterialLayer::m_BoltonTop_F, &CMaterialLayer::m_BoltonBottom_F); }

private:
    // The record's member for this end, as const as the record.
    template <class Value>
    auto& Pick(Value CMaterialLayer::*top, Value CMaterialLayer::*bottom) const
    {
        return m_Record.*(m_bTop ? top : bottom);
    }

    Record& m_Record;
    bool m_bTop;
};

using CIntervalEnd = CIntervalEndOf<CMaterialLayer>;
using CConstIntervalEnd = CIntervalEndOf<const CMaterialLayer>;

} // namespace Varnek::Capacity
