// CReportPrinter: the report on printed pages (paper and margins of Print Setup, a footer on each page), for Print, Print Preview and a PDF file.
#pragma once

#include "framework/QvtDocument.h"

#include <wx/cmndata.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxDC;
class wxGraphicsContext;
class wxPrintPreview;
class wxPrintout;
class wxWindow;

// The report's HTML laid out on pages: the text runs on from page to page between the margins,
// each page ends with the footer "<title> - page n of m". Each block of headings and paragraphs
// with the table after it is laid out on its own, a little space above it: a table wider than the
// space between the margins is drawn smaller, as a whole, but no text below 7 pt; one that would
// need less goes on landscape pages of its own (turned on the sheet where the device cannot turn
// the paper), and one still too wide there is split by columns, each part repeating the first two
// columns. Nothing is cut at the edge. A table that runs on to another page repeats its header rows
// there, and a heading stays on the page of its table's first rows. The pages are laid out once,
// with the text measures of the PDF file, and every device shows those pages: the preview the pages
// that print, page for page.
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

    // The device a part of a PDF page is drawn on, made over the page's graphics context (which it
    // owns); told the page's number and whether it is a landscape one.
    using PdfDeviceMaker = std::function<std::unique_ptr<wxDC>(wxGraphicsContext* context, int page, bool landscape)>;

    // Writes the pages to a PDF file at the path, without a dialog, a landscape page as one of the
    // file. The file is written beside the path under a temporary name and then takes the path's
    // name, so an existing file is replaced whole or left as it was. False, with a message naming
    // the path and the cause, when it cannot be written. `makeDevice` stands in for the plain
    // drawing device (tests record what is drawn).
    bool WritePdf(const std::filesystem::path& path, std::string& error, const PdfDeviceMaker& makeDevice = {}) const;

    // The page count of the last PDF written; 0 before one.
    int GetPageCount() const { return m_nPages; }

    // The pages as Print, Print Preview and the PDF file all show them, laid out once: for each
    // page, whether it is a landscape one.
    std::vector<bool> LandscapePages() const;

private:
    class CLayout;
    const std::shared_ptr<const CLayout>& Layout() const;

    std::vector<Tarko::CQvtDocument> m_Segments; // each block laid out on its own
    std::string m_Title;
    wxPageSetupDialogData m_Setup;
    mutable int m_nPages = 0;
    mutable std::shared_ptr<const CLayout> m_pLayout; // made at the first use

    friend class CReportPrintout;
};
