// Tarko::CPageEditResult: what the curve page-edit dialog answers: the button that ended it and the page title typed.
#pragma once

#include <string>

namespace Tarko {

// The dialog ends with one of these; only OK and Apply read the title, so with the other buttons
// m_strTitle is the title the dialog was opened with.
struct CPageEditResult
{
    enum BUTTON {
        BUTTON_OK = 1,     // Enter
        BUTTON_CANCEL = 2, // Escape
        BUTTON_APPLY = 1096,
        BUTTON_UNDO = 1100,
        BUTTON_COPY = 1104,
        BUTTON_DELETE = 1109,
    };

    int m_nButton = BUTTON_CANCEL;
    std::string m_strTitle;
};

} // namespace Tarko
