#pragma once
// Little-endian field readers for the catalogue records. Callers check the
// record bounds; these only assemble bytes, so they are independent of the
// host's byte order and of the alignment of the mapping.
#include <bit>
#include <cstdint>

namespace catio {

inline std::uint16_t U16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::int16_t S16(const std::uint8_t* p)
{
    return static_cast<std::int16_t>(U16(p));
}
inline std::uint32_t U32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline float F32(const std::uint8_t* p)
{
    return std::bit_cast<float>(U32(p));
}

} // namespace catio
