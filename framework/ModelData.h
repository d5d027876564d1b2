// Tarko::CModelData: the base of a document's model; it holds the model's titles, unit set and file history.
#pragma once

#include "framework/GeoVersion.h"
#include "framework/History.h"
#include "framework/ProgTitles.h"
#include "framework/Titles.h"
#include "framework/Unit.h"

namespace Tarko {

// What every model carries beside its own data: the program titles of the file it was read from
// (or will be written as), the user's titles, the display units of the model (the shell copies the
// application's units in when a document is made and every view of the document formats its values
// with them; model values stay SI) and the file's history of sessions.
class CModelData
{
public:
    CModelData() = default;
    virtual ~CModelData() = default;
    CModelData(const CModelData&) = default;
    CModelData& operator=(const CModelData&) = default;

    const Data::CProgTitles& GetProgTitles() const { return m_ProgTitles; }
    Data::CProgTitles& GetProgTitles() { return m_ProgTitles; }
    const Data::CTitles& GetTitles() const { return m_Titles; }
    Data::CTitles& GetTitles() { return m_Titles; }

    const Data::CUnit& GetUnits() const { return m_Units; }
    Data::CUnit& GetUnits() { return m_Units; }
    void SetUnits(const Data::CUnit& units) { m_Units = units; }

    const Data::CHistory& GetHistory() const { return m_History; }
    Data::CHistory& GetHistory() { return m_History; }

private:
    Data::CProgTitles m_ProgTitles;
    Data::CTitles m_Titles;
    Data::CUnit m_Units;
    Data::CHistory m_History;
};

} // namespace Tarko
