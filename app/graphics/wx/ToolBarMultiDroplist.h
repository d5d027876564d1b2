// CToolBarMultiDroplistEx and CPileToolBarMultiDroplist: the chart frame's bar of drop-lists: per list a caption, a choice and its buttons, each sending its command to the frame.
#pragma once

#include "app/graphics/core/ToolBarMultiDroplist.h"
#include "app/ui/WrappingBar.h"

#include <wx/font.h>

#include <vector>

class wxChoice;

// The controls have window ids of their own (the toolkit takes none from 32767 up); each sends its
// command id (kCommandIds) to the parent frame, a choice as wxEVT_CHOICE, a button as wxEVT_BUTTON.
// The bar is hidden until it is docked. Each list is as wide as its longest entry, no narrower than
// the width Initialise is given times its factor; a caption, its list and its buttons stay together,
// wrapping into further rows where the frame is too narrow for one.
class CToolBarMultiDroplistEx : public CWrappingBar, public CToolBarMultiDroplist
{
public:
    explicit CToolBarMultiDroplistEx(wxWindow* parent);

    bool Initialise(const std::vector<SButtonSetSettings>& declarations, double width) override;
    void SetDroplistContents(CSelections selections, const CContents& contents) override;
    void GetSelections(CSelections& selections) const override;
    void SetSelections(CSelections selections) override;
    void OnPlus(int droplist) override;
    void OnMinus(int droplist) override;
    void Resize(int width, int height) override;
    void ResetSelections() override;
    void Dock() override;

    wxChoice* GetChoice(int droplist) const { return m_Choices.at(droplist); }

private:
    void Send(wxEventType type, int id);

    std::vector<wxChoice*> m_Choices;
    std::vector<int> m_SmallestWidths; // pixels, per list
    CSelections m_Selections;
};

// The bar in the system's small GUI font (8 points).
class CPileToolBarMultiDroplist : public CToolBarMultiDroplistEx
{
public:
    using CToolBarMultiDroplistEx::CToolBarMultiDroplistEx;

    bool Initialise(const std::vector<SButtonSetSettings>& declarations, double width) override;

private:
    wxFont m_Font;
};
