/*
 * Starts the opener as a child process and makes sure it is reaped, either before returning or on
 * a detached thread.
 */
#include "engine/platform/XdgBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include "engine/base/Log.h"

extern char** environ;

namespace engine {

XdgBrowser::XdgBrowser(std::string program, bool waitForExit)
    : program_(std::move(program)), wait_(waitForExit) {}

bool XdgBrowser::launch(const std::string& url) {
    std::string program = program_;
    std::string address = url;
    // argv needs writable char pointers, hence the local copies of both strings.
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns its error number instead of setting errno, so rc goes to strerror.
    if (rc != 0) {
        log("Browser: cannot start %s: %s", program_.c_str(), std::strerror(rc));
        return false;
    }
    // Captures pid by value because the detached thread may outlive this call.
    auto reap = [pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return status;
    };
    if (wait_) {
        int status = reap();
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // The opener returns quickly; reap it off the engine thread so no zombie is left.
    std::thread(reap).detach();
    // Without waiting, true means only that the process was started.
    return true;
}

}  // namespace engine
