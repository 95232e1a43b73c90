#pragma once
// The generated table behind FoldForSearch: one row per character whose
// folded form differs from itself, in code-point order.
namespace plat {

struct sFoldRow {
    char32_t cp;
    const char* folded; // UTF-8, empty when the character is dropped
};

extern const sFoldRow kFoldRows[];
extern const int kFoldRowCount;

} // namespace plat
