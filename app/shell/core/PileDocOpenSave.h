// Helpers shared by opening and saving the document: the extension that selects a file's form, and message texts with one value.
#pragma once

#include <string>

namespace Davo {

// The extension of a path's file name without its dot, in lower case ("" when it has none): opening
// and saving compare it without letter case.
std::string LowerExtension(const std::string& path);
// The message text with its first "%s" replaced by the value (which may hold any text).
std::string WithValue(std::string text, const std::string& value);
// The entries of the Save As dialog's filter ("Name (*.x)|*.x|" each), the form of the name's
// extension first.
std::string SaveFilter(const std::string& name);
// The path with ".<extension>" appended when its file name has no extension.
std::string WithDefaultExtension(const std::string& path, const std::string& extension);

} // namespace Davo
