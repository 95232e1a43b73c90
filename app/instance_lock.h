#pragma once
// One running program per working folder. The lock is the file
// "orvane3.lock" in the folder, held for the life of the process; a lock
// left behind by a process that no longer runs is taken over. Two working
// folders may run side by side: the guard protects the folder's system file.
#include <memory>
#include <string>

class QLockFile;

class TInstanceLock {
public:
    enum class Result { Acquired, Busy, Failed };

    explicit TInstanceLock(const std::string& workDir);
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // Busy when another running program holds the folder; Failed when the
    // lock file cannot be made (the folder is missing or read-only).
    Result Acquire();
    std::string Path() const { return path_; }

private:
    std::string path_;
    std::unique_ptr<QLockFile> lock_;
};
