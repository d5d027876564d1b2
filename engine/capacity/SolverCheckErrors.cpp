// CSolver's data check: the errors that stop either analysis (materials, soil profiles, loads, hollow sections).
#include "engine/capacity/Solver.h"

#include "engine/design/CodeSettings.h"
#include "engine/design/EC7.h"
#include "engine/capacity/SolverCheckHelpers.h"
#include "engine/model/GroundwaterReferences.h"
#include "engine/model/LeastEffectiveStress.h"
#include "engine/model/Levels.h"
#include "engine/model/LevelText.h"
#include "engine/model/PileData.h"
#include "support/TextConversion.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace Varnek::SolverCheck;
using Varnek::AddError;

namespace {

const char* const kNoCrossSection =
    "No pile cross section dimension are defined! Define at least one pile cross section.\r\n";
const char* const kAirVoidBelowTop =
    "Stage %d - Soil profile %d, Layer %d: Layers below topmost layer cannot be assigned \"Air/Void\" material type.";
const char* const kUnknownMaterialType = "Stage %d - Layer %d in %s has material type %d: only 1 (undrained), 2 "
                                         "(drained) and 3 (air/void) are known. (Soil Profiles)\r\n";
const char* const kUnknownSwitch =
    "%s material %d (%s): %s %d is not one of %d to %d that the analyses know. (%s Materials)\r\n";
const char* const kNegativeStrength =
    "Undrained material %d (%s): the undrained shear strength at the %s of the layer is negative. "
    "(Undrained Materials)\r\n";
const char* const kHollowNotDriven = "Only driven pile type can be specified for hollow piles. \r\n";
const char* const kBaseWallCircular =
    "Davo cross section %d: The base wall thickness is greater than or equal to the shaft radius. \r\n";
const char* const kShaftWallCircular =
    "Davo cross section %d: The shaft wall thickness is greater than or equal to the shaft radius. \r\n";
const char* const kBaseWallSquare =
    "Davo cross section %d: The base wall thickness is greater than or equal to half the side width. \r\n";
const char* const kShaftWallSquare =
    "Davo cross section %d: The shaft wall thickness is greater than or equal to half the side width. \r\n";
const char* const kNegativeEffectiveStress =
    "Stage %d - Soil profile %s: the vertical effective stress is negative at %s %s %s, where the pore pressure "
    "%s %s exceeds the total vertical stress %s %s. No soil holds that: check the groundwater, the unit weights, "
    "the surcharges and the stress increments. (Groundwater)\r\n";
const char* const kStressIncrementOrder =
    "Stress increment data should be entered from higher elevation to lower elevation. \r\n";

// Prescribed displacements closer than this are one value (m).
constexpr double kDisplacementTolerance = 0.00001;

// One material of either list, as the name test sees it.
struct CNamedMaterial
{
    const std::string* m_pName;
    const char* m_List; // "undrained materials" or "drained materials"
    int m_iNumber;      // 1-based within its own list
};

// Two prescribed displacements at one level: one level as levels compare, or within
// kDisplacementLevelSpacing of each other.
bool AtOneDisplacementLevel(double a, double b)
{
    return Varnek::CompareLevels(a, b) == 0 || Varnek::CompareLevels(a, b, Varnek::kDisplacementLevelSpacing) == 0;
}

// A material's switch outside the values its kind has: a model written elsewhere may hold any number,
// which the analyses would otherwise read as some method of their own choosing.
void CheckSwitch(CAnalCheckResult& result, bool undrained, int number, const std::string& name, const char* what,
                 int value, int first, int last)
{
    if (value >= first && value <= last)
        return;
    const char* list = undrained ? "Undrained" : "Drained";
    AddError(result, Kelm::Format(kUnknownSwitch, list, number, name.c_str(), what, value, first, last, list));
}

// The materials' switches, and the undrained strengths, which no soil has below zero.
void CheckMaterialErrors(const CPileData& model, CAnalCheckResult& result)
{
    for (std::size_t m = 0; m < model.m_UndrainedMaterials.size(); ++m) {
        const PileUndrainedMaterial& material = model.m_UndrainedMaterials[m];
        const int number = static_cast<int>(m) + 1;
        CheckSwitch(result, true, number, material.Name(), "skin-friction method", material.GetSFCompMethod(),
                    PileUndrainedMaterial::USER_SPEC_ALPHA, PileUndrainedMaterial::IS_2911);
        CheckSwitch(result, true, number, material.Name(), "end-bearing method", material.GetEBCompMethod(),
                    PileUndrainedMaterial::USER_SPEC_NC, PileUndrainedMaterial::DIRECT_QB);
        CheckSwitch(result, true, number, material.Name(), "limiting skin-friction type", material.GetLSFTotalType(),
                    PileUndrainedMaterial::NONE, PileUndrainedMaterial::AVERAGE);
        if (material.GetCuTop() < 0.0f)
            AddError(result, Kelm::Format(kNegativeStrength, number, material.Name().c_str(), "top"));
        if (material.GetCuBase() < 0.0f)
            AddError(result, Kelm::Format(kNegativeStrength, number, material.Name().c_str(), "base"));
    }
    for (std::size_t m = 0; m < model.m_DrainedMaterials.size(); ++m) {
        const PileDrainedMaterial& material = model.m_DrainedMaterials[m];
        const int number = static_cast<int>(m) + 1;
        CheckSwitch(result, false, number, material.Name(), "skin-friction method", material.GetSFCompMethod(),
                    PileDrainedMaterial::BETA, PileDrainedMaterial::DIRECT_QS);
        CheckSwitch(result, false, number, material.Name(), "end-bearing method", material.GetEBCompMethod(),
                    PileDrainedMaterial::USER_SPEC_NQ, PileDrainedMaterial::VESIC);
        CheckSwitch(result, false, number, material.Name(), "limiting skin-friction type", material.GetLSFEffType(),
                    PileDrainedMaterial::NONE, PileDrainedMaterial::AVERAGE);
    }
}

} // namespace

void Varnek::SolverCheck::CheckEffectiveStresses(CPileData& model, int sign, const Tarko::Data::CUnit& units,
                                                 CAnalCheckResult& result)
{
    const std::string lengthLabel = units.Label(Tarko::DIMENSION_LENGTH, false, false);
    const std::string stressLabel = units.Label(Tarko::DIMENSION_STRESS, false, false);
    // Computed from the unit weights, the levels and the pressures the model keeps in single
    // precision, so named without the noise of their rounding, each within its own: a groundwater
    // point's pressure, which no rounding moves, in the figures it was entered with.
    const auto stress = [&](double value, double rounding) {
        return Varnek::ValueTextWithin(units.Shown(value, Tarko::DIMENSION_STRESS),
                                       units.Shown(rounding, Tarko::DIMENSION_STRESS));
    };
    // Both stresses are sums of terms of either sign (water standing above the ground, surcharges,
    // increments): a difference below this share of the larger is their rounding, not a stress.
    constexpr double kRounding = 1e-9;
    for (std::size_t stage = 0; stage < model.m_Stages.size(); ++stage) {
        const std::vector<CSoilProfile>& profiles = model.m_Stages[stage].m_SoilProfiles;
        for (std::size_t profile = 0; profile < profiles.size(); ++profile) {
            const std::optional<Varnek::CStressAtLevel> least =
                Varnek::LeastEffectiveStress(model, sign, static_cast<int>(stage), static_cast<int>(profile));
            // Negative only below zero by more than the rounding of the stresses and of the levels
            // they come from: a ground whose water carries all its weight holds no effective stress,
            // whichever way single precision rounded its levels.
            if (!least || least->Effective() >=
                              -(least->Rounding() +
                                kRounding * std::max(std::fabs(least->m_dTotal), std::fabs(least->m_dPorePressure))))
                continue;
            std::vector<double> madeFrom;
            for (const double value : least->m_LevelMadeFrom)
                madeFrom.push_back(units.Shown(value, Tarko::DIMENSION_LENGTH));
            const std::string level =
                Varnek::LevelText(units.Shown(least->m_dLevel, Tarko::DIMENSION_LENGTH), madeFrom);
            AddError(result,
                     Kelm::Format(kNegativeEffectiveStress, static_cast<int>(stage), profiles[profile].Name().c_str(),
                                  sign == -1 ? "depth" : "level", level.c_str(), lengthLabel.c_str(),
                                  stress(least->m_dPorePressure, least->m_dPoreRounding).c_str(), stressLabel.c_str(),
                                  stress(least->m_dTotal, least->m_dTotalRounding).c_str(), stressLabel.c_str()));
        }
    }
}

void CSolver::CheckData_Common_Err(CAnalCheckResult& result)
{
    const CPileData& model = *m_pPileData;
    const AnalysisOptions& options = model.m_AnalysisOptions;
    const PileGeometry& geometry = model.m_PileGeometry;
    const int s = m_iSign;

    result.m_nErrors = 0;
    result.m_nWarnings = 0;
    result.m_bContinue = 1;
    result.m_strErrors = EngineText(kErrorsHeading);
    result.m_strWarnings = EngineText(kWarningsHeading);

    if (!options.GetCalcCapacity() && !options.GetCalcSettlements())
        AddError(result, EngineText(603));

    for (std::size_t i = 0; i < model.m_Stages.size(); ++i)
        if (model.m_Stages[i].m_SoilProfiles.empty())
            AddError(result, EngineText(650, static_cast<int>(i)));

    if (geometry.GetPileDimArray().empty()) {
        AddError(result, kNoCrossSection);
        AddError(result, EngineText(610));
    }

    if (model.m_UndrainedMaterials.empty() && model.m_DrainedMaterials.empty())
        AddError(result, EngineText(611));

    // Material names must tell the materials apart across both lists; the later record is named first.
    std::vector<CNamedMaterial> materials;
    for (std::size_t m = 0; m < model.m_UndrainedMaterials.size(); ++m)
        materials.push_back({&model.m_UndrainedMaterials[m].Name(), "undrained materials", static_cast<int>(m) + 1});
    for (std::size_t m = 0; m < model.m_DrainedMaterials.size(); ++m)
        materials.push_back({&model.m_DrainedMaterials[m].Name(), "drained materials", static_cast<int>(m) + 1});
    for (std::size_t a = 0; a < materials.size(); ++a)
        for (std::size_t b = a + 1; b < materials.size(); ++b)
            if (*materials[a].m_pName == *materials[b].m_pName)
                AddError(result, EngineText(612, materials[b].m_iNumber, materials[b].m_List, materials[a].m_iNumber,
                                            materials[a].m_List, materials[a].m_pName->c_str()));
    CheckMaterialErrors(model, result);
    CheckInputValues(model, result);
    // A groundwater reference past its stage's list would be analysed as no water at all.
    for (const Varnek::CUnknownGroundwater& unknown : Varnek::UnknownGroundwaterReferences(model))
        AddError(result, Varnek::UnknownGroundwaterMessage(model, unknown) + "\r\n");

    const bool designResistance = options.GetDesignOp() == AnalysisOptions::DESIGN_RESISTANCE;
    for (std::size_t stageIndex = 0; stageIndex < model.m_Stages.size(); ++stageIndex) {
        const CStageData& stage = model.m_Stages[stageIndex];
        const int i = static_cast<int>(stageIndex);

        for (std::size_t profileIndex = 0; profileIndex < stage.m_SoilProfiles.size(); ++profileIndex) {
            const CSoilProfile& profile = stage.m_SoilProfiles[profileIndex];
            const char* name = profile.Name().c_str();
            const int layers = profile.GetNumLayers();
            if (layers == 0)
                AddError(result, EngineText(613, i, name));

            // Layers from the top down, each top below the one above as levels compare: only the first
            // pair out of order is reported.
            const Varnek::CLevels levels(model, profile, s);
            for (int k = 0; k + 1 < layers; ++k) {
                if (!levels.IsBelow(profile[k + 1].GetTopLevel(), profile[k].GetTopLevel())) {
                    const std::string heading = s == 1 ? EngineText(614, i) : EngineText(615, i);
                    const std::string body = s == -1 ? EngineText(616, name) : EngineText(617, name);
                    AddError(result, heading + body);
                    break;
                }
            }

            for (int k = 0; k + 1 < layers; ++k)
                if (profile[k].GetMaterialType() == profile[k + 1].GetMaterialType() &&
                    profile[k].GetMaterial() == profile[k + 1].GetMaterial())
                    AddError(result, EngineText(618, i, k + 1, k + 2, name));

            // A number of 0 or below designates no material either (Air/Void layers carry 0 by
            // definition and are not tested); every such layer is reported, never read.
            for (int j = 0; j < layers; ++j) {
                const PileGeoLayer& layer = profile[j];
                const int m = layer.GetMaterial();
                switch (layer.GetMaterialType()) {
                case PileGeoLayer::UNDRAINED:
                    if (const PileUndrainedMaterial* material = UndrainedMaterial(model, m)) {
                        if (designResistance && material->GetMFSoilStrength() < 1.0f)
                            AddError(result, EngineText(620, i, material->Name().c_str()));
                    } else {
                        AddError(result, EngineText(619, i, j + 1, name, m));
                    }
                    break;
                case PileGeoLayer::DRAINED:
                    if (const PileDrainedMaterial* material = DrainedMaterial(model, m)) {
                        if (designResistance && material->GetMFSoilStrength() < 1.0f)
                            AddError(result, EngineText(620, i, material->Name().c_str()));
                    } else {
                        AddError(result, EngineText(649, i, j + 1, name, m));
                    }
                    break;
                case PileGeoLayer::AIR_VOID:
                    if (j > 0)
                        AddError(result, Kelm::Format(kAirVoidBelowTop, i, static_cast<int>(profileIndex) + 1, j + 1));
                    break;
                default:
                    AddError(result, Kelm::Format(kUnknownMaterialType, i, j + 1, name, layer.GetMaterialType()));
                    break;
                }
            }

            // The toe of the shortest pile must not stand above the top of the soil; at it, it may.
            if (layers > 0 && levels.IsAbove(levels.ToeLevel(CheckedPileLength(geometry)), levels.GroundLevel()))
                AddError(result, EngineText(621));
        }

        if (options.GetEStress() == AnalysisOptions::USER_DEFINED)
            for (const CSoilProfile& profile : stage.m_SoilProfiles) {
                bool allZero = true;
                for (const PileGeoLayer& layer : profile.GetLayersArray()) {
                    const EffectiveStressProfiles& stresses = layer.m_EffectiveStressProfile;
                    if (stresses.GetVTopStress() != 0.0f || stresses.GetVBaseStress() != 0.0f ||
                        stresses.GetHTopStress() != 0.0f || stresses.GetHBaseStress() != 0.0f) {
                        allZero = false;
                        break;
                    }
                }
                if (allZero)
                    AddError(result, EngineText(623, i));
            }

        // Two prescribed displacements at one level contradict each other; each level is reported once.
        std::vector<double> reported;
        const auto& items = stage.m_AppliedLoads;
        for (std::size_t a = 0; a < items.size(); ++a) {
            const double level = items[a].GetLevel();
            bool seen = false;
            for (const double r : reported)
                seen = seen || AtOneDisplacementLevel(level, r);
            if (seen)
                continue;
            const double displacement = items[a].GetPrescribedSoilDisplacement();
            for (std::size_t b = 0; b < items.size(); ++b) {
                if (b == a || !AtOneDisplacementLevel(items[b].GetLevel(), level))
                    continue;
                const double other = items[b].GetPrescribedSoilDisplacement();
                if (other != displacement && std::fabs(other - displacement) >= kDisplacementTolerance) {
                    // Named as entered, not rounded to a level the user did not enter.
                    AddError(result, EngineText(634, Varnek::LevelText(level).c_str(), i));
                    reported.push_back(level);
                    break;
                }
            }
        }
    }

    if (geometry.GetSolid() == 0) {
        const bool eurocode =
            options.GetDesCode() == AnalysisOptions::EC7 || options.GetDesCode() == AnalysisOptions::EC7_UK;
        if (options.GetDesignOp() == AnalysisOptions::CODE_BASED && eurocode)
            if (const CEC7* code = Varnek::ReadCodeSettings(options.m_pDesignCode.get()).m_pEurocode)
                if (code->GetPileType() != CEC7::DRIVEN)
                    AddError(result, kHollowNotDriven);

        const auto& sections = geometry.GetPileDimArray();
        const bool circular = geometry.GetCircular() == 1;
        for (std::size_t k = 0; k < sections.size(); ++k) {
            const CPileCrossSectionDim& section = sections[k];
            const double half = 0.5 * static_cast<double>(circular ? section.GetShaftDia() : section.GetSideWidth());
            const int number = static_cast<int>(k) + 1;
            if (static_cast<double>(section.GetBaseWallThickness()) >= half)
                AddError(result, Kelm::Format(circular ? kBaseWallCircular : kBaseWallSquare, number));
            if (static_cast<double>(section.GetShaftWallThickness()) >= half)
                AddError(result, Kelm::Format(circular ? kShaftWallCircular : kShaftWallSquare, number));
        }
    }

    // The stage selected in the application; a model without that stage has nothing to check here.
    // Each row at or below the one before as levels compare, as the groundwater points are checked:
    // a row a rounding above the one before lies at its level.
    if (const CStageData* current = ElementAt(model.m_Stages, model.m_iCurrentStage)) {
        const auto& increments = current->m_StressIncrements;
        for (std::size_t k = 1; k < increments.size(); ++k)
            if (Varnek::CompareDatumLevels(increments[k].Getlevel(), increments[k - 1].Getlevel(), s) > 0)
                AddError(result, kStressIncrementOrder);
    }
}
