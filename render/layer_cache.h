#pragma once
// The pixels of one chart layer kept for the view they were drawn for. A
// layer that only writes pixels (never reads them) writes the same pixels
// whenever it is drawn again for the same view. When a view is drawn a
// second time in a row (the clock ticking over a still chart), the layer is
// drawn into a scratch surface and its written pixels are kept, and the
// next redraws of that view copy them instead of tracing lines and writing
// labels again. A view drawn once (a chart being dragged) is drawn directly,
// at no extra cost.
#include "render/dib.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

// What a layer's pixels depend on, as bytes compared whole.
class TLayerKey {
public:
    template <class T>
    void Add(const T& v)
    {
        static_assert(std::is_trivially_copyable_v<T>, "plain values only");
        const auto* p = reinterpret_cast<const char*>(&v);
        bytes_.append(p, sizeof v);
    }
    void Add(const std::string& s)
    {
        Add(s.size());
        bytes_ += s;
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

class TLayerCache {
public:
    // What a layer leaves set on the context whatever it found there (the
    // rest it leaves as it found it); the pen position it moves is found
    // out by itself.
    enum : unsigned { kSetsTextColour = 1, kSetsBkMode = 2, kSetsBkColour = 4 };

    // When the pixels of `key` are held: writes them on the surface, sets
    // on the context what the layer sets (and the pen where the layer left
    // it, when it moved it), and returns true.
    bool Replay(const TLayerKey& key, TDIB& dib);
    // Draws the layer (`draw()`, drawing through the surface's context).
    // When the drawing before was for the same key, it draws into a scratch
    // surface first filled with `unused`, an index the layer never writes,
    // keeps the pixels it wrote under `key` and writes them on the surface.
    // `sets` tells what the layer sets on the context (kSets...).
    template <class Draw>
    void Record(const TLayerKey& key, TDIB& dib, std::uint8_t unused, unsigned sets, Draw&& draw)
    {
        if (key.Bytes() != seen_) {
            held_ = false;
            seen_ = key.Bytes();
            draw();
            return;
        }
        const bool scratch = Begin(dib, unused, sets);
        draw();
        if (scratch)
            End(key, dib);
    }
    // Forgets the kept pixels.
    void Clear();
    // True when the surface's context draws on its pixels (not to a vector
    // receiver), the only case a layer's pixels can be kept.
    static bool Usable(const TDIB& dib);

private:
    bool Begin(TDIB& dib, std::uint8_t unused, unsigned sets);
    void End(const TLayerKey& key, TDIB& dib);

    // Eight pixels from `offset` (row x stride + column): the bytes of
    // `mask` that are set take the bytes of `value`.
    struct Word {
        std::uint64_t value, mask;
        std::uint32_t offset;
    };
    static void Apply(const Word& w, std::uint8_t* bits, std::size_t size);
    std::vector<Word> words_;
    std::string key_, seen_;
    bool held_ = false;
    plat::Bitmap scratch_;
    plat::Bitmap* real_ = nullptr;
    std::uint8_t unused_ = 0;
    // The context's state the layer leaves: the parts in sets_, and the
    // pen's position when moved_.
    struct State {
        plat::Colour text = 0, bk = 0;
        int bkMode = 0;
        plat::Point pos;
    };
    static State Read(const plat::Dc& dc);
    State after_;
    unsigned sets_ = 0;
    bool moved_ = false;
    plat::Point penBefore_;
};
