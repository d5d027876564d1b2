// CPileDimGridTables: the dimensions page's two grids made of the tables' cross-section grids over the pile properties sheet's working sections.
#pragma once

#include "app/dialogs/core/PileDimGrids.h"

#include <array>
#include <memory>

class CPileGeometry;

namespace Tarko {
class CTableView;
}

// Made by the program for each sheet (MakeDimGrids). The tables belong to it until the window
// that shows one takes it (TakeTable): a grid window owns its table, and the table never reaches
// back into the sheet after the sheet's run, while its window may live a little longer.
class CPileDimGridTables : public IPileDimGrids
{
public:
    explicit CPileDimGridTables(CPileGeometry& sheet);
    ~CPileDimGridTables() override;

    void Rebuild(GRID grid) override;
    bool SaveCurrentRecord(GRID grid) override;
    int GetTotalRecs(GRID grid) const override;

    Tarko::CTableView& Table(GRID grid) const { return *m_Tables.at(grid); }
    // The grid's table for the window that shows it; null when it was taken already.
    std::unique_ptr<Tarko::CTableView> TakeTable(GRID grid);

private:
    std::array<std::unique_ptr<Tarko::CTableView>, 2> m_Owned;
    std::array<Tarko::CTableView*, 2> m_Tables{};
};

namespace Davo::PileProperties {

// The grids of a sheet, for CPileGeometry's factory.
std::unique_ptr<IPileDimGrids> MakeDimGrids(CPileGeometry& sheet);

} // namespace Davo::PileProperties
