// IPileDimGrids: the two cross-section grids of the pile properties sheet's dimensions page, as the page drives them.
#pragma once

// The grids edit the sheet's working cross sections themselves; the page only tells them when to
// show the sections again and asks them to save the row being edited. The program makes them
// (they belong to the tables), so the page knows them through this interface alone.
class IPileDimGrids
{
public:
    enum GRID { GRID_UNIFORM, GRID_STEPPED };

    virtual ~IPileDimGrids() = default;
    // The grid defined again for the section kind and shape, and loaded from the working sections
    // (nothing being edited is saved).
    virtual void Rebuild(GRID grid) = 0;
    // The row being edited, when it has unsaved edits, saved into its section; false when refused.
    virtual bool SaveCurrentRecord(GRID grid) = 0;
    // The rows of sections the grid shows.
    virtual int GetTotalRecs(GRID grid) const = 0;
};
