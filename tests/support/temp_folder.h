#pragma once
// A folder of its own for each test, under the system's temporary folder,
// named after the test and the process and removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

class TempFolderTest : public ::testing::Test {
protected:
    explicit TempFolderTest(const char* prefix) : prefix_(prefix) {}
    void SetUp() override
    {
        namespace fs = std::filesystem;
        dir = (fs::temp_directory_path() /
               (prefix_ + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string dir;

private:
    std::string prefix_;
};
