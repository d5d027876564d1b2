// CTestProcedure::CompareResults: the capacity and settlement comparison of stored and new results, as HTML rows.
#include "app/regression/core/TestProcedure.h"

#include "app/document/PileDataModules.h"
#include "app/document/PileDoc.h"

#include "engine/settlement/DravikAnalysis.h"
#include "framework/Unit.h"
#include "support/TextConversion.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace {

// The report's unit set: the catalogue's defaults, which are the units the tables' headings name
// (forces in kN, stresses in kN/m2, displacements in mm; levels, depths and lengths in m).
const Tarko::Data::CUnit& ReportUnits()
{
    // Built on the first call and shared by every later conversion, so old and new values go
    // through the same units.
    static const Tarko::Data::CUnit units;
    return units;
}

// A model value (SI) in the report's unit of its dimension. Values are compared as the report shows
// them, so that the rule's 0.001 bound is a thousandth of the unit in the heading: a settlement that
// grows from 5.0 to 5.9 mm is a difference, where in SI it would lie within the bound of 1 mm.
double Shown(double value, Tarko::Dimension dimension) { return ReportUnits().Shown(value, dimension); }

// Five cells span both heading rows, then come 5 compression and 4 tension columns: 14 in all, the
// number of cells kSolidRow writes. A column added here needs a change in kSolidColumns, both
// solid row formats and CapacityRow as well.
constexpr const char* kSolidHeader =
    "<table id=edit border=2 cellspacing=0><tr><td rowspan = 2>Version </td><td rowspan = 2>Stage</td><td rowspan = "
    "2>Soil profile</td><td rowspan = 2>Cross-section</td><td rowspan = 2>Depth [m]</td><td colspan = "
    "5>Compression</td><td colspan = 4>Tension</td></tr>";
constexpr const char* kSolidColumns =
    "<tr><td> Ultimate Base Capacity [kN]</td> <td>Cumulative External  Friction [kN]</td> <td> Ultimate Bearing "
    "Capacity [kN]</td> <td>Design/Allowable Bearing Capacity [kN]</td><td>Criterion #</td></td><td>Cumulative "
    "External  Friction [kN]</td> <td> Ultimate Bearing Capacity [kN]</td> <td> Allowable Bearing Capacity "
    "[kN]</td><td>Criterion #</td></tr>";
// The hollow table has 5 + 11 + 4 = 20 columns, and the 11 for compression are ten forces and the
// criterion. kHollowRow and kHollowDifferenceRow must keep the same 20 cells.
constexpr const char* kHollowHeader =
    "<table id=edit border=2 cellspacing=0><tr><td rowspan = 2>Version </td><td rowspan = 2>Stage</td><td rowspan = "
    "2>Soil profile</td><td rowspan = 2>Cross-section </td><td rowspan = 2> Depth [m]</td><td colspan = "
    "11>Compression</td><td colspan = 4>Tension</td></tr>";
constexpr const char* kHollowColumns =
    "<tr><td>Wall End Bearing [kN]</td> <td>Plug End Bearing [kN]</td> <td>Internal  Skin Friction - Case 1 "
    "[kN]</td> <td>Internal  Skin Friction - Case 2 [kN]</td> <td>External Skin Friction - Case 2 [kN]</td> "
    "<td>Plugged Capacity [kN]</td> <td> Unplugged Capacity - Case 1 [kN]</td><td>Unplugged Capacity - Case 2 "
    "[kN]</td><td>Ultimate Bearing Capacity [kN]</td> <td>Design/Allowable Bearing Capacity [kN]</td><td>Criterion "
    "#</td></td><td>Cumulative External  Friction [kN]</td> <td> Ultimate Bearing Capacity [kN]</td> <td> Allowable "
    "Bearing Capacity [kN]</td><td>Criterion #</td></tr>";

// The conversions are filled by position in FormatCapacityRow: the version text, three integers,
// five values, the criterion, three tension values and the tension criterion. An argument of
// another type or a changed order would not match its conversion.
constexpr const char* kSolidRow =
    "<tr><td>%s</td><td>Stage %d</td><td>%d</td><td>%d</td><td>% .2f</td> <td>% .2f </td> <td>% .2f </td> <td>% .2f "
    "</td> <td>% .2f</td><td>% d</td><td>% .2f </td> <td> % .2f </td> <td> % .2f </td><td>%d</td></tr>";
constexpr const char* kHollowRow =
    "<tr><td>%s</td><td>Stage %d</td><td>%d</td><td>%d</td><td>% .2f </td> <td>% .2f </td> <td>% .2f </td> <td>% .2f "
    "</td> <td>% .2f </td> <td>% .2f </td> <td>% .2f </td> <td> % .2f </td> <td>% .2f </td> <td> % .2f </td> <td>% "
    ".2f </td><td>% d</ td><td>% .2f</td> <td> % .2f </td> <td> % .2f</td><td>% d</td></tr>";
// Stage, profile and section are blank cells here, so this format takes three arguments fewer than
// kHollowRow although the row is just as wide.
constexpr const char* kHollowDifferenceRow =
    "<tr><td>%s</td><td> </td><td> </td><td> </td><td>% .2f </td> <td>% .2f </td> <td>% .2f </td> <td>% .2f </td> "
    "<td>% .2f </td> <td>% .2f </td><td>% .2f </td><td>% .2f </td> <td>% .2f </td> <td> % .2f </td> <td>% .2f "
    "</td><td>% d</ td><td>% .2f</td> <td> % .2f </td> <td> % .2f</td><td>% d</td></tr>";
constexpr const char* kSolidDifferenceRow =
    "<tr><td>%s</td><td> </td><td> </td><td> </td><td>% .2f</td> <td>% .2f </td> <td>% .2f </td> <td>% .2f </td> "
    "<td>% .2f</td><td>% d </td><td>% .2f </td> <td> % .2f </td> <td> % .2f </td><td>%d </td></tr>";

constexpr const char* kSettlementHeader =
    "<table id=edit border=2 cellspacing=0><tr><td>Version</td><td>Davo Length</td><td>Stage</td><td>Profile</td>"
    "<td>Section</td><td>Load Increment</td><td>Level [m]</td><td >Shaft Skin Friction [kN/m2]</td><td >Davo Stress "
    "[kN/m2]</td><td >Davo Displacement [mm]</td></tr>";
// Holds one conversion, for the first displacement radius, and so has to go through Format.
// kSettlementHeader has none and is written as it stands.
constexpr const char* kSettlementRadiusHeader =
    "<table id=edit border=2 cellspacing=0><tr><td>Version</td><td>Davo Length</td><td>Stage</td><td>Profile</td>"
    "<td>Section</td><td>Load Increament</td><td>Level [m]</td><td >Shaft Skin Friction [kN/m2]</td><td >Davo Stress "
    "[kN/m2]</td><td >Davo Displacement [mm]</td><td >Soil Displacement at radius %0.2f [m] from Davo [mm]</td></tr>";
constexpr const char* kSettlementRow =
    "<tr><td>%s</td> <td>% .2f</td> <td>Stage %d</td> <td>Soil Profile %d</td> <td>Section %d</td> <td>%d</td> <td>% "
    ".2f</td> <td>% .2f </td> <td>% .2f </td> <td>% .2f </td> </tr>";
constexpr const char* kSettlementRadiusRow =
    "<tr><td>%s</td> <td>% .2f</td> <td>Stage %d</td> <td>Soil Profile %d</td> <td>Section %d</td>  <td>%d</td> <td>% "
    ".2f</td> <td>% .2f </td> <td>% .2f </td> <td>% .2f </td> <td>% .2f </td> </tr>";
// Keeps to the ten columns of the settlement table by putting a caption before each of the two
// values: the captions take the level and stress cells, the values the friction and displacement
// cells.
constexpr const char* kBaseRow =
    "<tr><td>%s</td> <td>% .2f</td> <td>Stage %d</td> <td>Soil Profile %d</td> <td>Section %d</td> <td>%d</td> "
    "<td>Base Pressure</td> <td>% .2f </td> <td>Base Displacement</td> <td>% .2f </td></tr>";

constexpr const char* kOldLabel = " (old)";
constexpr const char* kNewLabel = " (new)";
constexpr const char* kDifferenceLabel = "Abs. Diff.";
// Written without a line end, so that the verdict follows on the same line, as in "Same version -
// Identical capacity results".
constexpr const char* kSameVersion = "Same version - ";
constexpr const char* kNoUpdatedResults = "**No updated results to check against.**";
constexpr const char* kDifferent = "**Different**";
constexpr const char* kNothingStored = "No stored results to compare";

// The capacity values of one level in the order of the table's columns, in the report's units
// (depth in m, forces in kN).
struct CCapacityRow
{
    // Holds 5 values for a solid pile and 11 for a hollow one. The formatting functions index it
    // by position, so its order is the column order of the table.
    std::vector<double> m_Compression; // depth first, then the compression forces
    int m_iCriterion = 0;
    std::array<double, 3> m_Tension{};
    int m_iTensionCriterion = 0;
};

// Old and new levels must be turned into rows with the same two flags: solid decides how many
// values there are, design decides whether the last compression and tension values are design or
// allowable capacities.
CCapacityRow CapacityRow(const CLoadResult& level, bool solid, bool design)
{
    CCapacityRow row;
    const float capacity = design ? level.GetDesignCap() : level.GetAllowableCap();
    if (solid)
        row.m_Compression = {level.GetDepth(), level.GetEndBear(), level.GetExtSF(), level.GetUltimateCap(), capacity};
    else
        row.m_Compression = {level.GetDepth(),
                             level.GetWallEndBear(),
                             level.GetPluggedEndBear(),
                             level.GetIntSF(),
                             level.GetIntSFAuto(),
                             level.GetExtSF(),
                             level.GetPlugCap(),
                             level.GetUnplugCap(),
                             level.GetUnplugCapAuto(),
                             level.GetUltimateCap(),
                             capacity};
    row.m_iCriterion = level.GetCriterion();
    row.m_Tension = {level.GetExtSFTension(), level.GetUltimateCapTension(),
                     design ? level.GetDesignCapTension() : level.GetAllowableCapTension()};
    row.m_iTensionCriterion = level.GetCriterionTension();

    const auto force = [](double value) { return Shown(value, Tarko::DIMENSION_FORCE); };
    // Only the first compression value is a length. The transform after it therefore starts at the
    // second element; starting at the first would convert the depth again, as a force.
    row.m_Compression[0] = Shown(row.m_Compression[0], Tarko::DIMENSION_LENGTH);
    std::transform(row.m_Compression.begin() + 1, row.m_Compression.end(), row.m_Compression.begin() + 1, force);
    std::transform(row.m_Tension.begin(), row.m_Tension.end(), row.m_Tension.begin(), force);
    return row;
}

// The values the rule covers: every compression and tension value and the compression criterion
// (the tension criterion is shown only).
bool CapacityDiffers(const CCapacityRow& oldRow, const CCapacityRow& newRow, bool solid)
{
    // The signed sum is used for hollow piles only. There a pair with a negative sum gets a
    // negative relative bound, so any change above 0.001 counts.
    const auto same = [signedSum = !solid](double a, double b) {
        return !CTestProcedure::IsDifferent(a, b, signedSum);
    };
    // The criterion numbers go through the same numeric rule: 1 against 2 gives a difference of 1,
    // above both 0.005 * 3 = 0.015 and 0.001, and so differs. Rows of unequal length also count as
    // different.
    return !std::ranges::equal(oldRow.m_Compression, newRow.m_Compression, same) ||
           !std::ranges::equal(oldRow.m_Tension, newRow.m_Tension, same) ||
           !same(oldRow.m_iCriterion, newRow.m_iCriterion);
}

std::string FormatCapacityRow(const std::string& version, int stage, int profile, int section, const CCapacityRow& row,
                              bool solid)
{
    const std::vector<double>& c = row.m_Compression;
    const std::array<double, 3>& t = row.m_Tension;
    // The flag must be the one the row was built with: the hollow branch reads up to c[10], while
    // a solid row ends at c[4].
    if (solid)
        return Kelm::Format(kSolidRow, version.c_str(), stage, profile, section, c[0], c[1], c[2], c[3], c[4],
                            row.m_iCriterion, t[0], t[1], t[2], row.m_iTensionCriterion);
    return Kelm::Format(kHollowRow, version.c_str(), stage, profile, section, c[0], c[1], c[2], c[3], c[4], c[5], c[6],
                        c[7], c[8], c[9], c[10], row.m_iCriterion, t[0], t[1], t[2], row.m_iTensionCriterion);
}

// |a - b| element by element.
template <class Values>
Values AbsoluteDifferences(const Values& a, const Values& b)
{
    // The copy gives the result its size, which lets the same code serve vectors and arrays. The
    // second argument must hold at least as many elements as the first. Two NaN values give NaN in
    // the difference row, although the comparison rule counts them as equal.
    Values difference = a;
    std::transform(a.begin(), a.end(), b.begin(), difference.begin(),
                   [](double x, double y) { return std::abs(x - y); });
    return difference;
}

std::string FormatCapacityDifference(const CCapacityRow& a, const CCapacityRow& b, bool solid)
{
    const std::vector<double> c = AbsoluteDifferences(a.m_Compression, b.m_Compression);
    const std::array<double, 3> t = AbsoluteDifferences(a.m_Tension, b.m_Tension);
    const int criterion = std::abs(a.m_iCriterion - b.m_iCriterion);
    // Shown in the last column only; CapacityDiffers leaves the tension criterion out, so a value
    // other than 0 here does not by itself make the results different.
    const int tensionCriterion = std::abs(a.m_iTensionCriterion - b.m_iTensionCriterion);
    if (solid)
        return Kelm::Format(kSolidDifferenceRow, kDifferenceLabel, c[0], c[1], c[2], c[3], c[4], criterion, t[0], t[1],
                            t[2], tensionCriterion);
    return Kelm::Format(kHollowDifferenceRow, kDifferenceLabel, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8],
                        c[9], c[10], criterion, t[0], t[1], t[2], tensionCriterion);
}

// The 1-based positions compared out of count: 1; 1 and 2; or 1, count / 2 and last. Increments
// end with the last stored one; nodes with the one above the base, which is compared on its own.
std::vector<int> PositionsCompared(int count, int last)
{
    if (count < 1)
        return {};
    // Small counts are listed in full, and last is not used for them. With two nodes the second
    // position is the base node, which then appears both as a node row and as a base row.
    if (count <= 2)
        return count == 1 ? std::vector<int>{1} : std::vector<int>{1, 2};
    // For 10 increments, with last 10, this gives 1, 5 and 10. For 10 nodes, with last 9, it gives
    // 1, 5 and 9, leaving node 10 to the base row. For a count of 3 the half rounds down to 1, so
    // the first position comes twice.
    return {1, count / 2, last};
}

// The result of (length, section, increment), all 0-based, when the set holds it: a damaged or
// differently sized set must not be read outside its results.
std::optional<CPile_Soil_Results> ResultAt(const CPile_Soil_Results_Len_Sec_Inc& set, int length, int section,
                                           int increment)
{
    const int lengths = set.m_iNumLengths;
    const int sections = set.m_iNumSections;
    const int increments = set.m_iNumIncrements;
    // Only the upper ends are checked. The callers keep the indices from going below zero: loops
    // start at 0, and the 1-based section and increment are reduced by one before the call.
    if (length >= lengths || section >= sections || increment >= increments)
        return std::nullopt;
    // Results are counted increment by increment, then section by section, then length by length.
    // With 2 sections and 10 increments, length 1, section 0, increment 4 gives 4 + (0 + 1 * 2) *
    // 10 = 24. Working in long long keeps large dimensions from overflowing an int.
    const long long index = increment + (section + static_cast<long long>(length) * sections) * increments;
    // The dimensions alone are not enough: a set may state more lengths, sections or increments
    // than it holds results for, and the index is then past its end.
    if (index >= static_cast<long long>(set.GetResultCount()))
        return std::nullopt;
    return set.GetPileSoilResults(length, section, increment);
}

// What identifies one row of the settlement table.
struct CSettlementPlace
{
    double m_dLength = 0.0; // m
    int m_iStage = 0;       // 0-based
    int m_iProfile = 0;     // 1-based
    int m_iSection = 0;     // 1-based
    int m_iIncrement = 0;   // 1-based stored increment
};

// Node values in the report's units: level (m), shaft skin friction and pile stress (kN/m2), pile
// displacement and, with the radius column, the soil displacement at the first radius (mm; NaN when
// the node has none).
std::vector<double> NodeValues(const CPile_Soil_Results_Level& node, bool radius)
{
    // One dimension for each column, in the order of the values below. The conversion runs over
    // the values, so without the radius column the fifth entry is not used.
    constexpr std::array<Tarko::Dimension, 5> kDimensions = {Tarko::DIMENSION_LENGTH, Tarko::DIMENSION_STRESS,
                                                             Tarko::DIMENSION_STRESS, Tarko::DIMENSION_DISPLACEMENT,
                                                             Tarko::DIMENSION_DISPLACEMENT};
    std::vector<double> values = {node.m_dLevel, node.m_dShaftSkinFriction, node.m_dPileStress,
                                  node.m_dPileDisplacement};
    // The column is filled even when the node has no soil displacement, so that old and new rows
    // keep the same length. NaN on both sides counts as equal; NaN against a number is a
    // difference.
    if (radius)
        values.push_back(node.m_vecSoilDisplacements.empty() ? std::nan("") : node.m_vecSoilDisplacements[0]);
    std::transform(values.begin(), values.end(), kDimensions.begin(), values.begin(), Shown);
    return values;
}

// The base pressure and displacement of an increment, at its base node (0-based), in the report's
// units (kN/m2, mm). The load-transfer method keeps the pressure on the toe in the increment's
// end-bearing stress (its toe node's shaft friction is the toe's own shaft friction); for the
// elastic continuum the toe node's shaft skin friction holds it.
std::array<double, 2> BaseValues(const CPile_Soil_Results& result, std::size_t base, bool loadTransfer)
{
    const CPile_Soil_Results_Level& toe = result.m_vecLevelResults[base];
    const double pressure = loadTransfer ? result.GetEndBearingStress() : toe.m_dShaftSkinFriction.Get();
    return {Shown(pressure, Tarko::DIMENSION_STRESS), Shown(toe.m_dPileDisplacement, Tarko::DIMENSION_DISPLACEMENT)};
}

std::string FormatNodeRow(const std::string& version, const CSettlementPlace& at, const std::vector<double>& v)
{
    // The number of values picks the format: NodeValues returns five with the radius column and
    // four without. A difference row has the size of the values it was made from and so gets the
    // same format.
    if (v.size() > 4)
        return Kelm::Format(kSettlementRadiusRow, version.c_str(), at.m_dLength, at.m_iStage, at.m_iProfile,
                            at.m_iSection, at.m_iIncrement, v[0], v[1], v[2], v[3], v[4]);
    return Kelm::Format(kSettlementRow, version.c_str(), at.m_dLength, at.m_iStage, at.m_iProfile, at.m_iSection,
                        at.m_iIncrement, v[0], v[1], v[2], v[3]);
}

std::string FormatBaseRow(const std::string& version, const CSettlementPlace& at, double pressure, double displacement)
{
    return Kelm::Format(kBaseRow, version.c_str(), at.m_dLength, at.m_iStage, at.m_iProfile, at.m_iSection,
                        at.m_iIncrement, pressure, displacement);
}

// One comparison: the document's results, its report and the overall flag.
class CComparison
{
public:
    // m_Old and m_New are bound through m_Model, which works because m_Model is declared before
    // them; members are initialised in the order of declaration. Nothing is copied except the
    // version texts, so the document and the report must outlive the object.
    CComparison(const CPileDoc& document, Tarko::CTestReport& report)
        : m_Model(document.m_PileData),
          m_Old(m_Model.m_ComparisonStageResults),
          m_New(m_Model.m_StageResults),
          m_Report(report)
    {
        // The old version is the one the model's titles carry, the new one that of the running
        // program. Equal texts lead to the "Same version" prefix.
        m_sOldVersion = m_Model.GetProgTitles().ProgramVersion();
        m_sNewVersion = ProgramVersionText();
    }

    // Capacity comes first, and settlement follows only when the model's options ask for it. Both
    // parts write to the same report and set the same flag, and the report is finished and closed
    // before the outcome is worked out.
    int Run()
    {
        CompareCapacity();
        if (m_Model.m_AnalysisOptions.GetCalcSettlements())
            CompareSettlement();
        Line("");
        m_Report.Write("</body>\n</html>\n");
        m_Report.Close();
        // Without stored results, or with only empty ones, there was nothing to find a change in:
        // that is no agreement, and no difference either.
        if (m_Old.empty())
            return CTestProcedure::kNothingCompared;
        // Empty stored results have to be ruled out before this test, because they set the flag
        // too, as soon as the model has a stage. Tested the other way round, such a file would be
        // returned as different.
        if (m_iFlag != 0)
            return CTestProcedure::kResultsDiffer;
        // One compared part is enough for agreement, so a file with only settlement results can
        // still agree.
        return m_bCapacityCompared || m_bSettlementCompared ? CTestProcedure::kResultsAgree
                                                            : CTestProcedure::kNothingCompared;
    }

private:
    void Line(const std::string& text) { m_Report.Write(text + "\n"); }
    std::string OldLabel() const { return m_sOldVersion + kOldLabel; }
    std::string NewLabel() const { return m_sNewVersion + kNewLabel; }
    bool SameVersion() const { return m_sOldVersion == m_sNewVersion; }

    // The verdict on a set flag when the stored results have stages: missing profile results of a
    // stored stage are reported as such, else the results differ.
    std::string VerdictOnDifference(const std::string& different) const
    {
        // One stored stage without profile results is enough to replace the text passed in; the
        // flag stays as it is.
        const bool stageWithoutProfiles = std::any_of(
            m_Old.begin(), m_Old.end(), [](const CStageResults& stage) { return stage.m_SoilProfileResults.empty(); });
        return stageWithoutProfiles ? kNoUpdatedResults : different;
    }
    // The verdict on a clear flag: a stage whose numbers of profile results differ, else identical,
    // or no stored results when the part compared nothing. A stage reported as different sets the
    // flag: the run must not count it as agreement.
    std::string VerdictOnAgreement(bool compared, const std::string& identical)
    {
        // Catches what the row loops do not see, since they follow the stored results. With 2
        // stored profiles and 3 new ones, both stored profiles may match row by row, yet the
        // unequal numbers make the stage different here.
        for (std::size_t stage = 0; stage < m_Old.size(); ++stage) {
            if (stage >= m_New.size() ||
                m_Old[stage].m_SoilProfileResults.size() != m_New[stage].m_SoilProfileResults.size()) {
                m_iFlag = -1;
                return kDifferent;
            }
        }
        return compared ? identical : kNothingStored;
    }

    void CompareCapacity()
    {
        const bool solid = m_Model.m_PileGeometry.GetSolid() != 0;
        // Any design option other than WORKING_LOAD makes the table show and compare design
        // capacities instead of allowable ones.
        const bool design = m_Model.m_AnalysisOptions.GetDesignOp() != AnalysisOptions::WORKING_LOAD;
        Line(solid ? kSolidHeader : kHollowHeader);
        Line(solid ? kSolidColumns : kHollowColumns);
        Line("<p>Capacity Checks</p>");

        // Goes by the stages of the model, not by those of either result set, so a stage that is
        // missing from the stored or the new results sets the flag.
        for (std::size_t i = 0; i < m_Model.m_Stages.size(); ++i) {
            if (m_Old.empty()) {
                m_iFlag = -1;
                break;
            }
            // A null pointer stands for a stage without new results. CompareCapacityStage tests
            // for it before it reads any profile.
            const CStageResults* current = i < m_New.size() ? &m_New[i] : nullptr;
            if (i < m_Old.size())
                CompareCapacityStage(static_cast<int>(i), m_Old[i], current, solid, design);
            else
                m_iFlag = -1;
            // Tested apart from the row comparison because a stored stage without profiles never
            // enters its loop: without this line, a stage empty on both sides would leave the flag
            // clear.
            if (!current || current->m_SoilProfileResults.empty())
                m_iFlag = -1;
        }

        Line("</table>");
        if (SameVersion())
            m_Report.Write(kSameVersion);
        // VerdictOnDifference looks through the stored stages, so the case of none at all is
        // answered first. With no stages in the model and nothing stored, the flag is still clear
        // and the other branch reports that nothing was stored.
        if (m_iFlag != 0)
            Line(m_Old.empty() ? kNoUpdatedResults : VerdictOnDifference("**Different capacity results**"));
        else
            Line(VerdictOnAgreement(m_bCapacityCompared, "Identical capacity results"));
    }

    void CompareCapacityStage(int stage, const CStageResults& stored, const CStageResults* current, bool solid,
                              bool design)
    {
        // The stored results decide what is visited, and each level found on both sides gives
        // three lines: old, new and difference. What is missing on the new side sets the flag. A
        // missing profile ends the stage, a missing section ends its profile, and a missing level
        // ends its section.
        for (std::size_t p = 0; p < stored.m_SoilProfileResults.size(); ++p) {
            if (!current || p >= current->m_SoilProfileResults.size()) {
                m_iFlag = -1;
                return;
            }
            const std::vector<CSectionResult>& oldSections = stored.m_SoilProfileResults[p].m_SectionResults;
            const std::vector<CSectionResult>& newSections = current->m_SoilProfileResults[p].m_SectionResults;
            for (std::size_t s = 0; s < oldSections.size(); ++s) {
                if (s >= newSections.size() || newSections[s].m_LoadResults.empty()) {
                    m_iFlag = -1;
                    break;
                }
                const std::vector<CLoadResult>& oldLevels = oldSections[s].m_LoadResults;
                const std::vector<CLoadResult>& newLevels = newSections[s].m_LoadResults;
                for (std::size_t l = 0; l < oldLevels.size(); ++l) {
                    // With 4 stored levels and 3 new ones, three groups of rows are written before
                    // the flag is set. The next section is still compared.
                    if (l >= newLevels.size()) {
                        m_iFlag = -1;
                        break;
                    }
                    const CCapacityRow oldRow = CapacityRow(oldLevels[l], solid, design);
                    const CCapacityRow newRow = CapacityRow(newLevels[l], solid, design);
                    // Set whatever the comparison finds: it records that there was something to
                    // compare, which separates agreement from an empty run.
                    m_bCapacityCompared = true;
                    if (CapacityDiffers(oldRow, newRow, solid))
                        m_iFlag = -1;
                    // Profile and section are counted from 1 in the report, while the stage is
                    // printed as its 0-based index.
                    const int profile = static_cast<int>(p) + 1;
                    const int section = static_cast<int>(s) + 1;
                    Line(FormatCapacityRow(OldLabel(), stage, profile, section, oldRow, solid));
                    Line(FormatCapacityRow(NewLabel(), stage, profile, section, newRow, solid));
                    Line(FormatCapacityDifference(oldRow, newRow, solid));
                }
            }
        }
    }

    void CompareSettlement()
    {
        const AnalysisOptions& options = m_Model.m_AnalysisOptions;
        // Both members must be set before any section is compared: NodeValues gets m_bRadius to
        // decide on the soil displacement column, and BaseValues gets m_bLoadTransfer to decide
        // where the base pressure is read.
        m_bLoadTransfer = options.GetSettlementCalcMethod() == AnalysisOptions::T_Z;
        m_bRadius = !m_Model.m_DisplacementRadii.empty() && !m_bLoadTransfer;
        Line("<p>Settlement Checks</p>");
        // The heading names the first radius only, which matches NodeValues taking the first soil
        // displacement of each node.
        Line(m_bRadius ? Kelm::Format(kSettlementRadiusHeader, static_cast<double>(m_Model.m_DisplacementRadii[0]))
                       : std::string(kSettlementHeader));

        if (m_Old.empty())
            m_iFlag = -1;
        else if (!m_New.empty()) {
            // The number of stored increments comes from the options of the current model, not
            // from either result set. A set that holds fewer is caught by ResultAt.
            const int stored = CDravikAnalysis::StoredIncrements(options.GetNum_Load_Inc(), options.GetOutputFreq());
            const std::vector<int> increments = PositionsCompared(stored, stored);
            std::vector<double> lengths;
            m_Model.GetLengthsArray(lengths);
            // Stops at the shorter of the two lists, so that both can be indexed. A stored stage
            // without a new counterpart is left to VerdictOnAgreement when the flag is clear.
            const std::size_t stages = std::min(m_Old.size(), m_New.size());
            for (std::size_t stage = 0; stage < stages; ++stage) {
                // Equal numbers of profiles are what lets CompareSettlementStage use one index for
                // both lists. A stage where they differ gets no rows here and is found by
                // VerdictOnAgreement.
                if (m_Old[stage].m_SoilProfileResults.size() == m_New[stage].m_SoilProfileResults.size())
                    CompareSettlementStage(static_cast<int>(stage), increments, lengths);
            }
        }

        Line("</table>");
        // When capacity was calculated, the prefix stays with the capacity verdict and is not
        // repeated here.
        if (SameVersion() && !options.GetCalcCapacity())
            m_Report.Write(kSameVersion);
        // The flag may already have been set by the capacity part, since nothing clears it in
        // between. A failure mismatch is answered before VerdictOnDifference, so a stage without
        // profiles does not change its text, which differs from the usual one only by the full
        // stop.
        if (m_iFlag != 0) {
            if (m_Old.empty())
                Line(kNoUpdatedResults);
            else if (m_bFailureMismatch)
                Line("**Different settlement results.**");
            else
                Line(VerdictOnDifference("**Different settlement results**"));
        } else
            Line(VerdictOnAgreement(m_bSettlementCompared, "Identical settlement results"));
    }

    void CompareSettlementStage(int stage, const std::vector<int>& increments, const std::vector<double>& lengths)
    {
        const std::vector<CSoilProfileResult>& oldProfiles =
            m_Old[static_cast<std::size_t>(stage)].m_SoilProfileResults;
        const std::vector<CSoilProfileResult>& newProfiles =
            m_New[static_cast<std::size_t>(stage)].m_SoilProfileResults;
        // The new profiles are read at the same index without a check; the caller has made sure
        // that both lists have the same length.
        for (std::size_t p = 0; p < oldProfiles.size(); ++p) {
            const CPile_Soil_Results_Len_Sec_Inc& oldSet = oldProfiles[p].m_SettlementResults;
            const CPile_Soil_Results_Len_Sec_Inc& newSet = newProfiles[p].m_SettlementResults;
            if (oldSet.GetResultCount() == 0)
                return;
            // Sections are counted from the stored set and lengths from the model. Neither has to
            // fit the new set, because ResultAt turns every place outside a set into a missing
            // result.
            const int sections = oldSet.m_iNumSections;
            for (std::size_t l = 0; l < lengths.size(); ++l) {
                for (int s = 0; s < sections; ++s) {
                    // The increment stays 0 until CompareSection fills it in on its own copy.
                    CSettlementPlace at{lengths[l], stage, static_cast<int>(p) + 1, s + 1, 0};
                    CompareSection(oldSet, newSet, static_cast<int>(l), increments, at);
                }
            }
        }
    }

    // The chosen increments of one pile length and cross-section.
    void CompareSection(const CPile_Soil_Results_Len_Sec_Inc& oldSet, const CPile_Soil_Results_Len_Sec_Inc& newSet,
                        int length, const std::vector<int>& increments, CSettlementPlace at)
    {
        for (const int increment : increments) {
            at.m_iIncrement = increment;
            const std::optional<CPile_Soil_Results> oldResult =
                ResultAt(oldSet, length, at.m_iSection - 1, increment - 1);
            const std::optional<CPile_Soil_Results> newResult =
                ResultAt(newSet, length, at.m_iSection - 1, increment - 1);
            // A result missing on either side sets the flag and leaves out the remaining
            // increments of this section. The caller goes on with the next section.
            if (!oldResult || !newResult) {
                m_iFlag = -1;
                return;
            }
            // The failure options are compared before any node value, so an analysis that
            // converged before and fails now is reported without rows. It still counts as
            // compared, and m_bFailureMismatch selects its verdict.
            if (oldResult->GetFailureOption() != newResult->GetFailureOption()) {
                m_bSettlementCompared = true;
                m_iFlag = -1;
                m_bFailureMismatch = true;
                return;
            }
            // Both failed alike: later increments of a failed analysis hold nothing to compare.
            if (oldResult->GetFailureOption() != CPile_Soil_Results::Converged) {
                // Failing in the same way is a comparison with an equal outcome. Without this
                // flag, a file whose first compared increments all fail alike would end as nothing
                // compared instead of agreement, unless capacity rows had been compared.
                m_bSettlementCompared = true;
                return;
            }
            CompareNodes(*oldResult, *newResult, at);
        }
    }

    void CompareNodes(const CPile_Soil_Results& oldResult, const CPile_Soil_Results& newResult,
                      const CSettlementPlace& at)
    {
        const auto& oldNodes = oldResult.m_vecLevelResults;
        const auto& newNodes = newResult.m_vecLevelResults;
        const int count = static_cast<int>(oldNodes.size());
        // The count less one keeps the base out of the chosen nodes once there are more than two.
        // With 21 stored nodes the rows are for nodes 1, 10 and 20, and node 21 gets the base row.
        for (const int node : PositionsCompared(count, count - 1)) {
            const std::size_t index = static_cast<std::size_t>(node - 1);
            // Fewer new nodes than stored ones is a difference. The return also drops the base
            // row, whose index would lie even further out.
            if (index >= newNodes.size()) {
                m_iFlag = -1;
                return;
            }
            const std::vector<double> oldValues = NodeValues(oldNodes[index], m_bRadius);
            const std::vector<double> newValues = NodeValues(newNodes[index], m_bRadius);
            m_bSettlementCompared = true;
            CompareValues(oldValues, newValues);
            Line(FormatNodeRow(OldLabel(), at, oldValues));
            Line(FormatNodeRow(NewLabel(), at, newValues));
            Line(FormatNodeRow(kDifferenceLabel, at, AbsoluteDifferences(oldValues, newValues)));
        }
        // Without nodes the loop above has done nothing, and the index below would turn -1 into a
        // huge unsigned number.
        if (count < 1)
            return;
        // The base node is the last.
        const std::size_t base = static_cast<std::size_t>(count - 1);
        // The base index comes from the stored nodes and is used for both results, so the new
        // result must reach at least that far.
        if (base >= newNodes.size()) {
            m_iFlag = -1;
            return;
        }
        const std::array<double, 2> oldBase = BaseValues(oldResult, base, m_bLoadTransfer);
        const std::array<double, 2> newBase = BaseValues(newResult, base, m_bLoadTransfer);
        // Base pressure and displacement go through the same rule as the node values, so a change
        // at the base alone is enough to set the flag.
        CompareValues(oldBase, newBase);
        const std::array<double, 2> difference = AbsoluteDifferences(oldBase, newBase);
        Line(FormatBaseRow(OldLabel(), at, oldBase[0], oldBase[1]));
        Line(FormatBaseRow(NewLabel(), at, newBase[0], newBase[1]));
        Line(FormatBaseRow(kDifferenceLabel, at, difference[0], difference[1]));
    }

    // Taking spans lets the node vectors and the two-element base arrays share this function. It
    // leaves signedSum at its default, so the relative bound uses |old + new|. A displacement
    // going from 5.0 to 5.9 mm differs, as 0.9 is above 0.005 * 10.9 = 0.0545.
    void CompareValues(std::span<const double> oldValues, std::span<const double> newValues)
    {
        // Where assertions are compiled out, rows of unequal length are still reported, because
        // ranges::equal is false for them.
        assert(oldValues.size() == newValues.size() && "both rows hold the same columns");
        const auto same = [](double a, double b) { return !CTestProcedure::IsDifferent(a, b); };
        if (!std::ranges::equal(oldValues, newValues, same))
            m_iFlag = -1;
    }

    const CPileData& m_Model;
    const std::vector<CStageResults>& m_Old;
    const std::vector<CStageResults>& m_New;
    Tarko::CTestReport& m_Report;
    std::string m_sOldVersion;
    std::string m_sNewVersion;
    // 0 until something differs or is missing, then -1. Nothing sets it back, so it collects the
    // findings of both parts for the result of Run.
    int m_iFlag = 0;
    // Only selects the wording of the settlement verdict; the outcome itself comes from m_iFlag,
    // which is set along with it.
    bool m_bFailureMismatch = false;
    bool m_bRadius = false;
    bool m_bLoadTransfer = false;
    // Whether any row (or, for settlement, any increment's failure option) of the part was compared.
    bool m_bCapacityCompared = false;
    bool m_bSettlementCompared = false;
};

} // namespace

// Each call makes a new comparison, so flags from an earlier one cannot carry over. The report is
// closed on both paths: here when there is no document, otherwise by Run.
int CTestProcedure::CompareResults(Tarko::CTestReport& report)
{
    if (!m_pDoc) {
        // Nothing was opened: nothing agrees.
        report.Close();
        return -1;
    }
    return CComparison(*m_pDoc, report).Run();
}
