// The heading of each cross-section in the capacity results and the one line that describes its shape and sizes.
#include "app/report/core/ResultsView.h"

#include "app/document/PileDoc.h"

#include "engine/model/ModelLookups.h"

#include "framework/QvtFormat.h"
#include "framework/Unit.h"
#include "support/TextConversion.h"

#include <cassert>
#include <cstddef>
#include <string>

namespace {

// The texts a description is made of, in the units it is shown in.
struct SectionWords
{
    // The two labels are owned strings because the formatting code below takes character pointers
    // from them; those pointers hold only while this object lives.
    std::string m_SectionUnit;                // bare length label of the pile's section units
    std::string m_LengthUnit;                 // bare length label of the document's units
    const char* m_Shape;                      // "circular" or "square"
    const char* m_Size;                       // "diameter" or "width"
    // The two unit systems are held by reference, so an object of this type must not outlive the
    // pile geometry's units or the view's units.
    const Tarko::Data::CUnit& m_SectionUnits; // the pile's section units, which sizes are shown in
    const Tarko::Data::CUnit& m_Units;        // the document's units, which step depths are shown in
};

// The number of stored pairs picks the wording: three make a double stepped pile, two a single
// stepped one, and one a uniform or under-reamed one. Any other count, including none, returns the
// heading text, which the caller then prints a second time as the description. The under-ream flag
// matters only when there is a single pair.
std::string DescribeClosedSolid(const CPileCrossSectionDim& dim, const SectionWords& w, const std::string& heading,
                                const std::string& underReam, bool underReamed)
{
    const auto& pairs = dim.m_VaryingCrossSections;
    // In each pair the second value is the size and the first is the depth. Neither lambda checks
    // its index, so a case may ask only for pairs that its own count guarantees.
    const auto size = [&](std::size_t pair) {
        return w.m_SectionUnits.Shown(pairs[pair].second, Tarko::DIMENSION_LENGTH);
    };
    // A step depth is shown in the unit its label names, not as stored.
    const auto depth = [&](std::size_t pair) { return w.m_Units.Shown(pairs[pair].first, Tarko::DIMENSION_LENGTH); };
    const char* sectionUnit = w.m_SectionUnit.c_str();
    const char* lengthUnit = w.m_LengthUnit.c_str();
    switch (pairs.size()) {
    case 3:
        // The top shaft is given without a depth, so depth(0) is never used. Sizes carry the
        // section unit and depths the length unit, and the arguments must stay in the exact order
        // of the placeholders.
        return Kelm::Format("Double stepped pile with top shaft %s = %.2f %s, shaft %s = %.2f %s @ %.2f %s depth, and "
                            "shaft %s = %.2f %s @ %.2f %s depth",
                            w.m_Size, size(0), sectionUnit, w.m_Size, size(1), sectionUnit, depth(1), lengthUnit,
                            w.m_Size, size(2), sectionUnit, depth(2), lengthUnit);
    case 2:
        return Kelm::Format("Single stepped pile with top shaft %s = %.2f %s, and shaft %s = %.2f %s @ %.2f %s depth",
                            w.m_Size, size(0), sectionUnit, w.m_Size, size(1), sectionUnit, depth(1), lengthUnit);
    case 1:
        // The under-ream size arrives as finished text and is labelled with the document's length
        // unit, whereas the shaft beside it is in section units.
        if (underReamed)
            return Kelm::Format("Under-reamed pile with top shaft %s = %.2f %s, and under-ream %s = %s %s", w.m_Size,
                                size(0), sectionUnit, w.m_Size, underReam.c_str(), lengthUnit);
        return Kelm::Format("Uniform pile with top shaft %s = %.2f %s", w.m_Size, size(0), sectionUnit);
    default: return heading;
    }
}

} // namespace

void ResultsView::WriteCrossSectionHeading(int section)
{
    if (m_pDoc == nullptr)
        return;
    assert(m_pUnits && "a section is written from a document");
    const PileGeometry& pile = m_pDoc->m_PileData.m_PileGeometry;
    // A section index outside the list gives null, and then neither heading nor description is
    // written.
    const CPileCrossSectionDim* found = Varnek::FindElement(pile.GetPileDimArray(), section);
    if (found == nullptr)
        return;
    const CPileCrossSectionDim& dim = *found;

    const Tarko::Data::CUnit& sectionUnits = *pile.GetSectionUnits();
    const bool circular = pile.GetCircular() != 0;
    // The values are matched to fields by position, so this order must follow the declaration. A
    // pile that is not circular is worded as square, with a width in place of a diameter.
    const SectionWords w{sectionUnits.Label(Tarko::DIMENSION_LENGTH, false, false),
                         m_pUnits->Label(Tarko::DIMENSION_LENGTH, false, false),
                         circular ? "circular" : "square",
                         circular ? "diameter" : "width",
                         sectionUnits,
                         *m_pUnits};
    // Converts a stored size into section units for the hollow and H-section wordings; the closed
    // solid wording has its own converter that works on pairs.
    const auto sized = [&w](float value) { return w.m_SectionUnits.Shown(value, Tarko::DIMENSION_LENGTH); };
    const char* sectionUnit = w.m_SectionUnit.c_str();

    // Sections count from zero in the model but from one in the report, so section 0 is headed as
    // cross-section 1.
    const std::string heading = Kelm::Format("Cross-section %d results:", section + 1);
    Tarko::CQvtFormat::AddHeader(m_Markup, heading, 8, 3);

    std::string description;
    // Value 0 is a hollow pile and 2 an H-section; everything else is described as a closed solid
    // from its list of pairs.
    switch (pile.GetSolid()) {
    case 0:
        // The main size comes from a different field for each shape: the shaft diameter when
        // circular, the side width otherwise. The word chosen for it above follows the same flag.
        description = Kelm::Format("Uniform %s hollow cross section with %s = %.2f %s, shaft wall thickness =  %.2f %s "
                                   "and base wall thickness = %.2f %s",
                                   w.m_Shape, w.m_Size, sized(circular ? dim.GetShaftDia() : dim.GetSideWidth()),
                                   sectionUnit, sized(dim.GetShaftWallThickness()), sectionUnit,
                                   sized(dim.GetBaseWallThickness()), sectionUnit);
        break;
    case 2:
        description =
            Kelm::Format("Uniform H-section with flange width = %.2f %s, flange thickness = %.2f %s, web "
                         "depth = %.2f %s, web thickness = %.2f %s",
                         sized(dim.GetFlangeWidth()), sectionUnit, sized(dim.GetFlangeThickness()), sectionUnit,
                         sized(dim.GetWebDepth()), sectionUnit, sized(dim.GetWebThickness()), sectionUnit);
        break;
    default:
        // The under-ream text is prepared for every closed solid pile, though only the
        // under-reamed wording uses it.
        description =
            DescribeClosedSolid(dim, w, heading, FormatNumber(pile.GetUnderDia(), Tarko::DIMENSION_LENGTH, m_EngFormat),
                                pile.GetUnderream() != 0);
        break;
    }
    Tarko::CQvtFormat::AddHeader(m_Markup, description, 8, 4);
}
