#pragma once
// File helpers: whole-file reads, crash-safe writes, folders, read-only
// mappings of whole files, and the program's working folder.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat {

bool FileExists(const std::string& path);
bool DirExists(const std::string& path);
// Creates the folder (and its parents); true when it exists afterwards.
bool EnsureDir(const std::string& path);

// Reads at most maxBytes from the start of the file; nullopt when it cannot
// be opened.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path,
                                                      std::size_t maxBytes = SIZE_MAX);

// Writes the bytes to a temporary file in the same folder, flushes it and
// renames it over `path`, so a failed write never leaves a truncated file.
bool WriteFileAtomic(const std::string& path, const std::uint8_t* data, std::size_t size);

// Joins a folder and a relative name with '/'.
std::string JoinPath(const std::string& dir, const std::string& name);

// File names in `dir` ending in `suffix` (compared without regard to case),
// sorted by name.
std::vector<std::string> ListFiles(const std::string& dir, const std::string& suffix);

// A read-only view of a whole file. Empty when the file is missing or empty.
class MappedFile {
public:
    MappedFile() = default;
    explicit MappedFile(const std::string& path) { Open(path); }
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    MappedFile(MappedFile&& o) noexcept;
    MappedFile& operator=(MappedFile&& o) noexcept;

    bool Open(const std::string& path);
    void Close();
    const std::uint8_t* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    bool IsOpen() const { return data_ != nullptr; }

private:
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

// The per-user working folder: $XDG_DATA_HOME/orvane3, by default
// ~/.local/share/orvane3.
std::string DefaultWorkDir();

// Folder of the shipped catalogues (Star.dat, Unsta.dat): $ORVANE3_DATA when
// set, else "data" beside the program's build tree, else the source tree's.
std::string ShippedDataDir();

// Creates the working folder when missing and seeds it with copies of the
// shipped catalogues it lacks. Returns false (with a message) when the folder
// cannot be made.
bool PrepareWorkDir(const std::string& workDir, const std::string& dataDir, std::string* error);

} // namespace plat
