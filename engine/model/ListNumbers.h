// Varnek::NumbersPastTheirLists: the whole numbers of a model's records that name an entry past the list they count in.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CPileData;

namespace Varnek {

// Some records name an entry of a list that other records, or the program, hold:
// - a soil material names its t-z and tip-load curves by global curve numbers (0 and 1 none; from 2
//   the curves of every family of the kind in one sequence), and a drained material (and the
//   combined material of older files) its Nq-phi curve by its selection (1 and 2 the standard
//   curves; from 3 the model's Nq-phi curves);
// - a chart label names the unit of its value by its position in the unit catalogue (0 none; from 1
//   the units of length for a horizontal label, of force for a vertical one).
// A number past its list names nothing: the analyses would take it for a missing curve, a chart
// would draw the label's value as if it were in SI units, and a save would keep it to name whatever
// came to stand there. The program renumbers what its records hold whenever curves come and go, and
// its tables offer only the units there are, so only a file brings one: such a file is refused on
// opening. (A number below the first is refused as its record is read; the curves follow the
// materials in a file, and a label's record does not know its list, so these are held once the
// model is whole.)
struct CNumberPastList
{
    // The model's list that holds the record.
    enum class LIST { COMBINED_MATERIALS, DRAINED_MATERIALS, UNDRAINED_MATERIALS, HORIZONTAL_LABELS, VERTICAL_LABELS };

    LIST m_List;
    std::size_t m_Record; // 0-based in its list
    // As a refusal of a member names it: record <m_Record + 1>: the member "TZCurveIndex" holds 9,
    // where the model holds 3 t-z curves (0 or 1 none, 2 to 4 name them).
    std::string m_Fault;
};

// Every such number, list by list in the order above, record by record.
std::vector<CNumberPastList> NumbersPastTheirLists(const CPileData& model);

} // namespace Varnek
