// CTableDlgCoords: a grid of (x, y) coordinate pairs that works on its own copy of the pairs.
#pragma once

#include "app/tables/core/TableView.h"
#include "framework/Dimension.h"

#include <string>
#include <utility>
#include <vector>

// Record n is pair n - 1. Both columns are float fields converted by the unit of m_nDimension (none
// when 0). The user's edits stay in m_Coordinates: nothing is written into the model.
class CTableDlgCoords : public Tarko::CTableView
{
public:
    using Coordinates = std::vector<std::pair<double, double>>;

    // Without an owner: field width 8, "Untitled", "x" and "y".
    CTableDlgCoords(CPileDoc& document, IShellPrompt& prompt, const IDocumentObserver* ownerView = nullptr,
                    int fieldWidth = 8, std::string title = "Untitled", std::string xName = "x",
                    std::string yName = "y");

    // Takes the pairs (unless they are already these), the edit permission and the column names,
    // with no unit, and regenerates the grid.
    void SetCoordinates(const Coordinates& coordinates, bool editable, const std::string& xName,
                        const std::string& yName);
    const Coordinates& GetCoordinates() const { return m_Coordinates; }

    // The header lines a column name needs when lines hold at most budget characters: words are
    // split at blanks, and a word longer than the budget counts a line of its own.
    static int HeaderLineCount(const std::string& name, int budget);

protected:
    void DefineTable() override;
    void LoadRecord(int rec) override;
    void SaveRecord(int rec) override;
    int MoveRecords(int type, int first, int last, int count) override;
    int IsRecordBlank(int rec) override;
    int ValidateField(int rec, int field) override;
    // Its rows are a copy its owner writes back: a Cut asks nothing about the model's results.
    bool ChangesModel() const override { return false; }

    void DefineHeaders();

    const IDocumentObserver* m_pOwnerView;
    CPileDoc* m_pDoc;
    Tarko::Dimension m_nDimension = Tarko::DIMENSION_NONE;
    std::string m_strGridTitle;
    std::string m_strXName;
    std::string m_strYName;
    bool m_bEditable = true;
    int m_nFieldWidth;
    int m_nDecimals = 3;
    Coordinates m_Coordinates;
};
