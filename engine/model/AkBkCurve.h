// CAkBkCurve: a bearing-capacity factor curve (Ak or Bk after Berezantzev, or Nq after IS 2911)
// against the angle of shearing resistance phi, as a fitted polynomial.
#pragma once

#include "framework/DataFile.h"
#include "framework/Polynomial.h"

#include <string>
#include <vector>

// The polynomial's points are rebuilt by the model and are not stored; the stored form holds the
// two integer settings only, the order (member 1780) and the significant figures (member 1781),
// in both file forms alike. The name, the points, the coefficients and the editable flag are not
// stored, so a read keeps them.
class CAkBkCurve : public Tarko::Data::CPolynomial
{
public:
    // Positions of the model's curves.
    enum ECurve { PHI_AK = 0, PHI_BK = 1, IS2911_BORED = 2, IS2911_DRIVEN = 3 };

    // One row of the tabulated Berezantzev factors.
    struct DataCoordinate
    {
        double phi = 0.0; // degrees
        double ak = 0.0;
        double bk = 0.0;
        bool operator==(const DataCoordinate&) const = default;
    };

    static int GetVersion() { return m_iVer; }

    explicit CAkBkCurve(bool bEditable = true, const std::string& name = std::string());
    CAkBkCurve(const CAkBkCurve&) = default;
    CAkBkCurve& operator=(const CAkBkCurve&) = default;
    ~CAkBkCurve() override = default;

    // version is not used: the settings are stored alike in every version.
    virtual CAkBkCurve& Read(const Tarko::FileIO::CDataFile& file, int version);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    bool IsEditable() const { return m_bEditable; }
    void SetEditable(bool bEditable) { m_bEditable = bEditable; }

    static std::string GetXTitle() { return "phi [x] degrees"; }
    static std::string GetYTitle() { return "Ak [y]"; }
    static std::string GetZTitle() { return "Bk [y]"; }

    // The tabulated Ak and Bk for phi = 24, 25, ..., 40 degrees (17 rows).
    static std::vector<DataCoordinate> PopulateDataCoordinates();

    bool operator==(const CAkBkCurve&) const = default;

    bool m_bEditable = true;

private:
    static const int m_iVer = 2;
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
};
