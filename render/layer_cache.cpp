#include "render/layer_cache.h"

#include <algorithm>

TLayerCache::State TLayerCache::Read(const plat::Dc& dc)
{
    return {dc.GetTextColor(), dc.GetBkColor(), dc.GetBkMode(), dc.CurrentPosition()};
}

bool TLayerCache::Usable(const TDIB& dib)
{
    return dib.bits && dib.hdc && dib.hBmp && !dib.hdc->Vector() &&
           dib.hdc->CurrentBitmap() == dib.hBmp.get();
}

void TLayerCache::Clear()
{
    held_ = false;
    key_.clear();
    runs_.clear();
}

bool TLayerCache::Replay(const TLayerKey& key, TDIB& dib)
{
    if (!held_ || !Usable(dib) || key_ != key.Bytes())
        return false;
    const plat::Bitmap& bmp = *dib.hBmp;
    // The key holds the surface's size; a run past its end means another
    // surface, drawn again in full.
    const std::size_t size = bmp.bits.size();
    if (!runs_.empty() && static_cast<std::size_t>(runs_.back().offset) + runs_.back().len > size)
        return false;
    std::uint8_t* bits = dib.hBmp->bits.data();
    for (const Run& r : runs_) {
        std::uint8_t* p = bits + r.offset;
        if (r.len <= 8) {
            for (int i = 0; i < r.len; ++i)
                p[i] = r.idx;
        } else {
            std::memset(p, r.idx, r.len);
        }
    }
    plat::Dc* dc = dib.hdc;
    if (after_.text != before_.text)
        dc->SetTextColor(after_.text);
    if (after_.bk != before_.bk)
        dc->SetBkColor(after_.bk);
    if (after_.bkMode != before_.bkMode)
        dc->SetBkMode(after_.bkMode);
    if (after_.pos.x != before_.pos.x || after_.pos.y != before_.pos.y)
        dc->MoveTo(after_.pos.x, after_.pos.y);
    return true;
}

bool TLayerCache::Begin(TDIB& dib, std::uint8_t unused)
{
    held_ = false;
    real_ = nullptr;
    if (!Usable(dib))
        return false;
    const plat::Bitmap& bmp = *dib.hBmp;
    if (scratch_.width != bmp.width || scratch_.height != bmp.height ||
        scratch_.stride != bmp.stride || scratch_.bits.size() != bmp.bits.size() ||
        unused_ != unused) {
        scratch_.width = bmp.width;
        scratch_.height = bmp.height;
        scratch_.stride = bmp.stride;
        scratch_.bits.assign(bmp.bits.size(), unused);
        unused_ = unused;
    }
    std::copy(std::begin(bmp.table), std::end(bmp.table), scratch_.table);
    before_ = Read(*dib.hdc);
    real_ = dib.hdc->SelectBitmap(&scratch_);
    return true;
}

void TLayerCache::End(const TLayerKey& key, TDIB& dib)
{
    plat::Dc* dc = dib.hdc;
    dc->SelectBitmap(real_);
    real_ = nullptr;
    runs_.clear();
    std::uint8_t* src = scratch_.bits.data();
    std::uint8_t* dst = dib.hBmp->bits.data();
    const std::size_t size = scratch_.bits.size();
    std::uint64_t fill;
    std::memset(&fill, unused_, sizeof fill);
    // The surface is one block: a run may go on from one row's end into
    // the next row (never into a row's padding, which no drawing touches).
    std::size_t i = 0;
    while (i < size) {
        if (i + 8 <= size) {
            std::uint64_t w;
            std::memcpy(&w, src + i, 8);
            if (w == fill) {
                i += 8;
                continue;
            }
        }
        if (src[i] == unused_) {
            ++i;
            continue;
        }
        const std::uint8_t idx = src[i];
        std::size_t e = i + 1;
        while (e < size && src[e] == idx && e - i < 0xFFFF)
            ++e;
        runs_.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint16_t>(e - i), idx});
        std::memset(dst + i, idx, e - i);
        std::memset(src + i, unused_, e - i);
        i = e;
    }
    after_ = Read(*dc);
    key_ = key.Bytes();
    held_ = true;
}
