// CPileData: texts of capacity quantities, axes, criteria and cross-sections; breadth at a level; model-wide queries.
#include "engine/model/PileData.h"

#include "engine/model/Levels.h"

#include "support/TextConversion.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace {

// A criterion as the result tables list it: its text and the id the capacity analysis knows it by.
using Criterion = std::pair<std::string, int>;
using Criteria = std::vector<Criterion>;

// Working load, compression: the factor criteria per case of an open pile (id 3 x case + factor).
constexpr std::array<std::array<const char*, 3>, 3> kWorkingLoadOpenCriteria{{
    {"Plugged pile [Partial factors on base & shaft]", "Plugged pile [Total factor on base & shaft]",
     "Plugged pile [Shaft only factor]"},
    {"Unplugged pile - Case 1 [Partial factors on base & shaft]",
     "Unplugged pile - Case 1 [Total factor on base & shaft]", "Unplugged pile - Case 1 [Shaft only factor]"},
    {"Unplugged pile - Case 2 [Partial factors on base & shaft]",
     "Unplugged pile - Case 2 [Total factor on base & shaft]", "Unplugged pile - Case 2 [Shaft only factor]"},
}};

// Design resistance, compression: the factor criteria per case of an open pile (id 2 x case + factor).
constexpr std::array<std::array<const char*, 2>, 3> kDesignResistanceOpenCriteria{{
    {"Plugged pile [Partial factors on base & shaft]", "Plugged pile [Global factor on base & shaft]"},
    {"Unplugged pile - case 1 [Partial factors on base & shaft]",
     "Unplugged pile - case 1 [Global factor on base & shaft]"},
    {"Unplugged pile - case 2 [Partial factors on base & shaft]",
     "Unplugged pile - case 2 [Global factor on base & shaft]"},
}};

// Builds the rows in display order and gives each an id from its place in the full grid of cases
// and factors, not from its row number, so switching a factor off leaves gaps instead of
// renumbering the rest. An open pile in compression with only the global factor on gets ids 1, 4
// and 7, and the strength limit, if on, comes fourth with id 9.
Criteria WorkingLoadCriteria(const AnalysisOptions& options, bool compression, bool solid)
{
    Criteria criteria;
    if (!compression) {
        // Tension has its own short list, the same for solid and open piles, and its ids 0 and 1
        // overlap those of compression. An id therefore means something only together with the
        // direction it was asked for.
        if (!options.IsWLCalcTens())
            return criteria;
        // This row comes first but carries id 1, while the shaft row after it carries 0. Row index
        // and id differ here, so one cannot stand in for the other.
        if (options.IsLimitingPileStress_T_WL())
            criteria.emplace_back("Limiting pile tensile strength", 1);
        criteria.emplace_back("Shaft resistance factor", 0);
        return criteria;
    }
    if (!options.IsWLCalcComp())
        return criteria;
    // The position in this array is the factor number: it picks the text and enters the id.
    // Reordering the flags without the text tables would put the wrong label on an id.
    const std::array<bool, 3> factorOn{options.IsPartialFOS_WL(), options.IsGlobalFOS_WL(),
                                       options.IsShaftOnlyFOS_WL()};
    if (solid) {
        constexpr std::array<const char*, 3> kTexts{"Partial factors on shaft and base resistances",
                                                    "Global factor on total resistance", "Shaft only factor"};
        for (int factor = 0; factor < 3; ++factor)
            if (factorOn[static_cast<std::size_t>(factor)])
                criteria.emplace_back(kTexts[static_cast<std::size_t>(factor)], factor);
        // The factors of a solid pile take ids 0 to 2, so the limit has 3 whether or not they are
        // switched on.
        if (options.IsLimitingPileStress_WL())
            criteria.emplace_back("Limiting pile compressive strength", 3);
        return criteria;
    }
    // The case is the outer loop, so rows of one case stay together. Case 2 with factor 1 gives 3
    // x 2 + 1 = 7.
    for (int pileCase = 0; pileCase < 3; ++pileCase)
        for (int factor = 0; factor < 3; ++factor)
            if (factorOn[static_cast<std::size_t>(factor)])
                criteria.emplace_back(
                    kWorkingLoadOpenCriteria[static_cast<std::size_t>(pileCase)][static_cast<std::size_t>(factor)],
                    3 * pileCase + factor);
    // Three cases of three factors use ids 0 to 8, which makes 9 the first free one.
    if (options.IsLimitingPileStress_WL())
        criteria.emplace_back("Limiting pile compressive strength", 9);
    return criteria;
}

// Works as the working-load list does, but with two factors per case, so the ids of the two
// methods are not interchangeable: the global factor of unplugged case 1 is 2 x 1 + 1 = 3 here and
// 3 x 1 + 1 = 4 there.
Criteria DesignResistanceCriteria(const AnalysisOptions& options, bool compression, bool solid)
{
    Criteria criteria;
    if (!compression) {
        if (options.IsDRCalcTens())
            criteria.emplace_back("Shaft resistance factor", 0);
        return criteria;
    }
    if (!options.IsDRCalcComp())
        return criteria;
    const std::array<bool, 2> factorOn{options.IsDRPartialFactors(), options.IsDRGlobalFactors()};
    const bool limited = options.IsCompressiveCapacityLimitedByPileMaterialStrength();
    if (solid) {
        constexpr std::array<const char*, 2> kTexts{"Partial factors on shaft and base resistances",
                                                    "Global factor on total resistance"};
        for (int factor = 0; factor < 2; ++factor)
            if (factorOn[static_cast<std::size_t>(factor)])
                criteria.emplace_back(kTexts[static_cast<std::size_t>(factor)], factor);
        // The limit follows the two factor ids of a solid pile, 0 and 1; for an open pile it
        // follows the six ids 0 to 5 and is 6.
        if (limited)
            criteria.emplace_back("Limiting concrete compressive strength", 2);
        return criteria;
    }
    for (int pileCase = 0; pileCase < 3; ++pileCase)
        for (int factor = 0; factor < 2; ++factor)
            if (factorOn[static_cast<std::size_t>(factor)])
                criteria.emplace_back(
                    kDesignResistanceOpenCriteria[static_cast<std::size_t>(pileCase)][static_cast<std::size_t>(factor)],
                    2 * pileCase + factor);
    if (limited)
        criteria.emplace_back("Limiting concrete compressive strength", 6);
    return criteria;
}

// The criteria of the working-load and design-resistance methods; the code-based method asks its
// design code instead, and any other method has none.
Criteria MethodCriteria(const AnalysisOptions& options, bool compression, bool solid)
{
    // A method without criteria yields an empty list, which the callers report as a count of 0 and
    // an empty description.
    switch (options.GetDesignOp()) {
    case AnalysisOptions::WORKING_LOAD: return WorkingLoadCriteria(options, compression, solid);
    case AnalysisOptions::DESIGN_RESISTANCE: return DesignResistanceCriteria(options, compression, solid);
    default: return {};
    }
}

// "%.2f" in the C locale, whatever locale the program runs in.
std::string Fixed2(double value)
{
    // With two decimals, 60 digits before the point still fit beside a sign (1 + 60 + 1 + 2 = 64).
    // A much larger double does not fit, and std::to_chars then reports an error instead of
    // cutting the number short, which leads to the fallback below.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
    if (result.ec != std::errc())
        return Kelm::ToString(value);
    // std::to_chars writes no terminating zero, so the end of the text comes from the returned
    // pointer.
    return std::string(buffer.data(), result.ptr);
}

// A length (m) shown in a unit set: the converted value and the unit's label.
struct ShownLength
{
    // Held by reference, so the unit set must outlive this object.
    const Tarko::Data::CUnit& units;

    // Conversion comes before rounding, so the two decimals are those of the shown unit: 0.4572 m
    // with a factor of 1000 reads 457.20, not 460.00.
    std::string Value(double metres) const { return Fixed2(metres * units.Conversion(Tarko::DIMENSION_LENGTH)); }
    std::string Label() const { return units.Label(Tarko::DIMENSION_LENGTH, false, false); }
};

} // namespace

std::string CPileData::StringifyEnum(CapacityType type) const
{
    // The working-load method, and IS 2911 under the code-based method, speak of allowable
    // capacities; the other methods of design capacities.
    const AnalysisOptions::CALC_METH method = m_AnalysisOptions.GetDesignOp();
    const bool allowable =
        method == AnalysisOptions::WORKING_LOAD ||
        (method == AnalysisOptions::CODE_BASED && m_AnalysisOptions.GetDesCode() == AnalysisOptions::IS2911);
    switch (type) {
    case SKIN_FRICTION_C: return "Skin friction (C)";
    case SKIN_FRICTION_T: return "Skin friction (T)";
    case END_BEARING: return "End bearing";
    case ULTIMATE_CAPACITY_C:
    case HOLLOW_ULTIMATE_CAPACITY_C: return "Ultimate capacity (C)";
    case ULTIMATE_CAPACITY_T:
    case HOLLOW_ULTIMATE_CAPACITY_T: return "Ultimate capacity (T)";
    case EXTERNAL_SKIN_FRICTION_C: return "External skin friction (C)";
    case EXTERNAL_SKIN_FRICTION_T: return "External skin friction (T)";
    case INTERNAL_SKIN_FRICTION_C: return "Internal skin friction (C)";
    case WALL_END_BEARING: return "Wall end bearing";
    case PLUGGED_END_BEARING: return "Plugged end bearing";
    // A solid or hollow pile's capacity after the method's factors: one name for one quantity.
    case DESIGN_CAPACITY_C:
    case HOLLOW_ALLOWABLE_CAPACITY_C: return allowable ? "Allowable capacity (C)" : "Design capacity (C)";
    case DESIGN_CAPACITY_T:
    case HOLLOW_ALLOWABLE_CAPACITY_T: return allowable ? "Allowable capacity (T)" : "Design capacity (T)";
    }
    // Reached only by a value outside the cases above. The switch has no default, so a compiler
    // can warn when a new enumerator is left out.
    return {};
}

std::string CPileData::StringifyEnum(InputType type) const
{
    if (type == PILE_LENGTH)
        return "Davo Length";
    if (type != LEVEL)
        return {};
    switch (m_AnalysisOptions.GetDatum()) {
    case AnalysisOptions::DEPTH: return "Depth";
    case AnalysisOptions::ELEVATION: return "Elevation";
    default: return {};
    }
}

int CPileData::NumCriteriaDescription(bool compression, bool solid) const
{
    // The design code is dereferenced unchecked, so the code-based method needs one to be set
    // before this is called.
    if (m_AnalysisOptions.GetDesignOp() == AnalysisOptions::CODE_BASED)
        return m_AnalysisOptions.m_pDesignCode->GetNumCriteria(compression, solid);
    // The list is rebuilt from the current options on every call. A loop over the rows must pass
    // the same direction and solid flag to GetCriteriaDescription and leave the options alone
    // meanwhile, or count and rows no longer match.
    return static_cast<int>(MethodCriteria(m_AnalysisOptions, compression, solid).size());
}

std::string CPileData::GetCriteriaDescription(int i, bool compression, bool solid, int& id) const
{
    if (m_AnalysisOptions.GetDesignOp() == AnalysisOptions::CODE_BASED) {
        // Under a design code the row index itself is the id, and it is handed on without a range
        // check here.
        id = i;
        return m_AnalysisOptions.m_pDesignCode->GetCriteriaDescription(i, compression, solid);
    }
    const Criteria criteria = MethodCriteria(m_AnalysisOptions, compression, solid);
    // For a row outside the list the id keeps whatever the caller had in it, so the empty text is
    // the only sign that nothing was found.
    if (i < 0 || i >= static_cast<int>(criteria.size()))
        return {};
    id = criteria[static_cast<std::size_t>(i)].second;
    return criteria[static_cast<std::size_t>(i)].first;
}

// Section dimensions are shown in the geometry's section units; the depths of steps and the
// under-ream in the model's own units. Each value carries the label of the set it is shown in.
std::string CPileData::GetCrosssectionDescription(int section) const
{
    const PileGeometry& geometry = m_PileGeometry;
    // A section index outside the array throws std::out_of_range; a negative one does too, because
    // the cast turns it into a huge number.
    const CPileCrossSectionDim& dim = geometry.GetPileDimArray().at(static_cast<std::size_t>(section));
    const ShownLength sized{*geometry.GetSectionUnits()};
    const ShownLength model{GetUnits()};
    const std::string sectionLabel = sized.Label();
    const std::string modelLabel = model.Label();
    const bool circular = geometry.GetCircular() != 0;
    const char* const shape = circular ? "circular" : "square";
    const char* const size = circular ? "diameter" : "width";

    // The temporary strings from Value live until the whole Format expression ends, so their c_str
    // pointers hold for the call. Moving such a pointer into a variable beforehand would leave it
    // dangling.
    if (geometry.GetSolid() == 2)
        return Kelm::Format("H-section with flange width = %s %s, flange thickness = %s %s, web depth = %s %s, "
                            "web thickness = %s %s",
                            sized.Value(dim.GetFlangeWidth()).c_str(), sectionLabel.c_str(),
                            sized.Value(dim.GetFlangeThickness()).c_str(), sectionLabel.c_str(),
                            sized.Value(dim.GetWebDepth()).c_str(), sectionLabel.c_str(),
                            sized.Value(dim.GetWebThickness()).c_str(), sectionLabel.c_str());

    if (geometry.GetSolid() != 1)
        return Kelm::Format("%s hollow cross section with %s = %s %s,\nshaft wall thickness =  %s %s and base wall "
                            "thickness = %s %s",
                            shape, size, sized.Value(circular ? dim.GetShaftDia() : dim.GetSideWidth()).c_str(),
                            sectionLabel.c_str(), sized.Value(dim.GetShaftWallThickness()).c_str(),
                            sectionLabel.c_str(), sized.Value(dim.GetBaseWallThickness()).c_str(),
                            sectionLabel.c_str());

    // Each entry pairs a depth (first, shown in model units) with a section dimension (second,
    // shown in section units).
    const std::vector<std::pair<double, double>>& steps = dim.m_VaryingCrossSections;
    auto value = [&](std::size_t step) { return sized.Value(steps[step].second); };
    auto depth = [&](std::size_t step) { return model.Value(steps[step].first); };
    // The number of entries selects the wording. The first entry is the top shaft, so its depth is
    // not printed; an empty list or more than three entries gives an empty text.
    switch (steps.size()) {
    case 1:
        if (geometry.GetUnderream() == 0)
            return Kelm::Format("Shaft %s = %s %s", size, value(0).c_str(), sectionLabel.c_str());
        return Kelm::Format("Under-reamed pile with top shaft %s = %s %s, and under-ream %s = %s %s", size,
                            value(0).c_str(), sectionLabel.c_str(), size, model.Value(geometry.GetUnderDia()).c_str(),
                            modelLabel.c_str());
    case 2:
        return Kelm::Format("Single stepped pile with top shaft %s = %s %s, and shaft %s = %s %s @ %s %s depth", size,
                            value(0).c_str(), sectionLabel.c_str(), size, value(1).c_str(), sectionLabel.c_str(),
                            depth(1).c_str(), modelLabel.c_str());
    case 3:
        return Kelm::Format("Double stepped pile with top shaft %s = %s %s, shaft %s = %s %s @ %s %s depth, and "
                            "shaft %s = %s %s @ %s %s depth",
                            size, value(0).c_str(), sectionLabel.c_str(), size, value(1).c_str(), sectionLabel.c_str(),
                            depth(1).c_str(), modelLabel.c_str(), size, value(2).c_str(), sectionLabel.c_str(),
                            depth(2).c_str(), modelLabel.c_str());
    default: return {};
    }
}

namespace {

// The breadth (m) of a cross-section at a depth (m) below the pile top.
double BreadthAtSectionDepth(const CPileData& model, int section, double sectionDepth)
{
    const PileGeometry& geometry = model.m_PileGeometry;
    const CPileCrossSectionDim& dim = geometry.GetPileDimArray().at(static_cast<std::size_t>(section));
    switch (geometry.GetSolid()) {
    case 2: return std::max(dim.GetWebDepth(), dim.GetFlangeWidth());
    case 0: return geometry.GetCircular() == 0 ? dim.GetSideWidth() : dim.GetShaftDia();
    default:
        // An under-ream decides the breadth before the steps are looked at, so the depth plays no
        // part for such a pile.
        if (geometry.GetUnderream() != 0)
            return geometry.GetUnderDia();
        return model.GetSectionDimAtDepth(section, sectionDepth);
    }
}

} // namespace

double CPileData::GetBreadthfromDepth(int section, double depth) const
{
    // The depth and the pile top position must share one origin: a depth of 5 m with the top at
    // 1.5 m is 3.5 m down the section.
    return BreadthAtSectionDepth(*this, section, depth - m_PileGeometry.GetPileTopPosition());
}

double CPileData::GetBreadthAtLevel(int section, const Varnek::CLevels& levels, double level) const
{
    const CPileCrossSectionDim& dim = m_PileGeometry.GetPileDimArray().at(static_cast<std::size_t>(section));
    // Here the conversion is left to the levels object, so the caller passes a level as the
    // model's datum has it and not a depth.
    return BreadthAtSectionDepth(*this, section, levels.SectionDepth(dim, level));
}

bool CPileData::DoesAnyStageHaveThermalCyclicLoading() const
{
    // Either flag on a single stage is enough, and a model without stages gives false.
    return std::any_of(m_Stages.begin(), m_Stages.end(), [](const CStageData& stage) {
        return stage.IsNonCyclicThermalLoadApplied() != 0 || stage.IsCyclic() != 0;
    });
}

// Layers name their material by kind (1 undrained, 2 drained, 3 Air/Void) and 1-based number.
void CPileData::UpdateMaterialReferences(bool undrained, bool deleted, int first, int count)
{
    if (first < 0 || count == 0)
        return;
    const int kind = undrained ? PileGeoLayer::UNDRAINED : PileGeoLayer::DRAINED;
    for (CStageData& stage : m_Stages)
        for (CSoilProfile& profile : stage.m_SoilProfiles)
            for (PileGeoLayer& layer : profile.m_Layers) {
                // Drained and undrained materials are numbered separately, so a change in one list
                // must not touch layers of the other kind; Air/Void layers are passed over as
                // well.
                if (layer.GetMaterialType() != kind)
                    continue;
                const int reference = layer.GetMaterial();
                // Numbers below the first one affected keep their place in the list.
                if (reference < first)
                    continue;
                if (!deleted) {
                    // Inserted materials push later ones up: with first 3 and count 2, a layer on
                    // material 3 now refers to 5, and one on 2 stays.
                    layer.SetMaterial(reference + count);
                } else if (reference < first + count) {
                    // The layer's own material is gone, so kind and number are reset together.
                    // With first 2 and count 2, layers on 2 and 3 end here, and later calls skip
                    // them because their kind no longer matches.
                    layer.SetMaterialType(PileGeoLayer::AIR_VOID);
                    layer.SetMaterial(0);
                } else {
                    // Materials after the deleted block close the gap: in that example 4 becomes
                    // 2.
                    layer.SetMaterial(reference - count);
                }
            }
}
