// Varnek::UnknownGroundwaterReferences and ForgetGroundwater: the soil profiles whose groundwater reference names no groundwater profile of their stage, and the references kept when a groundwater profile is deleted.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CPileData;
class CStageData;

namespace Varnek {

// A soil profile names its groundwater by its 0-based place in its stage's list, -1 for none. Any
// other value names nothing: the analyses would take it for no water at all, so a file holding one
// is refused on opening, a model holding one is not saved, and the data check stops its analyses.
// (A model comes to hold one when a stage's soil profiles or groundwater are copied to a stage of
// fewer groundwater profiles.)
struct CUnknownGroundwater
{
    std::size_t m_Stage;   // 0-based
    std::size_t m_Profile; // 0-based within the stage
    int m_Reference;       // as held
    std::size_t m_Count;   // the groundwater profiles of the stage
};

// Every such soil profile, stage by stage, in the order each stage holds them.
std::vector<CUnknownGroundwater> UnknownGroundwaterReferences(const CPileData& model);

// Where a file holds it, as a refusal of a member names it: record <stage + 1>, "SoilProfiles",
// element <profile + 1>: the member "GroundWater" holds <reference>, where the stage holds <count>
// groundwater profiles.
std::string UnknownGroundwaterFault(const CUnknownGroundwater& reference);

// The soil profile and what it refers to, counted as the windows and automation count them: the
// stage from 0 (as the data check counts stages), the soil profile by its number from 1 and its
// name, the groundwater profile referred to from 1, and how many the stage holds: "Stage 0 - Soil
// profile 2 (BH2) refers to groundwater profile 2, where the stage holds 1 groundwater profile".
std::string UnknownGroundwaterSubject(const CPileData& model, const CUnknownGroundwater& reference);

// As the data check and a refused save say it in the windows: UnknownGroundwaterSubject, then what
// to choose in the soil profiles' groundwater map instead (its list offers the stage's profiles and
// "None"). Automation tells its client what to call in place of the map.
std::string UnknownGroundwaterMessage(const CPileData& model, const CUnknownGroundwater& reference);

// After groundwater profile `deleted` (0-based) left the stage's list: a soil profile that used it
// is left with none (-1), one of a later profile keeps it under its new number rather than silently
// taking the next profile's water.
void ForgetGroundwater(CStageData& stage, int deleted);

} // namespace Varnek
