#pragma once

#include <filesystem>
#include <string>

// An empty folder of the running test's own, below the system's temporary folder.
std::filesystem::path freshFolder(const std::string& prefix);
std::string readAll(const std::filesystem::path& path);
