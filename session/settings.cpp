/*
 * Keeps the contents of Settings.json in memory as one JSON object and writes the whole object
 * back, atomically, after every change. Read() loads the file, or leaves the object empty and
 * marks it damaged when the file cannot be used. Each setter edits the object and then calls
 * Write(), which first moves a damaged file aside and then stamps the format number. Place entries
 * are keyed by index and also carry the place's name and its position in degrees, so a lookup
 * succeeds only while all of these still agree. Problems are held as a single pending message that
 * TakeMessage() hands out once.
 */
#include "session/settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <cmath>
#include <cstdio>

#include "platform/files.h"
#include "platform/usertext.h"

namespace {

// Converts the radians callers pass in to the degrees stored in the file.
constexpr double kDegPerRad = 57.29577951308232;
// Positions written in degrees read back within this (far below a metre).
constexpr double kSameDeg = 1e-7;

const QString kFormatKey = QStringLiteral("format");
const QString kPlacesKey = QStringLiteral("places");
const QString kLastKey = QStringLiteral("lastPlace");

// Both lookup and storage pass stored name bytes through this conversion, so a written entry and a
// later comparison see the same UTF-8 name.
QString NameOf(std::string_view storedName) {
    return QString::fromStdString(plat::UserTextToUtf8(storedName));
}

// A missing index reads as -1, so it never equals a real (positive) index. A missing position
// reads as NaN, and since fabs(NaN) <= kSameDeg is false, such an entry never matches. Example: a
// stored lon of 8.55 matches 8.55000005, but not 8.5501.
bool Matches(const QJsonObject& e, int index, const QString& name, double lonDeg, double latDeg) {
    return e.value("index").toInt(-1) == index && e.value("name").toString() == name &&
           std::fabs(e.value("lon").toDouble(NAN) - lonDeg) <= kSameDeg &&
           std::fabs(e.value("lat").toDouble(NAN) - latDeg) <= kSameDeg;
}

} // namespace

TSettings::TSettings(std::string dir) : dir_(std::move(dir)) {}

std::string TSettings::FilePath() const { return dir_ + "/Settings.json"; }
std::string TSettings::DamagedPath() const { return dir_ + "/Settings.json.damaged"; }

// Only the first report is kept until it is taken; any later report made before then is dropped.
void TSettings::Report(std::string text) {
    if (message_.empty()) message_ = std::move(text);
}

// Swapping leaves message_ empty, so each message is handed out exactly once.
std::string TSettings::TakeMessage() {
    std::string m;
    m.swap(message_);
    return m;
}

void TSettings::Read() {
    // Saved before the reset below, so that reading a file that is still damaged does not report
    // it a second time.
    const bool wasDamaged = damaged_;
    root_ = QJsonObject();
    damaged_ = false;
    const std::string path = FilePath();
    // A missing file leaves an empty object and a file that is not damaged.
    if (!plat::PathExists(path)) return;
    std::string why;
    // Asking for one byte more than the limit is enough to tell that a file is too large without
    // reading all of it.
    const auto bytes = plat::ReadFileBytes(path, kMaxBytes + 1);
    if (!bytes) {
        why = "it is not a readable file";
    } else if (bytes->size() > kMaxBytes) {
        why = "it is larger than 1 MiB";
    } else {
        QJsonParseError err{};
        const QJsonDocument doc = QJsonDocument::fromJson(
            QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size())), &err);
        if (err.error != QJsonParseError::NoError)
            why = "it is not JSON (" + err.errorString().toStdString() + ")";
        else if (!doc.isObject())
            why = "it holds no JSON object";
        else if (!doc.object().value(kFormatKey).isDouble())
            why = "it has no format number";
        else
            root_ = doc.object();
    }
    if (!why.empty()) {
        damaged_ = true;
        // Reported once for the file, not again at every reading.
        if (!wasDamaged)
            Report("Settings.json is damaged (" + why + ") and is ignored; it will be kept as "
                   "Settings.json.damaged when a setting changes.");
    }
}

bool TSettings::Write() {
    // After a damaged read, the first write moves the old file aside, so that it is never
    // overwritten.
    if (damaged_) {
        // Nothing the user had is lost: the damaged file is kept aside.
        if (std::rename(FilePath().c_str(), DamagedPath().c_str()) != 0 && plat::PathExists(FilePath())) {
            Report("Settings.json could not be renamed to Settings.json.damaged; settings are not saved.");
            return false;
        }
        // Cleared only once the old file is out of the way, so later writes do not try the rename
        // again.
        damaged_ = false;
    }
    // The format number is written every time, so a written file always passes the format check in
    // Read().
    root_.insert(kFormatKey, kFormat);
    const QByteArray json = QJsonDocument(root_).toJson(QJsonDocument::Indented);
    if (!plat::WriteFileAtomic(FilePath(), reinterpret_cast<const std::uint8_t*>(json.constData()),
                               static_cast<std::size_t>(json.size()))) {
        Report("Settings.json could not be written; settings are not saved.");
        return false;
    }
    return true;
}

// The position is converted to degrees in the same way as in SetPlaceZone, so the tolerance
// compares like with like. The first matching entry wins.
std::string TSettings::PlaceZone(int index, std::string_view storedName, double lng, double lat) const {
    const QString name = NameOf(storedName);
    for (const QJsonValue& v : root_.value(kPlacesKey).toArray()) {
        const QJsonObject e = v.toObject();
        if (Matches(e, index, name, lng * kDegPerRad, lat * kDegPerRad))
            return e.value("zone").toString().toStdString();
    }
    return {};
}

bool TSettings::HasPlaceEntry(int index) const {
    for (const QJsonValue& v : root_.value(kPlacesKey).toArray())
        if (v.toObject().value("index").toInt(-1) == index) return true;
    return false;
}

// Every entry carrying this index is removed, duplicates included. A non-empty zone is then
// appended as the single entry for the index. The file is written even when nothing changed.
bool TSettings::SetPlaceZone(int index, std::string_view storedName, double lng, double lat,
                             const std::string& zone) {
    QJsonArray kept;
    for (const QJsonValue& v : root_.value(kPlacesKey).toArray())
        if (v.toObject().value("index").toInt(-1) != index) kept.append(v);
    if (!zone.empty()) {
        QJsonObject e;
        e.insert("index", index);
        e.insert("name", NameOf(storedName));
        e.insert("lon", lng * kDegPerRad);
        e.insert("lat", lat * kDegPerRad);
        e.insert("zone", QString::fromStdString(zone));
        kept.append(e);
    }
    root_.insert(kPlacesKey, kept);
    return Write();
}

// Example: after place 2 of 4 is deleted, the mapping 1→1, 2→0, 3→2, 4→3 drops entry 2 and
// renumbers the rest.
bool TSettings::RenumberPlaces(const std::function<int(int)>& newIndex) {
    if (root_.value(kPlacesKey).toArray().isEmpty() && LastPlace() == 0)
        return true; // nothing to renumber: the file stays as it is
    QJsonArray kept;
    for (const QJsonValue& v : root_.value(kPlacesKey).toArray()) {
        QJsonObject e = v.toObject();
        // An entry with no index is passed as -1. It is dropped whenever the mapping returns 0 or
        // less for -1.
        const int to = newIndex(e.value("index").toInt(-1));
        if (to <= 0) continue;
        e.insert("index", to);
        kept.append(e);
    }
    root_.insert(kPlacesKey, kept);
    // lastPlace is touched only when it holds a positive number; a mapped-away last place is
    // removed rather than stored as 0.
    if (const int last = LastPlace(); last > 0) {
        const int to = newIndex(last);
        if (to > 0)
            root_.insert(kLastKey, to);
        else
            root_.remove(kLastKey);
    }
    return Write();
}

int TSettings::LastPlace() const {
    // A missing key, a value that is not a number, or a value of 0 or less all read as 0.
    const int k = root_.value(kLastKey).toInt(0);
    return k > 0 ? k : 0;
}

bool TSettings::SetLastPlace(int index) {
    // An unchanged value is not written, except while the file is damaged; a write then moves the
    // damaged file aside.
    if (index == LastPlace() && !damaged_) return true;
    root_.insert(kLastKey, index);
    return Write();
}

bool TSettings::SetValue(const QString& key, const QJsonValue& value) {
    // The keys this class manages itself are refused, and nothing is written.
    if (key == kFormatKey || key == kPlacesKey || key == kLastKey) return false;
    root_.insert(key, value);
    return Write();
}
