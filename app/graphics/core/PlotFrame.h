// CPlotFrame: the graphics window's selector bar of five lists, filled once from the model, each choice passed on to the graphics view.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

class CGraphicsView;
class CPileDoc;

// What the graphics view draws for the current stage: the soil profile, cross-section, pile length,
// settlement increment and cyclic sub-stage, chosen by position in the bar's lists. The lists are
// filled when the window is made and again whenever the model changes what they hold (FollowModel):
// the results, the stage, the pile, the soil profiles or the units; a choice the model no longer
// holds draws nothing. Lengths are shown in the document's unit. Lists without real entries hold
// one placeholder.
class CPlotFrame
{
public:
    // The bar's lists, left to right.
    enum SELECTOR { SOIL_PROFILE, CROSS_SECTION, LENGTH, INCREMENT, SUB_STAGE, SELECTOR_COUNT };
    // The lists' control ids and labels, in SELECTOR order.
    static constexpr std::array<int, SELECTOR_COUNT> kSelectorIds{1538, 1540, 1542, 1129, 1544};
    static constexpr std::array<const char*, SELECTOR_COUNT> kSelectorLabels{"Soil Profile", "Cross Section", "Length",
                                                                             "Increment", "Sub-Stage Result"};

    // The five lists, each with its entries, a selected position and an enabled state.
    class ISelectorBar
    {
    public:
        virtual ~ISelectorBar() = default;
        // Replaces the list's entries; none is selected then.
        virtual void SetEntries(SELECTOR list, const std::vector<std::string>& entries) = 0;
        // A position outside the entries selects none.
        virtual void Select(SELECTOR list, int position) = 0;
        // The selected position, -1 for none.
        virtual int GetSelection(SELECTOR list) const = 0;
        virtual void EnableList(SELECTOR list, bool enable) = 0;
    };

    // The bar outlives the frame; the document may be null until the window learns it.
    CPlotFrame(ISelectorBar& bar, CPileDoc* doc);

    // Fills every list from the document's model and selects its first entry; the lists of the
    // results are enabled as the results and the analysis options allow. Without a document the
    // lists stay empty.
    void PopulateSelectors();
    // After a change of what the lists hold: fills the lists again, keeps each selection that
    // the new list still holds (else its first entry) and passes every selection to the view.
    void FollowModel();
    // The list's selected position becomes the view's choice (the soil profile's also chooses its
    // groundwater profile). True when the view must repaint; false without a view or a selection.
    bool OnSelectionChanged(SELECTOR list);

    void SetDocument(CPileDoc* doc) { m_pDoc = doc; }
    CPileDoc* GetDocument() const { return m_pDoc; }
    void SetView(CGraphicsView* view) { m_pView = view; }
    CGraphicsView* GetView() const { return m_pView; }
    // The window's text, as the view last gave it.
    void SetTitleText(std::string title) { m_sTitle = std::move(title); }
    const std::string& GetTitleText() const { return m_sTitle; }

private:
    ISelectorBar& m_Bar;
    CPileDoc* m_pDoc;
    CGraphicsView* m_pView = nullptr;
    std::string m_sTitle;
};
