// CPileCapacityChartLabel: one label of the capacity chart (a text at a value, its unit, and whether it shows).
#pragma once

#include "framework/Entity.h"
#include "framework/Storage.h"

#include <string>

namespace Tarko::FileIO {
class CDataFile;
}

// The model holds a list of vertical labels (at capacities) and one of horizontal labels (at
// levels). The value is kept as typed, in the label's unit: the 1-based position of that unit in
// the catalogue of the chart's dimension. The name of the base is not part of the record.
//
// Both forms: label text, unit, value, visible (word YES/NO); a version-1 record has no visibility
// and reads as visible.
class CPileCapacityChartLabel : public Tarko::NamedEntity
{
public:
    static inline const Tarko::Storage<int> c_iVers{2, Tarko::StorageName{}};
    static int GetVersion() { return c_iVers; }

    CPileCapacityChartLabel() = default;
    // The defaults, then Read(file, version).
    CPileCapacityChartLabel(const Tarko::FileIO::CDataFile& file, int version);

    virtual CPileCapacityChartLabel* Clone() const;
    virtual CPileCapacityChartLabel& Read(const Tarko::FileIO::CDataFile& file, int version);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    // Empty text, unit 0, value 0, visible.
    void Empty();

    int GetUnit() const { return m_Unit; }
    const Tarko::Storage<int>& GetUnitStorage() const { return m_Unit; }
    void SetUnit(int unit) { m_Unit = unit; }
    double GetValue() const { return m_Value; }
    void SetValue(double value) { m_Value = value; }
    bool IsVisible() const { return m_Visible; }
    void SetVisible(bool visible) { m_Visible = visible; }
    std::string GetLabel() const { return m_Label; }
    void SetLabel(const std::string& label) { m_Label = label; }

    bool operator==(const CPileCapacityChartLabel&) const = default;

private:
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);

    Tarko::Storage<int> m_Unit{0, 842};
    Tarko::Storage<double> m_Value{0.0, 843}; // in the label's unit
    Tarko::Storage<bool> m_Visible{true, 845};
    Tarko::Storage<std::string> m_Label{std::string(), 844};
};
