/*
 * Checks that TInstanceLock lets one holder at a time own a folder's orvane3.lock, that the holder
 * may ask again, that another folder has its own lock and that a missing folder gives Failed.
 */
#include "app/instance_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(InstanceLock, OneHolderPerFolderReleasedWithTheHolder)
{
    const std::string base = testing::TempDir() + "orv_lock_" + std::to_string(getpid());
    fs::remove_all(base);
    fs::create_directories(base + "/a");
    fs::create_directories(base + "/b");
    using R = TInstanceLock::Result;
    auto first = std::make_unique<TInstanceLock>(base + "/a");
    EXPECT_EQ(first->Acquire(), R::Acquired);
    EXPECT_EQ(first->Acquire(), R::Acquired) << "asking again keeps the lock";
    EXPECT_TRUE(fs::exists(base + "/a/orvane3.lock"));

    TInstanceLock second(base + "/a");
    EXPECT_EQ(second.Acquire(), R::Busy);
    TInstanceLock other(base + "/b");
    EXPECT_EQ(other.Acquire(), R::Acquired);

    // Destroying the holder removes the lock file, which frees the folder for the second lock.
    first.reset();
    EXPECT_FALSE(fs::exists(base + "/a/orvane3.lock"));
    EXPECT_EQ(second.Acquire(), R::Acquired);

    TInstanceLock nowhere(base + "/missing");
    EXPECT_EQ(nowhere.Acquire(), R::Failed);
    fs::remove_all(base);
}

} // namespace
