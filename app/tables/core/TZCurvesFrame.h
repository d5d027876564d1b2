// CTZCurvesFrame: the frame of the user t-z curve editor over the model's user-specified t-z curves: tabs, curves added, copied, renamed and deleted, the Absolute/Normalised switch, the limits and the clean-up on closing.
#pragma once

#include "app/tables/core/CurveEditorFrame.h"
#include "app/tables/core/FieldUnit.h"

#include <list>
#include <string>

class CPileData;
class PileBaseMaterial;
struct CurveIdRange;

// What sets one user curve editor apart from another: the model's block (t-z or tip-load), its
// texts, the grid's field widths and the prompt of y. The frame, plot and grid read it.
struct UserCurveEditorKind
{
    bool m_bTipLoad;         // the model's user tip-load curves, else its user t-z curves
    long m_nHint;            // DocumentUpdateHint of the curves
    const char* m_ViewName;  // frame title suffix and grid title
    const char* m_CurveName; // a new curve's name, with its id
    const char* m_YLabel;    // axis bar caption of y
    const char* m_XTitleAbsolute;
    const char* m_XTitleNormalised;
    const char* m_YTitle;
    const char* m_XHeaderAbsolute;
    const char* m_XHeaderNormalised;
    const char* m_YHeader;
    int m_nXWidth;
    int m_nYWidth;
    int m_nYPrompt;
    const char* m_YPromptText;
    bool m_bLimitsAtCreation; // the limit texts written when the frame is made
};

// The curves are CPileData::m_UserTZCurves (or, for the tip-load kind, m_UserTipLoadCurves), in ascending id order; the ids issued and the current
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
    static constexpr const char* kDisplacementCaption = "Displ:";
    static constexpr const char* kAbsoluteCaption = "Absolute";
    static constexpr const char* kNormalisedCaption = "Normalised";
    // The displacement axis's label in either mode.
    static constexpr const char* kAbsoluteLabel = "z";
    static constexpr const char* kNormalisedLabel = "z/D";

    static const UserCurveEditorKind kTZKind;

    CTZCurvesFrame(CPileDoc& document, IShellPrompt& prompt);

    void FillCurveTabs() override;
    void SelectCurrentCurve() override;
    void StoreWorkingCurve(bool sort) override;
    void AddCurve() override;
    void CopyCurve() override;
    void DeleteCurve() override;
    // RADIO_FIRST "Absolute", RADIO_SECOND "Normalised": only a change of the flag does anything,
    // after the results question (a refusal keeps the curve and the radio pair as they were).
    void OnRadio(int id) override;
    // Removes every curve that has no points.
    void OnClose() override;

    // The model's curves and the ids.
    std::list<GeoPileCurve>& Curves() const;
    CurveIdRange& Ids() const;
    // The displayed x of a stored x of the working curve, and the stored x of a displayed one: an
    // absolute curve's x is a displacement in the document's unit, a normalised one is a ratio.
    double DisplayedX(double x) const;
    double StoredX(double x) const;
    // The unit x is shown in, by the same rule: the displacement unit, or none for z/D, a quantity of
    // its own that no displacement reads as (what a Normalised curve's x is named on the clipboard).
    Tarko::CFieldUnit XUnit() const;
    static constexpr const char* kNormalisedUnit = "z/D";
    const UserCurveEditorKind& Kind() const { return m_Kind; }

protected:
    CTZCurvesFrame(CPileDoc& document, IShellPrompt& prompt, const UserCurveEditorKind& kind);

private:
    // The global index of the material's curve of the editor's kind.
    int CurveIndexOf(const PileBaseMaterial& material) const;
    // Whether a global index is a user curve of the editor's kind at the 1-based position.
    bool IsUserCurveAt(int index, int position) const;
    // The curve with the id, or the list's end.
    std::list<GeoPileCurve>::iterator Find(int id) const;
    GeoPileCurve* FindCurve(int id) const;
    // The 1-based position of the curve with the id in the list, 0 when none has it.
    int PositionOf(int id) const;
    // The radio pair, the x range and the x label as the working curve's flag says.
    void ShowFlag();
    void AppendWorkingCurve() override;

    const UserCurveEditorKind& m_Kind;
    CPileData& m_PileData;
};
