// IShellPrompt: the engine's prompt with an icon, a choice of buttons and three answers, and a file chooser.
#pragma once

#include "engine/model/EngineInterfaces.h"

#include <optional>
#include <string>

class IShellPrompt : public IUserPrompt
{
public:
    enum ICON {
        ICON_INFORMATION,
        ICON_WARNING,
        ICON_ERROR,
        ICON_QUESTION,
    };
    enum BUTTONS {
        BUTTONS_OK,
        BUTTONS_OK_CANCEL,
        BUTTONS_YES_NO,
        BUTTONS_YES_NO_CANCEL,
        BUTTONS_RETRY_CANCEL, // Retry answers ANSWER_YES
    };
    enum ANSWER {
        ANSWER_YES, // also OK
        ANSWER_NO,
        ANSWER_CANCEL, // also a closed box
    };

    // Shows the text with the icon and buttons; the button pressed.
    virtual ANSWER Ask(const std::string& text, ICON icon, BUTTONS buttons) = 0;
    // A file to open, chosen by the user starting in the folder ("" for the current one) with the
    // name pattern filled in; filter: "Name (*.x)|*.x|..." entries. Nothing when cancelled.
    virtual std::optional<std::string> ChooseFileToOpen(const std::string& folder, const std::string& pattern,
                                                        const std::string& filter) = 0;
};
