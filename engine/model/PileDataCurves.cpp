// CPileData: the load-transfer curve lists, their global t-z and tip-load indexes, names, and the head/toe query.
#include "engine/model/PileData.h"

#include "engine/model/Levels.h"
#include "engine/model/ModelLookups.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <list>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Has to equal the number of CurveBlock values, since a block value is used directly as an index
// into the counts.
constexpr int kNumBlocks = 6;
using BlockCounts = std::array<int, kNumBlocks>;

// The name returned for index 1 and for any index outside the lists.
const char* const kNone = "None";

// Serves both the vectors and the std::list of user curves, and returns int so that index
// arithmetic stays signed.
template <class List>
int CountOf(const List& list)
{
    return static_cast<int>(list.size());
}

// The counts of the t-z lists in index order (CPileData::CurveBlock).
BlockCounts TZCounts(const CPileData& model)
{
    // Swapping two entries here would move the blocks and make the indexes stored in materials
    // point to other curves.
    return {CountOf(model.m_ElasPlasTZCurves), CountOf(model.m_ChinPoulosTZCurves),
            CountOf(model.m_API1993TZCurves),  CountOf(model.m_VijayvergiyaTZCurves),
            CountOf(model.m_UserTZCurves),     CountOf(model.m_LogTZCurves)};
}

// The tip-load lists in the same block order. The counts are taken afresh on each call, so indexes
// always follow the current list lengths.
BlockCounts TipLoadCounts(const CPileData& model)
{
    return {CountOf(model.m_ElasPlasTipLoadCurves), CountOf(model.m_ChinPoulosTipLoadCurves),
            CountOf(model.m_APITipLoadCurves),      CountOf(model.m_VijayvergiyaTipLoadCurves),
            CountOf(model.m_UserTipLoadCurves),     CountOf(model.m_LogTipLoadCurves)};
}

// Index 1 is "None", so the first block starts at 2 and each later one after the blocks before it.
int BlockStart(const BlockCounts& counts, CPileData::CurveBlock block)
{
    // With counts 3, 2, 1, 0, 0, 0 the first block starts at 2, the second at 5 and the third at
    // 7. Only the blocks before the given one are summed, so a change in a block's own length does
    // not move its start.
    return std::accumulate(counts.begin(), counts.begin() + block, 2);
}

// An empty block contains no index, because its start and end then coincide.
bool IsInBlock(const BlockCounts& counts, CPileData::CurveBlock block, int index)
{
    const int start = BlockStart(counts, block);
    return index >= start && index < start + counts[static_cast<std::size_t>(block)];
}

// 1-based position in the block's list; no range check.
int PositionInBlock(const BlockCounts& counts, CPileData::CurveBlock block, int index)
{
    // With the second block starting at 5, index 6 is position 2.
    return index - BlockStart(counts, block) + 1;
}

// The block holding a valid index (2 .. total + 1).
CPileData::CurveBlock BlockOf(const BlockCounts& counts, int index)
{
    // The last block needs no test: a valid index that is in none of the first five can only be in
    // it. Empty blocks are passed over.
    for (int block = 0; block < kNumBlocks - 1; ++block)
        if (IsInBlock(counts, static_cast<CPileData::CurveBlock>(block), index))
            return static_cast<CPileData::CurveBlock>(block);
    return CPileData::LOG_CURVES;
}

// Index 1 and anything below it are not curves. With 6 curves in all, 2 to 7 are valid.
bool IsValidIndex(const BlockCounts& counts, int index)
{
    return index > 1 && index <= std::accumulate(counts.begin(), counts.end(), 0) + 1;
}

template <class Record>
const std::string& NameAt(const std::vector<Record>& list, int position)
{
    // The position is not checked, so callers have to validate the global index first. The
    // reference lasts only until the list changes.
    return list[static_cast<std::size_t>(position - 1)].Name();
}

// A user-specified curve is known by the name of the point curve it holds.
const std::string& NameAt(const std::list<GeoPileCurve>& list, int position)
{
    // This overload exists because user curves sit in a std::list, which is walked from the front
    // to reach a position.
    return std::next(list.begin(), position - 1)->m_Curve.GetName();
}

// ---- Record-list operations (positions 1-based) ----

// Removes first (last -1) or first..last cut at the count (last >= first); any other last, or a
// range that lies outside the list, removes nothing. Returns the number removed.
template <class Record>
int EraseEntries(std::vector<Record>& list, int first, int last)
{
    const int count = CountOf(list);
    // The -1 has to be replaced before the comparison with first, which would otherwise reject it.
    if (last == -1)
        last = first;
    else if (last < first)
        return 0;
    // With 5 entries, a request for 4 to 9 becomes 4 to 5 and removes two.
    last = std::min(last, count);
    assert(first >= 1 && "curve positions start at 1");
    // Covers a start beyond the end too, since last was cut to the count. It repeats the assert's
    // condition because asserts vanish in builds with NDEBUG.
    if (first < 1 || first > last)
        return 0;
    // The end iterator lies one past the last entry removed, so the 1-based last is used without
    // subtracting 1.
    list.erase(list.begin() + (first - 1), list.begin() + last);
    return last - first + 1;
}

// Inserts count copies of record before position index (count + 1 appends). Returns the number
// inserted: 0 when the position lies outside 1 .. count + 1.
template <class Record>
int InsertEntries(std::vector<Record>& list, int index, int count, const Record& record)
{
    assert(index >= 1 && index <= CountOf(list) + 1 && "insertion position within the list or just behind it");
    // The bounds are tested again for builds without asserts, and a count of zero or less inserts
    // nothing.
    if (index < 1 || index > CountOf(list) + 1 || count <= 0)
        return 0;
    list.insert(list.begin() + (index - 1), static_cast<std::size_t>(count), record);
    return count;
}

// Pads the list with copies of padding up to index entries, then assigns record at index.
// Returns the number of entries added.
template <class Record>
int AssignEntry(std::vector<Record>& list, int index, const Record& record, const Record& padding)
{
    assert(index >= 1 && "curve positions start at 1");
    if (index < 1)
        return 0;
    // Setting position 6 in a list of 3 adds 3 entries: 4 and 5 stay as padding and 6 is
    // overwritten by the record. A position inside the list adds none.
    const int added = std::max(0, index - CountOf(list));
    if (added > 0)
        list.resize(static_cast<std::size_t>(index), padding);
    list[static_cast<std::size_t>(index - 1)] = record;
    return added;
}

// One list of the model together with its place in the global indexes, so that every change of its
// length keeps the materials on their curves.
template <class Record>
struct CurveList
{
    // The object is built for a single call and only borrows the model and the list. The list,
    // tipLoad and block have to describe the same list, or the references of another block would
    // be shifted.
    CPileData& model;
    std::vector<Record>& list;
    bool tipLoad;
    CPileData::CurveBlock block;

    // The number really removed is passed on, not the number requested, so a rejected or shortened
    // range moves the references by the right amount; 0 leaves them alone.
    void Delete(int first, int last)
    {
        const int removed = EraseEntries(list, first, last);
        model.UpdateCurveReferences(tipLoad, block, true, first, removed);
    }

    // Materials on the curve at the insertion position follow it to its new place behind the
    // inserted ones.
    void Insert(int index, int count, const Record& record)
    {
        const int inserted = InsertEntries(list, index, count, record);
        model.UpdateCurveReferences(tipLoad, block, false, index, inserted);
    }

    // Overwriting an existing record leaves all references as they are. Only entries added at the
    // end count as an insertion, and these push the indexes of the later blocks up.
    void Set(int index, const Record& record, const Record& padding)
    {
        // Has to be read before the assignment, which may lengthen the list. The new entries start
        // right behind this count.
        const int previousCount = CountOf(list);
        const int added = AssignEntry(list, index, record, padding);
        model.UpdateCurveReferences(tipLoad, block, false, previousCount + 1, added);
    }
};

// The default records of the lists: the class's defaults (editable) under the name of the list.
CElasPlasTZCurve DefaultElasPlasTZ() { return CElasPlasTZCurve(true, "Elas-Plas t-z #"); }
CChinPoulosTZCurve DefaultChinPoulosTZ() { return CChinPoulosTZCurve(true, "Chin & Poulos t-z #"); }
CLogTZCurve DefaultLogTZ() { return CLogTZCurve(true, "Logarithmic t-z #"); }
// API curves have two default names, one for inserted records and one for the padding records of a
// set.
CEmpiricalCurveAPI1993 InsertedAPI1993TZ() { return CEmpiricalCurveAPI1993(true, "Empirical (API 1993) #"); }
CEmpiricalCurveAPI1993 PaddingAPI1993TZ() { return CEmpiricalCurveAPI1993(true, "API #"); }
CEmpiricalCurve DefaultVijayvergiyaTZ() { return CEmpiricalCurve(true, "Vijayvergiya t-z #"); }
CElasPlasTipLoadCurve DefaultElasPlasTipLoad() { return CElasPlasTipLoadCurve(true, "Elas-Plas Tip Load #"); }
// Both Vijayvergiya lists use the same record type, so only the name tells a t-z default from a
// tip-load default.
CEmpiricalCurve DefaultVijayvergiyaTipLoad() { return CEmpiricalCurve(true, "Vijayvergiya Tip Load #"); }
CChinPoulosTipLoadCurve DefaultChinPoulosTipLoad() { return CChinPoulosTipLoadCurve(true, "Chin & Poulos Tip Load #"); }
CLogTipLoadCurve DefaultLogTipLoad() { return CLogTipLoadCurve(true, "Logarithmic Tip Load #"); }

// Renumbers one global index held by a material; indexes before the change stay.
int ShiftedIndex(int index, bool deleted, int first, int count)
{
    // Index 1, "None", is always kept here, because a block starts at 2 or later.
    if (index < first)
        return index;
    if (!deleted)
        return index + count;
    // Deleting two curves from index 5 sends 5 and 6 to 1, "None", and moves 7 to 5. Index 4
    // stays.
    return index < first + count ? 1 : index - count;
}

} // namespace

// ---- Maintenance of the record lists ----

void CPileData::DeleteElasPlasTZCurves(int first, int last)
{
    // The false marks a t-z list, so only the t-z indexes of the materials are renumbered. A
    // material that used a deleted curve ends up on "None".
    CurveList<CElasPlasTZCurve>{*this, m_ElasPlasTZCurves, false, ELASTIC_PLASTIC_CURVES}.Delete(first, last);
}

// Inserts count default records before the position; count + 1 of the list appends. All the
// inserted records carry the same default name.
void CPileData::InsertElasPlasTZCurves(int index, int count)
{
    CurveList<CElasPlasTZCurve>{*this, m_ElasPlasTZCurves, false, ELASTIC_PLASTIC_CURVES}.Insert(index, count,
                                                                                                 DefaultElasPlasTZ());
}

// Inserts one given record instead of defaults, with the same renumbering.
void CPileData::InsertElasPlasTZCurves(int index, const CElasPlasTZCurve& curve)
{
    CurveList<CElasPlasTZCurve>{*this, m_ElasPlasTZCurves, false, ELASTIC_PLASTIC_CURVES}.Insert(index, 1, curve);
}

// Replaces the record at the position. A position past the end first fills the gap with defaults,
// and the later blocks move up by the number added.
void CPileData::SetElasPlasTZCurve(int index, const CElasPlasTZCurve& curve)
{
    CurveList<CElasPlasTZCurve>{*this, m_ElasPlasTZCurves, false, ELASTIC_PLASTIC_CURVES}.Set(index, curve,
                                                                                              DefaultElasPlasTZ());
}

// A deletion here also lowers the indexes of the API, Vijayvergiya, user and logarithmic curves
// that materials hold.
void CPileData::DeleteChinPoulosTZCurves(int first, int last)
{
    CurveList<CChinPoulosTZCurve>{*this, m_ChinPoulosTZCurves, false, CHIN_POULOS_CURVES}.Delete(first, last);
}

void CPileData::InsertChinPoulosTZCurves(int index, int count)
{
    CurveList<CChinPoulosTZCurve>{*this, m_ChinPoulosTZCurves, false, CHIN_POULOS_CURVES}.Insert(index, count,
                                                                                                 DefaultChinPoulosTZ());
}

void CPileData::InsertChinPoulosTZCurves(int index, const CChinPoulosTZCurve& curve)
{
    CurveList<CChinPoulosTZCurve>{*this, m_ChinPoulosTZCurves, false, CHIN_POULOS_CURVES}.Insert(index, 1, curve);
}

// Materials on this curve keep their index and so take on the new record's values.
void CPileData::SetChinPoulosTZCurve(int index, const CChinPoulosTZCurve& curve)
{
    CurveList<CChinPoulosTZCurve>{*this, m_ChinPoulosTZCurves, false, CHIN_POULOS_CURVES}.Set(index, curve,
                                                                                              DefaultChinPoulosTZ());
}

// The logarithmic block is the last one, so a change in its length renumbers references within it
// and in no other block.
void CPileData::DeleteLogTZCurves(int first, int last)
{
    CurveList<CLogTZCurve>{*this, m_LogTZCurves, false, LOG_CURVES}.Delete(first, last);
}

void CPileData::InsertLogTZCurves(int index, int count)
{
    CurveList<CLogTZCurve>{*this, m_LogTZCurves, false, LOG_CURVES}.Insert(index, count, DefaultLogTZ());
}

void CPileData::InsertLogTZCurves(int index, const CLogTZCurve& curve)
{
    CurveList<CLogTZCurve>{*this, m_LogTZCurves, false, LOG_CURVES}.Insert(index, 1, curve);
}

void CPileData::SetLogTZCurve(int index, const CLogTZCurve& curve)
{
    CurveList<CLogTZCurve>{*this, m_LogTZCurves, false, LOG_CURVES}.Set(index, curve, DefaultLogTZ());
}

void CPileData::DeleteEmpiricalAPI1993TZCurves(int first, int last)
{
    CurveList<CEmpiricalCurveAPI1993>{*this, m_API1993TZCurves, false, API_CURVES}.Delete(first, last);
}

// Uses the inserted-record default; the set method below pads with the other one.
void CPileData::InsertEmpiricalAPI1993TZCurves(int index, int count)
{
    CurveList<CEmpiricalCurveAPI1993>{*this, m_API1993TZCurves, false, API_CURVES}.Insert(index, count,
                                                                                          InsertedAPI1993TZ());
}

void CPileData::InsertEmpiricalAPI1993TZCurves(int index, const CEmpiricalCurveAPI1993& curve)
{
    CurveList<CEmpiricalCurveAPI1993>{*this, m_API1993TZCurves, false, API_CURVES}.Insert(index, 1, curve);
}

void CPileData::SetEmpiricalAPI1993TZCurve(int index, const CEmpiricalCurveAPI1993& curve)
{
    CurveList<CEmpiricalCurveAPI1993>{*this, m_API1993TZCurves, false, API_CURVES}.Set(index, curve,
                                                                                       PaddingAPI1993TZ());
}

// Changes in this list shift the user and logarithmic blocks behind it as well.
void CPileData::DeleteEmpiricalVijayvergiyaTZCurves(int first, int last)
{
    CurveList<CEmpiricalCurve>{*this, m_VijayvergiyaTZCurves, false, VIJAYVERGIYA_CURVES}.Delete(first, last);
}

void CPileData::InsertEmpiricalVijayvergiyaTZCurves(int index, int count)
{
    CurveList<CEmpiricalCurve>{*this, m_VijayvergiyaTZCurves, false, VIJAYVERGIYA_CURVES}.Insert(
        index, count, DefaultVijayvergiyaTZ());
}

void CPileData::InsertEmpiricalVijayvergiyaTZCurves(int index, const CEmpiricalCurve& curve)
{
    CurveList<CEmpiricalCurve>{*this, m_VijayvergiyaTZCurves, false, VIJAYVERGIYA_CURVES}.Insert(index, 1, curve);
}

void CPileData::SetEmpiricalVijayvergiyaTZCurve(int index, const CEmpiricalCurve& curve)
{
    CurveList<CEmpiricalCurve>{*this, m_VijayvergiyaTZCurves, false, VIJAYVERGIYA_CURVES}.Set(index, curve,
                                                                                              DefaultVijayvergiyaTZ());
}

// From here on the flag is true: the tip-load indexes of the materials are renumbered and their
// t-z indexes stay.
void CPileData::DeleteElasPlasTipLoadCurves(int first, int last)
{
    CurveList<CElasPlasTipLoadCurve>{*this, m_ElasPlasTipLoadCurves, true, ELASTIC_PLASTIC_CURVES}.Delete(first, last);
}

void CPileData::InsertElasPlasTipLoadCurves(int index, int count)
{
    CurveList<CElasPlasTipLoadCurve>{*this, m_ElasPlasTipLoadCurves, true, ELASTIC_PLASTIC_CURVES}.Insert(
        index, count, DefaultElasPlasTipLoad());
}

void CPileData::InsertElasPlasTipLoadCurves(int index, const CElasPlasTipLoadCurve& curve)
{
    CurveList<CElasPlasTipLoadCurve>{*this, m_ElasPlasTipLoadCurves, true, ELASTIC_PLASTIC_CURVES}.Insert(index, 1,
                                                                                                          curve);
}

void CPileData::SetElasPlasTipLoadCurve(int index, const CElasPlasTipLoadCurve& curve)
{
    CurveList<CElasPlasTipLoadCurve>{*this, m_ElasPlasTipLoadCurves, true, ELASTIC_PLASTIC_CURVES}.Set(
        index, curve, DefaultElasPlasTipLoad());
}

// The t-z list of this method has the same record type, so the compiler would accept the wrong
// list here. The list and the flag have to be changed together.
void CPileData::DeleteEmpiricalVijayvergiyaTipLoadCurves(int first, int last)
{
    CurveList<CEmpiricalCurve>{*this, m_VijayvergiyaTipLoadCurves, true, VIJAYVERGIYA_CURVES}.Delete(first, last);
}

void CPileData::InsertEmpiricalVijayvergiyaTipLoadCurves(int index, int count)
{
    CurveList<CEmpiricalCurve>{*this, m_VijayvergiyaTipLoadCurves, true, VIJAYVERGIYA_CURVES}.Insert(
        index, count, DefaultVijayvergiyaTipLoad());
}

void CPileData::InsertEmpiricalVijayvergiyaTipLoadCurves(int index, const CEmpiricalCurve& curve)
{
    CurveList<CEmpiricalCurve>{*this, m_VijayvergiyaTipLoadCurves, true, VIJAYVERGIYA_CURVES}.Insert(index, 1, curve);
}

// Gaps before the position are filled with the tip-load default, not the t-z default of the same
// type.
void CPileData::SetEmpiricalVijayvergiyaTipLoadCurve(int index, const CEmpiricalCurve& curve)
{
    CurveList<CEmpiricalCurve>{*this, m_VijayvergiyaTipLoadCurves, true, VIJAYVERGIYA_CURVES}.Set(
        index, curve, DefaultVijayvergiyaTipLoad());
}

// Works on the second tip-load block, so references to the four blocks behind it move down too.
void CPileData::DeleteChinPoulosTipLoadCurves(int first, int last)
{
    CurveList<CChinPoulosTipLoadCurve>{*this, m_ChinPoulosTipLoadCurves, true, CHIN_POULOS_CURVES}.Delete(first, last);
}

void CPileData::InsertChinPoulosTipLoadCurves(int index, int count)
{
    CurveList<CChinPoulosTipLoadCurve>{*this, m_ChinPoulosTipLoadCurves, true, CHIN_POULOS_CURVES}.Insert(
        index, count, DefaultChinPoulosTipLoad());
}

void CPileData::InsertChinPoulosTipLoadCurves(int index, const CChinPoulosTipLoadCurve& curve)
{
    CurveList<CChinPoulosTipLoadCurve>{*this, m_ChinPoulosTipLoadCurves, true, CHIN_POULOS_CURVES}.Insert(index, 1,
                                                                                                          curve);
}

void CPileData::SetChinPoulosTipLoadCurve(int index, const CChinPoulosTipLoadCurve& curve)
{
    CurveList<CChinPoulosTipLoadCurve>{*this, m_ChinPoulosTipLoadCurves, true, CHIN_POULOS_CURVES}.Set(
        index, curve, DefaultChinPoulosTipLoad());
}

// As in the t-z sequence this block is last, and removing from it leaves the indexes of other
// blocks unchanged.
void CPileData::DeleteLogTipLoadCurves(int first, int last)
{
    CurveList<CLogTipLoadCurve>{*this, m_LogTipLoadCurves, true, LOG_CURVES}.Delete(first, last);
}

void CPileData::InsertLogTipLoadCurves(int index, int count)
{
    CurveList<CLogTipLoadCurve>{*this, m_LogTipLoadCurves, true, LOG_CURVES}.Insert(index, count, DefaultLogTipLoad());
}

void CPileData::InsertLogTipLoadCurves(int index, const CLogTipLoadCurve& curve)
{
    CurveList<CLogTipLoadCurve>{*this, m_LogTipLoadCurves, true, LOG_CURVES}.Insert(index, 1, curve);
}

// Padding added here lies at the end of the whole sequence, so no existing reference moves.
void CPileData::SetLogTipLoadCurve(int index, const CLogTipLoadCurve& curve)
{
    CurveList<CLogTipLoadCurve>{*this, m_LogTipLoadCurves, true, LOG_CURVES}.Set(index, curve, DefaultLogTipLoad());
}

// Renumbers the indexes held by the materials after a list has grown or shrunk. It may run after
// the change to the list, because the start of a block depends only on the blocks before it.
void CPileData::UpdateCurveReferences(bool tipLoad, CurveBlock block, bool deleted, int position, int count)
{
    if (count <= 0 || position < 1)
        return;
    const BlockCounts counts = tipLoad ? TipLoadCounts(*this) : TZCounts(*this);
    // Turns the position in the list into a global index: position 2 in a block that starts at 5
    // gives 6.
    const int first = BlockStart(counts, block) + position - 1;
    auto shift = [&](PileBaseMaterial& material) {
        if (tipLoad)
            material.SetTipLoadCurve(ShiftedIndex(material.GetTipLoadCurve(), deleted, first, count));
        else
            material.SetTZCurve(ShiftedIndex(material.GetTZCurve(), deleted, first, count));
    };
    // Drained and undrained materials share the same index sequences, so both lists have to be
    // renumbered; leaving one out would put its materials on the wrong curves.
    std::for_each(m_DrainedMaterials.begin(), m_DrainedMaterials.end(), shift);
    std::for_each(m_UndrainedMaterials.begin(), m_UndrainedMaterials.end(), shift);
}

// ---- Global indexes ----

int CPileData::GlobalCurveIndex(bool tipLoad, CurveBlock block, int position) const
{
    // The inverse of the FromGlobal methods. The position is not checked: one past the end of a
    // block gives the first index of the next.
    return BlockStart(tipLoad ? TipLoadCounts(*this) : TZCounts(*this), block) + position - 1;
}

// Counts curves without the "None" entry, so the highest valid index is one more than this.
int CPileData::NumTZCurves() const
{
    const BlockCounts counts = TZCounts(*this);
    return std::accumulate(counts.begin(), counts.end(), 0);
}

int CPileData::NumTipLoadCurves() const
{
    const BlockCounts counts = TipLoadCounts(*this);
    return std::accumulate(counts.begin(), counts.end(), 0);
}

// Tests where the index falls, not whether a material uses it. The indexes 0 and 1 are in no block
// and give false, as in the tests that follow.
bool CPileData::IsElasticPlasticTZCurve(int index) const
{
    return IsInBlock(TZCounts(*this), ELASTIC_PLASTIC_CURVES, index);
}

bool CPileData::IsChinPoulosTZCurve(int index) const { return IsInBlock(TZCounts(*this), CHIN_POULOS_CURVES, index); }

bool CPileData::IsEmpiricalAPI1993TZCurve(int index) const { return IsInBlock(TZCounts(*this), API_CURVES, index); }

bool CPileData::IsEmpiricalVijayvergiyaTZCurve(int index) const
{
    return IsInBlock(TZCounts(*this), VIJAYVERGIYA_CURVES, index);
}

bool CPileData::IsUserSpecifiedTZCurve(int index) const { return IsInBlock(TZCounts(*this), USER_CURVES, index); }

bool CPileData::IsLogTZCurve(int index) const { return IsInBlock(TZCounts(*this), LOG_CURVES, index); }

// The same index number can mean different kinds of curve in the two sequences, so a tip-load
// index has to be tested with the tip-load methods.
bool CPileData::IsElasticPlasticTipLoadCurve(int index) const
{
    return IsInBlock(TipLoadCounts(*this), ELASTIC_PLASTIC_CURVES, index);
}

bool CPileData::IsChinPoulosTipLoadCurve(int index) const
{
    return IsInBlock(TipLoadCounts(*this), CHIN_POULOS_CURVES, index);
}

bool CPileData::IsEmpiricalAPI1993TipLoadCurve(int index) const
{
    return IsInBlock(TipLoadCounts(*this), API_CURVES, index);
}

bool CPileData::IsEmpiricalVijayvergiyaTipLoadCurve(int index) const
{
    return IsInBlock(TipLoadCounts(*this), VIJAYVERGIYA_CURVES, index);
}

bool CPileData::IsUserSpecifiedTipLoadCurve(int index) const
{
    return IsInBlock(TipLoadCounts(*this), USER_CURVES, index);
}

bool CPileData::IsLogTipLoadCurve(int index) const { return IsInBlock(TipLoadCounts(*this), LOG_CURVES, index); }

// The elastic-plastic block comes first in both sequences, right after "None".
int CPileData::GetElasticPlasticTZCurve_FromGlobal(int index) const { return index - 1; }

// The t-z conversion can be reused because both sequences start this block at 2: index 2 is
// position 1 in either.
int CPileData::GetElasticPlasticTipLoadCurve_FromGlobal(int index) const
{
    return GetElasticPlasticTZCurve_FromGlobal(index);
}

// Gives a meaningful position only for an index that IsChinPoulosTZCurve accepts. Others give zero
// or less, or a position past the list, without any error.
int CPileData::GetChinPoulosTZCurve_FromGlobal(int index) const
{
    return PositionInBlock(TZCounts(*this), CHIN_POULOS_CURVES, index);
}

int CPileData::GetEmpiricalAPI1993TZCurve_FromGlobal(int index) const
{
    return PositionInBlock(TZCounts(*this), API_CURVES, index);
}

int CPileData::GetEmpiricalVijayvergiyaTZCurve_FromGlobal(int index) const
{
    return PositionInBlock(TZCounts(*this), VIJAYVERGIYA_CURVES, index);
}

int CPileData::GetUserSpecifiedTZCurve_FromGlobal(int index) const
{
    return PositionInBlock(TZCounts(*this), USER_CURVES, index);
}

int CPileData::GetLogTZCurve_FromGlobal(int index) const { return PositionInBlock(TZCounts(*this), LOG_CURVES, index); }

// Counts from the tip-load lists, whose lengths differ from the t-z lists, so the same index may
// give another position here.
int CPileData::GetChinPoulosTipLoadCurve_FromGlobal(int index) const
{
    return PositionInBlock(TipLoadCounts(*this), CHIN_POULOS_CURVES, index);
}

int CPileData::GetEmpiricalVijayvergiyaTipLoadCurve_FromGlobal(int index) const
{
    return PositionInBlock(TipLoadCounts(*this), VIJAYVERGIYA_CURVES, index);
}

int CPileData::GetUserSpecifiedTipLoadCurve_FromGlobal(int index) const
{
    return PositionInBlock(TipLoadCounts(*this), USER_CURVES, index);
}

int CPileData::GetLogTipLoadCurve_FromGlobal(int index) const
{
    return PositionInBlock(TipLoadCounts(*this), LOG_CURVES, index);
}

std::string CPileData::GetTZCurveName(int index) const
{
    const BlockCounts counts = TZCounts(*this);
    // This check protects the unchecked list access below: past it, BlockOf finds a block that has
    // an entry at the computed position.
    if (!IsValidIndex(counts, index))
        return kNone;
    const CurveBlock block = BlockOf(counts, index);
    const int position = PositionInBlock(counts, block, index);
    switch (block) {
    case ELASTIC_PLASTIC_CURVES: return NameAt(m_ElasPlasTZCurves, position);
    case CHIN_POULOS_CURVES: return NameAt(m_ChinPoulosTZCurves, position);
    case API_CURVES: return NameAt(m_API1993TZCurves, position);
    case VIJAYVERGIYA_CURVES: return NameAt(m_VijayvergiyaTZCurves, position);
    case USER_CURVES: return NameAt(m_UserTZCurves, position);
    // The last block leaves the switch for the return below, which gives every path a return value
    // while each block is still named in the switch.
    case LOG_CURVES: break;
    }
    return NameAt(m_LogTZCurves, position);
}

std::string CPileData::GetTipLoadCurveName(int index) const
{
    const BlockCounts counts = TipLoadCounts(*this);
    // Tip-load indexes are validated against their own total, so an index that is valid for t-z
    // curves can give "None" here.
    if (!IsValidIndex(counts, index))
        return kNone;
    const CurveBlock block = BlockOf(counts, index);
    const int position = PositionInBlock(counts, block, index);
    switch (block) {
    case ELASTIC_PLASTIC_CURVES: return NameAt(m_ElasPlasTipLoadCurves, position);
    case CHIN_POULOS_CURVES: return NameAt(m_ChinPoulosTipLoadCurves, position);
    case API_CURVES:
        // The model holds one API curve; every index of the block names it.
        return NameAt(m_APITipLoadCurves, 1);
    case VIJAYVERGIYA_CURVES: return NameAt(m_VijayvergiyaTipLoadCurves, position);
    case USER_CURVES: return NameAt(m_UserTipLoadCurves, position);
    case LOG_CURVES: break;
    }
    return NameAt(m_LogTipLoadCurves, position);
}

// ---- Level query ----

// The head and the toes as both analyses place them (Varnek::CLevels), a level at either within the
// tolerance of levels. A profile without layers has no ground level, so no level is its head or toe.
int CPileData::GetPileHeadToe(double level, int profile, int stage) const
{
    const CSoilProfile& soil = Varnek::ProfileOf(*this, stage, profile);
    if (soil.m_Layers.empty())
        return 0;
    const Varnek::CLevels levels(*this, soil);
    // The head is tested first, so a level that matches both the head and a toe is reported as the
    // head.
    if (levels.IsSame(level, levels.HeadLevel()))
        return 1;

    // The lengths analysed: the pile base depth alone, or the lengths of the range.
    std::vector<double> lengths;
    GetLengthsArray(lengths);
    // Each length is turned into a toe level, and one match is enough. With no lengths nothing
    // matches and the result is 0.
    const bool atToe = std::any_of(lengths.begin(), lengths.end(),
                                   [&](double length) { return levels.IsSame(level, levels.ToeLevel(length)); });
    // The codes are 1 for the head, 2 for a toe and 0 for neither.
    return atToe ? 2 : 0;
}
