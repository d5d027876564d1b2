// DocumentUpdateHint: the numbers that tell views, the explorer and the panes what part of a model changed.
#pragma once

// One vocabulary for the whole program: every refresh after an edit passes one of these to every
// observer of the document. The values are fixed: windows compare them by number.
enum DocumentUpdateHint : long {
    HINT_GENERAL = 0, // general refresh (preferences, save); also renews window titles
    HINT_ANALYSIS_OPTIONS = 1,
    HINT_PILE_PROPERTIES = 2,
    HINT_GENERAL_MATERIALS = 3,
    HINT_UNDRAINED_MATERIALS = 4,
    HINT_DRAINED_MATERIALS = 5,
    HINT_SOIL_PROFILES = 6,
    HINT_GROUNDWATER = 7,
    HINT_EFFECTIVE_STRESS = 8,
    HINT_UNITS = 9,
    HINT_NQ_PHI_CURVES = 10,
    HINT_STATIC_LOADS = 11,
    HINT_DISPLACEMENT_RADII = 12,
    HINT_CAPACITY_DATA = 13,
    HINT_SOIL_PROFILE_GROUNDWATER_MAP = 14,
    HINT_SETTLEMENT_DATA = 15,
    HINT_TZ_CURVES = 16,
    HINT_TIP_LOAD_CURVES = 17,
    HINT_SOIL_LAYERS = 18,
    HINT_THERMAL_CYCLIC = 19,
    HINT_CHART_LABELS = 20,
    HINT_UDL_SURCHARGES = 21,
    HINT_STRESS_INCREMENTS = 22,
    HINT_AKBK_GRAPH = 70, // the Ak/Bk graph shows the document's graph curve afresh; no window sends it
    HINT_ANALYSIS_FINISHED = 100,
    HINT_TITLES = 630,
    HINT_CONVERGENCE_THERMAL = 633,
    HINT_RESULTS_DELETED = 34213,
    HINT_STAGE_CHOSEN = 41222,
    HINT_STAGE_ADDED_DELETED = 41223,
    HINT_PREVIOUS_STAGE = 41224,
    HINT_NEXT_STAGE = 41225
};

namespace Davo {

// Whether a hint changes the stage the windows show or the stages there are: chosen in the stage
// tree, added or deleted, or stepped to. A window of the current stage's records reloads on each.
constexpr bool IsStageHint(long hint)
{
    return hint == HINT_STAGE_CHOSEN || hint == HINT_STAGE_ADDED_DELETED || hint == HINT_PREVIOUS_STAGE ||
           hint == HINT_NEXT_STAGE;
}

// Whether a hint changes the results a result window (report, plot, chart) shows: a finished run,
// deleted results or another stage. Such a window shows the results afresh on each.
constexpr bool IsResultsHint(long hint)
{
    return hint == HINT_ANALYSIS_FINISHED || hint == HINT_RESULTS_DELETED || IsStageHint(hint);
}

} // namespace Davo
