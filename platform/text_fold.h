#pragma once
// Folds UTF-8 text for searching: compatibility decomposition with the accents
// dropped, case folding, direction marks and other invisible characters
// removed, every kind of blank read as one ordinary space, runs of blanks
// collapsed and blanks at either end trimmed. "Zürich", "ZURICH", "Ｚｕｒｉｃｈ"
// all give "zurich"; "HIP\u2009 91262" gives "hip 91262". Scripts the table
// does not fold (Japanese, Chinese, Korean) stay as typed. Bytes that are not
// valid UTF-8 are dropped. Plain C++, shared by every search.
#include <string>
#include <string_view>

namespace plat {

std::string FoldForSearch(std::string_view utf8);

} // namespace plat
