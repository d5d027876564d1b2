// Davo::ExportChooser: how a window's Export asks for the file to write, which tests answer in place of a user.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Davo {

// Asks for the file: given the prompt and the dialog's patterns ("Name (*.x)|*.x" entries), the
// path chosen, or nothing when cancelled.
using ExportChooser =
    std::function<std::optional<std::filesystem::path>(const std::string& prompt, const std::string& wildcard)>;

} // namespace Davo
