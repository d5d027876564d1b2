// What every Copy and Cut of the windows puts on the clipboard, and how a window says it could not.
#pragma once

#include <string>

class wxBitmap;
class wxDataObject;

namespace Davo {

// Puts the data on the clipboard, which owns it from then on (it is deleted when it cannot be put
// there). False, with the reason in error, when the clipboard is in use (another Copy or Paste is
// under way) or cannot be opened, or does not take the data.
bool PutOnClipboard(wxDataObject* data, std::string& error);
// Puts the bitmap on the clipboard as the image other programs paste. The clipboard offers it as
// PNG, which the toolkit encodes through its PNG handler: the handler is added when the toolkit has
// none. False, with the reason in error, when the bitmap cannot be encoded or put there.
bool PutImageOnClipboard(const wxBitmap& bitmap, std::string& error);
// The steps of a put at which the system's clipboard can refuse (another program holds it open, or
// it does not take the data). A test makes every later put refuse at one of them, as the clipboard
// would there, to see what a window does then; NONE lets every put through again.
enum class EClipboardStep { NONE, OPEN, SET_DATA };
void RefuseClipboardStepForTests(EClipboardStep step);
// Tells the user, through the program's prompt, that a command named `what` ("Copy", "Cut") put
// nothing on the clipboard, and why.
void ShowClipboardFailure(const std::string& what, const std::string& error);

} // namespace Davo
