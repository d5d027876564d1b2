// The dimensions page: its buttons by section kind, the kind-flag rule and Finish.
#include "app/dialogs/core/PileGeoDim.h"

#include "app/dialogs/core/PileGeometrySheet.h"
#include "app/document/PileDoc.h"

CPileGeoDim::CPileGeoDim(CPileGeometry& sheet)
    : CPileGeometryPage(sheet, kTemplateId, "Davo Cross-section Dimensions", kHelpContext)
{
}

void CPileGeoDim::OnActivate()
{
    const bool underream = m_Sheet.m_nSolid == CPileGeometry::KIND_SOLID && m_Sheet.m_nUnderream != 0;
    SetButtons(BUTTON_BACK | (underream ? BUTTON_NEXT : BUTTON_FINISH));
}

void CPileGeoDim::ApplyKindFlagRule()
{
    const bool uniform = m_Sheet.m_nSolid != CPileGeometry::KIND_SOLID;
    for (CPileCrossSectionDim& section : m_Sheet.m_Sections)
        section.SetUniformSection(uniform);
}

int CPileGeoDim::OnWizardBack()
{
    ApplyKindFlagRule();
    return kDefaultPage;
}

int CPileGeoDim::OnWizardNext()
{
    if ((GetButtons() & BUTTON_NEXT) == 0)
        return kStay;
    ApplyKindFlagRule();
    return kDefaultPage;
}

bool CPileGeoDim::OnWizardFinish()
{
    if ((GetButtons() & BUTTON_FINISH) == 0 || !DeleteResults(&m_Sheet.GetDocument(), true))
        return false;
    if (!UpdateData())
        return false;
    ApplyKindFlagRule();
    return true;
}
