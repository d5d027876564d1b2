// Tarko::CModelData: the base of a document's model; it holds the model's own unit set.
#pragma once

#include "framework/GeoVersion.h"
#include "framework/Unit.h"

namespace Tarko {

// The display units of one model: the shell copies the application's units in when a document is
// made and every view of the document formats its values with them. Model values stay SI.
class CModelData
{
public:
    CModelData() = default;
    virtual ~CModelData() = default;
    CModelData(const CModelData&) = default;
    CModelData& operator=(const CModelData&) = default;

    const Data::CUnit& GetUnits() const { return m_Units; }
    Data::CUnit& GetUnits() { return m_Units; }
    void SetUnits(const Data::CUnit& units) { m_Units = units; }

private:
    Data::CUnit m_Units;
};

} // namespace Tarko
