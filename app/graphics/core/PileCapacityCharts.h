// The three capacity charts: one curve per cross-section, per soil profile of the current stage, or per capacity criterion.
#pragma once

#include "app/graphics/core/ViewPileResultsChart.h"

// "Davo Capacity Chart - Cross Sections": the selected soil profile, one curve per cross-section.
class CViewPileCrossSectionsCapacityChart : public CViewPileResultsChart
{
public:
    static constexpr const char* kChartName = "Davo Capacity Chart - Cross Sections";

    CViewPileCrossSectionsCapacityChart();

protected:
    std::string SubTitle() const override;
    void FillCurves() override;
};

// "Davo Capacity Chart - Soil Profiles": the selected cross-section, one curve per soil profile of
// the current stage, each at the levels of its own profile.
class CViewPileSoilProfilesCapacityChart : public CViewPileResultsChart
{
public:
    static constexpr const char* kChartName = "Davo Capacity Chart - Soil Profiles";

    CViewPileSoilProfilesCapacityChart();

protected:
    std::string SubTitle() const override;
    void FillCurves() override;
};

// "Davo Capacity Chart - Combinations": the selected soil profile and cross-section, one curve per
// capacity criterion of the selected direction, each from the levels' per-criterion lists.
class CViewPileCombinationCapacityChart : public CViewPileResultsChart
{
public:
    static constexpr const char* kChartName = "Davo Capacity Chart - Combinations";

    CViewPileCombinationCapacityChart();

protected:
    std::string SubTitle() const override;
    void FillCurves() override;
};
