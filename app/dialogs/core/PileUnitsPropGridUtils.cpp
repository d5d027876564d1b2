// The Units pane's lists: their order, ids and quantities, and the model's unit set they choose for.
#include "app/dialogs/core/PileUnitsPropGridUtils.h"

#include "app/dialogs/core/PilePropGridUtils.h"
#include "app/document/PileDoc.h"

#include <utility>

namespace Tarko {

namespace {

// The lists in the order they are added: id and quantity.
constexpr std::pair<int, Dimension> kLists[] = {
    {CPileUnitsPropGridUtils::DISPLACEMENT, DIMENSION_DISPLACEMENT},
    {CPileUnitsPropGridUtils::FORCE, DIMENSION_FORCE},
    {CPileUnitsPropGridUtils::LENGTH, DIMENSION_LENGTH},
    {CPileUnitsPropGridUtils::AREA, DIMENSION_AREA},
    {CPileUnitsPropGridUtils::STRESS, DIMENSION_STRESS},
};

} // namespace

// DISPLACEMENT has no case of its own: id 2 reaches the default, as does an id outside the
// enumeration.
std::string CPileUnitsPropGridUtils::CreatePropertyDesc(int id) const
{
    switch (id) {
    case FORCE: return CreateUnitDescription(DIMENSION_FORCE);
    case LENGTH: return CreateUnitDescription(DIMENSION_LENGTH);
    case STRESS: return CreateUnitDescription(DIMENSION_STRESS);
    case AREA: return CreateUnitDescription(DIMENSION_AREA);
    default: return CreateUnitDescription(DIMENSION_DISPLACEMENT);
    }
}

void CPileUnitsPropGridUtils::AddProperties()
{
    const bool editable = IsEditable();
    CPropertyGroup& group = GetList().AddGroup("Units");
    // The table's order is the display order and not the id order: AREA (9) is added before STRESS
    // (5).
    for (const auto& [id, dimension] : kLists)
        AddUnitCombo(dimension, id, group, editable);
}

// Copies list indexes, not converted numbers. The lists must have been added before: GetComboIndex
// gives 0 for an id it does not find, which would reset that quantity to its first choice.
void CPileUnitsPropGridUtils::GetValues()
{
    if (Data::CUnit* units = GetModelUnits())
        for (const auto& [id, dimension] : kLists)
            units->SetCurSel(dimension, GetComboIndex(id));
}

void CPileUnitsPropGridUtils::SetValues()
{
    // The reverse of GetValues, over the same table, so a list added to kLists is both read and
    // written.
    if (const Data::CUnit* units = GetModelUnits())
        for (const auto& [id, dimension] : kLists)
            SetComboIndex(units->GetCurSel(dimension), id);
}

// The edited id is ignored, as one changed unit concerns the whole set. The document takes its
// units from the model and not from the lists, so GetValues has to run before this for an edit to
// count.
void CPileUnitsPropGridUtils::SetFields(int)
{
    if (!GetModelUnits())
        return;
    for (const auto& list : kLists)
        ShowProperty(list.first, true);
    UpdateGlobalUnits();
}

void CPileUnitsPropGridUtils::UpdateGlobalUnits()
{
    // Tested again because this can be called without passing through SetFields.
    if (Davo::PilePanes::HasModelData())
        Davo::PilePanes::Document().TakeModelUnits();
}

const Data::CUnit& CPileUnitsPropGridUtils::GetUnits() const { return Davo::PilePanes::ModelUnits(); }

Util::CNumFormat CPileUnitsPropGridUtils::GetNumFormat() const { return Davo::PilePanes::NumFormat(); }

bool CPileUnitsPropGridUtils::IsEditable() const { return Davo::PilePanes::HasNoResults(); }

// Gives a pointer into the document's own data, so writes through it change the model directly.
// Unlike GetUnits, which falls back to a default set, this returns null so that callers skip the
// work.
Data::CUnit* CPileUnitsPropGridUtils::GetModelUnits()
{
    return Davo::PilePanes::HasModelData() ? &Davo::PilePanes::Document().m_PileData.GetUnits() : nullptr;
}

} // namespace Tarko
