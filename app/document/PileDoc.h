// CPileDoc: the document of one pile model without its windows: the model, what belongs to its file, and the edit services.
#pragma once

#include "app/document/DocumentObserver.h"
#include "app/document/LoggingUserPrompt.h"
#include "app/document/PileAppState.h"
#include "app/document/PrintSectionFlags.h"
#include "app/document/SaveFileChooser.h"
#include "app/document/UsageLog.h"
#include "app/document/WorkingFolder.h"

#include "engine/model/AkBkCurve.h"
#include "engine/model/AnalCheckResult.h"
#include "engine/model/EngineInterfaces.h"
#include "engine/model/PileData.h"

#include "framework/DataFile.h"
#include "framework/DataItemHelper.h"
#include "framework/History.h"
#include "framework/ModelDoc.h"
#include "framework/Unit.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CSolver;
class IRunAnalyses;

// The document owns its model for its whole life and keeps beside it what belongs to the open file
// rather than to the model. Every edit made in a window follows one protocol: DeleteResults with
// the ask flag (abandon the edit on false), change the model through the engine, SetModifiedFlag,
// then UpdateAllViewsAndPanes with the hint of the data changed.
//
// The document reads the application's state, asks its questions through the prompt and records
// feature usage in the usage log it is given; none of them is owned, and each outlives the document.
class CPileDoc : public Tarko::CModelDoc
{
public:
    // The question asked before an edit deletes results.
    static constexpr const char* kDeleteResultsQuestion =
        "This change will invalidate your results and they will be deleted.";
    // The fixed settlement series before the one per displacement radius.
    static constexpr int kFixedSeries = 5;

    // An empty model (one stage "Initial Stage", no results); its messages go to the prompt.
    CPileDoc(const CPileAppState& app, IUserPrompt& prompt, IUsageLog& usageLog);
    ~CPileDoc() override = default;

    Tarko::CModelData& ModelData() override { return m_PileData; }

    // A new model: logs "file::new", takes the application's units into the document and the
    // model, opens the document history with record 0 "New", and names the working copy and the
    // backup after the title ("Untitled" when the shell gave none).
    bool OnNewDocument() override;
    // Removes the backup, then the working copy, then their folder when it is empty; errors are
    // ignored (a file already gone is no fault).
    void OnCloseDocument() override;

    // Factor of the document's unit set: Conversion(length) squared over Conversion(stress).
    double GetModulusGradientFactor() const;

    // The working copy and backup of a path or title, in the document's working folder (see
    // CWorkingFolder; the first call for a text takes and locks the folder). "" when no working
    // folder can be made.
    std::string WorkingCopyPath(const std::string& path);
    std::string BackupPath(const std::string& path);

    // The number of records the explorer shows for a module (EModuleID), counted in the given stage
    // for the modules of a stage (0 for a stage the model does not hold); 0 for modules without a
    // count, the API tip-load curves (27) included.
    int GetNumModuleItems(int module, int stage) const;

    // After a file is read and after each run, for every stage: the settlement series (5 fixed, then
    // one per displacement radius; entries added are hidden, series 1 is shown) and their names, and
    // at least radii + 4 item colours (colours already set are kept). While a ".dvk" file just read
    // waits for its conversion, the first stage processed converts it first (see OnOpenDocument).
    void ProcessStageData(int stage);
    // The settlement series' names: the five fixed ones, then "Soil Disp @ radii <r> <unit>" for each
    // radius in the document's length unit.
    void NameSettlementSeries();

    // Observers, refreshed by UpdateAllViewsAndPanes in the order of their kinds. Not owned; an
    // observer removes itself before it is destroyed.
    void AddObserver(IDocumentObserver::KIND kind, IDocumentObserver* observer);
    void RemoveObserver(const IDocumentObserver* observer);
    // The observers of one kind, in the order they were added.
    std::vector<IDocumentObserver*> GetObservers(IDocumentObserver::KIND kind) const;

    // ---- The modules of the data file (after its header) ----

    // Writes every module of the model in write order; the model's history first renews its last
    // record. False at the first module that fails (its message shown).
    bool WriteModules(Tarko::FileIO::CDataFile& file);
    // Reads every module after the header: a positional file stops at the first module that fails,
    // a keyed file reads every module it can (true). Then the document history gets its "Open"
    // record (after the file's history) or, for a file without one, a new session's "New" record,
    // and the design-code object takes the document's units.
    // A positional file opens whole or not at all: a module that cannot be read or is unknown, a
    // module whose end cannot be found, a module whose records do not end at its end (its header
    // counting fewer or more), a number of the model's input that is not finite, a file of no
    // modules, a file of a version that lists its modules without that list (or with the list of
    // another version), and modules that differ from the list the file begins with (a file cut
    // between two modules) each give a refusal naming the file (shownPath), the module and the
    // line in GetOpenRefusal, unshown, and the result false.
    // Modules of earlier files this version no longer uses are passed over.
    bool ReadModules(const Tarko::FileIO::CDataFile& file, const std::string& shownPath = "");
    // The model's design-code object given the document's units, in which its report shows values;
    // done for a new document and after reading one.
    void GiveDesignCodeUnits();
    // Reads one module of the key; nonzero on success. A failed or unknown module is skipped to its
    // end; for the read loop, which refuses the file, m_bModuleUnknown says the key is unknown,
    // m_FailedAt where a positional read stopped, and m_bModuleEndMissing that the end cannot be found.
    int ReadModule(const Tarko::FileIO::CDataFile& file, int key, int count, int version);
    // Whether a file of this file version numbers its modules the earlier way (major at most 19 and
    // minor at most 8, each on its own).
    static bool UsesLegacyModuleKeys(const std::string& fileVersion);

    // ---- Analysis runs without a window (PileDocAnalyse.cpp) ----

    // Makes the analyses a run calls on its solver; the engine's unless a test stands in for them.
    using RunAnalysesFactory = std::function<std::unique_ptr<IRunAnalyses>(CSolver& solver)>;

    // The automation server's Analyse. Checks the data with a silent solver of its own and keeps
    // the check result; false on data-check errors, with the old results deleted (DeleteResults, no
    // question) and nothing else done. Otherwise removes the
    // old results, writes the backup, runs every stage with the capacity solver silent and the
    // settlement analysis asking the non-blocking prompt, refreshes the observers with
    // HINT_ANALYSIS_FINISHED and marks the document modified. True when the run completed, its last
    // capacity result has no error and every settlement analysis completed with every stored
    // increment converged (the run result's errors say which did not). An analysis that throws
    // ends the run: the stages as entered come back, no result stays, and the answer is false; so
    // does the stop source (the client's end watched, or null for none) asking the run to stop.
    bool AnalyseForAutomation(IRunStop* stop = nullptr);
    // The regression test's run: the data check as above, every result emptied (also when the check
    // finds errors: then false, nothing else changed), and the stages run with both analyses silent; no key, no backup, no
    // refresh, and the modified mark as it was. True when the run completed (not when an analysis
    // threw), whatever its errors and warnings.
    bool AnalyseSilently();
    // Keeps the stored results as the comparison results, then AnalyseSilently (its outcome is in
    // GetRunResult).
    void KeepResultsAndReanalyse();
    // The run result of the last run: its capacity warnings and errors, one error per failed
    // settlement analysis, per stage whose settlement increments did not converge and per kept
    // incompatible friction, or the error that stopped it; empty after a run stopped by the data check.
    const CAnalCheckResult& GetRunResult() const { return m_RunResult; }
    // A null factory restores the engine's analyses.
    void SetRunAnalysesFactory(RunAnalysesFactory factory) { m_RunAnalysesFactory = std::move(factory); }

    // ---- The interactive run ----
    // The analysis-checks window runs the document's analyses (a test's stand-ins included) on
    // the solver of its own check.
    friend class CPreAnalysisDlg;

    // ---- Opening, import and saving (PileDocOpen.cpp, PileDocSave.cpp) ----
    // In an automation server and in TestMode 3 or 4 nothing of these blocks: their messages go to a
    // prompt that only logs them, and the question on a file of a later version counts as Yes.

    // Opens a data file (".pls", ".plt" and ".dvk" text, ".json" keyed; the extension compared
    // without letter case) through its working copy: the file is copied into the working folder
    // taken for its path, a text file of a version before 19.6 is repaired there (never at its own
    // path), the header and modules are read from the copy, the model is processed after loading and
    // stored results of another program version are deleted (not in TestMode 3 or 4). On success the
    // document takes the path and its file name as title, unmodified unless results were deleted or
    // a ".dvk" file is to be converted. The document shows its values in the units the file stores
    // (TakeModelUnits). ProcessStageData runs for every stage whatever the outcome.
    // False when the file cannot be copied or read as a data file, or the user declines a file of a
    // later version. A file whose modules cannot all be found is refused, never opened in part, and so
    // is a model whose soil profile names a groundwater profile its stage does not hold (naming the
    // stage's record, the profile's element, the reference and how many the stage holds).
    bool OnOpenDocument(const std::string& path);
    // Why the last OnOpenDocument failed: the message shown, which names the file and the fault
    // ("" after an open that succeeded, or one the user declined).
    const std::string& GetOpenRefusal() const { return m_sOpenRefusal; }
    // What the last OnOpenDocument that succeeded changed in the model it read, or did with it, each
    // as the windows tell it, in order: the import of an earlier product's file, the results of an
    // earlier version deleted, and the post-load processing's changes (undefined material
    // references reset to Air/Void, IS 2911 methods under another code set to user values of 0,
    // thermal load rows removed, the internal negative skin friction handled anew, an unsupported
    // datum changed). Kept whoever opened the file: the windows show each, automation's Open answers
    // them and the regression test logs them. Empty when the file opened as written.
    const std::vector<std::string>& GetOpenNotices() const { return m_OpenNotices; }
    // A document has one unit set: its display units (m_Units, which the windows, the report and the
    // design code show values in) become the model's (which a file stores and the Units pane
    // chooses). After opening and after every choice in the Units pane, whose refresh (HINT_UNITS)
    // then shows every window again.
    // The settlement series' names, whose radii are in the length unit, are made again.
    void TakeModelUnits();
    // Writes the model to a path. The backup path is written directly; any other path through its
    // working copy, which then replaces the file at the path (through a temporary file in its folder,
    // keeping its permission bits; a link keeps pointing at it). False, with the message shown, when
    // the file or its folder is not writable, something other than a regular file stands at the path
    // (a device, a FIFO, a socket), the copy cannot be written or does not reach the path.
    // On success with the save-updates-titles flag set the document is unmodified; saved under a new
    // path it takes that path, its title and working folder, and its old working copy and backup go.
    bool OnSaveDocument(const std::string& path);
    // Why the last OnSaveDocument or DoSave failed: the messages it showed, one a line, or that the
    // ".pls" file of an imported document exists and was not replaced ("" after a save that
    // succeeded).
    const std::string& GetSaveRefusal() const { return m_sSaveRefusal; }
    // The save step of File Save and Save As: without a path the name is asked for through the
    // chooser; replace: the document takes the path saved to. A document opened from a ".dvk" file
    // is never written back there: it is saved as the ".pls" file of the same folder and title
    // (asking before replacing one), and keeps its ".dvk" path when that save does not happen. After
    // a save the observers get the general hint.
    bool DoSave(const std::optional<std::string>& path, bool replace = true);
    // Whether the document's path is that of an earlier-product file (it ends in "dvk", letter case
    // ignored), which DoSave never writes.
    bool IsEarlierProductFile() const;
    // Where DoSave asks for a file name; not owned. Null (the default): every request is cancelled.
    void SetSaveFileChooser(ISaveFileChooser* chooser);

    // ---- Save As and Send To (PileDocSaveAs.cpp) ----

    // Starts a program from an argument vector; false with the reason when it cannot.
    using ProgramStarter = std::function<bool(const std::vector<std::string>& arguments, std::string& error)>;
    // Save As: the name is asked for through the chooser, starting from the title (in the folder of
    // the document's file when it has one), with the title's extension as default and the filter
    // entry of that form first; a name without an extension gets the default (".pls" for a title
    // without one). Only a successful write renames the document and the model's titles and
    // refreshes the observers with the general hint; an exception from the write shows "File Save
    // Error!". True when the model was written.
    bool OnFileSaveAs();
    // The step of Save As once the name is known, which the automation's SaveAs takes too: the model
    // is written to the path and, only when that succeeded, the document becomes that file (its
    // path, title, the model's titles, working copy and backup) and the observers get the general
    // hint. True when the model was written; an exception of the write passes on.
    bool SaveAs(const std::string& path);
    // Send To: a modified document asks "Save file before sending?" (OK saves as File Save does,
    // Cancel ends the command), then the mail program gets the document's file attached. A
    // document never saved, or a save that failed, sends nothing; a mail program that cannot be
    // started is reported. True when the mail program was started.
    bool OnFileSendTo(const ProgramStarter& startProgram);

    const CPileAppState& GetAppState() const { return m_App; }
    IUserPrompt& GetUserPrompt() const { return m_Prompt; }
    IUsageLog& GetUsageLog() const { return m_UsageLog; }

    // ---- Members, in the document's order ----

    CPileData m_PileData;
    Tarko::Data::CUnit m_Units;      // display units of this document
    Tarko::Data::CHistory m_History; // one record per opening of this document
    CAnalCheckResult m_CheckResult;  // of the last data check
    std::vector<bool> m_SettlementSeriesVisible;
    std::vector<std::string> m_SettlementSeriesNames;
    bool m_bSaveUpdatesTitles = true; // a save renews the titles and clears the modified flag
    // A save writes the folder of the file into its titles; files the project ships (the examples)
    // carry none of the machine that wrote them. Opening takes the folder from where the file lies.
    bool m_bSaveStoresFolder = true;
    CPrintSectionFlags PrintSectionFlags;
    bool m_bLegacyKeys = false; // the file being read uses the earlier module keys
    std::string m_sWorkingCopyPath;
    std::string m_sBackupPath;
    // Initial selections of the result selection bar.
    int m_iBarSoilProfile = 0;
    int m_iBarCrossSection = 0;
    int m_iBarLength = 0;
    int m_iBarIncrement = 0;
    int m_iBarSubStageResult = 0;
    CAkBkCurve m_AkBkGraphCurve{true, ""}; // shown and edited by the Ak/Bk graph view
    bool m_bImportPending = false;         // the file read is an earlier-product file to convert

protected:
    // The regression test's comparison step, run by opening in TestMode 3 when the file holds results:
    // KeepResultsAndReanalyse. Virtual so that tests of opening can count it instead.
    virtual void OnOpenedForComparison();
    // Whether an existing file may be written, and whether files can be made in a folder (the support
    // library's checks). Virtual so that tests run by root, who may write anything, can refuse.
    virtual bool IsWritableFile(const std::string& path) const;
    virtual bool IsWritableFolder(const std::string& folder) const;

private:
    // The prompt of opening and saving: the document's, or in an automation server and in the
    // regression test's modes the logging one.
    IUserPrompt& FilePrompt();
    // ReadModules of a positional file, and of a keyed one; false with m_sOpenRefusal set when the
    // file is refused.
    bool ReadPositionalModules(const Tarko::FileIO::CDataFile& file, const std::string& shownPath);
    bool ReadKeyedModules(const Tarko::FileIO::CDataFile& file, const std::string& shownPath);
    // Opening's steps up to the model's titles; OnOpenDocument then processes every stage.
    bool ReadDataFile(const std::string& path);
    // The conversion of a file of the earlier product, for the first stage processed after it was read.
    void ConvertImportedData(int stage);
    // MFC's save step: the name asked for when none is given, the write, and the path taken.
    bool SaveUnderName(const std::optional<std::string>& path, bool replace);
    // The document's path, title and model titles for a file it was read from or saved to.
    void TakeFileName(const std::string& path);

    CLoggingUserPrompt m_ServerPrompt;
    ISaveFileChooser* m_pSaveFileChooser = nullptr;

    const CPileAppState& m_App;
    IUserPrompt& m_Prompt;
    IUsageLog& m_UsageLog;
    Davo::CWorkingFolder m_WorkingFolder;
    std::vector<std::pair<IDocumentObserver::KIND, IDocumentObserver*>> m_Observers;
    bool m_bHistoryModuleRead = false; // the file being read holds a history module
    bool m_bModuleEndMissing = false;  // the module just read has no end where its header puts it
    bool m_bModuleUnknown = false;     // the module just read has a key no element reads
    std::size_t m_FailedAt = 0;        // where the read of the module that failed stopped (byte offset)
    std::string m_sModuleFault;        // what stopped the read of the module that failed (keyed files)
    // The modules the file's list names, when it lists the modules written after it.
    std::optional<std::vector<DataHelperJsonSchema::Entry>> m_SchemaList;
    std::string m_sOpenRefusal;
    std::vector<std::string> m_OpenNotices;
    std::string m_sSaveRefusal;

    // Analysis runs without a window.
    std::unique_ptr<IRunAnalyses> MakeRunAnalyses(CSolver& solver) const;
    CAnalCheckResult m_RunResult;
    RunAnalysesFactory m_RunAnalysesFactory;
};

// The delete-results step of every edit. With no document given the active one is taken
// (GetActivePileDoc); with none either, the result is true. A model without results: true,
// nothing else. Otherwise, when asked, the prompt's question (default Cancel): Cancel gives false and changes nothing; then
// every stage result goes, every stage gets an empty cyclic-stage record, the series become two
// shown "Limiting shaft skin friction", the observers get HINT_RESULTS_DELETED and the document
// is marked modified; true.
bool DeleteResults(CPileDoc* document, bool ask);
// DeleteResults for the engine's property sheets, which know documents only by their base; false
// when the document is not a pile document.
bool DeleteResultsCallback(Tarko::CModelDoc* document, int ask);
// Refreshes the observers of a document with a hint: the views but the sender, the explorer, the
// frames (their titles first when the hint is 0, then their panes, the sender included). Nothing
// without a document.
void UpdateAllViewsAndPanes(CPileDoc* document, const IDocumentObserver* sender, long hint);
// The one edit step of every table, editor, dialog and pane after it changed the model: the
// document is marked modified, then, when a hint is given, the observers are refreshed with it
// through UpdateAllViewsAndPanes (the sender, when given, is skipped among the views). Nothing
// without a document.
void CommitModelChange(CPileDoc* document, const IDocumentObserver* sender, std::optional<long> hint);
