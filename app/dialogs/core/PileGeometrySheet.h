// CPileGeometry: the Davo Properties command without a display: the sheet's working values, its four pages and what Finish writes.
#pragma once

#include "app/dialogs/core/PileGeoDim.h"
#include "app/dialogs/core/PileGeoProp.h"
#include "app/dialogs/core/PileLengthData.h"
#include "app/dialogs/core/PileUnderream.h"
#include "app/dialogs/core/WizardPresenter.h"

#include "engine/model/PileCrossSectionDim.h"
#include "framework/Unit.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CPileDoc;
class IDocumentObserver;
class IModalRunner;
class IShellPrompt;

// The sheet "Davo Properties" over the document's pile: properties, lengths, cross-section
// dimensions and under-ream, in that order. The pages edit the working values below, in the
// document's display units (lengths in its length unit, moduli in its stress unit; display = model
// x conversion); the cross sections are held in the length unit of the pile's own section unit set.
// Nothing of the model changes before Finish but what a page says it changes at once.
class CPileGeometry
{
public:
    static constexpr const char* kCaption = "Davo Properties";

    // The dimensions page's grids over a sheet (they edit its working sections).
    using GridsFactory = std::function<std::unique_ptr<IPileDimGrids>(CPileGeometry&)>;

    // The construction values, then the model's cross sections copied into the working list; the
    // dimensions page gets the grids the factory makes (none without one).
    CPileGeometry(CPileDoc& document, IShellPrompt& prompt, const GridsFactory& grids = {});
    ~CPileGeometry();
    CPileGeometry(const CPileGeometry&) = delete;
    CPileGeometry& operator=(const CPileGeometry&) = delete;

    CWizardPresenter& Presenter() { return m_Presenter; }
    CPileDoc& GetDocument() const { return m_Document; }
    IShellPrompt& GetPrompt() const { return m_Prompt; }
    CPileGeoProp& PropertiesPage() { return m_PropertiesPage; }
    CPileLengthData& LengthsPage() { return m_LengthsPage; }
    CPileGeoDim& DimensionsPage() { return m_DimensionsPage; }
    CPileUnderream& UnderreamPage() { return m_UnderreamPage; }

    // The document's unit set, which the pages show lengths and moduli in.
    const Tarko::Data::CUnit& Units() const;
    // The length conversion of the pile's section unit set with its unit index given: the sections'
    // own rule, scaled as a whole by CPileCrossSectionDim::Scale (by its inverse on the way back to
    // the model).
    double SectionConversion(int unit) const;
    // The label of a section unit in brackets ("[mm]").
    std::string SectionUnitLabel(int unit) const;

    // After Finish: every working value written into the model's pile (the plugged flag left as it
    // is; D, H and L only when the under-ream page was shown), then the edit committed with the
    // pile-properties hint (the sender, the frame's active view, is not told).
    void Save(const IDocumentObserver* sender);
    // After Cancel: nothing written, the pile-properties hint sent all the same.
    void Cancel(const IDocumentObserver* sender);

    // ---- Working values ----
    enum SECTION_KIND { KIND_HOLLOW = 0, KIND_SOLID = 1, KIND_H = 2 };
    int m_nSolid = KIND_SOLID; // SECTION_KIND
    int m_nCircular = 1;       // 1 circular, 0 square
    int m_nAutoPlugging = 1;   // 0/1
    int m_nUnderream = 0;      // 0/1
    double m_dIntSF = 0.9;     // internal skin-friction reduction factor
    int m_nDiffModuli = 0;     // 0/1: different moduli in compression and tension
    double m_dModulusComp = 0; // display stress
    double m_dModulusTens = 0; // display stress
    double m_dConcreteFactor = 0.3;
    double m_dCoeffThermal = 0; // 1/°C
    int m_nHead = 0;            // 0 free, 1 fixed
    int m_nMaterialType = 1;    // 0 concrete, 1 user-defined
    std::string m_sConcCodeName = "EC2";
    int m_nConcreteGrade = 0; // index into the code's grades
    int m_nSingle = 1;        // 0/1: a single pile length
    int m_nIncKind = 0;       // 0 number of increments, 1 increment size
    double m_dMinLength = 0;  // display length; the pile length when single
    double m_dMaxLength = 0;  // display length
    int m_nNumberInc = 1;
    double m_dIncSize = 0;       // display length
    double m_dTopPosition = 0;   // display length
    double m_dUnderDia = 2.0;    // D, display length
    double m_dUnderHeight = 4.0; // H, display length
    double m_dUnderNoSF = 0.0;   // L, display length
    // The cross sections in the section unit set's length unit, and that unit's index.
    std::vector<CPileCrossSectionDim> m_Sections;
    int m_nSectionUnit = 0;

private:
    CPileDoc& m_Document;
    IShellPrompt& m_Prompt;
    CPileGeoProp m_PropertiesPage;
    CPileLengthData m_LengthsPage;
    CPileGeoDim m_DimensionsPage;
    CPileUnderream m_UnderreamPage;
    CWizardPresenter m_Presenter;
    std::unique_ptr<IPileDimGrids> m_pGrids;
};

namespace Davo::PileProperties {

// The Davo Properties command on a document (nothing without one): the sheet run by the runner,
// saved after Finish, the pile-properties hint sent after Cancel as well. True after a Finish.
bool RunCommand(CPileDoc* document, IModalRunner& runner, IShellPrompt& prompt, const IDocumentObserver* sender,
                const CPileGeometry::GridsFactory& grids = {});

} // namespace Davo::PileProperties
