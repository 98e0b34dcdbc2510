/*
 * Test helpers for files. freshFolder names a folder after the prefix, the process id and the
 * running test's name, removes whatever is there and creates it empty. It uses the current gtest
 * test's info, so it is meant to be called while a test runs. readAll returns a file's bytes, or
 * an empty string when the file cannot be opened.
 */
#include "scratch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

std::filesystem::path freshFolder(const std::string& prefix) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        (prefix + "-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
