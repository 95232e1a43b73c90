#pragma once
// A vector receiver of the drawing context that draws nothing and notes
// what reaches it: the number of each kind of primitive (pixels counted one
// by one) and every text, as bytes and as the text they stand for in the
// font of the moment.
#include "platform/qt/dc.h"
#include "platform/qt/dc_qt.h"

#include <map>
#include <string>
#include <vector>

namespace orvtest {

struct DcRecorder : plat::DcVector {
    std::map<std::string, int> calls;
    std::vector<std::string> texts;   // bytes as drawn
    std::vector<std::string> decoded; // UTF-8

    void Line(plat::Dc&, plat::Point, plat::Point) override { ++calls["line"]; }
    void Poly(plat::Dc&, const plat::Point*, int, bool closed) override
    {
        ++calls[closed ? "polygon" : "polyline"];
    }
    void Rect(plat::Dc&, int, int, int, int) override { ++calls["rect"]; }
    void Ellipse(plat::Dc&, int, int, int, int) override { ++calls["ellipse"]; }
    void Arc(plat::Dc&, int, int, int, int, int, int, int, int) override { ++calls["arc"]; }
    void Fill(plat::Dc&, int, int, int, int, std::uint8_t) override { ++calls["fill"]; }
    void Pixels(plat::Dc&, const std::vector<plat::Point>& p, std::uint8_t) override
    {
        calls["pixels"] += static_cast<int>(p.size());
    }
    void Text(plat::Dc& dc, int, int, const std::string& bytes) override
    {
        texts.push_back(bytes);
        decoded.push_back(plat::DecodeText(*dc.CurrentFont(), bytes).toStdString());
    }
    void Symbol(plat::Dc&, int, int, const plat::PixelSymbol&) override { ++calls["symbol"]; }
    void OpenDiscClip(plat::Dc&, int, int, int, int) override { ++calls["open"]; }
    void CloseDiscClip(plat::Dc&, int, int, int, int, std::uint8_t) override { ++calls["close"]; }
};

} // namespace orvtest
