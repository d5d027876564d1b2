// Tarko::TitlesPropGridUtils: the property-grid utilities of a pane that shows a model's titles and edits its notes.
#pragma once

#include "app/dialogs/core/PropGridUtils.h"

#include "framework/Titles.h"

namespace Tarko {

// One group, "Titles": the file name (never editable) and the notes, edited as lines. A second
// titles record, when the program has one, follows in a read-only group of its own. Without
// titles the pane shows nothing and reads or writes nothing.
class TitlesPropGridUtils : public CPropGridUtils
{
public:
    enum FIELD { FILE_NAME = 1, NOTES, SECOND_FILE_NAME, SECOND_NOTES };

    using CPropGridUtils::CPropGridUtils;

    void AddProperties() override;
    // The notes into the titles, while they may be changed.
    void GetValues() override;
    void SetFields(int) override {}
    void SetValues() override;
    int FirstGridFieldID() const override { return FILE_NAME; }
    int LastGridFieldID() const override { return SECOND_NOTES; }
    std::string CreatePropertyDesc(int id) const override;

    // Whether the notes may be changed.
    virtual bool IsEditable() const = 0;
    // The titles shown and edited; null when there are none.
    virtual Data::CTitles* GetTitles() = 0;
    // Another titles record shown beside them, never edited; null when there is none.
    virtual const Data::CTitles* GetSecondTitles() const = 0;

private:
    void AddTitles(const std::string& group, const Data::CTitles& titles, bool editable, int fileNameId);
    void ShowTitles(const Data::CTitles& titles, int fileNameId);
};

} // namespace Tarko
