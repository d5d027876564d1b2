// The records form without a table: records written with their fields' units, fitted to a table's fields in other units or refused, numbers read in a field's unit.
#include "app/tables/core/TableRecords.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Tarko::CFieldUnit;
using Tarko::CRecordCell;
using Tarko::CTableField;
using Tarko::CTableRecords;

Tarko::Data::CUnit Units(int force, int length)
{
    Tarko::Data::CUnit units;
    EXPECT_TRUE(units.SetCurSel(Tarko::DIMENSION_FORCE, force));
    EXPECT_TRUE(units.SetCurSel(Tarko::DIMENSION_LENGTH, length));
    return units;
}

CTableField Field(CTableField::KIND kind, CFieldUnit unit = {}, std::vector<std::string> options = {})
{
    CTableField field;
    field.m_eKind = kind;
    field.m_Unit = std::move(unit);
    field.m_Options = std::move(options);
    return field;
}

// A load table's fields in a unit set: a name, a force (double), a level (float, above the datum
// when `elevation`), a list whose first and third texts are the same, a check box.
std::vector<CTableField> LoadFields(const Tarko::Data::CUnit& units, bool elevation = false)
{
    return {Field(CTableField::STRING), Field(CTableField::DOUBLE, CFieldUnit::Of(units, Tarko::DIMENSION_FORCE)),
            Field(CTableField::FLOAT, CFieldUnit::Of(units, Tarko::DIMENSION_LENGTH, elevation ? "OD" : "")),
            Field(CTableField::COMBO, {}, {"Sand", "Clay", "Sand"}), Field(CTableField::BOOL, {}, {"No", "Yes"})};
}

CRecordCell Text(const std::string& text) { return {text, 0.0, 0.0, true}; }
CRecordCell Stored(double stored, double factor) { return {"shown", stored * factor, stored, true}; }
CRecordCell Choice(double value) { return {"", value, value, true}; }

double Decimal(const char* text) { return std::strtod(text, nullptr); }

// Records are written with the units of their fields, each number in the figures that read back as
// the value the model keeps in that unit; a text stays one cell; a choice another choice shares
// the text of is written by its number; a cell no value of its record was loaded into is empty.
TEST(TableRecordsTest, RecordsAreWrittenWithTheUnitsOfTheirFields)
{
    const std::vector<CTableField> fields = LoadFields(Units(1, 0));
    CRecordCell unloaded = Stored(1.0, 1.0);
    unloaded.m_bHeld = false;
    const std::vector<std::vector<CRecordCell>> records = {
        {Text("P1\thead\nline"), Stored(Decimal("500123.4567"), 1e-3), Stored(static_cast<double>(3.14159f), 1.0),
         Choice(3), Choice(1)},
        {Text(""), Stored(2e6, 1e-3), unloaded, Choice(2), Choice(0)},
    };
    EXPECT_EQ(CTableRecords::Write("Loads", fields, records), "#records\tLoads\t5\n"
                                                              "\t[kN]\t[m]\t\t\n"
                                                              "P1 head line\t500.1234567\t3.14159\t3\tYes\n"
                                                              "\t2000\t\tClay\tNo\n");
}

// Records fitted to a table of the same fields in other units: each number's factor is the unit it
// was written in, and it reads in the table's unit as the same quantity: 2000 kN is 2 MN, stored
// 2e6 N; 3.14159 m is 3141.59 mm, the float the model keeps for 3.14159 m.
TEST(TableRecordsTest, RecordsOfAnotherUnitSetReadAsTheSameQuantities)
{
    const std::vector<CTableField> written = LoadFields(Units(1, 0)); // kN, m
    const std::vector<CTableField> table = LoadFields(Units(2, 1));   // MN, mm
    const std::vector<std::vector<CRecordCell>> records = {
        {Text("P1"), Stored(2e6, 1e-3), Stored(static_cast<double>(3.14159f), 1.0), Choice(3), Choice(1)}};
    const std::string text = CTableRecords::Write("Loads", written, records);

    const CTableRecords::CFitted fitted =
        CTableRecords::Fit(text, "Loads", table, [](int field) { return "field " + std::to_string(field); });
    ASSERT_EQ(fitted.m_sRefusal, "");
    ASSERT_EQ(fitted.m_Records.size(), 1u);
    EXPECT_EQ(fitted.m_Records[0], (std::vector<std::string>{"P1", "2000", "3.14159", "3", "Yes"}));
    EXPECT_EQ(fitted.m_Factors, (std::vector<double>{1.0, 1e-3, 1.0, 1.0, 1.0}));

    const auto force = CTableRecords::ReadNumber(table[1], "2000", fitted.m_Factors[1], true);
    ASSERT_TRUE(force.has_value());
    EXPECT_EQ(force->m_dStored, 2e6);
    EXPECT_EQ(force->m_dShown, 2.0) << "in MN";
    const auto level = CTableRecords::ReadNumber(table[2], "3.14159", fitted.m_Factors[2], true);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->m_dStored, static_cast<double>(3.14159f)) << "narrowed once, in metres";
    EXPECT_EQ(level->m_dShown, Decimal("3141.59"));
}

// A number typed into a FLOAT field shown in another unit than the stored one is narrowed once,
// where the model keeps it: 12.3456 kPa is the float nearest 12345.6 Pa (12345.599609375), not
// the float nearest 12.3456 read back in Pa (12345.6005859375). A field without a unit narrows a
// typed figure and keeps a record's figures as written.
TEST(TableRecordsTest, ATypedNumberIsNarrowedOnceInTheStoredUnit)
{
    Tarko::Data::CUnit units;
    const CTableField stress = Field(CTableField::FLOAT, CFieldUnit::Of(units, Tarko::DIMENSION_STRESS)); // kPa
    const auto typed = CTableRecords::ReadNumber(stress, "12.3456", 1e-3, false);
    ASSERT_TRUE(typed.has_value());
    EXPECT_EQ(typed->m_dStored, 12345.599609375);
    EXPECT_EQ(typed->m_dStored, static_cast<double>(static_cast<float>(Decimal("12345.6"))));
    EXPECT_EQ(typed->m_dShown, Decimal("12.3456"));

    const CTableField plain = Field(CTableField::FLOAT);
    EXPECT_EQ(CTableRecords::ReadNumber(plain, "8.123456789", 1.0, false)->m_dStored,
              static_cast<double>(8.123456789f));
    EXPECT_EQ(CTableRecords::ReadNumber(plain, "8.123456789", 1.0, true)->m_dStored, 8.123456789);
    EXPECT_FALSE(CTableRecords::ReadNumber(plain, "inf", 1.0, false).has_value());
    EXPECT_FALSE(CTableRecords::ReadNumber(plain, "x", 1.0, false).has_value());
}

// Records that are not this table's are refused whole, saying why: another title, another number
// of fields, a units line that is none, a record of other cells, or a number in no unit of its
// field's quantity (a level above the datum where the table takes a depth, a z/D where it takes a
// displacement).
TEST(TableRecordsTest, RecordsThatAreNotTheTablesAreRefusedSayingWhy)
{
    const Tarko::Data::CUnit units = Units(1, 0);
    const auto name = [](int field) { return field == 3 ? std::string("Level [m]") : std::string("Load [kN]"); };
    const std::string notThese =
        "Paste put nothing in: the clipboard holds records of \"%s\", whose fields this table does not have.";
    const auto notTheseOf = [&notThese](const std::string& from) {
        std::string text = notThese;
        text.replace(text.find("%s"), 2, from);
        return text;
    };
    const struct
    {
        const char* m_sNote;
        std::string m_sText;
        std::string m_sRefusal;
    } rows[] = {
        {"another table", "#records\tOther\t5\n\t[kN]\t[m]\t\t\nP\t1\t2\tSand\tNo\n", notTheseOf("Other")},
        {"fewer fields", "#records\tLoads\t4\n\t[kN]\t[m]\t\nP\t1\t2\tSand\n", notTheseOf("Loads")},
        {"no units line", "#records\tLoads\t5\nP\t1\t2\tSand\tNo\n", notTheseOf("Loads")},
        {"a record short of a cell", "#records\tLoads\t5\n\t[kN]\t[m]\t\t\nP\t1\t2\tSand\n", notTheseOf("Loads")},
        {"a level above the datum", "#records\tLoads\t5\n\t[kN]\t[mOD]\t\t\nP\t1\t2\tSand\tNo\n",
         "Paste put nothing in: the clipboard holds Level [m] in [mOD], which is no unit of it here."},
        {"a force in a stress unit", "#records\tLoads\t5\n\t[kPa]\t[m]\t\t\nP\t1\t2\tSand\tNo\n",
         "Paste put nothing in: the clipboard holds Load [kN] in [kPa], which is no unit of it here."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_sNote);
        const CTableRecords::CFitted fitted = CTableRecords::Fit(row.m_sText, "Loads", LoadFields(units), name);
        EXPECT_EQ(fitted.m_sRefusal, row.m_sRefusal);
        EXPECT_TRUE(fitted.m_Records.empty());
    }
    // The same records in kN and MN fit; text without the mark is no records.
    EXPECT_EQ(CTableRecords::Fit("#records\tLoads\t5\n\t[MN]\t[mm]\t\t\nP\t1\t2\tSand\tNo\n", "Loads",
                                 LoadFields(units), name)
                  .m_sRefusal,
              "");
    EXPECT_TRUE(CTableRecords::IsRecords("#records\tLoads\t5\n"));
    EXPECT_FALSE(CTableRecords::IsRecords("#recordsX\tLoads\n"));
    EXPECT_FALSE(CTableRecords::IsRecords("P1\t1\t2\n"));
}

} // namespace
