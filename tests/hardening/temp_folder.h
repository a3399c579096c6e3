/*
 * Gives file-saving tests a scratch directory and undoes what they changed. SetUp builds the
 * directory empty, the helpers write, read and list files in it, and TearDown puts the real system
 * calls back and then deletes it. The call table behind fileSystemCalls() outlives a single test,
 * so a derived fixture that overrides TearDown must still call this one.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "atomic_file.h"

namespace sorvel2::hardening {

// A fresh folder per test, and the real system calls back after every test that swapped them.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart, and the test name separates tests within one
        // process.
        dir_ = std::filesystem::temp_directory_path() /
               ("sorvel2-hardening-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        fileSystemCalls() = realFileSystemCalls();
        std::error_code ec;
        // A test may have taken rights away from the folder, and without them its entries could
        // not be removed. The error code overloads keep cleanup from throwing.
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir_, ec);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // A file that cannot be opened reads as an empty string, the same as an empty file.
    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Replaces earlier contents. The temporary stream closes at the end of the statement, so the
    // bytes are written out before put returns.
    static void put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The names in the folder, sorted: a leftover temporary file shows up here.
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path dir_;
};

}  // namespace sorvel2::hardening
