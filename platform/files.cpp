#include "platform/files.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <ctime>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace plat {

namespace {

const char* gTempSuffix = nullptr; // tests fix the random part
void (*gSaveHook)() = nullptr;     // tests act in the middle of a save

// Saves running now, and the exit status a signal asked for meanwhile (-1:
// none). Lock-free, so a signal handler may use them.
std::atomic<int> gSaving{0};
std::atomic<int> gExitAfterSave{-1};
static_assert(std::atomic<int>::is_always_lock_free);

// Marks a save from its temporary file to its rename: an exit asked for by a
// signal meanwhile waits for its end, so no temporary is left behind.
class TSaveScope {
public:
    TSaveScope() { gSaving.fetch_add(1); }
    ~TSaveScope()
    {
        if (gSaving.fetch_sub(1) == 1) {
            const int status = gExitAfterSave.load();
            if (status >= 0)
                ::_exit(status);
        }
    }
    TSaveScope(const TSaveScope&) = delete;
    TSaveScope& operator=(const TSaveScope&) = delete;
};

// Opens a regular file for reading; -1 for anything else. O_NONBLOCK keeps the
// open itself from waiting on a FIFO; it has no effect on a regular file.
int OpenRegular(const std::string& path, struct stat& st)
{
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads up to maxBytes; false on a read error.
bool ReadAll(int fd, std::size_t maxBytes, std::size_t sizeHint, std::vector<std::uint8_t>& out)
{
    out.clear();
    out.reserve(std::min(maxBytes, sizeHint));
    std::uint8_t buf[65536];
    while (out.size() < maxBytes) {
        const std::size_t want = std::min(sizeof buf, maxBytes - out.size());
        const ssize_t n = ::read(fd, buf, want);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            break;
        out.insert(out.end(), buf, buf + n);
    }
    return true;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

constexpr std::size_t kSuffixLength = 10; // the random part of a temporary's name

std::string RandomSuffix()
{
    if (gTempSuffix)
        return gTempSuffix;
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char raw[kSuffixLength];
    if (::getrandom(raw, sizeof raw, 0) != static_cast<ssize_t>(sizeof raw)) {
        // No entropy source: the process id and a counter still differ
        // between writers; O_EXCL catches the rest.
        static unsigned counter = 0;
        const unsigned v = static_cast<unsigned>(::getpid()) * 2654435761u + ++counter;
        for (std::size_t k = 0; k < sizeof raw; ++k)
            raw[k] = static_cast<unsigned char>(v >> (k % 4 * 8));
    }
    std::string s;
    for (unsigned char c : raw)
        s += kChars[c % (sizeof kChars - 1)];
    return s;
}

std::string ParentDir(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates a new temporary file beside `path`: exclusively, never through a
// link. Returns the descriptor and its name, or -1.
int CreateTemporary(const std::string& path, std::string& tmp)
{
    // "." + name + "." + suffix + ".tmp" must fit the longest name a folder
    // takes (255 bytes) whenever the name itself does: the temporary keeps
    // only as much of the name as fits, cut before a whole UTF-8 character.
    constexpr std::size_t kNameMax = 255, kAdded = 1 + 1 + kSuffixLength + 4;
    std::string base = BaseName(path);
    if (base.size() > kNameMax - kAdded) {
        std::size_t keep = kNameMax - kAdded;
        while (keep > 0 && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80)
            --keep;
        base.resize(keep);
    }
    const std::string stem = JoinPath(ParentDir(path), "." + base + ".");
    for (int attempt = 0; attempt < 16; ++attempt) {
        tmp = stem + RandomSuffix() + ".tmp";
        int fd;
        do {
            fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

void SyncDir(const std::string& dir)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The exe's folder, through /proc.
fs::path ExeDir()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

bool HoldsCatalogues(const fs::path& dir)
{
    struct stat st{};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    // A folder others may write to could hold planted catalogues.
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return false;
    return FileExists((dir / "Star.dat").string()) && FileExists((dir / "Unsta.dat").string());
}

// Copies src to dst through a temporary file in dst's folder; a dst that
// appears meanwhile is left as it is and counts as success.
bool SeedCopy(const std::string& src, const std::string& dst, std::string& error)
{
    const auto bytes = ReadFileBytes(src);
    if (!bytes) {
        error = "cannot read " + src;
        return false;
    }
    const TSaveScope saving;
    std::string tmp;
    const int fd = CreateTemporary(dst, tmp);
    if (fd < 0) {
        error = "cannot write in " + ParentDir(dst) + ": " + std::strerror(errno);
        return false;
    }
    const bool ok = WriteAll(fd, bytes->data(), bytes->size()) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!ok || !closed) {
        error = "cannot write " + dst + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // link() never replaces: a copy made meanwhile by another process wins.
    const bool linked = ::link(tmp.c_str(), dst.c_str()) == 0 || errno == EEXIST;
    const int linkErr = errno;
    ::unlink(tmp.c_str());
    if (!linked) {
        error = "cannot write " + dst + ": " + std::strerror(linkErr);
        return false;
    }
    return true;
}

} // namespace

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool DirExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool PathExists(const std::string& path)
{
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
}

bool EnsureDir(const std::string& path)
{
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path, std::size_t maxBytes)
{
    struct stat st{};
    const int fd = OpenRegular(path, st);
    if (fd < 0)
        return std::nullopt;
    std::vector<std::uint8_t> out;
    const bool ok = ReadAll(fd, maxBytes, static_cast<std::size_t>(st.st_size), out);
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return out;
}

bool CanCreateBeside(const std::string& path)
{
    std::string tmp;
    const int fd = CreateTemporary(path, tmp);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(tmp.c_str());
    return true;
}

bool WriteFileAtomic(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    // A device, FIFO or folder at the name is never replaced; a link is
    // replaced by the new file, never written through.
    struct stat at{};
    if (::lstat(path.c_str(), &at) == 0 && !S_ISREG(at.st_mode) && !S_ISLNK(at.st_mode)) {
        errno = EISDIR;
        if (!S_ISDIR(at.st_mode))
            errno = EINVAL;
        return false;
    }
    const TSaveScope saving;
    std::string tmp;
    const int fd = CreateTemporary(path, tmp);
    if (fd < 0)
        return false;
    // An existing file keeps its permissions (a private file stays private).
    struct stat old{};
    bool ok = true;
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && WriteAll(fd, data, size) && ::fsync(fd) == 0;
    if (gSaveHook)
        gSaveHook();
    // close() is not retried: on Linux the descriptor is gone either way.
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    SyncDir(ParentDir(path));
    return true;
}

void SetTempSuffixForTest(const char* suffix)
{
    gTempSuffix = suffix;
}

void SetSaveHookForTest(void (*hook)())
{
    gSaveHook = hook;
}

void ExitAfterSave(int status)
{
    gExitAfterSave.store(status);
    if (gSaving.load() == 0)
        ::_exit(status);
}

namespace {

// ".TARGET.XXXX.tmp" with XXXX letters and digits: TARGET, else "".
std::string TemporaryTarget(const std::string& name)
{
    if (name.size() < 8 || name[0] != '.' || name.compare(name.size() - 4, 4, ".tmp") != 0)
        return {};
    const std::string middle = name.substr(1, name.size() - 5);
    const std::size_t dot = middle.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == middle.size())
        return {};
    for (std::size_t i = dot + 1; i < middle.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(middle[i])))
            return {};
    return middle.substr(0, dot);
}

} // namespace

int RemoveStaleTemporaries(const std::string& dir, bool (*ours)(const std::string& target), int minAgeSeconds)
{
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec)
        return 0;
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    for (const fs::directory_entry& e : it) {
        const std::string name = e.path().filename().string();
        const std::string target = TemporaryTarget(name);
        if (target.empty() || !ours(target))
            continue;
        struct stat st{};
        const std::string path = JoinPath(dir, name);
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (now - st.st_mtime <= minAgeSeconds)
            continue; // a save may still be running
        if (::unlink(path.c_str()) == 0)
            ++removed;
    }
    return removed;
}

bool AppendToFile(const std::string& path, const std::string& text)
{
    int fd;
    do
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    const bool ok = WriteAll(fd, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    return ::close(fd) == 0 && ok;
}

std::string FileStem(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0)
        base.resize(dot);
    return base;
}

std::string JoinPath(const std::string& dir, const std::string& name)
{
    if (dir.empty() || dir == ".")
        return name;
    if (dir.back() == '/')
        return dir + name;
    return dir + "/" + name;
}

std::vector<std::string> ListFiles(const std::string& dir, const std::string& suffix)
{
    std::vector<std::string> names;
    std::error_code ec;
    auto lower = [](std::string s) {
        for (auto& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string suf = lower(suffix);
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        const std::string n = it->path().filename().string();
        if (n.size() >= suf.size() && lower(n.substr(n.size() - suf.size())) == suf)
            names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool FileImage::Open(const std::string& path, std::size_t maxBytes)
{
    Close();
    struct stat st{};
    const int fd = OpenRegular(path, st);
    if (fd < 0)
        return false;
    const std::size_t size = static_cast<std::size_t>(st.st_size);
    // One byte more than allowed tells whether the file goes on.
    const std::size_t want = maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1;
    const bool ok = ReadAll(fd, want, size, bytes_);
    ::close(fd);
    if (!ok) {
        Close();
        return false;
    }
    if (bytes_.size() > maxBytes) {
        bytes_.resize(maxBytes);
        truncated_ = true;
    }
    bytes_.shrink_to_fit();
    return IsOpen();
}

void FileImage::Close()
{
    bytes_.clear();
    bytes_.shrink_to_fit();
    truncated_ = false;
}

std::string DefaultWorkDir()
{
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        return JoinPath(x, "orvane3");
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return {};
    return JoinPath(JoinPath(home, ".local/share"), "orvane3");
}

std::string ShippedDataDir()
{
    const fs::path exeDir = ExeDir();
    if (exeDir.empty())
        return {};
    std::error_code ec;
    // An installed program: <prefix>/bin/orvane3 with <prefix>/share/orvane3.
    const fs::path installed = fs::weakly_canonical(exeDir / ".." / "share" / "orvane3", ec);
    if (!ec && HoldsCatalogues(installed))
        return installed.string();
#if defined(ORV_SOURCE_DIR) && defined(ORV_BUILD_DIR)
    // A program run from the build folder it was configured in.
    const fs::path build = fs::weakly_canonical(ORV_BUILD_DIR, ec);
    const fs::path exe = fs::weakly_canonical(exeDir, ec);
    if (!build.empty()) {
        const std::string b = build.string() + "/";
        const std::string e = exe.string() + "/";
        const fs::path source = fs::path(ORV_SOURCE_DIR) / "data";
        if (e.compare(0, b.size(), b) == 0 && HoldsCatalogues(source))
            return source.string();
    }
#endif
    return {};
}

bool PrepareWorkDir(const std::string& workDir, const std::string& dataDir, std::string* error)
{
    std::string err;
    if (!EnsureDir(workDir)) {
        if (error)
            *error = "cannot create the working folder " + workDir;
        return false;
    }
    for (const char* name : {"Star.dat", "Unsta.dat", "Names.txt"}) {
        const std::string dst = JoinPath(workDir, name);
        if (PathExists(dst)) {
            // A link is followed; what stands there must be a readable file.
            if (!FileExists(dst) || ::access(dst.c_str(), R_OK) != 0) {
                if (error)
                    *error = dst + " is not a readable file";
                return false;
            }
            continue;
        }
        const std::string src = dataDir.empty() ? std::string() : JoinPath(dataDir, name);
        if (src.empty() || !FileExists(src))
            continue; // nothing shipped to seed from; the caller reports a missing catalogue
        if (!SeedCopy(src, dst, err)) {
            if (error)
                *error = err;
            return false;
        }
    }
    return true;
}

NewFileSet::~NewFileSet()
{
    Keep();
    for (const sEntry& e : files_)
        if (!e.placed)
            ::unlink(e.tmp.c_str());
}

bool NewFileSet::Add(const std::string& path, const std::string& bytes)
{
    sEntry e;
    e.path = path;
    const int fd = CreateTemporary(path, e.tmp);
    if (fd < 0)
        return false;
    struct stat st{};
    bool ok = WriteAll(fd, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())
              && ::fsync(fd) == 0 && ::fstat(fd, &st) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(e.tmp.c_str());
        errno = err;
        return false;
    }
    e.dev = st.st_dev;
    e.ino = st.st_ino;
    files_.push_back(e);
    return true;
}

bool NewFileSet::Place(bool replace, std::size_t& failed)
{
    for (std::size_t k = 0; k < files_.size(); ++k) {
        sEntry& e = files_[k];
        bool ok;
        if (!replace) {
            ok = ::link(e.tmp.c_str(), e.path.c_str()) == 0;
            e.linked = ok;
        } else {
            struct stat old{};
            ok = true;
            if (::lstat(e.path.c_str(), &old) == 0) {
                if (S_ISDIR(old.st_mode)) {
                    errno = EISDIR;
                    ok = false;
                } else {
                    // The old file is kept aside under a temporary name of
                    // its own until the set is kept.
                    const int fd = CreateTemporary(e.path, e.backup);
                    if (fd < 0) {
                        ok = false;
                    } else {
                        ::close(fd);
                        ::unlink(e.backup.c_str());
                        if (::link(e.path.c_str(), e.backup.c_str()) != 0) {
                            ok = errno == ENOENT; // gone meanwhile: nothing to keep
                            e.backup.clear();
                        }
                        if (ok && S_ISREG(old.st_mode))
                            ::chmod(e.tmp.c_str(), old.st_mode & 07777);
                    }
                }
            }
            ok = ok && std::rename(e.tmp.c_str(), e.path.c_str()) == 0;
        }
        if (!ok) {
            const int err = errno;
            Undo();
            if (!e.backup.empty()) {
                ::unlink(e.backup.c_str());
                e.backup.clear();
            }
            failed = k;
            errno = err;
            return false;
        }
        e.placed = true;
    }
    if (!files_.empty())
        SyncDir(ParentDir(files_.front().path));
    return true;
}

void NewFileSet::Undo()
{
    for (auto it = files_.rbegin(); it != files_.rend(); ++it) {
        sEntry& e = *it;
        if (!e.placed)
            continue;
        if (!e.backup.empty()) {
            if (std::rename(e.backup.c_str(), e.path.c_str()) == 0)
                e.backup.clear();
        } else {
            // Only the file this set placed is removed, never one another
            // writer has put there since.
            struct stat now{};
            if (::lstat(e.path.c_str(), &now) == 0 && static_cast<std::uint64_t>(now.st_dev) == e.dev
                && static_cast<std::uint64_t>(now.st_ino) == e.ino)
                ::unlink(e.path.c_str());
        }
        e.placed = false;
        if (!e.linked) // renamed away: the temporary name is gone
            e.tmp.clear();
        e.linked = false;
    }
}

void NewFileSet::Keep()
{
    for (sEntry& e : files_) {
        if (!e.placed)
            continue;
        if (!e.backup.empty())
            ::unlink(e.backup.c_str());
        e.backup.clear();
        if (e.linked)
            ::unlink(e.tmp.c_str());
        e.linked = false;
        e.tmp.clear();
    }
}

} // namespace plat
