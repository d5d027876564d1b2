// The soil profiles whose groundwater reference names no groundwater profile of their stage, how each door names one, and the references kept when a groundwater profile is deleted.
#include "engine/model/GroundwaterReferences.h"

#include "engine/model/PileData.h"

#include "framework/JsonNames.h"

namespace {

// "1 groundwater profile", "2 groundwater profiles", "no groundwater profile".
std::string GroundwaterProfiles(std::size_t count)
{
    // Zero has its own wording; otherwise 1 takes the singular and 2 the plural.
    if (count == 0)
        return "no groundwater profile";
    return std::to_string(count) + (count == 1 ? " groundwater profile" : " groundwater profiles");
}

// What a reference may hold in a stage of count groundwater profiles.
std::string References(std::size_t count)
{
    // Must come first: count is unsigned, so count - 1 would wrap to a huge number for an empty
    // stage. A count of 3 gives "0 to 2 name them, -1 none".
    if (count == 0)
        return "-1 for none";
    return "0 to " + std::to_string(count - 1) + " name them, -1 none";
}

} // namespace

// Each entry carries the stage's count as well as the places, so UnknownGroundwaterFault can word
// its text without the model.
std::vector<Varnek::CUnknownGroundwater> Varnek::UnknownGroundwaterReferences(const CPileData& model)
{
    std::vector<CUnknownGroundwater> unknown;
    for (std::size_t stage = 0; stage < model.m_Stages.size(); ++stage) {
        const CStageData& data = model.m_Stages[stage];
        const std::size_t count = data.m_GroundWater.size();
        for (std::size_t profile = 0; profile < data.m_SoilProfiles.size(); ++profile) {
            const int reference = data.m_SoilProfiles[profile].GetGroundWaterProfile();
            // The sign is tested before the cast, because -1 cast to an unsigned type would exceed
            // any count and list profiles that rightly have no groundwater. With two groundwater
            // profiles, -2 and 2 are listed, while -1, 0 and 1 pass.
            if (reference < -1 || (reference >= 0 && static_cast<std::size_t>(reference) >= count))
                unknown.push_back({stage, profile, reference, count});
        }
    }
    return unknown;
}

std::string Varnek::UnknownGroundwaterFault(const CUnknownGroundwater& reference)
{
    // The stage counts from 1 here as a record number, unlike in UnknownGroundwaterSubject, and
    // the reference is shown exactly as held.
    return "record " + std::to_string(reference.m_Stage + 1) + ", \"" +
           Tarko::JsonMemberName(CStageData::kSoilProfilesID) + "\", element " +
           std::to_string(reference.m_Profile + 1) + ": the member \"" +
           Tarko::JsonMemberName(CSoilProfile::kGroundWaterID) + "\" holds " + std::to_string(reference.m_Reference) +
           ", where the stage holds " + GroundwaterProfiles(reference.m_Count) + " (" + References(reference.m_Count) +
           ")";
}

std::string Varnek::UnknownGroundwaterSubject(const CPileData& model, const CUnknownGroundwater& reference)
{
    // The places must still fit the model: if stages or soil profiles were removed after the
    // reference was collected, at() throws std::out_of_range.
    const CSoilProfile& profile = model.m_Stages.at(reference.m_Stage).m_SoilProfiles.at(reference.m_Profile);
    return "Stage " + std::to_string(reference.m_Stage) + " - Soil profile " + std::to_string(reference.m_Profile + 1) +
           " (" + profile.Name() + ") refers to groundwater profile " + std::to_string(reference.m_Reference + 1) +
           ", where the stage holds " + GroundwaterProfiles(reference.m_Count);
}

std::string Varnek::UnknownGroundwaterMessage(const CPileData& model, const CUnknownGroundwater& reference)
{
    // A stage without groundwater profiles has nothing to choose but None, so the advice then also
    // mentions adding some.
    return UnknownGroundwaterSubject(model, reference) +
           (reference.m_Count == 0
                ? ": choose None as its groundwater, or add the stage's groundwater profiles and choose one."
                : ": choose one of the stage's groundwater profiles or None as its groundwater.") +
           " (Soil Profile - Groundwater Map)";
}

// Call once for each deleted profile, as a second call would shift the references again. The index
// must be 0 or more: -1 would move every real reference down by one. Deleting profile 1 turns
// references 0, 1, 2 and -1 into 0, -1, 1 and -1.
void Varnek::ForgetGroundwater(CStageData& stage, int deleted)
{
    for (CSoilProfile& profile : stage.m_SoilProfiles) {
        const int reference = profile.GetGroundWaterProfile();
        if (reference == deleted)
            profile.SetGroundWaterProfile(-1);
        else if (reference > deleted)
            profile.SetGroundWaterProfile(reference - 1);
    }
}
