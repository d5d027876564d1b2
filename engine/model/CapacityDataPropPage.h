// CCapacityDataPropPage: the base of the capacity-data dialog's pages: the document, the display units and the results-deletion callback.
#pragma once

#include "framework/PropertySheet.h"

class CPileData;

namespace Tarko {
class CModelDoc;
namespace Data {
class CUnit;
}
} // namespace Tarko

// The program's step that deletes a document's analysis results before a change, asking first
// when ask is non-zero: true when the results are gone or there were none, false when the user
// kept them (or the document is not the program's).
using DeleteResultsFunction = bool (*)(Tarko::CModelDoc* document, int ask);

// A page edits part of the model's capacity options. Its sheet hands it the document and then the
// model (LoadData), and takes the edits back on OK (SaveData); a page calls m_pfnDeleteResults
// with its document before it changes anything that invalidates results.
class CCapacityDataPropPage : public Tarko::CPropertyPage
{
public:
    // A page laid out from dialog template templateId, with no caption; every member null.
    explicit CCapacityDataPropPage(int templateId) : Tarko::CPropertyPage(templateId) {}

    // Fills the page from the model; the derived page keeps the display units in m_pUnits.
    virtual void LoadData(CPileData* model, const Tarko::Data::CUnit* units) = 0;
    // Writes the page's values into the model.
    virtual void SaveData(CPileData* model) = 0;

    DeleteResultsFunction m_pfnDeleteResults = nullptr;
    Tarko::CModelDoc* m_pDocument = nullptr;
    const Tarko::Data::CUnit* m_pUnits = nullptr; // the display unit set
};
