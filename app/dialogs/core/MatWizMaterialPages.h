// The Layers Wizard's parameter pages: skin friction and end bearing of a drained (CMatWizDrainedSF, CMatWizDrainedEB) or an undrained material (CMatWizUndrainedSF, CMatWizUndrainedEB).
#pragma once

#include "app/dialogs/core/MatWizPage.h"

#include "engine/model/PileDrainedMaterial.h"
#include "engine/model/PileUndrainedMaterial.h"

#include <array>
#include <string>
#include <utility>

// Each page shows the working material of its type as it was when the page was first shown after
// the general page last chose a material, and writes its members back into a material on Finish (Store). A method list shows the methods the
// page offers; a material whose method the list lacks shows no entry, is enabled as that method,
// and keeps it unless one is chosen. Stresses are shown in the model's stress unit; the factor
// group is shown for the code-based method under a design code other than IS 2911.

// A parameter page over the working material of its type; Back goes to the page given.
template <class Material>
class CMatWizParameterPage : public CMatWizPage
{
public:
    CMatWizParameterPage(int pageId, std::string caption, int buttons, int backPage, const CMatWizContext& context,
                         Material& material)
        : CMatWizPage(pageId, std::move(caption), buttons, context), m_Material(material), m_nBackPage(backPage)
    {
    }
    int OnWizardBack() override { return m_nBackPage; }
    bool FollowsMaterialChoice() const override { return true; }
    // The members into the material (on Finish).
    virtual void Store(Material& material) const = 0;

    // A value the page shows of a float member of the material.
    template <class Page>
    using CStoredField = CMatWizStoredField<Page, Material>;

protected:
    Material& m_Material;

private:
    int m_nBackPage;
};

class CMatWizDrainedSF : public CMatWizParameterPage<PileDrainedMaterial>
{
public:
    static constexpr int kPageId = 1516;
    static constexpr const char* kCaption = "Drained Material: Skin Friction Parameters";
    enum CONTROL { IDC_BETA = IDC_PAGE_CONTROLS, IDC_DELTA, IDC_K, IDC_LIMIT_TYPE };

    CMatWizDrainedSF(const CMatWizContext& context, PileDrainedMaterial& material);

    // The members into the material: the method, beta, delta, K, qs, the limit and, when factors
    // apply, the factors on qs.
    void Store(PileDrainedMaterial& material) const override;

    // The page's values of float members, with their unit controls.
    static const std::array<CStoredField<CMatWizDrainedSF>, 6> kStoredFields;

    int m_nMethod = 0; // skin-friction method - 1
    double m_dBeta = 0.0;
    double m_dDelta = 0.0; // degrees
    double m_dK = 0.0;
    double m_dQsTop = 0.0;    // shown stress unit
    double m_dQsBase = 0.0;   // shown stress unit
    int m_nLimitType = 0;     // DRAINED_SF_LIMITING_METHOD
    double m_dMaxLimit = 0.0; // shown stress unit

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDialogExchange& exchange) override;
    void Refresh() override;
};

class CMatWizDrainedEB : public CMatWizParameterPage<PileDrainedMaterial>
{
public:
    static constexpr int kPageId = 1517;
    static constexpr const char* kCaption = "Drained Material: End Bearing Parameters";
    static constexpr const char* kFactorsOnQb = "Material factors on qb";
    static constexpr const char* kFactorsOnNq = "Material factors on Nq";
    enum CONTROL { IDC_NQ = IDC_PAGE_CONTROLS, IDC_PHI, IDC_PHI_D, IDC_PHI_CV, IDC_ID, IDC_MAX_CHECK, IDC_CURVE };

    // vesic: "Vesic" is offered among the methods.
    CMatWizDrainedEB(const CMatWizContext& context, PileDrainedMaterial& material, bool vesic);

    // The members into the material: the method, Nq, the angles, Id, qb, the limit, the Nq-phi
    // curve and, when factors apply, the factors on qb ("qb specified") or Nq ("Nq specified").
    void Store(PileDrainedMaterial& material) const override;

    // The page's values of float members, with their unit controls.
    static const std::array<CStoredField<CMatWizDrainedEB>, 8> kStoredFields;

    int m_nMethod = 0; // end-bearing method - 1
    double m_dNq = 0.0;
    double m_dPhi = 0.0;   // degrees
    double m_dPhiD = 0.0;  // degrees
    double m_dPhiCv = 0.0; // degrees
    double m_dId = 0.0;
    double m_dQbTop = 0.0;  // shown stress unit
    double m_dQbBase = 0.0; // shown stress unit
    int m_bMaxSpecified = 0;
    double m_dMaxValue = 0.0; // shown stress unit
    int m_nCurve = 0;         // Nq-phi selection - 1

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDialogExchange& exchange) override;
    void Refresh() override;

private:
    bool m_bVesic;
};

class CMatWizUndrainedSF : public CMatWizParameterPage<PileUndrainedMaterial>
{
public:
    static constexpr int kPageId = 1518;
    static constexpr const char* kCaption = "Undrained Material: Skin Friction Parameters";
    enum CONTROL { IDC_ALPHA = IDC_PAGE_CONTROLS, IDC_LIMIT_TYPE };

    CMatWizUndrainedSF(const CMatWizContext& context, PileUndrainedMaterial& material);

    // The members into the material: the method, alpha, qs, the limit and, when factors apply, the
    // factors on qs.
    void Store(PileUndrainedMaterial& material) const override;

    // The page's values of float members, with their unit controls.
    static const std::array<CStoredField<CMatWizUndrainedSF>, 4> kStoredFields;

    int m_nMethod = 0; // skin-friction method - 1
    double m_dAlpha = 0.0;
    double m_dQsTop = 0.0;    // shown stress unit
    double m_dQsBase = 0.0;   // shown stress unit
    int m_nLimitType = 0;     // UNDRAINED_SF_LIMITING_METHOD
    double m_dMaxLimit = 0.0; // shown stress unit

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDialogExchange& exchange) override;
    void Refresh() override;
};

class CMatWizUndrainedEB : public CMatWizParameterPage<PileUndrainedMaterial>
{
public:
    static constexpr int kPageId = 1519;
    static constexpr const char* kCaption = "Undrained Material: End Bearing Parameters";
    enum CONTROL { IDC_NC = IDC_PAGE_CONTROLS, IDC_MAX_CHECK };

    CMatWizUndrainedEB(const CMatWizContext& context, PileUndrainedMaterial& material);

    // The members into the material: the method, Nc, qb, the limit and, when factors apply, the
    // factors on qb ("qb specified") or Nc ("Nc specified").
    void Store(PileUndrainedMaterial& material) const override;

    // The page's values of float members, with their unit controls.
    static const std::array<CStoredField<CMatWizUndrainedEB>, 4> kStoredFields;

    int m_nMethod = 0; // end-bearing method - 1
    double m_dNc = 0.0;
    double m_dQbTop = 0.0;  // shown stress unit
    double m_dQbBase = 0.0; // shown stress unit
    int m_bMaxSpecified = 0;
    double m_dMaxValue = 0.0; // shown stress unit

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDialogExchange& exchange) override;
    void Refresh() override;
};
