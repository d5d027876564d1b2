// CGeoPileCode: construction of the base and the criteria legend shared by every design code.
#include "engine/capacity/GeoPileCode.h"

#include <stdexcept>

CGeoPileCode::CGeoPileCode() : Tarko::BaseEntity(0) {}

CGeoPileCode::CGeoPileCode(const CGeoPileCode& other) = default;

CGeoPileCode& CGeoPileCode::operator=(const CGeoPileCode& other) = default;

CGeoPileCode::~CGeoPileCode() = default;

void CGeoPileCode::WriteCriteriaLegend(std::string&, bool, bool, bool) const
{
    throw std::logic_error("CGeoPileCode::WriteCriteriaLegend is not available yet");
}
