// The "Davo Properties" section of the results report: general properties, cross-sections and under-ream.
#include "app/report/core/ResultsView.h"

#include "app/report/core/ResultsViewInputCells.h"
#include "app/document/PileDoc.h"

#include "engine/model/ModelLookups.h"

#include "framework/ConcCode.h"
#include "framework/QvtFormat.h"
#include "support/TextConversion.h"

#include <algorithm>
#include <cassert>

namespace {

using namespace Davo::ResultsViewInput;
using Tarko::CQvtFormat;

// Writes the pile's properties as up to three tables in turn: general properties, dimensions per
// cross-section, and the under-ream of a solid pile. The pile type read from the geometry steers
// all of it, choosing the general rows, the column layout and the cells of each section row. The
// enumerators must therefore equal the numbers the geometry holds. The header switch and the cell
// switch have to agree in column order and count, since nothing else ties a value to its heading.
// Circular or square shape only changes wording and which stored dimension is read.
enum PileType { HOLLOW_PILE = 0, SOLID_PILE = 1, H_PILE = 2 };

// The varying sections a solid row shows at most: the top value and two further steps.
constexpr int kShownPairs = 3;

// Takes the raw number from the geometry, so a value outside the enum is possible and gives an
// empty text.
std::string PileTypeText(int type)
{
    switch (type) {
    case HOLLOW_PILE: return "Hollow";
    case SOLID_PILE: return "Solid";
    case H_PILE: return "H-Davo";
    default: return "";
    }
}

// The grade is stored as a position in the material list of the pile's code. A position the list
// does not hold gives the missing-value text instead of reading past the end.
std::string ConcreteGradeName(const PileGeometry& pile)
{
    const auto* grade = Varnek::FindElement(pile.GetCodeMaterialData().m_ConcMaterials, pile.GetConcreteGrade());
    return grade ? grade->Name() : kMissing;
}

// The pile stores its code by name; a temporary code object is set from it to obtain the text to
// print.
std::string ConcreteCodeName(const PileGeometry& pile)
{
    Tarko::Data::Design::CConcCode code(0, -1);
    code.SetCode(pile.GetConcCodeName());
    return code.Name(true);
}

} // namespace

// The general table is complete before the type decides on a section layout, so an unknown type
// still gets its general properties.
void ResultsView::WritePileProperties()
{
    assert(m_pDoc && m_pUnits && "a section is written from a document");
    if (!m_pDoc->PrintSectionFlags.m_bPileProperties)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    const PileGeometry& pile = model.m_PileGeometry;
    const Tarko::Data::CUnit& units = *m_pUnits;
    const Tarko::Util::CNumFormat format = m_EngFormat;
    const int type = pile.GetSolid();
    const bool circular = pile.GetCircular() != 0;
    // Captures by reference, which is sound because the lambda is used only within this call. It
    // gives the general and under-ream rows one format and one unit treatment.
    auto stored = [&](const Tarko::Storage<float>& value) { return StoredWithUnit(*this, value, units, format); };
    std::string& m = m_Markup;

    CQvtFormat::AddHeader(m, "Davo Properties", 1, 3);
    CQvtFormat::AddBlankLine(m);

    SetColumns(2, {50, 15});
    StartTable();
    TextRow(m, "Davo type", PileTypeText(type));
    const bool concrete = pile.GetMaterialType() == PileGeometry::CONCRETE;
    TextRow(m, "Material type", concrete ? "Concrete" : "User-defined");
    // A user-defined material has no code, grade or capacity factor rows.
    if (concrete) {
        TextRow(m, "Concrete code", ConcreteCodeName(pile));
        TextRow(m, "Concrete grade", ConcreteGradeName(pile));
        TextRow(m, "Concrete capacity factor", FormatNumber(pile.GetConcreteCapacityFactor(), 0, format));
    }
    // The circular or square choice is not printed for an H pile, whose section is described by
    // web and flange sizes.
    if (type != H_PILE)
        TextRow(m, "Davo cross-section", circular ? "Circular" : "Square");
    if (type == HOLLOW_PILE)
        TextRow(m, "Reduction factor for internal skin friction", FormatNumber(pile.GetIntSF(), 0, format));
    if (type == SOLID_PILE)
        TextRow(m, "Under-ream", YesNo(pile.GetUnderream() != 0));
    // Young's modulus and the head condition are listed only when settlements are calculated.
    if (model.m_AnalysisOptions.GetCalcSettlements()) {
        const bool twoModuli = pile.IsYoungsModulusDiffCompTens() != 0;
        TextRow(m, "Use different values of Young's modulus for compression and tension", YesNo(twoModuli));
        if (twoModuli) {
            TextRow(m, "Young's modulus of pile in compression", stored(pile.GetYoungsModulus_CompressionStorage()));
            TextRow(m, "Young's modulus of pile in tension", stored(pile.GetYoungsModulus_TensionStorage()));
        } else {
            // A single modulus is kept in the compression member, so the tension member is not
            // read here.
            TextRow(m, "Young's modulus of pile", stored(pile.GetYoungsModulus_CompressionStorage()));
        }
        TextRow(m, "Is fixed head boundary condition active?", YesNo(pile.IsHeadFixed()));
    }
    // A range prints minimum and maximum length plus either a count or a size of increments; a
    // single calculation prints one length.
    const bool range = pile.GetCalcProf() != 0;
    TextRow(m, "Calculation profile", range ? "Range" : "Single");
    if (range) {
        TextRow(m, "Minimum pile length", stored(pile.GetRangeTopStorage()));
        TextRow(m, "Maximum pile length", stored(pile.GetRangeBaseStorage()));
        if (pile.GetIncType() == PileGeometry::NUM_INC)
            TextRow(m, "Number of increments", Kelm::ToString(pile.GetNumberInc()));
        else
            TextRow(m, "Increment size", FormatNumber(pile.GetIncSizeStorage(), format));
    } else {
        TextRow(m, "Davo length", stored(pile.GetPileBaseDepthStorage()));
    }
    TextRow(m, "Depth of pile top below the top of the highest soil layer", stored(pile.GetPileTopPositionStorage()));
    CQvtFormat::EndTable(m);
    CQvtFormat::AddBlankLine(m);

    // The cross-section table: two header rows, then one striped row per section.
    const std::string unit = UnitLabel(Tarko::DIMENSION_LENGTH);
    // Goes into the headings of the solid layout, for example "Second Diameter location" or
    // "Second Width location".
    const std::string dimension = circular ? "Diameter" : "Width";
    // Only the header rows are written here; the data rows follow in a loop that switches on the
    // same type. A change to one switch needs the same change in the other.
    switch (type) {
    case HOLLOW_PILE:
        SetColumns(4, {16, 10, 10, 10});
        StartTable();
        HeaderCells(m, {{"Cross-section", kTextHeader},
                        {circular ? "Shaft diameter" : "Side width"},
                        {"Shaft wall thickness"},
                        {"Base wall thickness"}});
        HeaderRow(m, {"", unit, unit, unit});
        break;
    case H_PILE:
        SetColumns(5, {16, 10, 10, 10, 10});
        StartTable();
        HeaderCells(m, {{"Cross-section", kTextHeader},
                        {"Depth along web"},
                        {"Flange width"},
                        {"Web thickness"},
                        {"Flange thickness"}});
        HeaderRow(m, {"", unit, unit, unit, unit});
        break;
    case SOLID_PILE:
        // Seven columns are the name, the count, the top value, and a location and value for each
        // of two further steps: 1 + 1 + 1 + 2 + 2.
        SetColumns(7, {15, 10, 10, 10, 10, 10, 10});
        StartTable();
        HeaderCells(m, {{"Cross-section", kTextHeader},
                        {"Number of cross sections", kTextHeader},
                        {"Top " + dimension},
                        {"Second " + dimension + " location"},
                        {"Second " + dimension},
                        {"Third " + dimension + " location"},
                        {"Third " + dimension}});
        HeaderRow(m, {"", "", unit, unit, unit, unit, unit});
        break;
    default:
        // A pile type the model does not know has no section layout to show.
        return;
    }
    // Section cells hold bare numbers, because the unit stands in the second header row.
    auto sectionLength = [&](auto value) { return FormatNumber(value, Tarko::DIMENSION_LENGTH, format); };
    const int sections = static_cast<int>(pile.GetPileDimArray().size());
    for (int i = 0; i < sections; ++i) {
        const CPileCrossSectionDim& section = pile.GetPileDim(i);
        StartDataRow(i);
        DataCell(m, "Cross-section " + Kelm::ToString(i + 1), kTextCell);
        switch (type) {
        case HOLLOW_PILE:
            // Shape selects between two separate members, matching the heading chosen above from
            // the same flag.
            DataCell(m, sectionLength(circular ? section.GetShaftDia() : section.GetSideWidth()));
            DataCell(m, sectionLength(section.GetShaftWallThickness()));
            DataCell(m, sectionLength(section.GetBaseWallThickness()));
            break;
        case H_PILE:
            DataCell(m, sectionLength(section.GetWebDepth()));
            DataCell(m, sectionLength(section.GetFlangeWidth()));
            DataCell(m, sectionLength(section.GetWebThickness()));
            DataCell(m, sectionLength(section.GetFlangeThickness()));
            break;
        // Only a solid pile gets here, as the header switch has already returned for unknown
        // types.
        default: {
            const int count = section.NumVaryingCrossSections();
            DataCell(m, Kelm::ToString(count));
            // Pair k shows its value, and its depth from the second pair on; a pair the section
            // does not hold (the count says more) shows "-".
            for (int k = 0; k < std::min(count, kShownPairs); ++k) {
                const auto* pair = Varnek::FindElement(section.m_VaryingCrossSections, k);
                // The first pair is the top of the pile, so its depth has no column and is not
                // printed.
                if (k > 0)
                    DataCell(m, pair ? sectionLength(pair->first) : kMissing);
                DataCell(m, pair ? sectionLength(pair->second) : kMissing);
            }
            break;
        }
        }
        EndDataRow();
    }
    CQvtFormat::EndTable(m);

    // The under-ream flag is honoured for solid piles only, as is the yes/no row in the first
    // table.
    if (type == SOLID_PILE && pile.GetUnderream() != 0) {
        CQvtFormat::AddBlankLine(m);
        SetColumns(2, {50, 15});
        StartTable();
        TextRow(m, circular ? "Under-ream diameter" : "Under-ream side width", stored(pile.GetUnderDiaStorage()));
        TextRow(m, "Under-ream height", stored(pile.GetUnderHeightStorage()));
        TextRow(m, "Height above top of under-ream  where there is no skin friction",
                stored(pile.GetUnderNoSFStorage()));
        CQvtFormat::EndTable(m);
    }
}
