// The curve editor's window: tab strip, axis bar, splitter with plot and grid, and the user's clicks passed to the editor.
#include "app/tables/wx/CurveEditorFrameEx.h"

#include "app/tables/core/TableView.h"
#include "app/tables/wx/CurveTabStrip.h"
#include "app/tables/wx/SpinArrows.h"
#include "app/tables/wx/TableDlgCurves.h"
#include "app/tables/wx/TableGrid.h"

#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace Tarko {

namespace {

using Editor = CCurveEditorFrame;

// The boxes of the read-outs and limits are all as wide, for six figures such as an x limit
// "90.000" or a y limit "500.00" (wider boxes would push the bar's last radio button out of an
// editor window beside the explorer).
constexpr const char* kWidestAxisText = "90.000";

} // namespace

CCurveEditorFrameEx::CCurveEditorFrameEx(wxDocument* document, wxView* view, wxAuiMDIParentFrame* parent,
                                         const wxString& title)
    : CTitleFrameEx(document, view, parent, title)
{
}

CCurveEditorFrameEx::~CCurveEditorFrameEx() { Detach(); }

void CCurveEditorFrameEx::Install(CCurveEditorFrame& editor, CTableView& table, wxWindow& plot)
{
    m_pEditor = &editor;
    m_pTable = &table;
    m_pPlot = &plot;

    m_pTabs = new CCurveTabStrip(this);
    m_pTabs->SetClickHandler([this](int tab) { OnTabClick(tab); });
    m_pTabs->SetRightClickHandler([this](int tab) { OnTabRightClick(tab); });
    SetTopBar(m_pTabs);
    SetBottomBar(MakeAxisBar());

    m_pSplitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxSize(kPlotWidth + kGridWidth, kPlotWidth),
                                       wxSP_LIVE_UPDATE | wxSP_3DSASH);
    m_pSplitter->SetMinimumPaneSize(20);
    plot.Reparent(m_pSplitter);
    m_pGrid = new CTableGrid(m_pSplitter, table);
    m_pSplitter->SplitVertically(&plot, m_pGrid, kPlotWidth);
    // The plot keeps its width when the window grows; the grid takes the rest.
    m_pSplitter->SetSashGravity(0.0);
    SetViewWindow(m_pSplitter);

    editor.SetWindow(this);
    ShowTabs();
    ShowAxisBar();
}

void CCurveEditorFrameEx::Detach()
{
    if (m_pEditor)
        m_pEditor->SetWindow(nullptr);
    m_pEditor = nullptr;
    m_pTable = nullptr;
}

wxPanel* CCurveEditorFrameEx::MakeAxisBar()
{
    auto* bar = new wxPanel(this);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    const auto add = [&](int id, wxWindow* control, int gap = 4) {
        m_AxisBar[id] = control;
        sizer->Add(control, wxSizerFlags().CentreVertical().Border(wxLEFT | wxTOP | wxBOTTOM, gap));
    };
    const auto label = [&](int id) { add(id, new wxStaticText(bar, id, "")); };
    const auto text = [&](int id) {
        auto* edit = new wxTextCtrl(bar, id, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
        edit->SetInitialSize(edit->GetSizeFromTextSize(edit->GetTextExtent(kWidestAxisText).x));
        add(id, edit);
    };
    const auto spin = [&](int id) {
        auto* arrows = new CSpinArrows(bar, id);
        arrows->SetStepHandler([this, id](int d) { OnSpin(id, d); });
        add(id, arrows, 0);
    };
    const auto radio = [&](int id, long style) {
        auto* button = new wxRadioButton(bar, id, "", wxDefaultPosition, wxDefaultSize, style);
        button->Bind(wxEVT_RADIOBUTTON, &CCurveEditorFrameEx::OnRadio, this);
        add(id, button);
    };
    label(Editor::X_LABEL);
    text(Editor::X_READOUT);
    label(Editor::Y_LABEL);
    text(Editor::Y_READOUT);
    label(Editor::GRID_LABEL);
    label(Editor::X_MAX_LABEL);
    text(Editor::X_LIMIT);
    spin(Editor::X_SPIN);
    label(Editor::Y_MAX_LABEL);
    text(Editor::Y_LIMIT);
    spin(Editor::Y_SPIN);
    label(Editor::RADIO_LABEL);
    radio(Editor::RADIO_FIRST, wxRB_GROUP);
    radio(Editor::RADIO_SECOND, 0);
    bar->SetSizer(sizer);
    return bar;
}

wxWindow* CCurveEditorFrameEx::GetAxisBarControl(int id) const
{
    const auto found = m_AxisBar.find(id);
    return found == m_AxisBar.end() ? nullptr : found->second;
}

void CCurveEditorFrameEx::ShowTabs()
{
    if (m_pEditor && m_pTabs)
        m_pTabs->SetTabs(m_pEditor->GetTabTexts(), m_pEditor->GetSelectedTab());
}

void CCurveEditorFrameEx::ShowAxisBar()
{
    if (!m_pEditor)
        return;
    for (const auto& [id, control] : m_AxisBar) {
        const CCurveEditorFrame::CAxisBarControl& state = m_pEditor->GetAxisBarControl(id);
        const wxString text = wxString::FromUTF8(state.m_sText);
        if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) {
            if (edit->GetValue() != text)
                edit->ChangeValue(text);
        } else if (!dynamic_cast<CSpinArrows*>(control) && control->GetLabel() != text) {
            control->SetLabel(text);
            // The size the control took when it was made (without its text) is no longer its
            // least: a radio button squeezed below its text's width loses its check mark.
            control->InvalidateBestSize();
            control->SetInitialSize();
        }
        control->Enable(state.m_bEnabled);
        if (auto* radio = dynamic_cast<wxRadioButton*>(control))
            radio->SetValue(id == m_pEditor->GetCheckedRadio());
    }
    if (wxWindow* bar = m_AxisBar.empty() ? nullptr : m_AxisBar.begin()->second->GetParent()) {
        bar->Layout();
        bar->Refresh();
    }
}

void CCurveEditorFrameEx::RedrawPlot()
{
    if (m_pPlot)
        m_pPlot->Refresh();
}

void CCurveEditorFrameEx::RegenerateGrid()
{
    if (m_pTable)
        m_pTable->RegenerateTableView();
}

void CCurveEditorFrameEx::OnTabClick(int tab)
{
    if (m_pEditor)
        m_pEditor->OnTabClick(tab);
}

void CCurveEditorFrameEx::OnTabRightClick(int)
{
    // The dialog acts on the current curve, whichever tab was hit.
    if (!m_pEditor || !m_pEditor->OffersPageEdit())
        return;
    CTableDlgCurves dialog(this, m_pEditor->m_WorkingCurve.m_Curve.GetName());
    const CPageEditResult result = dialog.Run();
    if (m_pEditor)
        m_pEditor->OnPageEditResult(result);
}

void CCurveEditorFrameEx::OnSpin(int id, int d)
{
    if (!m_pEditor)
        return;
    if (id == Editor::X_SPIN)
        m_pEditor->OnXSpin(d);
    else if (id == Editor::Y_SPIN)
        m_pEditor->OnYSpin(d);
}

void CCurveEditorFrameEx::OnRadio(wxCommandEvent& event)
{
    if (m_pEditor)
        m_pEditor->OnRadio(event.GetId());
}

} // namespace Tarko
