// CPileViewMultiDroplistChart: a graph whose frame's drop-lists choose what it shows; it declares the lists, fills them and accepts or refuses their selections.
#pragma once

#include "app/graphics/core/GrGraphView.h"
#include "app/graphics/core/ToolBarMultiDroplist.h"

#include <memory>
#include <string>
#include <vector>

class CPileFrameMultiDroplist;

class CPileViewMultiDroplistChart : public Tarko::CGrGraphView
{
public:
    using SButtonSetSettings = CToolBarMultiDroplist::SButtonSetSettings;
    using CSelections = CToolBarMultiDroplist::CSelections;
    using CContents = CToolBarMultiDroplist::CContents;

    CPileViewMultiDroplistChart();
    ~CPileViewMultiDroplistChart() override;

    // The view's current selections, one per drop-list, into the list.
    virtual void GetDroplistSelections(CSelections& selections) = 0;
    // One declaration per drop-list, appended.
    virtual void GetDroplistTitles(std::vector<SButtonSetSettings>& titles) = 0;
    // Reads the requested selections and may correct them, appends each list's item texts, shows
    // the selections; false refuses them.
    virtual bool GetDroplistContents(CSelections& selections, CContents& contents) = 0;
    // The action button of drop-list button - 1 (button 1 to 7) was pressed.
    virtual void OnDroplistAction(int button);

    // The frame whose drop-lists the view fills, while both live; null outside one.
    CPileFrameMultiDroplist* GetParentFrame() const { return m_pParentFrame; }

    std::string m_sGraphTitle;
    std::string m_sChartName;

private:
    friend class CPileFrameMultiDroplist;

    std::unique_ptr<Tarko::Data::CGraphData> m_pOwnedData;
    std::unique_ptr<Tarko::Data::CGraphStyle> m_pOwnedStyle;
    CPileFrameMultiDroplist* m_pParentFrame = nullptr;
};
