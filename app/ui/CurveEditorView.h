// ICurveEditorView: a curve editor window that other windows ask to show one of the model's curves.
#pragma once

// The Nq-phi, user t-z and user tip-load editors implement it beside their view class; the explorer
// asks the editor it opened for the curve double-clicked.
class ICurveEditorView
{
public:
    virtual ~ICurveEditorView() = default;
    // Selects the tab of the curve with the reference, redraws the graph and renews the coordinate
    // grid; a reference the editor does not hold changes nothing.
    virtual void SelectCurve(int reference) = 0;
};
