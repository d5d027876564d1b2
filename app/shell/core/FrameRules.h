// FrameRules: the main frame's display-free decisions: autosave, the status bar's stage field, the preferences' whole numbers, the window's stored rectangle.
#pragma once

#include "app/document/PileRunSequence.h"

#include "framework/WindowPlacement.h"

#include <optional>
#include <string>
#include <vector>

namespace Davo::FrameRules {

// The autosave timer's interval for an interval in minutes; none for 0 or less (autosave off).
std::optional<int> AutosaveMilliseconds(int minutes);

// One autosave tick for the active document (null: none). A document with results is never
// autosaved (nothing written, no failure); otherwise it is written to its backup path with its path,
// title and modified flag kept. What became of the backup: written, or why not.
CPileRunSequence::CBackupOutcome Autosave(CPileDoc* document);

// The status bar's stage field for the active document (null: none): that model's current stage
// as StageStatusText writes it, and nothing without a document, so that the field never shows a
// stage of a model that is no longer active.
std::string StageFieldText(const CPileDoc* document);

// A preference typed as text: a whole number, optionally signed, blanks around it allowed; none
// for anything else ("5.5", "5 min", "", a number beyond int).
std::optional<int> ParseWholeNumber(const std::string& text);

// A screen rectangle: x and y of its top left corner, width and height.
struct CRect
{
    int m_nX = 0;
    int m_nY = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool operator==(const CRect&) const = default;
};
// The creation rectangle of a stored placement: its normal rectangle, the height taken as the
// distance between top and bottom whichever is larger.
CRect CreationRectangle(const Tarko::CWindowPlacement& placement);
// The placement stored for a window's rectangle.
Tarko::CWindowPlacement PlacementOf(const CRect& rect, bool maximised);
// Whether a display shows the rectangle: its top edge, where the window is held and moved, must
// lie on one of the displays for at least a grip's width. A placement stored under another
// arrangement of screens fails this and is ignored.
bool IsOnSomeDisplay(const CRect& rect, const std::vector<CRect>& displays);

} // namespace Davo::FrameRules
