// CMaterialColumns: how the fields of a materials table map to the members of its material, with the dimension of each.
#pragma once

#include "app/tables/core/StoredColumns.h"
#include "app/tables/core/TableView.h"
#include "framework/Dimension.h"
#include "framework/NumberText.h"
#include "framework/Storage.h"

#include <algorithm>
#include <cmath>
#include <string>

// Field 1 is the material's name; every later field reads and writes one member, in the order the
// fields are declared, as the stored columns do (a float member's field takes its dimension from
// the member's storage, never from the table). A field of a group (a material-factor group) is
// written only when the table says the group is in use; the others always.
template <class Material>
class CMaterialColumns : public CStoredColumns<Material>
{
    using Base = CStoredColumns<Material>;

public:
    // A float member behind the next field, read through its storage.
    template <class Owner>
    void AddStored(const Tarko::Storage<float>& (Owner::*storage)() const, void (Owner::*set)(float))
    {
        Base::AddStored(FieldCount() + 1, storage, set);
    }
    // One set's entry of a material-factor list, in a group.
    template <class Owner>
    void AddFactor(float (Owner::*get)(int) const, void (Owner::*set)(int, float), int index, int group)
    {
        Base::Add(
            FieldCount() + 1, [get, index](const Material& m) { return static_cast<double>((m.*get)(index)); },
            [set, index](Material& m, double value) { (m.*set)(index, Tarko::FileIO::NarrowToFloat(value)); },
            Tarko::DIMENSION_NONE, group);
    }
    // A list or check-box member held as an int; the list position is the value plus offset.
    template <class Owner>
    void AddChoice(int (Owner::*get)() const, void (Owner::*set)(int), int offset = 0)
    {
        Base::Add(
            FieldCount() + 1, [get, offset](const Material& m) { return static_cast<double>((m.*get)() + offset); },
            [set, offset](Material& m, double value) {
                (m.*set)(Tarko::FileIO::NarrowToInt(std::round(value)).value_or(0) - offset);
            });
    }

    void Load(Tarko::CTableView& table, int rec, int field, const Material& material) const
    {
        if (field == 1)
            table.SetFieldValue(rec, 1, material.Name());
        else
            Base::Load(table, rec, field, material);
    }
    void Save(const Tarko::CTableView& table, int rec, int field, Material& material) const
    {
        if (field == 1)
            material.SetName(table.GetStringFieldValue(rec, 1));
        else
            Base::Save(table, rec, field, material);
    }
    // The name and the member fields after it.
    int FieldCount() const { return std::max(Base::LastField(), 1); }
};
