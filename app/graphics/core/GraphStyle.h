// Tarko::Data::CAxisData and CGraphStyle: how a graph is drawn: its two axes, border, legend, margin and titles.
#pragma once

#include <string>

namespace Tarko::Data {

// One axis: its zero line, major and minor grid, label and location. Both axes sit at the plot
// area's edges (the abscissa at the bottom, the ordinate at the left) whatever the location says.
class CAxisData
{
public:
    void SetZero(bool zero) { m_bZero = zero; }
    void SetMajor(bool major) { m_bMajor = major; }
    void SetMinor(bool minor) { m_bMinor = minor; }
    void SetLabel(const std::string& label) { m_sLabel = label; }
    void SetLocation(int location) { m_nLocation = location; }
    bool GetZero() const { return m_bZero; }
    bool GetMajor() const { return m_bMajor; }
    bool GetMinor() const { return m_bMinor; }
    const std::string& GetLabel() const { return m_sLabel; }
    int GetLocation() const { return m_nLocation; }

private:
    bool m_bZero = false;
    bool m_bMajor = false;
    bool m_bMinor = false;
    std::string m_sLabel;
    int m_nLocation = 0;
};

class CGraphStyle
{
public:
    void SetAbscissa(const CAxisData& axis) { m_Abscissa = axis; }
    void SetOrdinate(const CAxisData& axis) { m_Ordinate = axis; }
    void SetBorder(bool border) { m_bBorder = border; }
    void SetLegend(bool legend) { m_bLegend = legend; }
    // Millimetres of the printed page.
    void SetLegendWidth(double width) { m_dLegendWidth = width; }
    // The share of each data span added on each side before the ranges are rounded.
    void SetMargin(double margin) { m_dMargin = margin; }
    // Millimetres of the printed page.
    void SetTitlesHeight(double height) { m_dTitlesHeight = height; }

    const CAxisData& GetAbscissa() const { return m_Abscissa; }
    const CAxisData& GetOrdinate() const { return m_Ordinate; }
    bool GetBorder() const { return m_bBorder; }
    bool GetLegend() const { return m_bLegend; }
    double GetLegendWidth() const { return m_dLegendWidth; }
    double GetMargin() const { return m_dMargin; }
    double GetTitlesHeight() const { return m_dTitlesHeight; }

private:
    CAxisData m_Abscissa;
    CAxisData m_Ordinate;
    bool m_bBorder = true;
    bool m_bLegend = true;
    double m_dLegendWidth = 50.0;  // mm
    double m_dMargin = 0.0;        // share of the span
    double m_dTitlesHeight = 10.0; // mm
};

} // namespace Tarko::Data
