// CNonlinearCoordinateTable: the grid of the Nq-phi curve editor: the working curve's points, phi' and Nq as they are stored.
#pragma once

#include "app/tables/core/CurveCoordinateTable.h"

#include <string>

class CNonlinearFrame;

// phi' and Nq as they are stored. While the document has results the grid asks at each set-up
// whether to delete them; kept results leave it read-only. Each cell takes the range the model
// states (Varnek::InputRanges::kNqPhiCurveAngle, kNqPhiCurveNq); a blank is not asked about.
class CNonlinearCoordinateTable : public Tarko::CCurveCoordinateTable
{
public:
    enum PROMPT { PROMPT_PHI = 34122, PROMPT_NQ = 34123 };

    CNonlinearCoordinateTable(CPileDoc& document, IShellPrompt& prompt, CNonlinearFrame& frame);

    std::string GetPromptText(int promptId) const override;

protected:
    void DefineTable() override;
    void LoadRecord(int rec) override;

private:
    CNonlinearFrame* m_pFrame;
};
