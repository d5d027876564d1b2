// Varnek::UnknownCurveReferences: the soil materials whose curve numbers name no curve the model holds.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CPileData;

namespace Varnek {

// A soil material names its t-z and tip-load curves by global curve numbers (0 and 1 none; from 2
// the curves of every family of the kind in one sequence), and a drained material (and the combined
// material of older files) its Nq-phi curve by its selection (1 and 2 the standard curves; from 3
// the model's Nq-phi curves). A number past the curves the model holds names none: the analyses
// would take it for a missing curve, and a save would keep it to name whichever curve came to stand
// there. The program renumbers what its materials hold whenever curves come and go, so only a file
// brings one: such a file is refused on opening. (A number below the first is refused as its record
// is read; the curves follow the materials in a file, so this is held once the model is whole.)
struct CUnknownCurve
{
    // The model's list that holds the material.
    enum class LIST { COMBINED, DRAINED, UNDRAINED };

    LIST m_List;
    std::size_t m_Material; // 0-based in its list
    // As a refusal of a member names it: record <material + 1>: the member "TZCurveIndex" holds
    // 9, where the model holds 3 t-z curves (2 to 4 name them, 0 or 1 none).
    std::string m_Fault;
};

// Every such number, list by list in the order above, material by material.
std::vector<CUnknownCurve> UnknownCurveReferences(const CPileData& model);

} // namespace Varnek
