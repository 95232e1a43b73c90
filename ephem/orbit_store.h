#pragma once
// The imported comets and minor planets as the working folder keeps them:
// one binary file per import in Orbits/, fixed-size records and a block of
// names, read back as one image without parsing any text. Every record is
// checked when a file is opened, so a damaged file is refused whole.
//
// File layout (little-endian): a 32-byte header (magic "ORVORB1\n", the
// import's sequence number, the record count, the size of the name block),
// the records of 80 bytes, then the names (UTF-8, not terminated).
#include "ephem/orbit.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The most bytes one element file (text or stored) may have.
inline constexpr std::size_t kMaxOrbitFileBytes = std::size_t(512) << 20;

// One stored body.
struct sOrbitRecord {
    double q, e, i, node, peri, tp, epoch;
    float H, G;
    std::uint32_t number;
    std::uint32_t nameOffset;
    std::uint16_t nameLength;
    std::uint8_t kind, magModel;
    std::uint32_t reserved;
};
static_assert(sizeof(sOrbitRecord) == 80, "stored records are 80 bytes");

// The bytes of a stored file for the bodies; `sequence` orders imports
// (a later import wins for a body both hold).
std::string EncodeOrbitFile(const std::vector<sOrbit>& bodies, std::uint64_t sequence);

// The key under which two imports hold the same body: its number, else its
// name.
std::string OrbitKey(const sOrbit& o);

// One stored file, kept as its bytes.
class TOrbitFile {
public:
    // Checks the bytes; false, with a reason, when they are no stored orbit
    // file or a record is damaged.
    bool Open(std::vector<std::uint8_t> bytes, std::string& error);
    std::size_t Count() const { return count_; }
    std::uint64_t Sequence() const { return sequence_; }
    sOrbitRecord Record(std::size_t k) const;
    std::string_view Name(std::size_t k) const;
    std::string Key(std::size_t k) const; // as OrbitKey gives it
    sOrbit Get(std::size_t k) const;
    // The body without its name (nothing allocated).
    sOrbit Elements(std::size_t k) const;

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t count_ = 0;
    std::uint64_t sequence_ = 0;
};

// All stored files of a folder, a body held by several imports taken from
// the latest one.
class TOrbitCatalogue {
public:
    // Reads every "*.orb" file of `dir` (none: an empty catalogue). Damaged
    // or unreadable files are left out, each named once in `problems`;
    // `replaced` counts bodies an earlier import held too.
    // Files named in `leaveOut` are not read.
    void Load(const std::string& dir, std::vector<std::string>& problems,
              const std::vector<std::string>& leaveOut = {});
    std::size_t Count() const { return index_.size(); }
    sOrbit Get(std::size_t k) const;
    // The body without its name (nothing allocated): for passes over every
    // body, such as the charts' brightness cut.
    sOrbit Elements(std::size_t k) const;
    std::string_view Name(std::size_t k) const;
    std::string Key(std::size_t k) const; // as OrbitKey gives it
    std::size_t Replaced() const { return replaced_; }
    // The highest import sequence number found (0 for none).
    std::uint64_t LastSequence() const { return lastSequence_; }
    // Index of the body with this key (OrbitKey), or Count().
    std::size_t Find(const std::string& key) const;

private:
    struct sRef {
        std::uint32_t file, record;
    };
    std::vector<TOrbitFile> files_;
    std::vector<sRef> index_;
    std::size_t replaced_ = 0;
    std::uint64_t lastSequence_ = 0;
};

// The body a user's name means: a number alone, "(N)" or "(N) Name" the
// numbered minor planet; else the full name or designation ("2P/Encke",
// "(1) Ceres"), then the name after a number ("Ceres"), then the
// designation before a bracketed name ("C/1995 O1" of "C/1995 O1
// (Hale-Bopp)"). ASCII case is ignored. Count() when none.
std::size_t FindOrbitByName(const TOrbitCatalogue& cat, std::string_view name);

// The stored file name of an import: the input's name without folder and
// extension, reduced to letters, digits, '-' and '_', with ".orb".
std::string OrbitStoreName(const std::string& inputPath);
