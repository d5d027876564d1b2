// Stored forms, indexing and extremes of the settlement results.
#include "engine/model/PileSoilResults.h"

#include "engine/design/RecordWalk.h"

#include "framework/ElementReaders.h"
#include "framework/RecordIo.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <climits>
#include <cstddef>
#include <stdexcept>
#include <iterator>
#include <limits>
#include <utility>

using Tarko::JsonNameID;
using Tarko::Data::CTable;
using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;
using Tarko::FileIO::ECountRule;

namespace {

constexpr JsonNameID kInitialCurvesID = 1852;
constexpr JsonNameID kFailureOptionID = 1853;
constexpr JsonNameID kLevelResultsID = 1845;
constexpr JsonNameID kNodeCurvesID = 1850;
constexpr JsonNameID kLogCurvesID = 1851;
constexpr JsonNameID kResultSetID = 1843;
constexpr JsonNameID kResultsID = 1844;

// Keyed soil displacements at the radii: array 1866 of objects, each holding one unnamed value.
// Reading also takes bare numbers.
void SoilDisplacements(const CFieldReader& io, std::vector<double>& values)
{
    io.Numbers(values, CPile_Soil_Results_Level::kSoilDisplacementsID);
}
void SoilDisplacements(const CFieldWriter& io, const std::vector<double>& values)
{
    io.EachObject(CPile_Soil_Results_Level::kSoilDisplacementsID, values.size(),
                  [&](std::size_t i) { io.Plain(values[i]); });
}

// A node value under the name its record stores it by.
void NodeField(const CFieldReader& io, CNodeValue& value, Tarko::StorageName name)
{
    Tarko::Storage<double> named(value, name);
    io.Field(named);
    value = named;
}
void NodeField(const CFieldWriter& io, const CNodeValue& value, Tarko::StorageName name)
{
    io.Field(Tarko::Storage<double>(value, name));
}

// The first versions of a stored increment that hold its node curve tables and its curve states.
constexpr int kNodeCurvesSince = 4;
constexpr int kCurveStatesSince = 6;

// Room for the elements a stored count announces, up to a bound: a damaged count that the file's
// size still allows takes no more than this ahead of the elements actually read.
constexpr std::size_t kMostReservedElements = std::size_t{1} << 16;

// Reads a list, one element after another, over the list an earlier increment left in it (or an
// empty one): an element that equals the one the list held at its position is shared with it, as
// the analysis shares what an increment left unchanged, and when every one is, the list stays as
// it was. Each element is read into one scratch record, made blank first, so that an unchanged
// element costs no record of its own.
template <class R>
class CSharingRead
{
public:
    CSharingRead(CSharedList<R>& elements, std::size_t expected) : m_Elements(elements)
    {
        m_Read.reserve(std::min(expected, kMostReservedElements));
    }
    // readOne(R&) reads the next element.
    template <class ReadOne>
    void Next(ReadOne&& readOne)
    {
        readOne(m_Scratch);
        m_Read.PushBackSharing(std::move(m_Scratch), m_Elements);
        m_Scratch = m_Blank;
    }
    void Finish()
    {
        if (!(m_Read == m_Elements))
            m_Elements = std::move(m_Read);
    }

private:
    CSharedList<R>& m_Elements;
    CSharedList<R> m_Read;
    const R m_Blank{};
    R m_Scratch = m_Blank;
};

// Positional list of tables: the count, then each table in its record form (which ends itself).
// A count of 0 or less empties the list; under STRICT a negative count is damage.
void TableRecords(const CFieldReader& io, std::vector<CTable>& tables, ECountRule rule)
{
    const int count = Tarko::FileIO::ReadCount(io.File(), Tarko::FileIO::kMinElementBytes, rule);
    // Appended as read: memory follows the tables present, not the count.
    tables.clear();
    for (int i = 0; i < count; ++i)
        tables.emplace_back().Read(io.File());
}
void TableRecords(const CFieldReader& io, CSharedList<CTable>& tables, ECountRule rule)
{
    const int count = Tarko::FileIO::ReadCount(io.File(), Tarko::FileIO::kMinElementBytes, rule);
    CSharingRead<CTable> read(tables, static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        read.Next([&](CTable& table) { table.Read(io.File()); });
    read.Finish();
}
template <class List>
void TableRecords(const CFieldWriter& io, const List& tables, ECountRule)
{
    io.File().WriteInt(static_cast<int>(tables.size()));
    for (const CTable& table : tables)
        table.Write(io.File());
}

// Positional list of records without record ends: the element version, the count, each element.
template <class R>
void UnendedRecords(const CFieldReader& io, CSharedList<R>& elements, int /*elementVersion*/)
{
    // A log-curve record takes at least three flag words, an index and 30 numbers: 68 bytes or more.
    constexpr std::size_t kMinRecordBytes = 64;
    const int storedVersion = io.File().ReadInt();
    const int count = Tarko::FileIO::ReadCount(io.File(), kMinRecordBytes);
    CSharingRead<R> read(elements, static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        read.Next([&](R& element) { element.Read(io.File(), storedVersion); });
    read.Finish();
}
template <class R>
void UnendedRecords(const CFieldWriter& io, const CSharedList<R>& elements, int elementVersion)
{
    io.File().WriteInt(elementVersion);
    io.File().WriteInt(static_cast<int>(elements.size()));
    for (const R& element : elements)
        element.Write(io.File());
}

// Keyed list of records held in a shared list: reading, the elements of the array, each read as
// the record's version and shared as CSharingRead shares them (a missing array leaves the list
// empty); writing, as any list.
template <class R>
void SharedRecords(const CFieldReader& io, CSharedList<R>& elements, JsonNameID arrayID, int /*elementVersion*/)
{
    namespace FileIO = Tarko::FileIO;
    const CDataFile& file = io.File();
    if (!file.SelectCurrentArray(arrayID)) {
        elements.clear();
        return;
    }
    CSharingRead<R> read(elements, file.GetRJArraySize());
    FileIO::ForEachCurrentElement(file, std::numeric_limits<std::size_t>::max(), [&](std::size_t) {
        read.Next([&](R& element) { FileIO::ReadInto(element, file, io.Version()); });
    });
    read.Finish();
    file.FinishCurrentArray(true);
}
template <class R>
void SharedRecords(const CFieldWriter& io, const CSharedList<R>& elements, JsonNameID arrayID, int elementVersion)
{
    io.Records(elements, arrayID, elementVersion);
}

// The next stored increment, to be read as io's version: each list that version holds starts as
// the one before's (results' last element), so that reading shares what the increment left unchanged.
CPile_Soil_Results& NextIncrement(CDravikVector<CPile_Soil_Results>& results, const CFieldReader& io)
{
    CPile_Soil_Results& result = results.emplace_back();
    if (results.size() > 1) {
        const CPile_Soil_Results& before = results[results.size() - 2];
        if (io.Since(kNodeCurvesSince))
            result.m_vecNodeCurves = before.m_vecNodeCurves;
        if (io.Since(kCurveStatesSince))
            result.m_vecLogCurvesData = before.m_vecLogCurvesData;
    }
    return result;
}

// The stored increments of a set. Reading: as the list helpers read them (positional, count
// records each with its record end, as a fixed array; keyed, the elements of array 1844, a missing
// array leaving the list), each sharing with the one before it as it is read. Writing: the list.
void StoredIncrements(const CFieldReader& io, CDravikVector<CPile_Soil_Results>& results, int count, int version)
{
    namespace FileIO = Tarko::FileIO;
    const CDataFile& file = io.File();
    if (io.IsJson()) {
        if (!file.SelectCurrentArray(kResultsID))
            return;
        // Appended as read: counting a long array's elements would take a pass over its text.
        results.clear();
        FileIO::ForEachCurrentElement(file, std::numeric_limits<std::size_t>::max(), [&](std::size_t) {
            FileIO::ReadInto(NextIncrement(results, io), file, io.Version());
        });
        file.FinishCurrentArray(true);
        return;
    }
    results.clear();
    count = FileIO::CheckCount(file, count, FileIO::MinPositionalBytes<CPile_Soil_Results>() + FileIO::kRecordEndBytes);
    results.reserve(std::min(static_cast<std::size_t>(std::max(count, 0)), kMostReservedElements));
    const CFieldReader resultIo(file, version);
    for (int i = 0; i < count; ++i) {
        FileIO::ReadInto(NextIncrement(results, resultIo), file, version);
        FileIO::ReadScopeEnd(file.File(), FileIO::SCOPE_RECORD);
    }
}
void StoredIncrements(const CFieldWriter& io, const CDravikVector<CPile_Soil_Results>& results, int count, int version)
{
    if (io.IsJson())
        io.Records(results, kResultsID, CPile_Soil_Results::GetVersion());
    else
        io.FixedArray(results, count, version);
}

// Keyed initial curves: array 1852 holds the t-z curves and then the tip-load curve. Reading empties
// the t-z curves; the last curve of the array becomes the tip-load curve (an empty or missing array
// leaves the tip-load curve as it was).
void InitialCurves(const CFieldReader& io, std::vector<CTable>& tzCurves, CTable& tipCurve)
{
    tzCurves.clear();
    io.Records(tzCurves, kInitialCurvesID, CTable::GetVersion());
    if (tzCurves.empty())
        return;
    tipCurve = tzCurves.back();
    tzCurves.pop_back();
}
void InitialCurves(const CFieldWriter& io, const std::vector<CTable>& tzCurves, const CTable& tipCurve)
{
    io.EachObject(kInitialCurvesID, tzCurves.size() + 1, [&](std::size_t i) {
        io.Record(i < tzCurves.size() ? tzCurves[i] : tipCurve, CTable::GetVersion());
    });
}

} // namespace

// ---- CPile_Soil_Results_Level ----

CPile_Soil_Results_Level* CPile_Soil_Results_Level::Clone() const { return new CPile_Soil_Results_Level(*this); }

CPile_Soil_Results_Level& CPile_Soil_Results_Level::Read(const CDataFile& file, int version)
{
    Walk(*this, CFieldReader(file, version));
    return *this;
}

void CPile_Soil_Results_Level::Write(CDataFile& file) const { Walk(*this, CFieldWriter(file, m_iVersion)); }

template <class Self, class Io>
void CPile_Soil_Results_Level::Walk(Self& self, Io&& io)
{
    NodeField(io, self.m_dLevel, kLevelName);
    NodeField(io, self.m_dShaftSkinFriction, kShaftSkinFrictionName);
    NodeField(io, self.m_dPileStress, kPileStressName);
    NodeField(io, self.m_dPileDisplacement, kPileDisplacementName);
    if (io.Since(3))
        NodeField(io, self.m_dSoilDisplacementAtPile, kSoilDisplacementAtPileName);
    if (io.IsJson()) {
        SoilDisplacements(io, self.m_vecSoilDisplacements);
        return;
    }
    int count = static_cast<int>(self.m_vecSoilDisplacements.size());
    io.Plain(count);
    io.FixedArray(self.m_vecSoilDisplacements, count, 1);
}

// ---- CPile_Soil_Results ----

CPile_Soil_Results* CPile_Soil_Results::Clone() const { return new CPile_Soil_Results(*this); }

std::string CPile_Soil_Results::GetStringFromEnumFailureOption(FailureOption option)
{
    switch (option) {
    case Converged: return "Converged";
    case DisplacementExceeded: return "DisplacementExceeded";
    case NotConverged: return "NotConverged";
    case tzCurve: return "tzCurve";
    }
    return "Error";
}

CPile_Soil_Results::FailureOption CPile_Soil_Results::GetFailureOptionEnumFromCStr(const std::string& keyword)
{
    constexpr std::array kOptions = {Converged, DisplacementExceeded, NotConverged, tzCurve};
    const auto found = std::find_if(kOptions.begin(), kOptions.end(), [&](FailureOption option) {
        return GetStringFromEnumFailureOption(option) == keyword;
    });
    return found == kOptions.end() ? Converged : *found;
}

CPile_Soil_Results& CPile_Soil_Results::ReadFromFile_ResultSummary(const CDataFile& file, int version)
{
    WalkSummary(*this, CFieldReader(file, version));
    return *this;
}

void CPile_Soil_Results::WriteToFile_ResultSummary(CDataFile& file) const
{
    WalkSummary(*this, CFieldWriter(file, m_iVersion));
}

CPile_Soil_Results& CPile_Soil_Results::Read(const CDataFile& file, int version)
{
    ReadFromFile_ResultSummary(file, version);
    Walk(*this, CFieldReader(file, version));
    return *this;
}

void CPile_Soil_Results::Write(CDataFile& file) const
{
    WriteToFile_ResultSummary(file);
    Walk(*this, CFieldWriter(file, m_iVersion));
}

template <class Self, class Io>
void CPile_Soil_Results::WalkSummary(Self& self, Io&& io)
{
    io.Enum(self.m_FailureOption, kFailureOptionID, GetStringFromEnumFailureOption, GetFailureOptionEnumFromCStr);
    io.Field(self.m_dAppliedLoad_Total);
    io.Field(self.m_iIterationNumber);
    io.Field(self.m_iMax_Disp_Node);
    io.Field(self.m_dMax_Disp);
    io.Field(self.m_dDispError);
    io.Field(self.m_dStressError);
    if (io.Since(3))
        io.Field(self.m_iIncrementNumber);
}

template <class Self, class Io>
void CPile_Soil_Results::Walk(Self& self, Io&& io)
{
    if (io.IsJson()) {
        io.Records(self.m_vecLevelResults, kLevelResultsID, CPile_Soil_Results_Level::GetVersion());
        SharedRecords(io, self.m_vecNodeCurves, kNodeCurvesID, CTable::GetVersion());
        io.Field(self.m_dEndBearingStress);
        SharedRecords(io, self.m_vecLogCurvesData, kLogCurvesID, CLogCurvesData::GetVersion());
        return;
    }

    int nodeVersion = io.Since(3) ? CPile_Soil_Results_Level::GetVersion() : 1;
    if (io.Since(3))
        io.Plain(nodeVersion);
    int nodeCount = static_cast<int>(self.m_vecLevelResults.size());
    io.Plain(nodeCount);
    io.FixedArray(self.m_vecLevelResults, nodeCount, nodeVersion);

    // Reading: a list the version holds replaces the one the record held (sharing its unchanged
    // elements); one it does not hold is left as it was.
    if (io.Since(kNodeCurvesSince))
        TableRecords(io, self.m_vecNodeCurves, ECountRule::STRICT);

    if (!io.Since(5)) {
        if constexpr (Varnek::kReading<Io>)
            self.m_dEndBearingStress = 0.0;
        return;
    }
    io.Field(self.m_dEndBearingStress);
    if (io.Since(kCurveStatesSince))
        UnendedRecords(io, self.m_vecLogCurvesData, CLogCurvesData::GetVersion());
}

// ---- CPile_Soil_Results_Len_Sec_Inc ----

CPile_Soil_Results_Len_Sec_Inc* CPile_Soil_Results_Len_Sec_Inc::Clone() const
{
    return new CPile_Soil_Results_Len_Sec_Inc(*this);
}

CPile_Soil_Results_Len_Sec_Inc& CPile_Soil_Results_Len_Sec_Inc::Read(const CDataFile& file, int version, int count)
{
    Walk(*this, CFieldReader(file, version), count);
    return *this;
}

void CPile_Soil_Results_Len_Sec_Inc::Write(CDataFile& file) const
{
    if (file.IsJson())
        file.WriteObjectStart(kResultSetID, Tarko::DIMENSION_NONE);
    Walk(*this, CFieldWriter(file, m_iVersion), GetSize());
    if (file.IsJson())
        file.WriteObjectEnd(Tarko::DIMENSION_NONE);
}

template <class Self, class Io>
void CPile_Soil_Results_Len_Sec_Inc::Walk(Self& self, Io&& io, int count)
{
    if (io.Since(2)) {
        io.Field(self.m_iNumLengths);
        io.Field(self.m_iNumSections);
        io.Field(self.m_iNumIncrements);
    } else if constexpr (Varnek::kReading<Io>) {
        self.m_iNumLengths = 1;
        self.m_iNumSections = 1;
        self.m_iNumIncrements = count;
    }
    if constexpr (Varnek::kReading<Io>) {
        // A count is never negative: the writer stores the numbers its results were sized by.
        for (const Tarko::Storage<int>* number : {&self.m_iNumLengths, &self.m_iNumSections, &self.m_iNumIncrements})
            io.RefuseNegativeCount(*number);
    }

    // Reading fills the list; writing takes the results fitted to the numbers (ResultsToWrite).
    CDravikVector<CPile_Soil_Results> fitted;
    auto& results = [&]() -> auto&
    {
        if constexpr (Varnek::kReading<Io>)
            return self.m_vecPileSoilResults;
        else
            return self.ResultsToWrite(io.IsJson() ? -1 : count, fitted);
    }
    ();

    if (io.IsJson()) {
        // The list holds the results the array holds; numbers that claim another count are damage
        // (nothing is sized from them, so a file cannot make the reader allocate beyond its size).
        StoredIncrements(io, results, -1, CPile_Soil_Results::GetVersion());
        if constexpr (Varnek::kReading<Io>) {
            if (self.NumbersAllPositive() && self.Product() != static_cast<long long>(results.size()))
                io.File().RefuseMember("the members \"" +
                                       Tarko::JsonMemberName(self.m_iNumLengths.Name().m_JsonNameID) + "\", \"" +
                                       Tarko::JsonMemberName(self.m_iNumSections.Name().m_JsonNameID) + "\" and \"" +
                                       Tarko::JsonMemberName(self.m_iNumIncrements.Name().m_JsonNameID) + "\" count " +
                                       std::to_string(self.Product()) + " results where the list beside them holds " +
                                       std::to_string(results.size()));
        }
        io.FlagWord(self.m_bInitialCurvesHeld);
        if (self.m_bInitialCurvesHeld)
            InitialCurves(io, self.m_vecInitialTZTables, self.m_InitialTipLoadTable);
        return;
    }

    int resultVersion = io.Since(3) ? CPile_Soil_Results::GetVersion() : 2;
    if (io.Since(3))
        io.Plain(resultVersion);
    if constexpr (Varnek::kReading<Io>) {
        // The writer stores exactly the numbers' product; another count is damage.
        if (io.Since(2) && self.NumbersAllPositive() && self.Product() != count)
            throw std::runtime_error("read error (vector)");
    }
    StoredIncrements(io, results, count, resultVersion);

    if (!io.Since(4))
        return;
    io.FlagWord(self.m_bInitialCurvesHeld);
    if (!self.m_bInitialCurvesHeld)
        return;
    TableRecords(io, self.m_vecInitialTZTables, ECountRule::NON_POSITIVE_KEEPS);
    io.Record(self.m_InitialTipLoadTable, CTable::GetVersion());
}

const CDravikVector<CPile_Soil_Results>& CPile_Soil_Results_Len_Sec_Inc::ResultsToWrite(
    int count, CDravikVector<CPile_Soil_Results>& fitted) const
{
    long long wanted = static_cast<long long>(m_vecPileSoilResults.size());
    if (count >= 0)
        wanted = count;
    else if (NumbersAllPositive())
        wanted = Product();
    if (wanted == static_cast<long long>(m_vecPileSoilResults.size()))
        return m_vecPileSoilResults;
    fitted = m_vecPileSoilResults;
    fitted.resize(static_cast<std::size_t>(wanted));
    return fitted;
}

bool CPile_Soil_Results_Len_Sec_Inc::NumbersAllPositive() const
{
    return m_iNumLengths > 0 && m_iNumSections > 0 && m_iNumIncrements > 0;
}

long long CPile_Soil_Results_Len_Sec_Inc::Product() const
{
    const long long lengthsBySections = static_cast<long long>(m_iNumLengths.Get()) * m_iNumSections.Get();
    long long product = 0;
    if (__builtin_mul_overflow(lengthsBySections, static_cast<long long>(m_iNumIncrements.Get()), &product))
        return (lengthsBySections < 0) == (m_iNumIncrements.Get() < 0) ? LLONG_MAX : LLONG_MIN;
    return product;
}

void CPile_Soil_Results_Len_Sec_Inc::SetSize(int lengths, int sections, int increments)
{
    m_iNumLengths = lengths;
    m_iNumSections = sections;
    m_iNumIncrements = increments;
    m_vecPileSoilResults.resize(static_cast<std::size_t>(std::max(Product(), 0LL)));
}

int CPile_Soil_Results_Len_Sec_Inc::GetSize() const
{
    return static_cast<int>(std::clamp(Product(), static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

long long CPile_Soil_Results_Len_Sec_Inc::Index(int length, int section, int increment) const
{
    return increment + (section + static_cast<long long>(length) * m_iNumSections.Get()) * m_iNumIncrements.Get();
}

CPile_Soil_Results CPile_Soil_Results_Len_Sec_Inc::GetPileSoilResults(int length, int section, int increment) const
{
    return GetPileSoilResultsRef(length, section, increment);
}

const CPile_Soil_Results& CPile_Soil_Results_Len_Sec_Inc::GetPileSoilResultsRef(int length, int section,
                                                                                int increment) const
{
    const long long index = Index(length, section, increment);
    assert(index >= 0 && index < static_cast<long long>(m_vecPileSoilResults.size()) && "result within the set");
    return m_vecPileSoilResults[static_cast<std::size_t>(index)];
}

void CPile_Soil_Results_Len_Sec_Inc::SetPileSoilResults(int length, int section, int increment,
                                                        const CPile_Soil_Results& result)
{
    const long long index = Index(length, section, increment);
    assert(index >= 0 && index < static_cast<long long>(m_vecPileSoilResults.size()) && "result within the set");
    m_vecPileSoilResults[static_cast<std::size_t>(index)] = result;
}

void CPile_Soil_Results_Len_Sec_Inc::SetPileSoilResults(int length, int section,
                                                        CDravikVector<CPile_Soil_Results> results)
{
    const long long fitting =
        std::min(static_cast<long long>(results.size()), static_cast<long long>(m_iNumIncrements));
    for (int k = 0; k < fitting; ++k) {
        const long long index = Index(length, section, k);
        if (index < 0 || index >= static_cast<long long>(m_vecPileSoilResults.size()))
            break;
        m_vecPileSoilResults[static_cast<std::size_t>(index)] = std::move(results[static_cast<std::size_t>(k)]);
    }
}

template <class ValuesOf>
void CPile_Soil_Results_Len_Sec_Inc::GetMaxMin(double& max, double& min, ValuesOf valuesOf) const
{
    const auto first =
        std::find_if(m_vecPileSoilResults.begin(), m_vecPileSoilResults.end(), [](const CPile_Soil_Results& result) {
            return result.GetFailureOption() != CPile_Soil_Results::NotConverged;
        });
    if (first == m_vecPileSoilResults.end() || first->m_vecLevelResults.empty())
        return;

    bool started = false;
    valuesOf(first->m_vecLevelResults.front(), [&](double value) {
        if (!started)
            max = min = value;
        started = true;
    });
    for (const CPile_Soil_Results& result : m_vecPileSoilResults) {
        if (result.GetFailureOption() != CPile_Soil_Results::Converged)
            continue;
        for (const CPile_Soil_Results_Level& node : result.m_vecLevelResults)
            valuesOf(node, [&](double value) {
                min = std::min(min, value);
                max = std::max(max, value);
            });
    }
}

bool CPile_Soil_Results_Len_Sec_Inc::AllConverged() const
{
    return std::all_of(m_vecPileSoilResults.begin(), m_vecPileSoilResults.end(), [](const CPile_Soil_Results& result) {
        return result.GetFailureOption() == CPile_Soil_Results::Converged;
    });
}

void CPile_Soil_Results_Len_Sec_Inc::GetMaxMin_ShaftSkinFriction(double& max, double& min) const
{
    GetMaxMin(max, min,
              [](const CPile_Soil_Results_Level& node, auto&& take) { take(node.m_dShaftSkinFriction.Get()); });
}

void CPile_Soil_Results_Len_Sec_Inc::GetMaxMin_PileStress(double& max, double& min) const
{
    GetMaxMin(max, min, [](const CPile_Soil_Results_Level& node, auto&& take) { take(node.m_dPileStress.Get()); });
}

void CPile_Soil_Results_Len_Sec_Inc::GetMaxMin_Displacement(double& max, double& min) const
{
    GetMaxMin(max, min, [](const CPile_Soil_Results_Level& node, auto&& take) {
        take(node.m_dPileDisplacement.Get());
        std::for_each(node.m_vecSoilDisplacements.begin(), node.m_vecSoilDisplacements.end(), take);
    });
}
