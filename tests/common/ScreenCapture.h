// Test helper: the pixels of a part of the X screen, as the display shows them.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

namespace WindowTest {

// The rectangle of the screen (clipped to it) as the X server shows it, every window in it
// included; an invalid image when the display cannot be read.
wxImage CaptureScreen(const wxRect& rect);

} // namespace WindowTest
