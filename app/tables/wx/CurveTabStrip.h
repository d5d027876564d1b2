// Tarko::CCurveTabStrip: the row of curve tabs above a curve editor: one tab per text, one selected, clicks and right clicks by the tab hit.
#pragma once

#include <wx/window.h>

#include <functional>
#include <string>
#include <vector>

namespace Tarko {

// Draws its tabs left to right, each as wide as its text; the selected one is raised and white. A
// left click on a tab selects it and reports it; a right click reports the tab under the mouse
// without selecting it. Clicks beside the tabs report nothing.
class CCurveTabStrip : public wxWindow
{
public:
    using TabHandler = std::function<void(int tab)>;

    explicit CCurveTabStrip(wxWindow* parent);

    void SetTabs(const std::vector<std::string>& texts, int selected);
    const std::vector<std::string>& GetTexts() const { return m_Texts; }
    int GetSelection() const { return m_nSelected; }
    void SetClickHandler(TabHandler handler) { m_OnClick = std::move(handler); }
    void SetRightClickHandler(TabHandler handler) { m_OnRightClick = std::move(handler); }

    // The tab at a point of the strip, -1 for none.
    int HitTest(const wxPoint& point) const;
    // A tab's rectangle in the strip.
    wxRect GetTabRect(int tab) const;

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    // The tabs' rectangles, measured with the strip's font.
    void Measure();

    std::vector<std::string> m_Texts;
    std::vector<wxRect> m_Rects;
    int m_nSelected = -1;
    TabHandler m_OnClick;
    TabHandler m_OnRightClick;
};

} // namespace Tarko
