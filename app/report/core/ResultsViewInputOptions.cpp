// The "Analysis Options" section of the results report: the model's analysis options as label and value rows.
#include "app/report/core/ResultsView.h"

#include "app/report/core/ResultsViewInputCells.h"
#include "app/document/PileDoc.h"
#include "engine/design/CodeSettings.h"

#include "framework/QvtFormat.h"
#include "support/TextConversion.h"

#include <cassert>

namespace {

using namespace Davo::ResultsViewInput;
using Tarko::CQvtFormat;

// Writes the analysis options as one open table of label and value rows. WriteAnalysisOptions
// checks the print flag, opens the table and picks at most one set of design rows: working load,
// design resistance, or those the design-code object writes itself. The general rows on datum,
// stresses and settlement then follow in the same table before it is closed. COptionRows carries
// the view, units and options the rows share, while free functions turn enumerators into text. The
// usual pattern is a yes/no row, followed by the values behind it only when the answer is yes.
const char* const kFosFs2 = "Factor applied to ultimate skin friction Fs2";
const char* const kLimitingStress = "Limiting pile material stress at working load";
// Appended straight to the two labels above without a space, which gives "Limiting pile material
// stress at working load(Tension)".
const char* const kTension = "(Tension)";

// The texts of one increment type: its name and the label of the count row; both empty for a type
// the options do not know.
struct IncrementTexts
{
    // Both members point at string literals, so the struct owns nothing and can be copied and
    // returned freely.
    const char* m_Type;
    const char* m_CountLabel;
};

// A type outside the three cases falls through to the last return and yields empty strings, not
// null pointers. General then still writes both increment rows, with an empty type and an empty
// count label.
IncrementTexts IncrementTextsOf(AnalysisOptions::INC_TYPE type)
{
    switch (type) {
    case AnalysisOptions::LOAD_ONLY: return {"Loads only", "Number of load increments"};
    case AnalysisOptions::DISP_ONLY: return {"Displacements only", "Number of displacement increments"};
    case AnalysisOptions::LOAD_AND_DISP:
        return {"Both loads and displacements", "Number of load & displacement increments"};
    }
    return {"", ""};
}

// A datum that is neither depth nor elevation gives an empty value, so the row stays in the table
// with its label alone.
std::string DatumText(AnalysisOptions::DATUM datum)
{
    switch (datum) {
    case AnalysisOptions::DEPTH: return "Depth based";
    case AnalysisOptions::ELEVATION: return "Elevation based";
    default: return "";
    }
}

// An option outside the two cases leaves the switch and gives an empty text.
std::string EffectiveStressText(AnalysisOptions::EFF_STRESS_CALC option)
{
    switch (option) {
    case AnalysisOptions::AUTOMATIC: return "Calculated";
    case AnalysisOptions::USER_DEFINED: return "User defined";
    }
    return "";
}

// The rows of one section, with the view's formats and the document's units.
class COptionRows
{
public:
    // View, units and options are held by reference, so the object must not outlive them;
    // WriteAnalysisOptions uses it as a local. The two number formats are copies: the engineering
    // format for capacity rows and the general format for settlement rows.
    COptionRows(const ResultsView& view, const Tarko::Data::CUnit& units, const AnalysisOptions& options)
        : m_View(view),
          m_Units(units),
          m_Options(options),
          m_Capacity(view.m_EngFormat),
          m_Settlement(view.m_GeneralFormat)
    {
    }

    // Compression and tension are reported independently, and within compression the four criteria
    // are independent too, so several can be active at once. With only the global criterion on,
    // the compression block has six rows: enabled, global active, Fg, and a "no" each for partial,
    // shaft and limiting stress.
    void WorkingLoad(std::string& m) const
    {
        const AnalysisOptions& o = m_Options;
        TextRow(m, "Design method ", "Working load");
        TextRow(m, "Are compression calculations enabled?", YesNo(o.IsWLCalcComp()));
        // With compression off, the criteria are left out altogether, even if some of them are
        // still switched on in the options.
        if (o.IsWLCalcComp()) {
            TextRow(m, "Is global FoS criterion for compression active?", YesNo(o.IsGlobalFOS_WL()));
            if (o.IsGlobalFOS_WL())
                TextRow(m, "Global factor on ultimate bearing capacity Fg", Factor(o.GetGlobalFos_WL()));
            TextRow(m, "Is partial FoS criterion for compression active?", YesNo(o.IsPartialFOS_WL()));
            // One switch governs two factors, so Fs1 and Fb appear or disappear together.
            if (o.IsPartialFOS_WL()) {
                TextRow(m, "Partial factor on ultimate skin friction Fs1", Factor(o.GetPartialshaftFOS_WL()));
                TextRow(m, "Partial factor on ultimate end bearing Fb", Factor(o.GetPartialBaseFOS_WL()));
            }
            TextRow(m, "Is shaft FoS criterion for compression active?", YesNo(o.IsShaftOnlyFOS_WL()));
            if (o.IsShaftOnlyFOS_WL())
                TextRow(m, kFosFs2, Factor(o.GetShaftOnlyFOS_WL()));
            TextRow(m, "Is pile limiting stress criterion for compression active?", YesNo(o.IsLimitingPileStress_WL()));
            if (o.IsLimitingPileStress_WL())
                TextRow(m, kLimitingStress, Stress(o.GetLimitPileStress_WLStorage()));
        }
        // Outside the compression block, so a model with compression disabled still reports its
        // tension settings.
        TextRow(m, "Are tension calculations enabled?", YesNo(o.IsWLCalcTens()));
        if (o.IsWLCalcTens()) {
            TextRow(m, "Is shaft-only FoS criterion for tension active?", YesNo(o.IsShaftOnlyFOS_T_WL()));
            // The tension factor is held as a double but shown as the float it was entered as.
            if (o.IsShaftOnlyFOS_T_WL())
                TextRow(m, std::string(kFosFs2) + kTension, Factor(static_cast<float>(o.GetShaftOnlyFOS_T_WL())));
            TextRow(m, "Is pile limiting stress criterion for tension active?", YesNo(o.IsLimitingPileStress_T_WL()));
            if (o.IsLimitingPileStress_T_WL())
                TextRow(m, std::string(kLimitingStress) + kTension, Stress(o.GetLimitingPileStress_T_WLStorage()));
        }
    }

    // Partial and global factors have separate switches and may both be listed. The model factors
    // have no switch of their own: each is written whenever its direction is calculated.
    void DesignResistance(std::string& m) const
    {
        const AnalysisOptions& o = m_Options;
        TextRow(m, "Design method ", "Design resistance");
        TextRow(m, "Are compression calculations enabled?", YesNo(o.IsDRCalcComp()));
        if (o.IsDRCalcComp()) {
            TextRow(m, "Are partial factors enabled?", YesNo(o.IsDRPartialFactors()));
            if (o.IsDRPartialFactors()) {
                TextRow(m, "Shaft resistance factor (Compression)", Factor(o.GetShaftResfact_DR()));
                TextRow(m, "Base resistance factor", Factor(o.GetBaseResfact_DR()));
            }
            TextRow(m, "Are global factors enabled?", YesNo(o.IsDRGlobalFactors()));
            if (o.IsDRGlobalFactors())
                TextRow(m, "Total resistance factor (Compression)", Factor(o.GetTotalFactor_DR()));
            TextRow(m, "Model factor (Compression)", Factor(o.GetModelComp()));
            // Read once because the answer is both printed and used to decide whether the strength
            // rows follow.
            const bool limited = o.IsCompressiveCapacityLimitedByPileMaterialStrength();
            TextRow(m, "Is pile capacity limited by pile material compressive strength?", YesNo(limited));
            if (limited) {
                // Every calculation type other than BY_GRADE is reported as user-defined, so a new
                // enumerator would be shown that way until it is handled here.
                const bool userDefined = o.GetCompressiveCalculationType() != CMaterialLimit::BY_GRADE;
                TextRow(m, "Davo material compressive strength calculation type",
                        userDefined ? "User-defined" : "Grade based");
                // A grade-based limit ends with the type row. For a user-defined strength the unit
                // is part of the label and the value cell holds the bare number, unlike the stress
                // rows, which carry the unit with the value.
                if (userDefined)
                    TextRow(m,
                            "Limiting pile material compressive strength" +
                                m_View.UnitLabel(o.GetUserDefinedCompressiveStrengthStorage()),
                            m_View.FormatNumber(o.GetUserDefinedCompressiveStrengthStorage(), m_Capacity));
            }
        }
        TextRow(m, "Are tension calculations enabled?", YesNo(o.IsDRCalcTens()));
        if (o.IsDRCalcTens()) {
            TextRow(m, "Shaft resistance factor (Tension)", Factor(o.GetShaft_T_DR()));
            TextRow(m, "Model factor (Tension)", Factor(o.GetModelTens()));
        }
    }

    // Datum, effective stresses and the settlement settings, whatever the capacity setting.
    void General(std::string& m) const
    {
        // The datum is needed twice: for its own row, and further down to choose how the rigid
        // boundary is worded.
        const AnalysisOptions& o = m_Options;
        TextRow(m, "Datum type", DatumText(o.GetDatum()));
        TextRow(m, "Effective stress profile", EffectiveStressText(o.GetEStress()));
        // Without settlement calculations the section ends after the datum and stress rows. The
        // caller closes the table, so returning early leaves nothing open.
        if (!o.GetCalcSettlements())
            return;
        // Anything but T_Z takes the elastic rows: the boundary, Poisson's ratio and the two soil
        // moduli here, and the soil-above-base row at the end. A T_Z model shows just the element
        // and increment rows.
        const bool elasticContinuum = o.GetSettlementCalcMethod() != AnalysisOptions::T_Z;
        if (elasticContinuum) {
            const Tarko::Storage<float>& boundary = o.GetRigidBoundaryLevelStorage();
            // The unit comes from the dimension the stored value itself carries, so the text stays
            // in step with the member.
            const std::string level =
                WithUnit(m_View.FormatNumber(boundary, m_Settlement), m_Units, boundary.GetDimension());
            // The same stored number is presented as a level with "OD" after its unit for an
            // elevation datum, and as a depth for any other datum.
            if (o.GetDatum() == AnalysisOptions::ELEVATION)
                TextRow(m, "Rigid boundary level ", level + "OD");
            else
                TextRow(m, "Depth of rigid boundary ", level);
            TextRow(m, "Poisson's ratio of soil", m_View.FormatNumber(o.GetPoissonRatio_Soil(), 0, m_Settlement));
            TextRow(m, "Young's modulus of soil above toe level of pile",
                    StoredWithUnit(m_View, o.GetYoungsModulus_Above_ToeLevelStorage(), m_Units, m_Settlement));
            TextRow(m, "Young's modulus of soil below toe level of pile",
                    StoredWithUnit(m_View, o.GetYoungsModulus_Below_ToeLevelStorage(), m_Units, m_Settlement));
        }
        TextRow(m, "Number of pile elements", Kelm::ToString(o.GetNum_Pile_Elements()));
        // Type and count label come from one lookup, so the two rows cannot describe different
        // increment types.
        const IncrementTexts increments = IncrementTextsOf(o.GetIncType());
        TextRow(m, "Increment type:", increments.m_Type);
        TextRow(m, increments.m_CountLabel, Kelm::ToString(o.GetNum_Load_Inc()));
        TextRow(m, "Increment results would be printed once every ", Kelm::ToString(o.GetOutputFreq()) + " increments");
        // Tested a second time, not merged with the block above, because the element and increment
        // rows shared by both methods come in between.
        if (elasticContinuum)
            TextRow(m, "Include effect of soil above pile base in base displacement calculation",
                    YesNo(o.GetIncludeSoilAboveBase()));
    }

private:
    // A template because the getters differ in type: the tension shaft factor is cast to float by
    // its caller, and the format call should receive each value in its own type. Factors are
    // printed without a unit.
    template <class Value>
    std::string Factor(Value value) const
    {
        return m_View.FormatNumber(value, 0, m_Capacity);
    }
    // Takes the storage object, not a plain number, so that StoredWithUnit can work from the
    // dimension held with the value.
    template <class T>
    std::string Stress(const Tarko::Storage<T>& stored) const
    {
        return StoredWithUnit(m_View, stored, m_Units, m_Capacity);
    }

    const ResultsView& m_View;
    const Tarko::Data::CUnit& m_Units;
    const AnalysisOptions& m_Options;
    // Used by the Factor and Stress helpers, and so by nearly all capacity rows.
    const Tarko::Util::CNumFormat m_Capacity;
    const Tarko::Util::CNumFormat m_Settlement;
};

} // namespace

// The table opened here stays open across the calls to the row writers, which append rows to
// m_Markup and neither start nor end a table.
void ResultsView::WriteAnalysisOptions()
{
    assert(m_pDoc && m_pUnits && "a section is written from a document");
    if (!m_pDoc->PrintSectionFlags.m_bAnalysisOptions)
        return;
    const AnalysisOptions& options = m_pDoc->m_PileData.m_AnalysisOptions;
    const COptionRows rows(*this, *m_pUnits, options);

    CQvtFormat::AddHeader(m_Markup, "Analysis Options", 1, 3);
    CQvtFormat::AddBlankLine(m_Markup);
    SetColumns(2, {60, 30});
    StartTable();
    // With capacity calculations off, no design method is named at all and the table begins with
    // the datum row.
    if (options.GetCalcCapacity()) {
        switch (options.GetDesignOp()) {
        case AnalysisOptions::WORKING_LOAD: rows.WorkingLoad(m_Markup); break;
        case AnalysisOptions::DESIGN_RESISTANCE: rows.DesignResistance(m_Markup); break;
        case AnalysisOptions::CODE_BASED:
            // A model without a design-code object writes no code rows; the table goes on.
            if (options.m_pDesignCode)
                options.m_pDesignCode->WriteCodeSpecificData(m_Markup);
            break;
        }
    }
    // Called outside the capacity test, and before EndTable, so these rows close the table for
    // every design method and for none.
    rows.General(m_Markup);
    CQvtFormat::EndTable(m_Markup);
}
