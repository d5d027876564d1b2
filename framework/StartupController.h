// Start-up object of the framework's services: while one lives, they serve the application it names.
#pragma once

#include <string>

namespace Tarko {

class CStartupController
{
public:
    // module: any address inside the module the application is (the program or a library).
    CStartupController(const std::string& applicationName, const void* module);
    virtual ~CStartupController();
    CStartupController(const CStartupController&) = delete;
    CStartupController& operator=(const CStartupController&) = delete;

    // The application named by the newest live start-up object; "" when none lives.
    static const std::string& getApplicationName();
    static const void* getModule();
    // The number of live start-up objects.
    static unsigned getInstanceCount();

private:
    std::string m_sPreviousApplicationName;
    const void* m_pPreviousModule = nullptr;
};

} // namespace Tarko
