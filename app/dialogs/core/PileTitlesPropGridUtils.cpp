// The Titles pane's answers: the active model's titles, its units and the preferences' number format.
#include "app/dialogs/core/PileTitlesPropGridUtils.h"

#include "app/dialogs/core/PilePropGridUtils.h"
#include "app/document/PileDoc.h"

namespace Tarko {

const Data::CUnit& CPileTitlesPropGridUtils::GetUnits() const { return Davo::PilePanes::ModelUnits(); }

Util::CNumFormat CPileTitlesPropGridUtils::GetNumFormat() const { return Davo::PilePanes::NumFormat(); }

bool CPileTitlesPropGridUtils::IsEditable() const { return Davo::PilePanes::HasNoResults(); }

Data::CTitles* CPileTitlesPropGridUtils::GetTitles()
{
    return Davo::PilePanes::HasModelData() ? &Davo::PilePanes::Document().m_PileData.GetTitles() : nullptr;
}

} // namespace Tarko
