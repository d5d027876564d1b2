// Tarko::CSpinArrows: a pair of arrows, up over down, that steps a value the window beside it shows.
#pragma once

#include <wx/window.h>

#include <functional>

namespace Tarko {

// Drawn by itself rather than by the toolkit's spin button, whose themed icons a desktop may lack.
// A click on the upper half reports d = -1 (up), on the lower half d = +1 (down): d is the change
// of a spin position that counts downward, as the editors' spin rules take it. A disabled pair
// reports nothing.
class CSpinArrows : public wxWindow
{
public:
    using StepHandler = std::function<void(int d)>;

    CSpinArrows(wxWindow* parent, wxWindowID id);
    void SetStepHandler(StepHandler handler) { m_OnStep = std::move(handler); }

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    StepHandler m_OnStep;
};

} // namespace Tarko
