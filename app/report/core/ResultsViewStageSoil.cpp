// The stage's soil profiles: their layers, the groundwater profile each uses, and user-defined effective stresses.
#include "app/report/core/ResultsView.h"

#include "app/report/core/ResultsViewCapacityHelpers.h"
#include "app/report/core/ResultsViewStageHelpers.h"
#include "app/document/PileDoc.h"

#include "framework/QvtFormat.h"
#include "support/TextConversion.h"

#include <array>
#include <cstddef>

namespace {

using namespace Davo::CapacityReport;
using namespace Davo::StageReport;

constexpr const char* kUnknownMaterial = "-"; // a material number outside its list

// The name of the layer's undrained or drained material; any other kind is air or void.
std::string MaterialText(const CPileData& model, const PileGeoLayer& layer)
{
    // Only undrained and drained layers refer to a material, so the lookup is made for these two
    // alone. A lookup that finds nothing gives "-", which keeps a bad material number distinct
    // from a real "Air/Void" layer.
    switch (layer.GetMaterialType()) {
    case PileGeoLayer::UNDRAINED:
    case PileGeoLayer::DRAINED: {
        const PileBaseMaterial* material = FindMaterial(model, layer);
        return material != nullptr ? material->Name() : kUnknownMaterial;
    }
    default: return "Air/Void";
    }
}

// "Soil Profile %d: %s" at level 4 and a blank line.
void WriteProfileHeading(ResultsView& view, std::size_t profile, const std::string& name)
{
    WriteSoilProfileHeading(view, static_cast<int>(profile), name);
    Tarko::CQvtFormat::AddBlankLine(view.m_Markup);
}

// A header row under the two stress groups: one blank in the number and layer columns, then the
// four cells of the stress columns.
void WriteStressHeaderRow(ResultsView& view, const std::array<std::string, 4>& cells)
{
    // Fills six cells, matching the group row above it: number, layer, and two stress headings
    // spanning two columns each. The array of exactly four strings makes a wrong number of stress
    // cells a compile error.
    Tarko::CQvtFormat::StartTableRow(view.m_Markup);
    AddHeaderCell(view, " ");
    AddTextHeaderCell(view, " ");
    for (const std::string& cell : cells)
        AddHeaderCell(view, cell);
    Tarko::CQvtFormat::EndTableRow(view.m_Markup);
}

} // namespace

// Writes one layer table for each soil profile and then the map from soil profiles to groundwater
// profiles. The map is called from here, so a caller that also calls it directly would print it
// twice.
void ResultsView::WriteSoilProfiles(int stage)
{
    if (m_pDoc == nullptr || !m_pDoc->PrintSectionFlags.m_bSoilProfiles)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    const CStageData* data = FindStage(model, stage);
    if (data == nullptr || data->m_SoilProfiles.empty())
        return;

    // Under the depth datum a layer's top is a depth; under any other a level above the datum.
    const bool depth = model.m_AnalysisOptions.GetDatum() == AnalysisOptions::DEPTH;
    // Header text and unit are chosen together from the datum, once for all profiles.
    const std::string levelHeader = depth ? "Depth" : "Level";
    const std::string levelUnit = depth ? UnitLabel(Tarko::DIMENSION_LENGTH) : OrdnanceDatumUnit();

    WriteHeading(*this, "Soil Profiles", 3);
    for (std::size_t k = 0; k < data->m_SoilProfiles.size(); ++k) {
        const CSoilProfile& profile = data->m_SoilProfiles[k];
        WriteProfileHeading(*this, k, profile.Name());
        SetColumns(4, {3, 8, 20, 15});
        StartTable();
        // Built cell by cell because the row mixes two kinds of header cell: plain ones over the
        // numbers and text ones over the material and the yes/no column.
        Tarko::CQvtFormat::StartTableRow(m_Markup);
        AddHeaderCell(*this, "No.");
        AddHeaderCell(*this, levelHeader);
        AddTextHeaderCell(*this, "Material description");
        AddTextHeaderCell(*this, "Contributes to negative skin friction");
        Tarko::CQvtFormat::EndTableRow(m_Markup);
        AddHeaderRow(*this, {"", levelUnit});
        for (std::size_t i = 0; i < profile.m_Layers.size(); ++i) {
            const PileGeoLayer& layer = profile.m_Layers[i];
            StartDataRow(static_cast<int>(i));
            AddDataCell(*this, NumberOf(i));
            AddDataCell(*this, NumberText(*this, layer.GetTopLevel(), Tarko::DIMENSION_LENGTH));
            AddTextCell(*this, MaterialText(model, layer));
            // The flag is inverted for this column: a stored 0 prints "Yes", any other value "No".
            AddTextCell(*this, YesNo(layer.IsSFPositive() == 0));
            EndDataRow();
        }
        Tarko::CQvtFormat::EndTable(m_Markup);
        Tarko::CQvtFormat::AddBlankLine(m_Markup);
    }
    // Comes after the loop so that the map follows the last layer table. It repeats the checks
    // made above, which have already passed by this point.
    WriteSoilProfileGroundwaterMap(stage);
}

// One row for each soil profile, naming the groundwater profile it uses. The method makes its own
// checks and does not rely on having been called from WriteSoilProfiles.
void ResultsView::WriteSoilProfileGroundwaterMap(int stage)
{
    if (m_pDoc == nullptr || !m_pDoc->PrintSectionFlags.m_bSoilProfiles)
        return;
    const CStageData* data = FindStage(m_pDoc->m_PileData, stage);
    if (data == nullptr || data->m_SoilProfiles.empty())
        return;

    WriteHeading(*this, "Soil Profile - Groundwater Map", 3);
    SetColumns(3, {5, 15, 25});
    StartTable();
    // Each column is aligned as its cells are, as in the other tables of numbered rows: the number
    // on the right, the names on the left.
    Tarko::CQvtFormat::StartTableRow(m_Markup);
    AddHeaderCell(*this, "No.");
    AddTextHeaderCell(*this, "Soil Profile");
    AddTextHeaderCell(*this, "Groundwater");
    Tarko::CQvtFormat::EndTableRow(m_Markup);
    for (std::size_t k = 0; k < data->m_SoilProfiles.size(); ++k) {
        const CSoilProfile& profile = data->m_SoilProfiles[k];
        // A 0-based index into the stage's groundwater profiles, negative when the soil profile
        // uses none. It is printed 1-based: 0 becomes "Groundwater Profile 1" and -1 becomes
        // "None".
        const int water = profile.GetGroundWaterProfile();
        StartDataRow(static_cast<int>(k));
        AddDataCell(*this, NumberOf(k));
        AddTextCell(*this, profile.Name());
        AddTextCell(*this, water < 0 ? "None" : "Groundwater Profile " + Kelm::ToString(water + 1));
        EndDataRow();
    }
    Tarko::CQvtFormat::EndTable(m_Markup);
    Tarko::CQvtFormat::AddBlankLine(m_Markup);
}

// Echoes the stresses entered by the user, one table for each soil profile and one row for each
// layer. It has its own print flag, separate from that of the layer tables.
void ResultsView::WriteEffectiveStressProfiles(int stage)
{
    if (m_pDoc == nullptr || !m_pDoc->PrintSectionFlags.m_bEffectiveStressProfiles)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    // Calculated effective stresses are part of the results, not of the input.
    if (model.m_AnalysisOptions.GetEStress() != AnalysisOptions::USER_DEFINED)
        return;
    const CStageData* data = FindStage(model, stage);
    if (data == nullptr || data->m_SoilProfiles.empty())
        return;

    const std::string stressUnit = UnitLabel(Tarko::DIMENSION_STRESS);
    WriteHeading(*this, "Effective Stress Profiles", 3);
    for (std::size_t k = 0; k < data->m_SoilProfiles.size(); ++k) {
        const CSoilProfile& profile = data->m_SoilProfiles[k];
        WriteProfileHeading(*this, k, profile.Name());
        SetColumns(6, {3, 20, 13, 13, 13, 13});
        StartTable();
        Tarko::CQvtFormat::StartTableRow(m_Markup);
        AddHeaderCell(*this, "No.");
        AddTextHeaderCell(*this, "Layer:Material");
        // Each group heading spans two of the six columns, one for the top and one for the base of
        // the layer: 1 + 1 + 2 + 2 = 6.
        Tarko::CQvtFormat::AddTableHeader(m_Markup, "Vertical effective stress", kGroupHeaderCell, 2, 1);
        Tarko::CQvtFormat::AddTableHeader(m_Markup, "Horizontal effective stress", kGroupHeaderCell, 2, 1);
        Tarko::CQvtFormat::EndTableRow(m_Markup);
        WriteStressHeaderRow(*this, {"Top of layer", "Base of layer", "Top of layer", "Base of layer"});
        // All four columns share the stress unit, looked up once before the loop.
        WriteStressHeaderRow(*this, {stressUnit, stressUnit, stressUnit, stressUnit});
        for (std::size_t i = 0; i < profile.m_Layers.size(); ++i) {
            const PileGeoLayer& layer = profile.m_Layers[i];
            const EffectiveStressProfiles& stresses = layer.m_EffectiveStressProfile;
            StartDataRow(static_cast<int>(i));
            AddDataCell(*this, NumberOf(i));
            // The first layer with a material named Clay reads "Layer 1: Clay"; a void layer reads
            // "Layer 1: Air/Void" and still gets its four stress cells.
            AddTextCell(*this, "Layer " + NumberOf(i) + ": " + MaterialText(model, layer));
            // The order of the list is the order of the columns: vertical top and base, then
            // horizontal top and base. The headers are written separately, so a change here needs
            // the same change there.
            for (const float stress : {stresses.GetVTopStress(), stresses.GetVBaseStress(), stresses.GetHTopStress(),
                                       stresses.GetHBaseStress()})
                AddDataCell(*this, NumberText(*this, stress, Tarko::DIMENSION_STRESS));
            EndDataRow();
        }
        Tarko::CQvtFormat::EndTable(m_Markup);
        Tarko::CQvtFormat::AddBlankLine(m_Markup);
    }
}
