// Tarko::CCurveCoordinateTable: the grid of a curve editor: a record per point of the frame's working curve, points saved after the results question and the point rows erased, appended and inserted.
#pragma once

#include "app/tables/core/TableView.h"
#include "framework/GeoCurve.h"

#include <string>

namespace Tarko {

class CCurveEditorFrame;

// Record n is point n - 1 of the frame's working curve. A saved point is stored with the curve
// sorted on x, and the grid shows the stored order; rows inserted or appended hold points not yet
// typed in until they are saved. Every change asks to delete the results first, then marks the
// document modified and refreshes its other windows with the frame's hint.
class CCurveCoordinateTable : public CTableView
{
public:
    CCurveCoordinateTable(CPileDoc& document, IShellPrompt& prompt, CCurveEditorFrame& frame);

    // Every pasted row's point goes into the working curve, which is then stored once, sorted on x.
    bool OnEditPaste(const std::string& text) override;

protected:
    using Point = Data::GeoCurve::Point;

    // The point of record rec, or null for a record that is not a point.
    Point* RecordPoint(int rec) const;
    // The record's fields into its point (the default: x and y as the cells keep them, stored).
    virtual void ReadPoint(int rec, Point& point) const;

    void SaveRecord(int rec) override;
    int MoveRecords(int type, int first, int last, int count) override;
    int IsRecordBlank(int rec) override;

private:
    CCurveEditorFrame* m_pCurveFrame;
};

} // namespace Tarko
