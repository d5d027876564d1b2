// CPileAutomation: the document methods and the guards every method shares.
#include "app/automation/core/AutomationObject.h"

#include "app/document/PileDoc.h"

#include "engine/model/GroundwaterReferences.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/join.hpp>
#include <boost/algorithm/string/replace.hpp>
#include <boost/algorithm/string/split.hpp>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// The same file, or, when either is missing, the same absolute normal path. Letter case counts, as
// it does on this system's file systems.
bool SameFile(const std::string& a, const std::string& b)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists(a, error) && fs::exists(b, error)) {
        const bool same = fs::equivalent(a, b, error);
        if (!error)
            return same;
    }
    const fs::path left = fs::absolute(a, error).lexically_normal();
    const fs::path right = fs::absolute(b, error).lexically_normal();
    return left == right;
}

// The entries of a numbered message text as the checks window lists them, one per line, without
// their numbers; a headed text (the data check's) starts with a heading line, which is left out.
std::string EntryLines(const std::string& text, bool headed)
{
    std::vector<std::string> lines;
    boost::algorithm::split(lines, text, boost::is_any_of("\r\n"), boost::token_compress_on);
    std::string messages;
    for (std::size_t i = headed ? 1 : 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        const std::size_t number = line.find_first_not_of("0123456789");
        if (number != std::string_view::npos && number > 0 && line.substr(number, 2) == ". ")
            line.remove_prefix(number + 2);
        if (line.empty())
            continue;
        if (!messages.empty())
            messages += '\n';
        messages.append(line);
    }
    return messages;
}

// What a client calls to choose a soil profile's groundwater again, counted as the methods count:
// the stage from 0, the soil profile and the groundwater profile from 1, 0 for none.
std::string GroundwaterCalls(const CPileData& model, const Varnek::CUnknownGroundwater& reference)
{
    const std::string stage = std::to_string(reference.m_Stage);
    const std::string call = "SetProfileGroundwater(" + stage + ", " + std::to_string(reference.m_Profile + 1) + ", ";
    std::string text = Varnek::UnknownGroundwaterSubject(model, reference) + ": call ";
    if (reference.m_Count == 0)
        text += call + "0) for none";
    else
        text += call + "gw) with gw from 1 to " + std::to_string(reference.m_Count) + " for one of them, or 0 for none";
    // A number past the list names a profile again once the stage holds that many.
    if (const int gw = reference.m_Reference + 1; gw > 0)
        text += ", or add groundwater profiles to stage " + stage + " (AddGroundwaterProfile) until it holds " +
                std::to_string(gw);
    return text + ".";
}

// The details of a refused save or run in the client's terms: each soil profile whose groundwater
// reference names no groundwater profile of its stage is told with the calls that choose it again,
// in place of the windows' words.
std::string InClientTerms(const CPileData& model, std::string details)
{
    for (const Varnek::CUnknownGroundwater& unknown : Varnek::UnknownGroundwaterReferences(model))
        boost::algorithm::replace_all(details, Varnek::UnknownGroundwaterMessage(model, unknown),
                                      GroundwaterCalls(model, unknown));
    return details;
}

} // namespace

bool CPileAutomation::RequireDocument()
{
    m_sLastError.clear();
    if (m_pDocument)
        return true;
    m_sLastError = "no document is open";
    return false;
}

template <class Body>
short CPileAutomation::Guarded(Body&& body)
{
    ClearLastError();
    try {
        return body();
    } catch (const std::exception& error) {
        m_sLastError = error.what();
    } catch (...) {
        m_sLastError = "unknown exception";
    }
    return -1;
}

void CPileAutomation::Show()
{
    m_sLastError.clear();
    m_Host.ShowMainWindow();
}

short CPileAutomation::Open(std::string path)
{
    return Guarded([&]() -> short {
        if (m_pDocument && SameFile(path, m_sPath))
            return 0;
        std::error_code error;
        if (path.empty() || !std::filesystem::exists(path, error)) {
            m_sLastError = "file not found: " + path;
            return -1;
        }
        std::string refusal;
        CPileDoc* document = m_Host.OpenDocument(path, refusal);
        if (!document) {
            m_sLastError = "cannot open " + path;
            m_sLastErrorDetails = refusal;
            return -1;
        }
        CPileDoc* previous = std::exchange(m_pDocument, document);
        m_sPath = std::move(path);
        // What the opening changed in the model, each as the windows tell it.
        m_sLastErrorDetails = boost::algorithm::join(document->GetOpenNotices(), "\n");
        if (previous && previous != document)
            LetGo(*previous);
        return 0;
    });
}

short CPileAutomation::Analyse()
{
    return Guarded([&]() -> short {
        if (!RequireDocument())
            return -1;
        m_pDocument->GetUsageLog().LogFeatureUsage("Analyse::COM");
        if (m_pDocument->AnalyseForAutomation(m_pRunStop)) {
            // A run that succeeded with warnings says so: the data check's, which the windows show
            // before every run (a range of lengths analysed at its two ends), then the run's own
            // (results to check, a backup not written).
            std::vector<std::string> said;
            for (std::string lines : {EntryLines(m_pDocument->m_CheckResult.m_strWarnings, true),
                                      EntryLines(m_pDocument->GetRunResult().m_strWarnings, false)})
                if (!lines.empty())
                    said.push_back(std::move(lines));
            m_sLastErrorDetails = boost::algorithm::join(said, "\n");
            return 0;
        }
        if (m_pDocument->m_CheckResult.m_nErrors > 0) {
            m_sLastError = "the model has data-check errors";
            m_sLastErrorDetails =
                InClientTerms(m_pDocument->m_PileData, EntryLines(m_pDocument->m_CheckResult.m_strErrors, true));
        } else {
            // What the run said: its errors, among them every settlement analysis that failed or
            // whose increments did not converge, then its warnings.
            m_sLastError = "the analysis failed";
            const CAnalCheckResult& run = m_pDocument->GetRunResult();
            m_sLastErrorDetails =
                InClientTerms(m_pDocument->m_PileData, EntryLines(run.m_strErrors + run.m_strWarnings, false));
        }
        return -1;
    });
}

short CPileAutomation::DeleteResults()
{
    return Guarded([&]() -> short {
        if (!RequireDocument())
            return -1;
        if (m_pDocument->m_PileData.HasResults())
            ::DeleteResults(m_pDocument, false);
        return 0;
    });
}

short CPileAutomation::Save()
{
    return Guarded([&]() -> short {
        if (!RequireDocument())
            return -1;
        // A document imported from an earlier-product file is saved as the window saves it: as the
        // ".pls" file beside that file, which stays as it was; the document and the held path are
        // the new file from then on.
        if (m_pDocument->IsEarlierProductFile()) {
            if (m_pDocument->DoSave(m_pDocument->GetPathName())) {
                std::erase(m_ChangedDocuments, m_pDocument);
                m_sPath = m_pDocument->GetPathName();
                m_sLastErrorDetails = m_sPath;
                return 0;
            }
        } else if (m_pDocument->OnSaveDocument(m_sPath)) {
            std::erase(m_ChangedDocuments, m_pDocument);
            return 0;
        }
        m_sLastError = "cannot save " + m_sPath;
        m_sLastErrorDetails = InClientTerms(m_pDocument->m_PileData, m_pDocument->GetSaveRefusal());
        return -1;
    });
}

short CPileAutomation::SaveAs(std::string path)
{
    return Guarded([&]() -> short {
        if (!RequireDocument())
            return -1;
        if (m_pDocument->SaveAs(path)) {
            // From now on the document is the new file: Save, Close and Open act on it, as after
            // the window's Save As.
            std::erase(m_ChangedDocuments, m_pDocument);
            m_sPath = std::move(path);
            return 0;
        }
        m_sLastError = "cannot save " + path;
        m_sLastErrorDetails = InClientTerms(m_pDocument->m_PileData, m_pDocument->GetSaveRefusal());
        return -1;
    });
}

short CPileAutomation::Close()
{
    return Guarded([&]() -> short {
        if (!RequireDocument())
            return -1;
        CPileDoc* document = m_pDocument;
        // Let go first: a close that throws must not leave a pointer to a document that may be gone.
        m_pDocument = nullptr;
        std::erase(m_ChangedDocuments, document);
        m_Host.CloseDocument(*document);
        return 0;
    });
}

short CPileAutomation::New(std::string fileName)
{
    return Guarded([&]() -> short {
        CPileDoc* document = m_Host.NewDocument();
        if (!document) {
            m_sLastError = "no new document";
            return -1;
        }
        CPileDoc* previous = std::exchange(m_pDocument, document);
        if (fileName.find(".pls") == std::string::npos)
            fileName += ".pls";
        m_pDocument->m_PileData.GetTitles().SetFileName(fileName);
        m_sPath = std::move(fileName);
        if (previous && previous != document)
            LetGo(*previous);
        return 0;
    });
}

void CPileAutomation::LetGo(CPileDoc& document)
{
    const auto changed = std::find(m_ChangedDocuments.begin(), m_ChangedDocuments.end(), &document);
    const bool wasChanged = changed != m_ChangedDocuments.end();
    if (m_Host.LetGo(document, wasChanged) && wasChanged)
        m_ChangedDocuments.erase(changed);
}
