/*
 * Checks that DescribeFailure turns a stored exception into a number and a message, that
 * FailureText lays them out for the message box, and that AppendErrorLog adds one line per failure
 * to Err3.Log in a given folder. A runtime_error gives number 0 and its own text. A system_error
 * gives its errno value and the system's wording. A non-exception payload and a null pointer both
 * give 0 and "Unknown failure". The ErrorLog fixture gives each test a fresh folder and reads the
 * log back as raw bytes.
 */
#include "session/failure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct DescribeCase {
    std::exception_ptr failure;
    int number;
    std::string message;
    std::string text; // in the message box
};

class FailureDescription : public ::testing::TestWithParam<DescribeCase> {};

TEST_P(FailureDescription, NumberMessageAndBoxText)
{
    const DescribeCase& c = GetParam();
    const sFailure f = DescribeFailure(c.failure);
    EXPECT_EQ(f.number, c.number);
    EXPECT_EQ(f.message, c.message);
    EXPECT_EQ(FailureText(f), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FailureDescription,
    ::testing::Values(
        DescribeCase{std::make_exception_ptr(std::runtime_error("Cannot open file Sysinfo.dat")), 0,
                     "Cannot open file Sysinfo.dat", "Error\r\n\r\nErrorNo.0\r\nCannot open file Sysinfo.dat"},
        DescribeCase{std::make_exception_ptr(std::system_error(EACCES, std::generic_category(), "Err3.Log")), 13,
                     "Err3.Log: Permission denied", "Error\r\n\r\nErrorNo.13\r\nErr3.Log: Permission denied"},
        DescribeCase{std::make_exception_ptr(42), 0, "Unknown failure", "Error\r\n\r\nErrorNo.0\r\nUnknown failure"},
        DescribeCase{nullptr, 0, "Unknown failure", "Error\r\n\r\nErrorNo.0\r\nUnknown failure"}));

class ErrorLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps parallel runs apart; clearing first drops anything an
        // interrupted run left behind.
        dir = testing::TempDir() + "orv_errlog_" + std::to_string(getpid());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Log() const
    {
        // Binary mode keeps every byte as written, so the check can see how line ends inside a
        // message were turned into blanks.
        std::ifstream f(dir + "/Err3.Log", std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    std::string dir;
};

TEST_F(ErrorLog, AppendsOneLinePerFailure)
{
    // The older line must survive, so the writer appends rather than truncates.
    std::ofstream(dir + "/Err3.Log") << "5 older\n";
    EXPECT_TRUE(AppendErrorLog(dir, {0, "Cannot write file Sysinfo.dat"}));
    EXPECT_TRUE(AppendErrorLog(dir, {28, "two\r\nlines"}));
    // Each record is the number, one blank and the message; the CR LF inside the second message
    // became two blanks, so one failure stays one line.
    EXPECT_EQ(Log(), "5 older\n0 Cannot write file Sysinfo.dat\n28 two  lines\n");
}

TEST_F(ErrorLog, AFolderThatCannotHoldTheLogWritesNothing)
{
    EXPECT_FALSE(AppendErrorLog(dir + "/missing", {0, "x"}));
    // a log name that is a folder, and a link the log will not follow
    fs::create_directory(dir + "/Err3.Log");
    // A folder named Err3.Log makes the append fail; so does a link at that name, and its target
    // keeps its contents.
    EXPECT_FALSE(AppendErrorLog(dir, {0, "x"}));
    fs::remove(dir + "/Err3.Log");
    std::ofstream(dir + "/elsewhere") << "keep";
    fs::create_symlink(dir + "/elsewhere", dir + "/Err3.Log");
    EXPECT_FALSE(AppendErrorLog(dir, {0, "x"}));
    std::ifstream f(dir + "/elsewhere");
    std::string kept;
    f >> kept;
    EXPECT_EQ(kept, "keep");
}

} // namespace
