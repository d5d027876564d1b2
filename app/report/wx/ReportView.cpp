// The "Tabular Output" window: the report built from the document and shown as HTML, and its commands.
#include "app/report/wx/ReportView.h"

#include "app/report/wx/GridOutputView.h"
#include "app/report/wx/ReportPrinter.h"
#include "app/document/DocumentUpdateHint.h"
#include "app/document/ShellPrompt.h"
#include "app/ui/MenuIds.h"
#include "app/ui/core/WindowKinds.h"
#include "app/ui/WindowServices.h"
#include "app/ui/WxShellPrompt.h"

#include <wx/accel.h>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <exception>
#include <iterator>
#include <string>
#include <utility>

namespace {

// The window's commands with the menu ids the toolkit's menus can carry.
constexpr int kReportCommands[] = {CReportView::ID_EXPORT,         CReportView::ID_GRID_VIEW,
                                   CReportView::ID_STRIPEY_OUTPUT, CReportView::ID_BIGGER_FONT,
                                   CReportView::ID_SMALLER_FONT,   CReportView::ID_PRINT,
                                   CReportView::ID_PRINT_PREVIEW,  CReportView::ID_LENGTH_WIZARD};

// Holds the one chooser shared by all report windows. The reference lets SetExportChooser replace
// it and OnExport read it. It starts empty, and while it is empty OnExport asks with the file
// dialog.
CReportView::ExportChooser& ReportChooser()
{
    static CReportView::ExportChooser chooser;
    return chooser;
}

// Asks through the prompt of the window services when there are any; otherwise a prompt of its own
// shows the message, so it is not lost.
void Tell(const std::string& text, IShellPrompt::ICON icon)
{
    if (IWindowServices* services = Davo::WindowServices()) {
        services->GetPrompt().Ask(text, icon, IShellPrompt::BUTTONS_OK);
        return;
    }
    CWxShellPrompt prompt;
    prompt.Ask(text, icon, IShellPrompt::BUTTONS_OK);
}

// The file the user names in a save dialog, with the extension of the chosen pattern when the
// name has none.
std::optional<std::filesystem::path> AskReportFile(const std::string& prompt, const std::string& wildcard)
{
    wxFileDialog dialog(Davo::ParentFrame(), wxString::FromUTF8(prompt), "", "", wxString::FromUTF8(wildcard),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    std::filesystem::path path = dialog.GetPath().utf8_string();
    const auto& choices = Tarko::ExportChoices();
    // ExportWildcard lists the patterns in the order of ExportChoices, so the dialog's filter
    // index is also the index of the choice. A negative index (no filter) becomes a huge unsigned
    // number and fails the bounds check below.
    const auto index = static_cast<std::size_t>(dialog.GetFilterIndex());
    if (path.extension().empty() && index < choices.size())
        path += std::string(choices[index].m_Extension);
    return path;
}

// Joins label and pattern pairs the way wxFileDialog wants them: choices A (*.a) and B (*.b) give
// "A|*.a|B|*.b". The order must stay that of ExportChoices, as AskReportFile finds the extension
// by position.
std::string ExportWildcard()
{
    std::string wildcard;
    for (const Tarko::CExportChoice& choice : Tarko::ExportChoices()) {
        if (!wildcard.empty())
            wildcard += "|";
        wildcard.append(choice.m_Label).append("|").append(choice.m_Pattern);
    }
    return wildcard;
}

} // namespace

CReportView::CReportView()
{
    // The window starts without the alternate colour; Stripey Output turns it on.
    m_Results.SetUseAltBackColour(false);
}

// Applies to every report window; an empty function brings the file dialog back.
void CReportView::SetExportChooser(ExportChooser chooser) { ReportChooser() = std::move(chooser); }

// Without a parent frame it gives up before anything is made. Otherwise the window is built and
// its commands bound before it is shown, and OnInitialUpdate comes last because it needs m_pHtml.
bool CReportView::OnCreate(wxDocument* document, long)
{
    wxAuiMDIParentFrame* parent = Davo::ParentFrame();
    if (parent == nullptr)
        return false;
    // The frame and the HTML window in it belong to their parent windows, as usual in wxWidgets,
    // so nothing here deletes them.
    auto* frame = new CPileChildFrame(document, this, parent, wxID_ANY, GetViewName());
    m_pHtml = new wxHtmlWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pHtml, wxSizerFlags(1).Expand());
    frame->SetSizer(sizer);

    for (const int command : kReportCommands) {
        // Each command is bound under its own id and under its menu id; OnCommand turns either
        // back into the command with CommandOf.
        Bind(wxEVT_MENU, &CReportView::OnCommand, this, command);
        Bind(wxEVT_MENU, &CReportView::OnCommand, this, Davo::MenuId(command));
        Bind(wxEVT_UPDATE_UI, &CReportView::UpdateCommand, this, Davo::MenuId(command));
    }
    // The keys the right button's menu shows work wherever the focus is in the window.
    wxAcceleratorEntry keys[] = {{wxACCEL_CTRL, 'P', Davo::MenuId(ID_PRINT)},
                                 {wxACCEL_CTRL | wxACCEL_ALT, 'G', Davo::MenuId(ID_GRID_VIEW)}};
    frame->SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));
    m_pHtml->Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& event) {
        // PopupMenu returns only once the menu has closed, so the menu can be freed at the end of
        // this handler. It is made anew at each click and so shows the current settings.
        const std::unique_ptr<wxMenu> menu(MakeContextMenu());
        m_pHtml->PopupMenu(menu.get(), event.GetPosition());
        event.Skip();
    });
    frame->Bind(wxEVT_HELP, [](wxHelpEvent&) {
        if (IWindowServices* services = Davo::WindowServices())
            services->ShowHelp(kHelpContext);
    });

    frame->Show();
    // The document manager passes the window's commands to its active view.
    Activate(true);
    OnInitialUpdate();
    return true;
}

// The font comes before the page, so that the first page is laid out at the right size.
void CReportView::OnInitialUpdate()
{
    if (wxWindow* frame = GetFrame())
        frame->SetLabel(wxString::FromUTF8(GetTitleText()));
    ApplyFont();
    Display();
}

// Nothing to draw: the HTML window paints the page itself.
void CReportView::OnDraw(wxDC*) {}

void CReportView::OnUpdate(wxView*, wxObject* hint)
{
    // Results that went, came anew or belong to another stage, and values in a unit set that was
    // replaced, are never left on show.
    const auto* pileHint = dynamic_cast<const CPileUpdateHint*>(hint);
    // An update with no hint, or with a hint of another class, gives a null pointer here and
    // leaves the page alone.
    if (pileHint && (pileHint->GetHint() == HINT_UNITS || Davo::IsResultsHint(pileHint->GetHint())))
        Display();
}

// The base version is not called, as it would set a label of its own in place of the document's
// name and the report's title.
void CReportView::OnChangeFilename()
{
    if (wxWindow* frame = GetFrame())
        frame->SetLabel(wxString::FromUTF8(GetTitleText()));
}

CReportView::~CReportView() { ReleaseGridView(); }

// Goes through the document's views and not m_pGridView, which may point to a window already
// closed. Only grids that take their data from this view are cut off, so none keeps a pointer to
// it once it is gone.
void CReportView::ReleaseGridView()
{
    if (wxDocument* document = GetDocument())
        for (wxView* view : document->GetViewsVector())
            if (auto* grid = dynamic_cast<CGridOutputView*>(view); grid && grid->GetSource() == this)
                grid->SetSource(nullptr);
}

bool CReportView::OnClose(bool deleteWindow)
{
    ReleaseGridView();
    wxDocument* document = GetDocument();
    // The count includes this view. With another one open the document stays, so this view only
    // steps down; the last view goes to the base class, which closes the document and may ask
    // about saving.
    if (document && document->GetViewsVector().size() > 1) {
        Activate(false);
        return true;
    }
    return wxView::OnClose(deleteWindow);
}

void CReportView::RecreateOutputView() { Display(); }

std::string CReportView::GetTitleText() const
{
    const wxDocument* document = GetDocument();
    const std::string name = document ? document->GetUserReadableName().utf8_string() : std::string();
    return name + " : " + m_Results.GetReportTitle();
}

// Sets the page even when its text is unchanged. A failure is shown as the page and kept in
// m_Html, so the next report that can be built differs from it and replaces it.
void CReportView::Display()
{
    try {
        BuildPage({}, true);
    } catch (const std::exception& failure) {
        m_Html = "<html><body><p>The report cannot be shown: " + std::string(failure.what()) + "</p></body></html>";
        if (m_pHtml)
            m_pHtml->SetPage(wxString::FromUTF8(m_Html));
    }
}

// One build gives both the HTML for the window and the blocks for `also`, so what is exported or
// printed matches what is on show. An exception leaves m_Html and the page as they were.
void CReportView::BuildPage(const Tarko::QvtBlockSink& also, bool always)
{
    CPileDoc* pile = PileDocOf(GetDocument());
    if (pile)
        m_Results.SetDocument(pile, pile->m_Units);
    std::string html = m_Results.BuildReportHtml(GetTitleText(), also);
    // Setting the same text again would only scroll the reader back to the top.
    if (!always && html == m_Html)
        return;
    m_Html = std::move(html);
    if (m_pHtml)
        m_pHtml->SetPage(wxString::FromUTF8(m_Html));
}

void CReportView::BuildFor(const Tarko::QvtBlockSink& sink) { BuildPage(sink, false); }

// The sink gets each block by reference, so a copy is kept, in report order. A failed build throws
// to the caller.
Tarko::CQvtDocument CReportView::ReportDocument()
{
    Tarko::CQvtDocument report;
    BuildFor([&report](const Tarko::CQvtBlock& block) { report.m_Blocks.push_back(block); });
    return report;
}

void CReportView::ApplyFont()
{
    if (!m_pHtml)
        return;
    const int normal = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize();
    // SetStandardFonts lays out the current page again, so a change of font needs no call of
    // Display.
    m_pHtml->SetStandardFonts(m_Results.IsSmallFont() ? normal - kSmallFontStep : normal);
}

void CReportView::UpdateCommand(wxUpdateUIEvent& event)
{
    switch (Davo::CommandOf(event.GetId())) {
    case ID_STRIPEY_OUTPUT:
        event.Enable(true);
        event.Check(m_Results.IsUseAltBackColour());
        break;
    // Just one of the two font commands is enabled at a time, as there are only two sizes.
    case ID_BIGGER_FONT: event.Enable(m_Results.IsSmallFont()); break;
    case ID_SMALLER_FONT: event.Enable(!m_Results.IsSmallFont()); break;
    case ID_LENGTH_WIZARD: {
        const CPileDoc* pile = PileDocOf(GetDocument());
        event.Enable(pile && pile->m_PileData.HasResults());
        break;
    }
    default: event.Enable(true); break;
    }
}

// The caller owns the menu. The key texts after the tabs must match the accelerator table in
// OnCreate, which makes them work here.
wxMenu* CReportView::MakeContextMenu() const
{
    auto* menu = new wxMenu;
    menu->AppendCheckItem(Davo::MenuId(ID_STRIPEY_OUTPUT), "Stripey Output");
    menu->Check(Davo::MenuId(ID_STRIPEY_OUTPUT), m_Results.IsUseAltBackColour());
    menu->Append(Davo::MenuId(ID_GRID_VIEW), "&Grid View\tCtrl+Alt+G");
    menu->Append(Davo::MenuId(ID_EXPORT), "&Export...");
    // The window's Output and print commands follow, as the ribbon has no buttons for them.
    menu->AppendSeparator();
    menu->Append(Davo::MenuId(ID_SMALLER_FONT), "&Smaller Font");
    menu->Append(Davo::MenuId(ID_BIGGER_FONT), "&Bigger Font");
    menu->Enable(Davo::MenuId(ID_SMALLER_FONT), !m_Results.IsSmallFont());
    menu->Enable(Davo::MenuId(ID_BIGGER_FONT), m_Results.IsSmallFont());
    menu->AppendSeparator();
    menu->Append(Davo::MenuId(ID_PRINT), "&Print...\tCtrl+P");
    menu->Append(Davo::MenuId(ID_PRINT_PREVIEW), "Print Pre&view");
    return menu;
}

void CReportView::OnCommand(wxCommandEvent& event)
{
    switch (Davo::CommandOf(event.GetId())) {
    case ID_EXPORT: OnExport(); break;
    case ID_GRID_VIEW: OnGridView(); break;
    case ID_STRIPEY_OUTPUT:
        m_Results.SetUseAltBackColour(!m_Results.IsUseAltBackColour());
        // The stripes are part of the HTML, so the report is built again, unlike for the font
        // commands.
        Display();
        break;
    case ID_BIGGER_FONT:
        if (m_Results.IsSmallFont()) {
            m_Results.SetSmallFont(false);
            ApplyFont();
        }
        break;
    case ID_SMALLER_FONT:
        if (!m_Results.IsSmallFont()) {
            m_Results.SetSmallFont(true);
            ApplyFont();
        }
        break;
    case ID_PRINT: OnPrintChosen(false); break;
    case ID_PRINT_PREVIEW: OnPrintChosen(true); break;
    case ID_LENGTH_WIZARD: OnLengthWizard(); break;
    default: event.Skip(); break;
    }
}

void CReportView::OnExport()
{
    const std::string prompt(Tarko::EXPORT_PROMPT);
    const std::optional<std::filesystem::path> path =
        ReportChooser() ? ReportChooser()(prompt, ExportWildcard()) : AskReportFile(prompt, ExportWildcard());
    if (!path)
        return;
    std::string error;
    // The export pulls the report through this callback, and BuildFor also renews the window's
    // page if the report has changed meanwhile.
    const Tarko::QvtBlockSource report = [this](const Tarko::QvtBlockSink& sink) { BuildFor(sink); };
    if (!Tarko::ExportReport(report, *path, GetTitleText(), error))
        Tell(error, IShellPrompt::ICON_WARNING);
}

void CReportView::OnGridView()
{
    IWindowServices* services = Davo::WindowServices();
    wxDocument* document = GetDocument();
    // m_pGridView is only compared as an address here: it counts as open if the services still
    // name it as this document's grid window. Otherwise a window is opened and the pointer
    // replaced.
    const bool open =
        document && m_pGridView && services && services->GetWindow(*document, Davo::WINDOW_GRID_OUTPUT) == m_pGridView;
    if (!open && services && document)
        m_pGridView = services->OpenWindow(Davo::WINDOW_GRID_OUTPUT, *document);
    if (auto* grid = dynamic_cast<CGridOutputView*>(m_pGridView)) {
        // The source must be set first, as the grid is then rebuilt from this report.
        grid->SetSource(this);
        grid->RecreateOutputView();
    }
}

void CReportView::OnLengthWizard()
{
    CPileDoc* pile = PileDocOf(GetDocument());
    IWindowServices* services = Davo::WindowServices();
    if (pile != nullptr && services != nullptr)
        services->RunLengthWizard(*pile, pile->m_PileData.m_iCurrentStage, 0, 0);
}

void CReportView::OnPrintChosen(bool preview)
{
    // The paper and margins of Print Setup, which the document manager keeps.
    static wxPageSetupDialogData withoutManager = CReportPrinter::DefaultPageSetup();
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    // A reference, so the defaults filled in below stay in the manager's data, or in the static
    // one when there is no manager, for the next print.
    wxPageSetupDialogData& setup = manager ? manager->GetPageSetupDialogData() : withoutManager;
    CReportPrinter::ApplyDefaults(setup);
    Tarko::CQvtDocument report;
    try {
        // The report is built before the printer is made, so a failure ends in a message and no
        // print dialog or preview appears.
        report = ReportDocument();
    } catch (const std::exception& failure) {
        Tell(failure.what(), IShellPrompt::ICON_WARNING);
        return;
    }
    CReportPrinter printer(report, GetTitleText(), setup);
    if (preview)
        printer.Preview(Davo::ParentFrame());
    else
        printer.Print(GetFrame());
}

wxView* MakeReportView() { return new CReportView; }
