// CGeneralData: the general settlement data of old data files (boundary, stiffnesses, pile size, counts).
#pragma once

namespace Tarko::FileIO {
class CDataFile;
}

// Only ever read, and only from positional files; the shell copies the values into the analysis
// options and the pile geometry. Lengths in m, moduli in Pa.
//
// Positional form: rigid boundary level, Poisson's ratio, soil moduli above and below toe level,
// shaft and base diameters; from version 3 the pile length; the number of pile elements, the pile
// modulus, the number of load increments; from version 2 the include-soil-above-base flag (word).
// In the keyed form the record reads nothing.
class CGeneralData
{
public:
    static constexpr int m_iVersion = 4;
    static int GetVersion() { return m_iVersion; }

    CGeneralData() = default;

    virtual CGeneralData& Read(const Tarko::FileIO::CDataFile& file, int version);

    double GetRigidBoundaryLevel() const { return m_RigidBoundaryLevel; }
    void SetRigidBoundaryLevel(const double& level) { m_RigidBoundaryLevel = level; }
    double GetPoissonRatio() const { return m_PoissonRatio; }
    void SetPoissonRatio(const double& ratio) { m_PoissonRatio = ratio; }
    double GetYoungsModulus_Above_ToeLevel() const { return m_YoungsModulus_Above_ToeLevel; }
    void SetYoungsModulus_Above_ToeLevel(const double& modulus) { m_YoungsModulus_Above_ToeLevel = modulus; }
    double GetYoungsModulus_Below_ToeLevel() const { return m_YoungsModulus_Below_ToeLevel; }
    void SetYoungsModulus_Below_ToeLevel(const double& modulus) { m_YoungsModulus_Below_ToeLevel = modulus; }
    double GetDiameter_Shaft() const { return m_Diameter_Shaft; }
    void SetDiameter_Shaft(const double& diameter) { m_Diameter_Shaft = diameter; }
    double GetDiameter_Base() const { return m_Diameter_Base; }
    void SetDiameter_Base(const double& diameter) { m_Diameter_Base = diameter; }
    double GetPile_Length() const { return m_Pile_Length; }
    void SetPile_Length(const double& length) { m_Pile_Length = length; }
    int GetNum_Pile_Elements() const { return m_Num_Pile_Elements; }
    void SetNum_Pile_Elements(const int& elements) { m_Num_Pile_Elements = elements; }
    double GetYoungsModulus_Pile() const { return m_YoungsModulus_Pile; }
    void SetYoungsModulus_Pile(const double& modulus) { m_YoungsModulus_Pile = modulus; }
    int GetNum_Load_Inc() const { return m_Num_Load_Inc; }
    void SetNum_Load_Inc(const int& increments) { m_Num_Load_Inc = increments; }
    bool GetIncludeSoilAboveBase() const { return m_IncludeSoilAboveBase; }
    void SetIncludeSoilAboveBase(const int& include) { m_IncludeSoilAboveBase = include != 0; }

    bool operator==(const CGeneralData&) const = default;

private:
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);

    double m_RigidBoundaryLevel = 0.0;           // m
    double m_PoissonRatio = 0.25;                // of the soil
    double m_YoungsModulus_Above_ToeLevel = 2e7; // Pa
    double m_YoungsModulus_Below_ToeLevel = 4e7; // Pa
    double m_Diameter_Shaft = 0.6;               // m
    double m_Diameter_Base = 0.6;                // m
    double m_Pile_Length = 0.0;                  // m
    int m_Num_Pile_Elements = 10;
    double m_YoungsModulus_Pile = 2e10; // Pa
    int m_Num_Load_Inc = 1;
    bool m_IncludeSoilAboveBase = true;
};
