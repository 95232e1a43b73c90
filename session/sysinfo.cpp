/*
 * Holds Sysinfo.dat as a fixed-size byte block and reads and writes its little-endian ints and
 * doubles at computed offsets. Places are numbered from 1, and each field of a place lives in its
 * own table (names, longitudes, latitudes, heights, zones, summer values), indexed by place. Each
 * edit of a place also updates the side settings file, where the place's zone name is kept. That
 * update always runs after the block is written, because the side entry is keyed by the place as
 * the block holds it. Reading or writing the file fails by throwing SysinfoError.
 */
#include "session/sysinfo.h"
#include "platform/constants.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "astro/mjd.h"
#include "platform/cities.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/usertext.h"
#include "platform/qt/time_zones.h"
#include "platform/tz_names.h"

namespace {

struct sDefaultPlace {
    const char* name;
    double lngDeg, latDeg, height, zone;
    int summer;
};

// Longitude and latitude are in degrees here; DefaultPlace converts them to radians.
constexpr sDefaultPlace kDefaults[] = {
    {"Old Greenwich Observatory", 0.1, 52.21667, 30, 0, 0},
    {"Top of Mt.LasCampanas", -70.7, -29.0, 228, -4, 0},
    {"MusashinoPark,Tokyo", 139.5167, 35.68333, 372, 9, 0},
};

// Whole hours, truncated toward zero; values no int can hold are clamped.
std::int32_t TruncHours(double v)
{
    // Converting a NaN or an out-of-range double to an int is undefined, so these cases are
    // handled before the cast. Example: 2.9 gives 2 and -2.9 gives -2.
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::trunc(v));
}

} // namespace

TSysinfo::TSysinfo(std::string dir) : dir_(std::move(dir)), settings_(dir_) {}

std::string TSysinfo::FilePath() const
{
    return plat::JoinPath(dir_, "Sysinfo.dat");
}

std::string TSysinfo::OptionDir() const
{
    return plat::JoinPath(dir_, "Option");
}

// The value is built from the highest byte down, so the result does not depend on the host's byte
// order. Example: the bytes 01 00 00 00 read as 1.
std::int32_t TSysinfo::GetInt(std::size_t off) const
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | block_[off + static_cast<std::size_t>(i)];
    return static_cast<std::int32_t>(v);
}

void TSysinfo::SetInt(std::size_t off, std::int32_t value)
{
    auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i, v >>= 8)
        block_[off + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v & 0xFF);
}

double TSysinfo::GetDouble(std::size_t off) const
{
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | block_[off + static_cast<std::size_t>(i)];
    // The eight assembled bytes are reinterpreted bit for bit as a double.
    return std::bit_cast<double>(v);
}

void TSysinfo::SetDouble(std::size_t off, double value)
{
    auto v = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i, v >>= 8)
        block_[off + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v & 0xFF);
}

sPlace TSysinfo::DefaultPlace(int k)
{
    // Any k outside 1..3 falls back to the first default place.
    const sDefaultPlace& d = kDefaults[k >= 1 && k <= 3 ? k - 1 : 0];
    sPlace p;
    p.name = d.name;
    p.lng = d.lngDeg * kDeg;
    p.lat = d.latDeg * kDeg;
    p.height = d.height;
    p.zone = d.zone;
    p.summer = d.summer;
    return p;
}

void TSysinfo::BuildDefaultBlock()
{
    // Zeroing the block first clears the reserved areas and every unused place.
    block_.fill(0);
    SetInt(kWord1, 1);
    SetInt(kWord2, 1);
    SetInt(kPlaceCount, 0);
    for (int k = 1; k <= 3; ++k)
        StorePlace(k, DefaultPlace(k));
    SetInt(kPlaceCount, 3);
}

// Returns no place when the system zone is empty or no city has that zone. A negative nowMjd is
// replaced by the current UTC time. The zone offsets are taken only when ZoneOffsetsAt finds them,
// and the result is clamped by WithinLimits.
std::optional<sPlace> TSysinfo::HomePlace(double nowMjd)
{
    const QString zone = plat::SystemZoneId();
    if (zone.isEmpty())
        return std::nullopt;
    const auto city = plat::CityOfZone(zone.toStdString());
    if (!city)
        return std::nullopt;
    if (nowMjd < 0) {
        const plat::UtcTime t = plat::NowUtc();
        nowMjd = TMjd::JULIAN(t.year, t.month,
                              t.day + t.hour / 24.0 + (t.minute + t.second / 60.0) / 1440.0, 0, 0);
    }
    sPlace p;
    // The name is limited to kNameBytes - 1 bytes, so the terminating zero still fits.
    p.name = plat::UserTextFromUtf8(city->name, kNameBytes - 1);
    p.lng = city->longitude * kDeg;
    p.lat = city->latitude * kDeg;
    p.height = 0;
    p.tz = zone.toStdString();
    if (const auto o = plat::ZoneOffsetsAt(zone, nowMjd)) {
        p.zone = o->zone;
        p.summer = o->summer;
    }
    return WithinLimits(p);
}

bool TSysinfo::CreateDefaultSysinfo(double nowMjd)
{
    // Whatever stands at the name (an empty file, a folder, a link) is never
    // written over; reading then reports what is wrong.
    if (plat::PathExists(FilePath()))
        return false;
    BuildDefaultBlock();
    const auto home = HomePlace(nowMjd);
    if (home) {
        StorePlace(4, *home);
        SetInt(kPlaceCount, 4);
    }
    // The block is written before the zone is stored. Settings are read first, so an existing
    // Settings.json is kept when the zone of place 4 is added to it.
    WriteSysinfo();
    if (home) {
        settings_.Read();
        StoreZone(4, home->tz);
    }
    return true;
}

void TSysinfo::ReadSysinfo()
{
    // Only the first kSize bytes count; a shorter file replaces the start of
    // the block and leaves the rest as it was.
    const auto bytes = plat::ReadFileBytes(FilePath(), kSize);
    if (!bytes)
        throw SysinfoError("Cannot open file " + FilePath());
    // An empty file leaves the whole block as it was.
    if (!bytes->empty())
        std::memcpy(block_.data(), bytes->data(), bytes->size());
    // The side file is read again together with every read of the system file.
    settings_.Read();
    if (!plat::EnsureDir(OptionDir()))
        throw SysinfoError("Cannot create directory " + OptionDir());
}

void TSysinfo::WriteSysinfo()
{
    if (!plat::WriteFileAtomic(FilePath(), block_.data(), block_.size()))
        throw SysinfoError("Cannot write file " + FilePath());
}

int TSysinfo::PlaceCount() const
{
    const std::int32_t n = GetInt(kPlaceCount);
    // Example: a stored count of -5 gives 0, and 250 gives 100.
    return n < 0 ? 0 : (n > kMaxPlaces ? kMaxPlaces : n);
}

// k must lie in 1..kMaxPlaces; nothing is checked here. Example: for k = 3, i = 2, so the name
// starts at 496 + 2*80 = 656, the longitude at 8496 + 16 = 8512, and the summer value at 11696 + 8
// = 11704.
void TSysinfo::StorePlace(int k, const sPlace& p)
{
    const std::size_t i = static_cast<std::size_t>(k - 1);
    std::uint8_t* field = block_.data() + kNames + i * kNameBytes;
    std::memset(field, 0, kNameBytes);
    // The name is cut to 79 bytes and padded with zeros, so a terminating zero is always present.
    std::memcpy(field, p.name.data(), std::min<std::size_t>(p.name.size(), kNameBytes - 1));
    SetDouble(kLng + i * 8, p.lng);
    SetDouble(kLat + i * 8, p.lat);
    SetDouble(kHeight + i * 8, p.height);
    SetDouble(kZone + i * 8, p.zone);
    // The summer value is stored as a truncated int.
    SetInt(kSummer + i * 4, TruncHours(p.summer));
}

bool TSysinfo::AddPlace(const sPlace& p)
{
    const int n = PlaceCount();
    if (n >= kMaxPlaces)
        return false;
    // Stores the place before raising the count.
    StorePlace(n + 1, p);
    SetInt(kPlaceCount, n + 1);
    // The system file is written first, because StoreZone reads the stored place back to key its
    // entry.
    WriteSysinfo();
    StoreZone(n + 1, p.tz);
    return true;
}

void TSysinfo::ReplacePlace(int k, const sPlace& p)
{
    // Only the range 1..kMaxPlaces is checked, not the current count.
    if (!ValidPlace(k))
        return;
    StorePlace(k, p);
    WriteSysinfo();
    StoreZone(k, p.tz);
}

// The zone of place k goes to the side file with the place as the system
// file now holds it, so the entry matches when it is read back.
void TSysinfo::StoreZone(int k, const std::string& tz)
{
    // Skips the write when there is neither a zone to set nor an entry to remove.
    if (tz.empty() && !settings_.HasPlaceEntry(k))
        return; // nothing to remove: the side file stays as it is
    // The entry is keyed by the name and position as read back from the block, so it matches
    // exactly what GetPlace will compare later.
    const sPlace stored = GetPlace(k);
    settings_.SetPlaceZone(k, stored.name, stored.lng, stored.lat, tz);
}

void TSysinfo::DeletePlace(int k)
{
    const int n = PlaceCount();
    if (k < 1 || k > n)
        return;
    // Moves every later place down by one, field by field. The old last place stays in the block
    // beyond the new count.
    for (int i = k; i < n; ++i) {
        const std::size_t to = static_cast<std::size_t>(i - 1), from = static_cast<std::size_t>(i);
        std::memcpy(block_.data() + kNames + to * kNameBytes, block_.data() + kNames + from * kNameBytes,
                    kNameBytes);
        for (std::size_t off : {kLng, kLat, kHeight, kZone})
            std::memcpy(block_.data() + off + to * 8, block_.data() + off + from * 8, 8);
        std::memcpy(block_.data() + kSummer + to * 4, block_.data() + kSummer + from * 4, 4);
    }
    SetInt(kPlaceCount, n - 1);
    WriteSysinfo();
    // Example: deleting place 2 maps 1→1, 2→0 (dropped) and 3→2.
    settings_.RenumberPlaces([k](int i) { return i == k ? 0 : (i > k ? i - 1 : i); });
    // Reads the file back, which also reloads the renumbered side file.
    ReadSysinfo();
}

sPlace TSysinfo::GetPlace(int k) const
{
    sPlace p;
    // A k outside 1..kMaxPlaces gives a default-constructed place.
    if (!ValidPlace(k))
        return p;
    const std::size_t i = static_cast<std::size_t>(k - 1);
    const char* field = reinterpret_cast<const char*>(block_.data() + kNames + i * kNameBytes);
    // The name ends at the first zero byte, or after at most 79 bytes.
    p.name.assign(field, strnlen(field, kNameBytes - 1));
    p.lng = GetDouble(kLng + i * 8);
    p.lat = GetDouble(kLat + i * 8);
    p.height = GetDouble(kHeight + i * 8);
    p.zone = GetDouble(kZone + i * 8);
    p.summer = GetInt(kSummer + i * 4);
    // A zone is attached only when the side entry matches this index, name and position.
    const std::string tz = settings_.PlaceZone(k, p.name, p.lng, p.lat);
    if (!tz.empty()) {
        // Only a zone the system knows is used; without a tz database the
        // name is kept and the fixed offsets serve (one warning says so).
        const QString known = plat::KnownZoneId(QString::fromStdString(tz));
        // An unknown zone name is dropped when a tz database is loaded. Without one, the name is
        // kept.
        p.tz = known.isEmpty() ? (plat::TzNames::System().Loaded() ? "" : tz) : known.toStdString();
    }
    return p;
}

namespace {

// A finite value is held to its limits; NaN or infinity becomes the value of
// the first default place.
double Limit(double v, double lo, double hi, double fallback)
{
    if (!std::isfinite(v))
        return fallback;
    // Example: 100 held to -90..90 gives 90.
    return v < lo ? lo : (v > hi ? hi : v);
}

} // namespace

sPlace TSysinfo::WithinLimits(const sPlace& p)
{
    const sDefaultPlace& d = kDefaults[0];
    sPlace q = p;
    // The fallbacks come from the first default place, converted to radians where needed.
    q.lng = Limit(p.lng, -kPlaceLonDeg * kDeg, kPlaceLonDeg * kDeg, d.lngDeg * kDeg);
    q.lat = Limit(p.lat, -kPlaceLatDeg * kDeg, kPlaceLatDeg * kDeg, d.latDeg * kDeg);
    q.height = Limit(p.height, kPlaceHeightMin, kPlaceHeightMax, d.height);
    q.zone = Limit(p.zone, kPlaceZoneMin, kPlaceZoneMax, d.zone);
    q.summer = Limit(p.summer, 0, kPlaceSummerMax, d.summer);
    return q;
}

void TSysinfo::SelectPlace(int k)
{
    // The file's bytes stay as they are; only the place in use is held to
    // values the clock and the charts can work with.
    if (ValidPlace(k))
        selected = WithinLimits(GetPlace(k));
}

sMemorySlot TSysinfo::GetSlot(int slot) const
{
    sMemorySlot s;
    // A slot outside 0..kSlots-1 reads as an empty slot.
    if (slot < 0 || slot >= kSlots)
        return s;
    const std::size_t i = static_cast<std::size_t>(slot);
    // Example: slot 3 has its used flag at 0 + 12 = 12 and its ra at 40 + 24 = 64.
    s.used = GetInt(kSlotUsed + i * 4);
    s.ra = GetDouble(kSlotRa + i * 8);
    s.dec = GetDouble(kSlotDec + i * 8);
    s.mjd = GetDouble(kSlotMjd + i * 8);
    s.scale = GetInt(kSlotScale + i * 4);
    return s;
}

// Changes only the block in memory; the file is unchanged until WriteSysinfo().
void TSysinfo::SetSlot(int slot, const sMemorySlot& s)
{
    if (slot < 0 || slot >= kSlots)
        return;
    const std::size_t i = static_cast<std::size_t>(slot);
    SetInt(kSlotUsed + i * 4, s.used);
    SetDouble(kSlotRa + i * 8, s.ra);
    SetDouble(kSlotDec + i * 8, s.dec);
    SetDouble(kSlotMjd + i * 8, s.mjd);
    SetInt(kSlotScale + i * 4, s.scale);
}
