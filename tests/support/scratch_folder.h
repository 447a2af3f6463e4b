// Korvalis tests: a folder of the running test's own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace korvalis {

// Under the system's temporary folder, named after `what`, the process and the running test, so tests run
// side by side never share one; empty when made and removed with everything in it when the test is over.
struct ScratchFolder {
    std::filesystem::path path;
    explicit ScratchFolder(const std::string& what)
        : path(std::filesystem::temp_directory_path() /
               ("korvalis-" + what + "-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        clear();
    }
    // Empty again, for a test that starts over inside itself.
    void clear() const {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
};

}  // namespace korvalis
