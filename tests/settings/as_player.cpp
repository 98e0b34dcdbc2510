/*
 * Implements the player helpers: the identity used when the tests run as root, and running a check
 * in a forked child. inChild opens a pipe, forks, arms an alarm as a watchdog, and can drop
 * supplementary groups, group and user. It then runs the body, catching exceptions, and writes the
 * outcome text into the pipe. The parent reads until end of file, reaps the child and turns a
 * death by SIGALRM into "blocked".
 */
#include "as_player.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <exception>

uid_t playerUid() {
    return runningAsRoot() ? 65534 : ::getuid();
}

gid_t playerGid() {
    return runningAsRoot() ? 65534 : ::getgid();
}

bool runningAsRoot() {
    return ::geteuid() == 0;
}

namespace {

std::string inChild(const std::function<bool()>& body, bool becomePlayer, int watchdogSeconds) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "failed: no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        std::string outcome = "ok";
        ::alarm(unsigned(watchdogSeconds));
        // Groups and group id are changed before the user id, because once root is given up the
        // process can no longer change them.
        if (becomePlayer && runningAsRoot() &&
            (::setgroups(0, nullptr) != 0 || ::setgid(playerGid()) != 0 ||
             ::setuid(playerUid()) != 0)) {
            outcome = "failed: cannot become the player";
        } else {
            try {
                if (!body()) outcome = "failed: false";
            } catch (const std::exception& error) {
                outcome = std::string("failed: ") + error.what();
            } catch (...) {
                outcome = "failed: an exception";
            }
        }
        // _exit ends the forked copy of the test process without running its destructors or exit
        // handlers.
        [[maybe_unused]] const auto written = ::write(pipeFds[1], outcome.data(), outcome.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string outcome;
    char buffer[512];
    // Reading stops at end of file, which comes only once every write end is closed. This is why
    // the parent closed its own write end first.
    for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        outcome.append(buffer, std::size_t(got));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return "blocked";
    // An empty outcome means the child ended before writing, for instance through another signal.
    return outcome.empty() ? "failed: the child died" : outcome;
}

}  // namespace

std::string asPlayer(const std::function<bool()>& body, int watchdogSeconds) {
    return inChild(body, true, watchdogSeconds);
}

std::string asSelf(const std::function<bool()>& body, int watchdogSeconds) {
    return inChild(body, false, watchdogSeconds);
}
