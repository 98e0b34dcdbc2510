#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

// Root ignores file permissions, so what a player may or may not do is tried as an ordinary
// user: the tests' own user, or nobody when they run as root.
uid_t playerUid();
gid_t playerGid();
bool runningAsRoot();

// Runs `body` in a child process as the player. A watchdog ends a child that blocks, so a call
// that would wait for good fails the test instead of hanging it. Returns "ok", "failed: ..."
// (from an exception or a false result) or "blocked".
std::string asPlayer(const std::function<bool()>& body, int watchdogSeconds = 20);
// The same in a child process of the tests' own user, for changes of the environment.
std::string asSelf(const std::function<bool()>& body, int watchdogSeconds = 20);
