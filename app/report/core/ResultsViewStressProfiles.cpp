// The first blocks of a stage's capacity results: the partial resistance factors of the UK annex and the stress profile of every soil profile.
#include "app/report/core/ResultsView.h"

#include "app/report/core/ResultsViewCapacityHelpers.h"
#include "app/document/PileDoc.h"

#include "engine/design/CodeSettings.h"
#include "engine/design/EC7_UK.h"
#include "engine/model/Levels.h"

#include "framework/QvtFormat.h"
#include "support/TextConversion.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace Davo::CapacityReport;
using Tarko::CQvtFormat;

// Builds two parts of a capacity report as markup: tables of resistance factors, and one stress
// table per soil profile of a stage. The two ResultsView methods at the end are the entry points,
// and both return before writing anything when there is no document. For each profile,
// WriteStressHeader writes the heading rows, then one ProfileRows object, holding what its rows
// share, writes the cells of each result row between StartDataRow and EndDataRow. Cells go out
// strictly left to right, so the headings, the units, the widths and both kinds of data row must
// agree on the number and order of columns.
constexpr const char* kNotCalculated = "NA";
constexpr const char* kFrictionHeading = "Cumulative skin friction "; // the trailing blank is part of the text
constexpr const char* kFrictionSubHeading = "per unit perimeter";
// Explains the NA cells that HorizontalText returns; its star answers the one in the column's
// heading in WriteStressHeader.
constexpr const char* kHorizontalStressNote =
    "* Effective horizontal stress not calculated for \"Total Stress\" materials and for Beta Method.";
constexpr const char* kAnnotations[] = {"* Annotation:", "H: Davo head location",
                                        "T: Davo toe locations corresponding to different pile lengths"};

// GetPileHeadToe's answers.
constexpr int kPileHead = 1;
constexpr int kPileToe = 2;

// ---- Partial resistance factors ----

// One plain row of a label and a factor, both cells of the library's default style.
void AddFactorRow(ResultsView& view, const char* label, double factor)
{
    CQvtFormat::StartTableRow(view.m_Markup);
    CQvtFormat::AddTableData(view.m_Markup, label, 0, 1, 1, true);
    CQvtFormat::AddTableData(view.m_Markup, Kelm::Format("%.2f", factor), 0, 1, 1, true);
    CQvtFormat::EndTableRow(view.m_Markup);
}

// Opens the table only: the caller adds the rows and closes it with EndTable. The two widths are
// for the label and the factor that AddFactorRow writes.
void StartFactorTable(ResultsView& view)
{
    view.SetColumns(2, {50, 15});
    view.StartTable();
}

// The three factors of one combination (0: DA1 C1 with set R1, 1: DA1 C2 with set R4).
void WriteCombinationFactors(ResultsView& view, const CEC7_UK& code, int combination, bool solid)
{
    // Only the texts depend on this test. Any number other than 0 would be labelled DA1 C2 and R4,
    // while the number itself still goes to the annex's getters, so a further combination needs
    // texts of its own.
    const bool first = combination == 0;
    CQvtFormat::AddHeader(view.m_Markup, first ? "DA1 C1" : "DA1 C2", 9, 4);
    StartFactorTable(view);
    AddFactorRow(view,
                 first ? "Shaft resistance factor for set R1 (Compression):"
                       : "Shaft resistance factor for set R4 (Compression):",
                 code.GetCriteriaShaftFactor(combination, true, solid));
    AddFactorRow(view, first ? "Base resistance factor for set R1:" : "Base resistance factor for set R4:",
                 code.GetCriteriaBaseFactor(combination, true, solid));
    // The shaft factor is read a second time with false, for tension, where true gave compression.
    // The base factor has a compression row only.
    AddFactorRow(
        view, first ? "Shaft resistance factor for set R1 (Tension):" : "Shaft resistance factor for set R4 (Tension):",
        code.GetCriteriaShaftFactor(combination, false, solid));
    CQvtFormat::EndTable(view.m_Markup);
}

// ---- Stress profiles ----

// What the rows of one soil profile's table read.
struct ProfileRows
{
    // The view and the model are held by reference, so the object must not outlive either. Its
    // const methods still write, because the markup belongs to the view.
    ResultsView& m_View;
    const CPileData& m_Model;
    int m_iStage;
    int m_iProfile;
    int m_iDatumSign;
    int m_iFrictionColumns; // c: 1, or 0 under IS 2911
    int m_iLastSection;     // the cross-section whose unit friction the table shows

    std::string Number(float value, Tarko::Dimension dimension) const { return NumberText(m_View, value, dimension); }

    std::string Mark(float level) const
    {
        // The profile comes before the stage in this call, the reverse of ProfileOf and FindLayer.
        // Both are ints, so a swap would compile unnoticed.
        switch (m_Model.GetPileHeadToe(level, m_iProfile, m_iStage)) {
        case kPileHead: return "H";
        case kPileToe: return "T";
        default: return "-";
        }
    }

    // With no friction columns this writes nothing, and the row ends at its ninth cell.
    void FrictionCells(const std::string& text) const
    {
        for (int i = 0; i < m_iFrictionColumns; ++i)
            AddDataCell(m_View, text);
    }

    // The groundwater that wets a level without soil: the profile's, when the level lies at or
    // below its first point (in the datum's direction). A profile without groundwater, or whose
    // groundwater the stage does not hold or which has no point, leaves the level dry: null.
    const PileGroundWater* WaterAt(float level) const
    {
        const CSoilProfile& soil = Varnek::ProfileOf(m_Model, m_iStage, m_iProfile);
        const PileGroundWater* water =
            FindElement(Varnek::StageOf(m_Model, m_iStage).m_GroundWater, soil.GetGroundWaterProfile());
        // The list of points is tested here because front() below needs at least one element.
        if (water == nullptr || water->m_WaterPoints.empty())
            return nullptr;
        return Varnek::CLevels(m_Model, soil, m_iDatumSign).IsAtOrBelow(level, water->m_WaterPoints.front().y)
                   ? water
                   : nullptr;
    }

    // Write has already put out the level and its mark; seven cells and the friction complete the
    // row, in the same order as in SoilCells.
    void NoSoilCells(const CProfileResults& row) const
    {
        const PileGroundWater* water = WaterAt(row.GetDepth());
        const float density = water != nullptr ? water->GetUnitWeight() : 0.0f;
        const float pressure = water != nullptr ? row.GetWaterPressure() : 0.0f;
        AddDataCell(m_View, Number(density, Tarko::DIMENSION_UNIT_WEIGHT));
        AddDataCell(m_View, Number(0.0f, Tarko::DIMENSION_STRESS));
        AddDataCell(m_View, Number(0.0f, Tarko::DIMENSION_NONE));
        // Without soil the water alone makes up the total vertical stress, so one value fills both
        // the total and the porewater cell, and the effective stress after them is zero. A
        // pressure of 50 gives 50, 50 and 0; a dry level gives three zeros.
        AddDataCell(m_View, Number(pressure, Tarko::DIMENSION_STRESS));
        AddDataCell(m_View, Number(pressure, Tarko::DIMENSION_STRESS));
        AddDataCell(m_View, Number(0.0f, Tarko::DIMENSION_STRESS));
        AddDataCell(m_View, kNotCalculated);
        FrictionCells(Number(0.0f, Tarko::DIMENSION_FORCE_PER_LENGTH));
    }

    // Density, Nq and horizontal effective stress of a level in soil: the row names its material
    // by its 0-based place in the list of the layer's kind, the layer by its 1-based number.
    std::string DensityText(const CProfileResults& row, const PileGeoLayer& layer) const
    {
        const PileBaseMaterial* material = nullptr;
        switch (layer.GetMaterialType()) {
        // The kind of the layer decides which list the row's index belongs to: index 2 means one
        // material in the undrained list and an unrelated one in the drained list.
        case PileGeoLayer::UNDRAINED: material = FindElement(m_Model.m_UndrainedMaterials, row.GetMaterial()); break;
        case PileGeoLayer::DRAINED: material = FindElement(m_Model.m_DrainedMaterials, row.GetMaterial()); break;
        default: return Number(0.0f, Tarko::DIMENSION_UNIT_WEIGHT); // air or a void
        }
        return material != nullptr ? Number(material->GetUnitWeight(), Tarko::DIMENSION_UNIT_WEIGHT) : kMissingValue;
    }

    std::string NqText(const CProfileResults& row, const PileGeoLayer& layer) const
    {
        if (layer.GetMaterialType() != PileGeoLayer::DRAINED)
            return kNotApplicable;
        const PileDrainedMaterial* material = FindElement(m_Model.m_DrainedMaterials, row.GetMaterial());
        // Tested before the method, so a drained layer whose material is not found shows as
        // missing rather than as not applicable.
        if (material == nullptr)
            return kMissingValue;
        if (material->GetEBCompMethod() != PileDrainedMaterial::USER_SPEC_NQ)
            return kNotApplicable;
        return Number(material->GetNq(), Tarko::DIMENSION_NONE);
    }

    // Calculated for drained layers under the earth-pressure method only.
    std::string HorizontalText(const CProfileResults& row, const PileGeoLayer& layer) const
    {
        if (layer.GetMaterialType() != PileGeoLayer::DRAINED)
            return kNotCalculated;
        // The material is found through the layer here, not through the row's index as in
        // DensityText and NqText.
        const PileDrainedMaterial* material = FindMaterial<PileDrainedMaterial>(m_Model, layer);
        if (material == nullptr)
            return kMissingValue;
        if (material->GetSFCompMethod() != PileDrainedMaterial::EARTH_PRESSURE)
            return kNotCalculated;
        return Number(row.GetHorzEffStress(), Tarko::DIMENSION_STRESS);
    }

    void SoilCells(const CProfileResults& row) const
    {
        const PileGeoLayer* layer = FindLayer(m_Model, m_iStage, m_iProfile, row.GetLayer());
        // Only three cells depend on the layer. When it is not found they show the missing value
        // and the stresses still come from the row, so the row keeps its full number of cells.
        const std::string density = layer != nullptr ? DensityText(row, *layer) : kMissingValue;
        const std::string nq = layer != nullptr ? NqText(row, *layer) : kMissingValue;
        const std::string horizontal = layer != nullptr ? HorizontalText(row, *layer) : kMissingValue;
        AddDataCell(m_View, density);
        AddDataCell(m_View, Number(row.GetUndrainedCohesion(), Tarko::DIMENSION_STRESS));
        AddDataCell(m_View, nq);
        AddDataCell(m_View, Number(row.GetVerticalStress(), Tarko::DIMENSION_STRESS));
        AddDataCell(m_View, Number(row.GetWaterPressure(), Tarko::DIMENSION_STRESS));
        AddDataCell(m_View, Number(row.GetVertEffStress(), Tarko::DIMENSION_STRESS));
        AddDataCell(m_View, horizontal);
        // A row may hold fewer unit frictions than the pile has sections, and the section is -1
        // for a pile with none, so both ends are checked before the value is read. With section 2,
        // a row of two values shows the missing value, while a row of three is read.
        const bool hasFriction =
            m_iLastSection >= 0 && static_cast<std::size_t>(m_iLastSection) < row.m_UnitFriction.size();
        FrictionCells(hasFriction ? Number(row.GetUnitFriction(m_iLastSection), Tarko::DIMENSION_FORCE_PER_LENGTH)
                                  : kMissingValue);
    }

    void Write(const CProfileResults& row) const
    {
        AddDataCell(m_View, Number(row.GetDepth(), Tarko::DIMENSION_LENGTH));
        AddDataCell(m_View, Mark(row.GetDepth()));
        // A material of -1 marks a level without soil. It has to be sorted out here, before
        // SoilCells uses the number as an index.
        if (row.GetMaterial() == -1)
            NoSoilCells(row);
        else
            SoilCells(row);
    }
};

// The header rows: with a stepped pile or IS 2911 (F) the friction column keeps its unit cell only.
void WriteStressHeader(ResultsView& view, const CCapacitySwitches& switches, int frictionColumns)
{
    // This switch and frictionColumns act separately. When it drops the headings but
    // frictionColumns is 1, the unit cell and the data cells remain; when frictionColumns is 0,
    // those go as well.
    const bool frictionHeadings = !switches.m_bSteppedOrIS2911;
    CQvtFormat::StartTableRow(view.m_Markup);
    AddHeaderCell(view, view.m_DatumHeader);
    for (const char* text : {"*", "Density", "Undrained Cohesion", "Nq", "Total vertical stress", "Porewater pressure",
                             "Effective vertical stress", "Effective horizontal stress*"})
        AddHeaderCell(view, text);
    if (frictionHeadings)
        AddHeaderCell(view, kFrictionHeading, frictionColumns);
    CQvtFormat::EndTableRow(view.m_Markup);

    if (frictionHeadings) {
        CQvtFormat::StartTableRow(view.m_Markup);
        // Nine empty cells stand under the nine headings before the friction column, so that the
        // subheading lands in the tenth. A new column before the friction changes this count, the
        // units below and the widths in WriteStressProfiles together.
        for (int i = 0; i < 9; ++i)
            AddHeaderCell(view, "");
        AddHeaderCell(view, kFrictionSubHeading, frictionColumns);
        CQvtFormat::EndTableRow(view.m_Markup);
    }

    const std::string stress = view.UnitLabel(Tarko::DIMENSION_STRESS);
    // Nine units for the nine fixed columns; the two blanks belong to the head and toe mark and to
    // Nq, which have none.
    std::vector<std::string> units = {
        view.m_DatumUnit, "", view.UnitLabel(Tarko::DIMENSION_UNIT_WEIGHT), stress, "", stress, stress, stress, stress};
    for (int i = 0; i < frictionColumns; ++i)
        units.push_back(view.UnitLabel(Tarko::DIMENSION_FORCE_PER_LENGTH));
    AddHeaderRow(view, units);
}

} // namespace

void ResultsView::WritePartialResistanceFactors()
{
    if (m_pDoc == nullptr)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    // A model whose code object is not the annex's (a damaged file) has no factors to show.
    const CEC7_UK* code = Varnek::ReadCodeSettings(model.m_AnalysisOptions.m_pDesignCode.get()).m_pUKAnnex;
    if (code == nullptr)
        return;
    // Any nonzero value counts as solid; the flag goes into every shaft and base factor read
    // below.
    const bool solid = model.m_PileGeometry.GetSolid() != 0;
    CQvtFormat::AddHeader(m_Markup, "Partial Resistance Factors Used:", 9, 3);
    WriteCombinationFactors(*this, *code, 0, solid);
    WriteCombinationFactors(*this, *code, 1, solid);
    CQvtFormat::AddBlankLine(m_Markup);
    StartFactorTable(*this);
    AddFactorRow(*this, "Model factor:", code->GetModelFactor());
    CQvtFormat::EndTable(m_Markup);
}

void ResultsView::WriteStressProfiles(int stage)
{
    if (m_pDoc == nullptr)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    // An unknown stage is turned away before the first heading, so it leaves no empty section in
    // the report.
    const CStageData* stageData = FindStage(model, stage);
    if (stageData == nullptr)
        return;
    const CCapacitySwitches switches = ReadCapacitySwitches(model);
    const int frictionColumns = switches.m_bIS2911 ? 0 : 1;

    CQvtFormat::AddHeader(m_Markup, "Stress Profiles", 1, 3);
    CQvtFormat::AddBlankLine(m_Markup);
    // The list must have one width per column: 8 for the level, 3 for the mark and seven of 10
    // make nine, and the friction column adds a tenth of 5.
    if (frictionColumns == 0)
        SetColumns(9, {8, 3, 10, 10, 10, 10, 10, 10, 10});
    else
        SetColumns(10, {8, 3, 10, 10, 10, 10, 10, 10, 10, 5});

    const std::vector<CSoilProfile>& profiles = stageData->m_SoilProfiles;
    // The index of the last cross-section: three sections give 2, and an empty array gives -1,
    // which SoilCells checks for.
    const int lastSection = static_cast<int>(model.m_PileGeometry.GetPileDimArray().size()) - 1;
    for (std::size_t p = 0; p < profiles.size(); ++p) {
        const int profile = static_cast<int>(p);
        WriteSoilProfileHeading(*this, profile, profiles[p].Name());
        CQvtFormat::AddBlankLine(m_Markup);
        StartTable();
        WriteStressHeader(*this, switches, frictionColumns);
        // The fields are filled by position and the last five are all ints, so this order must
        // follow the declaration in ProfileRows; the compiler would not notice two of them
        // exchanged.
        const ProfileRows rows{*this, model, stage, profile, switches.m_iDatumSign, frictionColumns, lastSection};
        const std::span<const CProfileResults> results = ProfileRowsOf(model, stage, profile);
        // The index given to StartDataRow starts at 0 again in each profile's table. A profile
        // without results gets a table of header rows only.
        for (std::size_t i = 0; i < results.size(); ++i) {
            StartDataRow(static_cast<int>(i));
            rows.Write(results[i]);
            EndDataRow();
        }
        CQvtFormat::EndTable(m_Markup);
        CQvtFormat::AddBlankLine(m_Markup);
        // The annotation follows each profile's table, while the note on horizontal stress comes
        // once, after the loop, even when the stage has no profiles.
        for (const char* line : kAnnotations) {
            CQvtFormat::AddString(m_Markup, line, 0);
            CQvtFormat::AddBlankLine(m_Markup);
        }
    }
    CQvtFormat::AddBlankLine(m_Markup);
    CQvtFormat::AddString(m_Markup, kHorizontalStressNote, 0);
    CQvtFormat::AddBlankLine(m_Markup);
}
