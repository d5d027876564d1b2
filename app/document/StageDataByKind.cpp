// Stage data of one kind: field-by-field comparison and copy.
#include "app/document/StageDataByKind.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"

#include "engine/model/ModelLookups.h"

#include <algorithm>

namespace {

// Heights enter through the top level alone, and layers are paired by position, so the same layers
// in another order count as different.
bool SameLayer(const PileGeoLayer& a, const PileGeoLayer& b)
{
    return a.GetMaterial() == b.GetMaterial() && a.GetMaterialType() == b.GetMaterialType() &&
           a.IsSFPositive() == b.IsSFPositive() && a.GetTopLevel() == b.GetTopLevel();
}

// The groundwater reference is compared as an index. A change inside the water profile it points
// to does not show here, only under HINT_GROUNDWATER. A differing number of layers makes the
// profiles unequal.
bool SameSoilProfile(const CSoilProfile& a, const CSoilProfile& b)
{
    return a.Name() == b.Name() && a.GetGroundWaterProfile() == b.GetGroundWaterProfile() &&
           std::ranges::equal(a.m_Layers, b.m_Layers, SameLayer);
}

bool SameGroundWater(const PileGroundWater& a, const PileGroundWater& b)
{
    // A point is (x, level, pressure): the tables show the level and the pressure.
    const auto samePoint = [](const PileGroundWater::Point& p, const PileGroundWater::Point& q) {
        // x is left out, so points (0, 10, 0) and (5, 10, 0) count as the same.
        return p.y == q.y && p.z == q.z;
    };
    return a.Name() == b.Name() && a.GetUnitWeight() == b.GetUnitWeight() &&
           std::ranges::equal(a.m_WaterPoints, b.m_WaterPoints, samePoint);
}

bool SameLoad(const CPileSoilInterfaceData& a, const CPileSoilInterfaceData& b)
{
    return a.Name() == b.Name() && a.GetAppliedLoad() == b.GetAppliedLoad() && a.GetFactor() == b.GetFactor() &&
           a.GetLevel() == b.GetLevel() && a.GetLoadFactorVector() == b.GetLoadFactorVector() &&
           a.GetPrescribedSoilDisplacement() == b.GetPrescribedSoilDisplacement() &&
           a.IsFavourable() == b.IsFavourable() && a.IsPermanent() == b.IsPermanent();
}

// Names and layers are ignored here, so renaming a soil profile leaves the map unchanged, while
// adding or removing one makes the stages differ.
bool SameGroundWaterReference(const CSoilProfile& a, const CSoilProfile& b)
{
    return a.GetGroundWaterProfile() == b.GetGroundWaterProfile();
}

// The values a thermal or cyclic stage shows: a value hidden by its switch is not compared.
bool SameThermalCyclic(const CStageData& a, const CStageData& b)
{
    // The switches must agree first; after this test, asking stage a alone which values apply also
    // answers for b.
    if (a.IsNonCyclicThermalLoadApplied() != b.IsNonCyclicThermalLoadApplied() || a.IsCyclic() != b.IsCyclic())
        return false;
    // With the load switched off in both stages, ranges of 10 and 20 still compare as equal.
    if (a.IsNonCyclicThermalLoadApplied() && a.GetTempRange() != b.GetTempRange())
        return false;
    if (!a.IsCyclic())
        return true;
    if (a.GetNumCycles() != b.GetNumCycles() || a.IsCyclicThermal() != b.IsCyclicThermal())
        return false;
    // Only the value of the cyclic type in use counts: the temperature change for thermal cycles,
    // otherwise the mechanical load.
    return a.IsCyclicThermal() ? a.GetCyclicTempChange() == b.GetCyclicTempChange()
                               : a.GetCyclicMechLoad() == b.GetCyclicMechLoad();
}

bool SameData(const CStageData& a, const CStageData& b, int kind)
{
    switch (kind) {
    case HINT_SOIL_PROFILES: return std::ranges::equal(a.m_SoilProfiles, b.m_SoilProfiles, SameSoilProfile);
    case HINT_GROUNDWATER: return std::ranges::equal(a.m_GroundWater, b.m_GroundWater, SameGroundWater);
    case HINT_STATIC_LOADS: return std::ranges::equal(a.m_AppliedLoads, b.m_AppliedLoads, SameLoad);
    case HINT_SOIL_PROFILE_GROUNDWATER_MAP:
        return std::ranges::equal(a.m_SoilProfiles, b.m_SoilProfiles, SameGroundWaterReference);
    case HINT_THERMAL_CYCLIC: return SameThermalCyclic(a, b);
    default: return true;
    }
}

// Copies values even where a switch hides them, so a target's hidden values are overwritten too.
// Because the mechanical load stays behind, two mechanically cyclic stages with different loads
// still compare as different after the copy.
void CopyThermalCyclic(const CStageData& from, CStageData& to)
{
    to.SetNonCyclicThermalLoadApplied(from.IsNonCyclicThermalLoadApplied());
    to.SetTempRange(from.GetTempRange());
    to.SetCyclic(from.IsCyclic());
    to.SetNumCycles(from.GetNumCycles());
    to.SetCyclicThermal(from.IsCyclicThermal());
    to.SetLoadLocation(from.GetCyclicLoadLocation());
    to.SetCyclicTempChange(from.GetCyclicTempChange());
}

} // namespace

bool StageDataDiffersFromPrevious(const std::vector<CStageData>& stages, int stage, int kind)
{
    // The lookup comes before the stage 0 rule, so an empty list gives false even for stage 0. It
    // also guarantees that stage - 1 is a valid index below.
    const CStageData* current = Varnek::FindElement(stages, stage);
    if (current == nullptr)
        return false;
    if (stage == 0)
        return true;
    return !SameData(stages[static_cast<std::size_t>(stage - 1)], *current, kind);
}

void CopyStageDataToFollowingStages(CPileDoc* document, int kind, int source, int end)
{
    if (document == nullptr)
        return;
    std::vector<CStageData>& stages = document->m_PileData.m_Stages;
    const int count = static_cast<int>(stages.size());
    if (source < 0 || source >= count)
        return;
    // A reference into the list being changed: it stays valid because stages are assigned in place
    // and never added or removed, and the loop starts after the source.
    const CStageData& from = stages[static_cast<std::size_t>(source)];
    // With 5 stages, source 1 and end 10, the bound is 5 and stages 2, 3 and 4 are written. An end
    // at or below source + 1 writes none.
    for (int stage = source + 1; stage < std::min(end, count); ++stage) {
        CStageData& to = stages[static_cast<std::size_t>(stage)];
        switch (kind) {
        case HINT_SOIL_PROFILES: to.m_SoilProfiles = from.m_SoilProfiles; break;
        case HINT_GROUNDWATER: to.m_GroundWater = from.m_GroundWater; break;
        case HINT_STATIC_LOADS:
            // Element by element, then the flag: assigning an empty list would keep the old flag.
            to.m_AppliedLoads.assign(from.m_AppliedLoads.begin(), from.m_AppliedLoads.end());
            to.m_AppliedLoads.SetFlag(from.m_AppliedLoads.GetFlag());
            break;
        case HINT_THERMAL_CYCLIC: CopyThermalCyclic(from, to); break;
        // The kind is the same for every stage, so an unsupported one leaves at the first pass.
        // The groundwater map lands here: it can be compared but not copied by itself.
        default: return;
        }
    }
}
