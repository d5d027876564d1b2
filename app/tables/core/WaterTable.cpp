// WaterTable: the groundwater table, its pages of groundwater profiles and its sort.
#include "app/tables/core/WaterTable.h"

#include "app/document/CompoundUnits.h"
#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/tables/core/ProfileTables.h"
#include "engine/model/GroundwaterReferences.h"
#include "engine/model/InputRanges.h"

#include "support/TextConversion.h"

#include <algorithm>
#include <boost/algorithm/string/trim.hpp>

namespace {

constexpr int kWaterLevelField = 1;
constexpr int kPressureField = 2;
constexpr int kUnitWeightField = 3;
constexpr const char* kFirstProfileName = "GWT 1";
constexpr const char* kWaterProfileName = "Groundwater Profile %d";

// String ids of the fields' status prompts.
constexpr int kWaterDepthPrompt = 369;
constexpr int kWaterLevelPrompt = 358;
constexpr int kPressurePrompt = 359;
constexpr int kUnitWeightPrompt = 360;

// The last header row holds the units; the titles span the rows above it.
constexpr int kWaterTitleRows = 2;

// A point's level and pressure are plain numbers of the profile, without a storage of their own:
// their dimensions are stated here, once. The pressure converts by the water-pressure unit (unit
// resistance) while its header names the stress unit; the two are the same unit in every set a
// document starts with.
constexpr Tarko::Dimension kLevelDimension = Tarko::DIMENSION_LENGTH;
constexpr Tarko::Dimension kPressureDimension = Tarko::DIMENSION_UNIT_RESISTANCE;
constexpr Tarko::Dimension kPressureHeaderDimension = Tarko::DIMENSION_STRESS;

// The water's unit weight is shown in the force unit per length unit cubed; only the default of
// a new row is in the unit-weight unit.
constexpr auto kWaterUnitWeight = Davo::CompoundUnits::QUANTITY::FORCE_PER_LENGTH_CUBED;

// A value of the table as the model stores it: rounded through single precision.
double StoredValue(double value) { return static_cast<double>(static_cast<float>(value)); }

} // namespace

WaterTable::WaterTable(CPileDoc& document, IShellPrompt& prompt) : CTableView(document, prompt) {}

CStageData* WaterTable::Stage() const { return Davo::ProfileTables::CurrentStage(GetDocument()); }

PileGroundWater* WaterTable::PageProfile() const
{
    CStageData* stage = Stage();
    return Davo::ProfileTables::PageProfile(stage != nullptr ? &stage->m_GroundWater : nullptr, GetPage());
}

int WaterTable::PointCount() const
{
    const PileGroundWater* profile = PageProfile();
    return profile != nullptr ? static_cast<int>(profile->m_WaterPoints.size()) : 0;
}

void WaterTable::Commit(std::optional<long> hint) { CommitModelChange(&GetDocument(), GetSender(), hint); }

// ---- Definition ----

void WaterTable::DefineTable()
{
    if (CStageData* stage = Stage())
        Davo::ProfileTables::AddProfilePages(*this, stage->m_GroundWater, kFirstProfileName);

    const Tarko::Data::CUnit& units = GetDocument().m_Units;
    const AnalysisOptions::DATUM datum = GetDocument().m_PileData.m_AnalysisOptions.GetDatum();
    const bool depth = datum == AnalysisOptions::DEPTH;
    Header(0, kWaterTitleRows - 1, 0, 0, kTitle);
    Header(0, kWaterTitleRows - 1, kWaterLevelField, kWaterLevelField, depth ? "Depth below ground level " : "Level");
    Header(kWaterTitleRows, kWaterTitleRows, kWaterLevelField, kWaterLevelField,
           datum == AnalysisOptions::ELEVATION ? Davo::ProfileTables::ElevationUnit(units, kLevelDimension)
                                               : units.Label(kLevelDimension, true, false));
    Header(0, kWaterTitleRows - 1, kPressureField, kPressureField, "Pressure");
    Header(kWaterTitleRows, kWaterTitleRows, kPressureField, kPressureField,
           units.Label(kPressureHeaderDimension, true, false));
    Header(0, kWaterTitleRows - 1, kUnitWeightField, kUnitWeightField, "Unit weight of water");
    Header(kWaterTitleRows, kWaterTitleRows, kUnitWeightField, kUnitWeightField,
           units.Label(Tarko::DIMENSION_UNIT_WEIGHT, true, false));

    AddFloatField(10, 2, EDITABLE, ShownRange(Varnek::InputRanges::kLevel), 'f',
                  depth ? kWaterDepthPrompt : kWaterLevelPrompt, true);
    AddFloatField(10, 2, EDITABLE, ShownRange(Varnek::InputRanges::kPorePressure), 'f', kPressurePrompt, true);
    // The water's unit weight shows in its compound unit, by that unit's one rule.
    AddFloatField(16, 2, EDITABLE,
                  Varnek::InputRanges::ShownRange(Varnek::InputRanges::kUnitWeight,
                                                  Davo::CompoundUnits::CShownIn{units, kWaterUnitWeight}),
                  'f', kUnitWeightPrompt, true);
    SetFieldUnit(kWaterLevelField,
                 Tarko::CFieldUnit::Of(units, kLevelDimension, Davo::ProfileTables::LevelUnitSuffix(datum)));
    SetFieldUnit(kPressureField, Tarko::CFieldUnit::Of(units, kPressureDimension));
    SetFieldUnit(kUnitWeightField, Tarko::CFieldUnit::Of(units, kWaterUnitWeight));
    SetFieldDefault(kWaterLevelField, 0.0);
    SetFieldDefault(kPressureField, 0.0);
    // The append row of a profile without points shows the profile's unit weight, which its first
    // point keeps unless it is typed over.
    const PileGroundWater* profile = PageProfile();
    SetFieldDefault(kUnitWeightField,
                    Davo::CompoundUnits::Shown(units,
                                               profile != nullptr ? static_cast<double>(profile->GetUnitWeight())
                                                                  : PileGroundWater::kDefaultUnitWeight,
                                               kWaterUnitWeight));

    Tarko::CTableViewSetUp setUp;
    setUp.SetTitle(kTitle);
    setUp.m_nRecords = PointCount();
    setUp.m_bAppendRow = true;
    setUp.m_bInsertDelete = true;
    setUp.m_bPageCommands = true;
    SetUp(setUp);
}

// ---- Records ----

void WaterTable::LoadRecord(int rec)
{
    const PileGroundWater* profile = PageProfile();
    if (rec < 1 || rec > PointCount())
        return;
    const PileGroundWater::Point& point = profile->m_WaterPoints[static_cast<std::size_t>(rec - 1)];
    SetStoredFieldValue(rec, kWaterLevelField, point.y);
    SetStoredFieldValue(rec, kPressureField, point.z);
    if (rec == 1)
        SetStoredFieldValue(rec, kUnitWeightField, static_cast<double>(profile->GetUnitWeight()));
    else
        SetDisplayFlag(rec, kUnitWeightField, NOT_APPLICABLE);
}

void WaterTable::SaveRecord(int rec)
{
    // Asked here as well: a point typed on the append row asks nothing before it is saved.
    if (rec < 1 || rec > PointCount() || !DeleteResults(&GetDocument(), true))
        return; // the kit shows the row again from the model
    PileGroundWater* profile = PageProfile();
    PileGroundWater::Point& point = profile->m_WaterPoints[static_cast<std::size_t>(rec - 1)];
    point.x = 0.0;
    point.y = StoredValue(GetStoredFieldValue(rec, kWaterLevelField));
    point.z = StoredValue(GetStoredFieldValue(rec, kPressureField));
    if (rec == 1)
        profile->SetUnitWeight(static_cast<float>(GetStoredFieldValue(rec, kUnitWeightField)));
    Commit(HINT_GROUNDWATER);
}

int WaterTable::MoveRecords(int type, int first, int last, int count)
{
    if (PageProfile() == nullptr || !DeleteResults(&GetDocument(), true))
        return 0;
    const PileGroundWater::Point zero(0.0, 0.0, 0.0);
    if (!Davo::ProfileTables::MoveListRecords(PageProfile()->m_WaterPoints, type, first, last, count, zero))
        return 0;
    Commit(HINT_GROUNDWATER);
    return 1;
}

int WaterTable::ValidateField(int rec, int field)
{
    if (GetRecordState(rec) == RECORD_NEW || IsPasting() || DisplayFlag(rec, field) != EDITABLE)
        return 1;
    if (!boost::algorithm::trim_copy(GetFieldText(rec, field)).empty())
        return 1;
    // Only the first point carries the profile's unit weight.
    if (field == kUnitWeightField && rec != 1)
        return 1;
    return Davo::ProfileTables::AskBlankEntry(*this);
}

int WaterTable::DoUpdateTableView(const IDocumentObserver*, long hint, const void*)
{
    // Another stage shown, or stages added or deleted: the table would otherwise show one stage and
    // save into another.
    if (Davo::IsStageHint(hint))
        return 1;
    switch (hint) {
    case HINT_ANALYSIS_OPTIONS:
    case HINT_UNITS: return 1;
    default: return 0;
    }
}

int WaterTable::IsRecordBlank(int rec) { return rec <= 0 || rec > PointCount() ? 1 : 0; }

// ---- Pages ----

int WaterTable::MovePage(int type, int, const std::string& name)
{
    CStageData* stage = Stage();
    if (stage == nullptr || PageProfile() == nullptr)
        return 0;
    std::vector<PileGroundWater>& profiles = stage->m_GroundWater;
    const int page = GetPage();
    switch (type) {
    case PAGE_DELETE:
        // The soil profiles' references change, and the results were computed with them.
        if (!DeleteResults(&GetDocument(), true))
            return 0;
        profiles.erase(profiles.begin() + page);
        Varnek::ForgetGroundwater(*stage, page);
        SetNextPage(0);
        break;
    case PAGE_ADD: {
        PileGroundWater added;
        added.SetName(Kelm::Format(kWaterProfileName, static_cast<int>(profiles.size()) + 1));
        profiles.push_back(added);
        SetNextPage(static_cast<int>(profiles.size()) - 1);
        break;
    }
    case PAGE_COPY: {
        PileGroundWater copy;
        copy.SetName(name);
        profiles.push_back(copy);
        break;
    }
    case PAGE_RENAME:
        profiles[static_cast<std::size_t>(page)].SetName(name);
        SetNextPage(static_cast<int>(profiles.size()) - 1);
        break;
    default: return 0;
    }
    Commit(HINT_GROUNDWATER);
    // The explorer lists the profiles by name.
    for (IDocumentObserver* explorer : GetDocument().GetObservers(IDocumentObserver::EXPLORER))
        explorer->OnUpdate(GetSender(), HINT_GENERAL);
    return 1;
}

// ---- Commands ----

void WaterTable::ModifyMenu(std::vector<Tarko::CTableMenuItem>& menu) { Davo::ProfileTables::AppendSortMenu(menu); }

bool WaterTable::OnMenuCommand(int id)
{
    PileGroundWater* profile = PageProfile();
    return Davo::ProfileTables::SortTableByLevel(*this, id, profile != nullptr ? &profile->m_WaterPoints : nullptr,
                                                 [](const PileGroundWater::Point& point) { return point.y; });
}

bool WaterTable::OnEditPaste(const std::string& text)
{
    Commit(std::nullopt);
    return DeleteResults(&GetDocument(), true) && CTableView::OnEditPaste(text);
}

bool WaterTable::InsertRecords()
{
    Commit(std::nullopt);
    return DeleteResults(&GetDocument(), true) && CTableView::InsertRecords();
}

bool WaterTable::DeleteRecords()
{
    Commit(std::nullopt);
    if (!DeleteResults(&GetDocument(), true) || Davo::ProfileTables::RefuseDeletingAppendRow(*this, PointCount()))
        return false;
    return CTableView::DeleteRecords();
}

int WaterTable::OnStartEditing(int rec, int field)
{
    if (IsRecordBlank(rec) == 0 && !DeleteResults(&GetDocument(), true))
        return 0;
    if (Davo::ProfileTables::RefuseAfterBlankRecord(*this, rec))
        return 0;
    if (rec >= 2) {
        SetDisplayFlag(rec, kUnitWeightField, NOT_APPLICABLE);
        if (field == kUnitWeightField)
            return 0; // not applicable from now on
    }
    return CTableView::OnStartEditing(rec, field);
}
