// ApplicationCommands: the main frame's Send To, history, start window, About, release notes, web and mail commands.
#pragma once

#include "app/ui/core/CommandIds.h"

class CMainFrame;

namespace Davo::ApplicationCommands {

// Send To: the ribbon's button and the document's own command id.
inline constexpr int ID_SEND_TO = 34201;
inline constexpr int ID_ABOUT = Davo::Commands::ID_ABOUT;
inline constexpr int ID_RELEASE_NOTES = Davo::Commands::ID_RELEASE_NOTES;

// Binds the commands' handlers on the frame. Messages and questions go to the application's prompt
// and programs start through its starter (the toolkit's boxes and the system's start without one).
void BindApplicationCommands(CMainFrame& frame);

} // namespace Davo::ApplicationCommands
