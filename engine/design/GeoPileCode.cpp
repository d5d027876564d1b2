// CGeoPileCode: construction of the base and the criteria legend shared by every design code.
#include "engine/design/GeoPileCode.h"

#include "framework/QvtFormat.h"

CGeoPileCode::CGeoPileCode() : Tarko::BaseEntity(0) {}

CGeoPileCode::CGeoPileCode(const CGeoPileCode& other) = default;

CGeoPileCode& CGeoPileCode::operator=(const CGeoPileCode& other) = default;

CGeoPileCode::~CGeoPileCode() = default;

void CGeoPileCode::WriteCriteriaLegend(std::string& report, bool solid, bool compression, bool allCriteria) const
{
    const auto line = [&report](const std::string& text) {
        Tarko::CQvtFormat::AddString(report, text, 0);
        Tarko::CQvtFormat::AddBlankLine(report);
    };
    const auto criteria = [&](bool inCompression, bool inSolid) {
        const int count = GetNumCriteria(inCompression, inSolid);
        for (int i = 0; i < count; ++i)
            line(std::to_string(i + 1) + " : " + GetCriteriaDescription(i, inCompression, inSolid));
    };

    if (allCriteria) {
        // The summary of both directions names the criteria of a solid section whatever the pile is.
        line("# Compression Limiting criteria:");
        criteria(true, true);
        line("# Tension Limiting criteria:");
        criteria(false, true);
        return;
    }
    line("# Limiting criteria :");
    criteria(compression, solid);
    line("*(C)-> Compression load, (T)-> Tension load");
    line("Note: Design resistance does not include any consideration of negative skin friction.");
}
