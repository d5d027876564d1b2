// CGridOutputView: the "Grid Output" window: the tables of a report window one after another in a read-only grid.
#pragma once

#include "app/ui/PileDocHolder.h"

#include "framework/QvtDocument.h"

#include <functional>

class CReportView;
class wxGrid;

// Rows from the top: each heading and paragraph as a row of one cell, each table's rows with their
// cells in their columns (a cell spanning columns covers them), header cells bold, and a blank row
// after each table. The grid is rebuilt from the report window it points at by RecreateOutputView.
class CGridOutputView : public Tarko::CRichTextView
{
public:
    bool OnCreate(wxDocument* document, long flags) override;
    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;
    void OnChangeFilename() override;
    bool OnClose(bool deleteWindow) override;

    // The report window whose report the grid shows; null for none (an empty grid).
    void SetSource(CReportView* source) { m_pSource = source; }
    CReportView* GetSource() const { return m_pSource; }
    void RecreateOutputView() override;

    wxGrid* GetGrid() const { return m_pGrid; }

    // Fills a grid with a report's blocks as described above.
    static void FillGrid(wxGrid& grid, const Tarko::CQvtDocument& report);

    // Called before each new view of this kind is made; a test throws from it to see a failed opening.
    static void SetMakeHook(std::function<void()> hook);

private:
    CReportView* m_pSource = nullptr;
    wxGrid* m_pGrid = nullptr;
};

// The view of the "Grid Output" template row.
wxView* MakeGridOutputView();
