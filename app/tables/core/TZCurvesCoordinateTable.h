// CTZCurvesCoordinateTable: the grid of the user t-z curve editor: the working curve's points, x in displayed units and t/tmax.
#pragma once

#include "app/tables/core/CurveCoordinateTable.h"

#include <string>

class CTZCurvesFrame;

// The first point (the origin) is read-only. An empty working curve gets the origin (not the
// model's curve). Editing a cell asks to delete the results first. The grid follows the unit
// change (hint 9).
class CTZCurvesCoordinateTable : public Tarko::CCurveCoordinateTable
{
public:
    // The prompt of y is the kind's.
    enum PROMPT { PROMPT_Z = 408, PROMPT_Z_OVER_D = 409 };

    CTZCurvesCoordinateTable(CPileDoc& document, IShellPrompt& prompt, CTZCurvesFrame& frame);

    int OnStartEditing(int rec, int field) override;
    std::string GetPromptText(int promptId) const override;

protected:
    void DefineTable() override;
    void LoadRecord(int rec) override;
    int DoUpdateTableView(const IDocumentObserver* view, long hint, const void* object) override;

private:
    CTZCurvesFrame* m_pFrame;
    CPileDoc* m_pDoc;
};
