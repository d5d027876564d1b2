// CTZCurvesFrame: the frame of the user t-z curve editor over the model's user-specified t-z curves: tabs, curves added, copied, renamed and deleted, the Absolute/Normalised switch, the limits and the clean-up on closing.
#pragma once

#include "app/tables/core/CurveEditorFrame.h"

#include <list>
#include <string>

class CPileData;
struct CurveIdRange;

// The curves are CPileData::m_UserTZCurves, in ascending id order; the ids issued and the current
// id are CPileData::m_UserTZCurveIds. A curve's x is the displacement z in metres (Absolute, shown
// in the document's displacement unit) or z/D (Normalised, a pure number); y is t/tmax.
//
// Adding, copying and deleting a curve, and the clean-up on closing, keep every material on its
// curve through CPileData::UpdateCurveReferences; a material on a removed curve gets "None". Every
// change marks the document modified; curve and point changes send hint 16.
class CTZCurvesFrame : public Tarko::CCurveEditorFrame
{
public:
    static constexpr const char* kViewName = "User Spec t-z Curves"; // string 401
    static constexpr const char* kCurveName = "User Spec t-z %d";
    static constexpr float kAbsoluteXMax = 90.0f;  // displayed displacement units
    static constexpr float kNormalisedXMax = 1.0f; // z/D
    static constexpr float kYMax = 1.0f;           // t/tmax

    CTZCurvesFrame(CPileDoc& document, IShellPrompt& prompt);

    void FillCurveTabs() override;
    void SelectCurrentCurve() override;
    void StoreWorkingCurve(bool sort) override;
    void AddCurve() override;
    void CopyCurve() override;
    void DeleteCurve() override;
    void OnXSpin(int d) override;
    void OnYSpin(int d) override;
    // RADIO_FIRST "Absolute", RADIO_SECOND "Normalised": only a change of the flag does anything,
    // after the results question (a refusal keeps the curve and the radio pair as they were).
    void OnRadio(int id) override;
    // Removes every curve that has no points.
    void OnClose() override;

    // The model's curves and the ids.
    std::list<GeoPileCurve>& Curves() const;
    CurveIdRange& Ids() const;
    // The document's conversion of displacements (display units per metre).
    double DisplacementConversion() const;
    // The displayed x of a stored x of the working curve.
    double DisplayedX(double x) const;

private:
    // The curve with the id, or the list's end.
    std::list<GeoPileCurve>::iterator Find(int id) const;
    GeoPileCurve* FindCurve(int id) const;
    // The 1-based position of the curve with the id in the list, 0 when none has it.
    int PositionOf(int id) const;
    // The radio pair, the x range and the x label as the working curve's flag says.
    void ShowFlag();
    // The working curve appended to the list, every material kept on its curve.
    void AppendWorkingCurve();

    CPileData& m_PileData;
};
