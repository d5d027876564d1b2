// CConvergenceControl: the iteration controls the settlement analysis applies in each load increment.
#pragma once

#include "framework/Entity.h"
#include "framework/Storage.h"

namespace Tarko::FileIO {
class CDataFile;
}

// The model keeps one; the settlement options edit it. No setter checks its value.
//
// Positional form, version 4: the iteration limit, the two tolerances and the damping coefficient;
// a version-3 record holds one more double after them, which is read and dropped. Keyed form: the
// four members in the current object (the record opens no object of its own).
class CConvergenceControl : public Tarko::BaseEntity
{
public:
    static inline const Tarko::Storage<int> m_iVersion{4, Tarko::StorageName{}};
    static int GetVersion() { return m_iVersion; }

    CConvergenceControl() = default;

    virtual CConvergenceControl* Clone() const;
    virtual CConvergenceControl& Read(const Tarko::FileIO::CDataFile& file, int version);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    // Back to 1000 iterations, 1e-5 m, 1e3 Pa and damping 1.0.
    void Empty();

    int GetMax_Num_Iterations() const { return m_Max_Num_Iterations; }
    void SetMax_Num_Iterations(const int& iterations) { m_Max_Num_Iterations = iterations; }
    double GetToleranceForDisplacement() const { return m_ToleranceForDisplacement; }
    const Tarko::Storage<double>& GetToleranceForDisplacementStorage() const { return m_ToleranceForDisplacement; }
    void SetToleranceForDisplacement(const double& tolerance) { m_ToleranceForDisplacement = tolerance; }
    double GetToleranceForSkinFriction() const { return m_ToleranceForSkinFriction; }
    const Tarko::Storage<double>& GetToleranceForSkinFrictionStorage() const { return m_ToleranceForSkinFriction; }
    void SetToleranceForSkinFriction(const double& tolerance) { m_ToleranceForSkinFriction = tolerance; }
    double GetDampingCoefficient() const { return m_DampingCoefficient; }
    const Tarko::Storage<double>& GetDampingCoefficientStorage() const { return m_DampingCoefficient; }
    void SetDampingCoefficient(const double& coefficient) { m_DampingCoefficient = coefficient; }

    bool operator==(const CConvergenceControl&) const = default;

private:
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);

    Tarko::Storage<int> m_Max_Num_Iterations{1000, 837};
    Tarko::Storage<double> m_ToleranceForDisplacement{1e-5, 838, Tarko::DIMENSION_DISPLACEMENT};   // m
    Tarko::Storage<double> m_ToleranceForSkinFriction{1e3, 839, Tarko::DIMENSION_UNIT_RESISTANCE}; // Pa
    Tarko::Storage<double> m_DampingCoefficient{1.0, 840, Tarko::DIMENSION_DAMPING};
};
