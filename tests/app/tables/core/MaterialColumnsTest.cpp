// The materials tables' columns against their members' storage: the unit each column shows and names.
#include "app/tables/core/MaterialColumns.h"

#include "app/tables/core/TableDrainedMaterial.h"
#include "app/tables/core/TableUnDrainedMaterial.h"
#include "framework/BaseUnits.h"
#include "tests/app/tables/core/MaterialTableFixture.h"
#include "tests/common/UnitsApart.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Tarko::Data::CBaseUnits;

// A table with its columns and its unit row reachable.
template <class Table>
class CExposedTable : public Table
{
public:
    using Table::Table;
    using Table::kUnitRow;
    using Table::m_Columns;
};

template <class Table>
class MaterialColumnsTest : public PileTest::CMaterialTableFixture<CExposedTable<Table>>
{
};

using MaterialTables = ::testing::Types<CTableUnDrainedMaterial, CTableDrainedMaterial>;
TYPED_TEST_SUITE(MaterialColumnsTest, MaterialTables);

// Each dimension of the catalogue at a unit no earlier dimension has taken (the last one free), so
// that dimensions sharing units (stress and unit resistance, say) name different units and a
// column naming another dimension's unit shows up.
TYPED_TEST(MaterialColumnsTest, EveryColumnNamesTheUnitOfItsMembersDimensionAndNoOther)
{
    PileTest::CCapacityModelBuilder builder;
    builder.CodeBased(AnalysisOptions::EC7)
        .Undrained("Clay", 40e3f, 80e3f)
        .Drained("Sand", 32.0f)
        .Profile("BH")
        .Layer(0.0f, "Clay")
        .Layer(2.0f, "Sand");
    this->Load(builder);
    const Tarko::Data::CUnit units = PileTest::UnitsApart();
    this->Model().SetUnits(units);
    this->m_Document.TakeModelUnits();
    auto& table = this->OpenTable();

    const int unitRow = table.kUnitRow;
    for (int field = 2; field <= table.m_Columns.FieldCount(); ++field) {
        SCOPED_TRACE("field " + std::to_string(field));
        const Tarko::Dimension dimension = table.m_Columns.FieldDimension(field);
        const std::string header = table.GetCellValue(unitRow, field);
        if (CBaseUnits::NumUnits(dimension) > 0) {
            EXPECT_EQ(header, units.Label(dimension, true, false));
        }
        for (const Tarko::Dimension other : CBaseUnits::Dimensions()) {
            if (units.Label(other, true, false) != units.Label(dimension, true, false)) {
                EXPECT_NE(header, units.Label(other, true, false)) << "the unit of dimension " << other;
            }
        }
    }
}

} // namespace
