// CSolver's data check: the warnings on data that the analyses accept but treat in a particular way.
#include "engine/capacity/Solver.h"

#include "engine/design/CodeSettings.h"
#include "engine/design/IS_2911.h"
#include "engine/capacity/SolverCheckHelpers.h"
#include "engine/model/LengthStep.h"
#include "engine/model/Levels.h"
#include "engine/model/PileData.h"
#include "framework/Unit.h"
#include "support/TextConversion.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace Varnek::SolverCheck;

namespace {

// These texts are format strings for Kelm::Format, so the number, order and type of the
// placeholders have to match the arguments at the call. This one takes a stage number, a profile
// number and the profile name; a placeholder added here needs an argument added there.
const char* const kBerezantzevBoltonProfile =
    "Stage %d Soil profile %d[ %s]: This soil profile has some layers using Berezantzev/Bolton methods. In "
    "calculating Nq by Berezantzev method, the program uses the PhiD value for the layer at the location of pile toe "
    "depth as the equivalent PhiD for the overburden soil surrounding the pile shaft.\r\n";
// By the rule this text states, Ak and Bk run in a straight line from zero at 0 degrees to their
// value at 24 degrees, so a Phi of 12 degrees gets half the value at 24.
const char* const kBerezantzevPhiLow =
    "Stage %d-Soil profile %d [ %s - %s]: For this material, Berezantzev method has been specified and Phi is less "
    "than 24 degrees. Linear interpolation would be used to calculate Ak and Bk values between Phi = 0 and 24 degrees "
    "assuming Ak and Bk to be zero at Phi of 0 degrees.\r\n";
const char* const kBerezantzevPhiHigh =
    "Stage %d-Soil profile %d[ %s - %s]: For this material, Berezantzev method has been specified and Phi is greater "
    "than 40 degrees. Ak and Bk for Phi greater than 40 degrees are limited to the corresponding values at Phi = 40 "
    "degrees.\r\n";
const char* const kBerezantzevAkBk =
    "Stage %d-Soil profile %d [ %s - %s]: For this material, \"Berezantzev Ak Bk Curves\" option has been selected. "
    "Hence, Ak term (equivalent to Ngamma) is also included in calculating beanring capacity. If Ak term needs to be "
    "excluded, please select \"Berezantzev - Only Bk Curve\" option. \r\n";
const char* const kBottomLayerShaftFriction =
    "- Stage %d - For the bottom most layer in %s, the user specified skin friction stress is assumed to be constant "
    "equal to the value at the top of the layer. The user specified value of skin friction stress at the bottom of "
    "this layer is ignored. (Material Properties)\r\n";
const char* const kBottomLayerEndBearing =
    "- Stage %d - For the bottom most layer in %s, the user specified end bearing stress is assumed to be constant "
    "equal to the value at the top of the layer. The user specified value of end bearing stress at the bottom of "
    "this layer is ignored. (Material Properties)\r\n";
const char* const kNoGroundwater = "Stage %d - Soil profile %d: %s has no associated groundwater profile. Please "
                                   "review \"Soil Profile - Groundwater Map\" table as necessary.\r\n";
// The doubled percent sign is what the formatter needs to print a single one. This text and the
// next differ in the length they refer to, and the stage check picks one of them by GetCalcProf().
const char* const kGroundLevelVariation =
    "Stage %d - Variation in ground levels across different soil profiles is more than 10%% of pile length. Check the "
    "suitability of applying model pile procedure.\r\n";
const char* const kGroundLevelVariationRange =
    "Stage %d - Variation in ground levels across different soil profiles is more than 10%% of minimum pile length. "
    "Check the suitability of applying model pile procedure.\r\n";
const char* const kNqAboveLimit =
    "Drained Material %d: %s has Nq value above %.2f. Please review the material data as necessary.";
const char* const kBaseEndBearingAboveLimit = "Drained Material %d: %s has base end bearing stress value above "
                                              "%.2f MPa. Please review the material data as necessary.";
const char* const kTopEndBearingAboveLimit = "Drained Material %d: %s has top end bearing stress value above "
                                             "%.2f MPa. Please review the material data as necessary.";
// This text and the next go to ReportWarning as they stand, not through Kelm::Format, so they hold
// no placeholders. Putting a stage number into them means changing the calls as well.
const char* const kStressIncrementAboveGround = "Stress increment table contains data above ground level.\n";
const char* const kSurchargeAboveGround = "Applied UDL surcharge is above ground level.\n";
const char* const kThermalCyclicCapacity =
    "Stage %d: Thermal and cyclic loads are not considered in capacity calculations.\r\n";
const char* const kApiMethod1Surcharge =
    "For API Method 1, Effective stress calculation are not affected by surcharges. \r\n";
const char* const kTZCurveWithoutStiffness =
    "t-z curve \"%s\" has no stiffness at any depth (Young's modulus and gradient 0): the layers that use it give "
    "the pile no shaft friction. (t-z Curves)\r\n";
const char* const kTipLoadCurveWithoutStiffness =
    "Tip load curve \"%s\" has no stiffness at any depth (Young's modulus and gradient 0): a pile toe in the layers "
    "that use it carries no load. (Tip Load Curves)\r\n";
const char* const kThermalYoungsModuli =
    "Stage %d: Different Young's moduli in tension and compression will not be considered in stages having thermal "
    "loading. The program assumes tensile Young's modulus to be the same as the compresive Young's modulus.\r\n";

// Berezantzev's Ak and Bk are tabulated for this range of friction angles (degrees).
constexpr float kBerezantzevPhiMin = 24.0f;
// Both bounds are compared strictly, so a Phi of exactly 24 or 40 degrees lies inside the table
// and gives no warning.
constexpr float kBerezantzevPhiMax = 40.0f;
// Drained materials: GetNonLinear() 2 selects the Ak and Bk curves, 3 and more a user Nq-phi curve.
constexpr int kAkBkCurves = 2;
// Materials at or above this value leave the layer loop before the tests on Phi and on the Ak and
// Bk curves, since those tables are not what gives their Nq.
constexpr int kFirstUserNqPhiCurve = 3;

// The limits of IS 2911 for a pile type: Nq, and the end-bearing stress of driven piles (Pa; 0 for
// bored piles, which have no such limit).
struct CIS2911Limits
{
    // Compared with the Nq of materials whose end bearing uses a user-specified Nq; a value equal
    // to the limit passes.
    float m_fNq;
    // Zero is also the mark by which the caller tells that the pile is not driven, so a driven
    // type must have a positive value here.
    float m_fEndBearing;
};

// Turns the pile type into the limits that the code-based part of the common check applies. A type
// without a case of its own falls to the default and gets the bored limits, so a further driven
// type needs its own case or its end-bearing stresses go unchecked.
CIS2911Limits LimitsOf(CIS_2911::PILE_TYPE type)
{
    switch (type) {
    case CIS_2911::DRIVEN_CAST_INSITU: return {130.0f, 10.79e6f};
    case CIS_2911::DRIVEN_PRECAST: return {130.0f, 14.71e6f};
    default: return {120.0f, 0.0f};
    }
}

// The largest dimension of a section as the length-to-diameter test sees it (m); false when the
// section gives none (a solid section without stepped entries, or an unknown section kind).
bool SectionDiameter(const PileGeometry& geometry, const CPileCrossSectionDim& section, float& diameter)
{
    // The value of GetSolid() decides which fields of the section hold its size. When the result
    // is false, diameter is left untouched, so the caller must not use it.
    switch (geometry.GetSolid()) {
    // A section with a web depth of 0.40 and a flange width of 0.30 counts as 0.40.
    case 2: diameter = std::max(section.GetWebDepth(), section.GetFlangeWidth()); return true;
    case 0: diameter = geometry.GetCircular() == 1 ? section.GetShaftDia() : section.GetSideWidth(); return true;
    case 1: {
        const auto& steps = section.m_VaryingCrossSections;
        // For an empty range max_element returns end(), which must not be dereferenced below.
        if (steps.empty())
            return false;
        // The second value of an entry is its diameter. Entries with diameters 0.6, 0.9 and 0.75
        // give 0.9, whatever their order.
        const auto widest = std::max_element(steps.begin(), steps.end(),
                                             [](const auto& a, const auto& b) { return a.second < b.second; });
        diameter = static_cast<float>(widest->second);
        return true;
    }
    default: return false;
    }
}

} // namespace

// Checks the sections and the pile top first, then each stage with its soil profiles, then the
// limits of the design code, and last the loads above ground. It empties the warning lists before
// it starts, while the capacity and settlement checks report into the same lists without emptying
// them. It therefore has to run before those two, or their warnings are lost.
void CSolver::CheckData_Common_Warn(CAnalCheckResult& result)
{
    // The model is used through a reference from here on, so m_pPileData must be set before the
    // call.
    CPileData& model = *m_pPileData;
    const AnalysisOptions& options = model.m_AnalysisOptions;
    const PileGeometry& geometry = model.m_PileGeometry;
    // A negative sign stands for a depth datum, where the ground is expected at 0. The sign is
    // also handed to CLevels, which decides what counts as above.
    const int s = m_iSign;
    // One length serves two tests below: the length-to-diameter ratio of the sections and the 10
    // percent limit on the variation in ground levels.
    const float L = CheckedPileLength(geometry);
    // A reference into the model: what is reported here stays with the pile data after the check
    // ends.
    std::vector<std::string>& general = model.m_Warnings;

    // Without this and the loop over the stages, repeating the check would add the same warnings
    // to those of the run before.
    general.clear();
    for (CStageData& stage : model.m_Stages)
        stage.m_Messages.clear();

    // A ratio below 2 is reported with the section number counted from 1. A length of 1.5 with a
    // diameter of 0.8 gives 1.875 and a warning; a ratio of exactly 2 gives none.
    const auto& sections = geometry.GetPileDimArray();
    for (std::size_t k = 0; k < sections.size(); ++k) {
        float diameter = 0.0f;
        // The size is tested before the index because the list of flags may be shorter than the
        // list of sections. A flagged section is passed over without its dimensions being read.
        if ((k < m_SectionNoStepsError.size() && m_SectionNoStepsError[k]) ||
            !SectionDiameter(geometry, sections[k], diameter))
            continue;
        // A zero diameter gives no ratio (it is an error of its own when an analysis uses it).
        if (diameter != 0.0f && L / diameter < 2.0f)
            ReportWarning(result, general, EngineText(644, static_cast<int>(k) + 1));
    }

    // A pile top at exactly 0 passes; negative positions are reported.
    if (geometry.GetPileTopPosition() < 0.0f)
        ReportWarning(result, general, EngineText(645));

    // A range stepped too finely for its lengths to be told apart is analysed at its two ends: said
    // before every run, whichever analysis reads the lengths and whichever door starts it.
    if (Varnek::IsAnalysedAtItsEnds(geometry))
        ReportWarning(result, general, Varnek::AnalysedAtItsEndsMessage() + "\r\n");

    // Warnings from this loop go to the list of the stage they concern, not to the general one.
    // The tests on single profiles come first, then the one that compares the profiles of the
    // stage with each other.
    for (std::size_t stageIndex = 0; stageIndex < model.m_Stages.size(); ++stageIndex) {
        CStageData& stage = model.m_Stages[stageIndex];
        std::vector<std::string>& messages = stage.m_Messages;
        const int i = static_cast<int>(stageIndex);
        for (std::size_t profileIndex = 0; profileIndex < stage.m_SoilProfiles.size(); ++profileIndex) {
            const CSoilProfile& profile = stage.m_SoilProfiles[profileIndex];
            const char* name = profile.Name().c_str();
            const int p = static_cast<int>(profileIndex);
            // This count guards the access to the first and the last layer below. A profile
            // without layers skips those tests but still gets the groundwater test.
            const int layers = profile.GetNumLayers();

            // Under a depth datum the ground is the depth 0, as levels compare.
            if (layers > 0 && s < 0 && !Varnek::CLevels(model, profile, s).IsSame(profile[0].GetTopLevel(), 0.0))
                ReportWarning(result, messages, EngineText(646, i));

            // Layers that designate no material are errors of their own and are not read here.
            bool profileWarned = false;
            for (const PileGeoLayer& layer : profile.GetLayersArray()) {
                if (layer.GetMaterialType() != PileGeoLayer::DRAINED)
                    continue;
                // The lookup gives null when the layer designates no drained material, so the test
                // below has to come before any use of the pointer.
                const PileDrainedMaterial* material = DrainedMaterial(model, layer.GetMaterial());
                if (material == nullptr)
                    continue;
                const int method = material->GetEBCompMethod();
                if (method != PileDrainedMaterial::BEREZANTZEV && method != PileDrainedMaterial::BOLTON)
                    continue;
                // The flag limits this to one message per profile: three layers using Bolton give
                // one warning, not three. A profile with a single layer gives none.
                if (!profileWarned && layers >= 2)
                    ReportWarning(result, messages, Kelm::Format(kBerezantzevBoltonProfile, i + 1, p + 1, name));
                profileWarned = true;
                // This has to stay after the profile warning. A material with a user Nq-phi curve
                // still counts for that message but skips those about Phi and the Ak and Bk
                // curves.
                if (material->GetNonLinear() >= kFirstUserNqPhiCurve)
                    continue;
                const char* materialName = material->Name().c_str();
                if (method == PileDrainedMaterial::BEREZANTZEV) {
                    // Tested per layer, so a material used in two layers of the profile is
                    // reported for both. A Phi of 20 gives the low message, 42 the high one, and
                    // 30 neither.
                    if (material->GetPhi() < kBerezantzevPhiMin)
                        ReportWarning(result, messages,
                                      Kelm::Format(kBerezantzevPhiLow, i + 1, p + 1, name, materialName));
                    if (material->GetPhi() > kBerezantzevPhiMax)
                        ReportWarning(result, messages,
                                      Kelm::Format(kBerezantzevPhiHigh, i + 1, p + 1, name, materialName));
                }
                if (material->GetNonLinear() == kAkBkCurves)
                    ReportWarning(result, messages, Kelm::Format(kBerezantzevAkBk, i + 1, p + 1, name, materialName));
            }

            if (layers > 0) {
                // Layers run from the top down: index 0 gives the ground level and the last index
                // the bottom layer.
                const PileGeoLayer& bottom = profile[layers - 1];
                const PileBaseMaterial* material = nullptr;
                // Drained and undrained materials have their own enumerations of methods. The two
                // flags reduce them to one question, so the comparison of top and base values
                // below is written once for both.
                bool directShaftFriction = false;
                bool directEndBearing = false;
                if (bottom.GetMaterialType() == PileGeoLayer::UNDRAINED) {
                    // The message 647 depends on the bottom layer having an undrained material,
                    // not on the method that material uses.
                    if (const PileUndrainedMaterial* undrained = UndrainedMaterial(model, bottom.GetMaterial())) {
                        ReportWarning(result, messages, EngineText(647, i, name));
                        material = undrained;
                        directShaftFriction = undrained->GetSFCompMethod() == PileUndrainedMaterial::DIRECT_QS;
                        directEndBearing = undrained->GetEBCompMethod() == PileUndrainedMaterial::DIRECT_QB;
                    }
                } else if (bottom.GetMaterialType() == PileGeoLayer::DRAINED) {
                    if (const PileDrainedMaterial* drained = DrainedMaterial(model, bottom.GetMaterial())) {
                        material = drained;
                        directShaftFriction = drained->GetSFCompMethod() == PileDrainedMaterial::DIRECT_QS;
                        directEndBearing = drained->GetEBCompMethod() == PileDrainedMaterial::DIRECT_QB;
                    }
                }
                // Still null when the bottom layer is of neither type or designates no material.
                if (material != nullptr) {
                    // Ignoring the base value matters if it differs from the top value, so equal
                    // values give no warning. With 50 at the top and 80 at the base the warning
                    // appears, as 50 is used throughout the layer.
                    if (directShaftFriction && material->GetUserSpec_qs_Top() != material->GetUserSpec_qs_Base())
                        ReportWarning(result, messages, Kelm::Format(kBottomLayerShaftFriction, i, name));
                    if (directEndBearing && material->GetUserSpec_qb_Top() != material->GetUserSpec_qb_Base())
                        ReportWarning(result, messages, Kelm::Format(kBottomLayerEndBearing, i, name));
                }
            }

            // A negative index means that no groundwater profile is associated; 0 is a valid index
            // and passes.
            if (profile.GetGroundWaterProfile() < 0)
                ReportWarning(result, messages, Kelm::Format(kNoGroundwater, i, p + 1, name));
        }

        // Profiles without layers have no ground level to compare.
        const bool modelPiles = Varnek::ReadCodeSettings(options.m_pDesignCode.get()).m_bModelPileProcedure;
        // Fewer than two profiles leave nothing to compare, and the test belongs to the model pile
        // procedure of the design code.
        if (stage.m_SoilProfiles.size() > 1 && modelPiles) {
            // Stays 0 when fewer than two profiles have layers, so no warning follows for a
            // positive pile length.
            float variation = 0.0f;
            const auto& profiles = stage.m_SoilProfiles;
            // Starting b after a visits each pair once. The largest absolute difference is the
            // highest ground level minus the lowest: levels of 0, -0.5 and 1.0 differ by 0.5, 1.0
            // and 1.5, giving 1.5.
            for (std::size_t a = 0; a < profiles.size(); ++a)
                for (std::size_t b = a + 1; b < profiles.size(); ++b)
                    if (profiles[a].GetNumLayers() > 0 && profiles[b].GetNumLayers() > 0)
                        variation =
                            std::max(variation, std::fabs(profiles[a][0].GetTopLevel() - profiles[b][0].GetTopLevel()));
            // For a length of 12 the limit is 1.2, so a variation of 1.5 is reported.
            if (variation > 0.1f * L)
                ReportWarning(
                    result, messages,
                    Kelm::Format(geometry.GetCalcProf() == 0 ? kGroundLevelVariation : kGroundLevelVariationRange, i));
        }
    }

    if (options.GetDesignOp() == AnalysisOptions::CODE_BASED)
        if (const CIS_2911* code = Varnek::ReadCodeSettings(options.m_pDesignCode.get()).m_pIS2911) {
            // The limits depend on the pile type alone and hold for all the materials in the loop
            // below.
            const CIS2911Limits limits = LimitsOf(code->GetPileType());
            const bool driven = limits.m_fEndBearing > 0.0f;
            // Goes through the drained materials of the model itself, not through the layers, so a
            // material is tested even if no layer uses it. Its number in the messages counts from
            // 1.
            for (std::size_t m = 0; m < model.m_DrainedMaterials.size(); ++m) {
                const PileDrainedMaterial& material = model.m_DrainedMaterials[m];
                const int number = static_cast<int>(m) + 1;
                const char* name = material.Name().c_str();
                // An Nq of 125 is reported for a pile held to 120 but passes for a driven one,
                // whose limit is 130.
                if (material.GetEBCompMethod() == PileDrainedMaterial::USER_SPEC_NQ && material.GetNq() > limits.m_fNq)
                    ReportWarning(result, general,
                                  Kelm::Format(kNqAboveLimit, number, name, static_cast<double>(limits.m_fNq)));
                // Without the test on driven, the limit of 0 would have any positive stress
                // reported for the other pile types.
                if (material.GetEBCompMethod() == PileDrainedMaterial::DIRECT_QB && driven) {
                    // Used for the message alone; the comparisons stay in Pa. A limit of 14.71e6
                    // Pa is shown as 14.71 MPa.
                    const double megapascals = static_cast<double>(limits.m_fEndBearing) * 0.000001;
                    // Base and top are tested separately, so one material can give both messages.
                    if (material.GetUserSpec_qb_Base() > limits.m_fEndBearing)
                        ReportWarning(result, general,
                                      Kelm::Format(kBaseEndBearingAboveLimit, number, name, megapascals));
                    if (material.GetUserSpec_qb_Top() > limits.m_fEndBearing)
                        ReportWarning(result, general,
                                      Kelm::Format(kTopEndBearingAboveLimit, number, name, megapascals));
                }
            }
        }

    // Loads of the stage selected in the application against the ground of the solver's current soil
    // profile; a stage or profile that no longer exists, or a profile without layers, has no ground.
    const CStageData* current = ElementAt(model.m_Stages, model.m_iCurrentStage);
    // The stage pointer may be null, so it is tested before its profiles are read; a null result
    // here skips both load tests.
    const CSoilProfile* profile = current ? ElementAt(current->m_SoilProfiles, m_iSoilProfile) : nullptr;
    if (profile != nullptr && profile->GetNumLayers() > 0) {
        // A load entered at the ground is at it, however single precision rounded either.
        const Varnek::CLevels levels(model, *profile, s);
        // There is one report for each load above the ground, and the text does not say which load
        // it is. These warnings and those on surcharges go to the general list, although they
        // concern the current stage.
        for (const CStressIncrement& increment : current->m_StressIncrements)
            if (levels.IsAbove(increment.Getlevel(), levels.GroundLevel()))
                ReportWarning(result, general, kStressIncrementAboveGround);
        for (const CUDLSurcharges& surcharge : current->m_UDLSurcharges)
            if (levels.IsAbove(surcharge.Getlevel(), levels.GroundLevel()))
                ReportWarning(result, general, kSurchargeAboveGround);
    }
}

// Reports thermal and cyclic loads in the general list, then surcharges over API Method 1 layers
// in the list of the stage. It adds to what is already in both lists and clears neither.
void CSolver::CheckData_Capacity_Warn(CAnalCheckResult& result)
{
    CPileData& model = *m_pPileData;
    for (std::size_t i = 0; i < model.m_Stages.size(); ++i) {
        const CStageData& stage = model.m_Stages[i];
        // A stage with both kinds of load still gives a single message.
        if (stage.IsCyclic() || stage.IsNonCyclicThermalLoadApplied())
            ReportWarning(result, model.m_Warnings, Kelm::Format(kThermalCyclicCapacity, static_cast<int>(i)));
    }

    for (CStageData& stage : model.m_Stages) {
        // The message is about surcharges, so a stage without them needs no search through its
        // layers.
        if (stage.m_UDLSurcharges.empty())
            continue;
        for (const CSoilProfile& profile : stage.m_SoilProfiles) {
            const auto& layers = profile.GetLayersArray();
            // The search ends at the first undrained layer whose shaft friction uses API1, so
            // further layers of that kind add no message. A second profile with such a layer does
            // report again.
            const bool usesApiMethod1 = std::any_of(layers.begin(), layers.end(), [&](const PileGeoLayer& layer) {
                if (layer.GetMaterialType() != PileGeoLayer::UNDRAINED)
                    return false;
                const PileUndrainedMaterial* material = UndrainedMaterial(model, layer.GetMaterial());
                return material != nullptr && material->GetSFCompMethod() == PileUndrainedMaterial::API1;
            });
            if (usesApiMethod1)
                ReportWarning(result, stage.m_Messages, kApiMethod1Surcharge);
        }
    }
}

// Makes three independent checks: displacement radii against the pile radius, curves without
// stiffness under the T_Z method, and differing moduli under thermal load. All of them report into
// the model's general list, without clearing it.
void CSolver::CheckData_Settlement_Warn(CAnalCheckResult& result)
{
    CPileData& model = *m_pPileData;
    const PileGeometry& geometry = model.m_PileGeometry;

    if (geometry.GetSolid() == 1) {
        // Without a unit set the values are shown in the default units.
        static const Tarko::Data::CUnit defaultUnits;
        // Units affect the message alone: the radii are compared as the model stores them, and the
        // factor is applied when the text is made.
        const Tarko::Data::CUnit& units = m_pUnit != nullptr ? *m_pUnit : defaultUnits;
        const double factor = units.Conversion(Tarko::DIMENSION_LENGTH);
        const std::string label = units.Label(Tarko::DIMENSION_LENGTH, false, false);
        const auto& sections = geometry.GetPileDimArray();
        // Each radius is compared with each section that has entries, so one radius can be
        // reported several times, with a different section number each time.
        for (std::size_t q = 0; q < model.m_DisplacementRadii.size(); ++q) {
            const double radius = model.m_DisplacementRadii[q];
            for (std::size_t k = 0; k < sections.size(); ++k) {
                // A section without stepped entries has no radius to compare.
                if (sections[k].m_VaryingCrossSections.empty())
                    continue;
                // The first stepped entry counts here, not the widest one that SectionDiameter
                // picks. The entry holds a diameter, hence the half.
                const double R = 0.5 * sections[k].m_VaryingCrossSections.front().second;
                // The margin keeps a radius meant to equal that of the pile from being reported
                // through rounding. With a pile radius of 0.45, a displacement radius of 0.44 is
                // reported, while 0.4495 and anything larger is not.
                if (R - radius > 0.001)
                    ReportWarning(
                        result, model.m_Warnings,
                        EngineText(648, static_cast<int>(q) + 1, R * factor, label.c_str(), static_cast<int>(k) + 1));
            }
        }
    }

    // A parametric curve's springs and table scale with its modulus: with none anywhere the pile
    // slips through the layers that use it without a word from the analysis (a new curve starts so).
    if (model.m_AnalysisOptions.GetSettlementCalcMethod() == AnalysisOptions::T_Z) {
        // Both values have to be zero or less. A modulus of 0 with a positive gradient still gains
        // stiffness with depth and is not reported. A null pointer means there is no parametric
        // curve to judge, so it counts as no finding.
        const auto withoutStiffness = [](const CElasPlasTZTipLoadCurve* curve) {
            return curve != nullptr && curve->m_YoungsModulus.Get() <= 0.0 &&
                   curve->m_YoungsModulusGradient.Get() <= 0.0;
        };
        // Sets, so that a curve shared by several layers is reported once, and in ascending order
        // of index.
        std::set<int> tzCurves;
        std::set<int> tipLoadCurves;
        CurvesUsedByLayers(model, tzCurves, tipLoadCurves);
        // The loop covers the curves collected from the layers, so a curve without stiffness that
        // no layer uses stays unmentioned.
        for (const int c : tzCurves)
            if (withoutStiffness(ParametricTZCurve(model, c).m_pCurve))
                ReportWarning(result, model.m_Warnings,
                              Kelm::Format(kTZCurveWithoutStiffness, model.GetTZCurveName(c).c_str()));
        for (const int c : tipLoadCurves)
            if (withoutStiffness(ParametricTipLoadCurve(model, c)))
                ReportWarning(result, model.m_Warnings,
                              Kelm::Format(kTipLoadCurveWithoutStiffness, model.GetTipLoadCurveName(c).c_str()));
    }

    // The warning concerns stages with non-cyclic thermal load under the methods other than T_Z,
    // and is given once for each such stage.
    if (geometry.IsYoungsModulusDiffCompTens())
        for (std::size_t i = 0; i < model.m_Stages.size(); ++i)
            if (model.m_Stages[i].IsNonCyclicThermalLoadApplied() &&
                model.m_AnalysisOptions.GetSettlementCalcMethod() != AnalysisOptions::T_Z)
                ReportWarning(result, model.m_Warnings, Kelm::Format(kThermalYoungsModuli, static_cast<int>(i)));
}
