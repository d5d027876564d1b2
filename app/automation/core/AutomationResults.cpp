// CPileAutomation: the result methods, reading the capacity and settlement results of the last analysis.
#include "app/automation/core/AutomationObject.h"

#include "app/document/PileDoc.h"
#include "engine/design/CodeSettings.h"
#include "engine/design/EC7.h"
#include "engine/design/EC7_UK.h"
#include "engine/model/Levels.h"
#include "engine/model/ModelLookups.h"

#include <cfloat>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// Every index a client passes is checked against the list it reads: the automation setters change
// the model without deleting results, so the model's counts and the stored results can disagree.
// A failed check leaves a message naming the index and the range for LastError().
class CResultReader
{
public:
    // Keeps references only, so the reader must not outlive the data or the error string. The
    // callers create it on the stack for a single request.
    CResultReader(const CPileData& data, std::string& error) : m_Data(data), m_Error(error) {}

    // Index (0-based for stages, else 1-based) within [first, first + count); else the message.
    bool InRange(const char* what, long index, std::size_t count, long first)
    {
        // The range is half-open: with first 1 and count 3, index 3 passes and index 4 fails with
        // "out of range 1..3". With first 0 the same count allows 0 to 2.
        if (index >= first && index < first + static_cast<long>(count))
            return true;
        m_Error = std::string(what) + " " + std::to_string(index) + " out of range ";
        // An empty list gets its own wording, since the computed range would read "1..0".
        m_Error += count == 0 ? "(none stored)"
                              : std::to_string(first) + ".." + std::to_string(first + static_cast<long>(count) - 1);
        return false;
    }

    // Finds a profile's results in two steps, stage (0-based) and then profile (1-based). The
    // stage must be checked before its element is taken. The pointer leads into the document's own
    // vectors, so it holds only while those results stay unchanged.
    const CSoilProfileResult* ProfileResult(short stage, short profile)
    {
        if (!InRange("stage result", stage, m_Data.m_StageResults.size(), 0))
            return nullptr;
        const CStageResults& stageResults = m_Data.m_StageResults[static_cast<std::size_t>(stage)];
        if (!InRange("soil profile result", profile, stageResults.m_SoilProfileResults.size(), 1))
            return nullptr;
        return &stageResults.m_SoilProfileResults[static_cast<std::size_t>(profile - 1)];
    }

    // Continues from ProfileResult() down to one level, with section and level 1-based. The first
    // check that fails ends the search, and its message is the one that remains.
    const CLoadResult* LevelResult(short stage, short profile, short section, short level)
    {
        const CSoilProfileResult* profileResult = ProfileResult(stage, profile);
        // The null test must stand first, because the range check already reads the profile's
        // section list.
        if (!profileResult || !InRange("section result", section, profileResult->m_SectionResults.size(), 1))
            return nullptr;
        const CSectionResult& sectionResult = profileResult->m_SectionResults[static_cast<std::size_t>(section - 1)];
        if (!InRange("level result", level, sectionResult.m_LoadResults.size(), 1))
            return nullptr;
        return &sectionResult.m_LoadResults[static_cast<std::size_t>(level - 1)];
    }

    // The last stored increment of a length and section: with n load increments and output
    // frequency f every f-th increment and the last are stored.
    const CPile_Soil_Results* LastIncrement(short stage, short profile, short section, short length)
    {
        const AnalysisOptions& options = m_Data.m_AnalysisOptions;
        const int n = options.GetNum_Load_Inc();
        const int f = options.GetOutputFreq();
        // Must come before the increment is computed below, where a frequency of 0 would divide by
        // zero.
        if (f < 1 || n < 1) {
            m_Error = "no stored increment for " + std::to_string(n) + " load increments with output frequency " +
                      std::to_string(f);
            return nullptr;
        }
        const CSoilProfileResult* profileResult = ProfileResult(stage, profile);
        if (!profileResult)
            return nullptr;
        const CPile_Soil_Results_Len_Sec_Inc& settlement = profileResult->m_SettlementResults;
        // A damaged file may hold fewer results than its numbers say; then none is read.
        if (settlement.GetSize() < 0 || static_cast<std::size_t>(settlement.GetSize()) != settlement.GetResultCount()) {
            m_Error = "the stored settlement results are incomplete";
            return nullptr;
        }
        // Counts the stored increments and takes the 0-based index of the last. With n = 10 and f
        // = 3 the increments 3, 6, 9 and 10 are stored: 3 + 1 - 1 = 3. With f = 5 it is 2 + 0 - 1
        // = 1, and with f above n only the last is stored, index 0.
        const long increment = n / f + std::min(n % f, 1) - 1;
        // Negative counts are taken as 0, so the message says that none are stored instead of
        // printing a reversed range. The increment is checked as well, because it follows from the
        // present options while the results may come from earlier ones.
        if (!InRange("pile length", length, static_cast<std::size_t>(std::max(settlement.m_iNumLengths.Get(), 0)), 1) ||
            !InRange("section", section, static_cast<std::size_t>(std::max(settlement.m_iNumSections.Get(), 0)), 1) ||
            !InRange("stored increment", increment,
                     static_cast<std::size_t>(std::max(settlement.m_iNumIncrements.Get(), 0)), 0))
            return nullptr;
        // Length and section turn from 1-based to 0-based here; the increment is 0-based already.
        const CPile_Soil_Results& result =
            settlement.GetPileSoilResultsRef(length - 1, section - 1, static_cast<int>(increment));
        // Values of an increment that did not converge are withheld, so each node method fails
        // here instead of returning them.
        if (result.GetFailureOption() != CPile_Soil_Results::Converged) {
            m_Error = "the increment was not solved";
            return nullptr;
        }
        return &result;
    }

    // Turns a 1-based node number into its record; node 1 is the first element of the vector. The
    // number is checked against the stored records, not against the element count in the options.
    const CPile_Soil_Results_Level* Node(const CPile_Soil_Results& result, long node)
    {
        if (!InRange("node", node, result.m_vecLevelResults.size(), 1))
            return nullptr;
        return &result.m_vecLevelResults[static_cast<std::size_t>(node - 1)];
    }

    // The base node, one below the last pile element.
    const CPile_Soil_Results_Level* BaseNode(const CPile_Soil_Results& result)
    {
        const int elements = m_Data.m_AnalysisOptions.GetNum_Pile_Elements();
        // Without this test a count of 0 would make node 1, the first node, pass as the base.
        if (elements < 1) {
            m_Error = "the pile has no element";
            return nullptr;
        }
        // With 20 elements the base is node 21. If fewer records are stored, the range check in
        // Node() refuses it.
        return Node(result, elements + 1L);
    }

    // The method decides which field holds the base pressure, where a node stands along its
    // element, and whether the head and base displacements can be asked for.
    bool IsMindlin() const
    {
        return m_Data.m_AnalysisOptions.GetSettlementCalcMethod() == AnalysisOptions::ELASTIC_PLASTIC;
    }

    // Compares the design method set in the options with the one a result needs. The text is
    // placed in the middle of the message, so it should be the bare name of the method.
    bool RequireMethod(AnalysisOptions::CALC_METH method, const char* text)
    {
        if (m_Data.m_AnalysisOptions.GetDesignOp() == method)
            return true;
        m_Error = std::string("available under the ") + text + " method only";
        return false;
    }

    // The first value of a criterion record (criterion numbers 1-based).
    std::optional<double> Criterion(const CLoadResult::CValueList& records, int criterion, const char* what)
    {
        // A criterion of 0 or below is refused like one past the end, so a level without a usable
        // criterion number gives a message and no value.
        if (!InRange(what, criterion, records.size(), 1))
            return std::nullopt;
        return records[static_cast<std::size_t>(criterion - 1)].Get();
    }

private:
    const CPileData& m_Data;
    std::string& m_Error;
};

// The compression criterion a combination chooses by the capacities of its three criteria; none
// for another combination.
std::optional<int> CombinationCriterion(const CLoadResult& level, short combination, bool solid)
{
    if (combination != 1 && combination != 2)
        return std::nullopt;
    // Combination 1 reads records 0 to 2 (criteria 1 to 3) and combination 2 reads records 3 to 5
    // (criteria 4 to 6).
    const int base = combination == 1 ? 0 : 3;
    // For a solid pile each combination has a single criterion with the same number, so there are
    // no capacities to compare.
    if (solid)
        return combination;
    const CLoadResult::CValueList& records = level.DesignCapCriteria;
    // All three records must exist before they are read: 3 for combination 1, 6 for combination 2.
    if (records.size() < static_cast<std::size_t>(base + 3))
        return std::nullopt;
    double first = records[static_cast<std::size_t>(base)].Get();
    const double second = records[static_cast<std::size_t>(base + 1)].Get();
    const double third = records[static_cast<std::size_t>(base + 2)].Get();
    // The negated comparison is also true for NaN, which "first >= DBL_MAX" would miss. Such a
    // value becomes DBL_MAX, so that any ordinary capacity counts as lower.
    const bool replaced = !(first < DBL_MAX);
    if (replaced)
        first = DBL_MAX;
    // The lowest capacity governs. On a tie the third gives way to the other two, and the second
    // to the first. For combination 2 with 900, 850 and 870 the third is not below 850, the first
    // is above the second, and the result is 3 + 2 = 5.
    if (third < std::min(first, second))
        return base + 3;
    if (first > second)
        return base + 2;
    // Reached when neither of the others is lower than a replaced first value, so there is no real
    // capacity to report.
    if (replaced)
        return std::nullopt;
    return base + 1;
}

// The compression criterion the code-based method reports for a level; none when the rules name
// none.
std::optional<int> CompressionCriterion(const CCodeSettings& code, const CLoadResult& level, short combination,
                                        bool solid)
{
    // Combination criteria take the numbers 1 and 2 for a solid pile and 1 to 6 for a hollow one;
    // the further criteria start at 3 and 7. The material limit (M) and the BS 8004 serviceability
    // check (B) decide which of these further numbers are accepted.
    const int c = level.GetCriterion();
    const bool M = code.m_MaterialLimit.m_bOn;
    // The annex pointer may be null, so it is tested before the call.
    const bool B = code.m_pUKAnnex != nullptr && code.m_pUKAnnex->IsBS8004SLS_Active();
    // Criterion 3 is kept when it governs the level. Otherwise the choice falls to the requested
    // combination, whatever number the level stores.
    if (M && solid && !B)
        return c == 3 ? std::optional<int>(c) : CombinationCriterion(level, combination, solid);
    // With B on there is no fallback to the combination, here or in the other branches with B: a
    // level governed by another criterion yields none.
    if (M && solid && B)
        return c == 3 || c == 4 ? std::optional<int>(c) : std::nullopt;
    if (M && !solid && B)
        return c >= 7 && c <= 10 ? std::optional<int>(c) : std::nullopt;
    // The hollow counterpart of the first case. A level with criterion 5 and a request for
    // combination 1 is answered from criteria 1 to 3, not from 5.
    if (M && !solid && !B)
        return c == 7 ? std::optional<int>(c) : CombinationCriterion(level, combination, solid);
    // Reached only with the material limit off, where the accepted range is one number shorter
    // than with it on: 3 alone for solid, 7 to 9 for hollow.
    if (B)
        return (solid ? c == 3 : c >= 7 && c <= 9) ? std::optional<int>(c) : std::nullopt;
    return CombinationCriterion(level, combination, solid);
}

// A pile is hollow unless solid (1) or an H-section (2).
bool IsSolidPile(const CPileData& data)
{
    const int solid = data.m_PileGeometry.GetSolid();
    // An H-section therefore follows the criterion numbers of a solid pile.
    return solid == 1 || solid == 2;
}

// One value of a level's capacity result, in the output's type (floats widened to double).
template <class Out, class Value>
short ReadLevel(const CPileData& data, std::string& error, short stage, short profile, short section, short level,
                Out& value, Value (CLoadResult::*read)() const)
{
    // Shared by the methods that return one stored number of a level. The getter is passed as a
    // member pointer, and both its return type and the output type are deduced. On failure the
    // output keeps its old value and the message is already set.
    CResultReader reader(data, error);
    const CLoadResult* result = reader.LevelResult(stage, profile, section, level);
    if (!result)
        return -1;
    value = static_cast<Out>((result->*read)());
    return 0;
}

} // namespace

// The pattern of the simple capacity methods: the document is tested first, since the other branch
// dereferences it, and ReadLevel() does the rest. The result is 0 on success and -1 on failure.
short CPileAutomation::GetEndBearing(short stage, short profile, short section, short level, double& value)
{
    return RequireDocument() ? ReadLevel(m_pDocument->m_PileData, m_sLastError, stage, profile, section, level, value,
                                         &CLoadResult::GetEndBear)
                             : -1;
}

short CPileAutomation::GetExternalSF(short stage, short profile, short section, short level, double& value)
{
    return RequireDocument() ? ReadLevel(m_pDocument->m_PileData, m_sLastError, stage, profile, section, level, value,
                                         &CLoadResult::GetExtSF)
                             : -1;
}

short CPileAutomation::GetExternalNegSF(short stage, short profile, short section, short level, double& value)
{
    return RequireDocument() ? ReadLevel(m_pDocument->m_PileData, m_sLastError, stage, profile, section, level, value,
                                         &CLoadResult::GetExtNegSF)
                             : -1;
}

short CPileAutomation::GetUltimateCapacity(short stage, short profile, short section, short level, double& value)
{
    return RequireDocument() ? ReadLevel(m_pDocument->m_PileData, m_sLastError, stage, profile, section, level, value,
                                         &CLoadResult::GetUltimateCap)
                             : -1;
}

short CPileAutomation::GetAllowableCapacity(short stage, short profile, short section, short level, double& value)
{
    return RequireDocument() ? ReadLevel(m_pDocument->m_PileData, m_sLastError, stage, profile, section, level, value,
                                         &CLoadResult::GetAllowableCap)
                             : -1;
}

short CPileAutomation::GetUltimateCapacityTension(short stage, short profile, short section, short level, double& value)
{
    return RequireDocument() ? ReadLevel(m_pDocument->m_PileData, m_sLastError, stage, profile, section, level, value,
                                         &CLoadResult::GetUltimateCapTension)
                             : -1;
}

short CPileAutomation::GetAllowableCapacityTension(short stage, short profile, short section, short level,
                                                   double& value)
{
    return RequireDocument() ? ReadLevel(m_pDocument->m_PileData, m_sLastError, stage, profile, section, level, value,
                                         &CLoadResult::GetAllowableCapTension)
                             : -1;
}

short CPileAutomation::GetDesignCapacityTension(short stage, short profile, short section, short level, double& value)
{
    return RequireDocument() ? ReadLevel(m_pDocument->m_PileData, m_sLastError, stage, profile, section, level, value,
                                         &CLoadResult::GetDesignCapTension)
                             : -1;
}

short CPileAutomation::GetInternalSF(short stage, short profile, short section, short level, short autoPlugging,
                                     double& value)
{
    // Any nonzero autoPlugging selects the "Auto" getter. Both getters need the same type, because
    // one conditional expression chooses between them.
    return RequireDocument() ? ReadLevel(m_pDocument->m_PileData, m_sLastError, stage, profile, section, level, value,
                                         autoPlugging != 0 ? &CLoadResult::GetIntSFAuto : &CLoadResult::GetIntSF)
                             : -1;
}

short CPileAutomation::GetInternalNegSF(short stage, short profile, short section, short level, short autoPlugging,
                                        double& value)
{
    return RequireDocument() ? ReadLevel(m_pDocument->m_PileData, m_sLastError, stage, profile, section, level, value,
                                         autoPlugging != 0 ? &CLoadResult::GetIntNegSFAuto : &CLoadResult::GetIntNegSF)
                             : -1;
}

short CPileAutomation::GetDesignCapacity(short stage, short profile, short section, short level, double& value)
{
    if (!RequireDocument())
        return -1;
    CResultReader reader(m_pDocument->m_PileData, m_sLastError);
    // Checked before the indices, so under another design method the client reads that reason and
    // not a range message.
    if (!reader.RequireMethod(AnalysisOptions::DESIGN_RESISTANCE, "design-resistance"))
        return -1;
    return ReadLevel(m_pDocument->m_PileData, m_sLastError, stage, profile, section, level, value,
                     &CLoadResult::GetDesignCap);
}

// The output is a short here, so ReadLevel() converts the stored number to that type instead of to
// double.
short CPileAutomation::GetCriterion(short stage, short profile, short section, short level, short& criterion)
{
    return RequireDocument() ? ReadLevel(m_pDocument->m_PileData, m_sLastError, stage, profile, section, level,
                                         criterion, &CLoadResult::GetCriterion)
                             : -1;
}

short CPileAutomation::GetCriterionTension(short stage, short profile, short section, short level, short& criterion)
{
    return RequireDocument() ? ReadLevel(m_pDocument->m_PileData, m_sLastError, stage, profile, section, level,
                                         criterion, &CLoadResult::GetCriterionTension)
                             : -1;
}

// Picks one criterion number and returns the capacity recorded for it. Tension and compression
// have separate lists and separate rules; combination matters only where the code setting
// distinguishes combinations.
short CPileAutomation::GetCodeBasedCapacity(short stage, short profile, short section, short level, short combination,
                                            short compression, double& value)
{
    if (!RequireDocument())
        return -1;
    const CPileData& data = m_pDocument->m_PileData;
    CResultReader reader(data, m_sLastError);
    if (!reader.RequireMethod(AnalysisOptions::CODE_BASED, "code-based"))
        return -1;
    const CLoadResult* result = reader.LevelResult(stage, profile, section, level);
    if (!result)
        return -1;
    const CCodeSettings code = Varnek::ReadCodeSettings(data.m_AnalysisOptions.m_pDesignCode.get());
    // The kind is tested first, so m_pEurocode is followed only for settings of the EC7 kind.
    const bool eurocodeDA1 = code.m_eKind == CCodeSettings::EC7 && code.m_pEurocode->GetDesignApproach() == CEC7::DA1;

    std::optional<double> capacity;
    if (compression == 0) {
        int c = result->GetCriterionTension();
        // Tension criteria below 3 belong to the combinations, so the requested one replaces the
        // stored one: with 2 stored and combination 1 requested, criterion 1 is read. A stored 3
        // or higher governs regardless of the combination.
        if ((code.m_eKind == CCodeSettings::EC7_UK || eurocodeDA1) && c < 3)
            c = combination;
        capacity = reader.Criterion(result->DesignCapTensionCriteria, c, "tension criterion");
    } else if (code.m_eKind == CCodeSettings::IS2911 || (code.m_eKind == CCodeSettings::EC7 && !eurocodeDA1)) {
        // These settings have no choice of combination, so the level's own criterion is used and
        // the argument is ignored.
        capacity = reader.Criterion(result->DesignCapCriteria, result->GetCriterion(), "compression criterion");
    } else {
        const std::optional<int> c = CompressionCriterion(code, *result, combination, IsSolidPile(data));
        // CompressionCriterion() sets no message of its own, so it is written here.
        if (!c) {
            m_sLastError = "no compression criterion applies to combination " + std::to_string(combination);
            return -1;
        }
        capacity = reader.Criterion(result->DesignCapCriteria, *c, "compression criterion");
    }
    // Criterion() has already left its message when there is no value.
    if (!capacity)
        return -1;
    value = *capacity;
    return 0;
}

short CPileAutomation::GetNumNodes(short& count)
{
    if (!RequireDocument())
        return -1;
    // One node more than elements: 20 elements give 21 nodes. The count comes from the present
    // options and needs no stored results.
    count = static_cast<short>(m_pDocument->m_PileData.m_AnalysisOptions.GetNum_Pile_Elements() + 1);
    return 0;
}

// Computes the level from the model alone: stage, profile, pile lengths and element count. No
// results are read, so it also answers before an analysis has been run.
short CPileAutomation::GetNodeLevel(short stage, short profile, short length, short node, double& value)
{
    if (!RequireDocument())
        return -1;
    const CPileData& data = m_pDocument->m_PileData;
    CResultReader reader(data, m_sLastError);
    const int elements = data.m_AnalysisOptions.GetNum_Pile_Elements();
    // Guards the division by the element count further down.
    if (elements < 1) {
        m_sLastError = "the pile has no element";
        return -1;
    }
    std::vector<double> lengths;
    data.GetLengthsArray(lengths);
    const CStageData* stageData = Varnek::FindStage(data, stage);
    // The stage is looked up first but not used until both the range check and the null test have
    // passed.
    if (!reader.InRange("stage", stage, data.m_Stages.size(), 0) || stageData == nullptr)
        return -1;
    const std::vector<CSoilProfile>& profiles = stageData->m_SoilProfiles;
    if (!reader.InRange("soil profile", profile, profiles.size(), 1) ||
        !reader.InRange("pile length", length, lengths.size(), 1) ||
        !reader.InRange("node", node, static_cast<std::size_t>(elements) + 1, 1))
        return -1;
    const std::vector<PileGeoLayer>& layers = profiles[static_cast<std::size_t>(profile - 1)].GetLayersArray();
    if (layers.empty()) {
        m_sLastError = "soil profile " + std::to_string(profile) + " has no layer";
        return -1;
    }
    const AnalysisOptions::DATUM datum = data.m_AnalysisOptions.GetDatum();
    if (datum != AnalysisOptions::DEPTH && datum != AnalysisOptions::ELEVATION) {
        m_sLastError = "node levels are given for the depth and level datums only";
        return -1;
    }
    // The head as the settlement analysis places it; each element is L / e long, and a Mindlin node
    // other than the base stands at its element's middle.
    const Varnek::CLevels levels(data, profiles[static_cast<std::size_t>(profile - 1)]);
    // A length of 20 with 10 elements gives 2 per element, so node 3 lies 4 below the head. Under
    // Mindlin it lies 4 + 1 = 5 below, while node 11, the base, stays at 20.
    const double element = lengths[static_cast<std::size_t>(length - 1)] / elements;
    double depth = element * (node - 1);
    if (reader.IsMindlin() && node != elements + 1)
        depth += 0.5 * element;
    // The depth below the head is turned into a level of the chosen datum by the same object that
    // places the head.
    value = levels.LevelBelowHead(depth);
    return 0;
}

short CPileAutomation::GetNodeShaftFriction(short stage, short profile, short section, short length, short node,
                                            double& value)
{
    if (!RequireDocument())
        return -1;
    CResultReader reader(m_pDocument->m_PileData, m_sLastError);
    const CPile_Soil_Results* result = reader.LastIncrement(stage, profile, section, length);
    // Passes a null result on without looking for the node, so the message from LastIncrement() is
    // kept.
    const CPile_Soil_Results_Level* record = result ? reader.Node(*result, node) : nullptr;
    if (!record)
        return -1;
    value = record->m_dShaftSkinFriction.Get();
    return 0;
}

short CPileAutomation::GetNodePileStress(short stage, short profile, short section, short length, short node,
                                         double& value)
{
    if (!RequireDocument())
        return -1;
    const CPileData& data = m_pDocument->m_PileData;
    CResultReader reader(data, m_sLastError);
    const CPile_Soil_Results* result = reader.LastIncrement(stage, profile, section, length);
    const CPile_Soil_Results_Level* record = result ? reader.Node(*result, node) : nullptr;
    if (!record)
        return -1;
    // The Mindlin analysis keeps the base pressure in the base node's skin-friction field.
    const bool baseOfMindlin = reader.IsMindlin() && node == data.m_AnalysisOptions.GetNum_Pile_Elements() + 1;
    // With 20 elements, node 21 under Mindlin is read from the friction field; its other nodes,
    // and all nodes under the t-z method, use the stress field.
    value = baseOfMindlin ? record->m_dShaftSkinFriction.Get() : record->m_dPileStress.Get();
    return 0;
}

short CPileAutomation::GetNodeDisplacement(short stage, short profile, short section, short length, short node,
                                           double& value)
{
    if (!RequireDocument())
        return -1;
    CResultReader reader(m_pDocument->m_PileData, m_sLastError);
    const CPile_Soil_Results* result = reader.LastIncrement(stage, profile, section, length);
    const CPile_Soil_Results_Level* record = result ? reader.Node(*result, node) : nullptr;
    if (!record)
        return -1;
    // This field means the same under both methods, so no case is needed for the base node.
    value = record->m_dPileDisplacement.Get();
    return 0;
}

short CPileAutomation::GetHeadDisplacement(short stage, short profile, short section, short length, double& value)
{
    if (!RequireDocument())
        return -1;
    CResultReader reader(m_pDocument->m_PileData, m_sLastError);
    // Under Mindlin node 1 stands half an element below the head, so its displacement would not be
    // that of the head. The request is refused before any result is read.
    if (reader.IsMindlin()) {
        m_sLastError = "available under the t-z method only";
        return -1;
    }
    const CPile_Soil_Results* result = reader.LastIncrement(stage, profile, section, length);
    const CPile_Soil_Results_Level* record = result ? reader.Node(*result, 1) : nullptr;
    if (!record)
        return -1;
    value = record->m_dPileDisplacement.Get();
    return 0;
}

short CPileAutomation::GetBaseDisplacement(short stage, short profile, short section, short length, double& value)
{
    if (!RequireDocument())
        return -1;
    CResultReader reader(m_pDocument->m_PileData, m_sLastError);
    if (reader.IsMindlin()) {
        m_sLastError = "available under the t-z method only";
        return -1;
    }
    const CPile_Soil_Results* result = reader.LastIncrement(stage, profile, section, length);
    // Takes the node from the element count, so the client need not know the base's number.
    const CPile_Soil_Results_Level* record = result ? reader.BaseNode(*result) : nullptr;
    if (!record)
        return -1;
    value = record->m_dPileDisplacement.Get();
    return 0;
}

short CPileAutomation::GetBaseStress(short stage, short profile, short section, short length, double& value)
{
    if (!RequireDocument())
        return -1;
    CResultReader reader(m_pDocument->m_PileData, m_sLastError);
    const CPile_Soil_Results* result = reader.LastIncrement(stage, profile, section, length);
    const CPile_Soil_Results_Level* record = result ? reader.BaseNode(*result) : nullptr;
    if (!record)
        return -1;
    // Makes the same choice of field as GetNodePileStress(), and so agrees with that method when
    // it is asked for the last node.
    value = reader.IsMindlin() ? record->m_dShaftSkinFriction.Get() : record->m_dPileStress.Get();
    return 0;
}
