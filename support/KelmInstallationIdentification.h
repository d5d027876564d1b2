// Identity of an installation: the product named by the file "application.avf" beside the program or one folder up.
#pragma once

#include "support/VersionBase.h"

#include <memory>
#include <string>

namespace Kelm::Installation {

class CIdentification
{
public:
    // Reads "application.avf" of the module's folder, else of the folder above it. An empty module
    // path stands for the module file of this copy of the library. A missing file is no error: the
    // object is then not valid and its texts are empty.
    explicit CIdentification(const std::string& modulePath);
    virtual ~CIdentification();

    const bool& isValid() const { return m_bValid; }
    std::string getProductName() const;
    const std::string& getModulePath() const { return m_sModulePath; }
    const std::string& getIdentificationFile() const { return m_sIdentificationFile; } // "" when none
    const std::string& getProductVersion() const { return m_sProductVersion; }
    const std::string& getVersionLabel() const { return m_sVersionLabel; } // "20.0" for 20.0.x.y
    const std::string& getSpecialBuild() const { return m_sSpecialBuild; }
    const std::string& getPrivateBuild() const { return m_sPrivateBuild; }
    const VersionNumbers& getFileVersion() const { return m_vFileVersion; }
    const VersionNumbers& getProductVersionNumbers() const { return m_vProductVersion; }

private:
    bool m_bValid = false;
    std::string m_sModulePath;
    std::string m_sIdentificationFile;
    std::string m_sProductName;
    std::string m_sProductVersion;
    std::string m_sVersionLabel;
    std::string m_sSpecialBuild;
    std::string m_sPrivateBuild;
    VersionNumbers m_vFileVersion;
    VersionNumbers m_vProductVersion;
};

// The library's identification, made on first use for the given module path; later calls return the
// same object whatever path they give. Released by Kelm::terminate.
CIdentification& getIdentification(const std::string& modulePath);
// The identification's product name when it is valid, else "".
std::string getProductName();

} // namespace Kelm::Installation
