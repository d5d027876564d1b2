// CPileFrameMultiDroplist: the chart frame's drop-lists kept in step with its chart view: filled once from the view, every change offered to it, refusals undone.
#pragma once

#include "app/graphics/core/ToolBarMultiDroplist.h"

#include <string>
#include <utility>

namespace Tarko {
class CGrGraphView;
}
class CPileViewMultiDroplistChart;

class CPileFrameMultiDroplist
{
public:
    using CSelections = CToolBarMultiDroplist::CSelections;

    explicit CPileFrameMultiDroplist(CToolBarMultiDroplist& bar);
    ~CPileFrameMultiDroplist();
    CPileFrameMultiDroplist(const CPileFrameMultiDroplist&) = delete;
    CPileFrameMultiDroplist& operator=(const CPileFrameMultiDroplist&) = delete;

    // The frame's one view; a chart learns its frame from this. Null: none.
    void SetActiveView(Tarko::CGrGraphView* view);

    // Stores the title; when the view is a chart that accepts its own selections, the bar gets
    // its declarations, width, contents and selections and is docked.
    void InitialiseDroplists(const std::string& title, double width);
    // A command of the bar (kCommandIds); false for any other id, which does nothing.
    bool OnDroplistChanged(int id);
    // Offers the selections to the chart; accepted ones are stored and shown with their contents,
    // else the bar shows the stored ones again.
    void ApplyDroplistSelections(CSelections selections);
    // The frame's new client size (pixels); zero in either leaves the bar as it is.
    void OnSize(int width, int height);

    const std::string& GetFrameTitle() const { return m_sTitle; }
    // The window's text anew, as when the document is renamed.
    void SetFrameTitle(std::string title) { m_sTitle = std::move(title); }
    const CSelections& GetSelections() const { return m_Selections; }

private:
    CToolBarMultiDroplist& m_Bar;
    // The view when it is a chart; only a chart tells its frame when it goes.
    CPileViewMultiDroplistChart* m_pChart = nullptr;
    CSelections m_Selections;
    std::string m_sTitle;
};
