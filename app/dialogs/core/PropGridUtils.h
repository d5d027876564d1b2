// Tarko::CPropGridUtils: what a property pane knows of its properties: how to add them, read and set their values in model units, and describe them.
#pragma once

#include "app/dialogs/core/PropertyList.h"
#include "engine/model/InputRanges.h"

#include "framework/Dimension.h"
#include "framework/NumFormat.h"
#include "framework/Storage.h"
#include "framework/Unit.h"

#include <string>
#include <vector>

namespace Tarko {

// One object per filling of a pane, over the pane's property list. A number is shown and read back
// through the unit set's Shown and Stored of its dimension; dimension DIMENSION_NONE shows the model
// value itself.
class CPropGridUtils
{
public:
    explicit CPropGridUtils(CPropertyList& list) : m_List(list) {}
    virtual ~CPropGridUtils() = default;
    CPropGridUtils(const CPropGridUtils&) = delete;
    CPropGridUtils& operator=(const CPropGridUtils&) = delete;

    // The pane's groups and properties, each with its current value.
    virtual void AddProperties() = 0;
    // Every property's value into the model.
    virtual void GetValues() = 0;
    // Shows or hides properties after the property changedId was edited.
    virtual void SetFields(int changedId) = 0;
    // The model's values into the properties.
    virtual void SetValues() = 0;
    virtual int FirstGridFieldID() const = 0;
    virtual int LastGridFieldID() const = 0;
    // The unit set numbers are shown in.
    virtual const Data::CUnit& GetUnits() const = 0;
    // The preferences' number format.
    virtual Util::CNumFormat GetNumFormat() const = 0;
    // The text the grid's description area shows for a property; a stored member's property
    // (AddStoredItem) shows it followed by its unit label.
    virtual std::string CreatePropertyDesc(int id) const = 0;

    // The largest magnitude a number property of a range given in its shown unit takes, whatever
    // that range: the largest unit factor keeps it finite as the model stores it. A property whose
    // range the model states (Varnek::InputRanges) holds that range alone, in whatever unit it shows.
    static constexpr double kLargestEntry = 1e10;

    // Each adds one property under the group, described by CreatePropertyDesc; a number is shown
    // under the preferences' format with the given kind, its range clamped to +-kLargestEntry, and
    // its unit label (if any) named in its refusals. A whole number takes any int unless given the
    // range the model states for it.
    void AddBoolItem(const std::string& name, CPropertyGroup& group, bool editable, bool value, int id);
    void AddComboItem(const std::string& name, CPropertyGroup& group, const std::vector<std::string>& items,
                      bool editable, int selected, int id);
    void AddDoubleItem(const std::string& name, CPropertyGroup& group, bool editable, double value, double minimum,
                       double maximum, int id, Util::NumFormat kind, const std::string& unit = {});
    void AddIntItem(const std::string& name, CPropertyGroup& group, bool editable, int value, int id);
    void AddIntItem(const std::string& name, CPropertyGroup& group, bool editable, int value,
                    const Varnek::InputRanges::CValueRange& range, int id);
    void AddStringItem(const std::string& name, CPropertyGroup& group, bool editable, const std::string& value,
                       bool multiLine, int id);
    // A number property of a stored member: shown, read back, labelled and described in the unit
    // of the dimension the member's storage names, the one statement of what the member measures.
    template <class T>
    void AddStoredItem(const std::string& name, CPropertyGroup& group, bool editable, const Storage<T>& stored,
                       double minimum, double maximum, int id, Util::NumFormat kind)
    {
        AddDoubleItem(name, group, editable, GetUnits().Shown(stored), minimum, maximum, id, kind,
                      GetUnits().Label(stored, true, false));
        if (CPropertyItem* item = m_List.Find(id))
            item->m_sDescription = AppendUnitsSuffix(item->m_sDescription, stored.GetDimension(), "");
    }
    // The same with the range the model states for the member (Varnek::InputRanges), read in the
    // unit the property shows it in (Varnek::InputRanges::ShownRange), and held as it is.
    template <class T>
    void AddStoredItem(const std::string& name, CPropertyGroup& group, bool editable, const Storage<T>& stored,
                       const Varnek::InputRanges::CValueRange& range, int id, Util::NumFormat kind)
    {
        AddStoredItem(name, group, editable, stored, 0.0, 0.0, id, kind);
        if (CPropertyItem* item = m_List.Find(id))
            item->m_Range = Varnek::InputRanges::ShownRange(range, GetUnits());
    }

    // A property's current value; a number in model units. An id the list does not hold gives
    // false, 0, 0.0 or "".
    bool GetBoolValue(int id) const;
    int GetComboIndex(int id) const;
    int GetIntValue(int id) const;
    double GetDoubleValue(int id, Dimension dimension) const;
    std::string GetStringValue(int id) const;
    // Sets a property's value; a number given in model units. An id the list does not hold is ignored.
    void SetBoolValue(bool value, int id);
    void SetComboIndex(int index, int id);
    void SetIntValue(int value, int id);
    void SetDoubleValue(double value, int id, Dimension dimension);
    void SetStringValue(const std::string& value, int id);
    // A stored member's property: its value for the member, narrowed as the member keeps it, and
    // the member's value shown in it.
    template <class T>
    T GetStoredValue(int id, const Storage<T>& storage) const
    {
        return static_cast<T>(GetDoubleValue(id, storage.GetDimension()));
    }
    template <class T>
    void SetStoredValue(const Storage<T>& stored, int id)
    {
        SetDoubleValue(static_cast<double>(stored.Get()), id, stored.GetDimension());
    }

    void ShowProperty(int id, bool show);
    // The text, a blank and the dimension's unit label in brackets ("Tolerance [kPa]"), then the
    // extra text; the text alone for a dimension without units.
    std::string AppendUnitsSuffix(const std::string& text, Dimension dimension, const std::string& extra) const;

protected:
    CPropertyList& GetList() { return m_List; }

private:
    CPropertyItem& Add(CPropertyGroup& group, const std::string& name, CPropertyItem::KIND kind, bool editable, int id);

    CPropertyList& m_List;
};

} // namespace Tarko
