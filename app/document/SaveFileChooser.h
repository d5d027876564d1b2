// ISaveFileChooser: where the document asks for the name of a file to save to.
#pragma once

#include <optional>
#include <string>

// The window shell shows its Save As dialog; without a display every request is cancelled, so that
// nothing blocks.
class ISaveFileChooser
{
public:
    virtual ~ISaveFileChooser() = default;
    // The path chosen, starting from the proposed file name (a path or a bare name), the extension
    // added when the user gives none (without its dot) and the filter ("Name (*.x)|*.x|" entries);
    // nothing when cancelled.
    virtual std::optional<std::string> ChooseFileToSave(const std::string& proposedName,
                                                        const std::string& defaultExtension,
                                                        const std::string& filter) = 0;
    // The extension (without its dot) of the file type chosen in the last request that offered a
    // filter; "" when the chooser knows of none. A name chosen without an extension takes it, so
    // that the form the user chose is the form written.
    virtual std::string ChosenTypeExtension() const { return {}; }
};

// Cancels every request.
class CCancelledSaveFileChooser : public ISaveFileChooser
{
public:
    std::optional<std::string> ChooseFileToSave(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
};
