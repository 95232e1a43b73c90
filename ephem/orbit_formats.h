#pragma once
// Readers of orbital elements in the three text formats the program takes
// (docs/orbit-formats.md): the minor-planet centre's one-line layouts for
// minor planets and for comets, and XEphem database lines of types e, p and
// h. A file is read as one format, chosen from its lines; header lines,
// comments and lines of other types are skipped and counted, a malformed
// element line is reported with its number and skipped.
#include "ephem/orbit.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class eOrbitFormat {
    Unknown = 0,
    MinorPlanetLines = 1, // one line per minor planet, header ending with dashes
    CometLines = 2,       // one line per comet
    Edb = 3,              // XEphem database lines
};

// The most bodies one file may hold.
inline constexpr std::size_t kMaxOrbitBodies = 2000000;

// What one line gave.
enum class eOrbitLine {
    Body,    // `o` holds the body
    Skipped, // blank, comment, header or a line of another type
    Bad,     // malformed: `error` says why
};

eOrbitLine ParseMinorPlanetLine(std::string_view line, sOrbit& o, std::string& error);
eOrbitLine ParseCometLine(std::string_view line, sOrbit& o, std::string& error);
eOrbitLine ParseEdbLine(std::string_view line, sOrbit& o, std::string& error);

// Packed forms of the one-line layouts. False for anything else.
bool UnpackNumber(std::string_view packed, std::uint32_t& number);
bool UnpackProvisional(std::string_view packed, std::string& readable);
bool UnpackEpoch(std::string_view packed, double& mjd);

// The format of a text: the one whose line signature most of the first
// lines carry.
eOrbitFormat DetectOrbitFormat(std::string_view text);

struct sOrbitReadResult {
    eOrbitFormat format = eOrbitFormat::Unknown;
    std::vector<sOrbit> bodies;
    std::size_t skipped = 0; // header, comment and other-type lines
    std::size_t bad = 0;     // malformed element lines
    std::vector<std::string> messages; // "line N: ...", the first few of them
    bool tooMany = false;    // stopped at kMaxOrbitBodies
};

// Reads a whole text (CR LF or LF lines). At most `maxMessages` messages are
// kept; `bad` counts them all.
sOrbitReadResult ReadOrbitText(std::string_view text, std::size_t maxMessages = 20);
