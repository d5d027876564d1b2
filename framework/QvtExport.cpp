// Exporting the report to a file in the form its extension names.
#include "framework/QvtRender.h"

#include "framework/QvtBlockWriter.h"

#include "support/FileUtilities.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <exception>
#include <string>
#include <system_error>

namespace Tarko {

namespace {

// Temporary names tried beside the destination before giving up (another export may hold one).
constexpr int kTemporaryNameAttempts = 100;

std::string Quoted(const std::filesystem::path& path)
{
    std::string quoted = "\"";
    quoted.append(path.string()).append("\"");
    return quoted;
}

// Puts the bytes at the path through a new file in the path's folder that then takes its name, so
// that a reader never sees half a report and a failure leaves whatever was there. The new file
// gets the permission bits of the user's mask. 0, or the error number.
int WriteReplacing(const std::filesystem::path& path, std::string_view bytes)
{
    // A directory is refused before any temporary file is made. A failing stat, as for a file that
    // does not exist yet, is no error here.
    struct stat status = {};
    if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        return EISDIR;
    // A bare "report.txt" has an empty parent path and means the current folder. The temporary
    // file must share the destination's folder, since rename cannot move a file across file
    // systems.
    const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    // For report.txt in process 4242 the first name tried is ".report.txt.4242-0.tmp".
    std::string stem = ".";
    stem.append(path.filename().string()).append(".").append(std::to_string(::getpid())).append("-");
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        const std::filesystem::path temporary = folder / (stem + std::to_string(attempt) + ".tmp");
        // O_EXCL makes the open fail when the name exists, so another export's temporary file is
        // never overwritten.
        const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (descriptor < 0) {
            // Only a taken name is worth another number; other errors, such as a missing folder,
            // are returned at once.
            if (errno == EEXIST)
                continue;
            return errno;
        }
        int error = KelmFile::WriteAndClose(descriptor, bytes);
        // The rename happens only after an errorless write, so the old report stays until the new
        // one is complete. errno is saved before unlink, which may change it.
        if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
            error = errno;
        if (error != 0)
            ::unlink(temporary.c_str());
        return error;
    }
    // Reached only when all the names tried were taken.
    return EEXIST;
}

} // namespace

// The writer gets the output string by reference and later calls pass it only blocks, so the
// string must outlive the renderer. The title is used by the HTML form alone.
CQvtRenderer::CQvtRenderer(QvtExportForm form, std::string& out, std::string_view title)
{
    switch (form) {
    case QvtExportForm::HTML: m_pWriter = Private::MakeHtmlWriter(out, title); break;
    case QvtExportForm::TEXT: m_pWriter = Private::MakeTextWriter(out); break;
    case QvtExportForm::CSV: m_pWriter = Private::MakeCsvWriter(out); break;
    }
}

CQvtRenderer::~CQvtRenderer() = default;

void CQvtRenderer::Add(const CQvtBlock& block) { m_pWriter->Add(block); }

void CQvtRenderer::Finish() { m_pWriter->Finish(); }

std::string CQvtRenderer::RenderWhole(QvtExportForm form, const CQvtDocument& document, std::string_view title)
{
    std::string out;
    CQvtRenderer renderer(form, out, title);
    for (const CQvtBlock& block : document.m_Blocks)
        renderer.Add(block);
    // Must come after the last block, since it lets the writer add its closing text, and before
    // the string is returned.
    renderer.Finish();
    return out;
}

// The case of the extension does not matter: "Report.HTM" gives ".htm" and so HTML. A file named
// just ".csv" has no extension to std::filesystem and gives no form.
std::optional<QvtExportForm> ExportFormOf(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    // The characters pass as unsigned char because tolower is undefined for negative values, which
    // bytes of UTF-8 text can have as plain char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".htm" || extension == ".html")
        return QvtExportForm::HTML;
    if (extension == ".txt")
        return QvtExportForm::TEXT;
    if (extension == ".csv")
        return QvtExportForm::CSV;
    return std::nullopt;
}

// Every extension offered here has to be known to ExportFormOf, or ExportReport would refuse a
// file of the chosen type.
const std::vector<CExportChoice>& ExportChoices()
{
    static const std::vector<CExportChoice> choices = {
        {"Text files (*.txt)", "*.txt", ".txt"},
        {"CSV files (*.csv)", "*.csv", ".csv"},
        {"HTML files (*.htm;*.html)", "*.htm;*.html", ".html"},
    };
    return choices;
}

bool ExportReport(std::string_view markup, const std::filesystem::path& path, std::string_view title,
                  std::string& error)
{
    // Nothing is parsed yet: the other overload runs this source inside its try block, so a parse
    // error becomes the error text, and a path with an unknown extension is refused before any
    // parsing.
    const QvtBlockSource source = [markup](const QvtBlockSink& sink) {
        CQvtBlockReader reader([&sink](CQvtBlock&& block) { sink(block); });
        reader.Add(markup);
        reader.Finish();
    };
    return ExportReport(source, path, title, error);
}

bool ExportReport(const QvtBlockSource& source, const std::filesystem::path& path, std::string_view title,
                  std::string& error)
{
    const std::optional<QvtExportForm> form = ExportFormOf(path);
    if (!form) {
        error = "Cannot export the report to " + Quoted(path) +
                ": the report is exported as text (.txt), CSV (.csv) or HTML (.htm, .html) only.";
        return false;
    }
    // The report is rendered whole in memory before the disk is touched, so a source that throws
    // halfway leaves an existing file as it was.
    std::string text;
    try {
        CQvtRenderer renderer(*form, text, title);
        source([&renderer](const CQvtBlock& block) { renderer.Add(block); });
        renderer.Finish();
    } catch (const std::exception& failure) {
        error = "Cannot export the report to " + Quoted(path) + ": " + failure.what();
        return false;
    }
    // The result is an errno value, which system_category turns into the system's message. On
    // success the error text is left unchanged.
    if (const int failure = WriteReplacing(path, text); failure != 0) {
        error = "Cannot write the report to " + Quoted(path) + ": " + std::system_category().message(failure);
        return false;
    }
    return true;
}

} // namespace Tarko
