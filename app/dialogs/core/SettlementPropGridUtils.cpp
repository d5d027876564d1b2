// The Settlement Data pane's properties: names, units, ranges, descriptions and the continuum's properties shown by method.
#include "app/dialogs/core/SettlementPropGridUtils.h"

#include "app/document/PileDoc.h"
#include "engine/model/InputRanges.h"

namespace Tarko {

namespace {

// The properties of the elastic continuum, shown only for its method.
constexpr int kContinuumFields[] = {CSettlementPropGridUtils::MODULUS_ABOVE_TOE,
                                    CSettlementPropGridUtils::MODULUS_BELOW_TOE,
                                    CSettlementPropGridUtils::RIGID_BOUNDARY_LEVEL,
                                    CSettlementPropGridUtils::POISSON_RATIO, CSettlementPropGridUtils::SOIL_ABOVE_BASE};

// These texts serve as both a property's name and its description, so the two cannot drift apart.
constexpr const char* kModulusAbove = "Young's modulus of soil above toe level of pile";
constexpr const char* kModulusBelow = "Young's modulus of soil below toe level of pile";
constexpr const char* kRigidBoundary = "Rigid boundary level";
constexpr const char* kIncludeSoilAboveBase = "Include effect of soil above pile base in base displacement calculation";

} // namespace

// Runs while a property is being added, so it depends on the id alone. AddStoredItem appends the
// unit label afterwards, which is why no unit appears in these texts.
std::string CSettlementPropGridUtils::CreatePropertyDesc(int id) const
{
    switch (id) {
    case CALC_METHOD: return "Calculation method";
    case MODULUS_ABOVE_TOE: return kModulusAbove;
    case MODULUS_BELOW_TOE: return kModulusBelow;
    case RIGID_BOUNDARY_LEVEL: return kRigidBoundary;
    case POISSON_RATIO: return "Poisson's ratio of soil";
    case PILE_ELEMENTS: return "Number of pile elements";
    case INCREMENTS: return "Number of increments";
    case INCREMENT_TYPE: return "Increment type";
    case OUTPUT_FREQUENCY: return "Print increment rate for every increments";
    case SOIL_ABOVE_BASE: return kIncludeSoilAboveBase;
    default: return "";
    }
}

// Adds every property whatever the method, so each id can be found later by ReadModel and
// WriteModel. Nothing is hidden at this point: entries start as shown, and SetFields does the
// hiding.
void CSettlementPropGridUtils::AddGroupProperties(CPropertyGroup& group, bool editable)
{
    const AnalysisOptions& options = Options();
    // The model's method value is used directly as the list index, so the order of the two texts
    // must follow the values of the AnalysisOptions enumeration. Reordering the texts alone would
    // select the wrong method.
    AddComboItem("Calculation method", group, {"Mindlin", "t-z curves"}, editable, options.GetSettlementCalcMethod(),
                 CALC_METHOD);
    // Passing the storage rather than a number lets the value, its label and its range all follow
    // the member's dimension.
    AddStoredItem(kModulusAbove, group, editable, options.GetYoungsModulus_Above_ToeLevelStorage(),
                  Varnek::InputRanges::kSoilModulus, MODULUS_ABOVE_TOE, Util::NumFormat::FIXED);
    AddStoredItem(kModulusBelow, group, editable, options.GetYoungsModulus_Below_ToeLevelStorage(),
                  Varnek::InputRanges::kSoilModulus, MODULUS_BELOW_TOE, Util::NumFormat::FIXED);
    AddStoredItem(kRigidBoundary, group, editable, options.GetRigidBoundaryLevelStorage(), Varnek::InputRanges::kLevel,
                  RIGID_BOUNDARY_LEVEL, Util::NumFormat::FIXED);
    // The ratio is passed as a plain number without a unit label, so its limits go in unconverted.
    AddDoubleItem("Poisson's ratio of soil", group, editable, options.GetPoissonRatio_Soil(),
                  Varnek::InputRanges::kPoissonRatio.m_dMin, Varnek::InputRanges::kPoissonRatio.m_dMax, POISSON_RATIO,
                  Util::NumFormat::FIXED);
    // The counts have no unit, so the model's range applies to the shown number as it is.
    AddIntItem("Number of pile elements", group, editable, options.GetNum_Pile_Elements(),
               Varnek::InputRanges::kElementCount, PILE_ELEMENTS);
    AddIntItem("Number of increments", group, editable, options.GetNum_Load_Inc(), Varnek::InputRanges::kIncrementCount,
               INCREMENTS);
    // As with the method, the position of each text has to match the increment type's value in the
    // model.
    AddComboItem("Increment type", group, {"Loads only", "Displacements only", "Both"}, editable, options.GetIncType(),
                 INCREMENT_TYPE);
    AddIntItem("Print increment rate for every increments", group, editable, options.GetOutputFreq(),
               Varnek::InputRanges::kOutputFrequency, OUTPUT_FREQUENCY);
    AddBoolItem(kIncludeSoilAboveBase, group, editable, options.GetIncludeSoilAboveBase(), SOIL_ABOVE_BASE);
}

// Writes every property, the hidden ones included, so the continuum's values survive while t-z
// curves is selected. The properties must have been added before: a missing id reads as 0 or false
// and would overwrite the model. No range is tested here, so the entries have to be accepted
// before this runs.
void CSettlementPropGridUtils::WriteModel()
{
    AnalysisOptions& options = Options();
    // An index other than T_Z becomes ELASTIC_PLASTIC, so a stray index cannot reach the model.
    options.SetSettlementCalcMethod(
        GetComboIndex(CALC_METHOD) == AnalysisOptions::T_Z ? AnalysisOptions::T_Z : AnalysisOptions::ELASTIC_PLASTIC);
    // The storage argument supplies only the dimension to convert by and the type to narrow to;
    // its present value is not used.
    options.SetYoungsModulus_Above_ToeLevel(
        GetStoredValue(MODULUS_ABOVE_TOE, options.GetYoungsModulus_Above_ToeLevelStorage()));
    options.SetYoungsModulus_Below_ToeLevel(
        GetStoredValue(MODULUS_BELOW_TOE, options.GetYoungsModulus_Below_ToeLevelStorage()));
    options.SetRigidBoundaryLevel(GetStoredValue(RIGID_BOUNDARY_LEVEL, options.GetRigidBoundaryLevelStorage()));
    // DIMENSION_NONE leaves the number unconverted. The model takes a float, so an entry of 0.3 is
    // kept as about 0.30000001.
    options.SetPoissonRatio_Soil(static_cast<float>(GetDoubleValue(POISSON_RATIO, DIMENSION_NONE)));
    options.SetNum_Pile_Elements(GetIntValue(PILE_ELEMENTS));
    options.SetNum_Load_Inc(GetIntValue(INCREMENTS));
    // Naming the enumerators turns the index into the enumeration type without a cast; an index
    // that matches neither of the first two counts as both loads and displacements.
    switch (GetComboIndex(INCREMENT_TYPE)) {
    case AnalysisOptions::LOAD_ONLY: options.SetIncType(AnalysisOptions::LOAD_ONLY); break;
    case AnalysisOptions::DISP_ONLY: options.SetIncType(AnalysisOptions::DISP_ONLY); break;
    default: options.SetIncType(AnalysisOptions::LOAD_AND_DISP); break;
    }
    options.SetOutputFreq(GetIntValue(OUTPUT_FREQUENCY));
    options.SetIncludeSoilAboveBase(GetBoolValue(SOIL_ABOVE_BASE));
}

// Refreshes the values of properties already in the list. Names, ranges and labels stay as
// AddGroupProperties made them, and an id that was not added is skipped.
void CSettlementPropGridUtils::ReadModel()
{
    const AnalysisOptions& options = Options();
    SetComboIndex(options.GetSettlementCalcMethod(), CALC_METHOD);
    SetStoredValue(options.GetYoungsModulus_Above_ToeLevelStorage(), MODULUS_ABOVE_TOE);
    SetStoredValue(options.GetYoungsModulus_Below_ToeLevelStorage(), MODULUS_BELOW_TOE);
    SetStoredValue(options.GetRigidBoundaryLevelStorage(), RIGID_BOUNDARY_LEVEL);
    // Shown with DIMENSION_NONE to match WriteModel; a different dimension on either side would
    // alter the ratio on each round trip.
    SetDoubleValue(options.GetPoissonRatio_Soil(), POISSON_RATIO, DIMENSION_NONE);
    SetIntValue(options.GetNum_Pile_Elements(), PILE_ELEMENTS);
    SetIntValue(options.GetNum_Load_Inc(), INCREMENTS);
    SetComboIndex(options.GetIncType(), INCREMENT_TYPE);
    SetIntValue(options.GetOutputFreq(), OUTPUT_FREQUENCY);
    SetBoolValue(options.GetIncludeSoilAboveBase(), SOIL_ABOVE_BASE);
    // Has to follow the setting of CALC_METHOD, because SetFields reads the method from the list
    // and would otherwise show the fields of the previous one.
    SetFields(CALC_METHOD);
}

// Decides from the method selected in the pane, not the model's, so an edit takes effect before
// WriteModel has run. The edited id is ignored, as the outcome is the same whichever property
// changed. With t-z curves selected, five of the ten properties are hidden and the other five
// stay.
void CSettlementPropGridUtils::SetFields(int)
{
    const bool continuum = GetComboIndex(CALC_METHOD) == AnalysisOptions::ELASTIC_PLASTIC;
    for (const int id : kContinuumFields)
        ShowProperty(id, continuum);
}

} // namespace Tarko
