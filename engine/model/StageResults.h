// CStageResults: the results of one stage: one CSoilProfileResult per soil profile and the model-pile results.
#pragma once

#include "engine/model/ModelPileResult.h"
#include "engine/model/SoilProfileResult.h"

#include "framework/Entity.h"

#include <vector>

namespace Tarko::FileIO {
class CDataFile;
}

// The model keeps one per stage, in stage order. The name is always empty and never stored.
//
// Positional form, version 1 (the version is not consulted): the soil-profile results (their
// version, count, each followed by a record end); the model-pile version, the number of lists and
// per list its length and its entries, each followed by a record end.
// Keyed form (the container opens the object): array 1837 of soil-profile results, each writing
// its own object; array 1839 with one object per model-pile list holding array 1460 of entries.
class CStageResults : public Tarko::NamedEntity
{
public:
    static int GetVersion() { return c_iVers; }

    CStageResults() : NamedEntity(0, "") {}
    // The defaults, then Read(file, version).
    CStageResults(const Tarko::FileIO::CDataFile& file, int version);

    virtual CStageResults* Clone() const;
    // Lists read replace those held; a list the keyed file lacks is kept.
    virtual CStageResults& Read(const Tarko::FileIO::CDataFile& file, int version);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    bool operator==(const CStageResults&) const = default;

    std::vector<CSoilProfileResult> m_SoilProfileResults; // array 1837, in the stage's profile order
    // One list per pile cross-section, one entry per calculation level; empty unless the capacity
    // analysis ran the EC7 model-pile procedure.
    std::vector<std::vector<CModelPileResult>> m_ModelPileResults; // array 1839 of {1460: [...]}

private:
    static constexpr int c_iVers = 1;

    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
};
