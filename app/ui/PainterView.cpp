// The painter view: its frame and canvas, updates, commands and their states, the one-page printout, the clipboard bitmap and the SVG file.
#include "app/ui/PainterView.h"

#include "app/ui/core/Plot.h"

#include "app/ui/Clipboard.h"
#include "app/ui/MenuIds.h"
#include "app/ui/PageSetup.h"
#include "app/ui/ViewClosing.h"
#include "app/ui/WindowServices.h"

#include "support/FileUtilities.h"

#include <wx/dcsvg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/print.h>
#include <wx/weakref.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

// Sends one scene to four outputs: the window's canvas, the printed page, the clipboard bitmap and
// the SVG file. OnCreate builds the frame and canvas and binds the commands listed here;
// UpdateCommand and OnCommand then both ask Offers, so a command that is not offered does nothing
// even if its event arrives. Model updates pass through OnUpdate to Redraw, which hands the canvas
// a fresh page box. CPainterPrintout works out the printable area and calls back PrintScene, which
// by default fits DrawScene into it. Copy takes its bitmap from the canvas, while ExportSvg draws
// the scene itself.
constexpr int kCommands[] = {CPainterView::ID_PRINT,       CPainterView::ID_PRINT_PREVIEW, CPainterView::ID_COPY,
                             CPainterView::ID_EXPORT,      CPainterView::ID_ZOOM_IN,       CPainterView::ID_ZOOM_OUT,
                             CPainterView::ID_FIT,         CPainterView::ID_GRID_LINES,    CPainterView::ID_BIGGER_FONT,
                             CPainterView::ID_SMALLER_FONT};
constexpr const char* kExportPrompt = "Export the picture as an SVG file";
constexpr const char* kExportWildcard = "SVG files (*.svg)|*.svg";
constexpr const char* kSvgExtension = ".svg";
// An SVG file's user unit is a page unit: 254 of them to the inch.
constexpr double kSvgResolution = 254.0;

// One chooser serves all painter views. It is built on first use, so SetExportChooser works before
// any view exists; while it is empty, Export asks with the save dialog.
Davo::ExportChooser& Chooser()
{
    static Davo::ExportChooser chooser;
    return chooser;
}

// The path the user names in a save dialog; nothing when cancelled.
std::optional<std::filesystem::path> AskExportFile(const std::string& prompt, const std::string& wildcard)
{
    wxFileDialog dialog(Davo::ParentFrame(), wxString::FromUTF8(prompt), "", "", wxString::FromUTF8(wildcard),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return std::filesystem::path(dialog.GetPath().utf8_string());
}

// Print Setup's paper and margins, which the document manager keeps.
wxPageSetupDialogData& PageSetup()
{
    // Stands in when no document manager exists. It is static because a reference to it is
    // returned, and the setup must outlive the call.
    static wxPageSetupDialogData withoutManager = Davo::DefaultPageSetup();
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    wxPageSetupDialogData& setup = manager ? manager->GetPageSetupDialogData() : withoutManager;
    Davo::ApplyDefaultPageSetup(setup);
    return setup;
}

// The printer's choices for one page.
wxPrintDialogData OnePage(const wxPageSetupDialogData& setup)
{
    // Both limits and both ends of the range are 1, matching the single page that CPainterPrintout
    // reports.
    wxPrintDialogData data(setup.GetPrintData());
    data.SetMinPage(1);
    data.SetMaxPage(1);
    data.SetFromPage(1);
    data.SetToPage(1);
    return data;
}

std::string ReadWhole(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty string, which ExportSvg treats as a failed
    // drawing.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool EndsWithSvg(const std::filesystem::path& path)
{
    // Compares without regard to case, so "plot.SVG" counts as ending in .svg. The lambda takes
    // unsigned char because std::tolower is undefined for negative values.
    std::string extension = path.extension().string();
    std::ranges::transform(extension, extension.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == kSvgExtension;
}

} // namespace

// The view's one page on a printer or in a preview: the paper inside Print Setup's margins handed
// to the view's PrintScene at its printed size.
class CPainterPrintout : public wxPrintout
{
public:
    // The setup is copied, so a preview that stays open keeps the margins it was made with. The
    // view is held weakly because it may close before the preview does.
    CPainterPrintout(CPainterView& view, const wxPageSetupDialogData& setup)
        : wxPrintout(view.GetFrameTitle()), m_pView(&view), m_Setup(setup)
    {
    }

    bool HasPage(int page) override { return page == 1; }

    void GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) override
    {
        *minPage = *maxPage = *fromPage = *toPage = 1;
    }

    bool OnPrintPage(int page) override
    {
        wxDC* dc = GetDC();
        // Returning false stops the job. The test of m_pView covers a view destroyed since the
        // printout was made.
        if (page != 1 || dc == nullptr || !dc->IsOk() || !m_pView)
            return false;
        // The device's pixels per printer pixel: a preview draws the printer's page smaller.
        int pageWidth = 0, pageHeight = 0, dcWidth = 0, dcHeight = 0, widthMm = 0, heightMm = 0;
        GetPageSizePixels(&pageWidth, &pageHeight);
        dc->GetSize(&dcWidth, &dcHeight);
        GetPageSizeMM(&widthMm, &heightMm);
        if (pageWidth <= 0 || pageHeight <= 0 || widthMm <= 0 || heightMm <= 0)
            return false;
        // For a printer page 5000 pixels wide previewed on a 500 pixel DC this is 0.1; on the
        // printer itself, where both widths agree, it is 1.
        const double toDeviceX = static_cast<double>(dcWidth) / pageWidth;
        const double toDeviceY = static_cast<double>(dcHeight) / pageHeight;
        // The paper on the device: a printer's origin may lie at the corner of its printable area.
        const wxRect paper = GetPaperRectPixels();
        // Device pixels per millimetre of paper. Continuing the example, paper 4960 pixels and 210
        // mm wide gives 4960 * 0.1 / 210, about 2.36.
        const double perMmX = paper.width * toDeviceX / widthMm;
        const double perMmY = paper.height * toDeviceY / heightMm;
        const wxPoint topLeft = m_Setup.GetMarginTopLeft();
        const wxPoint bottomRight = m_Setup.GetMarginBottomRight();
        // Margins wider than the paper would give a zero or negative size, so at least 1 mm is
        // kept. With 20 mm on each side, 210 mm leaves 170 mm.
        const double printableWidth = std::max(1, widthMm - topLeft.x - bottomRight.x);
        const double printableHeight = std::max(1, heightMm - topLeft.y - bottomRight.y);
        // The same area in device pixels: with paper.x at 0, a 20 mm left margin starts it at
        // pixel 47, and 170 mm makes it 402 pixels wide.
        const wxRect area(static_cast<int>(std::lround(paper.x * toDeviceX + topLeft.x * perMmX)),
                          static_cast<int>(std::lround(paper.y * toDeviceY + topLeft.y * perMmY)),
                          static_cast<int>(std::lround(printableWidth * perMmX)),
                          static_cast<int>(std::lround(printableHeight * perMmY)));
        const CPageRect printable{0.0, 0.0, printableWidth * kPageUnitsPerMillimetre,
                                  printableHeight * kPageUnitsPerMillimetre};
        // Both rectangles describe the same millimetres, so stretching does not distort the
        // picture; it absorbs a device whose horizontal and vertical resolutions differ.
        CDcPainter painter(*dc, printable, area, CDcPainter::FIT_STRETCHED);
        m_pView->PrintScene(painter, printable);
        return true;
    }

private:
    wxWeakRef<CPainterView> m_pView;
    wxPageSetupDialogData m_Setup;
};

CPainterView::CPainterView(int offers, CDcPainter::FIT fit) : m_nOffers(offers), m_eFit(fit) {}

void CPainterView::SetExportChooser(Davo::ExportChooser chooser) { Chooser() = std::move(chooser); }

Tarko::CTitleFrameEx* CPainterView::CreateFrame(wxDocument* document, wxAuiMDIParentFrame* parent)
{
    return new Tarko::CTitleFrameEx(document, this, parent, GetFrameTitle());
}

bool CPainterView::OnCreate(wxDocument* document, long)
{
    // Without a main frame there is nothing to hold the child window, and false tells the toolkit
    // that the view could not be created.
    wxAuiMDIParentFrame* parent = Davo::ParentFrame();
    if (parent == nullptr)
        return false;
    Tarko::CTitleFrameEx* frame = CreateFrame(document, parent);
    m_pCanvas = new CPainterCanvas(frame, m_eFit);
    // The canvas gets its box and its scene before the frame is shown, so the first paint already
    // has both. The lambda calls the virtual DrawScene, which reaches the derived view's picture.
    m_pCanvas->SetPageBox(GetPageBox());
    m_pCanvas->SetScene([this](IPainter& painter) { DrawScene(painter); });
    frame->SetViewWindow(m_pCanvas);
    for (const int command : kCommands) {
        // Each command can arrive under its own id or its menu id; both are bound to the same
        // handlers, which turn the id back with CommandOf.
        Bind(wxEVT_MENU, &CPainterView::OnCommand, this, command);
        Bind(wxEVT_MENU, &CPainterView::OnCommand, this, Davo::MenuId(command));
        Bind(wxEVT_UPDATE_UI, &CPainterView::UpdateCommand, this, command);
        Bind(wxEVT_UPDATE_UI, &CPainterView::UpdateCommand, this, Davo::MenuId(command));
    }
    frame->Show();
    return true;
}

// Empty because the canvas paints through the scene callback set in OnCreate; wxView declares this
// method pure virtual, so it must exist.
void CPainterView::OnDraw(wxDC*) {}

void CPainterView::OnUpdate(wxView*, wxObject* hint)
{
    if (hint == nullptr && !m_bInitialised) {
        // Set before the call, so that an update without a hint raised inside OnInitialUpdate
        // redraws instead of starting a second initial update. A hinted update that comes first
        // leaves the flag unset.
        m_bInitialised = true;
        OnInitialUpdate();
    } else if (const auto* pileHint = dynamic_cast<const CPileUpdateHint*>(hint)) {
        OnPileHint(pileHint->GetHint());
    } else {
        Redraw();
    }
}

void CPainterView::OnInitialUpdate()
{
    // The cast also gives null when there is no frame, so one test covers both cases.
    if (auto* frame = dynamic_cast<Tarko::CTitleFrameEx*>(GetFrame()))
        frame->OnUpdateFrameTitle();
    Redraw();
}

void CPainterView::OnPileHint(long) { Redraw(); }

void CPainterView::Redraw()
{
    // An update may arrive before OnCreate has made the canvas; it is then ignored.
    if (m_pCanvas)
        m_pCanvas->SetPageBox(GetPageBox());
}

wxString CPainterView::GetFrameTitle() const { return GetViewName(); }

void CPainterView::OnChangeFilename()
{
    if (auto* frame = dynamic_cast<Tarko::CTitleFrameEx*>(GetFrame()))
        frame->OnUpdateFrameTitle();
}

bool CPainterView::OnClose(bool deleteWindow) { return Davo::CloseViewOfDocument(*this, deleteWindow); }

bool CPainterView::Offers(int command) const
{
    // Plot commands depend on GetPlot alone, the others on the offer bits. With offers 9,
    // OFFER_COPY | OFFER_ZOOM, Copy gives 9 & 1 and is offered, while Print gives 9 & 2 = 0 and is
    // not.
    switch (command) {
    case ID_COPY: return (m_nOffers & OFFER_COPY) != 0;
    case ID_PRINT:
    case ID_PRINT_PREVIEW: return (m_nOffers & OFFER_PRINT) != 0;
    case ID_EXPORT: return (m_nOffers & OFFER_EXPORT) != 0;
    case ID_ZOOM_IN:
    case ID_ZOOM_OUT:
    case ID_FIT: return (m_nOffers & OFFER_ZOOM) != 0;
    case ID_GRID_LINES:
    case ID_BIGGER_FONT:
    case ID_SMALLER_FONT: return GetPlot() != nullptr;
    default: return false;
    }
}

void CPainterView::UpdateCommand(wxUpdateUIEvent& event)
{
    const int command = Davo::CommandOf(event.GetId());
    bool enabled = Offers(command);
    // Being offered is necessary but not enough: zoom and font commands also grey out once their
    // limit is reached.
    if (enabled && m_pCanvas && command == ID_ZOOM_IN)
        enabled = m_pCanvas->CanZoomIn();
    if (enabled && m_pCanvas && command == ID_ZOOM_OUT)
        enabled = m_pCanvas->CanZoomOut();
    const Tarko::CPlot* plot = GetPlot();
    // The plot needs no null test here, because Offers enables the font commands only when GetPlot
    // is not null.
    if (enabled && command == ID_BIGGER_FONT)
        enabled = plot->CanEnlargeFont();
    if (enabled && command == ID_SMALLER_FONT)
        enabled = plot->CanReduceFont();
    // Runs whether or not the command is enabled, so here the plot may be null and must be tested.
    if (command == ID_GRID_LINES)
        event.Check(plot && plot->m_bGridLines);
    event.Enable(enabled);
}

void CPainterView::OnCommand(wxCommandEvent& event)
{
    const int command = Davo::CommandOf(event.GetId());
    if (!Offers(command))
        return;
    switch (command) {
    case ID_PRINT:
        // The hook runs first, so a derived view can prepare before the printer's dialog opens.
        OnPrintCommand();
        OnPrintChosen();
        break;
    case ID_PRINT_PREVIEW: ShowPrintPreview(); break;
    case ID_COPY: OnCopy(); break;
    case ID_EXPORT: OnExport(); break;
    // The canvas is used without a test because the handlers are bound only after OnCreate has
    // made it.
    case ID_ZOOM_IN: m_pCanvas->ZoomIn(); break;
    case ID_ZOOM_OUT: m_pCanvas->ZoomOut(); break;
    case ID_FIT: m_pCanvas->Fit(); break;
    case ID_GRID_LINES: GetPlot()->ToggleGridLines(); break;
    case ID_BIGGER_FONT: GetPlot()->EnlargeFont(); break;
    case ID_SMALLER_FONT: GetPlot()->ReduceFont(); break;
    default: event.Skip(); return;
    }
    Tarko::CPlot* plot = GetPlot();
    // The plot keeps the zoom as its page factor, read back from the canvas after the command so
    // that it holds the value actually reached.
    if (plot && (command == ID_ZOOM_IN || command == ID_ZOOM_OUT || command == ID_FIT))
        plot->m_dPageFactor = m_pCanvas->GetZoom();
    // A plot command changes the picture, and a font size the margins too: the page box is laid
    // out again and drawn.
    if (plot && (command == ID_GRID_LINES || command == ID_BIGGER_FONT || command == ID_SMALLER_FONT))
        Redraw();
}

void CPainterView::PrintScene(CDcPainter& painter, const CPageRect& printable)
{
    // Nests a second mapping in the printout's: page box to printable area, with one scale for
    // both axes so that the picture keeps its proportions.
    CDcPainter fitted = painter.Within(GetPageBox(), printable, CDcPainter::FIT_ISOTROPIC);
    DrawScene(fitted);
}

wxPrintout* CPainterView::MakePrintout() { return new CPainterPrintout(*this, PageSetup()); }

void CPainterView::OnPrintChosen()
{
    wxPrintDialogData data = OnePage(PageSetup());
    wxPrinter printer(&data);
    // Print does not take ownership of the printout, so it is freed here once printing ends. The
    // final true shows the printer's dialog first.
    const std::unique_ptr<wxPrintout> printout(MakePrintout());
    printer.Print(GetFrame(), printout.get(), true);
}

wxPrintPreview* CPainterView::ShowPrintPreview()
{
    wxPrintDialogData data = OnePage(PageSetup());
    // The preview takes two printouts, one to draw on the screen and one to print from the preview
    // window, and owns both.
    auto* preview = new wxPrintPreview(MakePrintout(), MakePrintout(), &data);
    if (!preview->IsOk()) {
        // Frees the two printouts as well. On success the frame takes over the preview, so it must
        // not be deleted here.
        delete preview;
        return nullptr;
    }
    auto* frame = new wxPreviewFrame(preview, Davo::ParentFrame(), "Print Preview - " + GetFrameTitle(),
                                     wxDefaultPosition, wxSize(800, 700));
    // Builds the preview's canvas and control bar, and so must come before Show.
    frame->Initialize();
    frame->Show();
    return preview;
}

bool CPainterView::CopyToClipboard(std::string& error)
{
    if (!m_pCanvas) {
        error = "the window shows no picture";
        return false;
    }
    return Davo::PutImageOnClipboard(m_pCanvas->RenderBitmap(), error);
}

void CPainterView::OnCopy()
{
    std::string error;
    if (!CopyToClipboard(error))
        Davo::ShowClipboardFailure("Copy", error);
}

void CPainterView::OnExport()
{
    const std::optional<std::filesystem::path> path =
        Chooser() ? Chooser()(kExportPrompt, kExportWildcard) : AskExportFile(kExportPrompt, kExportWildcard);
    if (!path)
        return;
    std::string error;
    if (!ExportSvg(*path, error))
        if (IWindowServices* services = Davo::WindowServices())
            services->GetPrompt().Ask(error, IShellPrompt::ICON_WARNING, IShellPrompt::BUTTONS_OK);
}

bool CPainterView::ExportSvg(std::filesystem::path path, std::string& error)
{
    // Appended rather than substituted: "load.v2" becomes "load.v2.svg", and its own ending is
    // kept.
    if (!EndsWithSvg(path))
        path += kSvgExtension;
    // Captures the path by reference, so messages name the file with its added extension. It
    // returns false so that callers can fail in one statement.
    const auto fail = [&](const std::string& cause) {
        error = "Cannot write the SVG file \"" + path.string() + "\": " + cause;
        return false;
    };
    if (std::filesystem::is_directory(path))
        return fail("it is a folder");
    // The toolkit writes the file as it draws: it draws into a private file first, which is then
    // written whole into the path's place.
    const wxString drawn = wxFileName::CreateTempFileName("davo-svg");
    if (drawn.empty())
        return fail("no temporary file could be made");
    const CPageRect box = GetPageBox();
    // The sign of a box side depends on the direction of its axis, so the size is taken as
    // absolute; at least 1 keeps an empty box from giving a picture of no size.
    const int width = std::max(1, static_cast<int>(std::lround(std::abs(box.Width()))));
    const int height = std::max(1, static_cast<int>(std::lround(std::abs(box.Height()))));
    bool drawnOk = false;
    {
        // The inner block matters: the DC completes the file when it is destroyed, which has to
        // happen before the file is read back.
        wxSVGFileDC dc(drawn, width, height, kSvgResolution, GetFrameTitle());
        drawnOk = dc.IsOk();
        if (drawnOk) {
            CDcPainter painter(dc, box, wxRect(0, 0, width, height), CDcPainter::FIT_ISOTROPIC);
            DrawScene(painter);
        }
    }
    const std::string bytes = ReadWhole(drawn.utf8_string());
    // Removed before the result is tested, so the temporary file goes away on failure too.
    wxRemoveFile(drawn);
    if (!drawnOk || bytes.empty())
        return fail("the picture could not be drawn");
    // New files get the permissions the user's mask leaves, as any other file the user makes.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // Cleared so that a leftover value from an earlier call is not reported as the cause.
    errno = 0;
    // A mask of 022 gives 0644. When errno is still 0 after a failure, a general message stands in
    // for the system's.
    if (!KelmFile::ReplaceFileWhole(path.string(), bytes, 0666 & ~mask))
        return fail(errno != 0 ? std::strerror(errno) : "it could not be written");
    return true;
}
