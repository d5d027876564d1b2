// Identity of an installation: the product named by the file "application.avf" beside the program or one folder up.
#include "support/KelmInstallationIdentification.h"

#include "support/Assertions.h"
#include "support/Diagnostics.h"
#include "support/FileUtilities.h"
#include "support/Locator.h"
#include "support/TextConversion.h"
#include "support/VersionBlockDynamic.h"
#include "support/private/LibraryState.h"

namespace Kelm::Installation {

namespace {

const char* const IDENTIFICATION_FILE = "application.avf";

std::string versionText(const VersionNumbers& numbers)
{
    // The format reads four elements, so any other count gives "" rather than an access past the
    // end.
    if (numbers.size() != 4)
        return {};
    return Format("%d.%d.%d.%d", numbers[0], numbers[1], numbers[2], numbers[3]);
}

} // namespace

CIdentification::CIdentification(const std::string& modulePath) : m_sModulePath(modulePath)
{
    // trace skips its own formatting when both traces are off, but the inner Format is an argument
    // and would run before the call; this test avoids that work.
    if (isFileTraceEnabled() || isConsoleTraceEnabled()) {
        trace("Kelm::Installation::CIdentification::CIdentification(%s)\n",
              Format("Module=\"%s\"", modulePath.c_str()).c_str());
    }
    // The replacement comes after the trace line above, which therefore shows the path as the
    // caller gave it.
    if (m_sModulePath.empty())
        m_sModulePath = getLocation(LOCATION_FILE_MODULE);
    const std::string folder = KelmFile::GetDriveAndDirectory(m_sModulePath);
    // For the module "/opt/p/bin/x" the candidates are "/opt/p/bin/application.avf" and then
    // "/opt/p/application.avf"; the first that can be opened wins, so a file beside the program
    // hides the one above.
    for (const std::string& candidate :
         {folder + IDENTIFICATION_FILE, KelmFile::GetParentDirectory(folder) + IDENTIFICATION_FILE}) {
        // A module path without a slash has an empty folder, and both candidates would then be
        // bare names looked up in the current directory.
        if (!folder.empty() && KelmFile::FileExists(candidate)) {
            m_sIdentificationFile = candidate;
            break;
        }
    }
    trace("** sAVF = \"%s\"\n", m_sIdentificationFile.c_str());

    const CVersionBlockDynamic block(m_sIdentificationFile);
    m_bValid = block.isValid();
    // Leaving here keeps the texts and number lists empty, which is what callers see of an
    // installation without a readable identification.
    if (!m_bValid)
        return;
    m_sProductName = block.getString("ProductName");
    KELM_CHECK(!m_sProductName.empty(), "!m_sProductName.IsEmpty()");
    trace("** ProductName = \"%s\"\n", m_sProductName.c_str());
    m_sProductVersion = block.getString("ProductVersion");
    KELM_CHECK(!m_sProductVersion.empty(), "!m_sProductVersion.IsEmpty()");
    trace("** ProductVersion (String) = \"%s\"\n", m_sProductVersion.c_str());
    m_vProductVersion = block.getProductVersion();
    KELM_CHECK(m_vProductVersion.size() == 4, "m_vProductVersion.size() == 4");
    trace("** ProductVersion (Number) = %s\n", versionText(m_vProductVersion).c_str());
    m_vFileVersion = block.getFileVersion();
    KELM_CHECK(m_vFileVersion.size() == 4, "m_vFileVersion.size() == 4");
    trace("** FileVersion (Number) = %s\n", versionText(m_vFileVersion).c_str());
    // The label comes from the numbers, not from the version text, so 20, 0, 3, 1 gives "20.0"
    // however the text is written. Two elements are needed for the indexes.
    if (m_vProductVersion.size() >= 2)
        m_sVersionLabel = Format("%hu.%hu", m_vProductVersion[0], m_vProductVersion[1]);
    trace("** VersionLabel (String) = \"%s\"\n", m_sVersionLabel.c_str());
    m_sPrivateBuild = block.getString("PrivateBuild");
    trace("** PrivateBuild (String) = \"%s\"\n", m_sPrivateBuild.c_str());
    m_sSpecialBuild = block.getString("SpecialBuild");
    trace("** SpecialBuild (String) = \"%s\"\n", m_sSpecialBuild.c_str());
}

CIdentification::~CIdentification() = default;

std::string CIdentification::getProductName() const
{
    KELM_CHECK(isValid(), "isValid()");
    return m_sProductName;
}

CIdentification& getIdentification(const std::string& modulePath)
{
    // This must stay a reference: the assignment below has to fill the pointer held in the library
    // state, not a local copy.
    std::shared_ptr<CIdentification>& singleton = Private::identificationSingleton();
    // The module path counts only while no object exists, so whoever calls first decides which
    // installation is identified.
    if (!singleton)
        singleton = std::make_shared<CIdentification>(modulePath);
    return *singleton;
}

std::string getProductName()
{
    // The empty path stands for the library's own module, but only if this is the first use.
    // Validity is tested before the call because the member getProductName checks it as a
    // condition of its own.
    const CIdentification& identification = getIdentification("");
    return identification.isValid() ? identification.getProductName() : std::string();
}

} // namespace Kelm::Installation
