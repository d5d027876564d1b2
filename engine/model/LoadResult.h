// CLoadResult: the capacity result of one calculation level of one pile cross-section.
#pragma once

#include "framework/Entity.h"
#include "framework/Storage.h"

#include <utility>
#include <vector>

namespace Tarko::FileIO {
class CDataFile;
}

// Skin friction and end bearing, the plugged, unplugged and auto-plugged capacities, the ultimate,
// design and allowable capacities in compression and tension, the governing criteria, the
// bearing-capacity factors and their values per material factor set, the design resistance per
// criterion and the Bolton iteration history. The capacity analysis builds one record per level
// (and a second one at a layer boundary) and fills every member directly; the report, the charts
// and the model-pile procedure read them. Forces in N, levels in m, factors without unit.
//
// Positional form, version 13 (the enclosing list writes the record end): members 1-19, the two
// criteria, 20-22, 25-28; the per-set count n and n triples (32-34); n groups of seven (35-41); the
// layer-boundary flag (YES/NO); n groups of four (42-45); the counted per-criterion lists 47 and 48;
// member 29; n values of 46; the counted Bolton pairs; the number of pair lists and each counted
// list. Version gates: 20-22 from 6, 25-28 from 7, n and 32-34 from 8, 35-41 and the flag from 9,
// 42-45 from 10, 47-48 from 11, 29 and 46 from 12 (before: n zeros), the pairs from 13 (before:
// none and no pair lists).
// Keyed form: the record opens its own object; the scalars by name, one array of numbers per list,
// array 1830 of pair objects and array 1831 of objects each holding array 1832 of pairs. The number
// of pair lists is not written: reading sets it to the number of lists read.
class CLoadResult : public Tarko::BaseEntity
{
public:
    // Values stored under an empty storage name: one per material factor set or per criterion.
    using CValueList = std::vector<Tarko::Storage<double>>;
    // (angle of shearing resistance in degrees, Nq), one pair per Bolton iteration in iteration order.
    using CBoltonPairs = std::vector<std::pair<double, double>>;

    static int GetVersion() { return m_iVers; }

    // Every scalar 0, no boundary record, one factor set, every list empty.
    CLoadResult() : BaseEntity(0) {}
    // The defaults, then Read(file, version).
    CLoadResult(const Tarko::FileIO::CDataFile& file, int version);

    virtual CLoadResult* Clone() const;
    virtual CLoadResult& Read(const Tarko::FileIO::CDataFile& file, int version);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    // Restores the defaults of the default constructor.
    void Empty();

    float GetDepth() const { return m_Depth; }
    void SetDepth(float value) { m_Depth = value; }
    float GetWallEndBear() const { return m_WallEndBear; }
    void SetWallEndBear(float value) { m_WallEndBear = value; }
    float GetPluggedEndBear() const { return m_PluggedEndBear; }
    void SetPlugEndBear(float value) { m_PluggedEndBear = value; }
    float GetEndBear() const { return m_EndBear; }
    void SetEndBear(float value) { m_EndBear = value; }
    float GetExtSF() const { return m_ExtSF; }
    void SetExtSF(float value) { m_ExtSF = value; }
    float GetExtSFTension() const { return m_ExtSFTension; }
    void SetExtSFTension(float value) { m_ExtSFTension = value; }
    float GetIntSF() const { return m_IntSF; }
    void SetIntSF(float value) { m_IntSF = value; }
    float GetIntSFAuto() const { return m_IntSFAuto; }
    void SetIntSFAuto(float value) { m_IntSFAuto = value; }
    float GetUltSF() const { return m_UltSF; }
    void SetUltSF(float value) { m_UltSF = value; }
    float GetUltSFTension() const { return m_UltSFTension; }
    void SetUltSFTension(float value) { m_UltSFTension = value; }
    float GetPlugCap() const { return m_PlugCap; }
    void SetPlugCap(float value) { m_PlugCap = value; }
    float GetUnplugCap() const { return m_UnplugCap; }
    void SetUnplugCap(float value) { m_UnplugCap = value; }
    float GetUnplugCapAuto() const { return m_UnplugCapAuto; }
    void SetUnplugCapAuto(float value) { m_UnplugCapAuto = value; }
    float GetUltimateCap() const { return m_UltimateCap; }
    void SetUltimateCap(float value) { m_UltimateCap = value; }
    float GetUltimateCapTension() const { return m_UltimateCapTension; }
    void SetUltimateCapTension(float value) { m_UltimateCapTension = value; }
    float GetDesignCap() const { return m_DesignCap; }
    void SetDesignCap(float value) { m_DesignCap = value; }
    float GetDesignCapTension() const { return m_DesignCapTension; }
    void SetDesignCapTension(float value) { m_DesignCapTension = value; }
    float GetAllowableCap() const { return m_AllowableCap; }
    void SetAllowableCap(float value) { m_AllowableCap = value; }
    float GetAllowableCapTension() const { return m_AllowableCapTension; }
    void SetAllowableCapTension(float value) { m_AllowableCapTension = value; }
    float GetExtNegSF() const { return m_ExtNegSF; }
    void SetExtNegSF(float value) { m_ExtNegSF = value; }
    float GetIntNegSF() const { return m_IntNegSF; }
    void SetIntNegSF(float value) { m_IntNegSF = value; }
    float GetIntNegSFAuto() const { return m_IntNegSFAuto; }
    void SetIntNegSFAuto(float value) { m_IntNegSFAuto = value; }
    int GetCriterion() const { return m_Criterion; }
    void SetCriterion(int value) { m_Criterion = value; }
    int GetCriterionTension() const { return m_CriterionTension; }
    void SetCriterionTension(int value) { m_CriterionTension = value; }
    float GetNq() const { return m_Nq; }
    void SetNq(float value) { m_Nq = value; }
    float GetAlphaT() const { return m_AlphaT; }
    void SetAlphaT(float value) { m_AlphaT = value; }
    float GetAk() const { return m_Ak; }
    void SetAk(float value) { m_Ak = value; }
    float GetBk() const { return m_Bk; }
    void SetBk(float value) { m_Bk = value; }
    float GetNq_star() const { return m_Nq_star; }
    void SetNq_star(float value) { m_Nq_star = value; }

    bool operator==(const CLoadResult&) const = default;

    // 1-29, in declaration order (the order other subsystems rely on).
    Tarko::Storage<float> m_Depth{0.0f, 814, Tarko::DIMENSION_LENGTH};          // m, calculation level
    Tarko::Storage<float> m_WallEndBear{0.0f, 1784, Tarko::DIMENSION_FORCE};    // N, wall of a hollow section
    Tarko::Storage<float> m_PluggedEndBear{0.0f, 1785, Tarko::DIMENSION_FORCE}; // N, plugged base of a hollow section
    Tarko::Storage<float> m_EndBear{0.0f, 1786, Tarko::DIMENSION_FORCE};        // N, solid section
    Tarko::Storage<float> m_ExtSF{0.0f, 1787, Tarko::DIMENSION_FORCE};          // N, external, compression
    Tarko::Storage<float> m_ExtSFTension{0.0f, 1788, Tarko::DIMENSION_FORCE};   // N, external, tension
    Tarko::Storage<float> m_IntSF{0.0f, 1789, Tarko::DIMENSION_FORCE};          // N, internal
    Tarko::Storage<float> m_IntSFAuto{0.0f, 1790, Tarko::DIMENSION_FORCE};      // N, internal with auto-plugging
    Tarko::Storage<float> m_UltSF{0.0f, 1791, Tarko::DIMENSION_FORCE};         // N, ultimate skin friction, compression
    Tarko::Storage<float> m_UltSFTension{0.0f, 1792, Tarko::DIMENSION_FORCE};  // N, ultimate skin friction, tension
    Tarko::Storage<float> m_PlugCap{0.0f, 1793, Tarko::DIMENSION_FORCE};       // N
    Tarko::Storage<float> m_UnplugCap{0.0f, 1794, Tarko::DIMENSION_FORCE};     // N
    Tarko::Storage<float> m_UnplugCapAuto{0.0f, 1795, Tarko::DIMENSION_FORCE}; // N, with auto-plugging
    Tarko::Storage<float> m_UltimateCap{0.0f, 1796, Tarko::DIMENSION_FORCE};   // N, compression
    Tarko::Storage<float> m_UltimateCapTension{0.0f, 1797, Tarko::DIMENSION_FORCE};  // N
    Tarko::Storage<float> m_DesignCap{0.0f, 1798, Tarko::DIMENSION_FORCE};           // N, compression
    Tarko::Storage<float> m_DesignCapTension{0.0f, 1799, Tarko::DIMENSION_FORCE};    // N
    Tarko::Storage<float> m_AllowableCap{0.0f, 1800, Tarko::DIMENSION_FORCE};        // N, compression
    Tarko::Storage<float> m_AllowableCapTension{0.0f, 1801, Tarko::DIMENSION_FORCE}; // N
    Tarko::Storage<float> m_ExtNegSF{0.0f, 1802, Tarko::DIMENSION_FORCE};            // N, external negative
    Tarko::Storage<float> m_IntNegSF{0.0f, 1803, Tarko::DIMENSION_FORCE};            // N, internal negative
    Tarko::Storage<float> m_IntNegSFAuto{0.0f, 1804, Tarko::DIMENSION_FORCE};        // N, with auto-plugging
    Tarko::Storage<int> m_Criterion{0, 1805};                                        // governing, compression
    Tarko::Storage<int> m_CriterionTension{0, 1806};                                 // governing, tension
    Tarko::Storage<float> m_Nq{0.0f, 1807};                                          // used at the level
    Tarko::Storage<float> m_AlphaT{0.0f, 1808};                                      // depth factor alpha-T
    Tarko::Storage<float> m_Ak{0.0f, 1809};                                          // Berezantzev Ak
    Tarko::Storage<float> m_Bk{0.0f, 1810};                                          // Berezantzev Bk
    Tarko::Storage<float> m_Nq_star{0.0f, 1811};                                     // Vesic Nq*

    // 30: true on the extra record stored at a layer boundary.
    Tarko::Storage<bool> AtLayerBoundary{false, 1816};
    // 31: the number of lists in BoltonIterationSets the record stands for (empty storage name).
    Tarko::Storage<int> NumFactorSets{1, 0};

    // The keyed form's names of the per-set and per-criterion lists.
    static constexpr Tarko::JsonNameID kIntNegSFSetsID = 1812;
    static constexpr Tarko::JsonNameID kIntNegSFAutoSetsID = 1813;
    static constexpr Tarko::JsonNameID kExtNegSFSetsID = 1814;
    static constexpr Tarko::JsonNameID kIntSFSetsID = 1815;
    static constexpr Tarko::JsonNameID kIntSFAutoSetsID = 1817;
    static constexpr Tarko::JsonNameID kExtSFSetsID = 1818;
    static constexpr Tarko::JsonNameID kEndBearTopSetsID = 1819;
    static constexpr Tarko::JsonNameID kEndBearSetsID = 1820;
    static constexpr Tarko::JsonNameID kPlugEndBearTopSetsID = 1821;
    static constexpr Tarko::JsonNameID kPlugEndBearSetsID = 1822;
    static constexpr Tarko::JsonNameID kAkSetsID = 1823;
    static constexpr Tarko::JsonNameID kBkSetsID = 1824;
    static constexpr Tarko::JsonNameID kAlphaTSetsID = 1825;
    static constexpr Tarko::JsonNameID kNqSetsID = 1826;
    static constexpr Tarko::JsonNameID kDesignCapCriteriaID = 1827;
    static constexpr Tarko::JsonNameID kDesignCapTensionCriteriaID = 1828;
    static constexpr Tarko::JsonNameID kNqStarSetsID = 1829;

    // 32-46: one entry per material factor set, all of the same length.
    CValueList IntNegSFSets;       // 1812, N
    CValueList IntNegSFAutoSets;   // 1813, N
    CValueList ExtNegSFSets;       // 1814, N
    CValueList IntSFSets;          // 1815, N
    CValueList IntSFAutoSets;      // 1817, N
    CValueList ExtSFSets;          // 1818, N
    CValueList EndBearTopSets;     // 1819, N, at the top end of the segment that ends at this level
    CValueList EndBearSets;        // 1820, N, at this level
    CValueList PlugEndBearTopSets; // 1821, N
    CValueList PlugEndBearSets;    // 1822, N
    CValueList AkSets;             // 1823
    CValueList BkSets;             // 1824
    CValueList AlphaTSets;         // 1825
    CValueList NqSets;             // 1826
    CValueList Nq_starSets;        // 1829
    // 47-48: one entry per criterion of the governing design method.
    CValueList DesignCapCriteria;        // 1827, N
    CValueList DesignCapTensionCriteria; // 1828, N

    // 49: Bolton iterations of the level (1830); 50: one such list per material factor set (1831/1832).
    CBoltonPairs BoltonIterations;
    std::vector<CBoltonPairs> BoltonIterationSets;

private:
    static constexpr int m_iVers = 13;

    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
};
