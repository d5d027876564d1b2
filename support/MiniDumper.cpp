// The crash reporter of the program's copy of the library: a report of each crash, handed to the crash-report sender.
#include "support/MiniDumper.h"

#include "support/Assertions.h"
#include "support/BaseUtil.h"
#include "support/Diagnostics.h"
#include "support/FileUtilities.h"
#include "support/Locator.h"
#include "support/TextConversion.h"
#include "support/VersionBlockDynamic.h"
#include "support/private/CrashHandler.h"

namespace Kelm {

std::string CMiniDumper::m_sExecutable;
std::string CMiniDumper::m_sModuleTitle;
std::string CMiniDumper::m_sDumpPath;
std::string CMiniDumper::m_sVostrel;

CMiniDumper::CMiniDumper()
{
    KELM_CHECK(m_sExecutable.empty(), "m_sExecutable.IsEmpty()");
    KELM_CHECK(m_sDumpPath.empty(), "m_sDumpPath.IsEmpty()");
    KELM_CHECK(m_sVostrel.empty(), "m_sVostrel.IsEmpty()");
    KELM_CHECK(!Private::areCrashHandlersInstalled(), "m_hDll == NULL");

    m_sExecutable = Util::getLongPathName(getLocation(LOCATION_FILE_MODULE));
    m_sModuleTitle = KelmFile::GetFileTitle(m_sExecutable);

    ensureDiagnosticsFolder();
    const CVersionBlockDynamic block(m_sExecutable);
    const VersionNumbers version = block.isValid() ? block.getFileVersion() : VersionNumbers();
    std::string versionText = "UnknownVersion";
    if (KELM_CHECK(version.size() == 4, "bValid && _T(\"Invalid version number\")"))
        versionText = Format("%d.%d.%d.%d", version[0], version[1], version[2], version[3]);
    m_sDumpPath = getDiagnosticsFolder() + versionText + "_" + m_sModuleTitle + ".crash";

    // Only a sender installed beside the program is started, by its absolute path.
    const std::string programFolder = Util::getLongPathName(getLocation(LOCATION_DIR_PROGRAM));
    if (!programFolder.empty() && KelmFile::FileExists(programFolder + "/Vostrel"))
        m_sVostrel = programFolder + "/Vostrel";

    Private::installCrashHandlers({m_sDumpPath, m_sExecutable, m_sVostrel});
}

CMiniDumper::~CMiniDumper()
{
    Private::uninstallCrashHandlers();
    // Cleared so that a later start of the library may install a new reporter without a complaint.
    m_sExecutable.clear();
    m_sModuleTitle.clear();
    m_sDumpPath.clear();
    m_sVostrel.clear();
}

} // namespace Kelm
