// Tarko::Data::CGraphData: what a graph shows: its title, subtitle and curves.
#pragma once

#include "app/graphics/core/CurveData.h"

#include <string>
#include <vector>

namespace Tarko::Data {

class CGraphData
{
public:
    void SetTitle(const std::string& title) { m_sTitle = title; }
    void SetSubTitle(const std::string& subTitle) { m_sSubTitle = subTitle; }
    const std::string& GetTitle() const { return m_sTitle; }
    const std::string& GetSubTitle() const { return m_sSubTitle; }

    int NumCurve() const { return static_cast<int>(m_Curves.size()); }
    // Removes curves first to last (from 0, both included), as far as they exist.
    void DeleteCurve(int first, int last);
    // Curve index (from 0); the list grows with empty curves to hold it. A negative index is ignored.
    void SetCurve(int index, const CCurveData& curve);
    const CCurveData& GetCurve(int index) const { return m_Curves.at(static_cast<std::size_t>(index)); }
    const std::vector<CCurveData>& GetCurves() const { return m_Curves; }

private:
    std::string m_sTitle;
    std::string m_sSubTitle;
    std::vector<CCurveData> m_Curves;
};

} // namespace Tarko::Data
