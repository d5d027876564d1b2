// CSoilProfileResult: the results of one soil profile of a stage: sections, profile points, limiting shaft friction, settlement.
#pragma once

#include "engine/model/LimitingShaftFriction_Cal.h"
#include "engine/model/PileSoilResults.h"
#include "engine/model/ProfileResults.h"
#include "engine/model/SectionResult.h"

#include "framework/Entity.h"

#include <vector>

namespace Tarko::FileIO {
class CDataFile;
}

// The capacity analysis fills the section results (one per pile cross-section, in section order)
// and the profile points (in level order); the settlement analysis fills the limiting shaft
// friction profile (in level order) and the settlement results.
//
// Positional form, version 3: the section list (section version, count, each section followed by a
// record end); from version 2 the profile points the same way; from version 3 the limiting shaft
// friction version, count and records (each followed by a record end), then the settlement
// version, the number of settlement results and the settlement results.
// Keyed form: the result opens its own object holding arrays 1835 (sections), 1841 (profile points,
// each in an object), 1842 (limiting shaft friction records) and the settlement object 1843.
class CSoilProfileResult : public Tarko::BaseEntity
{
public:
    static int GetVersion() { return c_iVers; }

    CSoilProfileResult() : BaseEntity(0) {}
    // The defaults, then Read(file, version).
    CSoilProfileResult(const Tarko::FileIO::CDataFile& file, int version);

    virtual CSoilProfileResult* Clone() const;
    // Lists read replace those held; a list the stored version (or the keyed file) lacks is kept.
    virtual CSoilProfileResult& Read(const Tarko::FileIO::CDataFile& file, int version);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    // Resizes the section list to n: new sections are empty, surplus ones are destroyed.
    void SetSize(int n) { m_SectionResults.resize(static_cast<std::size_t>(n)); }
    // Section i (0-based cross-section); i must lie within the list.
    CSectionResult& GetSectionResult(int i) { return m_SectionResults[static_cast<std::size_t>(i)]; }
    const CSectionResult& GetSectionResult(int i) const { return m_SectionResults[static_cast<std::size_t>(i)]; }
    void SetSectionResult(int i, const CSectionResult& section)
    {
        m_SectionResults[static_cast<std::size_t>(i)] = section;
    }
    std::vector<CSectionResult>& GetSectionResultArray() { return m_SectionResults; }
    const std::vector<CSectionResult>& GetSectionResultArray() const { return m_SectionResults; }

    bool operator==(const CSoilProfileResult&) const = default;

    std::vector<CSectionResult> m_SectionResults;                    // array 1835, one per cross-section
    std::vector<CProfileResults> m_ProfileResults;                   // array 1841, in level order
    std::vector<CLimitingShaftFriction_Cal> m_LimitingShaftFriction; // array 1842, in level order
    bool m_LimitingShaftFrictionFlag = true;                         // copied with the list, not stored
    CPile_Soil_Results_Len_Sec_Inc m_SettlementResults;              // object 1843

private:
    static constexpr int c_iVers = 3;

    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
};
