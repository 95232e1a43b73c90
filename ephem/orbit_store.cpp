/*
 * Writes and reads the stored form of imported orbits, and merges a folder of such files into one
 * catalogue. EncodeOrbitFile lays out a 32-byte header, one sOrbitRecord per body and a name
 * block. TOrbitFile::Open checks those bytes once and keeps them, and its accessors then copy
 * records straight out of the buffer. TOrbitCatalogue::Load opens every file, orders the files by
 * import sequence and builds index_, a list of (file, record) pairs in which a later import's body
 * takes the earlier one's slot by key. FindOrbitByName and OrbitStoreName turn user text and input
 * paths into catalogue indices and file names.
 */
#include "ephem/orbit_store.h"

#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace {

constexpr char kMagic[8] = {'O', 'R', 'V', 'O', 'R', 'B', '1', '\n'};
// Header: magic at offset 0, then sequence at 8, record count at 16 and name-block size at 24,
// eight bytes each.
constexpr std::size_t kHeader = 32;

// Writes the object's raw bytes in the machine's own order. GetBytes reads them back with memcpy,
// which needs no alignment of the source.
template <class T>
void PutBytes(std::string& out, const T& v)
{
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

template <class T>
T GetBytes(const std::uint8_t* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Run for every record on Open, so later accessors read names without bounds checks. Every number
// must be finite, q positive and e not negative; kind and magModel must fit the values cast back
// later, and the name must lie inside the block.
bool RecordUsable(const sOrbitRecord& r, std::size_t namesBytes)
{
    const double values[] = {r.q, r.e, r.i, r.node, r.peri, r.tp, r.epoch, r.H, r.G};
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return r.q > 0 && r.e >= 0 && r.kind <= 1 && r.magModel <= 2 &&
           std::size_t(r.nameOffset) + r.nameLength <= namesBytes;
}

} // namespace

std::string OrbitKey(const sOrbit& o)
{
    // Number 433 gives "#433". An unnumbered body is keyed by its name, so two unnumbered bodies
    // with the same name share a key.
    return o.number != 0 ? "#" + std::to_string(o.number) : o.name;
}

std::string EncodeOrbitFile(const std::vector<sOrbit>& bodies, std::uint64_t sequence)
{
    std::string names;
    std::string out(kMagic, sizeof kMagic);
    PutBytes(out, sequence);
    PutBytes(out, static_cast<std::uint64_t>(bodies.size()));
    // The name block's size is needed first because the header precedes the records. Each name is
    // capped at 0xFFFF bytes, the most nameLength holds, which is the same cap the loop applies,
    // so the two sizes agree.
    std::uint64_t namesBytes = 0;
    for (const sOrbit& o : bodies)
        namesBytes += std::min<std::size_t>(o.name.size(), 0xFFFF);
    PutBytes(out, namesBytes);
    out.reserve(kHeader + bodies.size() * sizeof(sOrbitRecord) + namesBytes);
    names.reserve(namesBytes);
    for (const sOrbit& o : bodies) {
        sOrbitRecord r{};
        r.q = o.q;
        r.e = o.e;
        r.i = o.i;
        r.node = o.node;
        r.peri = o.peri;
        r.tp = o.tp;
        r.epoch = o.epoch;
        r.H = static_cast<float>(o.H);
        r.G = static_cast<float>(o.G);
        r.number = o.number;
        // Offset of this name within the block, since names are appended in record order.
        r.nameOffset = static_cast<std::uint32_t>(names.size());
        r.nameLength = static_cast<std::uint16_t>(std::min<std::size_t>(o.name.size(), 0xFFFF));
        r.kind = static_cast<std::uint8_t>(o.kind);
        r.magModel = static_cast<std::uint8_t>(o.magModel);
        names.append(o.name, 0, r.nameLength);
        PutBytes(out, r);
    }
    out += names;
    return out;
}

bool TOrbitFile::Open(std::vector<std::uint8_t> bytes, std::string& error)
{
    count_ = 0;
    bytes_.clear();
    if (bytes.size() < kHeader || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a stored orbit file";
        return false;
    }
    const auto sequence = GetBytes<std::uint64_t>(bytes.data() + 8);
    const auto count = GetBytes<std::uint64_t>(bytes.data() + 16);
    const auto namesBytes = GetBytes<std::uint64_t>(bytes.data() + 24);
    // The size check cannot overflow, because count is first bounded by how many records fit, so
    // count * 80 cannot exceed body. For example, 1000 bytes after the header fit 12 records, and
    // with count 12 the name block must be exactly 40 bytes.
    const std::size_t body = bytes.size() - kHeader;
    if (count > body / sizeof(sOrbitRecord) ||
        namesBytes != body - count * sizeof(sOrbitRecord)) {
        error = "the file is cut short or has extra bytes";
        return false;
    }
    for (std::size_t k = 0; k < count; ++k) {
        const auto r = GetBytes<sOrbitRecord>(bytes.data() + kHeader + k * sizeof(sOrbitRecord));
        if (!RecordUsable(r, namesBytes)) {
            error = "record " + std::to_string(k + 1) + " is damaged";
            return false;
        }
    }
    // Members change only after every record has passed, so a refused file leaves bytes_ and
    // count_ empty.
    bytes_ = std::move(bytes);
    count_ = count;
    sequence_ = sequence;
    return true;
}

sOrbitRecord TOrbitFile::Record(std::size_t k) const
{
    // There is no bounds check here, so k must be below Count().
    return GetBytes<sOrbitRecord>(bytes_.data() + kHeader + k * sizeof(sOrbitRecord));
}

std::string_view TOrbitFile::Name(std::size_t k) const
{
    const sOrbitRecord r = Record(k);
    // The name block starts right after the last record.
    const char* names =
        reinterpret_cast<const char*>(bytes_.data()) + kHeader + count_ * sizeof(sOrbitRecord);
    return std::string_view(names + r.nameOffset, r.nameLength);
}

std::string TOrbitFile::Key(std::size_t k) const
{
    const std::uint32_t number = Record(k).number;
    return number != 0 ? "#" + std::to_string(number) : std::string(Name(k));
}

sOrbit TOrbitFile::Get(std::size_t k) const
{
    // Get is Elements plus a copy of the name; Elements alone avoids the allocation.
    sOrbit o = Elements(k);
    o.name = std::string(Name(k));
    return o;
}

sOrbit TOrbitFile::Elements(std::size_t k) const
{
    const sOrbitRecord r = Record(k);
    sOrbit o;
    o.number = r.number;
    o.kind = static_cast<eOrbitKind>(r.kind);
    o.magModel = static_cast<eOrbitMag>(r.magModel);
    o.q = r.q;
    o.e = r.e;
    o.i = r.i;
    o.node = r.node;
    o.peri = r.peri;
    o.tp = r.tp;
    o.epoch = r.epoch;
    o.H = r.H;
    o.G = r.G;
    return o;
}

void TOrbitCatalogue::Load(const std::string& dir, std::vector<std::string>& problems,
                           const std::vector<std::string>& leaveOut)
{
    // Reloading starts from nothing. A file that fails any step is named in problems and skipped,
    // and the rest still load.
    files_.clear();
    index_.clear();
    replaced_ = 0;
    lastSequence_ = 0;
    for (const std::string& name : plat::ListFiles(dir, ".orb")) {
        if (std::find(leaveOut.begin(), leaveOut.end(), name) != leaveOut.end())
            continue;
        // Asking for one byte more than the limit lets the size check below catch an oversized
        // file.
        auto bytes = plat::ReadFileBytes(plat::JoinPath(dir, name), kMaxOrbitFileBytes + 1);
        std::string error;
        if (!bytes) {
            problems.push_back("Orbits/" + name + ": cannot be read");
            continue;
        }
        if (bytes->size() > kMaxOrbitFileBytes) {
            problems.push_back("Orbits/" + name + ": larger than 512 MiB");
            continue;
        }
        TOrbitFile f;
        if (!f.Open(std::move(*bytes), error)) {
            problems.push_back("Orbits/" + name + ": " + error);
            continue;
        }
        files_.push_back(std::move(f));
    }
    // Older imports first, so that a later one takes a body's place.
    std::stable_sort(files_.begin(), files_.end(), [](const TOrbitFile& a, const TOrbitFile& b) {
        return a.Sequence() < b.Sequence();
    });
    std::size_t total = 0;
    for (const TOrbitFile& f : files_) {
        total += f.Count();
        lastSequence_ = std::max(lastSequence_, f.Sequence());
    }
    index_.reserve(total);
    // With one file, every record is taken in place, with no key lookup and no replacement
    // counted.
    if (files_.size() == 1) {
        for (std::uint32_t k = 0; k < files_[0].Count(); ++k)
            index_.push_back({0, k});
        return;
    }
    // Keys: the number, else the name; a later file's body replaces the
    // earlier one in its place.
    std::unordered_map<std::string, std::size_t> where;
    where.reserve(total);
    // where maps a key to its slot in index_. A key seen again overwrites that slot, so the body
    // keeps its first position but takes the later record's elements, and replaced_ counts each
    // overwrite.
    for (std::uint32_t fi = 0; fi < files_.size(); ++fi) {
        for (std::uint32_t k = 0; k < files_[fi].Count(); ++k) {
            const std::string key = files_[fi].Key(k);
            const auto [it, added] = where.emplace(key, index_.size());
            if (added) {
                index_.push_back({fi, k});
            } else {
                index_[it->second] = {fi, k};
                ++replaced_;
            }
        }
    }
}

sOrbit TOrbitCatalogue::Get(std::size_t k) const
{
    // k must be below Count(); index_ maps it to a file and a record in that file.
    return files_[index_[k].file].Get(index_[k].record);
}

sOrbit TOrbitCatalogue::Elements(std::size_t k) const
{
    return files_[index_[k].file].Elements(index_[k].record);
}

std::string_view TOrbitCatalogue::Name(std::size_t k) const
{
    return files_[index_[k].file].Name(index_[k].record);
}

std::string TOrbitCatalogue::Key(std::size_t k) const
{
    return files_[index_[k].file].Key(index_[k].record);
}

std::size_t TOrbitCatalogue::Find(const std::string& key) const
{
    // A linear scan that builds a key string for each body, so every call costs a pass over the
    // whole catalogue.
    for (std::size_t k = 0; k < index_.size(); ++k)
        if (Key(k) == key)
            return k;
    return index_.size();
}

namespace {

std::string LowerAscii(std::string_view s)
{
    std::string o(s);
    for (char& c : o)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return o;
}

} // namespace

std::size_t FindOrbitByName(const TOrbitCatalogue& cat, std::string_view name)
{
    std::string want = LowerAscii(name);
    while (!want.empty() && want.back() == ' ')
        want.pop_back();
    want.erase(0, want.find_first_not_of(' '));
    if (want.empty())
        return cat.Count();
    // A number alone, or "(N)" / "(N) Name": the numbered minor planet.
    std::string digits = want;
    // "(433) eros" gives the digits "433".
    if (digits.size() > 2 && digits.front() == '(' && digits.find(')') != std::string::npos)
        digits = digits.substr(1, digits.find(')') - 1);
    // At most nine digits keeps stoul in range, and stoul drops leading zeros, so "0433" finds
    // "#433". A number with no such body falls through to the name search.
    if (!digits.empty() && digits.size() < 10 &&
        digits.find_first_not_of("0123456789") == std::string::npos) {
        const std::size_t k = cat.Find("#" + std::to_string(std::stoul(digits)));
        if (k < cat.Count())
            return k;
    }
    std::size_t byName = cat.Count(), byDesignation = cat.Count();
    // An exact full name wins at once. Otherwise the first name of the form "(N) want" and the
    // first whose text before " (" or " [" equals want are remembered, and the former is
    // preferred.
    for (std::size_t k = 0; k < cat.Count(); ++k) {
        const std::string full = LowerAscii(cat.Name(k));
        if (full == want)
            return k;
        const std::size_t close = full.find(") ");
        if (byName == cat.Count() && !full.empty() && full.front() == '(' &&
            close != std::string::npos && full.compare(close + 2, std::string::npos, want) == 0)
            byName = k;
        // npos is the largest size_t, so min picks whichever bracket appears first. For example,
        // "c/1995 o1 (hale-bopp)" gives 9 and the prefix "c/1995 o1".
        const std::size_t bracket = std::min(full.find(" ("), full.find(" ["));
        if (byDesignation == cat.Count() && bracket != std::string::npos &&
            full.compare(0, bracket, want) == 0)
            byDesignation = k;
    }
    return byName < cat.Count() ? byName : byDesignation;
}

std::string OrbitStoreName(const std::string& inputPath)
{
    std::string out;
    // Any other character, such as a space, becomes '_', so a stem "My Comets" gives "My_Comets".
    for (char c : plat::FileStem(inputPath))
        out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    if (out.empty())
        out = "orbits";
    // Cut to 100 characters before ".orb" is added.
    if (out.size() > 100)
        out.resize(100);
    return out + ".orb";
}
