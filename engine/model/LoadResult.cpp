// Copying, emptying and the stored forms of the capacity result of one level.
#include "engine/model/LoadResult.h"

#include "framework/RecordIo.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

using Tarko::JsonNameID;
using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// An entry of a list grown by reading, before it is filled.
const std::pair<double, double> kUnsetPair{kNaN, kNaN};

constexpr JsonNameID kUnnamedID = 0; // values stored without a name ("Value", "Value1", ...)
constexpr JsonNameID kBoltonIterationsID = 1830;
constexpr JsonNameID kBoltonIterationSetsID = 1831;
constexpr JsonNameID kBoltonIterationsOfSetID = 1832;

// A list of a value group together with the array id of its keyed form.
template <class List>
struct CNamedList
{
    List* m_List;
    JsonNameID m_ID;
};

template <class List>
CNamedList<List> Named(List& list, JsonNameID id)
{
    return {&list, id};
}

// The count in front of a value group in the positional form: written as the length of list,
// read (and checked against the bytes left, at least valuesPerEntry fields per entry) otherwise.
// The keyed form stores no count; the result is then only the length of list.
template <class Io, class List>
int GroupCount(const Io& io, List& list, std::size_t valuesPerEntry)
{
    if constexpr (std::remove_cvref_t<Io>::IsReading()) {
        if (io.IsJson())
            return static_cast<int>(list.size());
        return Tarko::FileIO::ReadCount(io.File(), valuesPerEntry * Tarko::FileIO::kMinElementBytes);
    } else {
        const int count = static_cast<int>(list.size());
        if (!io.IsJson())
            io.File().WriteInt(count);
        return count;
    }
}

// Positional entry i of a list; a list shorter than its group is written with NaN in its place,
// so that a record with uneven lists still writes (and reads back) whole groups.
double EntryOrNaN(const CLoadResult::CValueList& list, int i)
{
    const auto index = static_cast<std::size_t>(i);
    return index < list.size() ? list[index].Get() : kNaN;
}

// The first n entries of a list, NaN where it holds fewer.
std::vector<double> FirstEntries(const CLoadResult::CValueList& list, int n)
{
    std::vector<double> entries;
    for (int i = 0; i < n; ++i)
        entries.push_back(EntryOrNaN(list, i));
    return entries;
}

// A group of value lists that share one count n. Positional form: entry i of every list in turn,
// for i = 0 .. n-1 (reading sizes every list to n). Keyed form: one array per list, written with n
// entries as the positional form writes them (HoldFactorSetLengths holds a read to that).
template <class Io, class... Lists>
void ValueGroup(const Io& io, int n, CNamedList<Lists>... lists)
{
    if (io.IsJson()) {
        if constexpr (std::remove_cvref_t<Io>::IsReading())
            (io.Numbers(*lists.m_List, lists.m_ID), ...);
        else
            (io.Numbers(FirstEntries(*lists.m_List, n), lists.m_ID), ...);
        return;
    }
    if constexpr (std::remove_cvref_t<Io>::IsReading()) {
        const CDataFile& file = io.File();
        // Appended entry by entry: a count that overstates the entries costs no memory before the
        // read fails (n is checked once for several groups).
        (lists.m_List->clear(), ...);
        for (int i = 0; i < n; ++i)
            ((lists.m_List->emplace_back() = file.ReadDouble()), ...);
    } else {
        CDataFile& file = io.File();
        for (int i = 0; i < n; ++i)
            (file.WriteDouble(EntryOrNaN(*lists.m_List, i)), ...);
    }
}

// Keyed reading under the misfit rule: the lists per factor set hold one value per set each, as in
// the positional form, which stores one count for them all. The count is the length most of them
// hold; the first list of another length is refused, naming it.
template <class... Lists>
void HoldFactorSetLengths(const CDataFile& file, CNamedList<Lists>... lists)
{
    if (!file.MisfitsRefused())
        return;
    std::map<std::size_t, int> lengths; // length -> lists of that length
    (++lengths[lists.m_List->size()], ...);
    const std::size_t sets =
        std::ranges::max_element(lengths, [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    const auto hold = [&](const auto& named) {
        if (named.m_List->size() != sets)
            file.RefuseMember("the member \"" + Tarko::JsonMemberName(named.m_ID) + "\" holds " +
                              std::to_string(named.m_List->size()) +
                              " values, where the other lists per factor set of its record hold " +
                              std::to_string(sets));
    };
    (hold(lists), ...);
}

// A counted value list: the count, then the values (keyed: an array of numbers).
template <class Io, class List>
void CountedValues(const Io& io, List& list, JsonNameID id)
{
    ValueGroup(io, GroupCount(io, list, 1), Named(list, id));
}

// One Bolton pair: two doubles (keyed: an object holding them as two unnamed values; a missing
// one stays NaN).
template <class Io, class Pair>
void BoltonPair(const Io& io, Pair& pair)
{
    io.Named(pair.first, kUnnamedID);
    io.Named(pair.second, kUnnamedID);
}

// A list of Bolton pairs: the count, then the pairs (keyed: array id of pair objects; reading a
// present array replaces the list, a missing one leaves it).
template <class Io, class Pairs>
void BoltonPairs(const Io& io, Pairs& pairs, JsonNameID id)
{
    io.ObjectList(
        pairs, id, [](const auto& io, auto& pair) { BoltonPair(io, pair); },
        {.m_MinElementBytes = 2 * Tarko::FileIO::kMinElementBytes}, kUnsetPair);
}

// The Bolton pair lists per factor set and their number. Positional form: the number of lists,
// then each list as BoltonPairs. The number written is that of the lists written: NumFactorSets
// where the record holds that many lists, else as many as it holds. Keyed form: array 1831 of
// objects each holding array 1832; the number is not stored, reading sets it to the lists held.
template <class Io, class Self>
void BoltonPairSets(const Io& io, Self& self)
{
    const auto pairList = [](const auto& io, auto& pairs) { BoltonPairs(io, pairs, kBoltonIterationsOfSetID); };
    if constexpr (std::remove_cvref_t<Io>::IsReading()) {
        io.ObjectList(self.BoltonIterationSets, kBoltonIterationSetsID, pairList);
        self.NumFactorSets = static_cast<int>(self.BoltonIterationSets.size());
    } else {
        const std::span<const CLoadResult::CBoltonPairs> held(self.BoltonIterationSets);
        const std::size_t written =
            io.IsJson()
                ? held.size()
                : static_cast<std::size_t>(std::clamp(self.NumFactorSets.Get(), 0, static_cast<int>(held.size())));
        io.ObjectList(held.first(written), kBoltonIterationSetsID, pairList);
    }
}

} // namespace

CLoadResult::CLoadResult(const CDataFile& file, int version) : CLoadResult() { Read(file, version); }

CLoadResult* CLoadResult::Clone() const { return new CLoadResult(*this); }

void CLoadResult::Empty() { *this = CLoadResult(); }

CLoadResult& CLoadResult::Read(const CDataFile& file, int version)
{
    Walk(*this, CFieldReader(file, version));
    return *this;
}

void CLoadResult::Write(CDataFile& file) const
{
    file.WriteObjectStart(Tarko::DIMENSION_NONE);
    Walk(*this, CFieldWriter(file, m_iVers));
    file.WriteObjectEnd(Tarko::DIMENSION_NONE);
}

template <class Self, class Io>
void CLoadResult::Walk(Self& self, Io&& io)
{
    for (auto* field :
         {&self.m_Depth, &self.m_WallEndBear, &self.m_PluggedEndBear, &self.m_EndBear, &self.m_ExtSF,
          &self.m_ExtSFTension, &self.m_IntSF, &self.m_IntSFAuto, &self.m_UltSF, &self.m_UltSFTension, &self.m_PlugCap,
          &self.m_UnplugCap, &self.m_UnplugCapAuto, &self.m_UltimateCap, &self.m_UltimateCapTension, &self.m_DesignCap,
          &self.m_DesignCapTension, &self.m_AllowableCap, &self.m_AllowableCapTension})
        io.Field(*field);
    io.Field(self.m_Criterion);
    io.Field(self.m_CriterionTension);
    if (io.Since(6)) {
        io.Field(self.m_ExtNegSF);
        io.Field(self.m_IntNegSF);
        io.Field(self.m_IntNegSFAuto);
    }
    if (io.Since(7)) {
        io.Field(self.m_Nq);
        io.Field(self.m_AlphaT);
        io.Field(self.m_Ak);
        io.Field(self.m_Bk);
    }

    // The per-set lists share one count, stored once in the positional form (below version 8: none).
    int sets = 0;
    if (io.Since(8)) {
        sets = GroupCount(io, self.IntNegSFSets, 3);
        ValueGroup(io, sets, Named(self.IntNegSFSets, kIntNegSFSetsID),
                   Named(self.IntNegSFAutoSets, kIntNegSFAutoSetsID), Named(self.ExtNegSFSets, kExtNegSFSetsID));
    }
    if (io.Since(9)) {
        ValueGroup(io, sets, Named(self.IntSFSets, kIntSFSetsID), Named(self.IntSFAutoSets, kIntSFAutoSetsID),
                   Named(self.ExtSFSets, kExtSFSetsID), Named(self.EndBearTopSets, kEndBearTopSetsID),
                   Named(self.EndBearSets, kEndBearSetsID), Named(self.PlugEndBearTopSets, kPlugEndBearTopSetsID),
                   Named(self.PlugEndBearSets, kPlugEndBearSetsID));
        io.FlagWord(self.AtLayerBoundary);
    }
    if (io.Since(10))
        ValueGroup(io, sets, Named(self.AkSets, kAkSetsID), Named(self.BkSets, kBkSetsID),
                   Named(self.AlphaTSets, kAlphaTSetsID), Named(self.NqSets, kNqSetsID));
    if (io.Since(11)) {
        CountedValues(io, self.DesignCapCriteria, kDesignCapCriteriaID);
        CountedValues(io, self.DesignCapTensionCriteria, kDesignCapTensionCriteriaID);
    }
    if (io.Since(12)) {
        io.Field(self.m_Nq_star);
        ValueGroup(io, sets, Named(self.Nq_starSets, kNqStarSetsID));
    } else if constexpr (!std::is_const_v<Self>) {
        self.Nq_starSets.assign(static_cast<std::size_t>(sets), Tarko::Storage<double>());
    }
    if constexpr (std::remove_cvref_t<Io>::IsReading()) {
        if (io.IsJson())
            HoldFactorSetLengths(
                io.File(), Named(self.IntNegSFSets, kIntNegSFSetsID), Named(self.IntNegSFAutoSets, kIntNegSFAutoSetsID),
                Named(self.ExtNegSFSets, kExtNegSFSetsID), Named(self.IntSFSets, kIntSFSetsID),
                Named(self.IntSFAutoSets, kIntSFAutoSetsID), Named(self.ExtSFSets, kExtSFSetsID),
                Named(self.EndBearTopSets, kEndBearTopSetsID), Named(self.EndBearSets, kEndBearSetsID),
                Named(self.PlugEndBearTopSets, kPlugEndBearTopSetsID), Named(self.PlugEndBearSets, kPlugEndBearSetsID),
                Named(self.AkSets, kAkSetsID), Named(self.BkSets, kBkSetsID), Named(self.AlphaTSets, kAlphaTSetsID),
                Named(self.NqSets, kNqSetsID), Named(self.Nq_starSets, kNqStarSetsID));
    }
    if (io.Since(13)) {
        BoltonPairs(io, self.BoltonIterations, kBoltonIterationsID);
        BoltonPairSets(io, self);
    } else if constexpr (!std::is_const_v<Self>) {
        self.BoltonIterations.clear();
        self.BoltonIterationSets.clear();
        self.NumFactorSets = 0;
    }
}
