// Closing one window of a model: the document stays open while it has another window.
#pragma once

class wxView;

namespace Davo {

// What a model window's OnClose does: closing one of a document's several windows only makes the
// view inactive and leaves the document open; closing its last window closes the document as the
// toolkit does (asking to save it first). True when the window may close.
bool CloseViewOfDocument(wxView& view, bool deleteWindow);

} // namespace Davo
