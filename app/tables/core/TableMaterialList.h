// CTableMaterialList: a materials table over one material list of the model: its rows loaded, saved, moved and checked through the table's columns.
#pragma once

#include "app/tables/core/MaterialColumns.h"
#include "app/tables/core/TableMaterialBase.h"

#include "engine/model/InputRanges.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// Material: the material class of the list. A table declares its columns into m_Columns as it
// declares its fields, says which factor groups a row writes back, and opens and closes cells in
// its enabling pass; loading, saving, moving and the field check are the same for both kinds.
template <class Material>
class CTableMaterialList : public CTableMaterialBase
{
protected:
    // title: the table's title; defaultName: the name of a new row; the rest as the shared base's.
    CTableMaterialList(CPileDoc& document, IShellPrompt& prompt, bool undrained, long hint,
                       std::vector<long> regenerating, std::string title, std::string defaultName)
        : CTableMaterialBase(document, prompt, undrained, hint, std::move(regenerating)),
          m_sTitle(std::move(title)),
          m_sDefaultName(std::move(defaultName))
    {
    }

    // The pages, n, the fields with their columns (DeclareFields) and units, the defaults and the set-up.
    void DefineTable() override;
    // Declares the fields in order, each with its column in m_Columns.
    virtual void DeclareFields() = 0;
    // The model's list the table shows.
    virtual std::vector<Material>& Materials() const = 0;
    // Whether the fields of a factor group (0: every other field) of a row are written back.
    virtual bool IsWritten(int rec, int group) const = 0;
    // Opens and closes the cells of a row after field f changed (kWholeRow: after a load or a save,
    // refilling every cell it opens from the material).
    virtual void EnablingPass(int rec, int field) = 0;

    // The factor groups of a row's columns: qs factors, the bearing factors of the kind (Nq or Nc),
    // qb factors; every other column is in no group.
    enum GROUP { ALWAYS = 0, QS_FACTORS, BEARING_FACTORS, QB_FACTORS };

    // Fields with their columns, appended in the order called. The first three: name, unit weight
    // and the soil-strength factor under its header (rich 18).
    void AddGeneralColumns(const std::string& strengthHeader, int strengthPrompt, int strengthWidth);
    // A method list (length 12 or 13, as wide) under the group title over its field to lastField.
    void AddMethodColumn(const std::string& group, int lastField, const std::string& title,
                         const std::vector<std::string>& options, int length, int prompt, bool shown,
                         int (Material::*get)() const, void (Material::*set)(int));
    // A limit choice and its value (AddLimitPair) with their members; a limit type is stored one
    // below its list position.
    void AddLimitColumns(bool checkBox, int choicePrompt, int valueLength, int valuePrompt, bool shown,
                         int (Material::*getChoice)() const, void (Material::*setChoice)(int),
                         const Tarko::Storage<float>& (Material::*value)() const, void (Material::*setValue)(float));
    // The members every material has: qs and qb top and base in the stress unit, the qs and qb
    // factor groups, the t-z and tip-load curves.
    void AddQsColumns(int length, const Varnek::InputRanges::CValueRange& range, bool shown);
    void AddQsFactorColumns(bool shown);
    void AddQbColumns(int length, const Varnek::InputRanges::CValueRange& range, bool shown);
    void AddQbFactorColumns(bool shown);
    void AddTZCurveColumn(bool shown);
    void AddTipLoadCurveColumn(bool shown);

    void LoadField(int rec, int field) override;
    // Every field from material rec - 1, then the whole-row pass.
    void LoadRecord(int rec) override;
    // The fields written back into material rec - 1, the whole-row pass, then the table's hint.
    void SaveRecord(int rec) override;
    // Erase, append or insert default materials (number 0, n factors of 1.0); zero for a range
    // outside the list.
    int MoveRecords(int type, int first, int last, int count) override;
    // Every value is accepted; the cells follow it.
    int ValidateField(int rec, int field) override;
    // The rows count the model's materials.
    bool RecordsMatchModel() const override { return GetRecordCount() == static_cast<int>(Materials().size()); }

    // The float member behind the next field, with its unit row's label when its storage has a
    // dimension.
    template <class Owner>
    void AddStoredColumn(const Tarko::Storage<float>& (Owner::*storage)() const, void (Owner::*set)(float))
    {
        m_Columns.AddStored(storage, set);
        const int field = m_Columns.FieldCount();
        const std::string label = m_Columns.UnitLabel(field);
        if (!label.empty())
            Header(kUnitRow, kUnitRow, field, field, label);
    }

    CMaterialColumns<Material> m_Columns;

private:
    Material NewMaterial() const;

    std::string m_sTitle;
    std::string m_sDefaultName;
};

template <class Material>
Material CTableMaterialList<Material>::NewMaterial() const
{
    Material added(0);
    added.ResetMaterialFactorSets(FactorSets());
    return added;
}

template <class Material>
void CTableMaterialList<Material>::DefineTable()
{
    AddPages();
    ReadFactorSets();
    m_Columns.Clear(Units());
    DeclareFields();
    m_Columns.DeclareUnits(*this);
    // A new row starts as a new material does.
    const Material added = NewMaterial();
    SetFieldDefault(1, m_sDefaultName);
    for (int field = 2; field <= m_Columns.FieldCount(); ++field)
        SetFieldDefault(field, m_Columns.Shown(field, added));
    SetUpMaterials(m_sTitle, Materials().size());
}

template <class Material>
void CTableMaterialList<Material>::AddGeneralColumns(const std::string& strengthHeader, int strengthPrompt,
                                                     int strengthWidth)
{
    AddNameAndUnitWeight();
    AddStoredColumn(&Material::GetUnitWeightStorage, &Material::SetUnitWeight);
    const int strength = AddFloatField(26, 2, SoilStrengthFactorApplies() ? EDITABLE : NOT_APPLICABLE,
                                       Varnek::InputRanges::kStrengthFactor, 'f', strengthPrompt, OnPage(PAGE_GENERAL));
    FullHeader(strength, strengthHeader, 18);
    (*this)[strength] = strengthWidth;
    AddStoredColumn(&Material::GetMFSoilStrengthStorage, &Material::SetMFSoilStrength);
}

template <class Material>
void CTableMaterialList<Material>::AddQsColumns(int length, const Varnek::InputRanges::CValueRange& range, bool shown)
{
    AddTopBasePair("q<sub>s<\\sub>", length, range, 1382, 1383, shown);
    AddStoredColumn(&Material::GetUserSpec_qs_TopStorage, &Material::SetUserSpec_qs_Top);
    AddStoredColumn(&Material::GetUserSpec_qs_BaseStorage, &Material::SetUserSpec_qs_Base);
}

template <class Material>
void CTableMaterialList<Material>::AddMethodColumn(const std::string& group, int lastField, const std::string& title,
                                                   const std::vector<std::string>& options, int length, int prompt,
                                                   bool shown, int (Material::*get)() const, void (Material::*set)(int))
{
    const int field = GetColCount() + 1;
    Header(kGroupRow, kGroupRow, field, lastField, group);
    AddComboField(length, EDITABLE, options, prompt, 3, shown);
    TitleHeader(field, title);
    (*this)[field] = length;
    m_Columns.AddChoice(get, set);
}

template <class Material>
void CTableMaterialList<Material>::AddLimitColumns(bool checkBox, int choicePrompt, int valueLength, int valuePrompt,
                                                   bool shown, int (Material::*getChoice)() const,
                                                   void (Material::*setChoice)(int),
                                                   const Tarko::Storage<float>& (Material::*value)() const,
                                                   void (Material::*setValue)(float))
{
    AddLimitPair(checkBox, choicePrompt, valueLength, valuePrompt, shown);
    m_Columns.AddChoice(getChoice, setChoice, checkBox ? 0 : 1);
    AddStoredColumn(value, setValue);
}

template <class Material>
void CTableMaterialList<Material>::AddQsFactorColumns(bool shown)
{
    AddFactorGroup("q<sub>s<\\sub> material factors", 9, shown);
    for (int set = 0; set < FactorSets(); ++set)
        m_Columns.AddFactor(&Material::GetQsFactor, &Material::SetQsFactor, set, QS_FACTORS);
}

template <class Material>
void CTableMaterialList<Material>::AddQbColumns(int length, const Varnek::InputRanges::CValueRange& range, bool shown)
{
    AddTopBasePair("q<sub>b<\\sub>", length, range, 1384, 1385, shown);
    AddStoredColumn(&Material::GetUserSpec_qb_TopStorage, &Material::SetUserSpec_qb_Top);
    AddStoredColumn(&Material::GetUserSpec_qb_BaseStorage, &Material::SetUserSpec_qb_Base);
}

template <class Material>
void CTableMaterialList<Material>::AddQbFactorColumns(bool shown)
{
    AddFactorGroup("q<sub>b<\\sub> material factors", 8, shown);
    for (int set = 0; set < FactorSets(); ++set)
        m_Columns.AddFactor(&Material::GetQbFactor, &Material::SetQbFactor, set, QB_FACTORS);
}

template <class Material>
void CTableMaterialList<Material>::AddTZCurveColumn(bool shown)
{
    AddCurveField("t-z curve", TZCurveOptions(), shown);
    m_Columns.AddChoice(&Material::GetTZCurve, &Material::SetTZCurve);
}

template <class Material>
void CTableMaterialList<Material>::AddTipLoadCurveColumn(bool shown)
{
    AddCurveField("Tip load curve", TipLoadCurveOptions(), shown);
    m_Columns.AddChoice(&Material::GetTipLoadCurve, &Material::SetTipLoadCurve);
}

template <class Material>
void CTableMaterialList<Material>::LoadField(int rec, int field)
{
    const std::vector<Material>& materials = Materials();
    if (rec >= 1 && rec <= static_cast<int>(materials.size()))
        m_Columns.Load(*this, rec, field, materials[static_cast<std::size_t>(rec - 1)]);
}

template <class Material>
void CTableMaterialList<Material>::LoadRecord(int rec)
{
    for (int field = 1; field <= m_Columns.FieldCount(); ++field)
        LoadField(rec, field);
    EnablingPass(rec, kWholeRow);
}

template <class Material>
void CTableMaterialList<Material>::SaveRecord(int rec)
{
    std::vector<Material>& materials = Materials();
    if (rec < 1 || rec > static_cast<int>(materials.size()))
        return;
    Material& material = materials[static_cast<std::size_t>(rec - 1)];
    for (int field = 1; field <= m_Columns.FieldCount(); ++field) {
        // A paste writes every column: the record it gives back holds the factors of methods it
        // does not use, as the record copied did.
        if (field == 1 || IsPasting() || IsWritten(rec, m_Columns.Group(field)))
            m_Columns.Save(*this, rec, field, material);
    }
    EnablingPass(rec, kWholeRow);
    CommitChange();
}

template <class Material>
int CTableMaterialList<Material>::MoveRecords(int type, int first, int last, int count)
{
    std::vector<Material>& materials = Materials();
    const int size = static_cast<int>(materials.size());
    switch (type) {
    case MOVE_ERASE:
        if (first < 1 || last < first || last > size)
            return 0;
        materials.erase(materials.begin() + (first - 1), materials.begin() + last);
        return 1;
    case MOVE_APPEND:
        if (count < 1)
            return 0;
        materials.insert(materials.end(), static_cast<std::size_t>(count), NewMaterial());
        return 1;
    case MOVE_INSERT:
        if (count < 1 || first < 1 || first > size + 1)
            return 0;
        materials.insert(materials.begin() + (first - 1), static_cast<std::size_t>(count), NewMaterial());
        return 1;
    default: return 0;
    }
}

template <class Material>
int CTableMaterialList<Material>::ValidateField(int rec, int field)
{
    EnablingPass(rec, field);
    return 1;
}
