// The pile panes' shared pattern: no properties without a model, read-only while results exist.
#include "app/dialogs/core/PilePropGridUtils.h"

#include "app/document/ActivePileDoc.h"
#include "app/document/PileDoc.h"

// Ties a property pane to whichever pile document is active at the moment of each call. Filling,
// reading back and refreshing first test for a model and then hand over to the derived class. The
// test has to come first, because Document dereferences the active pointer without one of its own.
void CPilePropGridUtils::AddProperties()
{
    if (!HasModelData())
        return;
    const bool editable = HasNoResults();
    AddGroupProperties(GetList().AddGroup(GetGroupName()), editable);
}

void CPilePropGridUtils::GetValues()
{
    if (HasModelData())
        WriteModel();
}

void CPilePropGridUtils::SetValues()
{
    if (HasModelData())
        ReadModel();
}

namespace Davo::PilePanes {

bool HasModelData() { return GetActivePileDoc() != nullptr; }

// The short circuit keeps Document from running on a null pointer.
bool HasNoResults() { return HasModelData() && Document().m_PileData.m_StageResults.empty(); }

const Tarko::Data::CUnit& ModelUnits()
{
    // Static because a reference is returned, which must outlive the call.
    static const Tarko::Data::CUnit kDefaultUnits;
    return HasModelData() ? Document().m_PileData.GetUnits() : kDefaultUnits;
}

Tarko::Util::CNumFormat NumFormat()
{
    return HasModelData() ? Document().GetAppState().m_NumFormat : Tarko::Util::CNumFormat{};
}

CPileDoc& Document() { return *GetActivePileDoc(); }

} // namespace Davo::PilePanes

AnalysisOptions& CPilePropGridUtils::Options() { return Document().m_PileData.m_AnalysisOptions; }
