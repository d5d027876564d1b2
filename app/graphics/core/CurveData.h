// Tarko::Data::CStyleData and CCurveData: one curve of a graph, its (x, y) points in data units with the styles of its line and its symbols.
#pragma once

#include "app/ui/core/Painter.h"

#include <string>
#include <vector>

namespace Tarko::Data {

// How a curve's line or its symbols are drawn.
struct CStyleData
{
    enum KIND { KIND_LINE = 1, KIND_SYMBOL = 3 };
    // Lines: none, solid, dashed, dotted.
    enum STIPPLE { STIPPLE_NONE = 0, STIPPLE_SOLID = 1, STIPPLE_DASH = 2, STIPPLE_DOT = 3 };
    // Symbols: none, square, circle, triangle, diamond, cross, filled circle.
    enum SYMBOL {
        SYMBOL_NONE,
        SYMBOL_SQUARE,
        SYMBOL_CIRCLE,
        SYMBOL_TRIANGLE,
        SYMBOL_DIAMOND,
        SYMBOL_CROSS,
        SYMBOL_DOT
    };

    CStyleData() = default;
    // further: kept as given and not used.
    CStyleData(int kind, int width, CPaintColour colour, int stipple, int further, int symbol = SYMBOL_NONE,
               int size = 0)
        : m_nKind(kind),
          m_nWidth(width),
          m_Colour(colour),
          m_nStipple(stipple),
          m_nFurther(further),
          m_nSymbol(symbol),
          m_nSize(size)
    {
    }

    int m_nKind = KIND_LINE;
    int m_nWidth = 1; // page units of the line, or of a symbol's outline
    CPaintColour m_Colour;
    int m_nStipple = STIPPLE_SOLID;
    int m_nFurther = 0;
    int m_nSymbol = SYMBOL_NONE;
    int m_nSize = 0; // tenths of a millimetre: a symbol's width
    bool operator==(const CStyleData&) const = default;
};

struct CCurvePoint
{
    double m_X = 0.0;
    double m_Y = 0.0;
    bool operator==(const CCurvePoint&) const = default;
};

class CCurveData
{
public:
    void SetName(const std::string& name) { m_sName = name; }
    const std::string& GetName() const { return m_sName; }
    // The number of points; new points are (0, 0).
    void SetNumPoint(int count);
    int GetNumPoint() const { return static_cast<int>(m_Points.size()); }
    // Point index (from 0); an index outside the points is ignored.
    void SetPoint(int index, CCurvePoint point);
    const std::vector<CCurvePoint>& GetPoints() const { return m_Points; }
    void SetLineStyle(const CStyleData& style) { m_LineStyle = style; }
    void SetSymbolStyle(const CStyleData& style) { m_SymbolStyle = style; }
    const CStyleData& GetLineStyle() const { return m_LineStyle; }
    const CStyleData& GetSymbolStyle() const { return m_SymbolStyle; }

private:
    std::string m_sName;
    std::vector<CCurvePoint> m_Points;
    CStyleData m_LineStyle{CStyleData::KIND_LINE, 1, {}, CStyleData::STIPPLE_SOLID, 0};
    CStyleData m_SymbolStyle{CStyleData::KIND_SYMBOL, 1, {}, CStyleData::STIPPLE_SOLID, 0};
};

} // namespace Tarko::Data
