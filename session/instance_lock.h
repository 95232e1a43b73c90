#pragma once
// One running program per working folder. The lock is an exclusive flock()
// on the file "orvane3.lock" in the folder, held for the life of the
// process; the operating system lets it go when the process ends, however
// it ends. So a lock file that no process holds locked is stale, whatever it
// holds (nothing, a torn write, another host's name, a dead process id), and
// is taken over; one that a process holds locked, on this machine or another
// one sharing the folder, is busy. Two working folders may run side by side:
// the guard protects the folder's system file.
#include <string>

class TInstanceLock {
public:
    enum class Result { Acquired, Busy, Failed };

    explicit TInstanceLock(const std::string& workDir);
    // Removes the lock file while still holding it, then lets it go.
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // Busy when another running program holds the folder; Failed when the
    // lock file cannot be used (the folder is missing or read-only, a folder
    // or a file that may not be written stands at the name): Problem() then
    // says why. A link at the name is no lock of any program and is replaced.
    Result Acquire();
    std::string Path() const { return path_; }
    const std::string& Problem() const { return problem_; }
    // The one line for a lock that cannot be used: "cannot use the lock
    // file PATH: WHY".
    std::string FailureText() const;

private:
    std::string path_;
    std::string problem_;
    int fd_ = -1;
};
