// The capacity-data sheet's walks over its pages.
#include "engine/model/CapacityDataPropSheet.h"

void CCapacityDataPropSheet::LoadData(CPileData* model, const Tarko::Data::CUnit* units, Tarko::CModelDoc* document)
{
    for (int i = 0; i < GetPageCount(); ++i) {
        auto* page = dynamic_cast<CCapacityDataPropPage*>(GetPage(i));
        if (page == nullptr || m_pfnDeleteResults == nullptr || document == nullptr)
            return;
        page->m_pDocument = document;
        page->LoadData(model, units);
        // Handed over after the page has loaded, so on a first load an override of LoadData can
        // use m_pDocument but still finds its own callback null.
        page->m_pfnDeleteResults = m_pfnDeleteResults;
    }
}

void CCapacityDataPropSheet::SaveData(CPileData* model)
{
    // Pages write in tab order, so where two set the same model value the later one wins.
    for (int i = 0; i < GetPageCount(); ++i)
        if (auto* page = dynamic_cast<CCapacityDataPropPage*>(GetPage(i)))
            page->SaveData(model);
}
