// CSolver's data check: the driver that runs the error and warning checks, and the range test.
#include "engine/capacity/Solver.h"

#include "engine/capacity/SolverCheckHelpers.h"
#include "engine/model/PileData.h"
#include "support/TextConversion.h"

#include <cassert>
#include <charconv>
#include <string>
#include <system_error>

namespace {

// Whether the number written in `text` lies within [min, max], bounds included. A text that is no
// number (or NaN) lies in no range. The text is read in the C locale's form, as ToString writes it.
bool IsInRange(const std::string& text, double min, double max)
{
    double value = 0.0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last)
        return false;
    return min <= value && value <= max;
}

// The message of a value outside its range, the bounds written as the value is.
std::string RangeMessage(const std::string& name, const std::string& min, const std::string& max,
                         const std::string& group)
{
    return name + " should be in between " + min + " - " + max + ". (" + group + ")\r\n";
}

} // namespace

CAnalCheckResult CSolver::CheckData()
{
    assert(m_pPileData != nullptr && "GetInputData binds the model before the check");
    const AnalysisOptions& options = m_pPileData->m_AnalysisOptions;
    m_SectionNoStepsError.assign(m_pPileData->m_PileGeometry.GetPileDimArray().size(), false);

    CAnalCheckResult result;
    CheckData_Common_Err(result);
    if (options.GetCalcCapacity())
        CheckData_Capacity_Err(result);
    if (options.GetCalcSettlements())
        CheckData_Settlement_Err(result);
    if (result.m_nErrors == 0) {
        // Without a unit set the values are named in the default units.
        static const Tarko::Data::CUnit defaultUnits;
        Varnek::SolverCheck::CheckEffectiveStresses(*m_pPileData, m_iSign, m_pUnit != nullptr ? *m_pUnit : defaultUnits,
                                                    result);
    }
    CheckData_Common_Warn(result);
    if (options.GetCalcCapacity())
        CheckData_Capacity_Warn(result);
    if (options.GetCalcSettlements())
        CheckData_Settlement_Warn(result);
    return result;
}

bool CSolver::CheckRange(const std::string& name, double value, double min, double max, std::string& message,
                         const std::string& group)
{
    message.clear();
    if (IsInRange(Kelm::ToString(value), min, max))
        return true;
    message = RangeMessage(name, Kelm::ToString(min), Kelm::ToString(max), group);
    return false;
}

bool CSolver::CheckRange(const std::string& name, int value, int min, int max, std::string& message,
                         const std::string& group)
{
    message.clear();
    if (IsInRange(Kelm::ToString(value), min, max))
        return true;
    message = RangeMessage(name, Kelm::ToString(min), Kelm::ToString(max), group);
    return false;
}
