// CPileDoc: the write and read loops over the data file's modules.
#include "app/document/PileDoc.h"

#include "app/document/PileDataModules.h"

#include "engine/design/CodeSettings.h"
#include "engine/design/EC7.h"
#include "engine/design/IS_2911.h"

#include "framework/DataItemHelper.h"
#include "framework/ProgTitles.h"

#include <algorithm>
#include <exception>
#include <string>

using Tarko::FileIO::CDataFile;

namespace {

constexpr int kHistoryActionOpened = 1;
constexpr const char* kOpenRecordText = "Open";
constexpr const char* kNewRecordText = "New";
constexpr const char* kUnrecognisedModule = "Error reading data - Unrecognised module";
constexpr const char* kModuleEnd = "Error reading data - Module end";

// The number of the file's last line: where reading stopped when the file is cut short.
std::size_t LastLine(const std::string& bytes)
{
    const auto ends = static_cast<std::size_t>(std::ranges::count(bytes, '\n'));
    return bytes.empty() || bytes.back() == '\n' ? ends : ends + 1;
}

// Whether the bytes end as a whole file does: with a module's end.
bool EndsWithModuleEnd(const std::string& bytes)
{
    Tarko::FileIO::CFile mark;
    Tarko::FileIO::WriteScopeEnd(&mark, Tarko::FileIO::SCOPE_MODULE);
    return bytes.ends_with(mark.Bytes());
}

// The refusal of a positional file whose module's end cannot be found.
std::string ModuleEndRefusal(const std::string& bytes, const std::string& shownPath, const std::string& module)
{
    const std::string file = shownPath.empty() ? std::string("the file") : shownPath;
    const std::string fault = EndsWithModuleEnd(bytes) ? "the end of " + module + " is not where its header puts it"
                                                       : "the file ends inside " + module + " at line " +
                                                             std::to_string(LastLine(bytes)) + ", cut short";
    return std::string(kModuleEnd) + "\n\n" + file + ": " + fault + ". Nothing of it was opened.";
}

// How a refusal names a module: by its description, else by its key.
std::string ModuleName(const Tarko::Data::CKeyParam& header)
{
    return header.m_Description.empty() ? "module " + std::to_string(header.m_Key)
                                        : "module \"" + header.m_Description + "\"";
}

} // namespace

bool CPileDoc::UsesLegacyModuleKeys(const std::string& fileVersion)
{
    std::vector<int> numbers = Tarko::Data::CProgTitles::ParseVersion(fileVersion);
    numbers.resize(2, 0);
    return numbers[0] <= 19 && numbers[1] <= 8;
}

bool CPileDoc::WriteModules(CDataFile& file)
{
    Tarko::Data::CHistory& history = m_PileData.GetHistory();
    if (history.NumRecord() > 0)
        history.SetRecord(history.NumRecord() - 1, history.UpdateSession(kHistoryActionOpened, ""));
    PileDataHelpers registry(history, m_PileData.GetUnits(), m_PileData, m_PileData.GetProgTitles().ProgramVersion(),
                             m_Prompt);
    for (const auto& element : registry.GetElements()) {
        if (element->WriteData(file) == 0)
            return false;
    }
    return true;
}

bool CPileDoc::ReadModules(const CDataFile& file, const std::string& shownPath)
{
    m_sOpenRefusal.clear();
    m_bLegacyKeys = UsesLegacyModuleKeys(m_PileData.GetProgTitles().FileVersion());
    m_bHistoryModuleRead = false;
    bool result = true;
    if (file.IsJson()) {
        // Every array member of the root is a module named by its description; members of other
        // kinds and names no element knows (the model header among them) are passed over.
        Tarko::Data::CHistory scratch;
        const PileDataHelpers registry(scratch, m_PileData.GetUnits(), m_PileData, ProgramVersionText(), m_Prompt);
        const rapidjson::Value& root = file.GetCurrentRJObject();
        if (root.IsObject()) {
            for (const auto& member : root.GetObject()) {
                if (!file.SetCurrentRJArray(member.value))
                    continue;
                const Tarko::Data::CKeyParam header =
                    registry.KeyFromName(std::string(member.name.GetString(), member.name.GetStringLength()));
                if (header.m_Key != 0)
                    ReadModule(file, header.m_Key, static_cast<int>(member.value.Size()), header.m_Version.m_Major);
                file.FinishCurrentArray(true);
            }
        }
    } else {
        Tarko::Data::CKeyParam header = Tarko::Data::KeyInfo(0);
        while (true) {
            try {
                if (!file.ReadHeader(header, false))
                    break;
            } catch (const std::exception&) {
                result = false;
                // A file cut short inside a module's header: no module of it can be trusted.
                if (!EndsWithModuleEnd(file.Bytes())) {
                    m_sOpenRefusal = ModuleEndRefusal(file.Bytes(), shownPath, "a module");
                    break;
                }
                // A header that cannot be read names no module this program knows.
                m_Prompt.Message(kUnrecognisedModule);
                break;
            }
            const int key = m_bLegacyKeys ? MapLegacyModuleKey(header.m_Key) : header.m_Key;
            m_bModuleEndMissing = false;
            if (ReadModule(file, key, header.m_Count, header.m_Version.m_Major) == 0) {
                result = false;
                // Without the module's end the modules after it cannot be found: a model of the
                // modules before it would pass for the whole file, and a save would drop the rest.
                if (m_bModuleEndMissing)
                    m_sOpenRefusal = ModuleEndRefusal(file.Bytes(), shownPath, ModuleName(header));
                break;
            }
        }
    }

    if (m_bHistoryModuleRead) {
        m_History.SetRecord(m_History.NumRecord(), m_History.UpdateSession(kHistoryActionOpened, kOpenRecordText));
    } else {
        m_History.OpenSession();
        m_History.SetRecord(0, m_History.UpdateSession(kHistoryActionOpened, kNewRecordText));
    }

    GiveDesignCodeUnits();
    return result;
}

void CPileDoc::GiveDesignCodeUnits()
{
    // CEC7_UK keeps its own unit set: the virtual SetUnit reaches it through CEC7.
    CGeoPileCode* code = m_PileData.m_AnalysisOptions.m_pDesignCode.get();
    if (auto* ec7 = Varnek::CodeToEdit<CEC7>(code))
        ec7->SetUnit(&m_Units);
    else if (auto* is2911 = Varnek::CodeToEdit<CIS_2911>(code))
        is2911->SetUnit(&m_Units);
}

int CPileDoc::ReadModule(const CDataFile& file, int key, int count, int version)
{
    int result = 0;
    if (key == Davo::ModuleKey::kSchema) {
        // The schema describes the modules for the file's reader; nothing of it is kept.
        const Tarko::CQvDocArgs fresh;
        DataHelperJsonSchema schema(fresh, 2, 0);
        result = schema.ReadData(file, count, version);
    } else if (std::unique_ptr<PileDataElement> element =
                   MakeModuleElement(key, m_PileData, m_PileData.GetHistory(), m_Prompt)) {
        if (key == Davo::ModuleKey::kHistory)
            m_bHistoryModuleRead = true;
        const std::size_t stagesBefore = m_PileData.m_Stages.size();
        result = element->ReadData(file, count, version);
        // Every model holds a first stage from the start; a file's stages replace it. A module that
        // brings no stage leaves it, so that the model never has none.
        if (key == Davo::ModuleKey::kStages && result != 0 && m_PileData.m_Stages.size() > stagesBefore &&
            stagesBefore > 0)
            m_PileData.m_Stages.erase(m_PileData.m_Stages.begin());
    } else {
        m_Prompt.Message(kUnrecognisedModule);
    }
    // A module whose end cannot be found is reported by the read loop, which knows its header.
    if (result == 0 && !file.ReadToEnd(Tarko::FileIO::SCOPE_MODULE))
        m_bModuleEndMissing = true;
    return result;
}
