// CStoredColumns: how the number fields of a table map to the stored members of its record, each in the unit of its member's storage.
#pragma once

#include "app/document/CompoundUnits.h"
#include "app/tables/core/FieldUnit.h"
#include "app/tables/core/TableView.h"
#include "framework/Dimension.h"
#include "framework/NumberText.h"
#include "framework/Storage.h"
#include "framework/Unit.h"

#include <cassert>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>

// Record: the model's record a row shows. Each column reads and writes one value of the record as
// the model keeps it, and has the unit the field shows it in: the unit set's unit for the column's
// dimension (none: as it is), or a compound quantity's. A stored member's column takes its
// dimension from the member's storage, the one statement of what the member measures; the table
// names no dimension for it. The unit set is the one the columns were declared with (Clear), so
// that the values keep to the unit labels of the headers. The table declares the columns' units
// to its fields (DeclareUnits) with its definition; its cells then convert, and a row's cells take
// and give the stored values. A column may belong to a group the table writes back only when the
// group is in use.
template <class Record>
class CStoredColumns
{
public:
    using Getter = std::function<double(const Record&)>;
    using Setter = std::function<void(Record&, double)>;

    // No columns; those declared next are shown in the given units.
    void Clear(const Tarko::Data::CUnit& units)
    {
        m_Columns.clear();
        m_Units = units;
    }
    // The stored member behind a field, read through its storage and written through its setter.
    template <class Owner, class T, class Argument>
    void AddStored(int field, const Tarko::Storage<T>& (Owner::*storage)() const, void (Owner::*set)(Argument))
    {
        Add(
            field, [storage](const Record& r) { return static_cast<double>((r.*storage)().Get()); },
            [set](Record& r, double value) { (r.*set)(AsKept<T>(value)); }, (Record().*storage)().GetDimension());
    }
    // A stored data member behind a field (a record that keeps its members open).
    template <class Owner, class T>
    void AddStored(int field, Tarko::Storage<T> Owner::*member)
    {
        Add(
            field, [member](const Record& r) { return static_cast<double>((r.*member).Get()); },
            [member](Record& r, double value) { (r.*member).Set(AsKept<T>(value)); },
            (Record().*member).GetDimension());
    }
    // Any other value behind a field; its dimension is given, and none when the value has no unit.
    void Add(int field, Getter get, Setter set, Tarko::Dimension dimension = Tarko::DIMENSION_NONE, int group = 0)
    {
        m_Columns.insert_or_assign(field, CColumn{std::move(get), std::move(set), dimension,
                                                  Tarko::CFieldUnit::Of(m_Units, dimension), group});
    }
    // A value measured in a compound quantity's unit (a modulus gradient in kPa/m).
    void Add(int field, Getter get, Setter set, Davo::CompoundUnits::QUANTITY quantity)
    {
        m_Columns.insert_or_assign(field, CColumn{std::move(get), std::move(set), Tarko::DIMENSION_NONE,
                                                  Tarko::CFieldUnit::Of(m_Units, quantity), 0});
    }
    // A field's unit with a suffix, for a quantity of its own in the dimension's units: a level
    // above the datum, "mOD", where a depth is in "m".
    void SetSuffix(int field, const std::string& suffix)
    {
        CColumn& column = m_Columns.at(field);
        column.m_Unit = Tarko::CFieldUnit::Of(m_Units, column.m_nDimension, suffix);
    }

    int Group(int field) const { return Column(field).m_nGroup; }
    Tarko::Dimension FieldDimension(int field) const { return Column(field).m_nDimension; }
    const Tarko::CFieldUnit& FieldUnit(int field) const { return Column(field).m_Unit; }
    // The unit row's label of a field, "[kPa]"; empty for a field without a unit.
    std::string UnitLabel(int field) const
    {
        const std::string& unit = Unit(field);
        return unit.empty() ? unit : "[" + unit + "]";
    }
    // The unit without brackets, "kPa", for a header that adds to it.
    const std::string& Unit(int field) const { return FieldUnit(field).Label(); }
    // The value a field shows for a record.
    double Shown(int field, const Record& record) const { return ShownValue(field, Column(field).m_Get(record)); }
    // A stored (SI) value as the field shows it, and the stored value of a shown one.
    double ShownValue(int field, double stored) const { return FieldUnit(field).Shown(stored); }
    double Stored(int field, double shown) const { return FieldUnit(field).Stored(shown); }
    // The fields' units told to the table, once its fields are declared.
    void DeclareUnits(Tarko::CTableView& table) const
    {
        for (const auto& [field, column] : m_Columns)
            table.SetFieldUnit(field, column.m_Unit);
    }
    void Load(Tarko::CTableView& table, int rec, int field, const Record& record) const
    {
        assert(table.GetField(field).m_Unit == FieldUnit(field) && "the table declared the column's unit");
        table.SetStoredFieldValue(rec, field, Column(field).m_Get(record));
    }
    void Save(const Tarko::CTableView& table, int rec, int field, Record& record) const
    {
        Column(field).m_Set(record, table.GetStoredFieldValue(rec, field));
    }
    // Every column of the record's row.
    void LoadAll(Tarko::CTableView& table, int rec, const Record& record) const
    {
        for (const auto& entry : m_Columns)
            Load(table, rec, entry.first, record);
    }
    void SaveAll(const Tarko::CTableView& table, int rec, Record& record) const
    {
        for (const auto& entry : m_Columns)
            Save(table, rec, entry.first, record);
    }
    // The last field with a column; 0 without columns.
    int LastField() const { return m_Columns.empty() ? 0 : m_Columns.rbegin()->first; }

private:
    // A stored value as the member keeps it: narrowed for a float member.
    template <class T>
    static T AsKept(double value)
    {
        if constexpr (std::is_same_v<T, float>)
            return Tarko::FileIO::NarrowToFloat(value);
        else
            return static_cast<T>(value);
    }

    struct CColumn
    {
        Getter m_Get;
        Setter m_Set;
        Tarko::Dimension m_nDimension = Tarko::DIMENSION_NONE;
        Tarko::CFieldUnit m_Unit;
        int m_nGroup = 0;
    };

    const CColumn& Column(int field) const { return m_Columns.at(field); }

    std::map<int, CColumn> m_Columns;
    Tarko::Data::CUnit m_Units;
};
