// Printing a painter view's page to a PostScript file without the printer's dialog, for the window tests.
#pragma once

#include "app/ui/PainterView.h"

#include <wx/dcps.h>
#include <wx/print.h>

#include <filesystem>
#include <memory>

namespace PileWindowTest {

// The view's one page printed to a PostScript file, as Print prints it without the printer's dialog
// (which the toolkit cannot answer unseen); false when it was not printed.
inline bool PrintToPostScript(CPainterView& view, const std::filesystem::path& file)
{
    wxPrintDialogData data;
    data.GetPrintData().SetFilename(file.string());
    data.GetPrintData().SetPrintMode(wxPRINT_MODE_FILE);
    data.SetFromPage(1);
    data.SetToPage(1);
    wxPostScriptPrinter printer(&data);
    const std::unique_ptr<wxPrintout> printout(view.MakePrintout());
    return printer.Print(nullptr, printout.get(), false);
}

} // namespace PileWindowTest
