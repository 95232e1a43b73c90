#pragma once
// Real processes for the start-up tests: the built program (or the start-up
// probe) beside the test program, started on the offscreen platform with
// its output in files, ended by a signal, waited for with a hang guard.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <linux/capability.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace child {

inline std::string Beside(const std::string& name)
{
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    const std::string self(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    return self.substr(0, self.rfind('/') + 1) + name;
}

inline std::string Slurp(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

struct Process {
    pid_t pid = -1;
    std::string out, err; // files holding the output streams
    int status = -1;      // exit status; -1 while running or when killed
    int signal = 0;       // the signal that ended it, 0 for none

    std::string Out() const { return Slurp(out); }
    std::string Err() const { return Slurp(err); }
};

// How a program is started besides its arguments.
struct Options {
    // "NAME=value" sets a variable, "NAME" alone removes it; applied after
    // the default QT_QPA_PLATFORM=offscreen without DISPLAY.
    std::vector<std::string> env;
    // Started without the power to write files whose modes forbid it, so a
    // test run as root meets a read-only file as a user does (root keeps
    // that power otherwise).
    bool withoutDacOverride = false;
};

// True when this process may take that power from a child.
inline bool CanDropDacOverride()
{
    return geteuid() != 0 || prctl(PR_CAPBSET_READ, CAP_SETPCAP) == 1;
}

// Starts the program with the offscreen platform; `tag` names its output files.
inline Process Start(const std::string& program, const std::vector<std::string>& args, const std::string& tag,
                     const Options& options = {})
{
    Process p;
    p.out = testing::TempDir() + "orv_child_" + std::to_string(getpid()) + "_" + tag + ".out";
    p.err = p.out.substr(0, p.out.size() - 4) + ".err";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("QT_QPA_PLATFORM=", 0) != 0 && v.rfind("DISPLAY=", 0) != 0)
            env.push_back(v);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    for (const std::string& change : options.env) {
        const std::string name = change.substr(0, change.find('='));
        std::erase_if(env, [&](const std::string& v) { return v.rfind(name + "=", 0) == 0; });
        if (change.find('=') != std::string::npos)
            env.push_back(change);
    }
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> a, e;
    for (auto& s : argv)
        a.push_back(s.data());
    a.push_back(nullptr);
    for (auto& s : env)
        e.push_back(s.data());
    e.push_back(nullptr);
    if (options.withoutDacOverride) {
        const int out = open(p.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const int err = open(p.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        p.pid = fork();
        if (p.pid == 0) {
            // Only async-signal-safe calls in the forked child. Out of the
            // bounding set, the power is gone for the program too.
            if (dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
                (geteuid() == 0 && prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE) != 0))
                _exit(126);
            execve(program.c_str(), a.data(), e.data());
            _exit(127);
        }
        close(out);
        close(err);
        return p;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, p.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, p.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&p.pid, program.c_str(), &fa, nullptr, a.data(), e.data()) != 0)
        p.pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return p;
}

// Waits for the process to end; false when the guard ran out first (the
// process is then killed). The guard only stops a hang; it measures nothing.
inline bool Wait(Process& p, std::chrono::seconds guard = std::chrono::seconds(30))
{
    const auto end = std::chrono::steady_clock::now() + guard;
    int st = 0;
    while (waitpid(p.pid, &st, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(p.pid, SIGKILL);
            waitpid(p.pid, &st, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    p.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    p.signal = WIFSIGNALED(st) ? WTERMSIG(st) : 0;
    return true;
}

// Waits until the file exists while the process runs; false when the
// process ended first or the guard ran out.
inline bool WaitForFile(const Process& p, const std::string& path,
                        std::chrono::seconds guard = std::chrono::seconds(30))
{
    const auto end = std::chrono::steady_clock::now() + guard;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > end || kill(p.pid, 0) != 0)
            return false;
        int st = 0;
        if (waitpid(p.pid, &st, WNOHANG) != 0)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Runs the program to its end.
inline Process Run(const std::string& program, const std::vector<std::string>& args, const std::string& tag,
                   const Options& options = {})
{
    Process p = Start(program, args, tag, options);
    EXPECT_GT(p.pid, 0);
    if (p.pid > 0) {
        EXPECT_TRUE(Wait(p)) << program << " did not end";
    }
    return p;
}

} // namespace child
