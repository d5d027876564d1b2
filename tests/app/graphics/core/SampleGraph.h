// Test helper: a graph of five Ak data points (filled circles, no line) and a solid fitted curve through them, with a titled, legended style.
#pragma once

#include "app/graphics/core/GrGraphView.h"
#include "app/graphics/core/Spectrum.h"

#include <cmath>

namespace GraphTest {

// Points at phi 24 to 40 with Ak 12 to 290; the fit is 101 points of 12 exp(0.2 (phi - 24)).
inline void FillSampleGraph(Tarko::Data::CGraphData& data, Tarko::Data::CGraphStyle& style)
{
    using Tarko::Data::CSpectrum;
    using Tarko::Data::CStyleData;
    data.SetTitle("phi - Ak Curve");
    data.SetSubTitle("Polynomial order: 2; Coefficient of determination: 0.998");
    const double phi[] = {24, 28, 32, 36, 40};
    const double ak[] = {12, 25, 60, 140, 290};
    Tarko::Data::CCurveData points;
    points.SetName("Phi - Ak/Bk Data");
    points.SetNumPoint(5);
    for (int i = 0; i < 5; ++i)
        points.SetPoint(i, {phi[i], ak[i]});
    points.SetLineStyle({CStyleData::KIND_LINE, 1, CSpectrum::CurveColor(0), CStyleData::STIPPLE_NONE, 3});
    points.SetSymbolStyle({CStyleData::KIND_SYMBOL, 1, CSpectrum::CurveColor(0), CStyleData::STIPPLE_SOLID, 3,
                           CStyleData::SYMBOL_DOT, 20});
    Tarko::Data::CCurveData fit;
    fit.SetName("Polynomial");
    fit.SetNumPoint(101);
    for (int i = 0; i <= 100; ++i) {
        const double x = 24 + 0.16 * i;
        fit.SetPoint(i, {x, 12 * std::exp((x - 24) * 0.2)});
    }
    fit.SetLineStyle({CStyleData::KIND_LINE, 2, CSpectrum::CurveColor(1), CStyleData::STIPPLE_SOLID, 3});
    fit.SetSymbolStyle({CStyleData::KIND_SYMBOL, 2, CSpectrum::CurveColor(1), CStyleData::STIPPLE_SOLID, 3});
    data.SetCurve(0, points);
    data.SetCurve(1, fit);
    Tarko::Data::CAxisData axis;
    axis.SetZero(true);
    axis.SetMajor(true);
    axis.SetLabel("phi [x] degrees");
    style.SetAbscissa(axis);
    axis.SetLabel("Ak [y]");
    style.SetOrdinate(axis);
    style.SetBorder(false);
    style.SetLegendWidth(50);
    style.SetTitlesHeight(10);
}

} // namespace GraphTest
