// CSectionResult: the capacity results of one pile cross-section, one CLoadResult per level.
#pragma once

#include "engine/model/LoadResult.h"

#include "framework/Entity.h"

#include <vector>

namespace Tarko::FileIO {
class CDataFile;
}

// The capacity analysis appends the records of the section's levels in level order, and after a
// level whose next calculation increment lies in another soil layer a second record for the layer
// boundary.
//
// Positional form, version 2: the level-record version, the count, each level record followed by a
// record end. Keyed form: the section opens its own object holding array 1834 of level records.
class CSectionResult : public Tarko::BaseEntity
{
public:
    static int GetVersion() { return m_iVers; }

    CSectionResult() : BaseEntity(0) {}
    // The defaults, then Read(file, version).
    CSectionResult(const Tarko::FileIO::CDataFile& file, int version);

    virtual CSectionResult* Clone() const;
    // The levels read replace those held.
    virtual CSectionResult& Read(const Tarko::FileIO::CDataFile& file, int version);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    // Resizes the level list to n; new records hold the defaults.
    void SetSize(int n) { m_LoadResults.resize(static_cast<std::size_t>(n)); }
    // Record i; i must lie within the list.
    CLoadResult& GetLoadResult(int i) { return m_LoadResults[static_cast<std::size_t>(i)]; }
    const CLoadResult& GetLoadResult(int i) const { return m_LoadResults[static_cast<std::size_t>(i)]; }
    void SetLoadResult(int i, const CLoadResult& result) { m_LoadResults[static_cast<std::size_t>(i)] = result; }
    std::vector<CLoadResult>& GetLoadResultArray() { return m_LoadResults; }
    const std::vector<CLoadResult>& GetLoadResultArray() const { return m_LoadResults; }

    bool operator==(const CSectionResult&) const = default;

    std::vector<CLoadResult> m_LoadResults; // array 1834, in level order

private:
    static constexpr int m_iVers = 2;

    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
};
