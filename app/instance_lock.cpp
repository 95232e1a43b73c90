#include "app/instance_lock.h"

#include "platform/files.h"

#include <QLockFile>
#include <QString>

TInstanceLock::TInstanceLock(const std::string& workDir)
    : path_(plat::JoinPath(workDir, "orvane3.lock")),
      lock_(std::make_unique<QLockFile>(QString::fromStdString(path_)))
{
    // Never stale by age: only a lock whose process has gone is taken over.
    lock_->setStaleLockTime(0);
}

TInstanceLock::~TInstanceLock() = default;

TInstanceLock::Result TInstanceLock::Acquire()
{
    if (lock_->isLocked() || lock_->tryLock(0))
        return Result::Acquired;
    return lock_->error() == QLockFile::LockFailedError ? Result::Busy : Result::Failed;
}
