// CPileData: the whole model of one pile data file: inputs, curves, record templates and results.
#include "engine/model/PileData.h"

#include "engine/model/VarnekStrings.h"

#include "framework/DataFile.h"

#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int kDataVersion = 17;
constexpr int kFileVersion = 1;
constexpr const char* kInitialStageName = "Initial Stage";

// One stage named "Initial Stage": what an empty model holds.
void ResetToInitialStage(std::vector<CStageData>& stages)
{
    stages.assign(1, CStageData());
    stages.front().SetName(kInitialStageName);
}

using Coords = std::vector<Tarko::Data::CPolynomial::Coord>;

// (phi, value) for phi = first, first + 1, ... degrees.
void AppendByDegree(Coords& coords, double firstPhi, std::initializer_list<double> values)
{
    double phi = firstPhi;
    for (const double value : values)
        coords.push_back({phi++, value});
}

// The Berezantzev factors after the reference chart, phi = 24 .. 40 degrees.
Coords AkCoords()
{
    Coords coords;
    AppendByDegree(coords, 24.0, {6, 7, 8, 9.5, 11.5, 14, 17, 20, 24, 28, 33, 39, 47, 58, 69, 85, 104});
    return coords;
}

Coords BkCoords()
{
    Coords coords;
    AppendByDegree(coords, 24.0, {13, 16, 18, 21, 24, 28, 32, 38, 43, 51, 61, 73, 86, 102, 124, 152, 184});
    return coords;
}

// IS 2911 Nq against phi: linear up to the end of the straight part (Nq = tenths times phi, so that
// every value is the exact decimal), then tabulated up to 45 degrees; both start at (0, 0).
Coords IS2911Coords(int linearEnd, int tenthsPerDegree, std::initializer_list<double> tabulated)
{
    Coords coords{{0.0, 0.0}};
    for (int phi = 1; phi <= linearEnd; ++phi)
        coords.push_back({static_cast<double>(phi), static_cast<double>(tenthsPerDegree * phi) / 10.0});
    AppendByDegree(coords, linearEnd + 1.0, tabulated);
    return coords;
}

Coords IS2911BoredCoords()
{
    return IS2911Coords(25, 4, {11.5, 13.2, 15.2, 17.8,  20.2,  24.2,  29.0,  34.0,  41.0,  50.0,
                                60.0, 72.0, 88.0, 108.0, 133.0, 165.0, 205.0, 255.0, 314.0, 374.0});
}

Coords IS2911DrivenCoords()
{
    return IS2911Coords(20, 5, {11.0, 12.0, 13.3, 14.7, 16.3, 18.1, 20.3, 22.8, 25.5, 28.5, 32.3, 36.5, 42.3,
                                49.4, 58.4, 68.2, 80.4, 96,   116,  137,  167,  200,  240,  285,  350});
}

} // namespace

CPileData::CPileData()
{
    m_GeoVersion.SetVersion(kDataVersion, kFileVersion);
    m_NqPhiCurveIds = CurveIdRange{};
    m_UserTZCurveIds = CurveIdRange{};
    m_UserTipLoadCurveIds = CurveIdRange{};
    CreateCAkBkCurves();
    CreateEmpiricalAPI1993TipLoadCurves();
    m_pReserved.reset();
    m_bLegacyFlag1 = false;
    m_bLegacyFlag2 = false;
    m_bOldCrossSections = false;
    m_iCurrentStage = 0;
    ResetToInitialStage(m_Stages);
    m_StageResults.clear();
    m_DefaultAPI1993TZCurve.SetName("API t-z #");
    m_DefaultVijayvergiyaTZCurve.SetName("Vijayvergiya t-z #");
    m_DefaultVijayvergiyaTipLoadCurve.SetName("Vijayvergiya Tip Load #");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    m_BoltonPairs.assign(1, {nan, nan});
    m_PileGeometry.m_pPileData = this;
}

CPileData::~CPileData() = default;

void CPileData::Empty()
{
    m_Materials.clear();
    ResetToInitialStage(m_Stages);
    m_StageResults.clear();
    m_NqPhiCurves.clear();
    m_UserTZCurves.clear();
    m_UserTipLoadCurves.clear();
}

bool CPileData::HasResults() const { return !m_StageResults.empty(); }

void CPileData::AdjustUnits(bool toPascal)
{
    // The factor is single precision, as the conversion always was: a round trip restores the
    // values to within float rounding, not exactly.
    const float factor = toPascal ? 1000.0f : 0.001f;
    for (CStageData& stage : m_Stages) {
        for (PileGroundWater& profile : stage.m_GroundWater) {
            profile.SetUnitWeight(profile.GetUnitWeight() * factor);
            for (PileGroundWater::Point& point : profile.m_WaterPoints)
                point.z *= factor; // pore-water pressure
        }
    }
}

void CPileData::ObjectEndErrorTolerantReadEnd(const Tarko::FileIO::CDataFile& file)
{
    Tarko::FileIO::ObjectEndErrorTolerantReadEnd(file);
}

void CPileData::SetUserPrompt(IUserPrompt* prompt)
{
    m_pUserPrompt = prompt != nullptr ? prompt : &CSilentUserPrompt::Instance();
}

void CPileData::CreateCAkBkCurves()
{
    struct Definition
    {
        std::string name;
        Coords coords;
        int order;
        int sigFigs;
    };
    // The capacity analysis finds the curves by position (CAkBkCurve::ECurve), never by name.
    const Definition definitions[] = {
        {LoadStringResourceFromVarnek(604), AkCoords(), 4, 6},
        {LoadStringResourceFromVarnek(605), BkCoords(), 4, 6},
        {"IS2911 Bored", IS2911BoredCoords(), 6, 10},
        {"IS2911 Driven", IS2911DrivenCoords(), 6, 10},
    };

    m_AkBkCurves.clear();
    CAkBkCurve curve(true, std::string());
    for (const Definition& definition : definitions) {
        curve.SetName(definition.name);
        curve.SetDataCoords(definition.coords);
        curve.SetOrder(definition.order);
        curve.SetSigFigs(definition.sigFigs);
        curve.SetEditable(false);
        curve.CalculateCoeffs(); // the points always allow the fit
        m_AkBkCurves.push_back(curve);
    }
}

void CPileData::CreateEmpiricalAPI1993TipLoadCurves()
{
    // q/qmax against z/D after API (1993); the coordinates are the single-precision values of the
    // published decimals, as the curve has always held them.
    static constexpr float kPoints[][2] = {
        {0.0f, 0.0f}, {0.002f, 0.25f}, {0.013f, 0.5f}, {0.042f, 0.75f}, {0.073f, 0.9f}, {0.1f, 1.0f}, {0.2f, 1.0f},
    };

    m_APITipLoadCurves.clear();
    GeoPileCurve curve;
    curve.SetName("API");
    curve.m_Curve.SetName("API");
    curve.m_bAbsolute = false;
    for (const auto& point : kPoints)
        curve.m_Curve.GetPoints().push_back({point[0], point[1], 0.0, 0.0});
    m_APITipLoadCurves.push_back(curve);
}
