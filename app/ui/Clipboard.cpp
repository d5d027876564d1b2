// The clipboard of the windows' Copy and Cut: open, put, close, and the reason when any of it fails.
#include "app/ui/Clipboard.h"

#include "app/ui/WindowServices.h"

#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/image.h>

#include <memory>

namespace Davo {

namespace {

EClipboardStep clipboardRefusedStep = EClipboardStep::NONE;

} // namespace

void RefuseClipboardStepForTests(EClipboardStep step) { clipboardRefusedStep = step; }

bool PutOnClipboard(wxDataObject* data, std::string& error)
{
    std::unique_ptr<wxDataObject> owned(data);
    // Asked first: opening an open clipboard is a fault of the toolkit's, not an answer.
    if (wxTheClipboard->IsOpened()) {
        error = "the clipboard is in use by another Copy or Paste";
        return false;
    }
    if (clipboardRefusedStep == EClipboardStep::OPEN || !wxTheClipboard->Open()) {
        error = "the clipboard cannot be opened";
        return false;
    }
    const bool put = clipboardRefusedStep != EClipboardStep::SET_DATA && wxTheClipboard->SetData(owned.release());
    wxTheClipboard->Close();
    if (!put)
        error = "the clipboard did not take it";
    return put;
}

bool PutImageOnClipboard(const wxBitmap& bitmap, std::string& error)
{
    if (!bitmap.IsOk()) {
        error = "the picture could not be drawn";
        return false;
    }
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    // The toolkit encodes the image as it takes it; an image it could not encode would be offered
    // with nothing in it.
    auto data = std::make_unique<wxBitmapDataObject>(bitmap);
    if (data->GetDataSize() == 0) {
        error = "the picture could not be made into a PNG image";
        return false;
    }
    return PutOnClipboard(data.release(), error);
}

void ShowClipboardFailure(const std::string& what, const std::string& error)
{
    if (IWindowServices* services = WindowServices())
        services->GetPrompt().Ask(what + " put nothing on the clipboard: " + error + ".", IShellPrompt::ICON_WARNING,
                                  IShellPrompt::BUTTONS_OK);
}

} // namespace Davo
