// The Analysis Options pane's properties: names, choices, descriptions and the datum's two-way mapping.
#include "app/dialogs/core/AnalysisOptionsPropGridUtils.h"

#include "app/document/PileDoc.h"

namespace Tarko {

namespace {

// The datum list's entries.
enum DATUM_ENTRY { ENTRY_ELEVATION = 0, ENTRY_DEPTH = 1 };

// Carries five analysis options to a property pane and back. AddGroupProperties creates the items
// with their current values, ReadModel refreshes them from the options and WriteModel stores them;
// the id given at creation is how the later calls find an item. Lists exchange positions rather
// than text, so reordering their strings means changing the conversions in both directions.
int DatumEntry(AnalysisOptions::DATUM datum)
{
    return datum == AnalysisOptions::ELEVATION ? ENTRY_ELEVATION : ENTRY_DEPTH;
}

// Entry 0 alone gives elevation; a position outside the list also ends as depth.
AnalysisOptions::DATUM DatumOf(int entry)
{
    return entry == ENTRY_ELEVATION ? AnalysisOptions::ELEVATION : AnalysisOptions::DEPTH;
}

} // namespace

std::string AnalysisOptionsPropGridUtils::CreatePropertyDesc(int id) const
{
    switch (id) {
    case CAPACITY: return "Capacity";
    case SETTLEMENT: return "Settlement";
    case EFFECTIVE_STRESS: return "Effective Stresses";
    case DATUM: return "Datum Information";
    case STAGES: return "Staged Analysis";
    default: return "";
    }
}

void AnalysisOptionsPropGridUtils::AddGroupProperties(CPropertyGroup& group, bool editable)
{
    const AnalysisOptions& options = Options();
    AddBoolItem("Capacity Analysis", group, editable, options.GetCalcCapacity(), CAPACITY);
    AddBoolItem("Settlement Analysis", group, editable, options.GetCalcSettlements(), SETTLEMENT);
    // The option's own value serves as the list position, without a mapping like the datum's, so
    // the strings must follow the order of the enumeration's values.
    AddComboItem("Effective Stresses", group, {"Calculated", "User defined"}, editable, options.GetEStress(),
                 EFFECTIVE_STRESS);
    AddComboItem("Datum Information", group, {"Elevation", "Depth below ground level"}, editable,
                 DatumEntry(options.GetDatum()), DATUM);
    AddComboItem("Staged Analysis", group, {"Single stage", "Multiple stages"}, editable,
                 options.GetMultipleStages() ? 1 : 0, STAGES);
}

void AnalysisOptionsPropGridUtils::WriteModel()
{
    AnalysisOptions& options = Options();
    options.SetCalcCapacity(GetBoolValue(CAPACITY));
    options.SetCalcSettlements(GetBoolValue(SETTLEMENT));
    // Comparing instead of casting keeps an unexpected position out of the model: whatever is not
    // the user-defined one becomes automatic.
    options.SetEStress(GetComboIndex(EFFECTIVE_STRESS) == AnalysisOptions::USER_DEFINED ? AnalysisOptions::USER_DEFINED
                                                                                        : AnalysisOptions::AUTOMATIC);
    options.SetDatum(DatumOf(GetComboIndex(DATUM)));
    // Position 1 is "Multiple stages", matching the 1 or 0 passed when the item is filled; other
    // positions store false.
    options.SetMultipleStages(GetComboIndex(STAGES) == 1);
}

void AnalysisOptionsPropGridUtils::ReadModel()
{
    const AnalysisOptions& options = Options();
    SetBoolValue(options.GetCalcCapacity(), CAPACITY);
    SetBoolValue(options.GetCalcSettlements(), SETTLEMENT);
    SetComboIndex(options.GetEStress(), EFFECTIVE_STRESS);
    SetComboIndex(DatumEntry(options.GetDatum()), DATUM);
    SetComboIndex(options.GetMultipleStages() ? 1 : 0, STAGES);
}

} // namespace Tarko
