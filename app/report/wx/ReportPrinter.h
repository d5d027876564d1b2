// CReportPrinter: the report on printed pages (paper and margins of Print Setup, a footer on each page), for Print, Print Preview and a PDF file.
#pragma once

#include "framework/QvtDocument.h"

#include <wx/cmndata.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class wxPrintPreview;
class wxPrintout;
class wxWindow;

// The report's HTML laid out on pages: the text runs on from page to page between the margins,
// each page ends with the footer "<title> - page n of m", and a table wider than the space between
// the margins is drawn smaller, as a whole, until it fits (never cut at the edge). Each block of
// headings and paragraphs with the table after it is laid out on its own, so that only a wide
// table and the lines just before it shrink. Pages are laid out afresh on each device they go to,
// with that device's text measures.
class CReportPrinter
{
public:
    // document: the report; title: the footer's title ("pile1.pls : Tabular Output"); setup: the
    // paper (size and orientation) and margins (mm).
    CReportPrinter(const Tarko::CQvtDocument& document, std::string title, const wxPageSetupDialogData& setup);
    ~CReportPrinter();
    CReportPrinter(const CReportPrinter&) = delete;
    CReportPrinter& operator=(const CReportPrinter&) = delete;

    // A4 portrait with margins of 15 mm on every side.
    static wxPageSetupDialogData DefaultPageSetup();
    // Gives setup data that no Print Setup has filled yet (no paper chosen) the default paper and
    // margins; data with a paper chosen stays as it is.
    static void ApplyDefaults(wxPageSetupDialogData& setup);

    // A new printout of the pages, owned by the caller (the printer and the preview take it).
    wxPrintout* MakePrintout() const;
    // Print: the system's print dialog, then the pages; false when the user cancelled or printing failed.
    bool Print(wxWindow* parent) const;
    // Print Preview: a shown preview frame of the pages; the preview, which its frame owns (GetFrame),
    // or null when it could not be made.
    wxPrintPreview* Preview(wxWindow* parent) const;

    // Writes the pages to a PDF file at the path, without a dialog. The file is written beside the
    // path under a temporary name and then takes the path's name, so an existing file is replaced
    // whole or left as it was. False, with a message naming the path and the cause, when it cannot
    // be written.
    bool WritePdf(const std::filesystem::path& path, std::string& error) const;

    // The page count of the last PDF written; 0 before one.
    int GetPageCount() const { return m_nPages; }

private:
    std::vector<std::string> m_Segments; // HTML of each block laid out on its own
    std::string m_Title;
    wxPageSetupDialogData m_Setup;
    mutable int m_nPages = 0;

    friend class CReportPrintout;
};
