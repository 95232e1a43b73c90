#pragma once
// An observing place as the system file and the commands give it.
#include <string>

// One observing place: name (Shift-JIS bytes), longitude and latitude in
// radians (east and north positive), height in metres, time-zone and
// summer-time offsets in hours.
struct sPlace {
    std::string name;
    double lng = 0;
    double lat = 0;
    double height = 0;
    double zone = 0;
    double summer = 0;
    // IANA zone ("Europe/Zurich") whose rules give the offsets at each
    // instant; "" for the fixed offsets above. Kept in Settings.json: the
    // system file holds the zone's standard and summer offsets.
    std::string tz{};
};

// Limits of a place in use (and of the commands' place options).
constexpr double kPlaceLonDeg = 180;      // -180..180 degrees, east positive
constexpr double kPlaceLatDeg = 90;       // -90..90 degrees
constexpr double kPlaceHeightMin = -1000; // metres
constexpr double kPlaceHeightMax = 8848;
constexpr double kPlaceZoneMin = -12;     // hours, east positive
constexpr double kPlaceZoneMax = 14;
constexpr int kPlaceSummerMax = 3;        // whole hours, 0..3
