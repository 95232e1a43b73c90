/*
 * Sets up Qt's environment for programs run without a display. PrepareQtEnvironment picks the
 * offscreen platform and then calls PrepareQtRuntimeDir, which sets XDG_RUNTIME_DIR to a folder it
 * has checked is private to this user.
 */
#include "platform/qt/qtenv.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

bool PrivateFolderOfOurs(const char* path)
{
    struct stat st{};
    // lstat, not stat, judges a symbolic link at the path as a link, so it fails S_ISDIR; a zero
    // `mode & 077` means group and others have no rights.
    return ::lstat(path, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid()
           && (st.st_mode & 077) == 0;
}

} // namespace

void PrepareQtEnvironment(bool forceOffscreen, const char* base)
{
    if (forceOffscreen || qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareQtRuntimeDir(base);
}

void PrepareQtRuntimeDir(const char* base)
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    QByteArray dir = QByteArray(base) + QByteArray::number(::getuid());
    ::mkdir(dir.constData(), 0700);
    if (!PrivateFolderOfOurs(dir.constData())) {
        // Someone else's folder, a link or loose permissions: make our own.
        QByteArray pattern = QByteArray(base) + "XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        dir = pattern;
    }
    qputenv("XDG_RUNTIME_DIR", dir);
}

} // namespace plat
