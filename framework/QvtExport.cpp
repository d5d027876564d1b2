// Exporting the report to a file in the form its extension names.
#include "framework/QvtRender.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>

namespace Tarko {

std::optional<QvtExportForm> ExportFormOf(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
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

void ExportQvt(std::string_view markup, const std::filesystem::path& path, std::string_view title)
{
    const std::optional<QvtExportForm> form = ExportFormOf(path);
    if (!form)
        throw std::runtime_error("report export: \"" + path.string() + "\" is not a .txt, .csv, .htm or .html file");
    const CQvtDocument document = CQvtDocument::Parse(markup);
    std::string text;
    switch (*form) {
    case QvtExportForm::HTML: text = RenderHtml(document, title); break;
    case QvtExportForm::TEXT: text = RenderText(document); break;
    case QvtExportForm::CSV: text = RenderCsv(document); break;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    if (!file)
        throw std::runtime_error("report export: cannot write \"" + path.string() + "\"");
}

} // namespace Tarko
