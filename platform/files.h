#pragma once
// File helpers: whole-file reads, crash-safe writes, folders, whole-file
// images, and the program's working folder.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// True when the path is a regular file (links followed).
bool FileExists(const std::string& path);
bool DirExists(const std::string& path);
// True when anything stands at the path, a dangling link included.
bool PathExists(const std::string& path);
// Creates the folder (and its parents); true when it exists afterwards.
bool EnsureDir(const std::string& path);

// Reads at most maxBytes from the start of a regular file; nullopt when it
// cannot be opened or is no regular file (a folder, a FIFO, a device), so a
// reader never blocks on a pipe.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path,
                                                      std::size_t maxBytes = SIZE_MAX);

// Writes the bytes to a new temporary file of its own in the same folder
// (created exclusively, never through a link), flushes it and renames it over
// `path`, then flushes the folder, so a failed write never leaves a truncated
// file and two writers never share a temporary. An existing file keeps its
// permission bits. A link at `path` is replaced, never followed; a device,
// FIFO or folder there is refused. False, with `path` untouched, on any
// failure.
bool WriteFileAtomic(const std::string& path, const std::uint8_t* data, std::size_t size);

// New files put in place together, all or none. Add() writes each one to a
// temporary file beside its name (flushed); Place() then puts every one in
// place: without `replace` by link(), which never replaces anything, so of
// two writers of one name exactly one succeeds; with `replace` by an atomic
// rename, so the last writer wins (a replaced file is kept aside until
// Keep()). When one cannot be placed, those already placed are taken back,
// a replaced file getting its old contents again. Undo() takes back a whole
// Place(), Keep() makes it final. No temporary outlives the object.
class NewFileSet {
public:
    NewFileSet() = default;
    ~NewFileSet();
    NewFileSet(const NewFileSet&) = delete;
    NewFileSet& operator=(const NewFileSet&) = delete;

    // False, with errno set and nothing of this file left, when the
    // temporary cannot be created or written.
    bool Add(const std::string& path, const std::string& bytes);
    // True when every file is in place; else `failed` is the index of the
    // file that could not be placed, errno says why (EEXIST: something
    // stands at its name) and nothing of the set is in place.
    bool Place(bool replace, std::size_t& failed);
    void Undo();
    void Keep();

private:
    struct sEntry {
        std::string path, tmp, backup;
        std::uint64_t dev = 0, ino = 0; // the new file, to take back only it
        bool placed = false;
        bool linked = false; // placed by link(): the temporary name remains
    };
    std::vector<sEntry> files_;
};

// True when WriteFileAtomic could create its temporary file beside `path`
// (tried, then removed): the folder exists and takes new files.
bool CanCreateBeside(const std::string& path);

// Tests only: replaces the random part of the temporary names; nullptr
// restores it.
void SetTempSuffixForTest(const char* suffix);

// Tests only: called in the middle of every WriteFileAtomic, after the
// temporary is written and before it is renamed; nullptr for none.
void SetSaveHookForTest(void (*hook)());

// Ends the process with `status` (for a signal handler: async-signal-safe):
// at once when no save (WriteFileAtomic, a seeding copy) runs, else as soon
// as the running save has ended, so no temporary file is left behind.
void ExitAfterSave(int status);

// Removes the temporary files a save killed in its middle left in `dir`:
// regular files named ".TARGET.XXXX.tmp" (XXXX letters and digits) whose
// TARGET `ours` accepts, last changed more than `minAgeSeconds` ago (a
// younger one may belong to a save still running). The number removed.
int RemoveStaleTemporaries(const std::string& dir, bool (*ours)(const std::string& target),
                           int minAgeSeconds = 60);

// Joins a folder and a relative name with '/'.
std::string JoinPath(const std::string& dir, const std::string& name);

// A path's file name without its folder and its last extension (a name
// that starts with its only dot keeps it).
std::string FileStem(const std::string& path);

// Appends the text to the file, creating it when missing; a link at that
// name is not followed. False when the file cannot be opened or written.
bool AppendToFile(const std::string& path, const std::string& text);

// File names in `dir` ending in `suffix` (compared without regard to case),
// sorted by name.
std::vector<std::string> ListFiles(const std::string& dir, const std::string& suffix);

// The bytes of a whole regular file, read into memory once, so the file may
// change or shrink afterwards without harm. At most `maxBytes` are read; a
// longer file sets Truncated(). Empty when the file is missing, unreadable,
// no regular file or empty.
class FileImage {
public:
    FileImage() = default;
    explicit FileImage(const std::string& path, std::size_t maxBytes = SIZE_MAX)
    {
        Open(path, maxBytes);
    }

    bool Open(const std::string& path, std::size_t maxBytes = SIZE_MAX);
    void Close();
    const std::uint8_t* Data() const { return bytes_.empty() ? nullptr : bytes_.data(); }
    std::size_t Size() const { return bytes_.size(); }
    bool IsOpen() const { return !bytes_.empty(); }
    bool Truncated() const { return truncated_; }

private:
    std::vector<std::uint8_t> bytes_;
    bool truncated_ = false;
};

// The per-user working folder: $XDG_DATA_HOME/orvane3, by default
// ~/.local/share/orvane3; "" when XDG_DATA_HOME is empty and HOME unset or
// empty (never a folder under the current one).
std::string DefaultWorkDir();
// What to say when there is no per-user working folder.
inline constexpr const char* kNoWorkDirMessage =
    "no working folder: HOME is not set and XDG_DATA_HOME is empty; "
    "give --workdir DIR or set XDG_DATA_HOME";

// Folder of the shipped catalogues (Star.dat, Unsta.dat): the first of
// "../share/orvane3" beside the executable and, only for an executable inside
// the build folder it was configured in, that build's source "data" folder,
// that holds both files and is not writable by group or others. "" when none
// does.
std::string ShippedDataDir();

// Creates the working folder when missing and seeds it with copies of the
// shipped catalogues and names file (Names.txt) it lacks (copied to a temporary name and renamed, so a
// reader never sees half a file; a copy that appears meanwhile counts).
// False, with a one-line message, when the folder cannot be made, a
// catalogue cannot be copied, or one stands there but is no readable file.
bool PrepareWorkDir(const std::string& workDir, const std::string& dataDir, std::string* error);

} // namespace plat
