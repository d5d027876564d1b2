// CTableLayers: the soil profiles of the current stage as a table, one page per profile and one row per soil layer.
#pragma once

#include "app/tables/core/StoredColumns.h"
#include "app/tables/core/TableView.h"

#include "engine/model/MaterialIndex.h"
#include "engine/model/PileGeoLayer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CPileData;
class CSoilProfile;
class CStageData;

// What the Layers Wizard hands back when it ends with Finish.
class ILayersWizardSheet
{
public:
    virtual ~ILayersWizardSheet() = default;
    // Stores the wizard's material (a new one, or the one chosen) into the model.
    virtual void SaveData() = 0;
    // The layer the wizard prepared; the table inserts a copy of it.
    virtual const PileGeoLayer& GetLayer() const = 0;
};

// Fields: 1 the level of the layer's top (shown in the length unit; its header follows the datum),
// 2 the material (a list: undrained materials, drained materials, "Air/Void"), 3 whether the layer
// contributes to negative skin friction. Every accepted change asks the results question first
// (a refusal changes nothing), marks the document modified and tells the other windows with hint 6.
//
// The material list is made at each definition: undrained materials 1 to U, U the larger of their
// number and the highest undrained material a layer of the profile shown refers to (a material
// that does not exist shows "U" and its number), then drained materials the same way ("D"), then
// "Air/Void" (type 3, number 0). A layer whose material is not in the list shows an empty cell
// and keeps its material when saved.
class CTableLayers : public Tarko::CTableView
{
public:
    static constexpr int kHelpContext = 2610;
    static constexpr const char* kTitle = "Soil Profiles";
    static constexpr const char* kAirVoid = "Air/Void";

    // Runs the Layers Wizard for a layer of soil profile `profile` (0-based, of the current stage)
    // to go before layer `row` (0-based); the sheet when it ended with Finish, null for Cancel.
    using RunLayersWizard = std::function<std::unique_ptr<ILayersWizardSheet>(CPileData& model, int profile, int row)>;

    // Until a Layers Wizard is given (the program gives its own), the command changes nothing.
    CTableLayers(CPileDoc& document, IShellPrompt& prompt);

    void SetRunLayersWizard(RunLayersWizard run) { m_RunLayersWizard = std::move(run); }

    // The texts of the material list, in list order.
    const std::vector<std::string>& GetMaterialTexts() const { return m_Materials; }

    // The Layers Wizard at the current record r, when r is at most the number of layers + 1: on
    // Finish (and, with results, the results question accepted) the wizard's material is stored,
    // its layer inserted as record r, hint 18 sent and record r shown. False when nothing changed.
    bool OnLayersWizard();

    // ---- Commands ----

    // The sort commands, and the Layers Wizard.
    bool OnMenuCommand(int id) override;
    int GetHelpContext() const override { return kHelpContext; }
    // The results question and the modified mark, then the kit's command; a paste ends with hint 6.
    bool OnEditPaste(const std::string& text) override;
    bool InsertRecords() override;
    // A selection reaching the append row is refused ("The append record cannot be deleted.").
    bool DeleteRecords() override;
    // A layer row asks the results question. Record 2 or later is refused while field 1 or 2 of
    // the record before is empty; the cursor goes to that cell.
    int OnStartEditing(int rec, int field) override;
    // A material chosen tells the other windows at once (hint 6), before the row is saved.
    void OnEndEditing(int rec, int field) override;

protected:
    void DefineTable() override;
    void LoadRecord(int rec) override;
    void SaveRecord(int rec) override;
    int MoveRecords(int type, int first, int last, int count) override;
    int ValidateField(int rec, int field) override;
    int DoUpdateTableView(const IDocumentObserver* view, long hint, const void* object) override;
    int IsRecordBlank(int rec) override;
    int MovePage(int type, int page, const std::string& name) override;
    void ModifyMenu(std::vector<Tarko::CTableMenuItem>& menu) override;

private:
    // The current stage; null when the model has no such stage.
    CStageData* Stage() const;
    // The profile of the page shown; null when the page is beyond the profiles.
    CSoilProfile* PageProfile() const;
    void MakeMaterialList(const CSoilProfile* profile);
    // The results question of an edit; false when refused.
    bool AskDeleteResults();
    // The model changed: the document marked modified and, with a hint, the other windows told.
    void Commit(std::optional<long> hint);

    std::vector<std::string> m_YesNo;
    std::vector<std::string> m_Materials;
    MaterialIndex m_MaterialIndex;
    CStoredColumns<PileGeoLayer> m_Columns; // the level of the layer top
    RunLayersWizard m_RunLayersWizard;
};
