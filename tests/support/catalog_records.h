#pragma once
// Catalogue records written byte by byte in the files' layout, and
// temporary files that are removed with their object. Shared by the
// catalogue, chart and planisphere tests.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace orvtest {

inline void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void PutF(std::vector<std::uint8_t>& b, std::size_t at, float f)
{
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    for (int k = 0; k < 4; ++k)
        b[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
}

// One Star.dat record (16 bytes); angles in radians, magnitude x 100.
struct StarRec {
    int flam = 0, bayer = 0;
    float ra = 0, dec = 0;
    int mag = 0, cons = 1, spect = 5;
};
inline void AppendStar(std::vector<std::uint8_t>& b, const StarRec& s)
{
    const std::size_t at = b.size();
    b.resize(at + 16, 0);
    Put16(b, at, static_cast<std::uint16_t>(s.flam));
    Put16(b, at + 2, static_cast<std::uint16_t>(s.bayer));
    PutF(b, at + 4, s.ra);
    PutF(b, at + 8, s.dec);
    Put16(b, at + 12, static_cast<std::uint16_t>(s.mag));
    b[at + 14] = static_cast<std::uint8_t>(s.cons);
    b[at + 15] = static_cast<std::uint8_t>(s.spect);
}

// One Nebula.dat record (28 bytes); angles in radians, magnitude x 100.
struct NebRec {
    int num = 1;
    float ra = 0, dec = 0;
    int mag = 100;
    float major = 0, minor = 0;
    int pa = 0, cons = 1, type = 1;
};
inline void AppendNebula(std::vector<std::uint8_t>& b, const NebRec& s)
{
    const std::size_t at = b.size();
    b.resize(at + 28, 0xEE);  // bytes the reader must ignore
    Put16(b, at, static_cast<std::uint16_t>(s.num));
    PutF(b, at + 4, s.ra);
    PutF(b, at + 8, s.dec);
    Put16(b, at + 12, static_cast<std::uint16_t>(s.mag));
    PutF(b, at + 16, s.major);
    PutF(b, at + 20, s.minor);
    b[at + 24] = static_cast<std::uint8_t>(s.pa);
    b[at + 26] = static_cast<std::uint8_t>(s.cons);
    b[at + 27] = static_cast<std::uint8_t>(s.type);
}

// A file in the temporary folder, removed with the object.
class TempFile {
public:
    explicit TempFile(const std::vector<std::uint8_t>& bytes)
    {
        char name[] = "/tmp/orv_cat_XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0) {
            std::size_t done = 0;
            while (done < bytes.size()) {
                const ssize_t w = write(fd, bytes.data() + done, bytes.size() - done);
                if (w <= 0)
                    break;
                done += static_cast<std::size_t>(w);
            }
            close(fd);
            path_ = name;
        }
    }
    ~TempFile()
    {
        if (!path_.empty())
            std::remove(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const char* Path() const { return path_.c_str(); }

private:
    std::string path_;
};

// The bytes of a list of records.
inline std::vector<std::uint8_t> StarBytes(const std::vector<StarRec>& recs)
{
    std::vector<std::uint8_t> b;
    for (const StarRec& r : recs)
        AppendStar(b, r);
    return b;
}

// `n` stars (magnitudes 1.0 to 6.0 in turn, no labels) on a square grid of
// side 2 x `half` radians centred on (ra, dec): a crowded field.
inline std::vector<std::uint8_t> StarGrid(int n, double ra, double dec, double half)
{
    std::vector<std::uint8_t> b;
    b.reserve(static_cast<std::size_t>(n) * 16);
    int side = 1;
    while (side * side < n)
        ++side;
    for (int i = 0; i < n; ++i) {
        StarRec r;
        r.ra = static_cast<float>(ra - half + 2 * half * (i % side) / side);
        r.dec = static_cast<float>(dec - half + 2 * half * (i / side) / side);
        r.mag = 100 + 100 * (i % 6);
        AppendStar(b, r);
    }
    return b;
}

inline std::vector<std::uint8_t> NebulaBytes(const std::vector<NebRec>& recs)
{
    std::vector<std::uint8_t> b;
    for (const NebRec& r : recs)
        AppendNebula(b, r);
    return b;
}

} // namespace orvtest
