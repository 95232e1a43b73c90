#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace plat {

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

bool EnsureDir(const std::string& path)
{
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path, std::size_t maxBytes)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return std::nullopt;
    std::vector<std::uint8_t> out;
    std::uint8_t buf[65536];
    while (out.size() < maxBytes) {
        const std::size_t want = std::min(sizeof buf, maxBytes - out.size());
        const std::size_t n = std::fread(buf, 1, want, f);
        out.insert(out.end(), buf, buf + n);
        if (n < want)
            break;
    }
    std::fclose(f);
    return out;
}

bool WriteFileAtomic(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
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

MappedFile::~MappedFile() { Close(); }

MappedFile::MappedFile(MappedFile&& o) noexcept : data_(o.data_), size_(o.size_)
{
    o.data_ = nullptr;
    o.size_ = 0;
}

MappedFile& MappedFile::operator=(MappedFile&& o) noexcept
{
    if (this != &o) {
        Close();
        data_ = o.data_;
        size_ = o.size_;
        o.data_ = nullptr;
        o.size_ = 0;
    }
    return *this;
}

bool MappedFile::Open(const std::string& path)
{
    Close();
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || st.st_size <= 0) {
        ::close(fd);
        return false;
    }
    void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (p == MAP_FAILED)
        return false;
    data_ = static_cast<const std::uint8_t*>(p);
    size_ = static_cast<std::size_t>(st.st_size);
    return true;
}

void MappedFile::Close()
{
    if (data_)
        ::munmap(const_cast<std::uint8_t*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
}

std::string DefaultWorkDir()
{
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        return JoinPath(x, "orvane3");
    const char* home = std::getenv("HOME");
    return JoinPath(JoinPath(home && *home ? home : ".", ".local/share"), "orvane3");
}

std::string ShippedDataDir()
{
    if (const char* d = std::getenv("ORVANE3_DATA"); d && *d)
        return d;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // build/bin/orvane3 -> <source>/data
        for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path()) {
            if (fs::is_regular_file(p / "data" / "Star.dat", ec))
                return (p / "data").string();
        }
    }
#ifdef ORV_SOURCE_DIR
    return JoinPath(ORV_SOURCE_DIR, "data");
#else
    return "data";
#endif
}

bool PrepareWorkDir(const std::string& workDir, const std::string& dataDir, std::string* error)
{
    if (!EnsureDir(workDir)) {
        if (error)
            *error = "cannot create the working folder " + workDir;
        return false;
    }
    for (const char* name : {"Star.dat", "Unsta.dat"}) {
        const std::string dst = JoinPath(workDir, name);
        const std::string src = JoinPath(dataDir, name);
        if (FileExists(dst) || !FileExists(src))
            continue;
        std::error_code ec;
        fs::copy_file(src, dst, ec);
        if (ec && error)
            *error = "cannot copy " + src + ": " + ec.message();
    }
    return true;
}

} // namespace plat
