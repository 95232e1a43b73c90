/*
 * Entries sit at 1 ... size with slot 0 unused; Push advances the index and cuts the size to it,
 * while Prev and Next only move the index.
 */
#include "session/view_history.h"

bool TViewHistory::Push(const sViewEntry& view)
{
    if (index_ > 0 && entries_[index_] == view)
        return false;
    if (index_ < kMax) {
        ++index_;
        size_ = index_;
    } else {
        // When full, entries slide down one and entry 1 drops out.
        for (int i = 1; i < kMax; ++i)
            entries_[i] = entries_[i + 1];
    }
    entries_[index_] = view;
    return true;
}

bool TViewHistory::Prev(sViewEntry& left)
{
    if (index_ < 2)
        return false;
    left = entries_[index_];
    --index_;
    return true;
}

bool TViewHistory::Next(sViewEntry& left)
{
    if (index_ >= size_)
        return false;
    left = entries_[index_];
    ++index_;
    return true;
}
