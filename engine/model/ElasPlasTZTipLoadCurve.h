// Parametric load-transfer curves: the common elastic part and its six kinds (elastic-plastic,
// Chin & Poulos and logarithmic, each for the shaft (t-z) and the base (tip load)).
#pragma once

#include "framework/DataFile.h"
#include "framework/Dimension.h"
#include "framework/Entity.h"
#include "framework/Storage.h"

#include <string>

// The soil's elastic parameters shared by the three parametric families. Each record holds
// parameters only; the settlement analysis turns them into curves. The grids and the analysis
// read and write the parameters directly.
//
// Positional form: the common part is its version (3), the name, the editable flag (int), the
// modulus, its gradient and, from version 2, Poisson's ratio; a kind appends its own version and
// its parameters. Keyed form: the name and the parameters by their name ids, without versions
// and without the editable flag (a keyed read keeps the flag the record had). A stored version
// newer than the class's throws "read error" before anything of that part is read.
class CElasPlasTZTipLoadCurve : public Tarko::NamedEntity
{
public:
    static int GetVersion() { return m_iVersion; }

    explicit CElasPlasTZTipLoadCurve(bool bEditable = true, const std::string& name = "Elas-Plas #");
    CElasPlasTZTipLoadCurve(const CElasPlasTZTipLoadCurve&) = default;
    CElasPlasTZTipLoadCurve& operator=(const CElasPlasTZTipLoadCurve&) = default;
    virtual ~CElasPlasTZTipLoadCurve() = default;

    // A copy of the same kind, owned by the caller.
    virtual CElasPlasTZTipLoadCurve* Clone() const;
    virtual CElasPlasTZTipLoadCurve& Read(const Tarko::FileIO::CDataFile& file);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    // Restores this class's parameters (modulus 0, gradient 0, Poisson's ratio 0.3); the name and
    // the editable flag stay. A kind's Empty restores only the parameters it adds.
    void Empty();
    bool GetEditable() const { return m_bEditable; }
    void SetEditable(bool bEditable) { m_bEditable = bEditable; }

    bool operator==(const CElasPlasTZTipLoadCurve&) const = default;

    Tarko::Storage<double> m_YoungsModulus{0.0, 857, Tarko::DIMENSION_STRESS};              // Pa, at the top
    Tarko::Storage<double> m_YoungsModulusGradient{0.0, 858, Tarko::DIMENSION_UNIT_WEIGHT}; // Pa/m, increase with depth
    Tarko::Storage<double> m_PoissonsRatio{0.3, 605, Tarko::DIMENSION_NONE};

protected:
    bool m_bEditable = true; // the user may edit the record

private:
    static const int m_iVersion = 3;
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
};

// Elastic-plastic t-z curve.
class CElasPlasTZCurve : public CElasPlasTZTipLoadCurve
{
public:
    static int GetVersion() { return m_iVersion; }

    explicit CElasPlasTZCurve(bool bEditable = true, const std::string& name = "Elas-Plas t-z #");
    explicit CElasPlasTZCurve(const Tarko::FileIO::CDataFile& file);

    CElasPlasTZCurve* Clone() const override;
    CElasPlasTZCurve& Read(const Tarko::FileIO::CDataFile& file) override;
    void Write(Tarko::FileIO::CDataFile& file) const override;
    void Empty();

    bool operator==(const CElasPlasTZCurve&) const = default;

    Tarko::Storage<double> m_ShaftBoundaryRadius{10.0, 859, Tarko::DIMENSION_LENGTH}; // m, r_m; from version 2

private:
    static const int m_iVersion = 2;
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
};

// Elastic-plastic tip-load curve.
class CElasPlasTipLoadCurve : public CElasPlasTZTipLoadCurve
{
public:
    static int GetVersion() { return m_iVersion; }

    explicit CElasPlasTipLoadCurve(bool bEditable = true, const std::string& name = "Elas-Plas Tip Load #");

    CElasPlasTipLoadCurve* Clone() const override;
    CElasPlasTipLoadCurve& Read(const Tarko::FileIO::CDataFile& file) override;
    void Write(Tarko::FileIO::CDataFile& file) const override;
    void Empty();

    bool operator==(const CElasPlasTipLoadCurve&) const = default;

    Tarko::Storage<double> m_BaseCurveCoefficient{1.0, 860, Tarko::DIMENSION_NONE}; // eta; from version 2

private:
    static const int m_iVersion = 2;
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
};

// Chin & Poulos (hyperbolic) t-z curve, with unloading, reloading and degradation constants.
class CChinPoulosTZCurve : public CElasPlasTZTipLoadCurve
{
public:
    static int GetVersion() { return m_iVersion; }

    explicit CChinPoulosTZCurve(bool bEditable = true, const std::string& name = "Chin & Poulos t-z #");

    CChinPoulosTZCurve* Clone() const override;
    CChinPoulosTZCurve& Read(const Tarko::FileIO::CDataFile& file) override;
    void Write(Tarko::FileIO::CDataFile& file) const override;
    void Empty();

    bool operator==(const CChinPoulosTZCurve&) const = default;

    Tarko::Storage<double> m_Rf{1.0, 862, Tarko::DIMENSION_NONE};          // hyperbolic curve-fitting constant Rfs
    Tarko::Storage<double> m_Ru{1.0, 863, Tarko::DIMENSION_NONE};          // unloading curve-fitting constant
    Tarko::Storage<double> m_Rr{1.0, 864, Tarko::DIMENSION_NONE};          // reloading curve-fitting constant
    Tarko::Storage<double> m_Degradation{1.0, 865, Tarko::DIMENSION_NONE}; // degradation constant delta
    Tarko::Storage<double> m_ShaftBoundaryRadius{10.0, 859, Tarko::DIMENSION_LENGTH}; // m, r_m; from version 2

private:
    static const int m_iVersion = 2;
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
};

// Chin & Poulos (hyperbolic) tip-load curve.
class CChinPoulosTipLoadCurve : public CElasPlasTZTipLoadCurve
{
public:
    static int GetVersion() { return m_iVersion; }

    explicit CChinPoulosTipLoadCurve(bool bEditable = true, const std::string& name = "Chin & Poulos Tip Load #");

    CChinPoulosTipLoadCurve* Clone() const override;
    CChinPoulosTipLoadCurve& Read(const Tarko::FileIO::CDataFile& file) override;
    void Write(Tarko::FileIO::CDataFile& file) const override;
    void Empty();

    bool operator==(const CChinPoulosTipLoadCurve&) const = default;

    Tarko::Storage<double> m_Rf{1.0, 862, Tarko::DIMENSION_NONE};          // hyperbolic curve-fitting constant Rfb
    Tarko::Storage<double> m_Ru{1.0, 863, Tarko::DIMENSION_NONE};          // unloading curve-fitting constant
    Tarko::Storage<double> m_Rr{1.0, 864, Tarko::DIMENSION_NONE};          // reloading curve-fitting constant
    Tarko::Storage<double> m_Degradation{1.0, 865, Tarko::DIMENSION_NONE}; // degradation constant delta

private:
    static const int m_iVersion = 1;
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
};

// Logarithmic t-z curve with a softening branch.
class CLogTZCurve : public CElasPlasTZTipLoadCurve
{
public:
    static int GetVersion() { return m_iVersion; }

    explicit CLogTZCurve(bool bEditable = true, const std::string& name = "Logarithmic t-z #");

    CLogTZCurve* Clone() const override;
    CLogTZCurve& Read(const Tarko::FileIO::CDataFile& file) override;
    void Write(Tarko::FileIO::CDataFile& file) const override;
    void Empty();

    bool operator==(const CLogTZCurve&) const = default;

    Tarko::Storage<double> m_ShaftBoundaryRadius{10.0, 859, Tarko::DIMENSION_LENGTH}; // m, r_m
    Tarko::Storage<double> m_Xi{0.5, 867, Tarko::DIMENSION_NONE};
    Tarko::Storage<double> m_WPeak{0.025, 868, Tarko::DIMENSION_DISPLACEMENT}; // m, displacement at peak
    Tarko::Storage<double> m_XiSoft{0.8, 869, Tarko::DIMENSION_NONE};          // xi of the softening branch
    Tarko::Storage<double> m_WRes{0.1, 870, Tarko::DIMENSION_DISPLACEMENT};    // m, displacement at residual
    Tarko::Storage<double> m_Eta{1.0, 871, Tarko::DIMENSION_NONE};

private:
    static const int m_iVersion = 1;
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
};

// Logarithmic tip-load curve.
class CLogTipLoadCurve : public CElasPlasTZTipLoadCurve
{
public:
    static int GetVersion() { return m_iVersion; }

    explicit CLogTipLoadCurve(bool bEditable = true, const std::string& name = "Logarithmic Tip Load #");

    CLogTipLoadCurve* Clone() const override;
    CLogTipLoadCurve& Read(const Tarko::FileIO::CDataFile& file) override;
    void Write(Tarko::FileIO::CDataFile& file) const override;
    void Empty();

    bool operator==(const CLogTipLoadCurve&) const = default;

    Tarko::Storage<double> m_Xi{0.5, 867, Tarko::DIMENSION_NONE};
    Tarko::Storage<double> m_WPeak{0.025, 868, Tarko::DIMENSION_DISPLACEMENT}; // m, displacement at peak

private:
    static const int m_iVersion = 1;
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
};
