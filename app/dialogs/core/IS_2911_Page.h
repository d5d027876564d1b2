// CIS_2911_Page: the capacity data wizard's page of the code-based method under IS 2911: pile type, factors of safety, critical depth, the code's switches, excess pile weight and the limit by concrete strength.
#pragma once

#include "app/dialogs/core/CapacityDataPage.h"
#include "app/dialogs/core/ConcreteStrengthControls.h"

class CIS_2911;
class CPileData;

// Reads and writes the model's code object only when it is a CIS_2911; otherwise the page keeps
// its construction values, which are what a model switched to IS 2911 in the wizard receives, and
// writes nothing. The critical depth is a number of pile diameters, or an absolute depth that the
// code keeps in metres and the page shows in the display length unit; switching the kind keeps
// the number shown. The pile density and the limiting concrete stress are held in display units.
// The design-procedure radios exist but are hidden and disabled. The page has no help topic.
class CIS_2911_Page : public CCapacityDataPage
{
public:
    static constexpr int kTemplateId = 1513;
    enum CONTROL {
        IDC_DRIVEN_CAST_INSITU = 15131, // the four pile-type radios, in CIS_2911::PILE_TYPE order
        IDC_BORED_CAST_INSITU,
        IDC_DRIVEN_PRECAST,
        IDC_BORED_PRECAST,
        IDC_STATIC_FORMULA, // the three design-procedure radios, in DESIGN_APPROACH_TYPE order
        IDC_CPT_BASED,
        IDC_SPT_BASED,
        IDC_GLOBAL_COMP,
        IDC_GLOBAL_TENS,
        IDC_PARTIAL, // "Use partial FoS in addition to Global FoS"
        IDC_PARTIAL_SHAFT,
        IDC_PARTIAL_BASE,
        IDC_TENSION_REDUCTION,
        IDC_NUM_DIAMETERS, // "Number of diameters"
        IDC_ABSOLUTE,      // "Absolute value"
        IDC_DEPTH_CAPTION,
        IDC_CRITICAL_DEPTH,
        IDC_DEPTH_UNIT,
        IDC_MATERIAL_FACTORS,
        IDC_NGAMMA,
        IDC_OVERBURDEN,
        IDC_EXCESS_WEIGHT,
        IDC_DENSITY,
        IDC_DENSITY_UNIT,
        IDC_LIMIT_CONCRETE,
        IDC_CONCRETE_CALCULATION,
        IDC_CONCRETE_STRESS,
        IDC_STRESS_UNIT,
    };
    static constexpr CConcreteStrengthControls kConcrete = {IDC_LIMIT_CONCRETE, IDC_CONCRETE_CALCULATION,
                                                            IDC_CONCRETE_STRESS, IDC_STRESS_UNIT};
    enum CRITICAL_DEPTH { NUMBER_OF_DIAMETERS = 0, ABSOLUTE_VALUE = 1 };
    static constexpr const char* kDiametersCaption = "Number of pile diameters";
    static constexpr const char* kAbsoluteCaption = "Absolute value of depth";

    explicit CIS_2911_Page(IShellPrompt& prompt);

    void LoadData(CPileData* model, const Tarko::Data::CUnit* units) override;
    void SaveData(CPileData* model) override;
    void OnControlChanged(int control) override;
    int OnWizardBack() override { return kMethodPage; }
    // The controls taken back with their ranges, then the results question.
    bool OnWizardFinish() override;

    int m_nPileType = 0;
    int m_nDesignProcedure = 0;
    double m_dGlobalComp = 2.5;
    double m_dGlobalTension = 3.0;
    int m_bUsePartialFactors = 0;
    double m_dPartialShaft = 2.5;
    double m_dPartialBase = 2.5;
    double m_dTensionReductionFactor = 0.9;
    int m_nCriticalDepthKind = NUMBER_OF_DIAMETERS;
    double m_dCriticalDepth = 20.0; // diameters, or the display length unit
    int m_bMaterialFactors = 0;
    int m_bNGamma = 0;
    int m_bOverburdenLimited = 0;
    int m_bExcessWeight = 0;
    double m_dPileDensity = 0.0; // display unit weight
    int m_bLimitedByConcrete = 0;
    int m_nCalculationType = CConcreteStrengthControls::GRADE_BASED;
    double m_dLimitingStress = 0.0; // display stress unit

protected:
    void DoDataExchange(CDialogExchange& exchange) override;
    void Refresh() override;

private:
    // The model's code object when it is an IS 2911 one; null otherwise.
    static CIS_2911* CodeOf(CPileData* model);
    // The dimension of the critical depth of the kind given: a length, or a number of diameters,
    // which has no unit.
    static Tarko::Dimension CriticalDepthDimension(int kind);
};
