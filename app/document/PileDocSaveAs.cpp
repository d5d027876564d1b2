// CPileDoc: Save As under a chosen name, and Send To, which hands the saved file to the mail program.
#include "app/document/PileDoc.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDocOpenSave.h"
#include "app/document/ShellPrompt.h"
#include "app/document/FailedCommand.h"
#include "app/document/SendMail.h"

#include "support/FileUtilities.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/split.hpp>

#include <exception>
#include <filesystem>
#include <vector>

namespace {

// Turns a name chosen by the user into a written file and, once the write succeeds, into the
// document's own name. Save As derives the dialog's proposal, filter order and default extension
// from the title, completes the name that comes back, and hands it to SaveAs. Send To shares the
// document's path: it first has pending changes saved, then starts the mail program on the file
// found on the disk.
constexpr const char* kTextFilter = "Davo Data File (*.pls)|*.pls|";
constexpr const char* kJsonFilter = "Json Data File (*.json)|*.json|";
constexpr const char* kSaveError = "File Save Error!";

} // namespace

namespace Davo {

// A title ending in .json lists the JSON pair first; any other, or none, lists .pls first. Each
// constant ends in a bar, so they join in either order.
std::string SaveFilter(const std::string& name)
{
    return LowerExtension(name) == "json" ? std::string(kJsonFilter) + kTextFilter
                                          : std::string(kTextFilter) + kJsonFilter;
}

// Counts entries from 0: with the .pls pair first, index 1 reads part 3, "*.json", and gives
// "json". Index 2 would need part 5, but the split yields only parts 0 to 4, so the result is
// empty.
std::string FilterExtension(const std::string& filter, int index)
{
    // Entries come in pairs of name and pattern; the pattern of entry i is part 2i + 1.
    std::vector<std::string> parts;
    boost::split(parts, filter, boost::is_any_of("|"));
    const std::size_t pattern = 2 * static_cast<std::size_t>(index) + 1;
    // The sign is tested on the index itself, because the cast has already made a negative one a
    // large unsigned number.
    if (index < 0 || pattern >= parts.size() || !boost::starts_with(parts[pattern], "*."))
        return {};
    return parts[pattern].substr(2);
}

// "pile" with "pls" becomes "pile.pls", while "pile.json" stays as typed whatever type was asked
// for.
std::string WithDefaultExtension(const std::string& path, const std::string& extension)
{
    if (extension.empty() || std::filesystem::path(path).has_extension())
        return path;
    return path + "." + extension;
}

std::optional<std::string> CompleteChosenName(const std::string& chosen, const std::string& extension,
                                              IUserPrompt& prompt)
{
    std::string path = WithDefaultExtension(chosen, extension);
    // Asks only when completion changed the name, since the file now meant is not the one the
    // chooser returned. An empty result means the user declined.
    if (path != chosen && KelmFile::IsExistingFile(path) &&
        !prompt.Question(WithValue(kReplaceQuestion, std::filesystem::path(path).filename().string()), false))
        return std::nullopt;
    return path;
}

} // namespace Davo

bool CPileDoc::OnFileSaveAs()
{
    static CCancelledSaveFileChooser cancelled;
    ISaveFileChooser& chooser = m_pSaveFileChooser != nullptr ? *m_pSaveFileChooser : cancelled;
    const std::string title = GetTitle();
    const std::string extension = std::filesystem::path(title).extension().string();
    // The extension still carries its dot, so ".json" becomes "json". The empty case is split off
    // because substr(1) throws on an empty string.
    const std::string defaultExtension = extension.empty() ? std::string() : extension.substr(1);
    const std::string folder = GetPathName().empty() ? std::string() : KelmFile::GetDriveAndDirectory(GetPathName());
    const std::optional<std::string> chosen =
        chooser.ChooseFileToSave(folder + title, defaultExtension, Davo::SaveFilter(title));
    // A name typed without an extension takes the type chosen in the dialog, else the title's.
    const std::string typeExtension = chosen ? chooser.ChosenTypeExtension() : std::string();
    const std::string completion = !typeExtension.empty()     ? typeExtension
                                   : defaultExtension.empty() ? std::string("pls")
                                                              : defaultExtension;
    // A cancelled dialog and a refused replacement both end up empty here, and return false
    // without a message.
    const std::optional<std::string> completed =
        chosen ? Davo::CompleteChosenName(*chosen, completion, FilePrompt()) : std::nullopt;
    if (!completed)
        return false;
    try {
        // Only an exception is reported here; a plain false from SaveAs goes straight back to the
        // caller.
        return SaveAs(*completed);
    } catch (const std::exception&) {
        FilePrompt().Message(kSaveError);
    }
    return false;
}

bool CPileDoc::SaveAs(const std::string& path)
{
    // A failed write leaves the names as they were: a title naming a file that does not hold the
    // model would invite the user to trust it.
    if (!OnSaveDocument(path))
        return false;
    TakeFileName(path);
    UpdateAllViewsAndPanes(this, nullptr, HINT_GENERAL);
    return true;
}

bool CPileDoc::OnFileSendTo(const ProgramStarter& startProgram)
{
    if (IsModified()) {
        bool save = false;
        // The cast gives null for a prompt without the shell's buttons and icons, which then gets
        // the plain question.
        if (auto* shellPrompt = dynamic_cast<IShellPrompt*>(&m_Prompt))
            save = shellPrompt->Ask(Davo::SendMail::kSaveBeforeSending, IShellPrompt::ICON_QUESTION,
                                    IShellPrompt::BUTTONS_OK_CANCEL) == IShellPrompt::ANSWER_YES;
        else
            save = m_Prompt.Question(Davo::SendMail::kSaveBeforeSending, false);
        if (!save)
            return false;
        const std::string& path = GetPathName();
        // A document without a path passes no name to DoSave.
        if (!DoSave(path.empty() ? std::nullopt : std::optional<std::string>(path)))
            return false;
    }
    // Only a file on the disk can be attached.
    const std::string& path = GetPathName();
    // This also stops an unmodified document that was never saved, or whose file has since gone.
    if (path.empty() || !KelmFile::IsExistingFile(path))
        return false;
    std::string error;
    const std::vector<std::string> arguments = Davo::SendMail::SendMailArguments(path);
    if (!startProgram(arguments, error)) {
        m_Prompt.Message(Davo::FailedCommandMessage(Davo::SendMail::kMailProgramFailed, arguments, error));
        return false;
    }
    return true;
}
