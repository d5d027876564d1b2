// CToolBarMultiDroplist: the operations of a bar of drop-lists, each with a caption and optional plus, minus and action buttons, and the command ids its controls send.
#pragma once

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
        int m_nWidthFactor = 1;   // the list is this many times the bar's width (pixels) wide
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
    static constexpr std::array<SCommandIds, 7> kCommandIds{{{34013, 34017, 34021, 34029},
                                                             {34014, 34018, 34022, 34030},
                                                             {34015, 34019, 34023, 34031},
                                                             {34016, 34020, 34024, 34032},
                                                             {34026, 34027, 34028, 34033},
                                                             {33007, 33008, 33009, 33010},
                                                             {33012, 33013, 33014, 33015}}};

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
