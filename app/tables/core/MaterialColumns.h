// CMaterialColumns: how the fields of a materials table map to the members of its material, with the dimension of each.
#pragma once

#include "app/tables/core/TableView.h"
#include "framework/Dimension.h"
#include "framework/NumberText.h"
#include "framework/Storage.h"
#include "framework/Unit.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

// Field 1 is the material's name; every later field reads and writes one member, shown and stored
// through the unit set's pair for the field's dimension (none: as it is). A float member's field
// takes its dimension from the member's storage, never from the table. The unit set is the one the
// columns were declared with (Clear), so that the values keep to the unit labels of the headers.
// A field of a group (a material-factor group) is written only when the table says the group is
// in use; the others always.
template <class Material>
class CMaterialColumns
{
public:
    using Getter = std::function<double(const Material&)>;
    using Setter = std::function<void(Material&, double)>;

    // No columns; those declared next are shown in the given units.
    void Clear(const Tarko::Data::CUnit& units)
    {
        m_Columns.clear();
        m_Units = units;
    }
    // A float member behind the next field, read through its storage: the field shows and stores the
    // value in the unit of the storage's dimension, the one statement of what the member measures.
    template <class Owner>
    void AddStored(const Tarko::Storage<float>& (Owner::*storage)() const, void (Owner::*set)(float))
    {
        Add([storage](const Material& m) { return static_cast<double>((m.*storage)().Get()); },
            [set](Material& m, double value) { (m.*set)(Tarko::FileIO::NarrowToFloat(value)); },
            (Material().*storage)().GetDimension());
    }
    // One set's entry of a material-factor list, in a group.
    template <class Owner>
    void AddFactor(float (Owner::*get)(int) const, void (Owner::*set)(int, float), int index, int group)
    {
        Add([get, index](const Material& m) { return static_cast<double>((m.*get)(index)); },
            [set, index](Material& m, double value) { (m.*set)(index, Tarko::FileIO::NarrowToFloat(value)); },
            Tarko::DIMENSION_NONE, group);
    }
    // A list or check-box member held as an int; the list position is the value plus offset.
    template <class Owner>
    void AddChoice(int (Owner::*get)() const, void (Owner::*set)(int), int offset = 0)
    {
        Add([get, offset](const Material& m) { return static_cast<double>((m.*get)() + offset); },
            [set, offset](Material& m, double value) {
                (m.*set)(Tarko::FileIO::NarrowToInt(std::round(value)).value_or(0) - offset);
            });
    }

    int Group(int field) const { return Column(field).m_nGroup; }
    Tarko::Dimension FieldDimension(int field) const { return Column(field).m_nDimension; }
    // The unit row's label of a field, "[kPa]"; empty for a field without a dimension.
    std::string UnitLabel(int field) const { return m_Units.Label(FieldDimension(field), true, false); }
    // The value a field shows for a material.
    double Shown(int field, const Material& material) const
    {
        const CColumn& column = Column(field);
        return m_Units.Shown(column.m_Get(material), column.m_nDimension);
    }
    void Load(Tarko::CTableView& table, int rec, int field, const Material& material) const
    {
        if (field == 1)
            table.SetFieldValue(rec, 1, material.Name());
        else
            table.SetFieldValue(rec, field, Shown(field, material));
    }
    void Save(const Tarko::CTableView& table, int rec, int field, Material& material) const
    {
        if (field == 1) {
            material.SetName(table.GetStringFieldValue(rec, 1));
            return;
        }
        const CColumn& column = Column(field);
        column.m_Set(material, m_Units.Stored(table.GetDoubleFieldValue(rec, field), column.m_nDimension));
    }
    int FieldCount() const { return static_cast<int>(m_Columns.size()) + 1; }

private:
    // The member behind the next field after the name.
    void Add(Getter get, Setter set, Tarko::Dimension dimension = Tarko::DIMENSION_NONE, int group = 0)
    {
        m_Columns.push_back({std::move(get), std::move(set), dimension, group});
    }

    struct CColumn
    {
        Getter m_Get;
        Setter m_Set;
        Tarko::Dimension m_nDimension = Tarko::DIMENSION_NONE;
        int m_nGroup = 0;
    };

    const CColumn& Column(int field) const { return m_Columns.at(static_cast<std::size_t>(field - 2)); }

    std::vector<CColumn> m_Columns; // field 2 at 0
    Tarko::Data::CUnit m_Units;
};
