// CStoredColumns: how the number fields of a table map to the stored members of its record, each in the unit of its member's storage.
#pragma once

#include "app/tables/core/TableView.h"
#include "framework/Dimension.h"
#include "framework/NumberText.h"
#include "framework/Storage.h"
#include "framework/Unit.h"

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>

// Record: the model's record a row shows. Each column reads and writes one value of the record,
// shown and stored through the unit set's pair for the column's dimension (none: as it is). A
// stored member's column takes its dimension from the member's storage, the one statement of what
// the member measures; the table names no dimension for it. The unit set is the one the columns
// were declared with (Clear), so that the values keep to the unit labels of the headers. A column
// may belong to a group the table writes back only when the group is in use.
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
        m_Columns.insert_or_assign(field, CColumn{std::move(get), std::move(set), dimension, group});
    }

    int Group(int field) const { return Column(field).m_nGroup; }
    Tarko::Dimension FieldDimension(int field) const { return Column(field).m_nDimension; }
    // The unit row's label of a field, "[kPa]"; empty for a field without a dimension.
    std::string UnitLabel(int field) const { return m_Units.Label(FieldDimension(field), true, false); }
    // The unit without brackets, "kPa", for a header that adds to it.
    std::string Unit(int field) const { return m_Units.Label(FieldDimension(field), false, false); }
    // The value a field shows for a record.
    double Shown(int field, const Record& record) const { return ShownValue(field, Column(field).m_Get(record)); }
    // A stored (SI) value as the field shows it, and the stored value of a shown one.
    double ShownValue(int field, double stored) const { return m_Units.Shown(stored, FieldDimension(field)); }
    double Stored(int field, double shown) const { return m_Units.Stored(shown, FieldDimension(field)); }
    void Load(Tarko::CTableView& table, int rec, int field, const Record& record) const
    {
        table.SetFieldValue(rec, field, Shown(field, record));
    }
    void Save(const Tarko::CTableView& table, int rec, int field, Record& record) const
    {
        Column(field).m_Set(record, Stored(field, table.GetDoubleFieldValue(rec, field)));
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
    // A shown value converted back, as the member keeps it: narrowed for a float member.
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
        int m_nGroup = 0;
    };

    const CColumn& Column(int field) const { return m_Columns.at(field); }

    std::map<int, CColumn> m_Columns;
    Tarko::Data::CUnit m_Units;
};
