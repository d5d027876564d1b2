// Settlement results of one soil profile: node values, the result of one increment, and the set of all.
#pragma once

#include "engine/model/DravikVector.h"
#include "engine/model/LogCurvesData.h"
#include "engine/model/SharedList.h"
#include "framework/Entity.h"
#include "framework/Storage.h"
#include "framework/Table.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace Tarko::FileIO {
class CDataFile;
}

// One value of a node record. It reads, assigns and compares as a Tarko::Storage<double> does (two
// NaNs equal) but holds no storage name: the record's stored form names each of its values, and a
// long pile's stored increments hold a record per node each, so a name per value would double them.
class CNodeValue
{
public:
    CNodeValue() = default;

    CNodeValue& operator=(double value)
    {
        m_Value = value;
        return *this;
    }

    operator const double&() const { return m_Value; }
    const double& Get() const { return m_Value; }
    double& Get() { return m_Value; }
    void Set(double value) { m_Value = value; }

    bool operator==(const CNodeValue& other) const
    {
        return m_Value == other.m_Value || (std::isnan(m_Value) && std::isnan(other.m_Value));
    }

private:
    double m_Value = 0.0;
};

// The values at one pile node in one increment, written by the settlement analysis and read by the
// report and the charts. For the elastic continuum the toe node's shaft skin friction holds the
// base pressure. A plain value record of 64 bytes (no base, no names, no flag), held by the
// thousand in every stored increment: the increment's node records lie in one block.
//
// Positional form (version 3): level, shaft skin friction, pile stress, pile displacement, the soil
// displacement at the pile (from version 3), the number of radii, each soil displacement followed by
// a record end. Keyed form: the five members (1073, 1862 to 1865), then array 1866 of objects each
// holding one value.
class CPile_Soil_Results_Level
{
public:
    static int GetVersion() { return m_iVersion; }

    // The names the record stores its values by.
    static constexpr Tarko::StorageName kLevelName{1073, Tarko::DIMENSION_LENGTH};
    static constexpr Tarko::StorageName kShaftSkinFrictionName{1862, Tarko::DIMENSION_STRESS};
    static constexpr Tarko::StorageName kPileStressName{1863, Tarko::DIMENSION_STRESS};
    static constexpr Tarko::StorageName kPileDisplacementName{1864, Tarko::DIMENSION_DISPLACEMENT};
    static constexpr Tarko::StorageName kSoilDisplacementAtPileName{1865, Tarko::DIMENSION_DISPLACEMENT};
    static constexpr Tarko::JsonNameID kSoilDisplacementsID = 1866;

    CPile_Soil_Results_Level* Clone() const;
    CPile_Soil_Results_Level& Read(const Tarko::FileIO::CDataFile& file, int version);
    void Write(Tarko::FileIO::CDataFile& file) const;

    bool operator==(const CPile_Soil_Results_Level&) const = default;

    CNodeValue m_dLevel;                        // m, member 1073
    CNodeValue m_dShaftSkinFriction;            // Pa, member 1862: the shear on the shaft
    CNodeValue m_dPileStress;                   // Pa, member 1863
    CNodeValue m_dPileDisplacement;             // m, member 1864
    CNodeValue m_dSoilDisplacementAtPile;       // m, member 1865, at half the diameter
    std::vector<double> m_vecSoilDisplacements; // m, array 1866; one per displacement radius, in radius order

private:
    static constexpr int m_iVersion = 3;

    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
};

// The result of one stored increment of one pile length and cross-section.
//
// Positional form (version 6): the summary (failure option, total applied load, iteration number,
// node of the largest displacement, largest displacement, displacement error, stress error, and from
// version 3 the increment number); the node-record version and count, each node record followed by
// a record end (before version 3 no version is stored: the node records are version 1); from
// version 4 the count of node curves and each curve in its table record form; from version 5 the
// end-bearing stress (0 before); from version 6 the log-curve version and count and each log-curve
// record, without record ends. Keyed form: the summary with the failure option as its keyword, then
// arrays 1845 (node records), 1850 (node curves, each in its keyed table form), member 1861 and
// array 1851 (log-curve records), each element an object.
class CPile_Soil_Results : public Tarko::BaseEntity
{
public:
    enum FailureOption : int { Converged = 0, DisplacementExceeded = 1, NotConverged = 2, tzCurve = 3 };

    static int GetVersion() { return m_iVersion; }

    // The names of the summary's values.
    static constexpr Tarko::JsonNameID kAppliedLoadTotalID = 1854;
    static constexpr Tarko::JsonNameID kMaxDispID = 1857;
    static constexpr Tarko::JsonNameID kDispErrorID = 1858;
    static constexpr Tarko::JsonNameID kStressErrorID = 1859;
    static constexpr Tarko::JsonNameID kEndBearingStressID = 1861;

    CPile_Soil_Results() : BaseEntity(0) {}

    // The fewest bytes a positional result takes (version 2: seven summary fields and the node
    // count, two bytes each at least), against which a count of results is checked.
    static constexpr std::size_t kMinPositionalBytes = 16;

    virtual CPile_Soil_Results* Clone() const;
    virtual CPile_Soil_Results& ReadFromFile_ResultSummary(const Tarko::FileIO::CDataFile& file, int version);
    virtual void WriteToFile_ResultSummary(Tarko::FileIO::CDataFile& file) const;
    virtual CPile_Soil_Results& Read(const Tarko::FileIO::CDataFile& file, int version);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    double GetAppliedLoad_Total() const { return m_dAppliedLoad_Total; }
    void SetAppliedLoad_Total(double load) { m_dAppliedLoad_Total = load; }
    int GetIterationNumber() const { return m_iIterationNumber; }
    void SetIterationNumber(int iterations) { m_iIterationNumber = iterations; }
    int GetMax_Disp_Node() const { return m_iMax_Disp_Node; }
    void SetMax_Disp_Node(int node) { m_iMax_Disp_Node = node; }
    double GetMax_Disp() const { return m_dMax_Disp; }
    void SetMax_Disp(double displacement) { m_dMax_Disp = displacement; }
    double GetDispError() const { return m_dDispError; }
    void SetDispError(double error) { m_dDispError = error; }
    double GetStressError() const { return m_dStressError; }
    void SetStressError(double error) { m_dStressError = error; }
    int GetIncrementNumber() const { return m_iIncrementNumber; }
    void SetIncrementNumber(int increment) { m_iIncrementNumber = increment; }
    double GetEndBearingStress() const { return m_dEndBearingStress; }
    void SetEndBearingStress(double stress) { m_dEndBearingStress = stress; }
    FailureOption GetFailureOption() const { return m_FailureOption; }
    void SetFailureOption(const FailureOption& option) { m_FailureOption = option; }

    // "Converged", "DisplacementExceeded", "NotConverged", "tzCurve"; any other value "Error".
    static std::string GetStringFromEnumFailureOption(FailureOption option);
    // The value whose keyword equals the text exactly; any other text (another case included) Converged.
    static FailureOption GetFailureOptionEnumFromCStr(const std::string& keyword);

    bool operator==(const CPile_Soil_Results&) const = default;

    CDravikVector<CPile_Soil_Results_Level> m_vecLevelResults; // array 1845, one per node, pile head first
    // A node's curve table and curve state that an increment leaves as they were are held once, by
    // every stored increment (and every copy of one) that holds them.
    CSharedList<Tarko::Data::CTable> m_vecNodeCurves; // array 1850, load-transfer curves after the increment
    CSharedList<CLogCurvesData> m_vecLogCurvesData;   // array 1851, one per node curve

private:
    static constexpr int m_iVersion = 6;

    template <class Self, class Io>
    static void WalkSummary(Self& self, Io&& io);
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);

    FailureOption m_FailureOption = Converged;                                                     // keyword 1853
    Tarko::Storage<double> m_dAppliedLoad_Total{0.0, kAppliedLoadTotalID, Tarko::DIMENSION_FORCE}; // N
    Tarko::Storage<int> m_iIterationNumber{0, 1855};
    Tarko::Storage<int> m_iMax_Disp_Node{0, 1856};
    Tarko::Storage<double> m_dMax_Disp{0.0, kMaxDispID, Tarko::DIMENSION_DISPLACEMENT};            // m
    Tarko::Storage<double> m_dDispError{0.0, kDispErrorID, Tarko::DIMENSION_DISPLACEMENT};         // m
    Tarko::Storage<double> m_dStressError{0.0, kStressErrorID, Tarko::DIMENSION_STRESS};           // Pa
    Tarko::Storage<int> m_iIncrementNumber{0, 1860};                                               // analysis increment
    Tarko::Storage<double> m_dEndBearingStress{0.0, kEndBearingStressID, Tarko::DIMENSION_STRESS}; // Pa
};

// The settlement results of one stage and soil profile: one CPile_Soil_Results per pile length,
// cross-section and stored increment, and the initial load-transfer curves of the t-z method.
// The result of (length l, section s, increment i), all 0-based, is element i + (s + l x sections) x
// increments of the results. Indexes are the caller's to keep within the numbers.
//
// Positional form (version 4; the owning soil-profile result writes the version and GetSize() in
// front and passes both to Read): lengths, sections, increments, the result version, GetSize()
// results each followed by a record end, the initial-curves flag (YES/NO) and, when set, the number
// of t-z curves, each of them and then the tip-load curve in their table record form. Before
// version 3 no result version is stored (results are version 2); before version 2 no numbers are
// stored (one length, one section, count increments); before version 4 no flag and no curve.
// Keyed form: object 1843 (the owner selects it before Read) with members 1846 to 1848, array 1844
// of results, member 1849 and, when the flag is set, array 1852 of the t-z curves then the tip-load
// curve.
class CPile_Soil_Results_Len_Sec_Inc : public Tarko::BaseEntity
{
public:
    static int GetVersion() { return m_iVersion; }

    CPile_Soil_Results_Len_Sec_Inc() : BaseEntity(0) {}

    virtual CPile_Soil_Results_Len_Sec_Inc* Clone() const;
    // count: the number of results stored (positional; -1 in the keyed form). The keyed form holds
    // the results its array holds; when all three numbers are positive and their product differs
    // from that count, the read is refused naming the three members, so every index within the
    // numbers stays valid and nothing is sized from numbers in the file. Positional: from version 2
    // a count other than the product of three positive numbers throws "read error (vector)". In
    // either form a negative number is refused (keyed: naming its member).
    virtual CPile_Soil_Results_Len_Sec_Inc& Read(const Tarko::FileIO::CDataFile& file, int version, int count);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    // Stores the numbers and resizes the results to their product: results there stay, new ones are
    // default results.
    void SetSize(int lengths, int sections, int increments);
    // lengths x sections x increments.
    int GetSize() const;

    CPile_Soil_Results GetPileSoilResults(int length, int section, int increment) const;
    // The same result in place, for readers that need no copy of it (a record of a long pile holds
    // a curve table and a curve state per node).
    const CPile_Soil_Results& GetPileSoilResultsRef(int length, int section, int increment) const;
    void SetPileSoilResults(int length, int section, int increment, const CPile_Soil_Results& result);
    // results[k] becomes increment k of that length and section, for the k that lie within the
    // stored increments; further records are ignored.
    void SetPileSoilResults(int length, int section, CDravikVector<CPile_Soil_Results> results);
    CDravikVector<CPile_Soil_Results> GetPile_Soil_Results() const { return m_vecPileSoilResults; }
    // The number of results held, which a damaged file may have made differ from GetSize().
    std::size_t GetResultCount() const { return m_vecPileSoilResults.size(); }
    // Whether every result held ended Converged; true when none is held.
    bool AllConverged() const;

    // Extremes over the set, to scale the charts. They start from the first node of the first result
    // that is not NotConverged and take in every node of every Converged result; with no such first
    // result (or one without nodes) max and min are left as they were. The displacement extremes
    // take each node's pile displacement and its soil displacements at the radii.
    void GetMaxMin_ShaftSkinFriction(double& max, double& min) const;
    void GetMaxMin_PileStress(double& max, double& min) const;
    void GetMaxMin_Displacement(double& max, double& min) const;

    bool operator==(const CPile_Soil_Results_Len_Sec_Inc&) const = default;

    Tarko::Storage<int> m_iNumLengths{0, 1846};
    Tarko::Storage<int> m_iNumSections{0, 1847};
    Tarko::Storage<int> m_iNumIncrements{0, 1848};         // stored increments per length and section
    std::vector<Tarko::Data::CTable> m_vecInitialTZTables; // array 1852, one per node
    Tarko::Data::CTable m_InitialTipLoadTable;             // last element of array 1852

private:
    static constexpr int m_iVersion = 4;

    template <class Self, class Io>
    static void Walk(Self& self, Io&& io, int count);

    // The position of (length, section, increment) in the results.
    long long Index(int length, int section, int increment) const;
    // lengths x sections x increments without overflow.
    long long Product() const;
    bool NumbersAllPositive() const;
    // The results as a file holds them, so that it reads back even when the list and the numbers
    // disagree: cut or padded to count (positional: the count the owner writes in front, at least
    // 0), or with count -1 (keyed) to the numbers' product when all three are positive, else as they
    // are. fitted holds the copy when one is needed.
    const CDravikVector<CPile_Soil_Results>& ResultsToWrite(int count, CDravikVector<CPile_Soil_Results>& fitted) const;

    template <class ValuesOf>
    void GetMaxMin(double& max, double& min, ValuesOf valuesOf) const;

    CDravikVector<CPile_Soil_Results> m_vecPileSoilResults; // array 1844
    Tarko::Storage<bool> m_bInitialCurvesHeld{true, 1849};
};
