// Reads the screen through Xlib: the toolkit's screen context does not read it back under GTK 3.
#include "tests/common/ScreenCapture.h"
#include "tests/common/TestPaths.h"

// Xlib's macros (None, Bool, Status...) stay inside this file.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace WindowTest {

wxImage CaptureScreen(const wxRect& wanted, const std::string& name)
{
    Display* display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
    if (display == nullptr)
        return wxImage();
    const int screen = DefaultScreen(display);
    const wxRect rect = wanted.Intersect(wxRect(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)));
    wxImage image;
    XImage* pixels = rect.IsEmpty() ? nullptr
                                    : XGetImage(display, RootWindow(display, screen), rect.x, rect.y,
                                                static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height),
                                                AllPlanes, ZPixmap);
    if (pixels != nullptr) {
        // The channels as the visual lays them out (8 bits each on the test displays).
        auto channel = [](unsigned long pixel, unsigned long mask) {
            int shift = 0;
            while (mask != 0 && (mask & 1UL) == 0) {
                mask >>= 1;
                ++shift;
            }
            return static_cast<unsigned char>(((pixel >> shift) & mask) * 255 / (mask ? mask : 1));
        };
        image.Create(rect.width, rect.height, false);
        for (int y = 0; y < rect.height; ++y) {
            for (int x = 0; x < rect.width; ++x) {
                const unsigned long pixel = XGetPixel(pixels, x, y);
                image.SetRGB(x, y, channel(pixel, pixels->red_mask), channel(pixel, pixels->green_mask),
                             channel(pixel, pixels->blue_mask));
            }
        }
        XDestroyImage(pixels);
    }
    XCloseDisplay(display);
    return image;
}

std::string ScreenshotFolder() { return PileTest::ScreenshotsDir(); }

} // namespace WindowTest
