// Empirical load-transfer curves: after Vijayvergiya (t-z and tip load) and after API 1993 (t-z).
#pragma once

#include "framework/DataFile.h"
#include "framework/Dimension.h"
#include "framework/Entity.h"
#include "framework/Storage.h"

#include <cstdint>
#include <string>

// Vijayvergiya curve, used in both the t-z and the tip-load lists: the displacement z at which the
// full resistance is reached.
//
// Positional form: version (1), name, editable flag (int), z. Keyed form: the name, the editable
// flag as the int member 848 (a record without it keeps the flag) and z. A stored version newer
// than the class's throws "read error".
class CEmpiricalCurve : public Tarko::NamedEntity
{
public:
    static int GetVersion() { return m_iVersion; }

    explicit CEmpiricalCurve(bool bEditable = true, const std::string& name = "Vijayvergiya #");
    CEmpiricalCurve(const CEmpiricalCurve&) = default;
    CEmpiricalCurve& operator=(const CEmpiricalCurve&) = default;
    virtual ~CEmpiricalCurve() = default;

    // A copy owned by the caller.
    virtual CEmpiricalCurve* Clone() const;
    virtual CEmpiricalCurve& Read(const Tarko::FileIO::CDataFile& file);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    // Restores z to 1.0; the name and the editable flag stay.
    void Empty();
    bool GetEditable() const { return m_bEditable; }
    void SetEditable(bool bEditable) { m_bEditable = bEditable; }
    double GetZ() const { return m_Z; }
    void SetZ(double z) { m_Z = z; }

    bool operator==(const CEmpiricalCurve&) const = default;

    Tarko::Storage<bool> m_bEditable{true, Tarko::StorageName{}};
    Tarko::Storage<double> m_Z{1.0, 875, Tarko::DIMENSION_DISPLACEMENT}; // m, displacement z

private:
    static const int m_iVersion = 1;
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
};

// API 1993 t-z curve: z, the ratio of residual to maximum shaft friction, and the soil kind.
//
// Positional form: version (2), name, editable flag (int), z, then from version 2 the material
// (int) and the ratio; a version-1 record keeps sand and 1.0. Keyed form: the name, the material
// keyword (874), z and the ratio; no version and no editable flag (a keyed read keeps the flag).
// The keyed material is required: a missing or unknown keyword throws std::invalid_argument
// "invalid material type", as does writing a material other than sand or clay in the keyed form.
class CEmpiricalCurveAPI1993 : public Tarko::NamedEntity
{
public:
    enum EMP_MATERIAL : std::int32_t { SAND = 1, CLAY = 2 };

    static int GetVersion() { return m_iVersion; }

    explicit CEmpiricalCurveAPI1993(bool bEditable = true, const std::string& name = "&Vijayvergiya #");
    CEmpiricalCurveAPI1993(const CEmpiricalCurveAPI1993&) = default;
    CEmpiricalCurveAPI1993& operator=(const CEmpiricalCurveAPI1993&) = default;
    virtual ~CEmpiricalCurveAPI1993() = default;

    // A copy owned by the caller.
    virtual CEmpiricalCurveAPI1993* Clone() const;
    virtual CEmpiricalCurveAPI1993& Read(const Tarko::FileIO::CDataFile& file);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    // Restores z 1.0, ratio 1.0 and sand; the name and the editable flag stay.
    void Empty();
    bool GetEditable() const { return m_bEditable; }
    void SetEditable(bool bEditable) { m_bEditable = bEditable; }
    double GetZ() const { return m_Z; }
    void SetZ(double z) { m_Z = z; }
    double GetTrexTmaxRatio() const { return m_TrexTmaxRatio; }
    void SetTrexTmaxRatio(double ratio) { m_TrexTmaxRatio = ratio; }
    EMP_MATERIAL GetMaterial() const { return m_Material; }
    void SetMaterial(EMP_MATERIAL material) { m_Material = material; }
    bool IsSand() const { return m_Material == SAND; }
    bool IsClay() const { return m_Material == CLAY; }

    // Keyword of a material, "SAND" or "CLAY"; any other value throws std::invalid_argument
    // "invalid material type".
    static std::string GetMaterial(EMP_MATERIAL material);
    // Material of exactly "SAND" or "CLAY" (case included); any other text throws
    // std::invalid_argument "invalid material type".
    static EMP_MATERIAL MapCStrToGetMaterial(const std::string& keyword);
    // Display text: "Clay" for clay, "Sand" for any other value.
    std::string GetMaterialString() const;

    bool operator==(const CEmpiricalCurveAPI1993&) const = default;

    Tarko::Storage<bool> m_bEditable{true, Tarko::StorageName{}};
    Tarko::Storage<double> m_Z{1.0, 875, Tarko::DIMENSION_DISPLACEMENT};     // m, displacement z
    Tarko::Storage<double> m_TrexTmaxRatio{1.0, 876, Tarko::DIMENSION_NONE}; // residual / maximum shaft friction
    EMP_MATERIAL m_Material = SAND;                                          // keyword id 874

private:
    static const int m_iVersion = 2;
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
};
