// Defaults, emptying and the stored forms of the logarithmic-curve state of a node.
#include "engine/model/LogCurvesData.h"

#include "framework/RecordIo.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

using Tarko::JsonNameID;
using Tarko::Storage;
using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;

namespace {

// The member name of entry e of every keyed array: half cycles i-2, i-1, i.
constexpr JsonNameID kEntryNames[3] = {1897, 1896, 1895};

constexpr JsonNameID kPostPeakID = 1881;

struct CNumberArray
{
    CLogCurvesData::Entries<double> CLogCurvesData::*m_Member;
    JsonNameID m_ArrayID;
};

// The ten number arrays in member order: the order of the positional entries and of the keyed arrays.
constexpr CNumberArray kNumberArrays[] = {
    {&CLogCurvesData::m_Wp, 1882},         {&CLogCurvesData::m_dWpl, 1883}, {&CLogCurvesData::m_dWplStar, 1884},
    {&CLogCurvesData::m_SumAbsdWpl, 1885}, {&CLogCurvesData::m_dW, 1886},   {&CLogCurvesData::m_Wf, 1887},
    {&CLogCurvesData::m_dWres, 1888},      {&CLogCurvesData::m_Fmax, 1889}, {&CLogCurvesData::m_Fy, 1890},
    {&CLogCurvesData::m_Ff, 1891},
};

// Whether the state is what Empty() leaves. Zeros of either sign compare equal, but only +0 is the
// default: a -0 keeps the state from being empty, so that it is written and read back as it is.
bool IsEmptyState(const CLogCurvesData& state)
{
    const auto isZero = [](const Storage<double>& value) { return value.Get() == 0.0 && !std::signbit(value.Get()); };
    return !state.m_bInUse.Get() && state.m_iHalfCycleIndex.Get() == -1 && !state.m_bLoading.Get() &&
           std::ranges::none_of(state.m_bPostPeak, [](const Storage<bool>& flag) { return flag.Get(); }) &&
           std::ranges::all_of(kNumberArrays, [&](const CNumberArray& numbers) {
               return std::ranges::all_of(state.*numbers.m_Member, isZero);
           });
}

// Keyed form of one three-entry array: array arrayID of three objects, entry e under kEntryNames[e].
// Reading takes the elements in order; a missing array, or a missing member, leaves its entries.
template <class Io, class Entries>
void EntryArray(const Io& io, Entries& entries, JsonNameID arrayID)
{
    io.EachObject(arrayID, entries.size(), [&](std::size_t e) { io.Named(entries[e], kEntryNames[e]); });
}

} // namespace

CLogCurvesData::CLogCurvesData() : BaseEntity(0) { Empty(); }

CLogCurvesData* CLogCurvesData::Clone() const { return new CLogCurvesData(*this); }

CLogCurvesData& CLogCurvesData::Read(const CDataFile& file, int version)
{
    Walk(*this, CFieldReader(file, version));
    return *this;
}

void CLogCurvesData::Write(CDataFile& file) const { Walk(*this, CFieldWriter(file, m_iVersion)); }

void CLogCurvesData::Empty()
{
    m_bInUse = false;
    m_iHalfCycleIndex = -1;
    m_bLoading = false;
    for (Storage<bool>& flag : m_bPostPeak)
        flag = false;
    for (const CNumberArray& numbers : kNumberArrays)
        for (Storage<double>& value : this->*numbers.m_Member)
            value = 0.0;
}

template <class Self, class Io>
void CLogCurvesData::Walk(Self& self, Io&& io)
{
    io.FlagWord(self.m_bInUse);
    if (io.IsJson()) {
        // An empty state (every node of a model without logarithmic curves, in every stored
        // increment) is written as its in-use flag alone: a list of states reads each into a new,
        // empty record, whose members the missing ones keep.
        if constexpr (!std::remove_cvref_t<Io>::IsReading()) {
            if (IsEmptyState(self))
                return;
        } else {
            const auto held = [&io](JsonNameID id) { return io.File().HasMember(id); };
            if (!held(self.m_iHalfCycleIndex.GetJsonNameID()) && !held(self.m_bLoading.GetJsonNameID()) &&
                !held(kPostPeakID) && std::ranges::none_of(kNumberArrays, [&](const CNumberArray& numbers) {
                    return held(numbers.m_ArrayID);
                }))
                return;
        }
        io.Field(self.m_iHalfCycleIndex);
        io.FlagWord(self.m_bLoading);
        EntryArray(io, self.m_bPostPeak, kPostPeakID);
        for (const CNumberArray& numbers : kNumberArrays)
            EntryArray(io, self.*numbers.m_Member, numbers.m_ArrayID);
        return;
    }

    io.Field(self.m_iHalfCycleIndex);
    io.FlagWord(self.m_bLoading);
    if constexpr (std::remove_cvref_t<Io>::IsReading()) {
        if (!io.Since(2)) {
            Storage<bool> postPeak(false, 0);
            io.FlagWord(postPeak);
            for (Storage<bool>& flag : self.m_bPostPeak)
                flag = postPeak.Get();
        }
    }
    for (std::size_t e = 0; e < self.m_bPostPeak.size(); ++e) {
        if (io.Since(2))
            io.FlagWord(self.m_bPostPeak[e]);
        for (const CNumberArray& numbers : kNumberArrays)
            io.Field((self.*numbers.m_Member)[e]);
    }
}
