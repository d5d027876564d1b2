// CNonlinearCoordinateTable: the grid of the Nq-phi curve editor: the working curve's points, phi' and Nq as they are stored.
#pragma once

#include "app/tables/core/TableView.h"

#include <string>

class CNonlinearFrame;

// Record n is point n - 1 of the working curve. While the document has results the grid asks at
// each set-up whether to delete them; kept results leave it read-only. Any number is taken (no
// blank or range test). A saved point is stored with the curve sorted on phi', and the grid shows
// the stored order; rows inserted or appended hold points not yet typed in until they are saved.
class CNonlinearCoordinateTable : public Tarko::CTableView
{
public:
    enum PROMPT { PROMPT_PHI = 34122, PROMPT_NQ = 34123 };

    CNonlinearCoordinateTable(CPileDoc& document, IShellPrompt& prompt, CNonlinearFrame& frame);

    std::string GetPromptText(int promptId) const override;

protected:
    void DefineTable() override;
    void LoadRecord(int rec) override;
    void SaveRecord(int rec) override;
    int MoveRecords(int type, int first, int last, int count) override;
    int IsRecordBlank(int rec) override;

private:
    CNonlinearFrame* m_pFrame;
    CPileDoc* m_pDoc;
};
