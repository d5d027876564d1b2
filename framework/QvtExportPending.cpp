// The Export dialog's choices and the export with its error message, until the checked export replaces them.
#include "framework/QvtRender.h"

#include <exception>

namespace Tarko {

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
    try {
        ExportQvt(markup, path, title);
        return true;
    } catch (const std::exception& failure) {
        error = failure.what();
        return false;
    }
}

} // namespace Tarko
