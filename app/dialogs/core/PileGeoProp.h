// CPileGeoProp: the first page of the pile properties sheet: section kind and shape, material, concrete code and grade, moduli, plugging, under-ream and head.
#pragma once

#include "app/dialogs/core/PileGeometryPage.h"

#include "engine/model/PileCodeMaterialData.h"
#include "framework/ConcCode.h"

#include <array>
#include <vector>

// What is enabled follows the section kind (the internal skin-friction factor and plugging for
// hollow piles, the under-ream for solid ones) and the material (the moduli for a user-defined
// material, the code, grade and strength factor for concrete). A change of code lists that code's
// grades at once; the model takes them only with Finish.
class CPileGeoProp : public CPileGeometryPage
{
public:
    static constexpr int kTemplateId = 1507;
    static constexpr int kHelpContext = 2930;
    enum CONTROL {
        IDC_SECTION = 15071, // list of kSections
        IDC_MATERIAL_TYPE,   // list of kMaterialTypes
        IDC_CODE,            // list of the concrete codes
        IDC_GRADE,           // list of the code's concrete grades
        IDC_CODE_EDIT,       // empty read-only boxes in the lists' places
        IDC_GRADE_EDIT,
        IDC_STRENGTH_FACTOR, // concrete strength reduction factor
        IDC_DIFF_MODULI,     // "Use different values for compression and tension"
        IDC_COMPRESSION_LABEL,
        IDC_COMPRESSION,
        IDC_COMPRESSION_UNIT,
        IDC_TENSION_LABEL,
        IDC_TENSION,
        IDC_TENSION_UNIT,
        IDC_THERMAL,
        IDC_INT_SF_LABEL,
        IDC_INT_SF,
        IDC_WITH_PLUGGING, // two radio buttons
        IDC_WITHOUT_PLUGGING,
        IDC_WITH_UNDERREAM, // two radio buttons
        IDC_WITHOUT_UNDERREAM,
        IDC_FREE, // two radio buttons: the head
        IDC_FIXED,
    };
    // Entry n of the section list: solid circular, solid square, hollow circular, hollow square, H.
    static constexpr std::array<const char*, 5> kSections = {"Solid Circular", "Solid Square", "Hollow Circular",
                                                             "Hollow Square", "H Davo"};
    static constexpr std::array<const char*, 2> kMaterialTypes = {"Concrete", "User-defined"};
    static constexpr const char* kDifferentModuliNote = "Refer to the help file for guidance on this feature.";

    explicit CPileGeoProp(CPileGeometry& sheet);

    void OnControlChanged(int control) override;
    void OnEditChanged(int control) override;

    // The grades the page lists, of the code chosen last.
    const CPileCodeMaterialData& GetGrades() const { return m_Grades; }

protected:
    void OnInitDialog() override;
    void OnActivate() override;
    void DoDataExchange(CDialogExchange& exchange) override;
    // The controls' states from the working values (after every change).
    void Refresh();

private:
    // The grade list from m_Grades, with the working grade chosen (none beyond the list).
    void ListGrades();

    std::vector<Tarko::CDesignCodeItem> m_Codes;
    CPileCodeMaterialData m_Grades;
};
