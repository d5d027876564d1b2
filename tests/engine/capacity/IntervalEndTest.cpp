// Tests of the view of an interval record at one end: every value pair, both ends, read and write.
#include "engine/capacity/IntervalEnd.h"

#include <gtest/gtest.h>

#include <functional>

using Varnek::Capacity::CConstIntervalEnd;
using Varnek::Capacity::CIntervalEnd;

namespace {

// For each value the view selects: the member at the top, the member at the bottom, and the view's
// member for an end. Addresses are compared, so a pair crossed over or a wrong member shows.
struct Pair
{
    // Printed through SCOPED_TRACE, because a failed comparison of two addresses would not say
    // which value it belongs to.
    const char* name;
    // The pointers are untyped so that single numbers, criterion indices and whole containers can
    // share one table and one comparison.
    const void* (*top)(const CMaterialLayer&);
    const void* (*bottom)(const CMaterialLayer&);
    // Takes the view, not the record, so the same function serves both ends: the flag given to the
    // view's constructor decides which address comes back.
    const void* (*viewed)(const CConstIntervalEnd&);
};

// The view's member name is used twice, as text for the trace and as the call e.view(). The
// lambdas capture nothing, which lets them convert to the plain function pointers of Pair. Taking
// the address of e.view() needs that member to return a reference; a return by value would not
// compile.
#define PAIR(view, topMember, bottomMember)                                                                            \
    Pair                                                                                                               \
    {                                                                                                                  \
#view, [](const CMaterialLayer& r) -> const void* { return &r.topMember; },           \
            [](const CMaterialLayer& r) -> const void* { return &r.bottomMember; },          \
            [](const CConstIntervalEnd& e) -> const void* { return &e.view(); }                                \
    }

// The loop visits only these rows, so a value added to the view needs its own row to be checked.
// Most rows pair a Top with a Bottom member, but FrictionPerPerimeter pairs the Above member with
// the one that has no suffix.
const Pair kPairs[] = {
    PAIR(Level, m_fTopLevel, m_fBottomLevel),
    PAIR(Cu, m_fCuTop, m_fCuBottom),
    PAIR(Qs, m_fQsTop, m_fQsBottom),
    PAIR(Qb, m_fQbTop, m_fQbBottom),
    PAIR(VertStress, m_fVertStressTop, m_fVertStressBottom),
    PAIR(PorePressure, m_fPorePressureTop, m_fPorePressureBottom),
    PAIR(VertEffStress, m_fVertEffStressTop, m_fVertEffStressBottom),
    PAIR(HorzEffStress, m_fHorzEffStressTop, m_fHorzEffStressBottom),
    PAIR(FrictionPerPerimeter, m_fFrictionPerPerimeterAbove, m_fFrictionPerPerimeter),
    PAIR(EndBearing, m_fEndBearingTop, m_fEndBearingBottom),
    PAIR(PlugEndBearing, m_fPlugEndBearingTop, m_fPlugEndBearingBottom),
    PAIR(EndBearingSets, m_EndBearingTop_F, m_EndBearingBottom_F),
    PAIR(PlugEndBearingSets, m_PlugEndBearingTop_F, m_PlugEndBearingBottom_F),
    PAIR(PluggedCap, m_fPluggedCapTop, m_fPluggedCapBottom),
    PAIR(UnpluggedCap, m_fUnpluggedCapTop, m_fUnpluggedCapBottom),
    PAIR(UnpluggedCapPlug, m_fUnpluggedCapPlugTop, m_fUnpluggedCapPlugBottom),
    PAIR(UltimateCap, m_fUltimateCapTop, m_fUltimateCapBottom),
    PAIR(UltimateCapTension, m_fUltimateCapTensionTop, m_fUltimateCapTensionBottom),
    PAIR(DesignCap, m_fDesignCapTop, m_fDesignCapBottom),
    PAIR(DesignCapTension, m_fDesignCapTensionTop, m_fDesignCapTensionBottom),
    PAIR(AllowableCap, m_fAllowableCapTop, m_fAllowableCapBottom),
    PAIR(AllowableCapTension, m_fAllowableCapTensionTop, m_fAllowableCapTensionBottom),
    PAIR(WLCriterion, m_iWLCriterionTop, m_iWLCriterionBottom),
    PAIR(WLCriterionTension, m_iWLCriterionTensionTop, m_iWLCriterionTensionBottom),
    PAIR(Criterion, m_iCriterionTop, m_iCriterionBottom),
    PAIR(CriterionTension, m_iCriterionTensionTop, m_iCriterionTensionBottom),
    PAIR(CompCriteriaCap, m_CompCriteriaCapTop, m_CompCriteriaCapBottom),
    PAIR(TensCriteriaCap, m_TensCriteriaCapTop, m_TensCriteriaCapBottom),
    PAIR(Nq, m_fNqTop, m_fNqBottom),
    PAIR(AlphaT, m_fAlphaTTop, m_fAlphaTBottom),
    PAIR(Ak, m_fAkTop, m_fAkBottom),
    PAIR(Bk, m_fBkTop, m_fBkBottom),
    PAIR(NqStar, m_fNqStarTop, m_fNqStarBottom),
    PAIR(NqSets, m_NqTop_F, m_NqBottom_F),
    PAIR(AlphaTSets, m_AlphaTTop_F, m_AlphaTBottom_F),
    PAIR(AkSets, m_AkTop_F, m_AkBottom_F),
    PAIR(BkSets, m_BkTop_F, m_BkBottom_F),
    PAIR(NqStarSets, m_NqStarTop_F, m_NqStarBottom_F),
    PAIR(Bolton, m_BoltonTop, m_BoltonBottom),
    PAIR(BoltonSets, m_BoltonTop_F, m_BoltonBottom_F),
};

#undef PAIR

TEST(IntervalEnd, EachValueComesFromItsOwnEnd)
{
    // The contents do not matter here, since only addresses are read.
    const CMaterialLayer record(2);
    const CConstIntervalEnd top(record, true);
    const CConstIntervalEnd bottom(record, false);
    for (const Pair& pair : kPairs) {
        SCOPED_TRACE(pair.name);
        // Both sides must point into the same record, so a view that returned a copy of the value
        // would fail too.
        EXPECT_EQ(pair.viewed(top), pair.top(record));
        EXPECT_EQ(pair.viewed(bottom), pair.bottom(record));
    }
}

TEST(IntervalEnd, AWritableViewWritesItsEndOnly)
{
    // No top value is set in this test, so the -1 and 0 expected there below are what construction
    // leaves.
    CMaterialLayer record(1);
    // The view is const yet can be written through: its constness covers the view itself, not the
    // record behind it.
    const CIntervalEnd bottom(record, false);
    bottom.DesignCap() = 12.5f;
    bottom.Criterion() = 3;
    // Writes one element inside the container, which reaches the record only if the view hands out
    // the container itself.
    bottom.EndBearingSets()[0] = 7.0;
    EXPECT_EQ(record.m_fDesignCapBottom, 12.5f);
    EXPECT_EQ(record.m_fDesignCapTop, -1.0f);
    EXPECT_EQ(record.m_iCriterionBottom, 3);
    EXPECT_EQ(record.m_iCriterionTop, -1);
    EXPECT_EQ(record.m_EndBearingBottom_F[0], 7.0);
    EXPECT_EQ(record.m_EndBearingTop_F[0], 0.0);
    // Compares identity, not equal content: the view must refer to the caller's record.
    EXPECT_EQ(&bottom.Interval(), &record);
    EXPECT_FALSE(bottom.IsTop());
}

} // namespace
