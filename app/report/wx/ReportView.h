// CReportView: the "Tabular Output" window: the whole report of a model in an HTML window, with its export, grid view, stripes, fonts, printing and length-wizard commands.
#pragma once

#include "app/ui/core/CommandIds.h"

#include "app/report/core/ResultsView.h"
#include "app/ui/ExportChooser.h"
#include "app/ui/PileDocHolder.h"

#include "framework/QvtDocument.h"
#include "framework/QvtRender.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class wxHtmlWindow;
class wxMenu;
class wxUpdateUIEvent;

// The report is built afresh from the document whenever the window shows it: at first display, on
// Stripey Output, on RecreateOutputView and whenever the results change (a finished run, Delete
// Results, another stage); other refreshes of the document leave the text as it was (a snapshot
// until Tabular Output asks again).
class CReportView : public Tarko::CRichTextView
{
public:
    // The window's commands.
    enum COMMAND {
        ID_EXPORT = 34202,
        ID_GRID_VIEW = 34498,
        ID_STRIPEY_OUTPUT = 34292,
        ID_BIGGER_FONT = 49709,
        ID_SMALLER_FONT = 49710,
        ID_PRINT = Davo::Commands::ID_PRINT,
        ID_PRINT_PREVIEW = Davo::Commands::ID_PRINT_PREVIEW,
        ID_LENGTH_WIZARD = Davo::Commands::ID_LENGTH_WIZARD,
    };
    static constexpr int kHelpContext = 2630;
    // The points the small font is below the normal one.
    static constexpr int kSmallFontStep = 2;

    CReportView();
    ~CReportView() override;

    bool OnCreate(wxDocument* document, long flags) override;
    // Titles the frame "<document title> : Tabular Output" and shows the report.
    void OnInitialUpdate();
    void OnDraw(wxDC* dc) override;
    // A hint that changes the results (Davo::IsResultsHint) or the document's units (HINT_UNITS)
    // builds the report again; other refreshes of the model change nothing here.
    void OnUpdate(wxView* sender, wxObject* hint) override;
    void OnChangeFilename() override;
    bool OnClose(bool deleteWindow) override;

    void RecreateOutputView() override;
    // Builds the report from the document and shows it. The page is built a table at a time: the
    // window holds the page's HTML and no other form of the report.
    void Display();
    // The report built afresh from the document for Export, Print and the grid window, each of its
    // blocks handed to `sink` in order; the window then shows that same report (its page is set
    // again only when it changed). Throws std::runtime_error when the report cannot be built.
    void BuildFor(const Tarko::QvtBlockSink& sink);
    // The whole report as one document (the grid window, printing), through BuildFor.
    Tarko::CQvtDocument ReportDocument();

    // "<document title> : Tabular Output".
    std::string GetTitleText() const;
    const ResultsView& GetResults() const { return m_Results; }
    ResultsView& GetResults() { return m_Results; }
    // The HTML shown, as built last.
    const std::string& GetHtml() const { return m_Html; }
    wxHtmlWindow* GetHtmlWindow() const { return m_pHtml; }
    // The enabled and checked states of a command of this window.
    void UpdateCommand(wxUpdateUIEvent& event);
    // The right button's menu, a new object: menu 374 (Stripey Output with its check mark, Grid
    // View, Export), then the font and print commands.
    wxMenu* MakeContextMenu() const;

    // How Export asks for the file: the prompt and the dialog's patterns; nothing when cancelled.
    // Tests answer instead of a user.
    using ExportChooser = Davo::ExportChooser;
    static void SetExportChooser(ExportChooser chooser);

private:
    void OnCommand(wxCommandEvent& event);
    void OnExport();
    void OnGridView();
    void OnLengthWizard();
    void OnPrintChosen(bool preview);
    void ApplyFont();
    // Builds the page, `also` seeing its blocks; the window's page is set when `always` or when it changed.
    void BuildPage(const Tarko::QvtBlockSink& also, bool always);
    // A grid window showing this window's report shows nothing once this window goes.
    void ReleaseGridView();

    ResultsView m_Results;
    wxHtmlWindow* m_pHtml = nullptr;
    std::string m_Html;
    wxView* m_pGridView = nullptr; // the grid output last opened from here; checked before each use
};

// The view of the "Tabular Output" template row.
wxView* MakeReportView();
