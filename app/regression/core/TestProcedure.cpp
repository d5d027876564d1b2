// CTestProcedure: opening files for the regression test, re-analysing and saving them, and the program's module files.
#include "app/regression/core/TestProcedure.h"

#include "app/document/ModuleVersions.h"
#include "app/document/PileDoc.h"

#include <cmath>
#include <utility>

namespace {

// Gives the application its usual TestMode back when an operation ends, however it ends.
class CTestModeScope
{
public:
    // The mode is set for the lifetime of the scope object, so the object must be declared before
    // the document is opened.
    CTestModeScope(CPileAppState& app, int testMode) : m_App(app) { m_App.TestMode = testMode; }
    // Restores the fixed value 1, not the earlier mode, so an inner scope would end the mode of an
    // outer one early.
    ~CTestModeScope() { m_App.TestMode = 1; }
    CTestModeScope(const CTestModeScope&) = delete;
    CTestModeScope& operator=(const CTestModeScope&) = delete;

private:
    CPileAppState& m_App;
};

} // namespace

CTestProcedure::CTestProcedure(CPileAppState& app, DocumentFactory makeDocument)
    : m_App(app), m_MakeDocument(std::move(makeDocument))
{
    SetDataFileExtension("pls");
    SetTestFileExtension("plt");
    SetReportHeading(kReportHeading);
}

CTestProcedure::~CTestProcedure() { CloseDocument(); }

void CTestProcedure::SetDocument(std::unique_ptr<CPileDoc> document)
{
    CloseDocument();
    m_pDoc = std::move(document);
    SetActiveDocument(m_pDoc.get());
}

void CTestProcedure::CloseDocument()
{
    // The document is told to close while it still exists; only then is it destroyed and the
    // active document cleared.
    if (m_pDoc)
        m_pDoc->OnCloseDocument();
    m_pDoc.reset();
    SetActiveDocument(nullptr);
}

bool CTestProcedure::OpenDocument(const std::string& path)
{
    CloseDocument();
    // Records of an earlier attempt on the same path go first, so what the getters return belongs
    // to the latest opening.
    m_OpenRefusals.erase(path);
    m_OpenNotices.erase(path);
    std::unique_ptr<CPileDoc> document = m_MakeDocument();
    // A document that fails to open never reaches m_pDoc, so its refusal is read and it is closed
    // here.
    if (!document->OnOpenDocument(path)) {
        m_OpenRefusals[path] = document->GetOpenRefusal();
        // Its working copy goes with it.
        document->OnCloseDocument();
        return false;
    }
    if (!document->GetOpenNotices().empty())
        m_OpenNotices[path] = document->GetOpenNotices();
    SetDocument(std::move(document));
    return true;
}

std::string CTestProcedure::GetOpenRefusal(const std::string& path) const
{
    const auto refusal = m_OpenRefusals.find(path);
    return refusal == m_OpenRefusals.end() ? std::string() : refusal->second;
}

std::vector<std::string> CTestProcedure::GetOpenNotices(const std::string& path) const
{
    const auto notices = m_OpenNotices.find(path);
    return notices == m_OpenNotices.end() ? std::vector<std::string>() : notices->second;
}

void CTestProcedure::OpenForComparison(const std::string& path)
{
    const CTestModeScope scope(m_App, 3);
    OpenDocument(path);
}

bool CTestProcedure::ReanalyseAndSave(const std::string& path)
{
    const CTestModeScope scope(m_App, 4);
    if (!OpenDocument(path))
        return false;
    // The order matters: a failed analysis skips the save, so the file keeps its stored results.
    if (!m_pDoc->AnalyseSilently() || !m_pDoc->OnSaveDocument(path))
        return false;
    CloseDocument();
    return true;
}

void CTestProcedure::GetModuleFiles(std::vector<std::string>& list)
{
    const std::vector<std::string> files = Davo::ModuleVersions::ProgramModuleFiles();
    list.insert(list.end(), files.begin(), files.end());
}

bool CTestProcedure::IsDifferent(double oldValue, double newValue, bool signedSum)
{
    // Infinity needs its own test: infinity against 5 would give infinity > infinity below, which
    // is false and would pass as equal.
    if (!std::isfinite(oldValue) || !std::isfinite(newValue))
        return !(oldValue == newValue || (std::isnan(oldValue) && std::isnan(newValue)));
    // 100 against 101 gives 1 > 1.005, no difference; 100 against 102 gives 2 > 1.01, a
    // difference. With signedSum, -100 against -100.5 differs, since 0.5 exceeds the negative
    // bound -1.0025.
    const double difference = std::abs(oldValue - newValue);
    const double sum = signedSum ? oldValue + newValue : std::abs(oldValue + newValue);
    return difference > 0.005 * sum && difference > 0.001;
}
