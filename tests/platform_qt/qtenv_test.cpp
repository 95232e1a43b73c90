// The private runtime folder for Qt: used only when it is a folder of ours
// that others cannot enter; otherwise a new private one is made.
#include "platform/qt/qtenv.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs the preparation with XDG_RUNTIME_DIR unset and returns what it chose;
// the variables the test program runs with are restored.
std::string Chosen(const std::string& base)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    qunsetenv("XDG_RUNTIME_DIR");
    plat::PrepareQtEnvironment(false, base.c_str());
    const std::string chosen = qgetenv("XDG_RUNTIME_DIR").toStdString();
    qputenv("XDG_RUNTIME_DIR", runtime);
    qputenv("QT_QPA_PLATFORM", platform);
    return chosen;
}

TEST(QtEnvironment, RuntimeFolderMustBeOursAndPrivate)
{
    const std::string root = testing::TempDir() + "orv_qtenv_" + std::to_string(getpid());
    fs::remove_all(root);
    fs::create_directories(root);
    const std::string base = root + "/rt-";
    const std::string expected = base + std::to_string(getuid());

    // made when missing, private
    EXPECT_EQ(Chosen(base), expected);
    struct stat st{};
    ASSERT_EQ(::lstat(expected.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(Chosen(base), expected) << "reused";

    // open to others: not used
    ::chmod(expected.c_str(), 0777);
    std::string other = Chosen(base);
    EXPECT_NE(other, expected);
    ASSERT_EQ(::lstat(other.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // a link planted at the name: not followed
    fs::remove_all(expected);
    fs::create_directory(root + "/elsewhere", root);
    ::chmod((root + "/elsewhere").c_str(), 0700);
    fs::create_directory_symlink(root + "/elsewhere", expected);
    other = Chosen(base);
    EXPECT_NE(other, expected);
    EXPECT_NE(other, root + "/elsewhere");
    fs::remove_all(root);
}

} // namespace
