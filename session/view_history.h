#pragma once
// The main window's history of views: up to 100 entries (1 ... 100) of view
// centre, time and scale, with the index of the current entry. A new view
// after stepping back drops the entries after the current one; the 101st
// view drops the oldest.
#include "render/chart_view.h"

struct sViewEntry {
    double ra = 0;
    double dec = 0;
    double mjd = 0; // 0: taken while the time followed the clock
    int scale = 0;

    // The entry of a view taken at `mjd` (0 while the time follows the clock).
    static sViewEntry Of(const sChartView& v, double mjd) { return {v.ra, v.dec, mjd, v.scale}; }
    // Puts the entry's centre and scale into a view.
    void ApplyTo(sChartView& v) const
    {
        v.ra = ra;
        v.dec = dec;
        v.scale = scale;
    }

    bool operator==(const sViewEntry&) const = default;
};

class TViewHistory {
public:
    static constexpr int kMax = 100;

    void Clear()
    {
        index_ = 0;
        size_ = 0;
    }
    // Records the view unless the current entry holds exactly the same view;
    // true when it was recorded.
    bool Push(const sViewEntry& view);
    // One step back or forward; false (nothing changes) at either end.
    // `left` receives the entry that was current before the step.
    bool Prev(sViewEntry& left);
    bool Next(sViewEntry& left);

    bool CanPrev() const { return index_ >= 2; }
    bool CanNext() const { return index_ < size_; }
    int Index() const { return index_; }
    int Size() const { return size_; }
    // Entry i (1 ... Size()).
    const sViewEntry& At(int i) const { return entries_[i]; }
    const sViewEntry& Current() const { return entries_[index_]; }

private:
    sViewEntry entries_[kMax + 1];
    int index_ = 0;
    int size_ = 0;
};
