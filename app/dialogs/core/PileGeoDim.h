// CPileGeoDim: the third page of the pile properties sheet: the cross sections in one of two grids and the unit of their dimensions.
#pragma once

#include "app/dialogs/core/PileDimGrids.h"
#include "app/dialogs/core/PileGeometryPage.h"

#include <array>

// Solid piles without under-ream step in depth and are edited in the stepped grid, with its note;
// every other pile in the uniform grid. The page leads on to the under-ream page for a solid pile
// with under-ream, else finishes the sheet. On leaving, every working section gets the uniform flag
// of its kind: off for a solid pile (its size is in its (depth, value) pairs), on for hollow and H
// piles (their eight dimensions). A new unit converts every working section at once and marks the
// document modified (the sheet's Cancel does not undo that mark).
class CPileGeoDim : public CPileGeometryPage
{
public:
    static constexpr int kTemplateId = 1506;
    static constexpr int kHelpContext = 2940;
    enum CONTROL {
        IDC_UNITS = 15061, // "Units of cross-section dimensions": the catalogue's length units
        IDC_KIND_LIST,     // hidden list of kKinds, from the first section's uniform flag
        IDC_UNIFORM_GRID,
        IDC_STEPPED_GRID,
        IDC_NOTE, // shown with the stepped grid
    };
    static constexpr std::array<const char*, 2> kKinds = {"Uniform", "Varying"};
    static constexpr const char* kNote =
        "Give up to three widths or diameters, each with the depth at which it starts.";
    static constexpr const char* kEmptyRecord = "Record-%d cannot be empty";
    static constexpr const char* kNoSections = "Enter data for at least one cross-section!";
    static constexpr const char* kNoSteps =
        "No stepped-dimensions specified in Davo Cross-section Dimensions for record-%d.";
    // The picture of the section kind.
    enum PICTURE {
        PICTURE_HOLLOW_CIRCULAR,
        PICTURE_HOLLOW_SQUARE,
        PICTURE_SOLID_CIRCULAR,
        PICTURE_SOLID_SQUARE,
        PICTURE_H
    };

    explicit CPileGeoDim(CPileGeometry& sheet);

    // The grids the page drives (not owned; none: the page works on the working sections alone).
    void SetGrids(IPileDimGrids* grids) { m_pGrids = grids; }
    IPileDimGrids* GetGrids() const { return m_pGrids; }

    void OnControlChanged(int control) override;
    // Back and Next save the row being edited first (a refusal stays), then the kind-flag rule;
    // Next with under-ream needs a size in every section.
    int OnWizardBack() override;
    int OnWizardNext() override;
    // The row being edited saved, the sections checked, the results question (Cancel stays), then
    // the values taken in and the kind-flag rule.
    bool OnWizardFinish() override;

    // The grid in use and the picture shown, as the last activation set them.
    IPileDimGrids::GRID GetGridInUse() const { return m_eGrid; }
    PICTURE GetPicture() const { return m_ePicture; }

protected:
    void OnInitDialog() override;
    void OnActivate() override;
    void DoDataExchange(CDialogExchange& exchange) override;

private:
    void ApplyKindFlagRule();
    void RebuildGrids();
    bool SaveCurrentRecord();
    int TotalRecs() const;
    // The 1-based number of the first working section without pairs, 0 when each has one.
    int FirstWithoutPairs() const;
    // A message with the 1-based number of a record in place of its %d.
    void TellRecord(const char* text, int record);

    IPileDimGrids* m_pGrids = nullptr;
    int m_nPreviousUnit = 0;
    int m_nKind = 0; // entry of kKinds
    IPileDimGrids::GRID m_eGrid = IPileDimGrids::GRID_UNIFORM;
    PICTURE m_ePicture = PICTURE_SOLID_CIRCULAR;
};
