// CToolBarMultiDroplist: the operations of a bar of drop-lists, each with a caption and optional plus, minus and action buttons, and the command ids its controls send.
#pragma once

#include "app/ui/core/CommandIds.h"

#include <array>
#include <string>
#include <vector>

class CToolBarMultiDroplist
{
public:
    // One drop-list's declaration.
    struct SButtonSetSettings
    {
        std::string m_sCaption;
        int m_nWidthFactor = 1;   // the list is at least this many times the bar's width (pixels) wide
        bool m_bPlusMinus = true; // "+" and "-" buttons after the list
        bool m_bAction = false;   // an action button after the list
    };
    using CSelections = std::vector<int>;                    // per drop-list, the selected item (0-based)
    using CContents = std::vector<std::vector<std::string>>; // per drop-list, its item texts

    // The commands each drop-list's controls send: selection changed, plus, minus, action.
    struct SCommandIds
    {
        int m_nSelect, m_nPlus, m_nMinus, m_nAction;
    };
    static constexpr std::array<SCommandIds, 7> kCommandIds = [] {
        using namespace Davo::Commands;
        return std::array<SCommandIds, 7>{
            {{ID_DROPLIST1_SELECT, ID_DROPLIST1_PLUS, ID_DROPLIST1_MINUS, ID_DROPLIST1_ACTION},
             {ID_DROPLIST2_SELECT, ID_DROPLIST2_PLUS, ID_DROPLIST2_MINUS, ID_DROPLIST2_ACTION},
             {ID_DROPLIST3_SELECT, ID_DROPLIST3_PLUS, ID_DROPLIST3_MINUS, ID_DROPLIST3_ACTION},
             {ID_DROPLIST4_SELECT, ID_DROPLIST4_PLUS, ID_DROPLIST4_MINUS, ID_DROPLIST4_ACTION},
             {ID_DROPLIST5_SELECT, ID_DROPLIST5_PLUS, ID_DROPLIST5_MINUS, ID_DROPLIST5_ACTION},
             {ID_DROPLIST6_SELECT, ID_DROPLIST6_PLUS, ID_DROPLIST6_MINUS, ID_DROPLIST6_ACTION},
             {ID_DROPLIST7_SELECT, ID_DROPLIST7_PLUS, ID_DROPLIST7_MINUS, ID_DROPLIST7_ACTION}}};
    }();

    virtual ~CToolBarMultiDroplist() = default;

    // Makes the drop-lists; width in pixels. False when the bar cannot hold them.
    virtual bool Initialise(const std::vector<SButtonSetSettings>& declarations, double width) = 0;
    // Fills the lists (fewer content lists than drop-lists leave the rest empty) and selects.
    virtual void SetDroplistContents(CSelections selections, const CContents& contents) = 0;
    virtual void GetSelections(CSelections& selections) const = 0;
    virtual void SetSelections(CSelections selections) = 0;
    // One item on or back in drop-list k; none past either end.
    virtual void OnPlus(int droplist) = 0;
    virtual void OnMinus(int droplist) = 0;
    // Lays the bar out for its frame's new size (pixels).
    virtual void Resize(int width, int height) = 0;
    // Shows the last selections it was given again.
    virtual void ResetSelections() = 0;
    // Docks the bar in its frame, which shows it.
    virtual void Dock() = 0;
};
