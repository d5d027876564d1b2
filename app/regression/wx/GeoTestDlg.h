// GeoTestDlg: the Batch testing dialog: the folder of test files, whether to update their stored results or compare with them, and the report folder.
#pragma once

#include <wx/dialog.h>

#include <string>

class wxDirPickerCtrl;
class wxRadioButton;

class GeoTestDlg : public wxDialog
{
public:
    explicit GeoTestDlg(wxWindow* parent);

    std::string GetFolder() const;
    // True: re-analyse the files and save their new results; false: compare stored and new results.
    bool IsUpdate() const;
    // Where the comparison reports go; "" for the test folder itself.
    std::string GetReportFolder() const;

    // What the user would do with the controls.
    void SetFolder(const std::string& folder);
    void SetUpdate(bool update);
    void SetReportFolder(const std::string& folder);

private:
    void UpdateReportState();

    wxDirPickerCtrl* m_pFolder = nullptr;
    wxRadioButton* m_pUpdate = nullptr;
    wxRadioButton* m_pCompare = nullptr;
    wxDirPickerCtrl* m_pReportFolder = nullptr;
};
