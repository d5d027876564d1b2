// Tarko::CCurveEditorFrame: the display-free frame of the point-wise curve editors: curve tabs, axis bar, plot limits and their spins, the working curve, the page-edit answers and the explorer's entry.
#pragma once

#include "app/document/DocumentObserver.h"
#include "app/tables/core/PageEditResult.h"
#include "engine/model/GeoPileCurve.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class CPileDoc;
class IShellPrompt;
struct CurveIdRange;

namespace Tarko {

// What the frame asks of the window that shows it. A frame without a window (a test) changes its
// state only.
class ICurveEditorWindow
{
public:
    virtual ~ICurveEditorWindow() = default;
    // The tab texts or the selected tab changed.
    virtual void ShowTabs() = 0;
    // A text, enabled state or the checked radio button of the axis bar changed.
    virtual void ShowAxisBar() = 0;
    virtual void RedrawPlot() = 0;
    virtual void RegenerateGrid() = 0;
};

// The frame of one curve editor (Nq-phi, user t-z, user tip-load, API tip-load): a tab per curve
// and a last tab "Add Curve" above, the axis bar below (mouse read-outs, the x and y limits with
// their spins, a radio pair), the plot and the coordinate grid between. The editor keeps a copy of
// the current curve, the working curve, and writes it into the model after each edit; each editor
// derives from this frame and says how its model list is read and written.
//
// The frame works on one document, its view's, from creation to close. Every model change goes
// through CommitModelChange with the frame's hint.
class CCurveEditorFrame
{
public:
    // The controls of the axis bar, by their ids.
    enum AXIS_BAR_CONTROL {
        X_LABEL = 1404,
        X_READOUT = 1117,
        Y_LABEL = 1405,
        Y_READOUT = 1120,
        GRID_LABEL = 1467,
        X_MAX_LABEL = 1465,
        X_LIMIT = 1076,
        X_SPIN = 1078,
        Y_MAX_LABEL = 1466,
        Y_LIMIT = 1080,
        Y_SPIN = 1083,
        RADIO_LABEL = 1407,
        RADIO_FIRST = 1086,
        RADIO_SECOND = 1088,
    };
    // Left to right, as the bar shows them.
    static constexpr AXIS_BAR_CONTROL kAxisBarControls[] = {
        X_LABEL, X_READOUT,   Y_LABEL, Y_READOUT, GRID_LABEL,  X_MAX_LABEL, X_LIMIT,
        X_SPIN,  Y_MAX_LABEL, Y_LIMIT, Y_SPIN,    RADIO_LABEL, RADIO_FIRST, RADIO_SECOND};

    struct CAxisBarControl
    {
        std::string m_sText;
        bool m_bEnabled = true;
    };

    static constexpr const char* kAddCurveTab = "Add Curve";
    static constexpr const char* kCopyPrefix = "Copy of ";
    static constexpr const char* kCurveInUseMessage =
        "This curve is used by the following material: %s,\nand cannot be deleted.";

    // hint: the DocumentUpdateHint of the editor's curves. The captions "Grid:", "X max" and
    // "Y max" are the same in every editor.
    CCurveEditorFrame(CPileDoc& document, IShellPrompt& prompt, long hint);
    virtual ~CCurveEditorFrame() = default;
    CCurveEditorFrame(const CCurveEditorFrame&) = delete;
    CCurveEditorFrame& operator=(const CCurveEditorFrame&) = delete;

    // ---- The spin rules (d: the proposed change of the spin's position; up is -1 and raises) ----

    // Whole tens from 10 to 100, wrapping at both ends: n = trunc(value / 10) - d gives 10n for
    // 1 <= n <= 10, 100 below, 10 above.
    static float SpinTens(float value, int d);
    // Tenths from 0.1 to 1.0, wrapping at both ends; a value within 1e-4 of an end counts as it.
    static float SpinTenths(float value, int d);
    // Whole hundreds from 100 to 1000, wrapping at both ends: n = trunc((value + 0.5) / 100) - d
    // gives 100n for 1 <= n <= 10, 1000 below, 100 above.
    static float SpinHundreds(float value, int d);

    // ---- What each editor fills in ----

    // Rebuilds the tabs: one per curve in ascending id order (m_CurveIds), then "Add Curve"; a
    // model without curves gets a first one.
    virtual void FillCurveTabs() = 0;
    // Loads the curve of tab m_nCurrentTab into the working curve, makes it current and selects its
    // tab.
    virtual void SelectCurrentCurve() = 0;
    // Writes the working curve over the model curve with the current id (sorted on x first when
    // sort is set); nothing when no curve has that id.
    virtual void StoreWorkingCurve(bool sort) = 0;
    // A new empty curve, appended and current.
    virtual void AddCurve() = 0;
    // The working curve appended under a new id as "Copy of <name>", then shown in the last tab.
    virtual void CopyCurve() = 0;
    // Removes the current curve unless a material uses it.
    virtual void DeleteCurve() = 0;
    // The spins of the x and y limits: x in tens on an absolute working curve, else in tenths; y
    // in tenths. Neither marks the document modified.
    virtual void OnXSpin(int d);
    virtual void OnYSpin(int d);
    // One of the radio buttons (RADIO_FIRST or RADIO_SECOND) was clicked.
    virtual void OnRadio(int id) = 0;
    // The window is closing.
    virtual void OnClose() {}
    // Whether a right click on a tab opens the page-edit dialog (a viewer's tabs offer none).
    virtual bool OffersPageEdit() const { return true; }

    // ---- Operations common to the editors ----

    // A click on a tab: the tab becomes current (after "Add Curve" a new curve), its curve is
    // loaded, the plot and grid renewed; the document marked modified and refreshed.
    virtual void OnTabClick(int tab);
    // The page-edit dialog's answer for the current curve: OK or Apply renames it when the title
    // differs from its name (exactly); Copy copies it, Delete deletes it; Undo and Cancel nothing.
    void OnPageEditResult(const CPageEditResult& result);
    // The working curve takes the name, is stored, and the current tab shows it.
    virtual void RenameCurve(const std::string& name);
    // The explorer's entry: the tab of the curve with the reference becomes current, its curve is
    // loaded, the plot redrawn and the grid regenerated. False (nothing changed) for a reference
    // the frame does not hold.
    bool SelectCurve(int reference);

    // ---- The tab strip ----

    const std::vector<std::string>& GetTabTexts() const { return m_TabTexts; }
    int GetSelectedTab() const { return m_nSelectedTab; }
    // The number of curve tabs (all but "Add Curve").
    int GetCurveCount() const { return static_cast<int>(m_CurveIds.size()); }

    // ---- The axis bar ----

    const CAxisBarControl& GetAxisBarControl(int id) const;
    int GetCheckedRadio() const { return m_nCheckedRadio; }
    // The mouse read-outs' texts (empty when the mouse left the plot).
    void ShowReadouts(const std::string& x, const std::string& y);

    // ---- The window and the refreshes ----

    void SetWindow(ICurveEditorWindow* window) { m_pWindow = window; }
    // The plot view, named as the sender of the frame's changes.
    void SetPlotSender(const IDocumentObserver* sender) { m_pPlotSender = sender; }
    const IDocumentObserver* GetPlotSender() const { return m_pPlotSender; }
    long GetHint() const { return m_nHint; }
    IShellPrompt& GetPrompt() const { return m_Prompt; }
    void RedrawPlot();
    void RegenerateGrid();
    // The document marked modified and its observers refreshed with the frame's hint (none when
    // refresh is false), the sender skipped among the views.
    void CommitChange(const IDocumentObserver* sender, bool refresh = true);

    // The x limit (when x) and the y limit (when y) written into their texts by the editor's
    // formats, then the plot redrawn.
    void ShowAxisLimits(bool x, bool y);

    // The current tab and the one before the last tab click.
    int m_nCurrentTab = 0;
    int m_nPreviousTab = 0;
    // The plot's range in displayed units.
    float m_fXMin = 0.0f;
    float m_fXMax = 0.0f;
    float m_fYMin = 0.0f;
    float m_fYMax = 0.0f;
    GeoPileCurve m_WorkingCurve;
    std::vector<int> m_CurveIds; // the curve ids in tab order, ascending
    CPileDoc* m_pDoc;
    std::string m_strFrameTitle; // the window text, set by the view

protected:
    // The formats of the limit texts: x "%3.0f" for an absolute working curve, else "%3.3f";
    // y "%3.3f".
    virtual const char* XLimitFormat() const;
    virtual const char* YLimitFormat() const;
    // The working curve appended to the model's list (sorted on x), keeping every material on its
    // curve.
    virtual void AppendWorkingCurve() {}
    // AddCurve of an editor whose model issues ids: an empty working curve under the next id of
    // ids (the first is 1), named by nameFormat with the id, appended and current; the change
    // committed.
    void AddNamedCurve(CurveIdRange& ids, const char* nameFormat);
    // CopyCurve of such an editor: the working curve appended under the next id as "Copy of
    // <name>", the tabs filled again and the last one selected, the plot and grid renewed.
    void CopyWorkingCurve(CurveIdRange& ids);
    // The caption before the radio pair and the pair's own.
    void SetRadioCaptions(const char* label, const char* first, const char* second);

    void DeleteAllTabs();
    void InsertTab(const std::string& text);
    void SetTabText(int tab, const std::string& text);
    void SelectTab(int tab);

    void SetAxisBarText(int id, const std::string& text);
    void EnableAxisBarControl(int id, bool enabled);
    void CheckRadio(int id);

private:
    void ShowTabs();
    void ShowAxisBar();

    IShellPrompt& m_Prompt;
    long m_nHint;
    ICurveEditorWindow* m_pWindow = nullptr;
    const IDocumentObserver* m_pPlotSender = nullptr;
    std::vector<std::string> m_TabTexts;
    int m_nSelectedTab = -1;
    std::map<int, CAxisBarControl> m_AxisBar;
    int m_nCheckedRadio = RADIO_FIRST;
};

} // namespace Tarko
