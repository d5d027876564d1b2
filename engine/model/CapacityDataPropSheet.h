// CCapacityDataPropSheet: the base of the capacity-data dialog: its pages loaded from the model and saved back in tab order.
#pragma once

#include "engine/model/CapacityDataPropPage.h"

// Order of use: construct the sheet, set m_pfnDeleteResults, add the pages, LoadData, show the
// dialog and, on OK, SaveData.
class CCapacityDataPropSheet : public Tarko::CPropertySheet
{
public:
    // A sheet captioned by a string id or by its text (UTF-8), shown over parent and opening at
    // page firstPage; the callback is null.
    CCapacityDataPropSheet(unsigned captionId, Tarko::CWnd* parent, unsigned firstPage)
        : Tarko::CPropertySheet(captionId, parent, firstPage)
    {
    }
    CCapacityDataPropSheet(const char* caption, Tarko::CWnd* parent, unsigned firstPage)
        : Tarko::CPropertySheet(caption, parent, firstPage)
    {
    }

    // For each page in order: its document is set, its LoadData called, then the sheet's callback
    // handed to it. The walk stops at the first page that is not a capacity-data page, and loads no
    // page at all while the callback or the document is null, since a page must never edit a model
    // whose results it cannot delete.
    void LoadData(CPileData* model, const Tarko::Data::CUnit* units, Tarko::CModelDoc* document);
    // Calls SaveData of every page in order. Every page of this sheet is a capacity-data page; one
    // that is not is passed over.
    void SaveData(CPileData* model);

    DeleteResultsFunction m_pfnDeleteResults = nullptr;
};
