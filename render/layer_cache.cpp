#include "render/layer_cache.h"

#include <algorithm>

namespace {

// 0xFF in every byte of x that is not 0, 0 in the others.
std::uint64_t NonZeroBytes(std::uint64_t x)
{
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t high = (((x & kLow7) + kLow7) | x) & ~kLow7;
    return (high >> 7) * 0xFF;
}

} // namespace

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
    seen_.clear();
    words_.clear();
}

void TLayerCache::Apply(const Word& w, std::uint8_t* bits, std::size_t size)
{
    std::uint8_t* p = bits + w.offset;
    if (w.offset + 8 <= size) {
        std::uint64_t d;
        std::memcpy(&d, p, 8);
        d = (d & ~w.mask) | (w.value & w.mask);
        std::memcpy(p, &d, 8);
        return;
    }
    // The last pixels of the surface: byte by byte (byte k of a word is
    // the pixel at offset + k, as the word was read).
    std::uint8_t value[8], mask[8];
    std::memcpy(value, &w.value, 8);
    std::memcpy(mask, &w.mask, 8);
    for (std::size_t k = 0; k < 8 && w.offset + k < size; ++k)
        if (mask[k])
            p[k] = value[k];
}

bool TLayerCache::Replay(const TLayerKey& key, TDIB& dib)
{
    if (!held_ || !Usable(dib) || key_ != key.Bytes())
        return false;
    std::vector<std::uint8_t>& bits = dib.hBmp->bits;
    // The key holds the surface's size; a word past its end means another
    // surface, drawn again in full.
    if (!words_.empty() && words_.back().offset >= bits.size())
        return false;
    for (const Word& w : words_)
        Apply(w, bits.data(), bits.size());
    plat::Dc* dc = dib.hdc;
    if (sets_ & kSetsTextColour)
        dc->SetTextColor(after_.text);
    if (sets_ & kSetsBkColour)
        dc->SetBkColor(after_.bk);
    if (sets_ & kSetsBkMode)
        dc->SetBkMode(after_.bkMode);
    if (moved_)
        dc->MoveTo(after_.pos.x, after_.pos.y);
    return true;
}

namespace {
// Where the pen stands while a layer is kept: a layer that moves it leaves
// it elsewhere.
constexpr int kNoPen = -2000000000;
} // namespace

bool TLayerCache::Begin(TDIB& dib, std::uint8_t unused, unsigned sets)
{
    held_ = false;
    real_ = nullptr;
    if (!Usable(dib))
        return false;
    const plat::Bitmap& bmp = *dib.hBmp;
    // The scratch pixels hold `unused` between drawings (End puts it back
    // where the layer wrote).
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
    sets_ = sets;
    penBefore_ = dib.hdc->CurrentPosition();
    dib.hdc->MoveTo(kNoPen, kNoPen);
    real_ = dib.hdc->SelectBitmap(&scratch_);
    return true;
}

void TLayerCache::End(const TLayerKey& key, TDIB& dib)
{
    plat::Dc* dc = dib.hdc;
    dc->SelectBitmap(real_);
    real_ = nullptr;
    words_.clear();
    std::uint8_t* src = scratch_.bits.data();
    std::uint8_t* dst = dib.hBmp->bits.data();
    const std::size_t size = scratch_.bits.size();
    std::uint64_t fill;
    std::memset(&fill, unused_, sizeof fill);
    // The surface as one block of words; the written pixels of a word are
    // the bytes that no longer hold `unused` (bytes past the surface's end
    // stand in as `unused`: never written).
    auto take = [&](std::uint64_t w, std::size_t i, std::size_t n) {
        const Word word{w, NonZeroBytes(w ^ fill), static_cast<std::uint32_t>(i)};
        words_.push_back(word);
        Apply(word, dst, size);
        std::memset(src + i, unused_, n);
    };
    const std::size_t whole = size - size % 8;
    std::size_t i = 0;
    while (i < whole) {
        // Most of the surface is untouched: 64 bytes at a time.
        if (i + 64 <= whole) {
            std::uint64_t v[8];
            std::memcpy(v, src + i, 64);
            std::uint64_t any = 0;
            for (std::uint64_t x : v)
                any |= x ^ fill;
            if (any == 0) {
                i += 64;
                continue;
            }
        }
        std::uint64_t w;
        std::memcpy(&w, src + i, 8);
        if (w != fill)
            take(w, i, 8);
        i += 8;
    }
    if (whole < size) {
        std::uint64_t w = fill;
        std::memcpy(&w, src + whole, size - whole);
        if (w != fill)
            take(w, whole, size - whole);
    }
    after_ = Read(*dc);
    moved_ = after_.pos.x != kNoPen || after_.pos.y != kNoPen;
    if (!moved_)
        dc->MoveTo(penBefore_.x, penBefore_.y);
    key_ = key.Bytes();
    held_ = true;
}
