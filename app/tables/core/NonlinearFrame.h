// CNonlinearFrame: the frame of the Nq-phi curve editor over the model's Nq-phi curves: tabs, curves added, copied, renamed and deleted with the drained materials' selections, the Linear/Log switch, the limits and the clean-up on closing.
#pragma once

#include "app/tables/core/CurveEditorFrame.h"

#include <list>

class CPileData;
struct CurveIdRange;

namespace Tarko::Data {
class GeoCurve;
}

// The curves are CPileData::m_NqPhiCurves; the ids issued and the current id are
// CPileData::m_NqPhiCurveIds. A curve's x is the drained friction angle phi' in degrees, y the
// bearing capacity factor Nq; neither is converted. A drained material selects the curve at list
// position k (from 0) by the value 3 + k (PileDrainedMaterial::GetNonLinear); 1 and 2 are the
// Berezantzev rules and never a curve. Deleting a curve and the clean-up on closing keep every
// material on its curve. Every change but the limits and the scale marks the document modified
// and sends hint 10.
class CNonlinearFrame : public Tarko::CCurveEditorFrame
{
public:
    static constexpr const char* kViewName = "Nq-Phi Curves"; // string 34119
    static constexpr const char* kCurveName = "Nq-Phi Curve %d";
    static constexpr int kFirstCurveValue = 3; // a drained material's value of the first curve
    static constexpr int kNoCurveValue = 1;    // "Berezantzev - Only Bk Curve"
    static constexpr float kXMax = 50.0f;
    static constexpr float kLogXMin = 0.01f;
    static constexpr float kLogXMax = 90.0f;
    static constexpr float kYMax = 500.0f; // without curves
    static constexpr float kYStep = 100.0f;

    CNonlinearFrame(CPileDoc& document, IShellPrompt& prompt);

    void FillCurveTabs() override;
    void SelectCurrentCurve() override;
    void StoreWorkingCurve(bool sort) override;
    void AddCurve() override;
    void CopyCurve() override;
    void DeleteCurve() override;
    // Tens from 10 to 100; hundreds from 100 to 1000. Neither marks the document modified.
    void OnXSpin(int d) override;
    void OnYSpin(int d) override;
    // RADIO_FIRST "Linear", RADIO_SECOND "Log" (phi from 0.01 to 90, its limit fixed): only a change
    // of scale does anything.
    void OnRadio(int id) override;
    // Removes every curve that has no points.
    void OnClose() override;

    // The y limit at opening: the largest Nq of the points (numbers only), at least 100, rounded up
    // to a multiple of 100; 500 without points.
    static float OpeningYMax(const std::list<Tarko::Data::GeoCurve>& curves);

    std::list<Tarko::Data::GeoCurve>& Curves() const;
    CurveIdRange& Ids() const;

    bool m_bLinearScale = true;

protected:
    // The x limit "%3.0f", the y limit "%3.2f".
    const char* XLimitFormat() const override;
    const char* YLimitFormat() const override;
    void AppendWorkingCurve() override;

private:
    std::list<Tarko::Data::GeoCurve>::iterator Find(int id) const;
    // Every drained material on the curve at the position (from 0) that is removed: its users take
    // the value user, the materials on later curves keep theirs.
    void ForgetPosition(int position, int user);

    CPileData& m_PileData;
};
