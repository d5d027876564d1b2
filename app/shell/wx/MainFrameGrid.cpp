// The main frame's opening of the "Grid Output" window, and the page set-up its report printing starts from.
#include "app/shell/wx/MainFrame.h"

#include "app/report/wx/ReportPrinter.h"
#include "app/shell/wx/PileDocTemplates.h"
#include "app/document/ShellPrompt.h"

#include <exception>
#include <new>

wxView* CMainFrame::OpenGridOutputView()
{
    wxDocument* document = GetActiveDocument();
    if (document == nullptr)
        return nullptr;
    std::string failure;
    try {
        return Tarko::OpenTarkoView(Davo::WINDOW_GRID_OUTPUT, *document);
    } catch (const std::bad_alloc&) {
        failure = "Insufficient memory to open grid view";
    } catch (const std::exception&) {
        failure = "Failed to open grid view for output";
    }
    m_Settings.m_pPrompt->Ask(failure, IShellPrompt::ICON_WARNING, IShellPrompt::BUTTONS_OK);
    return nullptr;
}

void CMainFrame::InitialiseReportPrinting()
{
    // Print Setup edits the document manager's page set-up; until it does, reports print on A4
    // with 15 mm margins, and the dialog opens with those.
    if (m_docManager)
        CReportPrinter::ApplyDefaults(m_docManager->GetPageSetupDialogData());
}
