// CPileLengthWizardDlg: the Length Wizard without a display: the shortest pile length of the capacity results whose capacity exceeds an applied load.
#pragma once

#include "app/dialogs/core/ControlStates.h"
#include "app/dialogs/core/DialogExchange.h"

#include <string>
#include <vector>

class CPileDoc;
class IModalRunner;
class IShellPrompt;

// For the soil profile and cross-section chosen, the capacity results of one stage are read level by
// level: a positive load is compared with the compression capacity (allowable for the working-load
// method, design otherwise), a load of zero or less, by its magnitude, with the tension capacity;
// of the levels whose capacity, in the shown force unit, is strictly greater, the shortest pile
// length from the head gives the answer (the first such level where the levels run down the range),
// named as the user entered it (Davo::CapacityResults::CEnteredRowLengths) in the shown length unit,
// to 14 significant figures, which keep every figure entered and drop the noise of the unit's
// conversion: 9.503 m, never rounded to a 9.50 m that may not carry the load. Results the model
// does not hold (a stage without results, a profile or section beyond them, a profile without
// layers) give no length. Nothing in the model changes.
class CPileLengthWizardDlg
{
public:
    static constexpr int kTemplateId = 361;
    static constexpr const char* kCaption = "Length Wizard";
    static constexpr const char* kUsageKey = "feature::automatic_length_wizard";
    static constexpr const char* kNoResult = " No result found.";
    enum CONTROL {
        IDC_EXPLANATION = 3611,
        IDC_LOAD_CAPTION,
        IDC_LOAD,
        IDC_SOIL_PROFILE,
        IDC_CROSS_SECTION,
        IDC_CALCULATE,
        IDC_LENGTH_CAPTION,
        IDC_RESULT,
    };

    // document: outlives the dialog; stage: the stage whose profiles and results are read; messages
    // go to the prompt.
    CPileLengthWizardDlg(CPileDoc& document, int stage, IShellPrompt& prompt);

    // The texts and both lists, each list at its first entry, shown in the controls.
    void OnInitDialog();
    // The load and lists taken from the controls (a load that is no number is refused with its
    // message and the result stays), the search, its result shown and the use logged.
    void OnCalculate();
    // The load text or a list changed: the result is emptied at once.
    void OnControlChanged(int control);
    // The least length (shown length unit, as entered) of the levels whose capacity exceeds the
    // applied load; -1 when none does or the results are missing.
    double SearchLength() const;

    CControlStates& Controls() { return m_Controls; }
    const CControlStates& Controls() const { return m_Controls; }

    CPileDoc* m_pDocument;
    std::string m_sLoadCaption;
    double m_dAppliedLoad = 0.0; // shown force unit; compression positive
    std::string m_sResult;
    std::string m_sFactored; // "factored " for the factored methods, else empty
    std::string m_sExplanation;
    std::string m_sLengthCaption;
    std::vector<std::string> m_SoilProfiles;  // the stage's profiles by name
    std::vector<std::string> m_CrossSections; // "1", "2", ...
    int m_nSoilProfile = 0;
    int m_nCrossSection = 0;

private:
    void DoDataExchange(CDialogExchange& exchange);

    int m_nStage;
    IShellPrompt& m_Prompt;
    CControlStates m_Controls;
    CDialogExchange::ShownNumbers m_Shown;
};

namespace Davo::LengthWizard {

constexpr const char* kCapacityDisabled = "This feature is not available when capacity calculations are disabled.";
constexpr const char* kSingleLength = "This feature is not available when there is only a single pile length.";

// The Length Wizard command of the frame, the report and the graphics view: with capacity off or a
// single pile length, the reason (OK only) and nothing more; otherwise the dialog over the stage,
// run by the runner. The profile and section are those the graphics view shows; the dialog starts
// at the first entries all the same.
void RunLengthWizard(CPileDoc& document, int stage, int profile, int section, IModalRunner& runner,
                     IShellPrompt& prompt);

} // namespace Davo::LengthWizard
