// CPileData: the bearing-capacity factors of the drained end-bearing methods (Berezantzev, Nq-phi curves, Bolton, IS 2911, Vesic).
#include "engine/model/PileData.h"

#include "engine/design/BearingCapacityFactors.h"
#include "engine/design/CodeSettings.h"
#include "engine/design/IS_2911.h"
#include "engine/design/MaterialLayer.h"
#include "engine/model/AnalCheckResult.h"
#include "engine/model/Levels.h"
#include "engine/model/ModelLookups.h"
#include "engine/model/VarnekStrings.h"

#include "support/TextConversion.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace {

// Berezantzev's closed forms hold between these angles (degrees); outside them the curves apply.
constexpr double kClosedFormLowestPhi = 24.0;
// Both ends belong to the closed forms, so 40.0 degrees uses them and 40.1 reads the curve.
// GetBoltonNq tests the same two angles as literals for its range warning, so a change here has to
// be made there too.
constexpr double kClosedFormHighestPhi = 40.0;
// Below this depth (m) the base sits at the ground surface: only the Ak term acts.
constexpr double kSurfaceDepth = 1e-5;
// Bolton's iteration gives up after this many trial angles.
constexpr int kBoltonMaxIterations = 1000;

// The Box texts go to the user prompt and the Warning texts into the analysis result, so a silent
// run still leaves its trace in the result.
const char* const kBoltonLowStressBox =
    "Switching from Bolton to Berezantzev method for computation of Nq as extremely small or zero values of mean "
    "effective stress are encountered.";
// The placeholders take the 1-based layer number first and the level text second; the Format calls
// have to keep that order.
const char* const kBoltonLowStressWarning =
    "Nq calculation by Bolton's method - Layer %d- Mean stress below or near zero.\r\n Please check Nq-Phi curve and "
    "stress profiles in this layer at %s m.\r\n";
const char* const kBoltonNoConvergeBox =
    "Bolton calculation algorithm not converging! Switching to Berezantzev Method.";
const char* const kBoltonNoConvergeWarning =
    "Layer %d- Bolton calculation algorithm not converging.\nPlease check Nq-Phi curve and stress profiles in this "
    "layerat %s m.\r\n";
// The two numbers are the 1-based soil profile and then the 1-based layer.
const char* const kBoltonPhiLowText =
    "Nq calculation by Bolton's method and automatic Berezantzev Ak-Bk curves - Soil profile %d: Layer %d- Phi is "
    "less than 24 degrees. Ak and Bk values are linearly interpolated between corresponding values at 24 degrees "
    "and zero values at Phi = 0 degrees.\r\n";
const char* const kBoltonPhiHighText =
    "Nq calculation by Bolton's method and automatic Berezantzev Ak-Bk curves - Soil profile %d: Layer %d- Phi is "
    "greater than 40 degrees. Ak and Bk values are limited to corresponding values at 40 degrees.";
const char* const kCoincidentPointsText = "Points too close or coincident. Computing average value.";

using Varnek::ProfileOf;

// The drained material of a layer of a profile. A layer or material number outside its list throws
// std::runtime_error rather than reading past it; the data check keeps analyses from getting there.
const PileDrainedMaterial& DrainedMaterialOf(const CPileData& model, int stage, int profile, int layer)
{
    // The layer number is checked against the profile first, then the material number that the
    // layer holds.
    return Varnek::DrainedMaterialOf(model, Varnek::LayerOf(ProfileOf(model, stage, profile), layer));
}

// The unit weight (N/m3) of a layer's material by its kind; 0 for air or void.
double LayerUnitWeight(const CPileData& model, const PileGeoLayer& layer)
{
    switch (layer.GetMaterialType()) {
    case PileGeoLayer::UNDRAINED: return Varnek::UndrainedMaterialOf(model, layer).GetUnitWeight();
    case PileGeoLayer::DRAINED: return Varnek::DrainedMaterialOf(model, layer).GetUnitWeight();
    default: return 0.0;
    }
}

// The groundwater profile of a soil profile when it has points, else null.
const PileGroundWater* WaterOf(const CPileData& model, int stage, const CSoilProfile& soil)
{
    const int index = soil.GetGroundWaterProfile();
    const CStageData& data = Varnek::StageOf(model, stage);
    // A negative number or one past the list counts as no groundwater, so the callers need no
    // check of their own beyond null.
    if (index < 0 || static_cast<std::size_t>(index) >= data.m_GroundWater.size())
        return nullptr;
    const PileGroundWater& water = data.m_GroundWater[static_cast<std::size_t>(index)];
    // The pointer refers into the stage's own list and holds only while that list is not changed.
    // It is never returned for a profile without points, which lets callers read the first point
    // directly.
    return water.m_WaterPoints.empty() ? nullptr : &water;
}

// Ak or Bk (curve 0 or 1): the closed form between 24 and 40 degrees, the curve outside.
double BerezantzevFactor(const CPileData& model, double phi, int curve)
{
    if (phi >= kClosedFormLowestPhi && phi <= kClosedFormHighestPhi)
        return curve == CAkBkCurve::PHI_AK ? Varnek::BearingCapacity::BerezantzevAk(phi)
                                           : Varnek::BearingCapacity::BerezantzevBk(phi);
    // The curve is read by interpolation with the logarithmic option, not by its fitted
    // polynomial.
    return model.CurveInterpolation(phi, curve, false, true);
}

// Stores one factor in the place its run uses: a factored run writes the slot of its factor set,
// an unfactored run the single float. The per-set list has to be sized beforehand, because at()
// throws std::out_of_range for a missing slot, and also for a set number of -1, which becomes a
// huge index.
void SetFactor(float& scalar, std::vector<double>& perSet, bool bFactored, int iFactorSet, double value)
{
    if (bFactored)
        perSet.at(static_cast<std::size_t>(iFactorSet)) = value;
    else
        scalar = static_cast<float>(value);
}

} // namespace

// Reads a factor curve at x by one of two routes. With bPolynomial the fitted polynomial is
// evaluated and bLog has no effect; otherwise the data points are interpolated. A curve number
// outside the list throws std::out_of_range.
double CPileData::CurveInterpolation(double x, int curve, bool bPolynomial, bool bLog) const
{
    const CAkBkCurve& factors = m_AkBkCurves.at(static_cast<std::size_t>(curve));
    if (bPolynomial)
        return Varnek::BearingCapacity::EvaluateFittedPolynomial(factors, x);
    return Varnek::BearingCapacity::InterpolateFactorCurve(factors.GetDataCoords(), x, bLog);
}

double CPileData::GetBerezantzevAkClosedForm(double phi) { return Varnek::BearingCapacity::BerezantzevAk(phi); }

double CPileData::GetBerezantzevBkClosedForm(double phi) { return Varnek::BearingCapacity::BerezantzevBk(phi); }

double CPileData::AlphaT(double lengthOverDiameter, double phiD, double phi) const
{
    return Varnek::BearingCapacity::BerezantzevAlphaT(lengthOverDiameter, phiD, phi);
}

// Computes the end-bearing stress at a depth from a weight term, Ak times unit weight times
// breadth, and an overburden term, Bk times alphaT times sigmaV. It also stores the three factors
// in the record at iLevel; a negative iLevel stores nothing, which is how GetBoltonNq uses it for
// trial angles.
double CPileData::GetBerezantzevAutomatic(std::vector<CMaterialLayer>& records, int iLevel, int iSection, bool bTop,
                                          double sigmaV, double depth, int sign, int stage, int profile, int layer,
                                          double phi, bool bFactored, double factor, int iFactorSet) const
{
    const PileDrainedMaterial& material = DrainedMaterialOf(*this, stage, profile, layer);
    // A material set to the Berezantzev method uses its own angle whatever the caller passed.
    // Other methods, such as Bolton's iteration, keep the passed angle.
    if (material.GetEBCompMethod() == PileDrainedMaterial::BEREZANTZEV)
        phi = material.GetPhi();
    double phiD = material.GetPhiD();
    // The reduction divides the tangent by the factor: 35 degrees with a factor of 1.25 gives tan
    // 0.700 / 1.25 = 0.560, about 29.3 degrees. The second angle, phiD, enters only the depth
    // factor alphaT.
    if (bFactored) {
        phi = Varnek::BearingCapacity::ReducedFrictionAngle(phi, factor);
        phiD = Varnek::BearingCapacity::ReducedFrictionAngle(phiD, factor);
    }

    // Below the water table the soil weighs its buoyant weight.
    double gamma = material.GetUnitWeight();
    const CSoilProfile& soil = ProfileOf(*this, stage, profile);
    const Varnek::CLevels levels(*this, soil, sign);
    const double base = levels.LevelBelowGround(depth);
    if (const PileGroundWater* water = WaterOf(*this, stage, soil)) {
        // The first water point alone sets the water table. A base exactly at it already counts as
        // submerged, so a soil of 20000 N/m3 in water of 9810 N/m3 weighs 10190 N/m3.
        if (levels.IsAtOrBelow(base, water->m_WaterPoints.front().y))
            gamma -= water->GetUnitWeight();
    }

    // The base's own section, as its area and every other quantity of it take it.
    const double diameter = GetBreadthAtLevel(iSection, levels, base);
    // This exit comes before the factors are stored, so at the surface the records keep their
    // former values and sigmaV plays no part.
    if (depth < kSurfaceDepth)
        return BerezantzevFactor(*this, phi, CAkBkCurve::PHI_AK) * gamma * diameter;

    // A negative depth factor is cut to zero, so the overburden term drops out instead of reducing
    // the bearing stress.
    const double alphaT = std::max(0.0, AlphaT(depth / diameter, phiD, phi));
    const double ak = BerezantzevFactor(*this, phi, CAkBkCurve::PHI_AK);
    const double bk = BerezantzevFactor(*this, phi, CAkBkCurve::PHI_BK);

    if (iLevel >= 0) {
        CMaterialLayer& r = records.at(static_cast<std::size_t>(iLevel));
        // One layer record holds separate factors for its top and its bottom, as the stress and
        // depth differ between them.
        if (bTop) {
            SetFactor(r.m_fAlphaTTop, r.m_AlphaTTop_F, bFactored, iFactorSet, alphaT);
            SetFactor(r.m_fAkTop, r.m_AkTop_F, bFactored, iFactorSet, ak);
            SetFactor(r.m_fBkTop, r.m_BkTop_F, bFactored, iFactorSet, bk);
        } else {
            SetFactor(r.m_fAlphaTBottom, r.m_AlphaTBottom_F, bFactored, iFactorSet, alphaT);
            SetFactor(r.m_fAkBottom, r.m_AkBottom_F, bFactored, iFactorSet, ak);
            SetFactor(r.m_fBkBottom, r.m_BkBottom_F, bFactored, iFactorSet, bk);
        }
    }

    // "Berezantzev - Only Bk Curve" leaves out the weight term.
    if (material.GetNonLinear() == 1)
        return bk * alphaT * sigmaV;
    // With Ak 20, 10000 N/m3, 0.5 m, Bk 40, alphaT 0.6 and sigmaV 100000 Pa, the terms are 100000
    // and 2400000, together 2500000 Pa.
    return ak * gamma * diameter + bk * alphaT * sigmaV;
}

// Reads Nq from the Nq-phi curve selected in the material, after the same choice and reduction of
// the angle as in GetBerezantzevAutomatic. The factor is ignored unless bFactored is set, so
// callers may pass -1.
double CPileData::GetBerezantzevNq(int stage, int profile, int layer, double phi, bool bFactored, double factor,
                                   bool bSilent) const
{
    const PileDrainedMaterial& material = DrainedMaterialOf(*this, stage, profile, layer);
    if (material.GetEBCompMethod() == PileDrainedMaterial::BEREZANTZEV)
        phi = material.GetPhi();
    if (bFactored)
        phi = Varnek::BearingCapacity::ReducedFrictionAngle(phi, factor);

    // A selection past the list reads as a curve without points (the data check reports both).
    const int index = material.GetNonLinear() - 3;
    // The selection value 3 means the first curve and 5 the third. Values below 3 select no curve
    // and give Nq 0.
    if (index < 0 || static_cast<std::size_t>(index) >= m_NqPhiCurves.size())
        return 0.0;
    // The curve is copied so that sorting its points leaves the model's own curve, and this const
    // method's promise, untouched.
    Tarko::Data::GeoCurve curve = *std::next(m_NqPhiCurves.begin(), index);
    curve.SortOnX();

    const Varnek::BearingCapacity::NqPhiLookup lookup =
        Varnek::BearingCapacity::InterpolateNqPhiCurve(curve.GetPoints(), phi);
    // The prompt only informs the user; the looked-up value is returned with or without it.
    if (lookup.m_bCoincident && !bSilent)
        GetUserPrompt().Message(kCoincidentPointsText);
    return lookup.m_dNq;
}

// Finds Nq by repeated substitution: a trial angle gives Nq, Nq gives the mean stress, and the
// stress gives the next angle, until two angles agree. The three flags belong to the caller and
// carry over between calls, so that a message already shown for one level is not repeated for the
// next. The trials are left in m_BoltonPairs, which is why the method is not const.
double CPileData::GetBoltonNq(CAnalCheckResult& result, int sign, int stage, int profile, int iSection, int layer,
                              double sigmaV, double level, bool bFactored, double factor, int iFactorSet, bool bSilent,
                              bool& lowStressShown, bool& noConvergeShown, bool& phiRangeShown)
{
    const PileDrainedMaterial& material = DrainedMaterialOf(*this, stage, profile, layer);
    double phiCv = material.GetPhiCv();
    if (bFactored)
        phiCv = Varnek::BearingCapacity::ReducedFrictionAngle(phiCv, factor);
    const double densityIndex = material.GetId();
    const Varnek::CLevels levels(*this, ProfileOf(*this, stage, profile), sign);
    const double depth = levels.DepthBelowGround(level);

    // The first trial takes the density index as the whole dilatancy term: phiCv 30 and an index
    // of 0.6 start at 31.8 degrees.
    double phiTrial = phiCv + 3.0 * densityIndex;
    // Only the trials of the latest call are kept.
    m_BoltonPairs.clear();
    // The loop has no condition of its own and ends through the returns below. One pass in
    // numbers: Nq 49 and sigmaV 100000 Pa give 7 x 100000 Pa = 700 kPa; with phiCv 30 and index
    // 0.6 the new angle is 30 + 3 x (0.6 x (10 - 6.55) - 1), about 33.2 degrees.
    for (int iteration = 1;; ++iteration) {
        double nq = 0.0;
        if (material.GetNonLinear() >= 3) {
            // The trial angle already stems from the reduced phiCv, so the lookup must not reduce
            // it a second time.
            nq = GetBerezantzevNq(stage, profile, layer, phiTrial, false, -1.0, bSilent);
        } else {
            std::vector<CMaterialLayer> noRecords;
            // Factored: pass the angle that the routine's own reduction turns back into the trial angle,
            // so that only the depth-factor angle is reduced.
            const double q = bFactored
                                 ? GetBerezantzevAutomatic(
                                       noRecords, -1, iSection, false, sigmaV, depth, sign, stage, profile, layer,
                                       std::atan(std::tan(phiTrial * Varnek::BearingCapacity::kPi / 180.0) * factor) *
                                           Varnek::BearingCapacity::kDegreesPerRadian,
                                       true, factor, iFactorSet)
                                 : GetBerezantzevAutomatic(noRecords, -1, iSection, false, sigmaV, depth, sign, stage,
                                                           profile, layer, phiTrial, false, -1.0, -1);
            // The bearing stress is turned into Nq by dividing by the overburden. For zero
            // overburden Nq is set to 1 instead of dividing by zero, and the low-stress exit below
            // then returns that 1.
            nq = sigmaV == 0.0 ? 1.0 : q / sigmaV;
            if ((phiTrial < 24.0 || phiTrial > 40.0) && !phiRangeShown) {
                const bool low = phiTrial < 24.0;
                const std::string text =
                    Kelm::Format(low ? kBoltonPhiLowText : kBoltonPhiHighText, profile + 1, layer + 1);
                Varnek::AddWarning(result, low ? text : text + "\r\n");
                if (!bSilent)
                    GetUserPrompt().Message(text);
                // The flag is set in silent runs as well, so the range warning enters the result
                // once for as long as the caller keeps the flag.
                phiRangeShown = true;
            }
        }
        // Added before the exits, so the last pair always holds the returned Nq and its angle.
        m_BoltonPairs.emplace_back(phiTrial, nq);

        // The mean effective stress at the base (Pa).
        const double meanStress = std::sqrt(nq) * sigmaV;
        // This has to come before the logarithm below, which has no finite value at zero stress.
        if (std::fabs(meanStress) < 1e-6) {
            // The box appears once, and not after a convergence box, while the warning is added
            // for each level that ends here.
            if (!lowStressShown && !noConvergeShown && !bSilent) {
                GetUserPrompt().Message(kBoltonLowStressBox);
                lowStressShown = true;
            }
            Varnek::AddWarning(result, Kelm::Format(kBoltonLowStressWarning, layer + 1, levels.Text(level).c_str()));
            return nq;
        }

        // phi' = phi_cv + 3 I_R with I_R = I_D (10 - ln p') - 1, p' in kPa.
        const double phiNew = phiCv + 3.0 * (densityIndex * (10.0 - std::log(meanStress * 0.001)) - 1.0);
        // Counting starts at 1, so the limit of 1000 takes effect in pass 1001.
        if (iteration > kBoltonMaxIterations) {
            if (!noConvergeShown && !lowStressShown) {
                if (!bSilent)
                    GetUserPrompt().Message(kBoltonNoConvergeBox);
                noConvergeShown = true;
            }
            Varnek::AddWarning(result, Kelm::Format(kBoltonNoConvergeWarning, layer + 1, levels.Text(level).c_str()));
            return nq;
        }
        // The tolerance is about 0.2 percent of the angle: 33.00 and 33.05 differ by 0.05, under
        // 0.066, and end the search. The comparison is negated so that an angle that is not a
        // number also ends it at once.
        if (!(std::fabs(phiTrial - phiNew) > 0.001 * (phiNew + phiTrial)))
            return nq;
        phiTrial = phiNew;
    }
}

// Takes the material's own angle, reduced if asked, and picks the curve, cap and lower bound by
// the pile type of the design code. The result is never negative.
double CPileData::Get_IS2911_Nq(int stage, int profile, int /*iSection*/, int layer, double /*sigmaV*/,
                                double /*level*/, bool bFactored, double factor) const
{
    const PileDrainedMaterial& material = DrainedMaterialOf(*this, stage, profile, layer);
    double phi = material.GetPhi();
    if (bFactored)
        phi = Varnek::BearingCapacity::ReducedFrictionAngle(phi, factor);

    // Only an IS 2911 code knows the pile type; any other code has no IS 2911 Nq.
    const CIS_2911* code = Varnek::ReadCodeSettings(m_AnalysisOptions.m_pDesignCode.get()).m_pIS2911;
    double nq = 0.0;
    // Without such a code the switch gets NUM_PILE_TYPES, falls to the default and leaves Nq at 0.
    switch (code != nullptr ? code->GetPileType() : CIS_2911::NUM_PILE_TYPES) {
    case CIS_2911::DRIVEN_CAST_INSITU:
    case CIS_2911::DRIVEN_PRECAST:
        // Driven piles are capped at 350. Below 20 degrees half the angle is a lower bound, so 10
        // degrees gives at least 5.
        nq = std::min(350.0, CurveInterpolation(phi, CAkBkCurve::IS2911_DRIVEN, false, true));
        if (phi < 20.0)
            nq = std::max(0.5 * phi, nq);
        break;
    case CIS_2911::BORED_CAST_INSITU:
    case CIS_2911::BORED_PRECAST:
        // Bored piles are capped at 374, with 0.4 times the angle as lower bound below 25 degrees;
        // 20 degrees gives at least 8.
        nq = std::min(374.0, CurveInterpolation(phi, CAkBkCurve::IS2911_BORED, false, true));
        if (phi < 25.0)
            nq = std::max(0.4 * phi, nq);
        break;
    default: break;
    }
    return std::max(0.0, nq);
}

// Only the angle is reduced here; nq and ed are handed on as given, so the caller decides which
// state they belong to.
double CPileData::GetVesic_Nq_star(double qa, double depth, double breadth, double phi, double nq, double ed,
                                   bool bFactored, double factor) const
{
    if (bFactored)
        phi = Varnek::BearingCapacity::ReducedFrictionAngle(phi, factor);
    return Varnek::BearingCapacity::VesicNqStar(qa, depth, breadth, phi, nq, ed);
}

// Averages the unit weights of the soil above a level, weighted by thickness: 2 m at 18000 and 3 m
// at 20000 N/m3 give 96000 / 5 = 19200 N/m3. No water weight is deducted. The first parameter is
// unused.
double CPileData::GetGammaD(int, double level, int sign, int stage, int profile) const
{
    const CSoilProfile& soil = ProfileOf(*this, stage, profile);
    const std::vector<PileGeoLayer>& layers = soil.m_Layers;
    const Varnek::CLevels levels(*this, soil, sign);
    // Signed levels grow upwards whatever the sign convention of the model, so top minus bottom is
    // a thickness.
    const double base = levels.Signed(level);
    double weight = 0.0;
    double thickness = 0.0;
    // The layers have to be listed from the top down, because the loop stops at the first one that
    // starts at or below the level.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // A layer whose top is at the level, as levels compare, lies below it: no soil above counts.
        const double top = levels.Signed(layers[i].GetTopLevel());
        if (levels.IsAtOrBelowSigned(top, base))
            break;
        // The last layer reaches down without end.
        const double bottom = i + 1 < layers.size() ? std::max(base, levels.Signed(layers[i + 1].GetTopLevel())) : base;
        const double part = std::max(0.0, top - bottom);
        // Air or void adds thickness without weight and so lowers the average.
        weight += part * LayerUnitWeight(*this, layers[i]);
        thickness += part;
    }
    // A level at or above the ground has no soil over it and gives 0 rather than a division by
    // zero.
    return thickness > 0.0 ? weight / thickness : 0.0;
}
