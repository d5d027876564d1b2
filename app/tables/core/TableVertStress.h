// CTableVertStress: the user-defined effective stresses of the current stage's soil layers as a table, one page per soil profile.
#pragma once

#include "app/tables/core/StoredColumns.h"
#include "app/tables/core/TableView.h"
#include "engine/model/EffectiveStressProfiles.h"

#include <string>

class CSoilProfile;
class CStageData;
class PileGeoLayer;

// Pages "Soil Profile 1" to "Soil Profile N" over the current stage's N soil profiles (numbers,
// not names), one row per layer of the page's profile. Fields: 1 "Layer n: <material>" (read-only;
// "Air/Void" for a void layer, "U<number>" or "D<number>" for a material beyond its list), 2 to 5
// the vertical stress at the layer's top and base, then the horizontal stress at top and base, in
// the unit of their storage.
//
// The rows are the profile's layers: there is no append row and no row command. The cells take
// edits only while the effective stresses are user defined. Starting an edit asks the results
// question (a refusal redraws the grid and refuses it); a save asks it too, for pasted rows, and
// marks the document modified without telling the other windows.
class CTableVertStress : public Tarko::CTableView
{
public:
    static constexpr int kHelpContext = 2880;
    static constexpr const char* kTitle = "Effective Stress Profiles";
    static constexpr const char* kAirVoid = "Air/Void";

    CTableVertStress(CPileDoc& document, IShellPrompt& prompt);

    int GetHelpContext() const override { return kHelpContext; }
    std::string GetPromptText(int promptId) const override;
    int OnStartEditing(int rec, int field) override;

protected:
    void DefineTable() override;
    void LoadRecord(int rec) override;
    void SaveRecord(int rec) override;
    int ValidateField(int rec, int field) override;
    int DoUpdateTableView(const IDocumentObserver* view, long hint, const void* object) override;
    int IsRecordBlank(int rec) override;

private:
    CStageData* Stage() const;
    // The profile of the page shown; null without one.
    CSoilProfile* PageProfile() const;
    // Layer rec - 1 of the page's profile; null beyond its layers.
    PileGeoLayer* Layer(int rec) const;
    std::string MaterialName(const PileGeoLayer& layer) const;

    CStoredColumns<EffectiveStressProfiles> m_Columns; // the four stresses
};
