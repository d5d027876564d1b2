// The undrained and drained material sections of the results report: general, skin-friction, end-bearing and material-factor tables.
#include "app/report/core/ResultsView.h"

#include "app/report/core/ResultsViewInputCells.h"
#include "app/document/PileDoc.h"

#include "engine/model/ModelLookups.h"

#include "framework/QvtFormat.h"
#include "support/TextConversion.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <functional>
#include <vector>

namespace {

using namespace Davo::ResultsViewInput;
using Tarko::CQvtFormat;

// Builds the report's markup for the soil materials of a pile model, one table after another, all
// appended to the view's m_Markup string. Each table follows one order: heading, column widths,
// table start, header rows, one row per material, table end, then a note if one is due. The two
// Write methods read the model through m_pDoc, turn each material's computation method into a
// fixed number of cells, and fill columns the method does not use with a mark. Whether
// load-transfer curves are in use is decided once per section and must agree between widths,
// headers and rows. Code-based designs get a further table of factors, built from callbacks that
// look materials up by row.
constexpr Tarko::Dimension kStress = Tarko::DIMENSION_STRESS;
constexpr Tarko::Dimension kUnitWeight = Tarko::DIMENSION_UNIT_WEIGHT;
constexpr int kBlank = 0; // style of the blank (" ") header cells of the undrained tables

const char* const kCalculatedNote = "* - Will be calculated by the program.";
const char* const kNotApplicableFactor = "N.A.";

// A paragraph between two blank lines, as the notes under the material tables stand.
void NoteParagraph(std::string& markup, const std::string& text)
{
    // The blank line before the text keeps the note apart from the table that was just ended, and
    // the one after keeps it apart from the next heading.
    CQvtFormat::AddBlankLine(markup);
    CQvtFormat::AddString(markup, text, 0);
    CQvtFormat::AddBlankLine(markup);
}

// The text of a curve a material names by its global index (1 and below: "None"): the name of the
// curve when the model holds one at that index, else "-".
std::string CurveText(int index, int curveCount, const std::string& name)
{
    // Index 1 and below mean that no curve is chosen, so the model's curves start at 2. With three
    // curves, 2, 3 and 4 name a curve and 5 gives the missing mark.
    if (index < 2)
        return "None";
    // The last valid index is curveCount + 1 because numbering starts at 2. The name is an
    // argument, so callers have already looked it up before this check decides whether it is
    // shown.
    return index <= curveCount + 1 ? name : kMissing;
}

const char* const kKNotUsedNote =
    "* K is not used in calculations when \"Effective stresses\" are set to \"User-defined\" in \"Analysis Options\" dialog.";

// The cells of a material row that depend on its method, left to right; a method outside the
// enumeration gives empty cells, so that the row keeps its count and marks no note.
struct MethodCells
{
    // The first entry is the method's name and is written as text, the rest are written as values.
    // Each case of a switch must supply the same number of entries, or the row no longer lines up
    // with its header.
    std::vector<std::string> m_Cells;
    // Stays false when an initializer gives only the cell list, so just the cases that need the
    // note have to say so.
    bool m_bNote = false; // the program calculates a value of the row
};

// The friction row from its method cells on: those cells, the limiting shaft friction ("Peak" or
// "Average" with its value, "No" with "NA", empty cells for a kind outside the enumeration) and,
// in t-z mode, the t-z curve the material names.
template <class Material>
void FrictionRowCells(std::string& m, const MethodCells& cells, int limitType, const std::string& limitValue,
                      const CPileData& model, int tzCurve, bool curves)
{
    // Reads the first cell without a check, so the list must never be empty; the default cases of
    // the callers therefore supply empty strings rather than no cells.
    DataCell(m, cells.m_Cells[0], kTextCell);
    for (std::size_t c = 1; c < cells.m_Cells.size(); ++c)
        DataCell(m, cells.m_Cells[c]);
    // The enumerators come from the template argument, so each material type is compared with its
    // own values. Each branch writes exactly two cells, which keeps the limit columns filled
    // whatever the kind is.
    switch (limitType) {
    case Material::PEAK:
        DataCell(m, "Peak", kTextCell);
        DataCell(m, limitValue);
        break;
    case Material::AVERAGE:
        DataCell(m, "Average", kTextCell);
        DataCell(m, limitValue);
        break;
    // The caller has formatted limitValue in any case; here it is dropped, because a material
    // without a limit has no value to show.
    case Material::NONE:
        DataCell(m, "No", kTextCell);
        DataCell(m, kNA);
        break;
    default:
        DataCell(m, "", kTextCell);
        DataCell(m, "");
        break;
    }
    // This cell comes last and must be written under the same flag that added the curve column to
    // the widths and headers.
    if (curves)
        DataCell(m, CurveText(tzCurve, model.NumTZCurves(), model.GetTZCurveName(tzCurve)), kTextCell);
}

// The material-factor table of either kind: one column group of n factor sets each.
struct FactorGroup
{
    // Spans the n set columns of the group in the first header row.
    std::string m_Title;
    // The factor text of material `row` in set `set` (0-based).
    std::function<std::string(std::size_t row, int set)> m_Cell;
};

// The text of factor `set` of a list of `count` factors: "N.A." when the method takes no factor,
// "-" past the end of the list.
std::string FactorText(const ResultsView& view, bool applies, int count, int set, float factor)
{
    // The method is tested before the list length, so a material whose method takes no factor
    // shows "N.A." even when its list is short or empty.
    if (!applies)
        return kNotApplicableFactor;
    // Sets count from 0. For a list of two factors in a model with three sets, sets 0 and 1 show
    // their values and set 2 shows the missing mark.
    if (set >= count)
        return kMissing;
    return view.FormatNumber(factor, 0, view.m_EngFormat);
}

// Whether the t-z and tip-load columns are written: settlement by load-transfer curves.
bool CurveColumns(const AnalysisOptions& options)
{
    // Both parts are needed: the calculation method may still be set to t-z while settlements are
    // switched off, and then no curve column is wanted.
    return options.GetCalcSettlements() && options.GetSettlementCalcMethod() == AnalysisOptions::T_Z;
}

// The number of material factor sets of a code-based model; 0 for any other method, and for a
// model without a design-code object (nothing to ask).
int FactorSets(const CPileData& model)
{
    // The design method and the design-code pointer are tested before the model is asked for its
    // count. Both sections take a result below 1 as the sign to leave out the factor table.
    const AnalysisOptions& options = model.m_AnalysisOptions;
    if (options.GetDesignOp() != AnalysisOptions::CODE_BASED || !options.m_pDesignCode)
        return 0;
    return model.GetNumMaterialFactorSets();
}

// Opens every table of both sections, the factor table included, so a change of heading level or
// spacing here shows in all of them.
void Heading(std::string& markup, const std::string& title)
{
    CQvtFormat::AddHeader(markup, title, 1, 3);
    CQvtFormat::AddBlankLine(markup);
}

// The material-factor table: number and name, then each group over its n sets "M1" .. "Mn".
void FactorTable(ResultsView& view, const std::string& title, int n, const std::vector<std::string>& names,
                 const std::array<FactorGroup, 3>& groups)
{
    // A reference to the view's own string, not a copy, so cells written through m land in the
    // report itself.
    std::string& m = view.m_Markup;
    Heading(m, title);
    // Three groups of n sets plus the number and name columns: with n = 2 that makes 8. The 3 has
    // to match the size of the groups array.
    const int columns = 3 * n + 2;
    // Widths are given for the first two columns only, as the number of the others depends on n;
    // the fill below sets those.
    view.SetColumns(columns, {5, 15});
    // Covers the columns from index 2 up to the last one. It relies on SetColumns having been
    // called first, with m_ColWidths holding at least that many entries.
    std::fill(view.m_ColWidths.begin() + 2, view.m_ColWidths.begin() + columns, 5);
    view.StartTable();
    std::vector<HeaderCell> first = {{"No."}, {"Material description"}};
    // The two empty cells stand under the number and the name, so the set labels begin below the
    // first group title.
    std::vector<HeaderCell> second = {{""}, {""}};
    for (const FactorGroup& group : groups) {
        // One spanning cell goes into the first header row and n labels into the second, so both
        // rows cover the same columns.
        first.push_back({group.m_Title, kGroupHeader, n, 2});
        // Labels count from 1 while the callbacks count sets from 0: the column "M1" shows set 0.
        for (int set = 1; set <= n; ++set)
            second.push_back({Kelm::Format("M%d", set)});
    }
    HeaderCells(m, first);
    HeaderCells(m, second);
    // The row index picks the name here and the material inside the callbacks, so names must be in
    // the same order as the material list. Only the printed number is raised by one.
    for (std::size_t row = 0; row < names.size(); ++row) {
        view.StartDataRow(static_cast<int>(row));
        DataCell(m, Kelm::ToString(static_cast<int>(row) + 1));
        DataCell(m, names[row], kTextCell);
        // Groups outside and sets inside, the same nesting as in the header loop; swapping it
        // would put factors under the wrong titles.
        for (const FactorGroup& group : groups)
            for (int set = 0; set < n; ++set)
                DataCell(m, group.m_Cell(row, set));
        view.EndDataRow();
    }
    CQvtFormat::EndTable(m);
}

// Collects the names in list order, so entry i belongs to material i. The factor table depends on
// this, because it gets names and callbacks but not the materials, and so can serve both material
// types.
template <class Material>
std::vector<std::string> Names(const std::vector<Material>& materials)
{
    std::vector<std::string> names;
    for (const Material& material : materials)
        names.push_back(material.Name());
    return names;
}

} // namespace

// Writes the general, skin-friction and end-bearing tables in turn, then the factor table if the
// design method has factor sets. With no materials the tables still appear, with headers and no
// rows.
void ResultsView::WriteUndrainedMaterials()
{
    // The document is a precondition: the next line dereferences m_pDoc, and an assert is compiled
    // out when NDEBUG is defined.
    assert(m_pDoc && m_pUnits && "a section is written from a document");
    const CPileData& model = m_pDoc->m_PileData;
    const AnalysisOptions& options = model.m_AnalysisOptions;
    const std::vector<PileUndrainedMaterial>& materials = model.m_UndrainedMaterials;
    const Tarko::Util::CNumFormat format = m_EngFormat;
    // Read once and shared by the widths, headers and rows of both curve-bearing tables, so they
    // cannot disagree within the section.
    const bool curves = CurveColumns(options);
    const std::string stressUnit = UnitLabel(kStress);
    // Binds the report's number format. Values with a unit must name their dimension; leaving it
    // out marks a plain number such as alpha or Nc.
    auto number = [&](float value, Tarko::Dimension dimension = Tarko::DIMENSION_NONE) {
        return FormatNumber(value, dimension, format);
    };
    // Opens the row and writes the number and name cells that each table of this section starts
    // with. The caller adds the remaining cells and must close the row with EndDataRow.
    auto rowStart = [&](std::size_t i) {
        StartDataRow(static_cast<int>(i));
        DataCell(m_Markup, Kelm::ToString(static_cast<int>(i) + 1));
        DataCell(m_Markup, materials[i].Name(), kTextCell);
    };
    std::string& m = m_Markup;

    // General data.
    Heading(m, "Undrained Materials - General Data");
    // Six widths for six columns: the two cells from rowStart and the four values written in the
    // loop.
    SetColumns(6, {4, 12, 8, 8, 8, 8});
    StartTable();
    HeaderCells(m, {{"No."},
                    {"Material description", kTextHeader},
                    {"Bulk unit weight"},
                    {"Cu material factor"},
                    {"Top Cu"},
                    {"Base Cu"}});
    HeaderCells(m, {{" ", kBlank}, {" ", kBlank}, {UnitLabel(kUnitWeight)}, {" ", kBlank}, {stressUnit}, {stressUnit}});
    // The factor has a meaning only under these settings. Otherwise the column stays and each row
    // shows the not-applicable mark, so the layout does not depend on the options.
    const bool soilFactor =
        options.GetDesignOp() == AnalysisOptions::DESIGN_RESISTANCE || model.AreMaterialFactorsEnabledinIS2911();
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const PileUndrainedMaterial& material = materials[i];
        rowStart(i);
        DataCell(m, number(material.GetUnitWeight(), kUnitWeight));
        DataCell(m, soilFactor ? number(material.GetMFSoilStrength()) : kNA);
        DataCell(m, number(material.GetCuTop(), kStress));
        DataCell(m, number(material.GetCuBase(), kStress));
        EndDataRow();
    }
    CQvtFormat::EndTable(m);

    // The curve columns and the two tables' shared layout.
    auto startTable = [&] {
        // The widths must be set before the table is started. The curve column is the ninth and
        // last, so the first eight keep their widths in both layouts.
        if (curves)
            SetColumns(9, {4, 12, 16, 6, 6, 6, 5, 5, 10});
        else
            SetColumns(8, {4, 12, 16, 6, 6, 6, 5, 5});
        StartTable();
    };
    // Takes the cells by value and adds the curve header at the end. Passing each header row
    // through here keeps its cell count equal to that of the widths and data rows.
    auto withCurve = [&](std::vector<HeaderCell> cells, HeaderCell curve) {
        if (curves)
            cells.push_back(curve);
        return cells;
    };
    const HeaderCell empty{""};
    bool note = false;

    // Skin friction data.
    Heading(m, "Undrained Materials - Skin Friction Data");
    startTable();
    HeaderCells(m, withCurve({{"No."},
                              {"Material description", kTextHeader},
                              {"Skin friction computation", kTextHeader},
                              {"Alpha"},
                              {"q<sub>s</sub>", kGroupHeader, 2},
                              {"q<sub>s,lim</sub>", kGroupHeader, 2}},
                             {"t-z curve"}));
    HeaderCells(m,
                withCurve({empty, empty, empty, empty, {"Top"}, {"Base"}, {"Spec.", kTextHeader}, {"Value"}}, empty));
    HeaderCells(
        m, withCurve({empty, empty, empty, empty, {stressUnit}, {stressUnit}, {" ", kBlank}, {stressUnit}}, empty));
    bool skinNote = false;
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const PileUndrainedMaterial& material = materials[i];
        MethodCells cells;
        // Each case gives four cells: method, alpha, qs at the top and qs at the base. A specified
        // alpha fills the second and marks the last two as not applicable; directly given qs does
        // the opposite.
        switch (material.GetSFCompMethod()) {
        case PileUndrainedMaterial::USER_SPEC_ALPHA:
            cells = {{"Alpha specified", number(material.GetAlpha()), kNA, kNA}};
            break;
        // The asterisk takes the place of a value that is not an input, and the flag asks for the
        // note that explains it.
        case PileUndrainedMaterial::API1: cells = {{"API1", "*", kNA, kNA}, true}; break;
        case PileUndrainedMaterial::API2: cells = {{"API2", "*", kNA, kNA}, true}; break;
        case PileUndrainedMaterial::DIRECT_QS:
            cells = {{"qs specified", kNA, number(material.GetUserSpec_qs_Top(), kStress),
                      number(material.GetUserSpec_qs_Base(), kStress)}};
            break;
        case PileUndrainedMaterial::IS_2911: cells = {{"IS 2911", "*", kNA, kNA}, true}; break;
        default: cells = {{"", "", "", ""}}; break;
        }
        // Gathers the flag over the rows, so the note is written once below the table however many
        // rows carry an asterisk.
        skinNote = skinNote || cells.m_bNote;
        rowStart(i);
        // The material type has to be spelled out, as it occurs in no parameter and cannot be
        // deduced; it selects which enumerators the limit kind is compared with.
        FrictionRowCells<PileUndrainedMaterial>(m, cells, material.GetLSFTotalType(),
                                                number(material.GetLSFTotal(), kStress), model, material.GetTZCurve(),
                                                curves);
        EndDataRow();
    }
    CQvtFormat::EndTable(m);
    if (skinNote)
        NoteParagraph(m, kCalculatedNote);
    note = skinNote;

    // End bearing data.
    Heading(m, "Undrained Materials - End Bearing Data");
    // The end-bearing table has the same column structure as the skin-friction one, so it shares
    // the widths.
    startTable();
    HeaderCells(m, withCurve({{"No."},
                              {"Material description", kTextHeader},
                              {"End bearing computation", kTextHeader},
                              {"Nc"},
                              {"q<sub>b</sub>", kGroupHeader, 2},
                              {"q<sub>b,lim</sub>", kGroupHeader, 2}},
                             {"Tip load curve"}));
    const HeaderCell blank{" ", kBlank};
    HeaderCells(m,
                withCurve({blank, blank, blank, blank, {"Top"}, {"Base"}, {"Spec.", kTextHeader}, {"Value"}}, blank));
    HeaderCells(m, withCurve({blank, blank, empty, empty, {stressUnit}, {stressUnit}, blank, {stressUnit}}, blank));
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const PileUndrainedMaterial& material = materials[i];
        MethodCells cells;
        // Again four cells: method, Nc, qb at the top and qb at the base.
        switch (material.GetEBCompMethod()) {
        case PileUndrainedMaterial::USER_SPEC_NC: cells = {{"Nc specified", number(material.GetNc()), kNA, kNA}}; break;
        case PileUndrainedMaterial::CALC_NC: cells = {{"Calculated", "*", kNA, kNA}, true}; break;
        case PileUndrainedMaterial::DIRECT_QB:
            cells = {{"qb specified", kNA, number(material.GetUserSpec_qb_Top(), kStress),
                      number(material.GetUserSpec_qb_Base(), kStress)},
                     true};
            break;
        default: cells = {{"", "", "", ""}}; break;
        }
        note = note || cells.m_bNote;
        rowStart(i);
        // Written out here and not through FrictionRowCells, because the end-bearing limit is a
        // plain yes or no and the curve comes from the tip-load list.
        DataCell(m, cells.m_Cells[0], kTextCell);
        for (std::size_t c = 1; c < cells.m_Cells.size(); ++c)
            DataCell(m, cells.m_Cells[c]);
        // Only the value 1 counts as limited; any other gives "No" and the not-applicable mark.
        const bool limited = material.IsLEBTotal() == 1;
        DataCell(m, limited ? "Yes" : "No", kTextCell);
        DataCell(m, limited ? number(material.GetLEBTotal(), kStress) : kNA);
        if (curves)
            DataCell(m,
                     CurveText(material.GetTipLoadCurve(), model.NumTipLoadCurves(),
                               model.GetTipLoadCurveName(material.GetTipLoadCurve())),
                     kTextCell);
        EndDataRow();
    }
    CQvtFormat::EndTable(m);
    if (note)
        NoteParagraph(m, kCalculatedNote);

    // Material factors of the code-based method.
    const int n = FactorSets(model);
    // The factor table is the last part of the section, so returning here leaves out nothing else.
    if (n < 1)
        return;
    // The callbacks hold references to local variables and to this view, so they may be used only
    // while this method runs. FactorTable calls them before it returns and keeps none.
    const std::array<FactorGroup, 3> groups = {
        FactorGroup{"Qs factors",
                    [&](std::size_t row, int set) {
                        const PileUndrainedMaterial& material = materials[row];
                        return FactorText(*this, material.GetSFCompMethod() == PileUndrainedMaterial::DIRECT_QS,
                                          material.GetQsFactorArraySize(), set, material.GetQsFactor(set));
                    }},
        FactorGroup{"Nc factors",
                    [&](std::size_t row, int set) {
                        const PileUndrainedMaterial& material = materials[row];
                        const int method = material.GetEBCompMethod();
                        // Nc factors apply whether Nc was entered or calculated; only directly
                        // given qb, or an unknown method, shows "N.A." here.
                        return FactorText(*this,
                                          method == PileUndrainedMaterial::USER_SPEC_NC ||
                                              method == PileUndrainedMaterial::CALC_NC,
                                          material.GetNcFactorArraySize(), set, material.GetNcFactor(set));
                    }},
        FactorGroup{"Qb factors",
                    [&](std::size_t row, int set) {
                        const PileUndrainedMaterial& material = materials[row];
                        return FactorText(*this, material.GetEBCompMethod() == PileUndrainedMaterial::DIRECT_QB,
                                          material.GetQbFactorArraySize(), set, material.GetQbFactor(set));
                    }},
    };
    FactorTable(*this, "Undrained Materials - Material Factors (Code Based)", n, Names(materials), groups);
}

namespace {

// The Nq-phi curve text of a Berezantzev or Bolton material, and whether its PhiD is shown: the
// standard curves by selection 1 and 2, curve s - 3 of the model's list from 3 on ("-" past its
// end, or below 1).
struct NqPhiSelection
{
    std::string m_Text;
    // True by default, so the returns that give only a text show PhiD; the branch for the model's
    // own curves turns it off.
    bool m_bPhiD = true;
};

NqPhiSelection NqPhiSelectionOf(const CPileData& model, int selection, bool bolton)
{
    // The bolton flag changes only the wording of the two standard curves, not which selection
    // means what.
    if (selection == 1)
        return {bolton ? "Only Bk" : "Std: Only Bk"};
    if (selection == 2)
        return {bolton ? "Standard Ak, Bk" : "Std: Ak & Bk"};
    if (selection < 1)
        return {kMissing};
    // Selections 1 and 2 are taken by the standard curves, so 3 maps to element 0 and 4 to element
    // 1 of the model's list.
    const Tarko::Data::GeoCurve* curve =
        Varnek::FindElement(model.m_NqPhiCurves, static_cast<long long>(selection) - 3);
    // PhiD is hidden for each selection from 3 on, also when no such curve is found and the text
    // is the missing mark.
    return {curve ? curve->GetName() : kMissing, false};
}

} // namespace

// Follows the same sequence as the undrained section, with more methods and wider tables, plus a
// note on K that depends on the effective-stress option.
void ResultsView::WriteDrainedMaterials()
{
    assert(m_pDoc && m_pUnits && "a section is written from a document");
    const CPileData& model = m_pDoc->m_PileData;
    const AnalysisOptions& options = model.m_AnalysisOptions;
    const std::vector<PileDrainedMaterial>& materials = model.m_DrainedMaterials;
    const Tarko::Util::CNumFormat format = m_EngFormat;
    const bool curves = CurveColumns(options);
    // Used twice: it replaces the K value in earth-pressure rows and brings in the note under the
    // friction table.
    const bool userStresses = options.GetEStress() == AnalysisOptions::USER_DEFINED;
    const std::string stressUnit = UnitLabel(kStress);
    // A fixed label, as the angles are formatted without a dimension; only stress and unit weight
    // get their label from UnitLabel.
    const std::string degrees = "[deg]";
    auto number = [&](float value, Tarko::Dimension dimension = Tarko::DIMENSION_NONE) {
        return FormatNumber(value, dimension, format);
    };
    auto rowStart = [&](std::size_t i) {
        StartDataRow(static_cast<int>(i));
        DataCell(m_Markup, Kelm::ToString(static_cast<int>(i) + 1));
        DataCell(m_Markup, materials[i].Name(), kTextCell);
    };
    // Header cells of number (N) and text (T) columns.
    auto N = [](const std::string& text) { return HeaderCell{text, kNumberHeader}; };
    auto T = [](const std::string& text) { return HeaderCell{text, kTextHeader}; };
    auto withCurve = [&](std::vector<HeaderCell> cells, HeaderCell curve) {
        if (curves)
            cells.push_back(curve);
        return cells;
    };
    std::string& m = m_Markup;

    // General data.
    Heading(m, "Drained Materials - General Data");
    SetColumns(4, {4, 12, 8, 8});
    StartTable();
    HeaderCells(
        m, {N("No."), T("Material description"), N("Bulk unit weight"), N("Tan(<symbol>d</symbol>) material factor")});
    HeaderCells(m, {N(""), T(""), N(UnitLabel(kUnitWeight)), N("")});
    // Here the design-resistance method alone brings in the factor; other methods show the
    // not-applicable mark.
    const bool soilFactor = options.GetDesignOp() == AnalysisOptions::DESIGN_RESISTANCE;
    for (std::size_t i = 0; i < materials.size(); ++i) {
        rowStart(i);
        DataCell(m, number(materials[i].GetUnitWeight(), kUnitWeight));
        DataCell(m, soilFactor ? number(materials[i].GetMFSoilStrength()) : kNA);
        EndDataRow();
    }
    CQvtFormat::EndTable(m);

    // Friction data.
    Heading(m, "Drained Materials - Friction Data");
    // Ten columns, or eleven with the t-z curve: two from rowStart, six method cells, two for the
    // limit and the optional curve.
    if (curves)
        SetColumns(11, {4, 12, 14, 6, 6, 12, 6, 6, 5, 5, 10});
    else
        SetColumns(10, {4, 12, 14, 6, 6, 12, 6, 6, 5, 5});
    StartTable();
    HeaderCells(m, withCurve({N("No."),
                              T("Material description"),
                              T("Skin friction computation"),
                              N("Beta"),
                              N("Delta (<symbol>d</symbol>)"),
                              N("Coefficient of earth pressure K"),
                              {"q<sub>s</sub>", kGroupHeader, 2, 2},
                              {"q<sub>s,lim</sub>", kGroupHeader, 2, 2}},
                             N("t-z curve")));
    HeaderCells(
        m, withCurve({N(""), T(""), T(""), N(""), N(""), N(""), N("Top"), N("Base"), T("Spec."), N("Value")}, N("")));
    HeaderCells(m, withCurve({N(""), T(""), T(""), N(""), N(degrees), N(""), N(stressUnit), N(stressUnit), T(""),
                              N(stressUnit)},
                             N("")));
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const PileDrainedMaterial& material = materials[i];
        MethodCells cells;
        // Each case gives six cells: method, beta, delta, K, qs at the top and qs at the base. The
        // default gives six empty ones for the same reason.
        switch (material.GetSFCompMethod()) {
        case PileDrainedMaterial::BETA:
            cells = {{"Beta specified", number(material.GetBeta()), kNA, kNA, kNA, kNA}};
            break;
        case PileDrainedMaterial::EARTH_PRESSURE:
            // Under user-defined effective stresses K takes no part in the calculation.
            cells = {{"Earth pressure", kNA, number(material.GetDelta()),
                      userStresses ? std::string(kNA) + "*" : number(material.GetK()), kNA, kNA}};
            break;
        case PileDrainedMaterial::DIRECT_QS:
            cells = {{"qs specified", kNA, kNA, kNA, number(material.GetUserSpec_qs_Top(), kStress),
                      number(material.GetUserSpec_qs_Base(), kStress)}};
            break;
        default: cells = {{"", "", "", "", "", ""}}; break;
        }
        rowStart(i);
        FrictionRowCells<PileDrainedMaterial>(m, cells, material.GetLSFEffType(), number(material.GetLSFEff(), kStress),
                                              model, material.GetTZCurve(), curves);
        EndDataRow();
    }
    CQvtFormat::EndTable(m);
    // Depends on the stress option alone, so the note also stands when no row uses the
    // earth-pressure method.
    if (userStresses)
        NoteParagraph(m, kKNotUsedNote);

    // End bearing data.
    Heading(m, "Drained Materials - End Bearing Data");
    // Fifteen columns, or sixteen with the tip-load curve, which again comes last so that the
    // others keep their places.
    if (curves)
        SetColumns(16, {4, 12, 12, 4, 4, 4, 4, 4, 4, 4, 5, 5, 6, 4, 4, 10});
    else
        SetColumns(15, {4, 12, 12, 4, 4, 4, 4, 4, 4, 4, 5, 5, 6, 4, 4});
    StartTable();
    HeaderCells(m, withCurve({N("No."),
                              T("Material description"),
                              T("End bearing computation"),
                              N("Nq"),
                              N("Phi'"),
                              N("PhiD"),
                              N("Phicv'"),
                              N("Id"),
                              {"q<sub>b</sub>", kGroupHeader, 2, 1},
                              {"q<sub>b,lim</sub>", kGroupHeader, 2, 1},
                              T("Nq-Phi curves"),
                              T("Ed"),
                              T("Ko")},
                             N("Tip load curve")));
    HeaderCells(m, withCurve({N(" "), T(" "), T(" "), N(" "), N(" "), N(" "), N(" "), N(" "), N("Top"), N("Base"),
                              N("Spec."), N("Value"), T(" "), T(" "), T(" ")},
                             N("")));
    HeaderCells(m, withCurve({N(""), T(""), T(""), N(""), N(degrees), N(degrees), N(degrees), N(""), N(stressUnit),
                              N(stressUnit), N(""), N(stressUnit), T(""), T(stressUnit), T("")},
                             N("")));
    bool calculated = false;
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const PileDrainedMaterial& material = materials[i];
        // Columns 3 to 10, then 13 to 15: method, Nq, Phi', PhiD, Phicv', Id, qb top and base,
        // Nq-phi curve, Ed, Ko.
        std::vector<std::string> cells;
        // Kept in a variable because it is used twice: to choose the cells and, after the switch,
        // to decide on the note.
        const int method = material.GetEBCompMethod();
        const std::string na = kNA;
        switch (method) {
        case PileDrainedMaterial::USER_SPEC_NQ:
            cells = {"Nq specified", number(material.GetNq()), na, na, na, na, na, na, na, na, na};
            break;
        // The braces give the selection a scope of its own; without them the later case labels
        // would jump past its initialization, which does not compile.
        case PileDrainedMaterial::BEREZANTZEV: {
            const NqPhiSelection selection = NqPhiSelectionOf(model, material.GetNonLinear(), false);
            cells = {"Berezantzev",
                     "*",
                     number(material.GetPhi()),
                     selection.m_bPhiD ? number(material.GetPhiD()) : na,
                     na,
                     na,
                     na,
                     na,
                     selection.m_Text,
                     na,
                     na};
            break;
        }
        // Phi' carries an asterisk here as well as Nq, whereas the Berezantzev row shows Phi' as
        // an input. The inputs of this method are Phicv' and Id, with PhiD shown for the standard
        // curves.
        case PileDrainedMaterial::BOLTON: {
            const NqPhiSelection selection = NqPhiSelectionOf(model, material.GetNonLinear(), true);
            cells = {"Bolton",
                     "*",
                     "*",
                     selection.m_bPhiD ? number(material.GetPhiD()) : na,
                     number(material.GetPhiCv()),
                     number(material.GetId()),
                     na,
                     na,
                     selection.m_Text,
                     na,
                     na};
            break;
        }
        case PileDrainedMaterial::DIRECT_QB:
            cells = {"qb specified",
                     na,
                     na,
                     na,
                     na,
                     na,
                     number(material.GetUserSpec_qb_Top(), kStress),
                     number(material.GetUserSpec_qb_Base(), kStress),
                     na,
                     na,
                     na};
            break;
        case PileDrainedMaterial::IS_2911:
            cells = {"IS 2911", "*", number(material.GetPhi()), na, na, na, na, na, na, na, na};
            break;
        case PileDrainedMaterial::VESIC:
            cells = {"Vesic's", number(material.GetNq()),          number(material.GetPhi()), na, na, na, na, na,
                     na,        number(material.GetEd(), kStress), number(material.GetKo())};
            break;
        // Eleven empty strings, because the code below reads entries 0 to 10 by fixed index
        // whatever the method is.
        default: cells.assign(11, std::string()); break;
        }
        // Vesic's prints no "*" but its Nq* is still the program's.
        calculated = calculated || method == PileDrainedMaterial::BEREZANTZEV ||
                     method == PileDrainedMaterial::BOLTON || method == PileDrainedMaterial::IS_2911 ||
                     method == PileDrainedMaterial::VESIC;
        rowStart(i);
        DataCell(m, cells[0], kTextCell);
        // Entries 1 to 7 fill columns 4 to 10. The limit pair then takes columns 11 and 12, which
        // is why entries 8 to 10 are written only after it, in columns 13 to 15.
        for (std::size_t c = 1; c <= 7; ++c)
            DataCell(m, cells[c]);
        // Any non-zero value counts as limited.
        const bool limited = material.IsLEBEff() != 0;
        DataCell(m, limited ? "Yes" : "No", kTextCell);
        DataCell(m, limited ? number(material.GetLEBEff(), kStress) : kNA);
        // The curve selection is a name or the not-applicable mark, so it is written in text
        // style, unlike Ed and Ko after it.
        DataCell(m, cells[8], kTextCell);
        DataCell(m, cells[9]);
        DataCell(m, cells[10]);
        if (curves)
            DataCell(m,
                     CurveText(material.GetTipLoadCurve(), model.NumTipLoadCurves(),
                               model.GetTipLoadCurveName(material.GetTipLoadCurve())),
                     kTextCell);
        EndDataRow();
    }
    CQvtFormat::EndTable(m);
    if (calculated)
        NoteParagraph(m, kCalculatedNote);

    // Material factors of the code-based method.
    const int n = FactorSets(model);
    if (n < 1)
        return;
    // Same structure and lifetime as in the undrained section: the callbacks refer to locals and
    // are used only during the call below.
    const std::array<FactorGroup, 3> groups = {
        FactorGroup{"Qs factors",
                    [&](std::size_t row, int set) {
                        const PileDrainedMaterial& material = materials[row];
                        return FactorText(*this, material.GetSFCompMethod() == PileDrainedMaterial::DIRECT_QS,
                                          material.GetQsFactorArraySize(), set, material.GetQsFactor(set));
                    }},
        FactorGroup{"Nq factors",
                    [&](std::size_t row, int set) {
                        const PileDrainedMaterial& material = materials[row];
                        // Only an entered Nq takes a factor from this group; methods that
                        // calculate Nq or work from qb show "N.A.".
                        return FactorText(*this, material.GetEBCompMethod() == PileDrainedMaterial::USER_SPEC_NQ,
                                          material.GetNqFactorArraySize(), set, material.GetMaterialFactorNq(set));
                    }},
        FactorGroup{"Qb factors",
                    [&](std::size_t row, int set) {
                        const PileDrainedMaterial& material = materials[row];
                        return FactorText(*this, material.GetEBCompMethod() == PileDrainedMaterial::DIRECT_QB,
                                          material.GetQbFactorArraySize(), set, material.GetQbFactor(set));
                    }},
    };
    // The names are a temporary that lives until this call ends, which is as long as FactorTable
    // needs them.
    FactorTable(*this, "Drained Materials - Material Factors (Code Based)", n, Names(materials), groups);
}
