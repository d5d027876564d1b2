// A modal box that takes the keyboard once the display shows it.
#pragma once

class wxDialog;

namespace Davo {

// Once the display shows the dialog (its show event), it is raised and takes the keyboard focus. A
// window manager gives a new dialog the focus itself; on a display without one nothing would, and
// the keys would go to whatever window lies under the pointer.
void TakeFocusWhenShown(wxDialog& dialog);

// The same for a box of the toolkit's own (a message box), which tells no show event: raised once
// its modal loop runs, which the box shows before it starts. The toolkit's message box also brings
// its parent forward with the focus just before.
void TakeFocusOnceRunning(wxDialog& dialog);

} // namespace Davo
