// Tarko::CGeoTestProcedure: the batch run of a regression test over one folder of data files, and its report file.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Tarko {

class CModelDoc;

// The report of one compared data file. The text is kept until Close writes it to the path, so that
// a comparison that stops half-way leaves no half-written file behind.
class CTestReport
{
public:
    // path: the file Close writes; "" keeps the text in memory only.
    explicit CTestReport(std::string path = "") : m_sPath(std::move(path)) {}

    // Appends text; ignored once the report is closed.
    void Write(const std::string& text);
    // Writes the text to the path, once; later calls change nothing. The text goes to a new file
    // beside the path, which then takes its name, so that a reader sees the old report or the whole
    // new one. A regular file at the path is replaced; anything else there (a symbolic link, which
    // could lead anywhere, a FIFO, which would block, a folder) is left alone and nothing is written.
    void Close();

    bool IsClosed() const { return m_bClosed; }
    // False when Close could not write the file.
    bool IsWritten() const { return m_bWritten; }
    // Why Close could not write the file; "" when it did or has not run.
    const std::string& GetError() const { return m_sError; }
    const std::string& GetPath() const { return m_sPath; }
    const std::string& GetText() const { return m_sText; }

private:
    std::string m_sPath;
    std::string m_sText;
    std::string m_sError;
    bool m_bClosed = false;
    bool m_bWritten = false;
};

// A program derives its procedure from this class and supplies the operations on one file; this
// class walks a folder and calls them. The walk takes only the regular files directly inside the
// folder (no subfolders, no symbolic links, which could lead outside it) whose extension is the
// data-file or the test-file extension, compared without letter case, in the order of their names.
class CGeoTestProcedure
{
public:
    // What became of one file of a run.
    enum OUTCOME {
        OUTCOME_UPDATED,     // re-analysed and saved
        OUTCOME_NOT_UPDATED, // not opened, not analysed or not saved
        OUTCOME_NOT_OPENED,  // a comparison found no document to compare
        OUTCOME_SAME,        // compared, the results agree
        OUTCOME_DIFFERENT,   // compared, the results differ or some are missing
        OUTCOME_NO_REPORT,   // compared, but the report file could not be written
        OUTCOME_NO_RESULTS,  // opened, but it holds no stored results to compare with
        OUTCOME_SKIPPED,     // an entry with a taken extension that is no regular file: not touched
    };
    // What CompareResults returns.
    static constexpr int kResultsAgree = 0;
    static constexpr int kResultsDiffer = -1;
    // The file holds no stored results (or only empty ones): neither agreement nor a difference.
    static constexpr int kNothingCompared = 1;
    struct CFileOutcome
    {
        std::string m_sPath;
        OUTCOME m_Outcome = OUTCOME_NOT_OPENED;
        std::string m_sReportPath; // of a compared file
        std::string m_sReason;     // why a report was not written, or what a skipped entry is
    };

    CGeoTestProcedure() = default;
    virtual ~CGeoTestProcedure() = default;
    CGeoTestProcedure(const CGeoTestProcedure&) = delete;
    CGeoTestProcedure& operator=(const CGeoTestProcedure&) = delete;

    // Writes the comparison of the active document to the open report and closes it: kResultsAgree,
    // kResultsDiffer, or kNothingCompared when there were no stored results to compare with.
    virtual int CompareResults(CTestReport& report) = 0;
    // Appends the paths of the program's files whose version the test concerns.
    virtual void GetModuleFiles(std::vector<std::string>& list) = 0;
    // Re-analyses the file and saves it to its own path; true when it was saved.
    virtual bool ReanalyseAndSave(const std::string& path) = 0;
    // Opens the file so that CompareResults can compare its stored and new results; afterwards the
    // active document is the opened one, or null when it could not be opened.
    virtual void OpenForComparison(const std::string& path) = 0;
    virtual CModelDoc* GetActiveDocument() const { return m_pActiveDocument; }

    // Extensions without the dot.
    void SetDataFileExtension(const std::string& extension) { m_sDataFileExtension = extension; }
    void SetTestFileExtension(const std::string& extension) { m_sTestFileExtension = extension; }
    const std::string& GetDataFileExtension() const { return m_sDataFileExtension; }
    const std::string& GetTestFileExtension() const { return m_sTestFileExtension; }

    // The files a run over the folder takes, in order; empty (with the reason in error) when the
    // folder cannot be read.
    std::vector<std::string> GetTestFiles(const std::string& folder, std::string& error) const;
    // ReanalyseAndSave on every file of the folder. No report is written. Both runs give every entry
    // of the folder with a taken extension that is no regular file an OUTCOME_SKIPPED, in name order
    // among the files.
    std::vector<CFileOutcome> Update(const std::string& folder, std::string& error);
    // OpenForComparison on every file of the folder, then, when a document was opened,
    // CompareResults into the file's report: "<name>.html" in the report folder (the data file's
    // name with ".html" after its extension), which begins with "<html><body>" and the heading.
    std::vector<CFileOutcome> RunBatch(const std::string& folder, const std::string& reportFolder, std::string& error);

    // The heading each report starts with after "<html><body>".
    void SetReportHeading(const std::string& heading) { m_sReportHeading = heading; }

protected:
    void SetActiveDocument(CModelDoc* document) { m_pActiveDocument = document; }

private:
    // An entry of the folder with a taken extension; the run takes it only when it is a regular file.
    struct CFolderEntry
    {
        std::string m_sPath;
        std::string m_sSkipReason; // "" for a regular file
    };
    std::vector<CFolderEntry> GetEntries(const std::string& folder, std::string& error) const;

    std::string m_sDataFileExtension;
    std::string m_sTestFileExtension;
    std::string m_sReportHeading;
    CModelDoc* m_pActiveDocument = nullptr;
};

} // namespace Tarko
