// The IS 2911 critical depth of a pile cross-section.
#include "engine/model/CriticalDepth.h"

#include "engine/design/IS_2911.h"
#include "engine/model/PileData.h"

#include <algorithm>
#include <cstddef>

namespace Varnek {

double CriticalDepthSize(const CPileData& model, int section)
{
    const PileGeometry& pile = model.m_PileGeometry;
    // A negative section becomes a huge index through the cast, so it cannot pass for a valid one.
    const CPileCrossSectionDim& dim = pile.GetPileDimArray().at(static_cast<std::size_t>(section));
    switch (pile.GetSolid()) {
    case 2: return std::max(dim.GetWebDepth(), dim.GetFlangeWidth());
    case 0: return pile.GetCircular() != 0 ? dim.GetShaftDia() : dim.GetSideWidth();
    default: return model.GetSectionDimAtDepth(section, 0.0); // the first (depth, dimension) pair
    }
}

double CriticalDepth(const CPileData& model, const CIS_2911& code, int section)
{
    // The same stored number serves both ways: 15 with a 0.6 m section gives 9 m when it counts
    // diameters, and 15 m when it does not.
    return code.GetUseNumDiainCriticalDepth() ? code.GetCriticalDepth() * CriticalDepthSize(model, section)
                                              : code.GetCriticalDepth();
}

} // namespace Varnek
