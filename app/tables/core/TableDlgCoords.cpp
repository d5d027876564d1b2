// The coordinates grid: header lines from the column names, pairs loaded and saved with the unit's conversion, row operations on its own pairs.
#include "app/tables/core/TableDlgCoords.h"

#include "app/document/PileDoc.h"
#include "framework/NumberText.h"

#include <algorithm>
#include <sstream>

// Edits coordinate pairs in a two-column grid that holds its own vector of them. SetCoordinates
// copies the owner's pairs in and regenerates the grid, LoadRecord and SaveRecord move values
// between cells and vector, and GetCoordinates gives the owner the result. The document supplies
// units only, so the edits here ask no results question and commit no model change.
CTableDlgCoords::CTableDlgCoords(CPileDoc& document, IShellPrompt& prompt, const IDocumentObserver* ownerView,
                                 int fieldWidth, std::string title, std::string xName, std::string yName)
    : CTableView(document, prompt),
      m_pOwnerView(ownerView),
      m_pDoc(&document),
      m_strGridTitle(std::move(title)),
      m_strXName(std::move(xName)),
      m_strYName(std::move(yName)),
      m_nFieldWidth(fieldWidth)
{
}

void CTableDlgCoords::SetCoordinates(const Coordinates& coordinates, bool editable, const std::string& xName,
                                     const std::string& yName)
{
    // Cleared before the grid is regenerated, because DefineHeaders adds a unit row for any other
    // dimension.
    m_nDimension = Tarko::DIMENSION_NONE;
    // An owner may hand back the vector it got from GetCoordinates; copying it onto itself would
    // be wasted work.
    if (&coordinates != &m_Coordinates)
        m_Coordinates = coordinates;
    m_bEditable = editable;
    m_strXName = xName;
    m_strYName = yName;
    RegenerateTableView();
}

int CTableDlgCoords::HeaderLineCount(const std::string& name, int budget)
{
    std::istringstream words(name);
    const auto fits = [budget](const std::string& text) { return static_cast<int>(text.size()) <= budget; };
    int lines = 1;
    std::string line;
    std::string word;
    bool pending = false; // the word read last still has to be placed
    // A pending word is tried again on the new line before another is read. With a budget of 11,
    // "Horizontal distance" needs 19 characters, so "distance" moves to a second line and the
    // result is 2. A word over the budget is not kept pending, or the loop would not end.
    while (pending || words >> word) {
        if (!fits(line + word)) {
            ++lines;
            line.clear();
            // A word that fits a line of its own starts the new line; a longer one takes it whole.
            pending = fits(word);
        } else {
            line += word + ' ';
            pending = false;
        }
    }
    return lines;
}

void CTableDlgCoords::DefineHeaders()
{
    const int budget = m_nFieldWidth + m_nDecimals;
    // Both names span the taller of the two heights, so the units share one row: names of 1 and 2
    // lines both fill rows 1 to 2, and the units stand in row 3.
    const int rows = std::max(HeaderLineCount(m_strXName, budget), HeaderLineCount(m_strYName, budget));
    Header(1, rows, 1, 1, m_strXName);
    Header(1, rows, 2, 2, m_strYName);
    if (m_nDimension != Tarko::DIMENSION_NONE) {
        const std::string unit = m_pDoc->m_Units.Label(m_nDimension, true, false);
        Header(rows + 1, rows + 1, 1, 1, unit);
        Header(rows + 1, rows + 1, 2, 2, unit);
    }
    AddFloatField(m_nFieldWidth, m_nDecimals, EDITABLE, -kAnyFloat, kAnyFloat, 'f', 0, true);
    AddFloatField(m_nFieldWidth, m_nDecimals, EDITABLE, -kAnyFloat, kAnyFloat, 'f', 0, true);
    for (const int field : {1, 2})
        SetFieldUnit(field, Tarko::CFieldUnit::Of(m_pDoc->m_Units, m_nDimension));
}

void CTableDlgCoords::DefineTable()
{
    DefineHeaders();
    Tarko::CTableViewSetUp setUp;
    setUp.SetTitle(m_strGridTitle);
    setUp.m_nRecords = static_cast<int>(m_Coordinates.size());
    setUp.m_bEditable = m_bEditable;
    setUp.m_bAppendRow = true;
    setUp.m_bInsertDelete = true;
    SetUp(setUp);
}

void CTableDlgCoords::LoadRecord(int rec)
{
    if (rec < 1 || rec > static_cast<int>(m_Coordinates.size()))
        return;
    const auto& [x, y] = m_Coordinates[static_cast<std::size_t>(rec - 1)];
    SetStoredFieldValue(rec, 1, x);
    SetStoredFieldValue(rec, 2, y);
}

void CTableDlgCoords::SaveRecord(int rec)
{
    if (rec < 1)
        return;
    // The pairs are doubles but take only float precision from the cells, so an edited value may
    // differ slightly from the one typed.
    const float x = Tarko::FileIO::NarrowToFloat(GetStoredFieldValue(rec, 1));
    const float y = Tarko::FileIO::NarrowToFloat(GetStoredFieldValue(rec, 2));
    // Records skipped on the way are filled with (0, 0): with 2 pairs, saving record 4 also
    // creates pair 3.
    if (rec > static_cast<int>(m_Coordinates.size()))
        m_Coordinates.resize(static_cast<std::size_t>(rec), {0.0, 0.0});
    m_Coordinates[static_cast<std::size_t>(rec - 1)] = {x, y};
}

int CTableDlgCoords::MoveRecords(int type, int first, int last, int count)
{
    const int size = static_cast<int>(m_Coordinates.size());
    if (type == MOVE_ERASE) {
        // Records count from 1 with last included, while erase takes a half-open range: records 2
        // to 3 give begin 1 and end 3. Rows past the pairs are cut off.
        const int begin = std::max(first - 1, 0);
        const int end = std::min(last, size);
        if (begin < end)
            m_Coordinates.erase(m_Coordinates.begin() + begin, m_Coordinates.begin() + end);
    } else if (type == MOVE_INSERT) {
        const int at = std::clamp(first - 1, 0, size);
        m_Coordinates.insert(m_Coordinates.begin() + at, static_cast<std::size_t>(std::max(count, 0)), {0.0, 0.0});
    }
    // Other moves, an append among them, change no pair here; SaveRecord creates the pair when the
    // row is saved.
    return 1;
}

int CTableDlgCoords::IsRecordBlank(int rec) { return rec <= 0 || rec > static_cast<int>(m_Coordinates.size()); }

int CTableDlgCoords::ValidateField(int, int) { return 1; }
