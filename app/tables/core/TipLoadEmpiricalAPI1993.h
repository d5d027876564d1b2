// CTipLoadEmpiricalAPI1993Frame, CTipLoadEmpiricalAPI1993View, CTipLoadEmpiricalAPI1993CoordinateTable: the viewer of the model's API tip-load curves: tabs, the plot of the first curve and its read-only grid.
#pragma once

#include "app/tables/core/CurveEditorFrame.h"
#include "app/tables/core/CurveEditorView.h"
#include "app/tables/core/CurveCoordinateTable.h"

#include <list>
#include <string>

class CPileData;

// The curves are CPileData::m_APITipLoadCurves; the id shown is m_iCurrentAPITipLoadCurve. A
// curve's x is z/D (Normalised) or z in metres (Absolute), y is Q/Qb. The viewer shows the first
// curve in ascending id order for its whole life and changes no curve: tabs answer no click, there
// is no "Add Curve", the plot takes no points and the grid no edits. The flag switch and the spins
// change the view only; nothing marks the document modified. An empty list shows no tab and no
// curve, and nothing is added to the model.
class CTipLoadEmpiricalAPI1993Frame : public Tarko::CCurveEditorFrame
{
public:
    static constexpr const char* kViewName = "API Tip load Curves";
    static constexpr float kAbsoluteXMax = 90.0f;
    static constexpr float kNormalisedXMax = 0.25f;
    static constexpr float kYMax = 1.0f;

    CTipLoadEmpiricalAPI1993Frame(CPileDoc& document, IShellPrompt& prompt);

    void FillCurveTabs() override;
    void SelectCurrentCurve() override;
    // The working curve put back, unsorted, over the API curve with the current id.
    void StoreWorkingCurve(bool sort) override;
    void AddCurve() override {}
    void CopyCurve() override {}
    void DeleteCurve() override {}
    void OnTabClick(int tab) override { (void)tab; }
    void RenameCurve(const std::string& name) override { (void)name; }
    bool OffersPageEdit() const override { return false; }
    // Switches the working curve's flag when it differs: the x range, its caption, the limits.
    void OnRadio(int id) override;
    // Removes nothing; the document's observers are refreshed.
    void OnClose() override;

    std::list<GeoPileCurve>& Curves() const;

private:
    // The radio pair, the x range and caption as the working curve's flag says; the x limit enabled.
    void ShowFlag();

    CPileData& m_PileData;
};

// The frame's range exactly (points outside it are drawn outside the plot square), the stored x
// without conversion; a click does nothing.
class CTipLoadEmpiricalAPI1993View : public Tarko::CCurveEditorView
{
public:
    static constexpr const char* kAbsoluteTitle = "Axial tip deflection, z ";
    static constexpr const char* kNormalisedTitle = "Normalised axial tip deflection, z/D";
    static constexpr const char* kYTitle = "Normalised tip stress, Q/Qb ";

    explicit CTipLoadEmpiricalAPI1993View(CTipLoadEmpiricalAPI1993Frame& frame);

    // "<document title> : API Tip load Curves", then the tabs and the first curve.
    void OnInitialUpdate() override;
    void OnUpdate(long hint) override;
    void Draw(IPainter& painter) override;
    bool HasCurrentCurve() const override;
    std::string XReadout() const override;

    void DrawAxes(IPainter& painter);
    void DrawCurve(IPainter& painter) const;

private:
    void SetTitle();

    CTipLoadEmpiricalAPI1993Frame& m_Frame;
};

// Record n is point n - 1 of the working curve, every cell read-only; no record is added, inserted
// or deleted.
class CTipLoadEmpiricalAPI1993CoordinateTable : public Tarko::CCurveCoordinateTable
{
public:
    CTipLoadEmpiricalAPI1993CoordinateTable(CPileDoc& document, IShellPrompt& prompt,
                                            CTipLoadEmpiricalAPI1993Frame& frame);

protected:
    void DefineTable() override;
    void LoadRecord(int rec) override;
    void SaveRecord(int rec) override { (void)rec; }
    int MoveRecords(int type, int first, int last, int count) override;

private:
    CTipLoadEmpiricalAPI1993Frame* m_pFrame;
    CPileDoc* m_pDoc;
};
