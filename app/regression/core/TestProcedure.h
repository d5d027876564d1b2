// CTestProcedure: the regression test of the program's data files: re-analyse and save, or compare stored and new results.
#pragma once

#include "app/document/PileAppState.h"

#include "framework/GeoTestProcedure.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CPileDoc;

// Works on one document at a time: the one it opened last, which it closes before it opens the
// next one and when it goes. Each operation on a file sets the application's TestMode while it
// opens the file (3 to compare, 4 to update) and gives it back as 1 afterwards, whatever the
// outcome, so that documents opened later in the process are treated as usual.
class CTestProcedure : public Tarko::CGeoTestProcedure
{
public:
    // The heading of every report after "<html><body>".
    static constexpr const char* kReportHeading = "<p>Results of batch testing</p>";

    // Makes the empty document a file is opened into.
    using DocumentFactory = std::function<std::unique_ptr<CPileDoc>()>;

    // The data-file extension is "pls", the test-file extension "plt". The documents made read the
    // state, which must outlive the procedure.
    CTestProcedure(CPileAppState& app, DocumentFactory makeDocument);
    ~CTestProcedure() override;

    // Writes the comparison of the document's stored copy of the results ("old") with its current
    // results ("new") to the report, closes the report and returns kResultsAgree when they agree,
    // kResultsDiffer when any value differs or any result is missing, and kNothingCompared when the
    // file holds no stored results or only empty ones, so that no row could be compared (see
    // TestProcedureCompare.cpp for the rows and verdicts). Each value is compared in the unit its
    // column shows: forces in kN, stresses in kN/m2, displacements in mm, levels and depths in m.
    int CompareResults(Tarko::CTestReport& report) override;
    // The program's path, then the paths the engine library and the numeric library were loaded
    // from (the support library and the framework are linked into the program).
    void GetModuleFiles(std::vector<std::string>& list) override;
    // Opens the file in TestMode 4; when the model passes the data check and the run completes, saves
    // it to the path (through the document's working copy and the replace of a save) and closes it:
    // true. In every other case false, and a document that was opened stays the procedure's document.
    bool ReanalyseAndSave(const std::string& path) override;
    // Opens the file in TestMode 3, which keeps a copy of stored results and re-analyses silently;
    // the document becomes the procedure's, or none when the file cannot be opened.
    void OpenForComparison(const std::string& path) override;

    // Why the file could not be opened, as the document said (its file and fault); "" when it was
    // opened or never tried.
    std::string GetOpenRefusal(const std::string& path) const;
    // What the opening of the file changed in its model, as the document said it
    // (CPileDoc::GetOpenNotices); empty when it opened as written, was not opened or never tried.
    std::vector<std::string> GetOpenNotices(const std::string& path) const;

    // The document worked on; null when none is open.
    CPileDoc* GetDocument() const { return m_pDoc.get(); }
    // Makes a document the procedure's (closing the one before), so that CompareResults can compare
    // results put there by other means.
    void SetDocument(std::unique_ptr<CPileDoc> document);

    // The equality rule, on values in the unit the report shows them in: old and new differ when
    // |old - new| > 0.005 S and |old - new| > 0.001, where S = |old + new|, or old + new itself when
    // signedSum is set (the hollow-pile capacity table, where a negative sum leaves the 0.001 bound
    // alone). A value that is NaN or infinite
    // differs from any value but the same one, so that a result that stops being a number is found.
    static bool IsDifferent(double oldValue, double newValue, bool signedSum = false);

private:
    // Closes the document, then opens the file into a new one as the TestMode set says.
    bool OpenDocument(const std::string& path);
    void CloseDocument();

    CPileAppState& m_App;
    DocumentFactory m_MakeDocument;
    std::unique_ptr<CPileDoc> m_pDoc;
    std::map<std::string, std::string> m_OpenRefusals;             // by path, of the files that were not opened
    std::map<std::string, std::vector<std::string>> m_OpenNotices; // by path, of the files opened with changes
};
