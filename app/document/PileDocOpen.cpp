// CPileDoc: opening a data file through its working copy, the repair of early files and the conversion of earlier-product files.
#include "app/document/PileDoc.h"

#include "app/document/PileDataModules.h"
#include "app/document/PileDocOpenSave.h"

#include "engine/model/GroundwaterReferences.h"
#include "engine/model/ListNumbers.h"
#include "engine/model/ModelLookups.h"

#include "framework/DataFileBound.h"
#include "framework/DataFile.h"
#include "framework/File.h"
#include "framework/JsonNames.h"
#include "framework/ModelFileForms.h"
#include "framework/ProgTitles.h"
#include "support/FileUtilities.h"
#include "support/TextConversion.h"

#include <boost/algorithm/string/case_conv.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>

using Tarko::FileIO::CDataFile;

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileNotFound = "File not found.";
constexpr const char* kCopyError = "Error copying file to backup folder.";
constexpr const char* kNotADataFile = "Not an Tarko File";
constexpr const char* kUnableToOpen = "Unable to open file.";
// The model header's unit set, refused as the units module is.
constexpr const char* kUnitsReadError = "Error reading data - Units";
constexpr const char* kReadErrorOf = "Error reading data - ";
constexpr const char* kNothingOpened = ". Nothing of it was opened.";
constexpr const char* kFileTooLarge = "The file is larger than %s, the largest file Davo opens on this computer.";
constexpr const char* kSaveTooLarge =
    "The model's file would take %s, the largest file Davo opens on this computer; it has not "
    "been saved. Store fewer load increments (a larger output frequency), or use fewer load increments or pile "
    "elements.";
// What becomes of a file of a later version, asked as a question where someone can answer.
constexpr const char* kLaterVersionNotice =
    "This file was written by version %s of Davo which is later than this one.\nReading it may lead to "
    "unpredictable errors and any results will be removed.";
constexpr const char* kContinueQuestion = "\n\nDo you want to continue?";
constexpr const char* kImportNotice =
    "This is a Dravik data file. The existing data from this file will be imported into equivalent undrained "
    "materials and soil profiles.\n Please review this data.";
constexpr const char* kPreviousVersionNotice =
    "This file was written by a previous version\nof Davo and the data must be reanalysed.";

// Files of program versions before this one ended their records with four '$' instead of a record end.
constexpr const char* kFirstVersionWithRecordEnds = "19.6";
constexpr std::string_view kEarlyRecordEnd = "$$$$";

// The earlier product's files: converted after reading into undrained materials and one soil profile.
constexpr const char* kEarlierProductExtension = "dvk";
constexpr float kImportedUnitWeight = 20000.0f;    // N/m3
constexpr float kImportedDefaultBaseDepth = 10.0f; // m, for a file without load records
// Each imported layer top lies at least this far below the one above (m), so that no layer is empty.
constexpr double kImportedLayerGap = 0.01;

// The record end of the data file preceded by blanks to the length of the early end, so that the
// lengths stored in the module headers stay right (the reader passes over the blanks).
std::string RepairedRecordEnd()
{
    Tarko::FileIO::CFile mark;
    Tarko::FileIO::WriteScopeEnd(&mark, Tarko::FileIO::SCOPE_RECORD);
    return std::string(kEarlyRecordEnd.size() - mark.GetLength(), ' ') + std::string(mark.Bytes());
}

// Copies the file over the working copy; 0, or the error number (ENOENT: no file at the path).
int CopyToWorkingCopy(const std::string& path, const std::string& workingCopy)
{
    std::error_code error;
    // A folder cannot be copied as a file; the system's own answer ("Invalid argument") says less.
    if (fs::is_directory(path, error))
        return EISDIR;
    // A working copy left read-only by an earlier session could not be overwritten.
    fs::remove(workingCopy, error);
    if (!fs::copy_file(path, workingCopy, error)) {
        // A copy stopped by the file-size limit is reported as a bare I/O error.
        std::error_code ignored;
        if (error == std::errc::io_error && KelmFile::IsPastFileSizeLimit(fs::file_size(path, ignored)))
            return EFBIG;
        return error ? error.value() : EIO;
    }
    // The repair writes into the copy, whatever the permissions of the file it came from.
    fs::permissions(workingCopy, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    return 0;
}

// Writes the record end over every run of four '$' of the file, scanning on after each; false when
// the file cannot be read or written back.
bool RepairRecordEnds(const std::string& path)
{
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return false;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad())
            return false;
    }
    const std::string end = RepairedRecordEnd();
    for (std::size_t at = bytes.find(kEarlyRecordEnd); at != std::string::npos;
         at = bytes.find(kEarlyRecordEnd, at + end.size()))
        bytes.replace(at, end.size(), end);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

// The prompt of the post-load processing: each message is kept as a notice of the opening, and shown
// where the opening's messages are shown (not in the regression test's runs, which nobody watches).
class CNoticePrompt : public IUserPrompt
{
public:
    CNoticePrompt(IUserPrompt& shown, bool show, std::vector<std::string>& notices)
        : m_Shown(shown), m_bShow(show), m_Notices(notices)
    {
    }

    void Message(const std::string& text) override
    {
        m_Notices.push_back(text);
        if (m_bShow)
            m_Shown.Message(text);
    }
    bool Question(const std::string& text, bool defaultAnswer) override
    {
        return m_Shown.Question(text, defaultAnswer);
    }

private:
    IUserPrompt& m_Shown;
    bool m_bShow;
    std::vector<std::string>& m_Notices;
};

// The message of a refused open: the text shown for the fault, then the file and what is wrong with it.
std::string Refusal(const char* text, const std::string& path, const std::string& reason)
{
    return std::string(text) + "\n\n" + path + (reason.empty() ? "" : ": " + reason);
}

// A file's size in mebibytes (2^20 bytes) to one decimal, so named.
std::string Mebibytes(std::uintmax_t bytes)
{
    return Kelm::Format("%.1f MiB", static_cast<double>(bytes) / static_cast<double>(std::uintmax_t{1} << 20));
}

// The parser's own account of a keyed file that is no JSON, with the offset where it stopped.
std::string JsonFault(const std::exception& error)
{
    constexpr std::string_view kReadError = "read error (json): ";
    std::string_view text = error.what();
    if (text.starts_with(kReadError))
        text.remove_prefix(kReadError.size());
    return "not JSON (" + std::string(text) + ")";
}

} // namespace

namespace Davo {

std::string LowerExtension(const std::string& path)
{
    const std::string extension = fs::path(path).extension().string();
    return boost::algorithm::to_lower_copy(extension.empty() ? extension : extension.substr(1));
}

std::string WithValue(std::string text, const std::string& value)
{
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

std::string TooLargeToOpenMessage() { return WithValue(kFileTooLarge, Mebibytes(Tarko::FileIO::MaxDataFileBytes())); }

std::string TooLargeToSaveMessage(std::uintmax_t expectedBytes)
{
    const std::uintmax_t bound = Tarko::FileIO::MaxDataFileBytes();
    const std::string size = expectedBytes > bound ? "about " + Mebibytes(expectedBytes) + ", " : std::string();
    return WithValue(kSaveTooLarge, size + "more than " + Mebibytes(bound));
}

} // namespace Davo

IUserPrompt& CPileDoc::FilePrompt()
{
    // Nobody answers an automation client's run, nor the regression test's files.
    const bool unattended = m_App.m_bAutomationServer || m_App.TestMode == 3 || m_App.TestMode == 4;
    return unattended ? static_cast<IUserPrompt&>(m_ServerPrompt) : m_Prompt;
}

void CPileDoc::TakeFileName(const std::string& path)
{
    const std::string full = KelmFile::GetFullPath(path);
    SetPathName(full);
    SetTitle(fs::path(full).filename().string());
    m_PileData.GetTitles().SetFilePath(KelmFile::GetDriveAndDirectory(full));
    m_PileData.GetTitles().SetFileName(fs::path(full).filename().string());
}

void CPileDoc::OnOpenedForComparison() { KeepResultsAndReanalyse(); }

bool CPileDoc::OnOpenDocument(const std::string& path)
{
    const bool opened = ReadDataFile(path);
    TakeModelUnits();
    // Whatever the outcome: the series and colours must match the model the document now holds.
    for (std::size_t stage = 0; stage < m_PileData.m_Stages.size(); ++stage)
        ProcessStageData(static_cast<int>(stage));
    return opened;
}

bool CPileDoc::ReadDataFile(const std::string& path)
{
    IUserPrompt& prompt = FilePrompt();
    const std::string extension = Davo::LowerExtension(path);
    const bool json = extension == "json";
    // The regression test opens files silently and keeps their results to compare them.
    const bool testing = m_App.TestMode == 3 || m_App.TestMode == 4;

    m_sOpenRefusal.clear();
    m_OpenNotices.clear();
    // Every change the opening makes is told: shown where someone reads the opening's messages, and
    // kept for every door (the automation answer, the regression test's log).
    CNoticePrompt notices(prompt, !testing, m_OpenNotices);
    // Every refusal names the file and the fault, wherever the open came from.
    const auto refuse = [&](const char* text, const std::string& reason) {
        m_sOpenRefusal = Refusal(text, path, reason);
        prompt.Message(m_sOpenRefusal);
        return false;
    };

    // Saves of this file killed half-way left their temporary files beside it.
    Davo::RemoveStaleTemporaryFiles(path);
    // A file larger than any model is refused before a byte of it is copied or read.
    if (std::error_code code; fs::file_size(path, code) > Tarko::FileIO::MaxDataFileBytes() && !code) {
        return refuse(Davo::TooLargeToOpenMessage().c_str(), "");
    }
    m_sWorkingCopyPath = WorkingCopyPath(path);
    m_sBackupPath = BackupPath(path);
    // No working folder could be taken: the folder's own reason (every place of the file in use,
    // the folder's error), not an error of a copy that was never tried.
    if (m_sWorkingCopyPath.empty())
        return refuse(kCopyError, m_WorkingFolder.GetFault());
    if (const int error = CopyToWorkingCopy(path, m_sWorkingCopyPath); error != 0) {
        if (error == ENOENT)
            return refuse(kFileNotFound, "");
        return refuse(kCopyError, KelmFile::ErrorText(error));
    }
    SetModifiedFlag(false);

    std::optional<CDataFile> file;
    try {
        file.emplace(json ? CDataFile::ParseJsonFile(m_sWorkingCopyPath)
                          : CDataFile::OpenPositionalFile(m_sWorkingCopyPath));
    } catch (const std::exception& error) {
        return json ? refuse(kNotADataFile, JsonFault(error)) : refuse(kUnableToOpen, error.what());
    }
    if (json) {
        // A keyed file without the model header is no data file of this kind.
        const bool header = file->SelectCurrentArray(Tarko::kModelHeaderID) && file->SetBaseArrayRJItem();
        if (!header)
            return refuse(kNotADataFile, "not a model file (no \"" + Tarko::JsonMemberName(Tarko::kModelHeaderID) +
                                             "\" array with the model header)");
        file->FinishCurrentObject(true);
        file->FinishCurrentArray(true);
        m_UsageLog.LogFeatureUsage("file::open::json");
    }

    const auto readHeader = [&] {
        try {
            Tarko::ReadTarkoHeader(*file, m_PileData);
            return true;
        } catch (const Tarko::CHeaderUnitsError& error) {
            return refuse(kUnitsReadError, error.what() + std::string(kNothingOpened));
        } catch (const std::exception&) {
            if (!json && file->Bytes().empty())
                return refuse(kNotADataFile, "the file is empty");
            return refuse(kNotADataFile, json ? "not a model file (its model header cannot be read)"
                                              : "not a model file (it does not start with a model file header)");
        }
    };
    if (!readHeader())
        return false;

    // Only text files carry record ends; the repair changes the working copy, never the file itself.
    const Tarko::Data::CProgTitles& titles = m_PileData.GetProgTitles();
    if (!json && titles.CompareVersion(kFirstVersionWithRecordEnds) < 0) {
        if (!RepairRecordEnds(m_sWorkingCopyPath))
            return refuse(kUnableToOpen, "its working copy " + m_sWorkingCopyPath + " could not be repaired");
        try {
            file.emplace(CDataFile::OpenPositionalFile(m_sWorkingCopyPath));
        } catch (const std::exception& error) {
            return refuse(kUnableToOpen, error.what());
        }
        if (!readHeader())
            return false;
    }

    // Negative: the file is of a later version than this program; positive: of an earlier one.
    Tarko::Data::CProgTitles running;
    running.SetProgramVersion(ProgramVersionText());
    const std::string fileVersion = titles.ProgramVersion();
    const int order = running.CompareVersion(fileVersion);
    const std::string laterVersion = Davo::WithValue(kLaterVersionNotice, fileVersion);
    if (order < 0 && !testing && !m_App.m_bAutomationServer && !prompt.Question(laterVersion + kContinueQuestion, true))
        return false;

    // A keyed file of this version holds every member its records write and no other; a later
    // version's may hold members this one does not know, an earlier version's may lack members
    // added since. No version holds a value its field cannot.
    file->SetMemberRules({.m_UnknownRefused = order >= 0, .m_MissingRefused = order <= 0, .m_MisfitRefused = true});
    if (json) {
        // The header was read before its version was known: it is held to the rules as well.
        try {
            Tarko::ReadTarkoHeader(*file, m_PileData);
        } catch (const Tarko::CHeaderUnitsError& error) {
            return refuse(kUnitsReadError, error.what() + std::string(kNothingOpened));
        } catch (const std::exception& error) {
            return refuse(kNotADataFile, error.what());
        }
    }

    m_bImportPending = false;
    if (extension == kEarlierProductExtension) {
        notices.Message(kImportNotice);
        m_bImportPending = true;
        m_PileData.m_AnalysisOptions.SetCalcCapacity(false);
        m_PileData.m_AnalysisOptions.SetCalcSettlements(true);
        m_UsageLog.LogFeatureUsage("file::open::dvk");
    } else if (extension == "pls" || extension == "plt") {
        m_UsageLog.LogFeatureUsage("file::open::" + extension);
    }

    // A model file opens whole or not at all: a model of the modules before a damaged one would pass
    // for the file, and a save would write the part over the whole. A keyed file's long arrays are
    // parsed as they are read: a fault in one refuses the file as a fault found on parsing it would.
    const bool modulesRead = ReadModules(*file, path);
    try {
        file->CheckWhole();
    } catch (const std::exception& error) {
        return refuse(kNotADataFile, JsonFault(error));
    }
    if (!modulesRead && !m_sOpenRefusal.empty()) {
        prompt.Message(m_sOpenRefusal);
        return false;
    }

    // A member refused once the model is whole is named as a member refused on reading is.
    const auto refuseMember = [&](int key, const std::string& fault) {
        const std::string module =
            MakeModuleElement(key, m_PileData, m_PileData.GetHistory(), prompt)->GetDataDescription();
        return refuse((kReadErrorOf + module).c_str(), "module \"" + module +
                                                           "\" cannot be read (read error (member): module \"" +
                                                           module + "\", " + fault + ")" + kNothingOpened);
    };
    // A soil profile names its groundwater by its place in the stage's list: a place past the list
    // would be analysed as no water at all. Held once the model is whole, whichever modules (of
    // whichever version) held the profiles and the groundwater.
    if (const auto unknown = Varnek::UnknownGroundwaterReferences(m_PileData); !unknown.empty())
        return refuseMember(Davo::ModuleKey::kStages, Varnek::UnknownGroundwaterFault(unknown.front()));
    // So is a number that names an entry past its list (a curve the model lacks, a unit the catalogue
    // lacks), which the lists later in the file or the record's own list decide.
    if (const auto past = Varnek::NumbersPastTheirLists(m_PileData); !past.empty()) {
        using LIST = Varnek::CNumberPastList::LIST;
        const auto moduleOf = [](LIST list) {
            switch (list) {
            case LIST::COMBINED_MATERIALS: return Davo::ModuleKey::kMaterialProperties;
            case LIST::DRAINED_MATERIALS: return Davo::ModuleKey::kDrainedMaterials;
            case LIST::UNDRAINED_MATERIALS: return Davo::ModuleKey::kUndrainedMaterials;
            case LIST::HORIZONTAL_LABELS: return Davo::ModuleKey::kHorizontalLabels;
            case LIST::VERTICAL_LABELS: return Davo::ModuleKey::kVerticalLabels;
            }
            return Davo::ModuleKey::kDrainedMaterials;
        };
        return refuseMember(moduleOf(past.front().m_List), past.front().m_Fault);
    }

    // Results of another version are deleted below (not in the regression test's runs): said as the
    // windows say it, who asked before reading a later version's file.
    if (order > 0 && !testing)
        notices.Message(kPreviousVersionNotice);
    if (order < 0 && !testing)
        m_OpenNotices.push_back(laterVersion);

    bool deleteResults = false;
    // The processing's messages go where the opening's go, so that a server never blocks on them, and
    // are kept as the opening's notices whoever opened the file.
    m_PileData.SetUserPrompt(&notices);
    m_PileData.ProcessData(!m_PileData.m_Materials.empty(), false, false, deleteResults, m_App.TestMode, extension);
    m_PileData.SetUserPrompt(&m_Prompt);
    if (deleteResults)
        DeleteResults(this, false);
    // Results of another version were computed by other rules.
    if (order != 0 && !testing)
        DeleteResults(this, false);
    if (m_App.TestMode == 3 && m_PileData.HasResults())
        OnOpenedForComparison();

    TakeFileName(path);
    return true;
}

void CPileDoc::ConvertImportedData(int stage)
{
    CPileData& model = m_PileData;
    CStageData* target = Varnek::FindStage(model, stage);
    if (target == nullptr)
        return;
    if (m_App.TestMode != 3)
        DeleteResults(this, false);

    const CGeneralData& general = model.m_GeneralData;
    AnalysisOptions& options = model.m_AnalysisOptions;
    options.SetRigidBoundaryLevel(static_cast<float>(general.GetRigidBoundaryLevel()));
    options.SetPoissonRatio_Soil(static_cast<float>(general.GetPoissonRatio()));
    options.SetYoungsModulus_Above_ToeLevel(static_cast<float>(general.GetYoungsModulus_Above_ToeLevel()));
    options.SetYoungsModulus_Below_ToeLevel(static_cast<float>(general.GetYoungsModulus_Below_ToeLevel()));
    options.SetNum_Pile_Elements(general.GetNum_Pile_Elements());
    options.SetNum_Load_Inc(general.GetNum_Load_Inc());
    options.SetIncludeSoilAboveBase(general.GetIncludeSoilAboveBase());

    // The earlier product knew one solid circular shaft.
    PileGeometry& pile = model.m_PileGeometry;
    pile.SetCircular(1);
    pile.SetSolid(1);
    pile.SetUnderream(0);
    pile.GetPileDimArray().resize(1);
    pile.GetPileDimArray().front().SetShaftDia(static_cast<float>(general.GetDiameter_Shaft()));
    pile.GetPileDimArray().front().SetUniformSection(true);
    pile.SetSectionUnits(m_Units);
    pile.SetYoungsModulus_Compression(static_cast<float>(general.GetYoungsModulus_Pile()));
    pile.SetYoungsModulus_Tension(static_cast<float>(general.GetYoungsModulus_Pile()));
    pile.SetCalcProf(0);

    // Its load records carried the soil: one material and one layer per record, from its level down.
    const auto& loads = model.m_Stages.front().m_AppliedLoads;
    const std::size_t count = loads.size();
    pile.SetPileBaseDepth(count == 0
                              ? kImportedDefaultBaseDepth
                              : static_cast<float>(std::abs(loads.front().GetLevel() - loads.back().GetLevel())));

    model.m_UndrainedMaterials.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        PileUndrainedMaterial& material = model.m_UndrainedMaterials[i];
        material.SetName("Material " + std::to_string(i + 1));
        material.SetUnitWeight(kImportedUnitWeight);
        material.SetSFCompMethod(PileUndrainedMaterial::DIRECT_QS);
        material.SetUserSpec_qs_Top(static_cast<float>(loads[i].GetLimitingShaftSkinFriction()));
        material.SetUserSpec_qs_Base(
            static_cast<float>(loads[std::min(i + 1, count - 1)].GetLimitingShaftSkinFriction()));
        material.SetEBCompMethod(PileUndrainedMaterial::CALC_NC);
    }

    std::vector<CSoilProfile>& profiles = target->m_SoilProfiles;
    profiles.resize(1);
    std::vector<PileGeoLayer>& layers = profiles.front().m_Layers;
    layers.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        double top = loads[i].GetLevel();
        if (i > 0)
            top = std::min(top, static_cast<double>(layers[i - 1].GetTopLevel()) - kImportedLayerGap);
        layers[i].SetTopLevel(static_cast<float>(top));
        // The materials made above are undrained, whatever kind the layer named before.
        layers[i].SetMaterialType(PileGeoLayer::UNDRAINED);
        layers[i].SetMaterial(static_cast<int>(i + 1));
    }

    model.ResetMaterialFactorSets();
    model.ResetActionFactorSets();
    // Made after the opening's processing: the new profile is named and the section becomes its table
    // now, not only when the saved model is opened again.
    model.CompleteRecordsMadeAfterProcessing();
    m_bImportPending = false;
    SetModifiedFlag(true);
}
