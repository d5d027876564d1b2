// CSolver: the calculation levels of a soil profile and the interval records between them.
#include "engine/capacity/Solver.h"

#include "engine/capacity/IS_2911.h"
#include "engine/model/EngineInterfaces.h"
#include "engine/model/PileData.h"
#include "engine/model/VarnekStrings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>

namespace {

constexpr double kLevelTolerance = 1e-6;  // m: levels closer than this are one level
constexpr float kNoFactor = -100.0f;      // a bearing factor no end-bearing method has written

// The size of a cross-section that an IS 2911 critical depth given in diameters multiplies.
double CriticalDepthSize(const CPileData& model, int section)
{
    const PileGeometry& pile = model.m_PileGeometry;
    const CPileCrossSectionDim& dim = pile.GetPileDimArray()[static_cast<std::size_t>(section)];
    switch (pile.GetSolid()) {
    case 2: return std::max(dim.GetWebDepth(), dim.GetFlangeWidth());
    case 0: return pile.GetCircular() != 0 ? dim.GetShaftDia() : dim.GetSideWidth();
    default: return model.GetSectionDimAtDepth(section, 0.0);  // the first (depth, dimension) pair
    }
}

std::string CriticalDepthWarning(int profile, int section)
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "The vertical effective stress at critical depth is nearly zero for soil profile %d and pile "
                  "cross section %d. Please check the soil profile and cross section data.\r\n",
                  profile, section);
    return text;
}

} // namespace

void CSolver::SetDepthArray()
{
    const float s = static_cast<float>(m_iSign);
    const float head = GetPileHeadLevel();
    const PileGeometry& pile = m_pPileData->m_PileGeometry;
    m_PileBaseLevels.clear();
    m_UnderreamTopLevels.clear();
    m_UnderreamNoSFLevels.clear();
    m_DepthArray.clear();
    m_CriticalDepthLevels.clear();
    m_CriticalDepthVertEffStress.clear();

    // Toe levels from the model's lengths, so that the length index of every result is the same.
    // A step below 1e-6 leaves the two ends of the range, which the user is told about.
    if (pile.GetCalcProf() != 0) {
        const float step = pile.GetIncType() == PileGeometry::NUM_INC
                               ? (pile.GetRangeBase() - pile.GetRangeTop()) / static_cast<float>(pile.GetNumberInc())
                               : pile.GetIncSize();
        if (std::fabs(step) < 1e-6f && !m_bSilent)
            m_pPileData->GetUserPrompt().Message(LoadStringResourceFromVarnek(606));
    }
    std::vector<double> lengths;
    m_pPileData->GetLengthsArray(lengths);
    for (const double length : lengths) {
        const float toe = static_cast<float>(head - s * length);
        m_PileBaseLevels.push_back(toe);
        if (pile.GetUnderream() != 0 && pile.GetUnderHeight() > 1e-6f) {
            m_UnderreamTopLevels.push_back(toe + s * pile.GetUnderHeight());
            if (pile.GetUnderNoSF() > 1e-6f)
                m_UnderreamNoSFLevels.push_back(toe + s * (pile.GetUnderHeight() + pile.GetUnderNoSF()));
        }
    }

    // IS 2911: the critical depth of every cross-section, warned about where no stress acts there.
    if (m_pPileData->IsIS2911Active()) {
        const auto& code = dynamic_cast<const CIS_2911&>(*m_pPileData->m_AnalysisOptions.m_pDesignCode);
        const int sections = static_cast<int>(pile.GetPileDimArray().size());
        for (int c = 0; c < sections; ++c) {
            const double depth = code.GetUseNumDiainCriticalDepth() ? code.GetCriticalDepth() * CriticalDepthSize(*m_pPileData, c)
                                                                    : code.GetCriticalDepth();
            m_CriticalDepthLevels.push_back(static_cast<float>(head - s * depth));
            const double stress = GetVerticalEffectiveStressAtDepth(depth);
            m_CriticalDepthVertEffStress.push_back(static_cast<float>(stress));
            if (std::fabs(stress) < 0.001)
                AddWarning(CriticalDepthWarning(m_iSoilProfile + 1, c + 1));
        }
    }

    // Merge of the levels where something changes, each list from the top down, down to the deepest
    // toe: layer tops, groundwater points, toes, under-ream levels, the pile head, critical depths.
    const CStageData& stage = m_pPileData->m_Stages.at(static_cast<std::size_t>(m_iStage));
    const CSoilProfile& profile = stage.m_SoilProfiles.at(static_cast<std::size_t>(m_iSoilProfile));
    // Values that are not finite (a damaged model) take no part: they would stall the merge.
    const auto finite = [](const auto& values) {
        std::vector<float> kept;
        for (const auto value : values) {
            if (std::isfinite(value))
                kept.push_back(static_cast<float>(value));
        }
        return kept;
    };
    std::vector<float> layerTops;
    for (const PileGeoLayer& layer : profile.GetLayersArray())
        layerTops.push_back(layer.GetTopLevel());
    std::vector<double> waterLevels;
    if (m_iGWProfile >= 0 && static_cast<std::size_t>(m_iGWProfile) < stage.m_GroundWater.size()) {
        for (const PileGroundWater::Point& point : stage.m_GroundWater[static_cast<std::size_t>(m_iGWProfile)].m_WaterPoints)
            waterLevels.push_back(point.y);
    }
    const std::array<std::vector<float>, 7> lists{finite(layerTops),           finite(waterLevels),
                                                  finite(m_PileBaseLevels),     finite(m_UnderreamTopLevels),
                                                  finite(m_UnderreamNoSFLevels), finite(std::vector<float>{head}),
                                                  finite(m_CriticalDepthLevels)};
    constexpr std::size_t kToes = 2;
    std::array<std::size_t, 7> cursors{};
    const double farBelow = -s * 3e34;
    const auto current = [&](std::size_t list) {
        return cursors[list] < lists[list].size() ? static_cast<double>(lists[list][cursors[list]]) : farBelow;
    };
    while (cursors[kToes] < lists[kToes].size()) {
        std::size_t highest = 0;
        for (std::size_t list = 1; list < lists.size(); ++list) {
            if (s * current(list) > s * current(highest))
                highest = list;
        }
        const double level = current(highest);
        bool advanced = false;
        for (std::size_t list = 0; list < lists.size(); ++list) {
            if (cursors[list] < lists[list].size() && std::fabs(current(list) - level) < kLevelTolerance) {
                ++cursors[list];
                advanced = true;
            }
        }
        if (!advanced)
            break;  // only a toe beyond the far-below mark is left
        m_DepthArray.push_back(static_cast<float>(level));
    }
    // The extra levels of stepped sections, surcharges and stress increments come with the full
    // level set; until then the run works on the levels above.
}

void CSolver::SetMatArray(IProgress* pProgress)
{
    const int sets = m_pPileData->m_AnalysisOptions.GetNumMaterialDesignFactorSets();
    const CMaterialLayer blank(sets);
    const std::size_t records = m_DepthArray.empty() ? 0 : m_DepthArray.size() - 1;
    m_MatArray.assign(records, blank);
    const int startPosition = pProgress ? pProgress->GetPos() : 0;
    const float s = static_cast<float>(m_iSign);

    for (std::size_t j = 0; j < records; ++j) {
        if (pProgress)
            pProgress->SetPos(startPosition + static_cast<int>(3.0f * static_cast<float>(j) / static_cast<float>(records)));
        CMaterialLayer& r = m_MatArray[j];
        r.m_fTopLevel = m_DepthArray[j];
        r.m_fBottomLevel = m_DepthArray[j + 1];
        r.m_fThickness = (r.m_fTopLevel - r.m_fBottomLevel) * s;
        r.m_iLayer = FindMaterialLayer(r.m_fTopLevel, r.m_fBottomLevel);
        // The soil values at the two levels come with the soil-stress calculator.

        for (float* factor : {&r.m_fNqTop, &r.m_fAlphaTTop, &r.m_fAkTop, &r.m_fBkTop, &r.m_fNqBottom,
                              &r.m_fAlphaTBottom, &r.m_fAkBottom, &r.m_fBkBottom})
            *factor = kNoFactor;
        for (std::vector<double>* list : {&r.m_AkTop_F, &r.m_AkBottom_F, &r.m_BkTop_F, &r.m_BkBottom_F,
                                          &r.m_AlphaTTop_F, &r.m_AlphaTBottom_F, &r.m_NqTop_F, &r.m_NqBottom_F})
            std::fill(list->begin(), list->end(), static_cast<double>(kNoFactor));
    }
}

int CSolver::FindMaterialLayer(float topLevel, float bottomLevel) const
{
    const CSoilProfile& profile = m_pPileData->m_Stages.at(static_cast<std::size_t>(m_iStage))
                                      .m_SoilProfiles.at(static_cast<std::size_t>(m_iSoilProfile));
    const int n = profile.GetNumLayers();
    const float s = static_cast<float>(m_iSign);
    const double top = s * topLevel;
    const double bottom = s * bottomLevel;
    for (int i = 0; i + 1 < n; ++i) {
        const double layerTop = s * profile[i].GetTopLevel();
        const double nextTop = s * profile[i + 1].GetTopLevel();
        if (top < layerTop + kLevelTolerance && bottom > nextTop - kLevelTolerance)
            return i;
    }
    if (n > 0 && top < static_cast<double>(s * profile[n - 1].GetTopLevel()) + kLevelTolerance)
        return n - 1;
    return -1;
}
