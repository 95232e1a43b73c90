// Layers kept for their view: a redraw that copies the kept pixels gives
// the same picture as drawing the layer afresh, and a changed view, size,
// switch or catalogue draws afresh.
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "platform/constants.h"
#include "render/atlas.h"
#include "render/layer_cache.h"
#include "support/sanitizer_build.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr plat::Colour kRed = plat::Rgb(255, 0, 0), kBlue = plat::Rgb(0, 0, 255),
                       kGrey = plat::Rgb(128, 128, 128);

// A surface of black, red, blue and grey entries.
void MakeSurface(TDIB& dib, int w, int h)
{
    dib.AddColor(0);
    dib.AddColor(kRed);
    dib.AddColor(kBlue);
    dib.AddColor(kGrey);
    dib.Create(w, h);
}

std::vector<std::uint8_t> Pixels(const TDIB& dib)
{
    return std::vector<std::uint8_t>(dib.bits, dib.bits + static_cast<std::size_t>(dib.stride) * dib.height);
}

// A layer of a red dotted line, a blue solid line over it, a blue line to
// the surface's last pixel and a red label; it leaves the text colour red
// and the pen where the label starts.
void SampleLayer(plat::Dc* dc, int shift)
{
    plat::Pen dotted{plat::PenDot, 1, kRed}, solid{plat::PenSolid, 1, kBlue};
    const plat::Pen* old = dc->SelectPen(&dotted);
    dc->SetBkMode(plat::BkTransparent);
    dc->MoveTo(2 + shift, 3);
    dc->LineTo(50 + shift, 30);
    dc->SelectPen(&solid);
    dc->MoveTo(5, 28 - shift);
    dc->LineTo(45, 4);
    const plat::Bitmap* bmp = dc->CurrentBitmap();
    dc->MoveTo(bmp->width - 9 + shift / 2, bmp->height - 1);
    dc->LineTo(bmp->width, bmp->height - 1);
    dc->MoveTo(10 + shift, 12);
    dc->SelectPen(old);
    dc->SetTextColor(kRed);
    dc->TextOut(10 + shift, 12, "05h40m", 6);
}

// What SampleLayer sets on the context whatever it finds.
constexpr unsigned kSets = TLayerCache::kSetsTextColour | TLayerCache::kSetsBkMode;

// A ground of grey with a black stripe, as earlier layers leave it.
void Ground(TDIB& dib)
{
    dib.FillIdx(3);
    for (int x = 0; x < dib.width; ++x)
        dib.DotIdx(x, 20, 0);
}

TEST(LayerCache, KeptPixelsGiveTheLayerAsDrawnDirectly)
{
    struct Case {
        const char* what;
        int w, h; // odd widths have padding at the rows' ends
    };
    const Case cases[] = {{"width a multiple of 8", 64, 40},
                          {"padded rows", 61, 37},
                          {"surface not a multiple of 8 pixels", 60, 37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDIB direct, kept;
        MakeSurface(direct, c.w, c.h);
        MakeSurface(kept, c.w, c.h);
        Ground(direct);
        direct.hdc->SetTextColor(kBlue);
        SampleLayer(direct.hdc, 0);
        const std::vector<std::uint8_t> want = Pixels(direct);

        TLayerCache cache;
        TLayerKey key;
        key.Add(c.w);
        key.Add(std::string("view"));
        ASSERT_TRUE(TLayerCache::Usable(kept));
        // Nothing kept yet.
        Ground(kept);
        EXPECT_FALSE(cache.Replay(key, kept));

        // The first drawing for a key keeps nothing; the second keeps it.
        kept.hdc->SetTextColor(kBlue);
        cache.Record(key, kept, 3, kSets, [&] { SampleLayer(kept.hdc, 0); });
        EXPECT_EQ(Pixels(kept), want) << "the first drawing";
        EXPECT_FALSE(cache.Replay(key, kept));
        Ground(kept);
        kept.hdc->SetTextColor(kBlue);
        cache.Record(key, kept, 3, kSets, [&] { SampleLayer(kept.hdc, 0); });
        EXPECT_EQ(Pixels(kept), want) << "the recording drawing";
        EXPECT_EQ(kept.hdc->GetTextColor(), kRed);
        EXPECT_EQ(kept.hdc->CurrentBitmap(), kept.hBmp.get());

        // A redraw over a fresh ground copies the kept pixels and leaves the
        // context as the layer did.
        Ground(kept);
        kept.hdc->SetTextColor(kBlue);
        kept.hdc->SetBkMode(plat::BkOpaque);
        kept.hdc->SetBkColor(kGrey);
        kept.hdc->MoveTo(0, 0);
        ASSERT_TRUE(cache.Replay(key, kept));
        EXPECT_EQ(Pixels(kept), want) << "the copied drawing";
        EXPECT_EQ(kept.hdc->GetTextColor(), kRed);
        EXPECT_EQ(kept.hdc->GetBkMode(), plat::BkTransparent);
        EXPECT_EQ(kept.hdc->GetBkColor(), kGrey); // the layer leaves it alone
        EXPECT_EQ(kept.hdc->CurrentPosition().x, direct.hdc->CurrentPosition().x);
        EXPECT_EQ(kept.hdc->CurrentPosition().y, direct.hdc->CurrentPosition().y);

        // Another key, or a cleared cache, keeps nothing for it.
        TLayerKey other;
        other.Add(c.w);
        other.Add(std::string("viex"));
        EXPECT_FALSE(cache.Replay(other, kept));
        cache.Clear();
        EXPECT_FALSE(cache.Replay(key, kept));

        // A second recording (another drawing for another key) starts from
        // a clean scratch surface.
        TDIB direct2;
        MakeSurface(direct2, c.w, c.h);
        Ground(direct2);
        SampleLayer(direct2.hdc, 7);
        for (int k = 0; k < 2; ++k) {
            Ground(kept);
            cache.Record(other, kept, 3, kSets, [&] { SampleLayer(kept.hdc, 7); });
            EXPECT_EQ(Pixels(kept), Pixels(direct2)) << "drawing " << k;
        }
        Ground(kept);
        ASSERT_TRUE(cache.Replay(other, kept));
        EXPECT_EQ(Pixels(kept), Pixels(direct2));
    }
}

TEST(LayerCache, KeysCompareEveryByte)
{
    TLayerKey a, b, c;
    a.Add(1.5);
    a.Add(std::string("ab"));
    b.Add(1.5);
    b.Add(std::string("ab"));
    c.Add(1.5);
    c.Add(std::string("a"));
    c.Add('b');
    EXPECT_EQ(a.Bytes(), b.Bytes());
    EXPECT_NE(a.Bytes(), c.Bytes()); // the length of a text is part of it
}

TStar& Stars()
{
    static TStar star((std::string(ORV_SOURCE_DIR) + "/data/Star.dat").c_str());
    return star;
}

TNebula& Nebulae()
{
    static TNebula neb((std::string(ORV_SOURCE_DIR) + "/data/Unsta.dat").c_str());
    return neb;
}

struct View {
    double raH, decD;
    int scale;
};

// A chart of 320 x 240 design pixels with every switch on.
std::unique_ptr<TAtlas> MakeAtlas(double ratio)
{
    const int w = static_cast<int>(320 * ratio), h = static_cast<int>(240 * ratio);
    auto a = std::make_unique<TAtlas>(1, w, h);
    a->SetRatio(ratio);
    a->star = &Stars();
    a->nebulaCat = &Nebulae();
    a->SetChar(0);
    a->SetFont("Arial");
    a->SetMJD(61389.0);
    a->SetWidth(w);
    a->SetHeight(h);
    a->SetMilkyway(1);
    a->SetConstellation(1);
    a->SetBayer(1);
    a->SetFlamsteed(1);
    a->SetStarName(1);
    a->SetNebula(1);
    a->SetGrid(1);
    a->SetRealistic(1);
    a->gridKeepOutW = 60;
    a->gridKeepOutH = 20;
    return a;
}

void Aim(TAtlas& a, const View& v)
{
    a.SetRa(v.raH * kPi / 12);
    a.SetDec(v.decD * kPi / 180);
    a.SetScale(v.scale);
}

std::vector<std::uint8_t> Fresh(double ratio, const View& v)
{
    auto a = MakeAtlas(ratio);
    Aim(*a, v);
    a->DrawAtlas();
    return Pixels(a->dib);
}

TEST(LayerCache, RedrawsOfAChartEqualAFreshChart)
{
    ASSERT_GT(Nebulae().count, 0);
    ASSERT_GT(Stars().count, 0);
    const View views[] = {{5.5, 0, 300}, {12.5, 12, 1000}, {5.6, -5, 3000}};
    std::vector<double> ratios = {1, 2};
    if (kSanitizerBuild)
        ratios = {1};
    for (double ratio : ratios) {
        auto a = MakeAtlas(ratio);
        // Each view drawn three times after the others: the first draws
        // anew, the second keeps the layers, the third copies them.
        for (int round = 0; round < 2; ++round)
            for (const View& v : views) {
                SCOPED_TRACE(testing::Message() << "ratio " << ratio << " scale " << v.scale
                                                << " round " << round);
                Aim(*a, v);
                const std::vector<std::uint8_t> want = Fresh(ratio, v);
                for (int k = 0; k < 3; ++k) {
                    a->DrawAtlas();
                    EXPECT_EQ(Pixels(a->dib), want) << "drawing " << k;
                }
            }
    }
}

TEST(LayerCache, ChangedSwitchesSizesAndCataloguesDrawAfresh)
{
    ASSERT_GT(Nebulae().count, 0);
    const View v{5.5, 0, 1000};
    struct Change {
        const char* what;
        void (*apply)(TAtlas&);
    };
    const Change changes[] = {
        {"grid label size", [](TAtlas& t) { t.sizeGrid = 12; }},
        {"deep-sky label size", [](TAtlas& t) { t.sizeNebula = 12; }},
        {"deep-sky magnitude limit", [](TAtlas& t) { t.nebulaMagLimit = 9; }},
        {"pointer readout corner", [](TAtlas& t) { t.gridKeepOutW = 200; }},
        {"drawn area", [](TAtlas& t) { t.SetWidth(200); }},
        {"font", [](TAtlas& t) { t.SetFont("Times New Roman"); }},
        {"no deep-sky catalogue", [](TAtlas& t) { t.nebulaCat = nullptr; }},
        {"grid off", [](TAtlas& t) { t.SetGrid(0); }},
        {"deep sky off", [](TAtlas& t) { t.SetNebula(0); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        auto fresh = MakeAtlas(1);
        Aim(*fresh, v);
        c.apply(*fresh);
        fresh->DrawAtlas();
        auto kept = MakeAtlas(1);
        Aim(*kept, v);
        for (int k = 0; k < 3; ++k) // the layers kept and copied once
            kept->DrawAtlas();
        c.apply(*kept);
        for (int k = 0; k < 3; ++k) {
            kept->DrawAtlas();
            EXPECT_EQ(Pixels(kept->dib), Pixels(fresh->dib)) << "drawing " << k;
        }
    }
}

// The deep-sky labels keep their texts' masks from one drawing to the next;
// when the program's text cache lets its masks go (it holds a bounded
// number), the next drawing makes them again rather than writing freed
// masks.
TEST(LayerCache, DeepSkyLabelsOutliveADroppedTextCache)
{
    ASSERT_GT(Nebulae().count, 0);
    const View v{5.5, 0, 300};
    const std::vector<std::uint8_t> want = Fresh(1, v);
    auto a = MakeAtlas(1);
    Aim(*a, v);
    a->DrawAtlas();
    const std::uint64_t before = plat::TextCacheGeneration();
    plat::Font font(plat::FontSpec{-9, 400, false, false, false, 0, 0, "Arial"});
    for (int i = 0; i < 20002 && plat::TextCacheGeneration() == before; ++i)
        plat::RenderText(font, "t" + std::to_string(i));
    ASSERT_NE(plat::TextCacheGeneration(), before);
    // The cache now holds one text: nearly filled again, it lets its masks
    // go once more in the middle of the next drawing, which makes the
    // masks of its thousands of labels anew.
    for (int i = 0; i < 19990; ++i)
        plat::RenderText(font, "u" + std::to_string(i));
    const std::uint64_t filled = plat::TextCacheGeneration();
    // A moving view draws the labels directly, a still one through the
    // kept layers: both after the drop.
    Aim(*a, {5.6, 1, 300});
    a->DrawAtlas();
    EXPECT_NE(plat::TextCacheGeneration(), filled);
    Aim(*a, v);
    for (int k = 0; k < 3; ++k) {
        a->DrawAtlas();
        EXPECT_EQ(Pixels(a->dib), want) << "drawing " << k;
    }
}

} // namespace
