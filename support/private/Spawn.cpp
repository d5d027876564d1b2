// Starting a program from an argument vector.
#include "support/private/Spawn.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

// Checks the program path, gathers what the child must do before the program runs, starts it with
// posix_spawn and, if asked, waits for its end. One error number, result, runs through the set-up:
// the first step that fails keeps its code, the later ones are skipped, and the code becomes the
// message once the attributes and actions are destroyed. The posix_spawn calls return their error
// instead of setting errno, hence strerror(result).
extern char** environ;

namespace Kelm::Private {

namespace {

// The pointers reach into the strings of texts, so that vector must outlive the result and stay
// unchanged. The closing nullptr marks the end of the list: two texts give three pointers.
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
                  const std::vector<std::string>* environment, std::string& error, int* exitStatus)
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

    // A child must not inherit the caller's blocked or ignored signals (a caller that ignores
    // SIGTERM would leave a child that cannot be stopped).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    if (result == 0)
        result = posix_spawnattr_setsigmask(&attributes, &none);
    if (result == 0)
        result = posix_spawnattr_setsigdefault(&attributes, &all);
    if (result == 0)
        result = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t child = -1;
    if (result == 0) {
        std::vector<char*> argv = pointersTo(arguments);
        std::vector<char*> envp;
        if (environment != nullptr)
            envp = pointersTo(*environment);
        result = posix_spawn(&child, argv.front(), &actions, &attributes, argv.data(),
                             environment != nullptr ? envp.data() : environ);
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        error = std::strerror(result);
        return false;
    }
    if (wait) {
        int status = 0;
        pid_t waited = -1;
        // A signal handled during the wait breaks waitpid off with EINTR while the child still
        // runs, so the wait starts again.
        while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {}
        // A child that exits with 3 gives 3; one ended by SIGKILL (9) gives 128 + 9 = 137.
        if (exitStatus != nullptr && waited == child)
            *exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    }
    return true;
}

} // namespace Kelm::Private
