#pragma once
// Runs the built orvane3 program (beside the test program) as a separate
// process with no display variables set, capturing its exit status and both
// output streams. Each call uses its own files, so tests may run in parallel;
// the program's per-user working folder is a temporary folder of this test
// process (XDG_DATA_HOME), never the real home.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct ProgramRun {
    int status = -1;
    std::string out, err;
};

// A fresh folder of this process: `prefix` names the test file, `name` the case.
inline std::string FreshDir(const std::string& prefix, const std::string& name)
{
    const std::string d = testing::TempDir() + prefix + std::to_string(getpid()) + "_" + name;
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The lines of a program's output, without their line ends.
inline std::vector<std::string> OutputLines(const std::string& s)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < s.size()) {
        const std::size_t nl = s.find('\n', at);
        out.push_back(s.substr(at, nl - at));
        at = nl == std::string::npos ? s.size() : nl + 1;
    }
    return out;
}

// A fresh working folder holding copies of the shipped catalogues and the
// given names file (seeding never replaces it).
inline std::string FolderWithNamesFile(const std::string& prefix, const std::string& name,
                                       const std::string& namesFile)
{
    const std::string d = FreshDir(prefix, name);
    const std::string src = std::string(ORV_SOURCE_DIR) + "/data/";
    std::filesystem::copy_file(src + "Star.dat", d + "/Star.dat");
    std::filesystem::copy_file(src + "Unsta.dat", d + "/Unsta.dat");
    WriteBytes(d + "/Names.txt", namesFile);
    return d;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

inline std::string ProgramPath()
{
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return "orvane3";
    const std::string self(buf, static_cast<std::size_t>(n));
    return self.substr(0, self.rfind('/') + 1) + "orvane3";
}

inline std::string ShellQuote(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The XDG_DATA_HOME of the commands this test process runs.
inline std::string TestDataHome()
{
    return testing::TempDir() + "orvane3_home_" + std::to_string(getpid());
}

// `args` is shell text: the words after the program name. `env` is shell
// text of extra "NAME=value" words for env(1); `redirect` replaces the
// standard-output redirection (e.g. ">/dev/full" or ">&-").
inline ProgramRun RunProgram(const std::string& args, const std::string& env = "",
                             const std::string& redirect = "", const std::string& program = "")
{
    static int serial = 0;
    const std::string base = testing::TempDir() + "orvane3_run_" + std::to_string(getpid()) + "_" +
                             std::to_string(serial++);
    const std::string outFile = base + ".out", errFile = base + ".err";
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_DATA_HOME=" +
                            ShellQuote(TestDataHome()) + " " + env + " " +
                            ShellQuote(program.empty() ? ProgramPath() : program) + " " + args +
                            " " + (redirect.empty() ? ">" + ShellQuote(outFile) : redirect) +
                            " 2>" + ShellQuote(errFile);
    const int rc = std::system(cmd.c_str());
    ProgramRun r;
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    auto slurp = [](const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    };
    r.out = slurp(outFile);
    r.err = slurp(errFile);
    std::remove(outFile.c_str());
    std::remove(errFile.c_str());
    return r;
}

inline ProgramRun RunProgram(const std::vector<std::string>& words)
{
    std::string args;
    for (const std::string& w : words)
        args += (args.empty() ? "" : " ") + ShellQuote(w);
    return RunProgram(args);
}

// The shared checker of a refusal: the status, an empty standard output and
// exactly one line on standard error that comes from `who` and names `named`.
inline void ExpectFailure(const ProgramRun& r, int status, const std::string& who,
                          const std::string& named, const std::string& what)
{
    EXPECT_EQ(r.status, status) << what << ": " << r.err;
    EXPECT_TRUE(r.out.empty()) << what << ": " << r.out;
    ASSERT_FALSE(r.err.empty()) << what;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << what << ": " << r.err;
    EXPECT_EQ(r.err.rfind("orvane3" + (who.empty() ? "" : " " + who) + ": ", 0), 0u)
        << what << ": " << r.err;
    EXPECT_NE(r.err.find(named), std::string::npos) << what << ": " << r.err;
}

// Whether a program is on PATH.
inline bool HaveTool(const char* tool)
{
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// Standard output of a shell command.
inline std::string Capture(const std::string& cmd)
{
    std::string out;
    FILE* f = popen(cmd.c_str(), "r");
    if (!f)
        return out;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    pclose(f);
    return out;
}
