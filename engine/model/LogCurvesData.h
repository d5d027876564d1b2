// CLogCurvesData: the cyclic state of one pile node on a logarithmic t-z or tip-load curve.
#pragma once

#include "framework/Entity.h"
#include "framework/Storage.h"

#include <array>

namespace Tarko::FileIO {
class CDataFile;
}

// Which half cycle the node is in, the load direction, whether it is past the peak, and ten
// quantities remembered for the half cycles i-2, i-1 and i (entries 0, 1, 2 of every array). The
// settlement analysis keeps one record per node in each stored increment and updates it as the
// load reverses; the report prints a record only when m_bInUse is set.
//
// Positional form (version 2): in-use and loading flags as the words YES/NO around the half-cycle
// index, then per entry e: post-peak flag e, then entry e of the ten number arrays in member order.
// Version 1 holds one post-peak flag, after the loading flag, that stands for all three entries.
// Keyed form: the three scalars, then one array per member of three objects, each object holding
// the entry under the name of its half cycle (1897 for i-2, 1896 for i-1, 1895 for i). Entries
// beyond the third of a keyed array lie outside the format and are ignored. A state equal to the
// empty one (Empty()) is keyed as its in-use flag alone; a member a keyed object lacks keeps its
// default.
class CLogCurvesData : public Tarko::BaseEntity
{
public:
    template <class T>
    using Entries = std::array<Tarko::Storage<T>, 3>;

    static int GetVersion() { return m_iVersion; }

    // The defaults below, then Empty().
    CLogCurvesData();
    CLogCurvesData(const CLogCurvesData&) = default;
    CLogCurvesData(CLogCurvesData&&) = default;
    CLogCurvesData& operator=(const CLogCurvesData&) = default;
    CLogCurvesData& operator=(CLogCurvesData&&) = default;
    ~CLogCurvesData() override = default;

    virtual CLogCurvesData* Clone() const;
    // version: the log-curve version stored by the increment result that holds the list (keyed: unused).
    virtual CLogCurvesData& Read(const Tarko::FileIO::CDataFile& file, int version);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    // Half-cycle index -1; every flag false and every number 0.
    void Empty();

    bool operator==(const CLogCurvesData&) const = default;

    Tarko::Storage<bool> m_bInUse{false, 825};
    Tarko::Storage<int> m_iHalfCycleIndex{-1, 823}; // i, 0-based (shown as i + 1)
    Tarko::Storage<bool> m_bLoading{false, 824};    // true loading, false unloading
    Entries<bool> m_bPostPeak;                      // array 1881
    Entries<double> m_Wp;                           // m, array 1882: W_p
    Entries<double> m_dWpl;                         // m, array 1883: delta W_pl
    Entries<double> m_dWplStar;                     // m, array 1884: delta W*_pl
    Entries<double> m_SumAbsdWpl;                   // m, array 1885: sum of |delta W_pl|
    Entries<double> m_dW;                           // m, array 1886: delta W
    Entries<double> m_Wf;                           // m, array 1887: W_f
    Entries<double> m_dWres;                        // m, array 1888: delta W_res
    Entries<double> m_Fmax;                         // N, array 1889: F_max
    Entries<double> m_Fy;                           // N, array 1890: F_y
    Entries<double> m_Ff;                           // N, array 1891: F_f

private:
    static constexpr int m_iVersion = 2;

    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
};
