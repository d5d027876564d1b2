// The grid window of a table view: the table as the grid's data, header mark-up drawn, edits, keys, clipboard and context menu.
#include "app/tables/wx/TableGrid.h"

#include "app/tables/core/GridHeaderMarkup.h"
#include "app/ui/Clipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/menu.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tarko {

namespace {

constexpr int kRecordNumberCharacters = 5; // the width of column 0, in characters
constexpr int kCellPadding = 8;            // pixels beside a column's characters
constexpr int kTextRoom = 6;               // pixels of a record cell beside its text: the edges and margins
constexpr double kScriptScale = 0.7;       // sub- and superscripts against their line's font
constexpr int kFirstMenuId = wxID_HIGHEST + 1;
const wxColour kReadOnlyColour(232, 232, 232);      // read-only cells
const wxColour kNotApplicableColour(196, 196, 196); // not-applicable cells
constexpr int kLabelEdgeLightness = 75;             // percent: the edges of header cells

wxString Wx(const std::string& text) { return wxString::FromUTF8(text); }

// The header cell whose span holds (row, col); null when none does.
const CTableHeader* HeaderAt(const CTableView& table, int row, int col)
{
    for (const CTableHeader& header : table.GetHeaders()) {
        if (row >= header.m_nRow1 && row <= header.m_nRow2 && col >= header.m_nCol1 && col <= header.m_nCol2)
            return &header;
    }
    return nullptr;
}

// A header's runs: a rich text's mark-up, or a plain text broken at its line feeds.
std::vector<CHeaderRun> HeaderRuns(const CTableHeader& header)
{
    if (header.m_nRich != 0)
        return ParseGridHeaderMarkup(header.m_sText);
    std::vector<CHeaderRun> runs;
    std::string::size_type start = 0;
    while (start <= header.m_sText.size()) {
        const std::string::size_type end = std::min(header.m_sText.find('\n', start), header.m_sText.size());
        if (!runs.empty())
            runs.push_back({CHeaderRun::LINE_BREAK, {}});
        if (end > start)
            runs.push_back({CHeaderRun::PLAIN, header.m_sText.substr(start, end - start)});
        start = end + 1;
    }
    return runs;
}

// Lays out and draws the runs of a header: each line centred, sub- and superscripts in a smaller
// font below and above the line's middle. A line wider than its span breaks between the words of
// its plain text, so a long title shows whole over a narrow column.
class CHeaderLayout
{
public:
    CHeaderLayout(wxDC& dc, const wxFont& font, const std::vector<CHeaderRun>& runs, int width)
        : m_Dc(dc), m_Font(font), m_nWidth(width)
    {
        m_Script = font.Scaled(static_cast<float>(kScriptScale));
        m_Lines.emplace_back();
        for (const CHeaderRun& run : runs) {
            if (run.m_eStyle == CHeaderRun::LINE_BREAK)
                m_Lines.emplace_back();
            else if (run.m_eStyle == CHeaderRun::PLAIN)
                PlaceWords(run.m_sText);
            else
                Place(run);
        }
        m_Dc.SetFont(m_Font);
        m_nLineHeight = m_Dc.GetCharHeight() + m_Dc.GetCharHeight() / 3; // room for the scripts
    }

    // The width of the widest word or script, which no line break can narrow.
    int GetLongestWord() const { return m_nLongestWord; }

    wxSize GetSize()
    {
        int width = 0;
        for (const auto& line : m_Lines)
            width = std::max(width, LineWidth(line));
        return {width, m_nLineHeight * static_cast<int>(m_Lines.size())};
    }

    void Draw(const wxRect& rect)
    {
        // The header's own background shows between and behind the words.
        m_Dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        const int baseHeight = [this] {
            m_Dc.SetFont(m_Font);
            return m_Dc.GetCharHeight();
        }();
        int top = rect.y + (rect.height - m_nLineHeight * static_cast<int>(m_Lines.size())) / 2;
        for (const auto& line : m_Lines) {
            int x = rect.x + std::max(0, rect.width - LineWidth(line)) / 2;
            const int y = top + (m_nLineHeight - baseHeight) / 2;
            for (const CHeaderRun& run : line) {
                const bool script = IsScript(run);
                m_Dc.SetFont(script ? m_Script : m_Font);
                const wxString text = Text(run);
                int offset = 0;
                if (run.m_eStyle == CHeaderRun::SUBSCRIPT)
                    offset = baseHeight - m_Dc.GetCharHeight() + baseHeight / 4;
                else if (run.m_eStyle == CHeaderRun::SUPERSCRIPT)
                    offset = -baseHeight / 5;
                m_Dc.DrawText(text, x, y + offset);
                x += m_Dc.GetTextExtent(text).x;
            }
            top += m_nLineHeight;
        }
    }

private:
    // Adds a plain text word by word (each with the spaces before it), starting a new line where the
    // next word would run past the width; a line's leading spaces are dropped.
    void PlaceWords(const std::string& text)
    {
        std::string::size_type start = 0;
        while (start < text.size()) {
            const std::string::size_type wordStart = text.find_first_not_of(' ', start);
            if (wordStart == std::string::npos) {
                Place({CHeaderRun::PLAIN, text.substr(start)});
                return;
            }
            const std::string::size_type end = std::min(text.find(' ', wordStart), text.size());
            Place({CHeaderRun::PLAIN, text.substr(start, end - start)});
            start = end;
        }
    }

    void Place(const CHeaderRun& run)
    {
        m_nLongestWord = std::max(m_nLongestWord, LineWidth({TrimmedRun(run)}));
        std::vector<CHeaderRun>& line = m_Lines.back();
        if (m_nWidth > 0 && !line.empty()) {
            std::vector<CHeaderRun> longer = line;
            longer.push_back(run);
            if (LineWidth(longer) > m_nWidth) {
                m_Lines.push_back({TrimmedRun(run)});
                return;
            }
        }
        if (!line.empty() && line.back().m_eStyle == CHeaderRun::PLAIN && run.m_eStyle == CHeaderRun::PLAIN)
            line.back().m_sText += run.m_sText;
        else
            line.push_back(line.empty() ? TrimmedRun(run) : run);
    }

    static CHeaderRun TrimmedRun(CHeaderRun run)
    {
        if (run.m_eStyle == CHeaderRun::PLAIN)
            run.m_sText.erase(0, std::min(run.m_sText.find_first_not_of(' '), run.m_sText.size()));
        return run;
    }

    static bool IsScript(const CHeaderRun& run)
    {
        return run.m_eStyle == CHeaderRun::SUBSCRIPT || run.m_eStyle == CHeaderRun::SUPERSCRIPT;
    }
    static wxString Text(const CHeaderRun& run)
    {
        return Wx(run.m_eStyle == CHeaderRun::SYMBOL ? HeaderPlainText({run}) : run.m_sText);
    }
    int LineWidth(const std::vector<CHeaderRun>& line)
    {
        int width = 0;
        for (const CHeaderRun& run : line) {
            m_Dc.SetFont(IsScript(run) ? m_Script : m_Font);
            width += m_Dc.GetTextExtent(Text(run)).x;
        }
        return width;
    }

    wxDC& m_Dc;
    wxFont m_Font;
    wxFont m_Script;
    int m_nWidth = 0; // pixels a line may take; 0 for no limit
    int m_nLongestWord = 0;
    std::vector<std::vector<CHeaderRun>> m_Lines;
    int m_nLineHeight = 0;
};

// The right and bottom edges of a cell. The toolkit's own grid lines are off: it would draw them
// inside a header's span, as it cannot freeze rows that hold merged cells.
// Header and record-number cells have darker edges, which show on their label background.
void DrawCellEdges(const wxGrid& grid, wxDC& dc, const wxRect& rect, bool right, bool bottom, bool label)
{
    dc.SetPen(wxPen(label ? grid.GetGridLineColour().ChangeLightness(kLabelEdgeLightness) : grid.GetGridLineColour()));
    if (right)
        dc.DrawLine(rect.GetRight(), rect.GetTop(), rect.GetRight(), rect.GetBottom() + 1);
    if (bottom)
        dc.DrawLine(rect.GetLeft(), rect.GetBottom(), rect.GetRight() + 1, rect.GetBottom());
}

// The text of a record cell as it fits a width in pixels, measured in the dc's font: a number too
// wide is shown whole in a shorter form (CTableView::FittedCellText), never cut.
wxString FittedText(const CTableView& table, wxDC& dc, int row, int col, int width)
{
    return Wx(table.FittedCellText(
        row, col, [&dc, width](const std::string& text) { return dc.GetTextExtent(Wx(text)).x <= width - kTextRoom; }));
}

// A record cell: its text as it fits the cell, drawn as the toolkit draws text, and its edges.
class CCellRenderer : public wxGridCellStringRenderer
{
public:
    wxGridCellRenderer* Clone() const override { return new CCellRenderer; }

    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override
    {
        const auto* tableGrid = dynamic_cast<const CTableGrid*>(&grid);
        if (tableGrid == nullptr) {
            wxGridCellStringRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
        } else {
            wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
            SetTextColoursAndFont(grid, attr, dc, isSelected);
            wxRect room = rect;
            room.Inflate(-1);
            grid.DrawTextRectangle(dc, FittedText(tableGrid->GetTableView(), dc, row, col, rect.width), room, attr);
        }
        DrawCellEdges(grid, dc, rect, true, true, col == 0);
    }
};

// A header cell: its part of the header's text, laid out over the whole span at the rich size
// when it has one; edges only at the span's sides.
class CHeaderRenderer : public wxGridCellRenderer
{
public:
    explicit CHeaderRenderer(const CTableView& table) : m_Table(table) {}

    wxGridCellRenderer* Clone() const override { return new CHeaderRenderer(m_Table); }

    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col, bool) override
    {
        wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, false);
        const CTableHeader* header = HeaderAt(m_Table, row, col);
        if (header == nullptr) {
            DrawCellEdges(grid, dc, rect, true, true, true);
            return;
        }
        const wxRect span = SpanRect(grid, *header, rect, row, col);
        {
            wxDCClipper clip(dc, rect);
            dc.SetTextForeground(grid.GetLabelTextColour());
            CHeaderLayout(dc, Font(grid, *header), HeaderRuns(*header), span.width - kCellPadding).Draw(span);
        }
        DrawCellEdges(grid, dc, rect, col == std::max(header->m_nCol1, header->m_nCol2),
                      row == std::max(header->m_nRow1, header->m_nRow2), true);
    }

    wxSize GetBestSize(wxGrid& grid, wxGridCellAttr&, wxDC& dc, int row, int col) override
    {
        const CTableHeader* header = HeaderAt(m_Table, row, col);
        if (header == nullptr)
            return {0, 0};
        return Layout(grid, dc, *header).GetSize();
    }

    // The layout of a header over its span's present width.
    static CHeaderLayout Layout(const wxGrid& grid, wxDC& dc, const CTableHeader& header)
    {
        int width = 0;
        for (int col = std::min(header.m_nCol1, header.m_nCol2); col <= std::max(header.m_nCol1, header.m_nCol2); ++col)
            width += grid.GetColSize(col);
        return CHeaderLayout(dc, Font(grid, header), HeaderRuns(header), width - kCellPadding);
    }

    // The rectangle of the header's span, in the coordinates of the cell's rectangle.
    static wxRect SpanRect(const wxGrid& grid, const CTableHeader& header, const wxRect& rect, int row, int col)
    {
        const wxRect cell = grid.CellToRect(row, col);
        const wxRect first =
            grid.CellToRect(std::min(header.m_nRow1, header.m_nRow2), std::min(header.m_nCol1, header.m_nCol2));
        const wxRect last =
            grid.CellToRect(std::max(header.m_nRow1, header.m_nRow2), std::max(header.m_nCol1, header.m_nCol2));
        wxRect span = rect;
        span.SetLeft(rect.GetLeft() + first.GetLeft() - cell.GetLeft());
        span.SetTop(rect.GetTop() + first.GetTop() - cell.GetTop());
        span.SetRight(rect.GetRight() + last.GetRight() - cell.GetRight());
        span.SetBottom(rect.GetBottom() + last.GetBottom() - cell.GetBottom());
        return span;
    }

    static wxFont Font(const wxGrid& grid, const CTableHeader& header)
    {
        wxFont font = grid.GetDefaultCellFont();
        if (header.m_nRich != 0)
            font.SetFractionalPointSize(RichSizePoints(header.m_nRich));
        return font;
    }

private:
    const CTableView& m_Table;
};

} // namespace

namespace {

// The editor of a text or number cell. It opens on the cell's value in full (CTableView::EditText),
// not on the figures the cell shows, so that an editor left as it opened changes nothing. Text
// of several cells (rows copied) pasted into it is refused and said so: it is no one cell's value,
// and the rows it holds stay on the clipboard for a paste into the table.
class CCellTextEditor : public wxGridCellTextEditor
{
public:
    explicit CCellTextEditor(const CTableView& table) : m_Table(table) {}

    wxGridCellEditor* Clone() const override { return new CCellTextEditor(m_Table); }

    void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* handler) override
    {
        wxGridCellTextEditor::Create(parent, id, handler);
        Text()->Bind(wxEVT_TEXT_PASTE, [this](wxClipboardTextEvent& event) { OnPaste(event); });
    }

    void BeginEdit(int row, int col, wxGrid* grid) override
    {
        wxGridCellTextEditor::BeginEdit(row, col, grid);
        Text()->ChangeValue(Wx(m_Table.EditText(row, col)));
        Text()->SetInsertionPointEnd();
        Text()->SelectAll();
    }

private:
    void OnPaste(wxClipboardTextEvent& event)
    {
        wxTextDataObject data;
        {
            wxClipboardLocker locker;
            if (!locker || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || !wxTheClipboard->GetData(data)) {
                event.Skip();
                return;
            }
        }
        if (data.GetText().find_first_of("\t\r\n") == wxString::npos) {
            event.Skip(); // one value: the control pastes it, and the edit's end checks it
            return;
        }
        m_Table.GetPrompt().Ask(CTableGrid::kRowsIntoCellText, IShellPrompt::ICON_WARNING, IShellPrompt::BUTTONS_OK);
    }

    const CTableView& m_Table;
};

} // namespace

// The table as the grid's data: the values are the table's texts; the attributes give each
// cell its renderer, editor, colour and read-only state.
class CTableGrid::CData : public wxGridTableBase
{
public:
    explicit CData(CTableGrid& grid) : m_Grid(grid) {}

    int GetNumberRows() override { return m_Grid.m_Table.GetRowCount(); }
    int GetNumberCols() override { return m_Grid.m_Table.GetColCount() + 1; }
    wxString GetValue(int row, int col) override { return Wx(m_Grid.m_Table.GetCellValue(row, col)); }
    // The table took the value when the edit ended (the cell-changing event).
    void SetValue(int, int, const wxString&) override {}
    bool CanHaveAttributes() override { return true; }
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind) override { return m_Grid.CellAttr(row, col); }

private:
    CTableGrid& m_Grid;
};

CTableGrid::CTableGrid(wxWindow* parent, CTableView& table)
    : wxGrid(parent, wxID_ANY),
      m_Table(table),
      m_pData(new CData(*this)),
      m_pHeaderRenderer(new CHeaderRenderer(table)),
      m_pCellRenderer(new CCellRenderer)
{
    SetTable(m_pData, true, wxGridSelectCells);
    HideRowLabels();
    HideColLabels();
    EnableGridLines(false);
    SetCellHighlightROPenWidth(1);
    DisableDragRowSize();
    m_RunMenu = [](wxWindow& window, wxMenu& menu) { window.PopupMenu(&menu); };

    Bind(wxEVT_GRID_EDITOR_SHOWN, &CTableGrid::OnEditorShown, this);
    Bind(wxEVT_GRID_CELL_CHANGING, &CTableGrid::OnCellChanging, this);
    Bind(wxEVT_GRID_SELECT_CELL, &CTableGrid::OnSelectCell, this);
    Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &CTableGrid::OnRightClick, this);
    Bind(wxEVT_KEY_DOWN, &CTableGrid::OnKeyDown, this);
    Bind(wxEVT_MENU, &CTableGrid::OnMenu, this);
    GetGridWindow()->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        const wxWindow* next = event.GetWindow();
        // After the toolkit has finished moving the focus; the grid's pending calls go with it.
        CallAfter([this, next] { OnFocusLeft(next); });
    });
    GetGridWindow()->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        m_bLeaveRefused = false;
    });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        if (!m_bRebuilding)
            CallAfter([this] { FreezeHeaders(); });
    });
    m_Table.SetRedrawCallback([this] { Rebuild(); });
}

CTableGrid::~CTableGrid()
{
    m_Table.SetRedrawCallback({});
    for (wxGridCellEditor* editor : m_Editors)
        editor->DecRef();
    m_pHeaderRenderer->DecRef();
    m_pCellRenderer->DecRef();
}

wxRect CTableGrid::HeaderRect(int row, int col) const
{
    const CTableHeader* header = HeaderAt(m_Table, row, col);
    const wxRect cell = CellToRect(row, col);
    return header ? CHeaderRenderer::SpanRect(*this, *header, cell, row, col) : cell;
}

wxString CTableGrid::GetShownText(int row, int col) const
{
    wxClientDC dc(const_cast<CTableGrid*>(this));
    dc.SetFont(GetDefaultCellFont());
    return FittedText(m_Table, dc, row, col, GetColSize(col));
}

int CTableGrid::GetCharacterWidth() const
{
    wxClientDC dc(const_cast<CTableGrid*>(this));
    dc.SetFont(GetDefaultCellFont());
    return dc.GetCharWidth();
}

// ---- Showing the table ----

void CTableGrid::MakeEditors()
{
    // Lists and check boxes choose among their texts; text and numbers are typed, a number from
    // its full figures.
    std::vector<std::optional<std::vector<std::string>>> choices;
    for (int field = 1; field <= m_Table.GetColCount(); ++field) {
        const CTableField& definition = m_Table.GetField(field);
        if (definition.m_eKind == CTableField::BOOL)
            choices.emplace_back(definition.m_Options.size() == 2 ? definition.m_Options
                                                                  : std::vector<std::string>{"0", "1"});
        else if (definition.m_eKind == CTableField::COMBO)
            choices.emplace_back(definition.m_Options);
        else
            choices.emplace_back();
    }
    // An editor is kept while its column stays the same: the open one must survive a redraw.
    if (choices == m_EditorChoices)
        return;
    for (wxGridCellEditor* editor : m_Editors)
        editor->DecRef();
    m_Editors.clear();
    for (const auto& texts : choices) {
        if (!texts) {
            m_Editors.push_back(new CCellTextEditor(m_Table));
            continue;
        }
        wxArrayString list;
        for (const std::string& text : *texts)
            list.Add(Wx(text));
        m_Editors.push_back(new wxGridCellChoiceEditor(list));
    }
    m_EditorChoices = std::move(choices);
}

wxGridCellAttr* CTableGrid::CellAttr(int row, int col)
{
    auto* attr = new wxGridCellAttr;
    const int headerRows = m_Table.GetHeaderRowCount();
    if (row < headerRows) {
        attr->SetReadOnly();
        attr->SetBackgroundColour(GetLabelBackgroundColour());
        m_pHeaderRenderer->IncRef();
        attr->SetRenderer(m_pHeaderRenderer);
        return attr;
    }
    if (col == 0) {
        attr->SetReadOnly();
        attr->SetBackgroundColour(GetLabelBackgroundColour());
        attr->SetAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
        m_pCellRenderer->IncRef();
        attr->SetRenderer(m_pCellRenderer);
        return attr;
    }
    m_pCellRenderer->IncRef();
    attr->SetRenderer(m_pCellRenderer);
    const int rec = m_Table.RowToRec(row);
    const int field = m_Table.ColToField(col);
    if (field > m_Table.GetColCount()) { // a column the grid is about to lose
        attr->SetReadOnly();
        return attr;
    }
    const int flag = m_Table.DisplayFlag(rec, field);
    if (flag != CTableDisplayFlags::EDITABLE || !m_Table.GetSetUp().m_bEditable)
        attr->SetReadOnly();
    if (flag == CTableDisplayFlags::READ_ONLY)
        attr->SetBackgroundColour(kReadOnlyColour);
    else if (flag != CTableDisplayFlags::EDITABLE)
        attr->SetBackgroundColour(kNotApplicableColour);
    const CTableField& definition = m_Table.GetField(field);
    if (definition.m_eKind == CTableField::FLOAT || definition.m_eKind == CTableField::DOUBLE)
        attr->SetAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    if (static_cast<std::size_t>(field) <= m_Editors.size()) {
        wxGridCellEditor* editor = m_Editors[static_cast<std::size_t>(field - 1)];
        editor->IncRef();
        attr->SetEditor(editor);
    }
    return attr;
}

void CTableGrid::Rebuild()
{
    if (m_bRebuilding)
        return;
    m_bRebuilding = true;
    MakeEditors();
    ClearAttrCache();
    const int rows = m_Table.GetRowCount();
    const int cols = m_Table.GetColCount() + 1;
    const int headerRows = m_Table.GetHeaderRowCount();
    // The frozen part must fit the grid at every step.
    if (GetNumberFrozenRows() != headerRows || GetNumberFrozenCols() != 1 || rows <= headerRows || cols <= 1)
        FreezeTo(0, 0);
    if (rows < GetNumberRows()) {
        // Nothing of the grid may point past the rows that stay.
        ClearSelection();
        if (GetGridCursorRow() >= rows)
            SetGridCursor(std::max(0, rows - 1), std::max(0, GetGridCursorCol()));
    }
    // The grid told how many rows and columns the table has now.
    const auto notify = [this](int have, int want, wxGridTableRequest append, wxGridTableRequest remove) {
        if (want > have) {
            wxGridTableMessage message(m_pData, append, want - have);
            ProcessTableMessage(message);
        } else if (want < have) {
            wxGridTableMessage message(m_pData, remove, want, have - want);
            ProcessTableMessage(message);
        }
    };
    notify(GetNumberRows(), rows, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, wxGRIDTABLE_NOTIFY_ROWS_DELETED);
    notify(GetNumberCols(), cols, wxGRIDTABLE_NOTIFY_COLS_APPENDED, wxGRIDTABLE_NOTIFY_COLS_DELETED);

    const int character = GetCharacterWidth();
    SetColSize(0, kRecordNumberCharacters * character + kCellPadding);
    for (int col = 1; col < cols; ++col) {
        const CTableField& field = m_Table.GetField(col);
        const int characters = field.m_nWidth > 0 ? field.m_nWidth : field.m_nLength;
        if (m_Table.IsColHidden(col))
            HideCol(col);
        else
            SetColSize(col, std::max(characters, 1) * character + kCellPadding);
    }
    // A column at least as wide as the longest word of its own header, which cannot break.
    wxClientDC dc(this);
    // A number column at least as wide as the shortest form of every number it holds.
    dc.SetFont(GetDefaultCellFont());
    for (int col = 1; col < cols; ++col) {
        const CTableField& field = m_Table.GetField(col);
        if (m_Table.IsColHidden(col) || (field.m_eKind != CTableField::FLOAT && field.m_eKind != CTableField::DOUBLE))
            continue;
        for (int row = headerRows; row < rows; ++row) {
            const int needed = dc.GetTextExtent(Wx(m_Table.ShortestCellText(row, col))).x + kTextRoom;
            if (GetColSize(col) < needed)
                SetColSize(col, needed);
        }
    }
    for (const CTableHeader& header : m_Table.GetHeaders()) {
        const int col = header.m_nCol1;
        if (col != header.m_nCol2 || col < 0 || col >= cols || (col > 0 && m_Table.IsColHidden(col)))
            continue;
        const int longest = CHeaderRenderer::Layout(*this, dc, header).GetLongestWord() + kCellPadding;
        if (GetColSize(col) < longest)
            SetColSize(col, longest);
    }
    // Header rows as high as their texts need, a span's need shared by its rows.
    for (int row = 0; row < headerRows && row < rows; ++row) {
        int height = GetDefaultRowSize();
        for (const CTableHeader& header : m_Table.GetHeaders()) {
            const int top = std::min(header.m_nRow1, header.m_nRow2);
            const int span = std::abs(header.m_nRow2 - header.m_nRow1) + 1;
            if (row < top || row >= top + span)
                continue;
            const wxGridCellAttrPtr attr(new wxGridCellAttr);
            const wxSize size = m_pHeaderRenderer->GetBestSize(*this, *attr, dc, top, header.m_nCol1);
            height = std::max(height, (size.y + kCellPadding + span - 1) / span);
        }
        SetRowSize(row, height);
    }
    FreezeHeaders();

    const int currentRow = m_Table.GetCurrentRow();
    const int currentCol = m_Table.GetCurrentCol();
    if (currentRow < rows && currentCol < cols &&
        (GetGridCursorRow() != currentRow || GetGridCursorCol() != currentCol))
        SetGridCursor(currentRow, currentCol); // its cell-selection event finds the table there already
    ForceRefresh();
    m_bRebuilding = false;
    ShowPrompt();
    if (m_AfterRebuild)
        m_AfterRebuild();
}

void CTableGrid::FreezeHeaders()
{
    const int headerRows = m_Table.GetHeaderRowCount();
    if (GetNumberFrozenRows() == headerRows && GetNumberFrozenCols() == 1)
        return;
    // The toolkit freezes only what fits the window: a window still too small tries again when it grows.
    if (GetNumberRows() > headerRows && GetNumberCols() > 1)
        FreezeTo(headerRows, 1);
}

void CTableGrid::ShowPrompt()
{
    if (!m_ShowStatus)
        return;
    const int field = m_Table.ColToField(m_Table.GetCurrentCol());
    const int promptId = field >= 1 && field <= m_Table.GetColCount() ? m_Table.GetField(field).m_nPromptId : 0;
    m_ShowStatus(promptId > 0 ? Wx(m_Table.GetPromptText(promptId)) : wxString());
}

// ---- The edit lifecycle ----

void CTableGrid::OnEditorShown(wxGridEvent& event)
{
    if (!m_Table.StartEditing(event.GetRow(), event.GetCol()))
        event.Veto();
}

void CTableGrid::OnCellChanging(wxGridEvent& event)
{
    // The editor goes before a refusal's message can show, which would not get the focus beside it.
    const wxGridCellEditorPtr editor(GetCellEditor(event.GetRow(), event.GetCol()));
    if (editor && editor->IsCreated())
        editor->Show(false);
    if (!m_Table.CommitEdit(event.GetString().utf8_string())) {
        m_Table.CancelEdit();
        event.Veto();
        return;
    }
    // An editor also ends when the focus goes elsewhere: the row is then saved as on leaving it.
    CallAfter([this] { OnFocusLeft(wxWindow::FindFocus()); });
}

bool CTableGrid::IsWithin(const wxWindow* window) const
{
    for (; window != nullptr; window = window->GetParent()) {
        if (window == this)
            return true;
    }
    return false;
}

void CTableGrid::OnFocusLeft(const wxWindow* next)
{
    // No window of the program has the focus (another program's has): nothing to pass on to.
    if (next == nullptr || m_bLeaveRefused || m_bRebuilding || IsWithin(next) || IsWithin(wxWindow::FindFocus()))
        return;
    if (!SavePendingRow())
        m_bLeaveRefused = true;
}

bool CTableGrid::SavePendingRow()
{
    if (IsCellEditControlEnabled())
        DisableCellEditControl();
    return m_Table.ForceSaveRec();
}

void CTableGrid::OnSelectCell(wxGridEvent& event)
{
    if (!event.Selecting() || m_bRebuilding)
        return;
    // The toolkit asks before it ends the edit: the cell takes its value before the record is left.
    DisableCellEditControl();
    const int row = event.GetRow();
    const int col = event.GetCol();
    if (row == m_Table.GetCurrentRow() && col == m_Table.GetCurrentCol())
        return;
    // Header rows take no cursor; leaving a record that is refused keeps it where it is.
    if (row < m_Table.GetHeaderRowCount() || !m_Table.SetCurrentCell(row, col)) {
        event.Veto();
        return;
    }
    ShowPrompt();
}

void CTableGrid::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const bool plain = !event.HasAnyModifiers();
    const bool control = event.GetModifiers() == wxMOD_CONTROL;
    if (plain && key == WXK_INSERT)
        Insert();
    else if (plain && key == WXK_DELETE)
        Delete();
    else if (control && key == 'C')
        Copy();
    else if (control && key == 'X')
        Cut();
    else if (control && key == 'V')
        Paste();
    else {
        // Leaving the append row downwards: the new record is saved, which makes a row to move to.
        const bool down = plain && (key == WXK_DOWN || key == WXK_RETURN || key == WXK_NUMPAD_ENTER);
        if (down && m_Table.GetCurrentRow() == m_Table.GetRowCount() - 1) {
            DisableCellEditControl(); // the key may come from the open editor
            if (m_Table.GetRecordState(m_Table.GetCurrentRecord()) == CTableView::RECORD_NEW) {
                if (m_Table.ForceSaveRec())
                    MoveCursorDown(false);
                return;
            }
        }
        event.Skip();
    }
}

// ---- Commands ----

void CTableGrid::PassSelection()
{
    m_Table.OnEditSelectNone();
    for (const wxGridBlockCoords& block : GetSelectedBlocks())
        m_Table.SelectRows(block.GetTopRow(), block.GetBottomRow());
}

std::string CTableGrid::SelectedText()
{
    PassSelection();
    return m_Table.CopyText();
}

namespace {

// Puts text on the clipboard for the command `what` (Copy, Cut), saying why when it cannot. No text
// (no record chosen: the append row) is not put there: the clipboard would offer text it has none
// of to give, in place of what it held, which stays.
bool PutTextOnClipboard(const std::string& what, const std::string& text)
{
    std::string error = "no record was chosen";
    if (!text.empty() && Davo::PutOnClipboard(new wxTextDataObject(Wx(text)), error))
        return true;
    Davo::ShowClipboardFailure(what, error);
    return false;
}

} // namespace

bool CTableGrid::Copy()
{
    DisableCellEditControl();
    return PutTextOnClipboard("Copy", SelectedText());
}

bool CTableGrid::Cut()
{
    DisableCellEditControl();
    PassSelection();
    // The rows go only once the clipboard holds their text.
    if (!m_Table.OnEditCut([](const std::string& text) { return PutTextOnClipboard("Cut", text); }))
        return false;
    ClearSelection();
    return true;
}

bool CTableGrid::Paste()
{
    wxTextDataObject data;
    {
        wxClipboardLocker locker;
        if (!locker || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || !wxTheClipboard->GetData(data))
            return false;
    }
    DisableCellEditControl();
    ClearSelection();
    m_Table.OnEditSelectNone();
    return m_Table.OnEditPaste(data.GetText().utf8_string());
}

bool CTableGrid::Insert()
{
    DisableCellEditControl();
    PassSelection();
    const bool done = m_Table.OnEditInsert();
    ClearSelection();
    return done;
}

bool CTableGrid::Delete()
{
    DisableCellEditControl();
    PassSelection();
    const bool done = m_Table.OnEditDelete();
    ClearSelection();
    return done;
}

wxMenu* CTableGrid::MakeContextMenu()
{
    m_MenuCommands.clear();
    auto* menu = new wxMenu;
    AddMenuItems(*menu, m_Table.ContextMenu());
    return menu;
}

void CTableGrid::AddMenuItems(wxMenu& menu, const std::vector<CTableMenuItem>& items)
{
    for (const CTableMenuItem& item : items) {
        if (!item.m_Popup.empty()) {
            auto* popup = new wxMenu;
            AddMenuItems(*popup, item.m_Popup);
            menu.AppendSubMenu(popup, Wx(item.m_sText));
            continue;
        }
        if (item.m_nId == 0 && item.m_sText.empty()) {
            menu.AppendSeparator();
            continue;
        }
        // The table's ids may lie beyond the toolkit's menu ids: the items get ids of their own.
        const int id = kFirstMenuId + static_cast<int>(m_MenuCommands.size());
        m_MenuCommands[id] = item.m_nId;
        menu.Append(id, Wx(item.m_sText))->Enable(item.m_bEnabled);
    }
}

void CTableGrid::OnRightClick(wxGridEvent& event)
{
    const int row = event.GetRow();
    // The click moves the cursor unless it falls in the selection the menu is to act on.
    if (row >= m_Table.GetHeaderRowCount() && !IsInSelection(row, event.GetCol()))
        SetGridCursor(row, event.GetCol());
    std::unique_ptr<wxMenu> menu(MakeContextMenu());
    m_RunMenu(*this, *menu);
}

void CTableGrid::OnMenu(wxCommandEvent& event)
{
    const auto command = m_MenuCommands.find(event.GetId());
    if (command == m_MenuCommands.end()) {
        event.Skip();
        return;
    }
    RunCommand(command->second);
}

void CTableGrid::RunCommand(int command)
{
    switch (command) {
    case CTableView::MENU_INSERT: Insert(); break;
    case CTableView::MENU_DELETE: Delete(); break;
    case CTableView::MENU_CUT: Cut(); break;
    case CTableView::MENU_COPY: Copy(); break;
    case CTableView::MENU_PASTE: Paste(); break;
    default: m_Table.OnMenuCommand(command); break;
    }
}

} // namespace Tarko
