// Test helper: the pixels of a part of the X screen, as the display shows them.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <string>

namespace WindowTest {

// The rectangle of the screen (clipped to it) as the X server shows it, every window in it
// included; an invalid image when the display cannot be read. display: the display's name (":N"),
// "" for the test's own.
wxImage CaptureScreen(const wxRect& rect, const std::string& display = "");

// The folder the window tests write their screenshots and files to (<build tree>/screenshots). It
// is compiled in one file of each binary, so that the build folder's name reaches no other object
// and a clone in another folder finds them in the compiler cache.
std::string ScreenshotFolder();

} // namespace WindowTest
