// Varnek::DropNonFiniteResults: the result values an analysis left that are not finite, found and cut away.
#pragma once

#include <string>
#include <vector>

class CModelPileResult;
class CSoilProfileResult;

namespace Varnek {

// A value of the results that is not finite (an infinity or NaN): the list it stood in, what it is
// (its member name in the keyed file form) and where. The lists hold their records in level or
// length order, so a record that is not finite ends what the analysis could give there.
struct CNonFiniteResult
{
    enum LIST {
        CAPACITY,                // a section's capacity at a calculation level (a pile length)
        SETTLEMENT,              // a stored increment of a pile length and section
        STRESS_PROFILE,          // a point of the soil profile's stresses
        LIMITING_SHAFT_FRICTION, // a level of the settlement analysis's limiting shaft friction
        MODEL_PILE,              // a section's model-pile result at a calculation level
    };
    LIST m_eList = CAPACITY;
    std::string m_sQuantity;
    int m_iSection = 0;    // 0-based cross-section: CAPACITY, SETTLEMENT, MODEL_PILE
    int m_iLength = 0;     // 0-based level record (CAPACITY, MODEL_PILE) or pile length (SETTLEMENT)
    int m_iIncrement = 0;  // 0-based stored increment: SETTLEMENT
    double m_dLevel = 0.0; // m, the record's level where it has one (not SETTLEMENT)
};

// Cuts each list of a soil profile's results before its first record that holds a value that is not
// finite: a section's capacity levels, the stress profile's points, the limiting shaft friction's
// levels and the settlement results' pile lengths (a length goes with all its sections and
// increments). The records before stay as they were. One entry per list cut, for its first such
// value in member order.
std::vector<CNonFiniteResult> DropNonFiniteResults(CSoilProfileResult& result);
// The same for a stage's model-pile results, one list per cross-section.
std::vector<CNonFiniteResult> DropNonFiniteResults(std::vector<std::vector<CModelPileResult>>& sections);

} // namespace Varnek
