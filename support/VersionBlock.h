// The version record of the module this copy of the library describes, read at start-up.
#pragma once

#include "support/VersionBase.h"

#include <memory>
#include <string>

namespace Kelm {

class CVersionBlock : public CVersionBase
{
public:
    // Loads the record of the module file; false when there is none. Sets the pre-release flag.
    static bool initialise();
    static bool isPrerelease();
    static std::string getString(const std::string& name); // "" when missing
    // Frees the record; the pre-release flag stays as it was.
    static void terminate();

private:
    static bool m_bInitialised;
    static std::unique_ptr<CVersionBuffer> m_pVersionBuffer;
    static bool m_bPrerelease;
};

namespace Util {
std::string getCompanyName(); // "CompanyName" of the own record
std::string getProductName(); // "ProductName" of the own record
} // namespace Util

} // namespace Kelm
