// CModelPileResult: the EC7 model-pile result of one level of one pile cross-section.
#pragma once

#include "framework/Entity.h"
#include "framework/Storage.h"

namespace Tarko::FileIO {
class CDataFile;
}

// Filled by the capacity analysis' model-pile procedure, one entry per calculation level in each
// cross-section's list of a stage result. Criteria are 1-based; the soil profile index is 0-based,
// -1 for none.
//
// Both file forms, version 2 (the version is not consulted): level, pile length, the minimum flag
// (YES/NO), the soil profile index, design resistance and criterion in compression, then in
// tension, negative skin friction; keyed, each under its own name and without an object of its own.
class CModelPileResult : public Tarko::BaseEntity
{
public:
    static int GetVersion() { return c_iVers; }

    CModelPileResult() : BaseEntity(0) {}
    // The defaults, then Read(file, version).
    CModelPileResult(const Tarko::FileIO::CDataFile& file, int version);

    virtual CModelPileResult* Clone() const;
    virtual CModelPileResult& Read(const Tarko::FileIO::CDataFile& file, int version);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    double GetLevel() const { return m_Level; }
    void SetLevel(double level) { m_Level = level; }
    double GetLength() const { return m_Length; }
    void SetLength(double length) { m_Length = length; }
    bool IsMinCriterion() const { return m_MinCriterion; }
    void SetMinCriterion(bool minimum) { m_MinCriterion = minimum; }
    int GetMinCapSoilProfileIndex() const { return m_MinCapSoilProfileIndex; }
    void SetMinCapSoilProfileIndex(int index) { m_MinCapSoilProfileIndex = index; }
    double GetDesignResistance() const { return m_DesignResistance; }
    void SetDesignResistance(double resistance) { m_DesignResistance = resistance; }
    double GetDesignCriterion() const { return m_DesignCriterion.Get(); }
    void SetDesignCriterion(int criterion) { m_DesignCriterion = criterion; }
    double GetDesignResistanceTens() const { return m_DesignResistanceTens; }
    void SetDesignResistanceTens(double resistance) { m_DesignResistanceTens = resistance; }
    double GetDesignCriterionTens() const { return m_DesignCriterionTens.Get(); }
    void SetDesignCriterionTens(int criterion) { m_DesignCriterionTens = criterion; }
    double GetNSF() const { return m_NSF; }
    void SetNSF(double nsf) { m_NSF = nsf; }

    bool operator==(const CModelPileResult&) const = default;

    Tarko::Storage<double> m_Level{0.0, 1073, Tarko::DIMENSION_LENGTH};               // m
    Tarko::Storage<double> m_Length{0.0, 1071, Tarko::DIMENSION_LENGTH};              // m, pile length
    Tarko::Storage<bool> m_MinCriterion{false, 1180, Tarko::DIMENSION_LENGTH};        // carries the governing minimum
    Tarko::Storage<int> m_MinCapSoilProfileIndex{-1, 1544, Tarko::DIMENSION_LENGTH};  // soil profile of the minimum
    Tarko::Storage<double> m_DesignResistance{0.0, 1873, Tarko::DIMENSION_FORCE};     // N, compression
    Tarko::Storage<int> m_DesignCriterion{1, 1874, Tarko::DIMENSION_LENGTH};          // governing, compression
    Tarko::Storage<double> m_DesignResistanceTens{0.0, 1875, Tarko::DIMENSION_FORCE}; // N, tension
    Tarko::Storage<int> m_DesignCriterionTens{1, 1876, Tarko::DIMENSION_LENGTH};      // governing, tension
    Tarko::Storage<double> m_NSF{0.0, 1877, Tarko::DIMENSION_FORCE};                  // N, negative skin friction

private:
    static constexpr int c_iVers = 2;

    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
};
