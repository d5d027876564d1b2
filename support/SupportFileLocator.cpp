// Folders of the support files (help documents, standard settings), which an administrator can redirect.
#include "support/SupportFileLocator.h"

#include "support/Assertions.h"
#include "support/FileUtilities.h"
#include "support/Locator.h"
#include "support/Registry.h"
#include "support/TextConversion.h"
#include "support/VersionBlock.h"

#include <boost/algorithm/string/predicate.hpp>

namespace Kelm::Support::File {

// Finds the folder for a support sub-folder, letting a machine-wide setting override the default.
// getFolder trims the name to a key, tries m_Cache, then the registry, then the application
// folder, and stores the answer, so a later change of the setting is not seen by the same
// instance. This comparison makes the cache ignore case, so "HelpDocs" and "helpdocs" share one
// entry.
bool CRedirections::CNoCaseLess::operator()(const std::string& left, const std::string& right) const
{
    return boost::algorithm::ilexicographical_compare(left, right);
}

CRedirections& CRedirections::getInstance()
{
    static CRedirections instance;
    return instance;
}

CRedirections::CRedirections() : m_Identification(getLocation(LOCATION_FILE_MODULE)) {}

CRedirections::~CRedirections() = default;

std::string CRedirections::getFolder(const std::string& subFolder)
{
    std::string key = subFolder;
    while (!key.empty() && key.back() == '/')
        key.pop_back();
    const auto cached = m_Cache.find(key);
    if (cached != m_Cache.end())
        return cached->second;

    const std::string product =
        m_Identification.isValid() ? m_Identification.getProductName() : CVersionBlock::getString("ProductName");
    const std::string registryKey = Format("Software\\%s\\%s\\Directory Redirections",
                                           CVersionBlock::getString("CompanyName").c_str(), product.c_str());
    KELM_CHECK(key.find('/') == std::string::npos, "sRedirectionKey.Find(_T('\\\\')) == -1");
    std::string folder;
    // A redirection to a missing folder is ignored; the text already read into folder is then
    // overwritten by the default.
    if (readRegistryStringValue(REGISTRY_LOCAL_MACHINE, registryKey, key, folder) &&
        KelmFile::DirectoryExists(folder)) {
        // Both "/srv/help" and "/srv/help/" come out as "/srv/help/", so callers can append a file
        // name directly.
        if (folder.back() != '/')
            folder += '/';
    } else {
        if (m_sDefaultBaseFolder.empty())
            m_sDefaultBaseFolder = getLocation(LOCATION_DIR_APPLICATION);
        folder = m_sDefaultBaseFolder + subFolder;
    }
    m_Cache[key] = folder;
    return folder;
}

} // namespace Kelm::Support::File
