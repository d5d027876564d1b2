// The version record of any file, read when the object is made.
#include "support/VersionBlockDynamic.h"

#include "support/Assertions.h"

namespace Kelm {

// Loads the record of one file on construction and owns it for the life of the object. Validity is
// decided there once, from whether a record was found, and each query tests it before passing the
// record to the base class. The member order matters: m_pVersionBuffer is declared, and so
// initialised, before m_bValid reads it.
CVersionBlockDynamic::CVersionBlockDynamic(const std::string& filePath)
    : m_pVersionBuffer(loadVersionBuffer(filePath)), m_bValid(m_pVersionBuffer != nullptr)
{
}

CVersionBlockDynamic::~CVersionBlockDynamic()
{
    if (m_bValid)
        KELM_CHECK(m_pVersionBuffer != nullptr, "m_pVersionBuffer != NULL");
}

std::string CVersionBlockDynamic::getString(const std::string& name) const
{
    if (!KELM_CHECK(m_bValid, "m_bValid"))
        return {};
    return CVersionBase::getString(name, m_pVersionBuffer.get());
}

VersionNumbers CVersionBlockDynamic::getFileVersion() const
{
    if (!KELM_CHECK(m_bValid, "m_bValid"))
        return {};
    return CVersionBase::getFileVersion(m_pVersionBuffer.get());
}

VersionNumbers CVersionBlockDynamic::getProductVersion() const
{
    if (!KELM_CHECK(m_bValid, "m_bValid"))
        return {};
    return CVersionBase::getProductVersion(m_pVersionBuffer.get());
}

} // namespace Kelm
