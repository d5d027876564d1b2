// CSolver: area and perimeters of a cross-section, and its smallest area between the pile head and a level.
#include "engine/capacity/Solver.h"

#include "engine/capacity/SolverToolkit.h"
#include "engine/model/PileData.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

float CSolver::GetCrossSectionParameter(int iSection, GEOMETRY_PARAMETER eParam, double dDepth, int iPlugged,
                                        int iUnderream) const
{
    const PileGeometry& pile = m_pPileData->m_PileGeometry;
    const CPileCrossSectionDim& dim = pile.GetPileDimArray().at(static_cast<std::size_t>(iSection));
    const bool circular = pile.GetCircular() != 0;
    const float pi = Varnek::Capacity::Pi();

    switch (pile.GetSolid()) {
    case Varnek::Capacity::kHollow: {
        const float outer = circular ? dim.GetShaftDia() : dim.GetSideWidth();
        const float t = dim.GetBaseWallThickness();
        if (iPlugged != 0) {
            // The plug fills the section: the gross area, and the outer perimeter for either perimeter.
            if (eParam == AREA)
                return circular ? pi * outer * outer / 4.0f : outer * outer;
            return circular ? pi * outer : 4.0f * outer;
        }
        switch (eParam) {
        case AREA: return circular ? pi * t * (outer - t) : 4.0f * t * (outer - t);
        case PERIMETER: return circular ? pi * outer : 4.0f * outer;
        case INTERNAL_PERIMETER: return circular ? pi * (outer - 2.0f * t) : 4.0f * (outer - 2.0f * t);
        }
        return 0.0f;
    }
    case Varnek::Capacity::kSolid: {
        float d = 0.0f;
        if (iUnderream != 0)
            d = pile.GetUnderDia();
        else if (dim.IsUniformSection())
            d = circular ? dim.GetShaftDia() : dim.GetSideWidth();
        else
            d = static_cast<float>(m_pPileData->GetSectionDimAtDepth(iSection, dDepth));
        // A solid section has one perimeter: the internal one is the same.
        if (eParam == AREA)
            return circular ? pi * d * d / 4.0f : d * d;
        return circular ? pi * d : 4.0f * d;
    }
    case Varnek::Capacity::kHSection: {
        const float flangeWidth = dim.GetFlangeWidth();
        const float webDepth = dim.GetWebDepth();
        const float flangeThickness = dim.GetFlangeThickness();
        const float webThickness = dim.GetWebThickness();
        if (eParam == AREA)
            return (webDepth - 2.0f * flangeThickness) * webThickness + 2.0f * flangeWidth * flangeThickness;
        // The soil touches both faces of each flange and of the web between them.
        return 2.0f * (2.0f * flangeWidth + webDepth - webThickness);
    }
    default: return 0.0f;
    }
}

double CSolver::GetMinimumCrossSectionArea(int iSection, double dLevel) const
{
    const PileGeometry& pile = m_pPileData->m_PileGeometry;
    const CPileCrossSectionDim& dim = pile.GetPileDimArray().at(static_cast<std::size_t>(iSection));
    if (pile.GetSolid() != Varnek::Capacity::kSolid || dim.IsUniformSection())
        return GetCrossSectionParameter(iSection, AREA, 0.0, 0, 0);

    // The smallest area between the head and the level is among the areas of the stretches of one
    // dimension the section has there. A level at a step (a toe at a step) is read at the step's
    // depth, which leaves the section below the step off the pile, as the base there takes the
    // section above it.
    const Varnek::CLevels levels = Varnek::Capacity::Levels(*this);
    const std::vector<double> depths = dim.DepthsOfEachDimensionDownTo(levels.SectionDepth(dim, dLevel));
    float smallest = std::numeric_limits<float>::max();
    for (const double z : depths)
        smallest = std::min(smallest, GetCrossSectionParameter(iSection, AREA, z, 0, 0));
    return smallest;
}
