// CMaterialColumns: how the fields of a materials table map to the members of its material, with the unit factor of each.
#pragma once

#include "app/tables/core/TableView.h"
#include "framework/NumberText.h"

#include <cmath>
#include <functional>
#include <vector>

// Field 1 is the material's name; every later field reads and writes one member: the value shown is
// the model value times the field's factor, and a value typed is divided by it before it is stored.
// A field of a group (a material-factor group) is written only when the table says the group is
// in use; the others always.
template <class Material>
class CMaterialColumns
{
public:
    using Getter = std::function<double(const Material&)>;
    using Setter = std::function<void(Material&, double)>;

    void Clear() { m_Columns.clear(); }
    // The member behind the next field after the name.
    void Add(Getter get, Setter set, double factor = 1.0, int group = 0)
    {
        m_Columns.push_back({std::move(get), std::move(set), factor, group});
    }
    // A float member through its getter and setter.
    template <class Owner>
    void AddFloat(float (Owner::*get)() const, void (Owner::*set)(float), double factor = 1.0)
    {
        Add([get](const Material& m) { return static_cast<double>((m.*get)()); },
            [set](Material& m, double value) { (m.*set)(Tarko::FileIO::NarrowToFloat(value)); }, factor);
    }
    // One set's entry of a material-factor list, in a group.
    template <class Owner>
    void AddFactor(float (Owner::*get)(int) const, void (Owner::*set)(int, float), int index, int group)
    {
        Add([get, index](const Material& m) { return static_cast<double>((m.*get)(index)); },
            [set, index](Material& m, double value) { (m.*set)(index, Tarko::FileIO::NarrowToFloat(value)); }, 1.0,
            group);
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
    // The value a field shows for a material.
    double Shown(int field, const Material& material) const
    {
        const CColumn& column = Column(field);
        return column.m_Get(material) * column.m_dFactor;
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
        column.m_Set(material, table.GetDoubleFieldValue(rec, field) / column.m_dFactor);
    }
    int FieldCount() const { return static_cast<int>(m_Columns.size()) + 1; }

private:
    struct CColumn
    {
        Getter m_Get;
        Setter m_Set;
        double m_dFactor = 1.0;
        int m_nGroup = 0;
    };

    const CColumn& Column(int field) const { return m_Columns.at(static_cast<std::size_t>(field - 2)); }

    std::vector<CColumn> m_Columns; // field 2 at 0
};
