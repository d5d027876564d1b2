// CTableSoilProfileGWMap: the soil profile to groundwater map, its list of groundwater profiles and its edit commands.
#include "app/tables/core/TableSoilProfileGWMap.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/tables/core/ProfileTables.h"

namespace {

constexpr int kNameField = 1;
constexpr int kGroundwaterField = 2;
// List value of groundwater index 0: value 1 is "None" (index -1).
constexpr int kFirstProfileValue = 2;
// The titles fill every header row; the table has no units.
constexpr int kHeaderRows = 3;

} // namespace

CTableSoilProfileGWMap::CTableSoilProfileGWMap(CPileDoc& document, IShellPrompt& prompt) : CTableView(document, prompt)
{
}

CStageData* CTableSoilProfileGWMap::Stage() const { return Davo::ProfileTables::CurrentStage(GetDocument()); }

CSoilProfile* CTableSoilProfileGWMap::Profile(int rec) const
{
    CStageData* stage = Stage();
    return Davo::ProfileTables::PageProfile(stage != nullptr ? &stage->m_SoilProfiles : nullptr, rec - 1);
}

int CTableSoilProfileGWMap::ProfileCount() const
{
    const CStageData* stage = Stage();
    return stage != nullptr ? static_cast<int>(stage->m_SoilProfiles.size()) : 0;
}

// ---- Definition ----

void CTableSoilProfileGWMap::DefineTable()
{
    m_Groundwater.assign(1, kNone);
    if (const CStageData* stage = Stage()) {
        for (const PileGroundWater& water : stage->m_GroundWater)
            m_Groundwater.push_back(water.Name());
    }

    Header(0, kHeaderRows - 1, 0, 0, "Test");
    Header(0, kHeaderRows - 1, kNameField, kNameField, "Soil Profile");
    Header(0, kHeaderRows - 1, kGroundwaterField, kGroundwaterField, "Groundwater");
    AddStringField(16, READ_ONLY, 0, true);
    AddComboField(16, EDITABLE, m_Groundwater, 0, 3, true);

    Tarko::CTableViewSetUp setUp;
    setUp.SetTitle(kTitle);
    setUp.m_nRecords = ProfileCount();
    setUp.m_bInsertDelete = true;
    // The rows are the stage's soil profiles, which the soil layers table makes and deletes.
    setUp.m_bFixedRows = true;
    SetUp(setUp);
}

// ---- Records ----

void CTableSoilProfileGWMap::LoadRecord(int rec)
{
    const CSoilProfile* profile = Profile(rec);
    if (profile == nullptr)
        return;
    SetFieldValue(rec, kNameField, profile->Name());
    SetFieldValue(rec, kGroundwaterField, profile->GetGroundWaterProfile() + kFirstProfileValue);
}

void CTableSoilProfileGWMap::SaveRecord(int rec)
{
    if (Profile(rec) == nullptr || !DeleteResults(&GetDocument(), true))
        return; // the kit shows the row again from the model
    Profile(rec)->SetGroundWaterProfile(GetComboFieldValue(rec, kGroundwaterField) - kFirstProfileValue);
    CommitModelChange(&GetDocument(), GetSender(), HINT_SOIL_PROFILES);
}

int CTableSoilProfileGWMap::ValidateField(int rec, int field)
{
    return Davo::ProfileTables::AskIfBlank(*this, rec, field);
}

int CTableSoilProfileGWMap::DoUpdateTableView(const IDocumentObserver*, long hint, const void*)
{
    // Another stage shown, or stages added or deleted: the table would otherwise show one stage and
    // save into another.
    if (Davo::IsStageHint(hint))
        return 1;
    switch (hint) {
    case HINT_SOIL_PROFILES:
    case HINT_GROUNDWATER: return 1;
    default: return 0;
    }
}

int CTableSoilProfileGWMap::IsRecordBlank(int rec) { return Profile(rec) == nullptr ? 1 : 0; }

// ---- Commands ----

bool CTableSoilProfileGWMap::OnEditPaste(const std::string& text)
{
    return Davo::ProfileTables::PasteAndSendSoilProfiles(*this, text);
}

bool CTableSoilProfileGWMap::InsertRecords() { return Davo::ProfileTables::InsertAndSendSoilProfiles(*this); }

bool CTableSoilProfileGWMap::DeleteRecords()
{
    return Davo::ProfileTables::DeleteAndSendSoilProfiles(*this, ProfileCount());
}

int CTableSoilProfileGWMap::OnStartEditing(int rec, int field)
{
    if (!Davo::ProfileTables::MayStartEditing(*this, rec))
        return 0;
    return CTableView::OnStartEditing(rec, field);
}
