// DesktopFileTypes: the MIME package and the desktop entry of the model files, written into the user's data folder.
#include "app/shell/core/DesktopFileTypes.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

extern char** environ;

namespace DesktopFileTypes {

namespace {

namespace fs = std::filesystem;

// The file's bytes, or "" when it cannot be read.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the text unless the file already holds it; changed tells whether it wrote.
bool WriteIfDifferent(const fs::path& path, const std::string& text, bool& changed, std::string& error)
{
    changed = false;
    if (fs::exists(path) && ReadFile(path) == text)
        return true;
    std::error_code code;
    fs::create_directories(path.parent_path(), code);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        error = "cannot write " + path.string() + ": " + std::generic_category().message(errno);
        return false;
    }
    changed = true;
    return true;
}

// Runs the MIME cache tool on the folder, by name through PATH and without a shell; its absence or
// failure leaves the package in place for the next run of the tool.
void UpdateMimeCache(const fs::path& mimeFolder)
{
    std::string tool = "update-mime-database";
    std::string folder = mimeFolder.string();
    std::vector<char*> arguments = {tool.data(), folder.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, tool.c_str(), nullptr, nullptr, arguments.data(), environ) != 0)
        return;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
}

} // namespace

std::string MimePackage()
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                       "  <mime-type type=\"") +
           kTextModelType +
           "\">\n"
           "    <comment>Davo pile model</comment>\n"
           "    <generic-icon name=\"x-office-document\"/>\n"
           "    <magic priority=\"90\">\n"
           "      <match type=\"string\" offset=\"0\" value=\"#F \"/>\n"
           "    </magic>\n"
           "    <glob pattern=\"*.pls\"/>\n"
           "    <glob pattern=\"*.plt\"/>\n"
           "  </mime-type>\n"
           "  <mime-type type=\"" +
           kJsonModelType +
           "\">\n"
           "    <comment>Davo pile model (JSON)</comment>\n"
           "    <generic-icon name=\"x-office-document\"/>\n"
           "    <sub-class-of type=\"application/json\"/>\n"
           "    <magic priority=\"90\">\n"
           "      <match type=\"string\" offset=\"0:64\" value=\"&quot;ModelHeader&quot;\"/>\n"
           "    </magic>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

std::string DesktopEntry(const std::string& programPath)
{
    // The path goes in quotes, its own quotes, backslashes, dollars and backquotes escaped as
    // the entry format asks, so that no path changes what the desktop runs.
    std::string quoted = "\"";
    for (const char c : programPath) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += "\\\\";
        quoted += c;
        if (c == '%')
            quoted += '%';
    }
    quoted += '"';
    return std::string("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Davo\n"
                       "Comment=Geotechnical design of a vertical pile\n"
                       "Exec=") +
           quoted + " -- %f\n" + "Terminal=false\n" + "Categories=Science;Engineering;\n" +
           "MimeType=" + kTextModelType + ";" + kJsonModelType + ";\n";
}

std::string UserDataFolder()
{
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home && fs::path(home).is_absolute())
        return home;
    const char* user = std::getenv("HOME");
    return (fs::path(user ? user : "") / ".local" / "share").string();
}

bool Install(const std::string& dataFolder, const std::string& programPath, std::string& error)
{
    // A line end cannot stand in an entry's value.
    if (programPath.find('\n') != std::string::npos) {
        error = "the program's path holds a line end";
        return false;
    }
    const fs::path folder(dataFolder);
    bool packageChanged = false;
    bool entryChanged = false;
    if (!WriteIfDifferent(folder / "mime" / "packages" / "davo.xml", MimePackage(), packageChanged, error) ||
        !WriteIfDifferent(folder / "applications" / "davo.desktop", DesktopEntry(programPath), entryChanged, error))
        return false;
    if (packageChanged || !fs::exists(folder / "mime" / "mime.cache"))
        UpdateMimeCache(folder / "mime");
    return true;
}

} // namespace DesktopFileTypes
