// Starting a program from an argument vector.
#include "support/private/Spawn.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace Kelm::Private {

namespace {

std::vector<char*> pointersTo(const std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (const std::string& text : texts)
        pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

bool spawnProgram(const std::vector<std::string>& arguments, const std::string& startFolder, bool wait,
                  const std::vector<std::string>* environment, std::string& error)
{
    if (arguments.empty() || arguments.front().empty() || arguments.front().front() != '/') {
        error = std::strerror(ENOENT);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int result = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (result == 0 && !startFolder.empty())
        result = posix_spawn_file_actions_addchdir_np(&actions, startFolder.c_str());
    pid_t child = -1;
    if (result == 0) {
        std::vector<char*> argv = pointersTo(arguments);
        std::vector<char*> envp;
        if (environment != nullptr)
            envp = pointersTo(*environment);
        result = posix_spawn(&child, argv.front(), &actions, nullptr, argv.data(),
                             environment != nullptr ? envp.data() : environ);
    }
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        error = std::strerror(result);
        return false;
    }
    if (wait) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    return true;
}

} // namespace Kelm::Private
