// The version record of any file, read when the object is made.
#pragma once

#include "support/VersionBase.h"

#include <memory>
#include <string>

namespace Kelm {

class CVersionBlockDynamic : public CVersionBase
{
public:
    explicit CVersionBlockDynamic(const std::string& filePath);
    ~CVersionBlockDynamic() override;

    bool isValid() const { return m_bValid; }
    // Empty results when the object is not valid.
    std::string getString(const std::string& name) const;
    VersionNumbers getFileVersion() const;
    VersionNumbers getProductVersion() const;

private:
    std::unique_ptr<CVersionBuffer> m_pVersionBuffer;
    bool m_bValid = false;
};

} // namespace Kelm
