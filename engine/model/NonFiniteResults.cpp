// Finding the result values that are not finite, and cutting each list of records before the first that holds one.
#include "engine/model/NonFiniteResults.h"

#include "engine/model/ModelPileResult.h"
#include "engine/model/SoilProfileResult.h"

#include "framework/JsonNames.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

using Tarko::JsonNameID;

namespace {

// One value of a record with the id of its member name.
struct CMemberValue
{
    // Kept as an id so that the text of the name is only looked up for the one value that fails,
    // not for each value tested.
    JsonNameID m_ID;
    double m_Value;
};

// Pairs a stored member with its own name id, so the two cannot be mismatched. Widening a float to
// double keeps a finite value finite and leaves an infinity or NaN as it is, so one double test
// serves the narrower types too.
template <class T>
CMemberValue Value(const Tarko::Storage<T>& storage)
{
    return {storage.GetJsonNameID(), static_cast<double>(storage.Get())};
}

// The member name of the first value that is not finite.
std::optional<std::string> FirstNonFinite(std::initializer_list<CMemberValue> values)
{
    // The order of the braced list decides which name is reported. With a finite first value and
    // NaN in the second and fourth, the second one's name comes back and the fourth goes
    // unmentioned.
    const auto found = std::find_if(values.begin(), values.end(),
                                    [](const CMemberValue& value) { return !std::isfinite(value.m_Value); });
    if (found == values.end())
        return std::nullopt;
    return Tarko::JsonMemberName(found->m_ID);
}

// The list's name when one of its values is not finite.
template <class List>
std::optional<std::string> FirstNonFinite(const List& list, JsonNameID id)
{
    // An empty list passes as finite. The answer names the list as a whole; the position of the
    // bad element within it is not reported.
    if (std::all_of(list.begin(), list.end(),
                    [](const auto& value) { return std::isfinite(static_cast<double>(value)); }))
        return std::nullopt;
    return Tarko::JsonMemberName(id);
}

// Single values are tested before the lists, so a bad single value hides a bad list in the same
// record. A member added to the record is only checked once it is entered here.
std::optional<std::string> NonFinite(const CLoadResult& r)
{
    if (auto scalar = FirstNonFinite({Value(r.m_Depth),
                                      Value(r.m_WallEndBear),
                                      Value(r.m_PluggedEndBear),
                                      Value(r.m_EndBear),
                                      Value(r.m_ExtSF),
                                      Value(r.m_ExtSFTension),
                                      Value(r.m_IntSF),
                                      Value(r.m_IntSFAuto),
                                      Value(r.m_UltSF),
                                      Value(r.m_UltSFTension),
                                      Value(r.m_PlugCap),
                                      Value(r.m_UnplugCap),
                                      Value(r.m_UnplugCapAuto),
                                      Value(r.m_UltimateCap),
                                      Value(r.m_UltimateCapTension),
                                      Value(r.m_DesignCap),
                                      Value(r.m_DesignCapTension),
                                      Value(r.m_AllowableCap),
                                      Value(r.m_AllowableCapTension),
                                      Value(r.m_ExtNegSF),
                                      Value(r.m_IntNegSF),
                                      Value(r.m_IntNegSFAuto),
                                      Value(r.m_Nq),
                                      Value(r.m_AlphaT),
                                      Value(r.m_Ak),
                                      Value(r.m_Bk),
                                      Value(r.m_Nq_star)}))
        return scalar;
    // Pointers into the record avoid copying its lists; they are used only within this call, while
    // r is alive.
    const std::pair<const CLoadResult::CValueList*, JsonNameID> lists[] = {
        {&r.IntNegSFSets, CLoadResult::kIntNegSFSetsID},
        {&r.IntNegSFAutoSets, CLoadResult::kIntNegSFAutoSetsID},
        {&r.ExtNegSFSets, CLoadResult::kExtNegSFSetsID},
        {&r.IntSFSets, CLoadResult::kIntSFSetsID},
        {&r.IntSFAutoSets, CLoadResult::kIntSFAutoSetsID},
        {&r.ExtSFSets, CLoadResult::kExtSFSetsID},
        {&r.EndBearTopSets, CLoadResult::kEndBearTopSetsID},
        {&r.EndBearSets, CLoadResult::kEndBearSetsID},
        {&r.PlugEndBearTopSets, CLoadResult::kPlugEndBearTopSetsID},
        {&r.PlugEndBearSets, CLoadResult::kPlugEndBearSetsID},
        {&r.AkSets, CLoadResult::kAkSetsID},
        {&r.BkSets, CLoadResult::kBkSetsID},
        {&r.AlphaTSets, CLoadResult::kAlphaTSetsID},
        {&r.NqSets, CLoadResult::kNqSetsID},
        {&r.Nq_starSets, CLoadResult::kNqStarSetsID},
        {&r.DesignCapCriteria, CLoadResult::kDesignCapCriteriaID},
        {&r.DesignCapTensionCriteria, CLoadResult::kDesignCapTensionCriteriaID}};
    for (const auto& [list, id] : lists) {
        if (auto found = FirstNonFinite(*list, id))
            return found;
    }
    return std::nullopt;
}

std::optional<std::string> NonFinite(const CProfileResults& p)
{
    if (auto scalar =
            FirstNonFinite({Value(p.m_Depth), Value(p.m_WaterPressure), Value(p.m_HorzEffStress),
                            Value(p.m_VertEffStress), Value(p.m_UndrainedCohesion), Value(p.m_VerticalStress)}))
        return scalar;
    // Reached only when the single values are all finite; its answer, name or nothing, is the
    // answer for the whole point.
    return FirstNonFinite(p.m_UnitFriction, CProfileResults::kUnitFrictionID);
}

std::optional<std::string> NonFinite(const CLimitingShaftFriction_Cal& level)
{
    // The level goes first: if it and one of the entries are both bad, the level is the one named.
    if (!std::isfinite(level.GetLevel()))
        return Tarko::JsonMemberName(CLimitingShaftFriction_Cal::kLevelID);
    // Whichever section's entry fails, the name given is that of the entries array, without the
    // section's index.
    for (int i = 0; i < level.GetNumSect(); ++i) {
        if (!std::isfinite(level.GetLimitingShaftFriction(i)))
            return Tarko::JsonMemberName(CLimitingShaftFriction_Cal::kEntriesID);
    }
    return std::nullopt;
}

std::optional<std::string> NonFinite(const CModelPileResult& r)
{
    return FirstNonFinite({Value(r.m_Level), Value(r.m_Length), Value(r.m_DesignResistance),
                           Value(r.m_DesignResistanceTens), Value(r.m_NSF)});
}

std::optional<std::string> NonFinite(const CPile_Soil_Results& r)
{
    using Results = CPile_Soil_Results;
    using Node = CPile_Soil_Results_Level;
    // These values come through getters as plain numbers, so each is paired by hand with its id; a
    // wrong pairing would compile and report the wrong name.
    if (auto summary = FirstNonFinite({{Results::kAppliedLoadTotalID, r.GetAppliedLoad_Total()},
                                       {Results::kMaxDispID, r.GetMax_Disp()},
                                       {Results::kDispErrorID, r.GetDispError()},
                                       {Results::kStressErrorID, r.GetStressError()},
                                       {Results::kEndBearingStressID, r.GetEndBearingStress()}}))
        return summary;
    // Nodes are tested in stored order, and within a node the single values before the list of
    // soil displacements. The name returned does not say which node it came from.
    for (const Node& node : r.m_vecLevelResults) {
        if (auto value =
                FirstNonFinite({{Node::kLevelName.m_JsonNameID, node.m_dLevel},
                                {Node::kShaftSkinFrictionName.m_JsonNameID, node.m_dShaftSkinFriction},
                                {Node::kPileStressName.m_JsonNameID, node.m_dPileStress},
                                {Node::kPileDisplacementName.m_JsonNameID, node.m_dPileDisplacement},
                                {Node::kSoilDisplacementAtPileName.m_JsonNameID, node.m_dSoilDisplacementAtPile}}))
            return value;
        if (auto radii = FirstNonFinite(node.m_vecSoilDisplacements, Node::kSoilDisplacementsID))
            return radii;
    }
    return std::nullopt;
}

// Cuts the list before its first record that is not finite; the entry that says so, with what the
// record tells of where it stood.
template <class Record, class Where>
void CutAtNonFinite(std::vector<Record>& list, Varnek::CNonFiniteResult entry, Where where,
                    std::vector<Varnek::CNonFiniteResult>& found)
{
    // Traced: with five records and a NaN in the one at index 2, records 0 and 1 pass, the entry
    // gets m_iLength 2, and the list shrinks to two. Records 3 and 4 go too without being tested.
    // A bad record at index 0 empties the list; a wholly finite or empty list is left alone and
    // adds no entry.
    for (std::size_t k = 0; k < list.size(); ++k) {
        // The overload is picked by record type. A NonFinite for a new type must be declared above
        // this template, since argument-dependent lookup for a global type does not search the
        // unnamed namespace.
        std::optional<std::string> quantity = NonFinite(list[k]);
        if (!quantity)
            continue;
        entry.m_sQuantity = std::move(*quantity);
        // The index of the bad record is also the number of records kept.
        entry.m_iLength = static_cast<int>(k);
        // Must be read before the resize below destroys the record. If the level itself is the bad
        // value, the entry carries that infinity or NaN.
        entry.m_dLevel = where(list[k]);
        found.push_back(std::move(entry));
        // This only ever shrinks the list, yet resize still requires Record to be default
        // constructible.
        list.resize(k);
        return;
    }
}

void CutSettlementAtNonFinite(CPile_Soil_Results_Len_Sec_Inc& set, std::vector<Varnek::CNonFiniteResult>& found)
{
    // The counts are copied up front, so the loop bounds and the SetSize call below work from the
    // sizes found on entry.
    const int lengths = set.m_iNumLengths;
    const int sections = set.m_iNumSections;
    const int increments = set.m_iNumIncrements;
    // Results whose numbers disagree with their count cannot be indexed; the run never leaves any.
    if (lengths < 1 || sections < 1 || increments < 1 ||
        set.GetResultCount() != static_cast<std::size_t>(set.GetSize()))
        return;
    // Length must be the outermost loop: at the first hit, all sections and increments of the
    // shorter lengths have already passed. With section outermost, a hit in section 0 at length 4
    // would hide one in section 1 at length 2.
    for (int length = 0; length < lengths; ++length) {
        for (int section = 0; section < sections; ++section) {
            for (int increment = 0; increment < increments; ++increment) {
                std::optional<std::string> quantity = NonFinite(set.GetPileSoilResultsRef(length, section, increment));
                if (!quantity)
                    continue;
                // m_dLevel stays at its default of 0.0, as a settlement entry is placed by its
                // three indices.
                Varnek::CNonFiniteResult entry;
                entry.m_eList = Varnek::CNonFiniteResult::SETTLEMENT;
                entry.m_sQuantity = std::move(*quantity);
                entry.m_iSection = section;
                entry.m_iLength = length;
                entry.m_iIncrement = increment;
                found.push_back(std::move(entry));
                // The index of the failing length becomes the new number of lengths: a hit at
                // length 3 leaves lengths 0 to 2, and one at length 0 leaves none. Sections and
                // increments keep their counts.
                set.SetSize(length, sections, increments);
                return;
            }
        }
    }
}

} // namespace

// Entries come in a fixed order: capacity by section, stress profile, limiting shaft friction,
// settlement. An empty return means nothing was cut.
std::vector<Varnek::CNonFiniteResult> Varnek::DropNonFiniteResults(CSoilProfileResult& result)
{
    std::vector<CNonFiniteResult> found;
    for (std::size_t section = 0; section < result.m_SectionResults.size(); ++section) {
        CNonFiniteResult entry;
        entry.m_eList = CNonFiniteResult::CAPACITY;
        entry.m_iSection = static_cast<int>(section);
        // Each section is cut on its own, so sections may end up with different numbers of levels.
        CutAtNonFinite(
            result.m_SectionResults[section].m_LoadResults, entry,
            [](const CLoadResult& level) { return static_cast<double>(level.GetDepth()); }, found);
    }
    // The profile belongs to no section, so m_iSection keeps its default 0, while m_iLength
    // receives the index of the point.
    CNonFiniteResult profile;
    profile.m_eList = CNonFiniteResult::STRESS_PROFILE;
    CutAtNonFinite(
        result.m_ProfileResults, profile,
        [](const CProfileResults& point) { return static_cast<double>(point.GetDepth()); }, found);
    CNonFiniteResult limiting;
    limiting.m_eList = CNonFiniteResult::LIMITING_SHAFT_FRICTION;
    CutAtNonFinite(
        result.m_LimitingShaftFriction, limiting,
        [](const CLimitingShaftFriction_Cal& level) { return level.GetLevel(); }, found);
    CutSettlementAtNonFinite(result.m_SettlementResults, found);
    return found;
}

// A section whose list is cut to nothing keeps its place in the outer vector, so section indices
// stay valid for the caller.
std::vector<Varnek::CNonFiniteResult> Varnek::DropNonFiniteResults(std::vector<std::vector<CModelPileResult>>& sections)
{
    std::vector<CNonFiniteResult> found;
    for (std::size_t section = 0; section < sections.size(); ++section) {
        CNonFiniteResult entry;
        entry.m_eList = CNonFiniteResult::MODEL_PILE;
        entry.m_iSection = static_cast<int>(section);
        CutAtNonFinite(
            sections[section], entry, [](const CModelPileResult& level) { return level.GetLevel(); }, found);
    }
    return found;
}
