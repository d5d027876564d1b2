// CAkBkPolynomialWindow: the window of the Ak/Bk polynomial view: the curve choice, the order and significant figures, the points in a grid, the fitted equation and "Graph".
#pragma once

#include "app/tables/core/AkBkPolynomialView.h"
#include "app/tables/wx/TableDlg.h"

#include <wx/docview.h>
#include <wx/weakref.h>

#include <memory>

class wxButton;
class wxChoice;
class wxHtmlWindow;

// The controls of the form over their presenter (CDefaultView). The controls keep the identifiers
// of the original form, so that tests find them by number. The presenter copies the model's curves
// at the first update and never again; "Graph" opens the Ak/Bk graph through the window services.
class CAkBkPolynomialWindow : public wxView
{
public:
    enum CONTROL {
        ID_GRID = 1124,
        ID_EQUATION = 1125,
        ID_ORDER = 1130,
        ID_SIG_FIGS = 1131,
        ID_GRAPH = 1132,
        ID_CURVE = 1135,
        ID_R_SQUARED = 1136,
    };
    static constexpr const char* kCurveLabel = "Curve selected  (Ak/Bk)";
    static constexpr const char* kOrderLabel = "Order of polynomial";
    static constexpr const char* kSigFigsLabel = "Significant figures for output";
    static constexpr const char* kEquationLabel = "Polynomial equation :   ";
    static constexpr const char* kRSquaredLabel = "Coefficient of determination :";
    static constexpr const char* kGraphButton = "Graph";

    CAkBkPolynomialWindow();
    ~CAkBkPolynomialWindow() override;

    bool OnCreate(wxDocument* document, long flags) override;
    void OnDraw(wxDC* dc) override;
    // The first update (no hint object) fills the form; later changes of the model are not shown.
    void OnUpdate(wxView* sender, wxObject* hint) override;
    void OnChangeFilename() override;
    // Closing this window leaves the document open while another window shows it.
    bool OnClose(bool deleteWindow) override;

    CDefaultView& GetPresenter() const { return *m_pPresenter; }
    Tarko::CTableDlg& GetGridPanel() const { return *m_pGrid; }

private:
    wxString Caption() const;
    // The lists' items from the presenter, then the selection.
    void FillLists();
    // The selected curve's list positions, equation and r squared shown.
    void ShowSelection();
    void OnCurveChosen(wxCommandEvent& event);
    void OnGraph(wxCommandEvent& event);

    std::unique_ptr<CDefaultView> m_pPresenter;
    wxChoice* m_pCurves = nullptr;
    wxChoice* m_pOrders = nullptr;
    wxChoice* m_pSigFigs = nullptr;
    wxWeakRef<Tarko::CTableDlg> m_pGrid;
    wxHtmlWindow* m_pEquation = nullptr;
    wxHtmlWindow* m_pRSquared = nullptr;
    wxButton* m_pGraph = nullptr;
    bool m_bInitialised = false;
};

// The factory of the document template's Ak/Bk polynomial row.
wxView* MakeAkBkPolynomialView();
