// CEC7PageBase: what the capacity data wizard's two Eurocode 7 pages share: design approach, pile type, model factor, the partial resistance factors the code derives, and the concrete items.
#pragma once

#include "app/dialogs/core/CapacityDataPage.h"
#include "app/dialogs/core/ConcreteStrengthControls.h"

#include <string>

class CEC7;
class CPileData;

// A page reads and writes the model's code object only when it is of the page's code class;
// otherwise it keeps its construction values and writes nothing. The factors shown are output
// only: they come from a temporary code object of the page's design approach and pile type and the
// model's solid flag, never from the user. The limiting concrete stress is held in the document's
// stress unit; its label names the stress unit of the model's own unit set. Back leads to the
// method page without a check; Finish takes the controls, then asks the results question.
class CEC7PageBase : public CCapacityDataPage
{
public:
    // The controls both pages have, by id.
    struct CSharedControls
    {
        int m_nFirstApproach; // the radios DA1, DA2, DA3, consecutive
        int m_nFirstPileType; // the radios Driven, Bored, CFA, consecutive
        int m_nModelFactor;   // edit "Model factor"
        // The two sub-groups of "Partial Resistance Factors", consecutive; then six labels, then
        // six read-only factors, each six in the order shaft (compression), base, shaft (tension)
        // of the first sub-group and then of the second.
        int m_nFirstGroup;
        int m_nFirstFactorLabel;
        int m_nFirstFactor;
        CConcreteStrengthControls m_Concrete;
    };
    static constexpr int kFactorsPerGroup = 3;

    int OnWizardBack() override { return kMethodPage; }
    // The controls taken back with their ranges, then the results question.
    bool OnWizardFinish() override;

    int m_nDesignApproach = 0; // CEC7::DESIGN_APPROACH_TYPE
    int m_nPileType = 0;       // CEC7::PILE_TYPE
    double m_dModelFactor;
    int m_bLimitedByConcrete = 0;
    int m_nCalculationType = CConcreteStrengthControls::GRADE_BASED;
    double m_dLimitingStress = 0.0; // display stress unit
    CPileData* m_pModel = nullptr;

protected:
    CEC7PageBase(int templateId, const char* caption, int helpContext, IShellPrompt& prompt,
                 const CSharedControls& controls, double modelFactor);

    // The model's code object when it is a CEC7 (a CEC7_UK is one); null otherwise.
    static CEC7* CodeOf(CPileData* model);
    // The model and units kept, then CodeOf.
    CEC7* Store(CPileData* model, const Tarko::Data::CUnit* units);
    // Design approach, pile type and the concrete items, read from the code and written into it.
    void ReadShared(const CEC7& code);
    void WriteShared(CEC7& code) const;
    void ExchangeApproachAndPileType(CDialogExchange& exchange);
    void ExchangeConcrete(CDialogExchange& exchange);
    // True for a radio of the design-approach group or of the pile-type group, which is then the
    // only one of its group checked.
    bool SelectApproach(int control);
    bool SelectPileType(int control);
    bool IsConcreteControl(int control) const;
    // The factor sub-groups of the design approach given shown with their titles, labels and the
    // code's factors (DA1: "DA1 C1" with the R1 factors and "DA1 C2" with R4; DA2 and DA3: the first
    // sub-group only, with R2 or R3); any other value shows none.
    void ShowFactors(const CEC7& code, int approach);
    // The concrete items' enabling and the stress label.
    void RefreshConcrete();

    const CSharedControls& Ids() const { return m_Ids; }

private:
    CSharedControls m_Ids;
};
