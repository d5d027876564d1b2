// The pile panes' shared pattern: no properties without a model, read-only while results exist.
#include "app/dialogs/core/PilePropGridUtils.h"

#include "app/document/ActivePileDoc.h"
#include "app/document/PileDoc.h"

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

const Tarko::Data::CUnit& CPilePropGridUtils::GetUnits() const
{
    static const Tarko::Data::CUnit kDefaultUnits;
    return HasModelData() ? Document().m_PileData.GetUnits() : kDefaultUnits;
}

Tarko::Util::CNumFormat CPilePropGridUtils::GetNumFormat() const
{
    return HasModelData() ? Document().GetAppState().m_NumFormat : Tarko::Util::CNumFormat{};
}

bool CPilePropGridUtils::HasModelData() const { return GetActivePileDoc() != nullptr; }

bool CPilePropGridUtils::HasNoResults() const { return HasModelData() && Document().m_PileData.m_StageResults.empty(); }

CPileDoc& CPilePropGridUtils::Document() { return *GetActivePileDoc(); }
