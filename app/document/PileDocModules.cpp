// CPileDoc: the write and read loops over the data file's modules.
#include "app/document/PileDoc.h"

#include "app/document/PileDataModules.h"
#include "app/document/PileDocOpenSave.h"

#include "engine/design/CodeSettings.h"
#include "engine/design/EC7.h"
#include "engine/design/IS_2911.h"

#include "framework/DataItemHelper.h"
#include "framework/FiniteNumbersOnly.h"
#include "framework/JsonNames.h"
#include "framework/ModelFileForms.h"
#include "framework/NumberText.h"
#include "framework/ProgTitles.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <optional>
#include <ranges>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using Tarko::FileIO::CDataFile;

namespace {

constexpr const char* kOpenRecordText = "Open";
constexpr const char* kUnrecognisedModule = "Error reading data - Unrecognised module";
constexpr const char* kModuleEnd = "Error reading data - Module end";
constexpr const char* kReadError = "Error reading data - ";
constexpr const char* kModuleMissing = "Error reading data - Missing module";
constexpr const char* kNoModules = "Error reading data - No modules";
constexpr const char* kRepeatedModule = "Error reading data - Repeated module";

// Modules of earlier files whose content this version no longer uses: passed over whole, so that the
// files holding them still open.
constexpr int kRetiredModuleKeys[] = {602008, 602009, 602010, 602012, 602017, 602019, 602020, 602042, 602044};

// Modules of earlier files that this version reads but never writes: the keyed form has always
// passed them over, and still does.
constexpr int kReadOnlyModuleKeys[] = {Davo::ModuleKey::kVersion, Davo::ModuleKey::kGeneralData,
                                       Davo::ModuleKey::kAPITipLoadCurves};

// The first program version whose files begin with the list of the modules written after it, in
// the list's version DataHelperJsonSchema::kListsWrittenModules; earlier files may have no list.
constexpr const char* kFirstVersionListingModules = "20.0";

// The number of the line that holds the byte before offset: the last line a read consumed.
std::size_t LineBefore(std::string_view bytes, std::size_t offset)
{
    offset = std::min(offset, bytes.size());
    const std::string_view read(bytes.data(), offset);
    const auto ends = static_cast<std::size_t>(std::ranges::count(read, '\n'));
    return read.empty() || read.back() == '\n' ? std::max<std::size_t>(ends, 1) : ends + 1;
}

// The number of the file's last line: where reading stopped when the file is cut short.
std::size_t LastLine(std::string_view bytes) { return LineBefore(bytes, bytes.size()); }

// The mark that ends a module.
std::string ModuleEndMark()
{
    Tarko::FileIO::CFile mark;
    Tarko::FileIO::WriteScopeEnd(&mark, Tarko::FileIO::SCOPE_MODULE);
    return std::string(mark.Bytes());
}

// Whether the bytes end as a whole file does: with a module's end.
bool EndsWithModuleEnd(std::string_view bytes) { return bytes.ends_with(ModuleEndMark()); }

// The refusal of a positional file: the text shown for the fault, then the file and what is wrong.
std::string PositionalRefusal(const std::string& text, const std::string& shownPath, const std::string& fault)
{
    const std::string file = shownPath.empty() ? std::string("the file") : shownPath;
    return text + "\n\n" + file + ": " + fault + ". Nothing of it was opened.";
}

// The refusal of a positional file whose module's end cannot be found.
std::string ModuleEndRefusal(std::string_view bytes, const std::string& shownPath, const std::string& module)
{
    const std::string fault = EndsWithModuleEnd(bytes) ? "the end of " + module + " is not where its header puts it"
                                                       : "the file ends inside " + module + " at line " +
                                                             std::to_string(LastLine(bytes)) + ", cut short";
    return PositionalRefusal(kModuleEnd, shownPath, fault);
}

// How a refusal names a module: by its description, else by its key.
std::string ModuleName(int key, const std::string& description)
{
    return description.empty() ? "module " + std::to_string(key) : "module \"" + description + "\"";
}
std::string ModuleName(const Tarko::Data::CKeyParam& header) { return ModuleName(header.m_Key, header.m_Description); }

// A module read, and where its header stands: " at line 7" in a positional file, nothing in a keyed
// one, whose modules are members named by their descriptions.
using ModuleAt = std::pair<Tarko::Data::CKeyParam, std::string>;

// Where a positional module's header stands.
std::string AtLine(std::size_t line) { return " at line " + std::to_string(line); }

// "1 record", "3 records".
std::string Records(int count) { return std::to_string(count) + (count == 1 ? " record" : " records"); }

// "line 7 stands", "lines 7 to 9 stand".
std::string Lines(std::size_t from, std::size_t to)
{
    return from == to ? "line " + std::to_string(from) + " stands"
                      : "lines " + std::to_string(from) + " to " + std::to_string(to) + " stand";
}

// What stopped the read of a module at offset: a number that is not finite, where only the
// results may hold one, or else a field that cannot be read there.
std::string UnreadFault(std::string_view bytes, std::size_t offset, const std::string& module)
{
    const std::size_t line = LineBefore(bytes, offset);
    std::string_view text = bytes.substr(0, std::min(offset, bytes.size()));
    if (text.ends_with('\n'))
        text.remove_suffix(1);
    text.remove_prefix(text.find_last_of('\n') == std::string_view::npos ? 0 : text.find_last_of('\n') + 1);
    // Word by word (std::views::split over a string_view does not compile with clang 14's view of
    // the standard library).
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view number = text.substr(start, end - start);
        if (const auto value = Tarko::FileIO::ParseDouble(number); value && !std::isfinite(*value))
            return module + " holds the number \"" + std::string(number) + "\" at line " + std::to_string(line) +
                   ": a number of a model's input must be finite";
        start = end + 1;
    }
    return module + " cannot be read at line " + std::to_string(line);
}

// The refusal of a file whose modules differ from the list it begins with (empty when they agree):
// a module missing (the file cut between two modules, or one taken out) or one the list does not
// name there. fileEnd says where the file ends, after a module the list names is found missing.
std::string ListRefusal(const std::vector<DataHelperJsonSchema::Entry>& listed, const std::vector<ModuleAt>& read,
                        const std::string& fileEnd, const std::string& shownPath)
{
    for (std::size_t i = 0; i < std::max(listed.size(), read.size()); ++i) {
        if (i >= read.size())
            return PositionalRefusal(kModuleMissing, shownPath,
                                     ModuleName(listed[i].m_Key, listed[i].m_Description) +
                                         ", which the list of modules at the file's start names, is missing" + fileEnd);
        const auto& [header, where] = read[i];
        if (i >= listed.size() || listed[i].m_Key != header.m_Key)
            return PositionalRefusal(kModuleMissing, shownPath,
                                     ModuleName(header) + where +
                                         (i >= listed.size()
                                              ? " is not in the list of modules at the file's start"
                                              : " stands where the list of modules at the file's start names " +
                                                    ModuleName(listed[i].m_Key, listed[i].m_Description)));
    }
    return {};
}

// The refusal of a file of a version that lists its modules whose first module is not that list,
// or is the list of another version (empty when the list is there): without it a file cut between
// two modules would pass for a whole one. A file of a later version may hold a list of a later
// version. first is the file's first module with where its header stands.
std::string MissingListRefusal(const Tarko::Data::CProgTitles& titles, const ModuleAt& first,
                               const std::string& shownPath)
{
    const std::string& fileVersion = titles.ProgramVersion();
    const auto& [header, where] = first;
    const std::string version = std::to_string(DataHelperJsonSchema::kListsWrittenModules);
    if (header.m_Key != DataHelperJsonSchema::kKey)
        return PositionalRefusal(kModuleMissing, shownPath,
                                 "the file begins with " + ModuleName(header) + where +
                                     ", not with the list of its modules (" +
                                     ModuleName(DataHelperJsonSchema::kKey, DataHelperJsonSchema::kDescription) +
                                     ", version " + version + ") that files of version " + fileVersion + " begin with");
    const bool later = titles.CompareVersion(kFirstVersionListingModules) > 0;
    if (later ? header.m_Version.m_Major < DataHelperJsonSchema::kListsWrittenModules
              : header.m_Version.m_Major != DataHelperJsonSchema::kListsWrittenModules)
        return PositionalRefusal(kReadError + std::string(DataHelperJsonSchema::kDescription), shownPath,
                                 "the list of the file's modules, " + ModuleName(header) + where + ", is of version " +
                                     std::to_string(header.m_Version.m_Major) + ", where files of version " +
                                     fileVersion + " list their modules in version " + version);
    return {};
}

// The refusal of a file whose modules, each read whole, are not the whole file (empty when they
// are): no module at all, no list at the start of a file whose version writes one, or modules other
// than the list names. first and read: the modules as the file holds them (read without the list);
// listed: the list, when it names the modules written; lastLine: the file's last line (positional).
std::string ModulesRefusal(const Tarko::Data::CProgTitles& titles, bool imported, const std::optional<ModuleAt>& first,
                           const std::vector<ModuleAt>& read,
                           const std::optional<std::vector<DataHelperJsonSchema::Entry>>& listed,
                           std::optional<std::size_t> lastLine, const std::string& shownPath)
{
    // A file of nothing but its header is no model: a whole file holds at least its units.
    if (read.empty() && !listed)
        return PositionalRefusal(
            kNoModules, shownPath,
            "the file holds no module after its header" +
                (lastLine ? " (it ends at line " + std::to_string(*lastLine) + ")" : std::string()));
    // The earlier product's files never held the list, whatever the version their header names.
    if (first && !imported && titles.CompareVersion(kFirstVersionListingModules) >= 0) {
        if (std::string refusal = MissingListRefusal(titles, *first, shownPath); !refusal.empty())
            return refusal;
    }
    if (listed)
        return ListRefusal(*listed, read,
                           lastLine ? " (the file ends at line " + std::to_string(*lastLine) + ")" : std::string(),
                           shownPath);
    return {};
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
        history.SetRecord(history.NumRecord() - 1, history.UpdateSession(Davo::kHistoryActionOpened, ""));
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
    const bool result = file.IsJson() ? ReadKeyedModules(file, shownPath) : ReadPositionalModules(file, shownPath);

    if (m_bHistoryModuleRead) {
        m_History.SetRecord(m_History.NumRecord(),
                            m_History.UpdateSession(Davo::kHistoryActionOpened, kOpenRecordText));
    } else {
        m_History.OpenSession();
        m_History.SetRecord(0, m_History.UpdateSession(Davo::kHistoryActionOpened, Davo::kNewRecordText));
    }

    GiveDesignCodeUnits();
    return result;
}

bool CPileDoc::ReadKeyedModules(const CDataFile& file, const std::string& shownPath)
{
    // Every member of the root is a module named by its description, an array of its records, but
    // the model header, which opening has read. A keyed file holds no lines: a module is named by
    // its member.
    Tarko::Data::CHistory scratch;
    const PileDataHelpers registry(scratch, m_PileData.GetUnits(), m_PileData, ProgramVersionText(), m_Prompt);
    const std::string headerName = Tarko::JsonMemberName(Tarko::kModelHeaderID);
    m_SchemaList.reset();
    std::vector<ModuleAt> read;
    std::optional<ModuleAt> first;
    // The parser keeps every member of a name: a module twice would be read twice.
    std::set<std::string> names;
    const rapidjson::Value& root = file.GetCurrentRJObject();
    static const rapidjson::Value kNoMembers(rapidjson::kObjectType);
    for (const auto& member : root.IsObject() ? root.GetObject() : kNoMembers.GetObject()) {
        const std::string name(member.name.GetString(), member.name.GetStringLength());
        // The model header may also stand under its id's decimal text.
        const bool modelHeader = name == headerName || name == std::to_string(Tarko::kModelHeaderID);
        if (!names.insert(modelHeader ? headerName : name).second) {
            m_sOpenRefusal =
                PositionalRefusal(kRepeatedModule, shownPath, "the member \"" + name + "\" stands twice in the file");
            return false;
        }
        if (modelHeader)
            continue;
        const Tarko::Data::CKeyParam header = registry.KeyFromName(name);
        if (header.m_Key == 0 && std::ranges::any_of(kReadOnlyModuleKeys, [&](int key) {
                return MakeModuleElement(key, m_PileData, scratch, m_Prompt)->GetDataDescription() == name;
            }))
            continue;
        if (header.m_Key == 0) {
            m_sOpenRefusal = PositionalRefusal(kUnrecognisedModule, shownPath,
                                               ModuleName(0, name) + " is no module this version knows");
            return false;
        }
        const std::string readError = kReadError + header.m_Description;
        if (!file.SetCurrentRJArray(member.value)) {
            m_sOpenRefusal =
                PositionalRefusal(readError.c_str(), shownPath, ModuleName(header) + " is not a list of records");
            return false;
        }
        const auto count = static_cast<int>(file.GetRJArraySize());
        m_sModuleFault.clear();
        const bool whole = count > 0 && ReadModule(file, header.m_Key, count, header.m_Version.m_Major) != 0;
        file.FinishCurrentArray(true);
        if (!whole) {
            m_sOpenRefusal = PositionalRefusal(
                readError.c_str(), shownPath,
                ModuleName(header) +
                    (count == 0
                         ? " holds no record"
                         : " cannot be read" + (m_sModuleFault.empty() ? std::string() : " (" + m_sModuleFault + ")")));
            return false;
        }
        if (!first)
            first.emplace(header, std::string());
        // The list a file begins with describes the modules after it.
        if (!(read.empty() && header.m_Key == Davo::ModuleKey::kSchema))
            read.emplace_back(header, std::string());
    }
    // A keyed file's list carries no version of its own: the file's version tells whether it names
    // the modules written after it.
    const Tarko::Data::CProgTitles& titles = m_PileData.GetProgTitles();
    if (titles.CompareVersion(kFirstVersionListingModules) < 0)
        m_SchemaList.reset();
    m_sOpenRefusal = ModulesRefusal(titles, m_bImportPending, first, read, m_SchemaList, std::nullopt, shownPath);
    return m_sOpenRefusal.empty();
}

bool CPileDoc::ReadPositionalModules(const CDataFile& file, const std::string& shownPath)
{
    const std::string_view bytes = file.Bytes();
    const auto position = [&file] { return file.File()->GetPosition(); };
    m_SchemaList.reset();
    // Every module read, with the line of its header, to hold against the file's list of modules.
    std::vector<ModuleAt> read;
    // The file's first module, with the line of its header: where the list of modules must stand.
    std::optional<ModuleAt> first;
    Tarko::Data::CKeyParam header = Tarko::Data::KeyInfo(0);
    while (true) {
        const std::size_t start = position();
        try {
            if (!file.ReadHeader(header, false))
                break;
        } catch (const std::exception&) {
            // A file cut short inside a module's header: no module of it can be trusted.
            m_sOpenRefusal =
                EndsWithModuleEnd(bytes)
                    ? PositionalRefusal(kUnrecognisedModule, shownPath,
                                        "the module header at line " + std::to_string(LineBefore(bytes, start + 1)) +
                                            " cannot be read")
                    : ModuleEndRefusal(bytes, shownPath, "a module");
            return false;
        }
        const std::size_t line = LineBefore(bytes, start + 1);
        if (!first)
            first.emplace(header, AtLine(line));
        const int key = m_bLegacyKeys ? MapLegacyModuleKey(header.m_Key) : header.m_Key;
        if (std::ranges::find(kRetiredModuleKeys, key) != std::end(kRetiredModuleKeys)) {
            if (!file.ReadToEnd(Tarko::FileIO::SCOPE_MODULE)) {
                m_sOpenRefusal = ModuleEndRefusal(bytes, shownPath, ModuleName(header));
                return false;
            }
        } else {
            m_bModuleEndMissing = false;
            m_bModuleUnknown = false;
            if (ReadModule(file, key, header.m_Count, header.m_Version.m_Major) == 0) {
                // The modules after a failed one may be whole, but the model without this one is not
                // the file's: a save would write the part as the whole.
                // Where the module's end stands, once it has been found: the records read stopped
                // short of it or ran into it.
                const auto endLine = [&] { return LineBefore(bytes, position()); };
                if (m_bModuleEndMissing && file.ReadToEnd(Tarko::FileIO::SCOPE_MODULE))
                    m_sOpenRefusal =
                        PositionalRefusal(kModuleEnd, shownPath,
                                          ModuleName(header) + " holds more than the " + Records(header.m_Count) +
                                              " its header at line " + std::to_string(line) +
                                              " counts: " + Lines(LineBefore(bytes, m_FailedAt) + 1, endLine() - 1) +
                                              " before its end at line " + std::to_string(endLine()));
                else if (m_bModuleEndMissing)
                    m_sOpenRefusal = ModuleEndRefusal(bytes, shownPath, ModuleName(header));
                else if (!m_bModuleUnknown && m_FailedAt + ModuleEndMark().size() >= position())
                    m_sOpenRefusal = PositionalRefusal(
                        kModuleEnd, shownPath,
                        ModuleName(header) + " ends at line " + std::to_string(endLine()) + ", before the " +
                            Records(header.m_Count) + " its header at line " + std::to_string(line) + " counts");
                else if (m_bModuleUnknown)
                    m_sOpenRefusal = PositionalRefusal(
                        kUnrecognisedModule, shownPath,
                        ModuleName(header) +
                            (header.m_Description.empty() ? "" : " (key " + std::to_string(header.m_Key) + ")") +
                            AtLine(line) + " is no module this version knows");
                else
                    m_sOpenRefusal = PositionalRefusal(
                        kReadError + (header.m_Description.empty() ? std::to_string(key) : header.m_Description),
                        shownPath, UnreadFault(bytes, m_FailedAt, ModuleName(header)));
                return false;
            }
        }
        // The list a file begins with describes the modules after it.
        if (!(read.empty() && key == Davo::ModuleKey::kSchema))
            read.emplace_back(header, AtLine(line));
    }
    m_sOpenRefusal = ModulesRefusal(m_PileData.GetProgTitles(), m_bImportPending, first, read, m_SchemaList,
                                    LastLine(bytes), shownPath);
    return m_sOpenRefusal.empty();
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
    // Records read before a module's end that its header does not count.
    bool leftOver = false;
    // The model's input holds finite numbers only; its results may hold NaN (no value) and
    // infinities.
    const Tarko::FileIO::CFiniteNumbersOnly finite(key != Davo::ModuleKey::kStageResults &&
                                                   key != Davo::ModuleKey::kCyclicSubStages);
    if (key == Davo::ModuleKey::kSchema) {
        // The schema describes the modules for the file's reader; nothing of it is kept.
        const Tarko::CQvDocArgs fresh;
        DataHelperJsonSchema schema(fresh, 2, 0);
        result = schema.ReadData(file, count, version);
        // Only the list of a version that names the modules written can be held against them.
        if (result != 0 && version >= DataHelperJsonSchema::kListsWrittenModules)
            m_SchemaList = schema.Listed();
    } else if (std::unique_ptr<PileDataElement> element =
                   MakeModuleElement(key, m_PileData, m_PileData.GetHistory(), FilePrompt())) {
        if (key == Davo::ModuleKey::kHistory)
            m_bHistoryModuleRead = true;
        const std::size_t stagesBefore = m_PileData.m_Stages.size();
        result = element->ReadData(file, count, version);
        leftOver = element->RecordsLeftOver();
        m_sModuleFault = element->ReadFault();
        // Every model holds a first stage from the start; a file's stages replace it. A module that
        // brings no stage leaves it, so that the model never has none.
        if (key == Davo::ModuleKey::kStages && result != 0 && m_PileData.m_Stages.size() > stagesBefore &&
            stagesBefore > 0)
            m_PileData.m_Stages.erase(m_PileData.m_Stages.begin());
    } else {
        // The read loop refuses the file with the module's key and line.
        m_bModuleUnknown = true;
    }
    // A module whose end cannot be found is reported by the read loop, which knows its header; so
    // is where the module's read stopped. Records left before the end: the end is not where the
    // header's count puts it, and is left for the read loop to find.
    if (result == 0 && !file.IsJson())
        m_FailedAt = file.File()->GetPosition();
    if (result == 0 && (leftOver || !file.ReadToEnd(Tarko::FileIO::SCOPE_MODULE)))
        m_bModuleEndMissing = true;
    return result;
}
