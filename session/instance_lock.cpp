#include "session/instance_lock.h"

#include "platform/files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The holder's process id and host name, for a person who looks at the
// file; the lock itself is the flock().
void WriteHolder(int fd)
{
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0)
        host[0] = '\0';
    const std::string text = std::to_string(getpid()) + " " + host + "\n";
    if (ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t n = pwrite(fd, text.data(), text.size(), 0);
    }
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

TInstanceLock::TInstanceLock(const std::string& workDir) : path_(plat::JoinPath(workDir, "orvane3.lock")) {}

TInstanceLock::~TInstanceLock()
{
    if (fd_ < 0)
        return;
    // Removed while still locked: a program that opened the old file in the
    // meantime finds it gone from the folder once it holds it, and tries again.
    unlink(path_.c_str());
    close(fd_);
}

std::string TInstanceLock::FailureText() const
{
    return "cannot use the lock file " + path_ + ": " + problem_;
}

TInstanceLock::Result TInstanceLock::Acquire()
{
    if (fd_ >= 0)
        return Result::Acquired;
    problem_.clear();
    for (int attempt = 0; attempt < 16; ++attempt) {
        struct stat at{};
        if (lstat(path_.c_str(), &at) == 0 && !S_ISREG(at.st_mode)) {
            if (S_ISLNK(at.st_mode)) {
                // No program makes a link here; a dangling one or one
                // pointing elsewhere is replaced, never followed.
                if (unlink(path_.c_str()) != 0 && errno != ENOENT) {
                    problem_ = std::string("it is a link that cannot be removed (") + std::strerror(errno) + ")";
                    return Result::Failed;
                }
                continue;
            }
            problem_ = S_ISDIR(at.st_mode) ? "it is a folder" : "it is not a regular file";
            return Result::Failed;
        }
        int fd;
        do {
            fd = open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) {
            if (errno == ELOOP || errno == EISDIR)
                continue; // something else appeared at the name meanwhile: look again
            problem_ = std::strerror(errno);
            return Result::Failed;
        }
        int r;
        do {
            r = flock(fd, LOCK_EX | LOCK_NB);
        } while (r != 0 && errno == EINTR);
        if (r != 0) {
            const int err = errno;
            close(fd);
            if (err == EWOULDBLOCK)
                return Result::Busy;
            problem_ = std::string("it cannot be locked (") + std::strerror(err) + ")";
            return Result::Failed;
        }
        // The holder may have removed the file between our open and our
        // lock: then we hold a file no longer in the folder; try again.
        struct stat held{}, now{};
        if (fstat(fd, &held) != 0 || lstat(path_.c_str(), &now) != 0 || !SameFile(held, now)) {
            close(fd);
            continue;
        }
        WriteHolder(fd);
        fd_ = fd;
        return Result::Acquired;
    }
    problem_ = "it keeps changing";
    return Result::Failed;
}
