// The "Grid Output" window: a report's headings, paragraphs and tables laid into a read-only grid.
#include "app/report/wx/GridOutputView.h"

#include "app/ui/WindowServices.h"
#include "app/report/wx/ReportView.h"

#include "framework/QvtInline.h"

#include <wx/app.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>
#include <variant>

namespace {

// Shows a report as one flat grid. OnCreate makes the frame with an empty grid, and
// RecreateOutputView later fetches the source window's document and passes it to FillGrid; OnDraw
// and OnUpdate do nothing, so a changed report appears only after another such call. FillGrid
// takes its dimensions from GridSize and then places the blocks, so both must count rows by the
// same rules. The hook kept here is shared by all views, and MakeGridOutputView runs it before
// making one.
std::function<void()>& MakeHook()
{
    static std::function<void()> hook;
    return hook;
}

wxString Flat(const std::string& text, bool interpret)
{
    return wxString::FromUTF8(Tarko::Private::InlineFlat(text, interpret, " "));
}

// The rows the report takes in the grid and the columns of its widest table.
wxSize GridSize(const Tarko::CQvtDocument& report)
{
    int rows = 0;
    // Starts at 1 so that a report without tables still has a column for its headings and
    // paragraphs.
    int columns = 1;
    for (const Tarko::CQvtBlock& block : report.m_Blocks) {
        if (const auto* table = std::get_if<Tarko::CQvtTable>(&block)) {
            // The extra row is the blank one FillGrid leaves after a table: a heading and a table
            // of five rows take 1 + 6 = 7 rows.
            rows += static_cast<int>(table->m_Rows.size()) + 1;
            columns = std::max(columns, table->ColumnCount());
        } else if (!std::holds_alternative<Tarko::CQvtBlankLine>(block)) {
            ++rows;
        }
    }
    return {columns, rows};
}

} // namespace

void CGridOutputView::SetMakeHook(std::function<void()> hook) { MakeHook() = std::move(hook); }

bool CGridOutputView::OnCreate(wxDocument* document, long)
{
    wxAuiMDIParentFrame* parent = Davo::ParentFrame();
    if (parent == nullptr)
        return false;
    const wxString title = document ? document->GetUserReadableName() + " : " + GetViewName() : GetViewName();
    auto* frame = new CPileChildFrame(document, this, parent, wxID_ANY, title);
    m_pGrid = new wxGrid(frame, wxID_ANY);
    m_pGrid->CreateGrid(0, 1);
    m_pGrid->EnableEditing(false);
    m_pGrid->HideRowLabels();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pGrid, wxSizerFlags(1).Expand());
    frame->SetSizer(sizer);
    frame->Show();
    // The document manager passes the window's commands to its active view.
    Activate(true);
    return true;
}

void CGridOutputView::OnDraw(wxDC*) {}

void CGridOutputView::OnUpdate(wxView*, wxObject*) {}

void CGridOutputView::OnChangeFilename()
{
    if (wxWindow* frame = GetFrame(); frame && GetDocument())
        frame->SetLabel(GetDocument()->GetUserReadableName() + " : " + GetViewName());
}

bool CGridOutputView::OnClose(bool deleteWindow)
{
    wxDocument* document = GetDocument();
    // The base class would close the document itself. While other views still show it, this view
    // is only deactivated, and the document stays open for them.
    if (document && document->GetViewsVector().size() > 1) {
        Activate(false);
        return true;
    }
    return wxView::OnClose(deleteWindow);
}

void CGridOutputView::RecreateOutputView()
{
    if (m_pGrid == nullptr)
        return;
    // Stays empty when there is no source, so that FillGrid then clears the grid.
    Tarko::CQvtDocument report;
    if (m_pSource) {
        try {
            // A failure becomes a one-paragraph report, so the window shows the cause instead of
            // the rows of an earlier fill.
            report = m_pSource->ReportDocument();
        } catch (const std::exception& failure) {
            report.m_Blocks.push_back(
                Tarko::CQvtParagraph{std::string("The report cannot be shown: ") + failure.what(), 0});
        }
    }
    FillGrid(*m_pGrid, report);
}

void CGridOutputView::FillGrid(wxGrid& grid, const Tarko::CQvtDocument& report)
{
    const wxSize size = GridSize(report);
    grid.BeginBatch();
    if (grid.GetNumberRows() > 0)
        grid.DeleteRows(0, grid.GetNumberRows());
    if (grid.GetNumberCols() > 0)
        grid.DeleteCols(0, grid.GetNumberCols());
    grid.AppendCols(size.x);
    grid.AppendRows(size.y);
    wxFont bold = grid.GetDefaultCellFont();
    bold.MakeBold();
    // Headings and paragraphs go in after the columns are sized to the tables: their text runs
    // on over the empty cells beside them.
    std::vector<std::pair<int, const Tarko::CQvtBlock*>> lines;
    int row = 0;
    for (const Tarko::CQvtBlock& block : report.m_Blocks) {
        if (std::holds_alternative<Tarko::CQvtHeading>(block) || std::holds_alternative<Tarko::CQvtParagraph>(block)) {
            // The row is reserved now and its text written later. The pointer stays valid because
            // the report is not changed in between.
            lines.emplace_back(row++, &block);
        } else if (const auto* table = std::get_if<Tarko::CQvtTable>(&block)) {
            for (const Tarko::CQvtRow& tableRow : table->m_Rows) {
                int column = 0;
                for (const Tarko::CQvtCell& cell : tableRow.m_Cells) {
                    // The grid is as wide as the widest table's ColumnCount; cells of a row that
                    // reach beyond it are dropped, as there is no column to hold them.
                    if (column >= size.x)
                        break;
                    grid.SetCellValue(row, column, Flat(cell.m_Text, cell.m_bInlineMarkup));
                    if (cell.m_bHeader)
                        grid.SetCellFont(row, column, bold);
                    // The span is cut at the grid's edge: in a grid of six columns, a cell at
                    // column 4 spanning three gets min(3, 6 - 4) = 2.
                    const int span = std::min(cell.m_iColumnSpan, size.x - column);
                    if (span > 1)
                        grid.SetCellSize(row, column, 1, span);
                    grid.SetCellAlignment(row, column,
                                          cell.Align() == Tarko::CQvtCell::ALIGN_RIGHT    ? wxALIGN_RIGHT
                                          : cell.Align() == Tarko::CQvtCell::ALIGN_CENTRE ? wxALIGN_CENTRE
                                                                                          : wxALIGN_LEFT,
                                          wxALIGN_CENTRE);
                    column += span;
                }
                ++row;
            }
            ++row; // the blank row after the table
        }
    }
    // False leaves the computed widths from becoming minimum widths, so the columns can still be
    // made narrower.
    grid.AutoSizeColumns(false);
    for (const auto& [line, block] : lines) {
        if (const auto* heading = std::get_if<Tarko::CQvtHeading>(block)) {
            grid.SetCellValue(line, 0, Flat(heading->m_Text, true));
            grid.SetCellFont(line, 0, bold);
        } else {
            grid.SetCellValue(line, 0, Flat(std::get<Tarko::CQvtParagraph>(*block).m_Text, true));
        }
    }
    grid.EndBatch();
}

wxView* MakeGridOutputView()
{
    // The hook runs before the view is allocated, so an exception from it leaves nothing to free.
    if (MakeHook())
        MakeHook()();
    return new CGridOutputView;
}
