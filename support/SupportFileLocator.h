// Folders of the support files (help documents, standard settings), which an administrator can redirect.
#pragma once

#include "support/KelmInstallationIdentification.h"

#include <map>
#include <string>

namespace Kelm::Support::File {

class CRedirections
{
public:
    // The library's instance, made on first use and kept until the process ends.
    static CRedirections& getInstance();

    CRedirections();
    virtual ~CRedirections();

    // The folder of a support sub-folder such as "HelpDocs/", ending in '/': the folder named by the
    // text value of that name (without its trailing '/') under the machine's key
    // "Software\\<company>\\<product>\\Directory Redirections" when it names an existing folder, else
    // the sub-folder of the application folder. Each answer is kept for later calls.
    std::string getFolder(const std::string& subFolder);

private:
    struct CNoCaseLess
    {
        bool operator()(const std::string& left, const std::string& right) const;
    };

    std::map<std::string, std::string, CNoCaseLess> m_Cache;
    std::string m_sDefaultBaseFolder;
    Installation::CIdentification m_Identification;
};

} // namespace Kelm::Support::File
