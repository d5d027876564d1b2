// Tarko::CStatusDialog: the About box, listing the program's components and their versions.
#pragma once

#include <wx/dialog.h>

#include <string>

class wxTextCtrl;

namespace Tarko {

class CStatusDialog : public wxDialog
{
public:
    explicit CStatusDialog(wxWindow* parent);

    // The components' lines, each ended by "\r\n", shown one per line.
    void SetComponents(const std::string& components);
    std::string GetComponentsText() const;

private:
    wxTextCtrl* m_pComponents = nullptr;
};

} // namespace Tarko
