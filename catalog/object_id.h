#pragma once
// The identity of an object anywhere in the program: a kind and an index.
// The hit test of the chart, the object picker, the search lists, the
// information text, the object picture, the commands and the list formats
// all name objects this way. The kind numbers are fixed (commands take them
// as --type and print them); kinds found only by name (constellations, the
// entries of the user's lists) take the numbers from 8 on.
#include <optional>

enum class eObjKind : int {
    Place = 0,      // the observing place (information text only); index 0
    ClickPoint = 1, // the last point clicked on the chart; index 0
    Star = 2,       // record number in Star.dat, from 0
    Body = 3,       // 0 Mercury .. 7 Pluto, 8 Sun, 9 Moon
    DeepSky = 4,    // record number in Unsta.dat, from 0
    Satellite = 5,  // Galilean satellite: 11 Io, 12 Europa, 13 Ganymede, 14 Callisto
    Comet = 6,      // imported comet: its place in the sky's orbit catalogue, from 0
    MinorPlanet = 7, // imported minor planet: its place in the orbit catalogue, from 0
};

struct sObjectId {
    eObjKind kind = eObjKind::Place;
    int index = 0;

    // The kind as its number.
    constexpr int Number() const { return static_cast<int>(kind); }
    // The identity of a kind number 0..7 and an index; none for another
    // number (the index is not checked against any catalogue).
    static constexpr std::optional<sObjectId> Of(int kind, int index)
    {
        if (kind < 0 || kind > static_cast<int>(eObjKind::MinorPlanet))
            return std::nullopt;
        return sObjectId{static_cast<eObjKind>(kind), index};
    }
    friend constexpr bool operator==(const sObjectId&, const sObjectId&) = default;
};
