// The titles panes' properties: a record's file name and notes, the notes written back.
#include "app/dialogs/core/TitlesPropGridUtils.h"

namespace Tarko {

std::string TitlesPropGridUtils::CreatePropertyDesc(int id) const
{
    switch (id) {
    case FILE_NAME:
    case SECOND_FILE_NAME: return "The name of the model's file";
    case NOTES:
    case SECOND_NOTES: return "Notes on the model, printed in the report";
    default: return "";
    }
}

// The notes take the id after the file name's, so FIELD must keep each pair adjacent: 1 gives 2
// for the first record and 3 gives 4 for the second. ShowTitles counts on the same step.
void TitlesPropGridUtils::AddTitles(const std::string& group, const Data::CTitles& titles, bool editable,
                                    int fileNameId)
{
    CPropertyGroup& added = GetList().AddGroup(group);
    AddStringItem("File name", added, false, titles.FileName(), false, fileNameId);
    AddStringItem("Notes", added, editable, titles.Notes(), true, fileNameId + 1);
}

void TitlesPropGridUtils::AddProperties()
{
    const Data::CTitles* titles = GetTitles();
    if (!titles)
        return;
    AddTitles("Titles", *titles, IsEditable(), FILE_NAME);
    // The second record is added with editing off, whatever IsEditable answers.
    if (const Data::CTitles* second = GetSecondTitles())
        AddTitles("Other Titles", *second, false, SECOND_FILE_NAME);
}

void TitlesPropGridUtils::GetValues()
{
    Data::CTitles* titles = GetTitles();
    // Only the first record's notes are written back. With editing off the model is left
    // untouched, even if the grid holds other text.
    if (titles && IsEditable())
        titles->SetNotes(GetStringValue(NOTES));
}

void TitlesPropGridUtils::ShowTitles(const Data::CTitles& titles, int fileNameId)
{
    SetStringValue(titles.FileName(), fileNameId);
    SetStringValue(titles.Notes(), fileNameId + 1);
}

void TitlesPropGridUtils::SetValues()
{
    // The titles are fetched again on each refill, so the pane shows the records that are current
    // now.
    if (const Data::CTitles* titles = GetTitles())
        ShowTitles(*titles, FILE_NAME);
    if (const Data::CTitles* second = GetSecondTitles())
        ShowTitles(*second, SECOND_FILE_NAME);
}

} // namespace Tarko
