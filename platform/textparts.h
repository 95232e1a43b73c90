#pragma once
// Small pieces of byte strings, shared by the angle texts and the numeric
// entry field.
#include <string>

namespace plat {

// The last n bytes of s (all of it when shorter; nothing for n <= 0).
inline std::string RightPart(const std::string& s, int n)
{
    if (n <= 0)
        return {};
    if (static_cast<std::size_t>(n) >= s.size())
        return s;
    return s.substr(s.size() - static_cast<std::size_t>(n));
}

} // namespace plat
