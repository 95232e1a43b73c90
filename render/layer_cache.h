#pragma once
// The pixels of one chart layer kept for the view they were drawn for. A
// layer that only writes pixels (never reads them) writes the same pixels
// whenever it is drawn again for the same view, so it is drawn once into a
// scratch surface, its written pixels are kept as runs, and the next
// redraws of that view copy the runs instead of tracing lines and writing
// labels again.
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
    // When the pixels of `key` are held: writes them on the surface, sets
    // the context's text colour, background and pen position that the layer
    // changed to what it left them at, and returns true.
    bool Replay(const TLayerKey& key, TDIB& dib);
    // Draws the layer (`draw()`, drawing through the surface's context) into
    // a scratch surface first filled with `unused`, an index the layer never
    // writes; keeps the pixels it wrote under `key` and writes them on the
    // surface.
    template <class Draw>
    void Record(const TLayerKey& key, TDIB& dib, std::uint8_t unused, Draw&& draw)
    {
        const bool scratch = Begin(dib, unused);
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
    bool Begin(TDIB& dib, std::uint8_t unused);
    void End(const TLayerKey& key, TDIB& dib);

    // Eight pixels from `offset` (row x stride + column): the bytes of
    // `mask` that are set take the bytes of `value`.
    struct Word {
        std::uint64_t value, mask;
        std::uint32_t offset;
    };
    static void Apply(const Word& w, std::uint8_t* bits, std::size_t size);
    std::vector<Word> words_;
    std::string key_;
    bool held_ = false;
    plat::Bitmap scratch_;
    plat::Bitmap* real_ = nullptr;
    std::uint8_t unused_ = 0;
    // The context's state the layer leaves, and which parts it changed.
    struct State {
        plat::Colour text = 0, bk = 0;
        int bkMode = 0;
        plat::Point pos;
    };
    static State Read(const plat::Dc& dc);
    State before_, after_;
};
