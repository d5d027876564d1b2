// CPrintSectionFlags: which sections the results report of a document prints.
#pragma once

#include <array>

// One flag per item of the page set-up tree and one for the capacity results, in the order the
// page set-up lists them; the report tests each before writing its section. A new document prints
// everything but the calculated curves and the detailed cyclic results, which are long.
struct CPrintSectionFlags
{
    bool m_bNotes = true;                        // 1 "Notes"
    bool m_bAnalysisOptions = true;              // 2 "Analysis Options"
    bool m_bEffectiveStressProfiles = true;      // 3 "Effective Stress Profiles"
    bool m_bPileProperties = true;               // 4 "Davo Properties"
    bool m_bUndrainedMaterials = true;           // 5 "Undrained Materials"
    bool m_bDrainedMaterials = true;             // 6 "Drained Materials"
    bool m_bGroundwater = true;                  // 7 "Groundwater"
    bool m_bUDLSurcharges = true;                // 8 "UDL Surcharges"
    bool m_bStressIncrement = true;              // 9 "Stress Increment"
    bool m_bSoilProfiles = true;                 // 10 "Soil Profiles"
    bool m_bCapacityResults = true;              // 11 no item: set again by every run that replaces results
    bool m_bNqPhiCurves = true;                  // 12 "Nq-Phi Curves"
    bool m_bCompressionResults = true;           // 13 "Compression Results"
    bool m_bTensionResults = true;               // 14 "Tension Results"
    bool m_bStaticLoads = true;                  // 15 "Static Loads & Displacements"
    bool m_bDisplacementRadii = true;            // 16 "Displacement Radii"
    bool m_bConvergenceControl = true;           // 17 "Convergence Control Data"
    bool m_bLimitingShaftSkinFriction = true;    // 18 "Limiting Shaft Skin Friction"
    bool m_bSettlementSummary = true;            // 19 "Settlement Results Summary"
    bool m_bStressDisplacementsAlongPile = true; // 20 "Stress & Displacements Along Davo"
    bool m_bSoilDisplacements = true;            // 21 "Soil Displacements"
    bool m_bTZCurves = true;                     // 22 "t-z Curves"
    bool m_bTipLoadCurves = true;                // 23 "Tip Load Curves"
    bool m_bCalculatedCurves = false;            // 24 "Calculated t-z / Tip Load curves"
    bool m_bDetailedCyclicResults = false;       // 25 "Detailed Cyclic Results"
    bool m_bThermalCyclicLoading = true;         // 26 "Thermal and Cyclic Loading"

    static constexpr int kCount = 26;

    // The flags in their order, for the dialog that walks them; flag n (1-based) is Members()[n - 1].
    static constexpr std::array<bool CPrintSectionFlags::*, kCount> Members()
    {
        return {&CPrintSectionFlags::m_bNotes,
                &CPrintSectionFlags::m_bAnalysisOptions,
                &CPrintSectionFlags::m_bEffectiveStressProfiles,
                &CPrintSectionFlags::m_bPileProperties,
                &CPrintSectionFlags::m_bUndrainedMaterials,
                &CPrintSectionFlags::m_bDrainedMaterials,
                &CPrintSectionFlags::m_bGroundwater,
                &CPrintSectionFlags::m_bUDLSurcharges,
                &CPrintSectionFlags::m_bStressIncrement,
                &CPrintSectionFlags::m_bSoilProfiles,
                &CPrintSectionFlags::m_bCapacityResults,
                &CPrintSectionFlags::m_bNqPhiCurves,
                &CPrintSectionFlags::m_bCompressionResults,
                &CPrintSectionFlags::m_bTensionResults,
                &CPrintSectionFlags::m_bStaticLoads,
                &CPrintSectionFlags::m_bDisplacementRadii,
                &CPrintSectionFlags::m_bConvergenceControl,
                &CPrintSectionFlags::m_bLimitingShaftSkinFriction,
                &CPrintSectionFlags::m_bSettlementSummary,
                &CPrintSectionFlags::m_bStressDisplacementsAlongPile,
                &CPrintSectionFlags::m_bSoilDisplacements,
                &CPrintSectionFlags::m_bTZCurves,
                &CPrintSectionFlags::m_bTipLoadCurves,
                &CPrintSectionFlags::m_bCalculatedCurves,
                &CPrintSectionFlags::m_bDetailedCyclicResults,
                &CPrintSectionFlags::m_bThermalCyclicLoading};
    }

    bool operator==(const CPrintSectionFlags&) const = default;
};
