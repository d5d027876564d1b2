// GeoTipDlg: the start dialog "Starting Davo...": a new model, the Open dialog or a recent file, and whether to show it again.
#pragma once

#include "app/shell/core/StartChoice.h"

#include <wx/dialog.h>

#include <string>
#include <vector>

class wxCheckBox;
class wxListBox;
class wxRadioButton;

class GeoTipDlg : public wxDialog
{
public:
    // recentFiles: newest first; showAtStartup: the box's state when the dialog opens.
    GeoTipDlg(wxWindow* parent, const std::vector<std::string>& recentFiles, bool showAtStartup);

    Davo::StartChoice::CHOICE GetChoice() const;
    // The recent file selected; "" when none is (or the list is empty).
    std::string GetPath() const;
    bool IsShowAtStartup() const;

    // What the user would do with the controls.
    void SetChoice(Davo::StartChoice::CHOICE choice);
    // index: into the recent files; it also picks the third choice.
    void SelectRecentFile(int index);
    void SetShowAtStartup(bool show);

private:
    void OnRecentSelected();
    void UpdateListState();

    std::vector<std::string> m_RecentFiles;
    wxRadioButton* m_pNewModel = nullptr;
    wxRadioButton* m_pOpenModel = nullptr;
    wxRadioButton* m_pRecentFile = nullptr;
    wxListBox* m_pRecentList = nullptr;
    wxCheckBox* m_pShowAtStartup = nullptr;
};
