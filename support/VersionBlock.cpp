// The version record of the module this copy of the library describes, read at start-up.
#include "support/VersionBlock.h"

#include "support/Assertions.h"
#include "support/Locator.h"

namespace Kelm {

// Keeps one version record for the whole program in static members and answers queries from it.
// initialise loads the record and works out the pre-release flag once; the queries check that this
// has succeeded, and terminate drops the record, after which initialise may be called again. A
// failed load leaves no record and the state uninitialised.
bool CVersionBlock::m_bInitialised = false;
std::unique_ptr<CVersionBuffer> CVersionBlock::m_pVersionBuffer;
bool CVersionBlock::m_bPrerelease = false;

bool CVersionBlock::initialise()
{
    KELM_CHECK(!m_bInitialised, "!m_bInitialised");
    m_pVersionBuffer = loadVersionBuffer(getLocation(LOCATION_FILE_MODULE));
    m_bInitialised = m_pVersionBuffer != nullptr;
    if (!m_bInitialised)
        return false;
    const CFixedFileInfo* info = getFixedFileInfo(m_pVersionBuffer.get());
    KELM_CHECK(info != nullptr, "pFixedFileInfo != NULL");
    m_bPrerelease = info != nullptr && CVersionBase::isPrerelease(*info);
    return true;
}

bool CVersionBlock::isPrerelease()
{
    KELM_CHECK(m_bInitialised, "m_bInitialised");
    return m_bPrerelease;
}

std::string CVersionBlock::getString(const std::string& name)
{
    KELM_CHECK(m_bInitialised, "m_bInitialised");
    // The qualifier is required: the one-argument getString of this class hides the two-argument
    // one it inherits.
    return CVersionBase::getString(name, m_pVersionBuffer.get());
}

void CVersionBlock::terminate()
{
    KELM_CHECK(m_bInitialised, "m_bInitialised");
    m_pVersionBuffer.reset();
    m_bInitialised = false;
}

namespace Util {

std::string getCompanyName() { return CVersionBlock::getString("CompanyName"); }

std::string getProductName() { return CVersionBlock::getString("ProductName"); }

} // namespace Util

} // namespace Kelm
