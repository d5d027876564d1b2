// ApplicationCommands: the main frame's Send To, history, start window, About, release notes, web and mail commands.
#pragma once

class CMainFrame;

namespace ApplicationCommands {

// Send To: the ribbon's button and the document's own command id.
inline constexpr int ID_SEND_TO = 34201;
inline constexpr int ID_ABOUT = 49812;
inline constexpr int ID_RELEASE_NOTES = 34207;

// Binds the commands' handlers on the frame. Messages and questions go to the application's prompt
// and programs start through its starter (the toolkit's boxes and the system's start without one).
void BindApplicationCommands(CMainFrame& frame);

} // namespace ApplicationCommands
