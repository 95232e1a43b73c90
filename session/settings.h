#pragma once
// "Settings.json" beside "Sysinfo.dat": what the fixed-size system file
// cannot hold, kept so that older builds still read the system file.
//
// The file is UTF-8 JSON, one object:
//   { "format": 1,
//     "lastPlace": 4,                       // the place used last (1-based)
//     "places": [ { "index": 4, "name": "Zurich", "lon": 8.55, "lat": 47.36667,
//                   "zone": "Europe/Zurich" } ] }
// `lon` and `lat` are degrees (east and north positive), `name` the place's
// name as UTF-8. A place entry counts only while the system file's place of
// that index still has that name and position (an older build may have
// edited or deleted it). Other top-level keys are features' own: Value() and
// SetValue() read and write them, and keys this build does not know are
// kept as they were.
//
// A damaged file (not JSON, truncated, too large, a folder, a FIFO) is
// reported once (TakeMessage) and ignored; it is not touched until a
// setting changes, and then first renamed to "Settings.json.damaged".
// Every change is written at once, atomically.
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

class TSettings {
public:
    static constexpr int kFormat = 1;
    static constexpr std::size_t kMaxBytes = 1u << 20;

    // `dir` is the working folder holding "Sysinfo.dat".
    explicit TSettings(std::string dir = ".");

    std::string FilePath() const;
    std::string DamagedPath() const;

    // Reads the file again (a missing file is an empty one).
    void Read();
    bool Damaged() const { return damaged_; }
    // The report of a damaged file or of a failed write, given once; empty
    // when there is nothing to report.
    std::string TakeMessage();

    // The zone of place `index` whose stored name bytes and position
    // (radians) are given; empty when no entry matches.
    std::string PlaceZone(int index, std::string_view storedName, double lng, double lat) const;
    // True when an entry for place `index` is held (whether it matches or not).
    bool HasPlaceEntry(int index) const;
    // Sets (or, with an empty zone, removes) the entry of place `index`.
    bool SetPlaceZone(int index, std::string_view storedName, double lng, double lat,
                      const std::string& zone);
    // After places were deleted or reordered: `newIndex(old)` gives the new
    // index of every entry's place, 0 when it was deleted. Also renumbers the
    // last place used.
    bool RenumberPlaces(const std::function<int(int)>& newIndex);

    // The place used last, 0 when none is known.
    int LastPlace() const;
    bool SetLastPlace(int index);

    // Features' own top-level keys.
    QJsonValue Value(const QString& key) const { return root_.value(key); }
    bool SetValue(const QString& key, const QJsonValue& value);

    // Test helper: the object as it would be written.
    const QJsonObject& Root() const { return root_; }

private:
    bool Write();
    void Report(std::string text);

    std::string dir_;
    QJsonObject root_;
    bool damaged_ = false;
    std::string message_;
};
