// The history window: a list of the document's history records.
#include "app/shell/wx/HistoryDialog.h"

#include "app/shell/core/HistoryRows.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace Tarko {

// Fills a report-style list with the text rows made from the history, then sizes the columns to
// fit. It all happens in the constructor, so the window shows the history as it stood when it was
// opened.
CHistoryDialog::CHistoryDialog(wxWindow* parent, const Data::CHistory& history)
    : wxDialog(parent, wxID_ANY, "History", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_pList =
        new wxListCtrl(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(600, 220)), wxLC_REPORT | wxLC_SINGLE_SEL);
    for (std::size_t column = 0; column < Davo::HistoryRows::kColumns.size(); ++column)
        m_pList->AppendColumn(Davo::HistoryRows::kColumns[column]);
    const auto rows = Davo::HistoryRows::Rows(history);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // InsertItem creates the row with its first cell; the other cells can be set only once the
        // row exists, hence the inner loop from column 1.
        const long item = m_pList->InsertItem(static_cast<long>(row), wxString::FromUTF8(rows[row][0]));
        for (std::size_t column = 1; column < rows[row].size(); ++column)
            m_pList->SetItem(item, static_cast<int>(column), wxString::FromUTF8(rows[row][column]));
    }
    // Each column as wide as the wider of its heading and its cells, so neither is cut.
    for (int column = 0; column < static_cast<int>(Davo::HistoryRows::kColumns.size()); ++column) {
        // The heading's width is measured first and kept as the lower limit. With a heading of 80
        // pixels, cells of 50 give a column of 80 and cells of 120 give 120. Without rows there
        // are no cells to measure, so the heading's width is used.
        m_pList->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
        const int heading = m_pList->GetColumnWidth(column);
        m_pList->SetColumnWidth(column, wxLIST_AUTOSIZE);
        if (rows.empty() || m_pList->GetColumnWidth(column) < heading)
            m_pList->SetColumnWidth(column, heading);
    }
    sizer->Add(m_pList, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT | wxTOP, 12));
    sizer->Add(CreateStdDialogButtonSizer(wxOK), wxSizerFlags().Expand().Border(wxALL, 12));
    SetSizerAndFit(sizer);
    Centre();
}

} // namespace Tarko
