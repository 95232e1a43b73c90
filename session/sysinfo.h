#pragma once
// The system file "Sysinfo.dat": ten view memory slots and up to 100
// observing places, always read and written whole. The block is kept in
// memory exactly as in the file (little-endian, fixed offsets), so reserved
// areas and places beyond the count survive every read and write.
#include "astro/place.h"
#include "render/chart_view.h"
#include "session/settings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

// One view memory slot of the main window.
struct sMemorySlot {
    std::int32_t used = 0;   // 1 when the slot holds a view
    double ra = 0;           // view centre, J2000, radians
    double dec = 0;
    double mjd = 0;          // 0: the slot follows the clock
    std::int32_t scale = 0;  // atlas scale value

    // A used slot holding a view taken at `mjd` (0 while the time follows
    // the clock).
    static sMemorySlot Of(const sChartView& v, double mjd) { return {1, v.ra, v.dec, mjd, v.scale}; }
};

// Raised when the file cannot be opened or written or the Option folder
// cannot be made; the program-wide failure handler reports it.
class SysinfoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TSysinfo {
public:
    static constexpr std::size_t kSize = 13096;
    static constexpr int kMaxPlaces = 100;
    static constexpr int kSlots = 10;
    static constexpr int kNameBytes = 80;
    // offsets of the fields in the block
    static constexpr std::size_t kSlotUsed = 0, kSlotRa = 40, kSlotDec = 120, kSlotMjd = 200,
                                 kSlotScale = 280, kReserved1 = 320, kPlaceCount = 492,
                                 kNames = 496, kLng = 8496, kLat = 9296, kHeight = 10096,
                                 kZone = 10896, kSummer = 11696, kWord1 = 12096, kWord2 = 12100,
                                 kReserved2 = 12104;

    // `dir` is the working folder holding "Sysinfo.dat" and "Option".
    explicit TSysinfo(std::string dir = ".");

    std::string FilePath() const;
    std::string OptionDir() const;

    // Builds and writes the default file when none exists; true when it did.
    // Besides the three default places, a fourth is the city of the
    // system's own time zone (the most populous city with that zone; none
    // for a zone no city has, such as Etc/UTC), with that zone, its fixed
    // fields holding the offsets at `nowMjd` (the computer clock when
    // negative).
    bool CreateDefaultSysinfo(double nowMjd = -1);
    // The city of the system's zone as a place, when there is one.
    static std::optional<sPlace> HomePlace(double nowMjd);
    void ReadSysinfo();
    void WriteSysinfo();
    // false (nothing changes) when 100 places are stored already
    bool AddPlace(const sPlace& p);
    void ReplacePlace(int k, const sPlace& p);
    void DeletePlace(int k);
    // Copies place k, held to the place limits, into `selected`.
    void SelectPlace(int k);
    // The place with each value held to the limits above: a finite value
    // clamped, NaN or infinity replaced by the first default place's value.
    static sPlace WithinLimits(const sPlace& p);
    // Place k (1..3) of a new file.
    static sPlace DefaultPlace(int k);
    sPlace GetPlace(int k) const;

    // Number of places for every use: the stored count held to 0..100.
    int PlaceCount() const;
    // The count as the file holds it.
    std::int32_t StoredPlaceCount() const { return GetInt(kPlaceCount); }

    sMemorySlot GetSlot(int slot) const;
    void SetSlot(int slot, const sMemorySlot& s);

    const std::array<std::uint8_t, kSize>& Block() const { return block_; }
    // The side file beside the system file (zones of places, the place used
    // last); read with the system file. Adding, replacing and deleting
    // places keep its entries in step.
    TSettings& Settings() { return settings_; }
    const TSettings& Settings() const { return settings_; }
    void BuildDefaultBlock();

    sPlace selected; // the place in use

private:
    std::int32_t GetInt(std::size_t off) const;
    void SetInt(std::size_t off, std::int32_t v);
    double GetDouble(std::size_t off) const;
    void SetDouble(std::size_t off, double v);
    void StorePlace(int k, const sPlace& p);
    bool ValidPlace(int k) const { return k >= 1 && k <= kMaxPlaces; }

    void StoreZone(int k, const std::string& tz);

    std::string dir_;
    std::array<std::uint8_t, kSize> block_{};
    TSettings settings_;
};
