// Tarko::CHistoryDialog: the history of the active model's document, one row per record.
#pragma once

#include "framework/History.h"

#include <wx/dialog.h>

class wxListCtrl;

namespace Tarko {

class CHistoryDialog : public wxDialog
{
public:
    // An empty history shows an empty list.
    CHistoryDialog(wxWindow* parent, const Data::CHistory& history);

    wxListCtrl* GetList() const { return m_pList; }

private:
    wxListCtrl* m_pList = nullptr;
};

} // namespace Tarko
