// The star layer: every catalogue star inside the sky window and bright
// enough, as a sprite whose size follows its magnitude and whose colours
// follow its spectral class, with Bayer and Flamsteed labels.
#include "render/atlas.h"
#include "render/atlas_palette.h"
#include "platform/constants.h"

#include "catalog/star.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A sprite: n x n cells, rows top first, '.' transparent, '1'..'3' levels.
struct Sprite {
    int n;
    const char* rows[17];
};

// [set][class]: set 0 the realistic look, set 1 the plain look.
const Sprite kSprites[2][13] = {
    {
        {17, {"....3............", ".................", ".....2...........", ".....323333......",
              "....332222333...3", "....32111122332..", "...33211111122...", "...32111111123...",
              "...32111111123...", "...32111111123...", "...22111111233...", "..23332111123....",
              "3...333222233....", "......333323.....", "...........2.....", ".................",
              "............3...."}},
        {13, {"....3........", "....333333...", "...3222223...", ".3322112223..", ".322111112233",
              ".32211111123.", ".32111111123.", ".32111111223.", "332211111223.", "..3222112233.",
              "...3222223...", "...333333....", "........3...."}},
        {11, {"....333....", "..3322233..", ".322222223.", ".322111223.", "32211111223",
              "32211111223", "32211111223", ".322111223.", ".322222223.", "..3322233..",
              "....333...."}},
        {9, {"...333...", ".3322233.", ".3211123.", "321111123", "321111123", "321111123",
             ".3211123.", ".3322233.", "...333..."}},
        {7, {"..333..", ".32223.", "3211123", "3211123", "3211123", ".32223.", "..333.."}},
        {5, {".323.", "32123", "21112", "32123", ".323."}},
        {3, {"212", "111", "212"}},
        {3, {"323", "212", "323"}},
        {3, {".2.", "212", ".2."}},
        {3, {".3.", "313", ".3."}},
        {1, {"1"}},
        {1, {"2"}},
        {1, {"3"}},
    },
    {
        {15, {".....11111.....", "...111111111...", "..11111111111..", ".1111111111111.",
              ".1111111111111.", "111111111111111", "111111111111111", "111111111111111",
              "111111111111111", "111111111111111", ".1111111111111.", ".1111111111111.",
              "..11111111111..", "...111111111...", ".....11111....."}},
        {13, {"....11111....", "..111111111..", ".11111111111.", ".11111111111.", "1111111111111",
              "1111111111111", "1111111111111", "1111111111111", "1111111111111", ".11111111111.",
              ".11111111111.", "..111111111..", "....11111...."}},
        {11, {"....111....", "..1111111..", ".111111111.", ".111111111.", "11111111111",
              "11111111111", "11111111111", ".111111111.", ".111111111.", "..1111111..",
              "....111...."}},
        {9, {"...111...", ".1111111.", ".1111111.", "111111111", "111111111", "111111111",
             ".1111111.", ".1111111.", "...111..."}},
        {7, {"..111..", ".11111.", "1111111", "1111111", "1111111", ".11111.", "..111.."}},
        {5, {".111.", "11111", "11111", "11111", ".111."}},
        {4, {".11.", "1111", "1111", ".11."}},
        {3, {"313", "111", "313"}},
        {3, {".2.", "212", ".2."}},
        {3, {".3.", "313", ".3."}},
        {1, {"1"}},
        {1, {"1"}},
        {1, {"2"}},
    }};
constexpr int kDecBands = 128; // 1.4 degrees each
constexpr int kRaBands = 512;  // 0.7 degrees each

int DecBand(double d)
{
    if (!(d > -kPi / 2))
        return 0;
    int b = static_cast<int>((d + kPi / 2) / kPi * kDecBands);
    return b < kDecBands ? b : kDecBands - 1;
}

int RaBand(double r)
{
    if (!(r > 0))
        return 0;
    int b = static_cast<int>(r / (2 * kPi) * kRaBands);
    return b < kRaBands ? b : kRaBands - 1;
}

} // namespace

// A few records sampled across the file: a different catalogue behind the
// same pointer changes them.
static unsigned long long Fingerprint(const TStar& s)
{
    unsigned long long h = 1469598103934665603ull ^ static_cast<unsigned long long>(s.count);
    for (int k = 0; k < 8 && s.count > 0; ++k) {
        sCatStar r = s.Record(static_cast<int>(static_cast<long long>(s.count - 1) * k / 7));
        unsigned char b[16];
        std::memcpy(b, &r.ra, 4);
        std::memcpy(b + 4, &r.dec, 4);
        std::memcpy(b + 8, &r.mag, 2);
        std::memcpy(b + 10, &r.bayer, 2);
        std::memcpy(b + 12, &r.flam, 2);
        b[14] = r.cons;
        b[15] = r.spect;
        for (unsigned char c : b)
            h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

bool TAtlas::StarCellsCurrent() const
{
    return star && cellCat_ == star && cellCount_ == star->count && cellPrint_ == Fingerprint(*star);
}

void TAtlas::BuildStarCells()
{
    cellCat_ = star;
    cellCount_ = star ? star->count : -1;
    cellPrint_ = star ? Fingerprint(*star) : 0;
    const std::size_t n = static_cast<std::size_t>(std::max(cellCount_, 0));
    starCell_.assign(n, 0);
    starMag_.assign(n, 0);
    starSinDec_.assign(n, 0);
    starCosDec_.assign(n, 1);
    for (std::size_t i = 0; i < n; ++i) {
        sCatStar r = star->Record(static_cast<int>(i));
        starCell_[i] = static_cast<unsigned short>(DecBand(r.dec) * kRaBands + RaBand(r.ra));
        starMag_[i] = r.mag;
        const double d = r.dec;
        starSinDec_[i] = std::sin(d);
        starCosDec_[i] = std::cos(d);
    }
}

void TAtlas::StarThresholds(int* T, int* L) const
{
    int s = std::max(scale, 250);
    int B = s / 250;
    float A = 6000.0f * static_cast<float>(B) * static_cast<float>(B);
    int lim = static_cast<int>(((std::log10(static_cast<double>(A)) - 1.079) * 1.9723865877712032 + 1) * 100);
    if (star && star->maxMag < lim)
        lim = star->maxMag;
    lim += 21 * sens;
    T[0] = 21 * sens;
    int step = lim / 12;
    for (int k = 1; k <= 12; ++k)
        T[k] = T[k - 1] + step;
    *L = lim;
}

void TAtlas::DrawStar(int bayerOn, int flamsteedOn, int realisticOn)
{
    if (!star || !dib.bits)
        return;
    plat::ClearVectorState();
    int T[13], L;
    StarThresholds(T, &L);
    plat::Dc* dc = dib.hdc;
    int oldBk = dc->SetBkMode(plat::BkTransparent);
    dc->SetTextColor(Pal(ePal::Label));
    // Labels are written once every sprite is drawn, each kind in its font.
    std::vector<StarLabel> bayerLabels, flamLabels;

    const int W = width, H = height, ps = PixelScale();
    const int set = realisticOn == 1 ? 0 : 1;
    char text[32];
    // Cells that can hold a star inside the window; the exact tests below
    // still decide for every record called up.
    if (!StarCellsCurrent())
        BuildStarCells();
    bool raOk[kRaBands];
    const double bw = 2 * kPi / kRaBands;
    for (int b = 0; b < kRaBands; ++b) {
        double lo = b * bw - 1e-9, hi = (b + 1) * bw + 1e-9;
        raOk[b] = raMax >= raMin ? (hi > raMin && lo < raMax) : (hi > raMin || lo < raMax);
    }
    raOk[0] = raOk[0] || InRaWindow(0.0) || InRaWindow(-1.0);
    raOk[kRaBands - 1] = raOk[kRaBands - 1] || InRaWindow(2 * kPi) || InRaWindow(7.0);
    const int dLo = DecBand(decMin), dHi = DecBand(decMax);
    // Every symbol the layer can draw, by magnitude class and spectral code,
    // at the surface's ratio, with the offset of its middle cell.
    TScaledSymbol symbols[13][9];
    int offset[13];
    for (int cls = 0; cls < 13; ++cls) {
        for (int sp = 1; sp <= 8; ++sp)
            symbols[cls][sp].Set(StarSymbol(set, cls, sp), draw.ratio);
        offset[cls] = draw.Px((kSprites[set][cls].n - 1) / 2);
    }
    const int labelX = draw.Px(4), flamY = draw.Px(1);
    const unsigned short* cell = starCell_.data();
    const std::int16_t* mag = starMag_.data();
    for (int i = 0; i < star->count; ++i) {
        int c = cell[i];
        int db = c / kRaBands;
        if (db < dLo || db > dHi || !raOk[c % kRaBands] || mag[i] > L)
            continue;
        sCatStar r = star->Record(i);
        double d = r.dec, a = r.ra;
        if (!(decMin < d && d < decMax) || !InRaWindow(a) || r.mag > L)
            continue;
        double x, y;
        const auto k = static_cast<std::size_t>(i);
        if (!ProjectionSinCos(a, starSinDec_[k], starCosDec_[k], ra, dec, &x, &y))
            continue;
        int X = ToPixel(ps * x + W / 2);
        int Y = ToPixel(ps * y + H / 2);
        if (!(0 < X && X < W && 0 < Y && Y < H))
            continue;
        int cls = -1;
        if (r.mag <= T[0])
            cls = 0;
        else
            for (int k = 1; k <= 12 && cls < 0; ++k)
                if (T[k - 1] < r.mag && r.mag <= T[k])
                    cls = k;
        if (cls >= 0) {
            const plat::PixelSymbol& sym = symbols[cls][r.spect >= 1 && r.spect <= 8 ? r.spect : 8].Get();
            dc->DrawSymbol(X - offset[cls], Y - offset[cls], sym, W, H);
        }
        if (bayerOn == 1 && r.bayer != 0) {
            star->GetBayer(language == 0 ? 1 : 2, r.bayer, text);
            bayerLabels.push_back({X + labelX, Y, text});
        }
        if (flamsteedOn == 1 && r.flam != 0)
            flamLabels.push_back({X + labelX, Y - flamY, std::to_string(r.flam)});
    }
    DrawStarLabels(dc, bayerLabels, flamLabels);
    dc->SetBkMode(oldBk);
}

// Flamsteed numbers and Bayer letters to the right of their stars, the
// numbers below the letters. The Japanese letters are full-width glyphs of
// the label size; the Greek letters of the "Symbol" face are lower case, so
// they are written larger, their body as high as the numbers' digits, and a
// star's index ("1" of eps1) keeps the numbers' size beside the letter.
void TAtlas::DrawStarLabels(plat::Dc* dc, const std::vector<StarLabel>& bayerLabels,
                            const std::vector<StarLabel>& flamLabels)
{
    {
        const TTextScope labelFont(draw, dc, language == 0 ? font : std::string("Symbol"),
                                   sizeStarLabel, 4, 0);
        for (const StarLabel& l : flamLabels)
            dc->TextOut(l.x, l.y, l.text.c_str(), static_cast<int>(l.text.size()));
        if (language == 0) {
            for (const StarLabel& l : bayerLabels)
                dc->TextOut(l.x, l.y - draw.Px(9), l.text.c_str(), static_cast<int>(l.text.size()));
            return;
        }
    }
    // The letter's baseline stays where the smaller letter had it.
    std::vector<int> indexX(bayerLabels.size());
    {
        const TTextScope greekFont(draw, dc, "Symbol", sizeBayer, 4, 0);
        for (std::size_t i = 0; i < bayerLabels.size(); ++i) {
            const StarLabel& l = bayerLabels[i];
            const plat::Size ext = dc->GetTextExtent(l.text.c_str(), 1);
            dc->TextOut(l.x, l.y - draw.Px(kBayerTop), l.text.c_str(), 1);
            indexX[i] = l.x + ext.cx;
        }
    }
    // The index is raised a little, clear of the number below.
    const TTextScope indexFont(draw, dc, "Symbol", sizeStarLabel, 4, 0);
    for (std::size_t i = 0; i < bayerLabels.size(); ++i) {
        const StarLabel& l = bayerLabels[i];
        if (l.text.size() > 1)
            dc->TextOut(indexX[i], l.y - draw.Px(kBayerIndexTop), l.text.c_str() + 1,
                        static_cast<int>(l.text.size() - 1));
    }
}

plat::PixelSymbol TAtlas::StarSymbol(int set, int cls, int spectral) const
{
    const Sprite& sp = kSprites[set == 0 ? 0 : 1][std::clamp(cls, 0, 12)];
    plat::PixelSymbol s;
    s.width = s.height = sp.n;
    s.rows = sp.rows;
    s.round = true;
    for (int level = 1; level <= 3; ++level)
        s.level[level] = StarColorIdx(set, level, spectral);
    return s;
}

void TAtlas::DrawStarPic(plat::Dc* hdc, int realisticOn, int x, int y, int spectral)
{
    if (!hdc)
        return;
    // The picture shows the chart's sprite in the other colour set.
    const Sprite& sp = kSprites[realisticOn == 1 ? 0 : 1][0];
    const int colourSet = realisticOn == 1 ? 1 : 0;
    plat::PixelSymbol design;
    design.width = design.height = sp.n;
    design.rows = sp.rows;
    TScaledSymbol scaled;
    scaled.Set(design, draw.ratio);
    const plat::PixelSymbol& sym = scaled.Get();
    int off = draw.Px((sp.n - 1) / 2);
    for (int row = 0; row < sym.height; ++row)
        for (int col = 0; col < sym.width; ++col) {
            char v = sym.rows[row][col];
            if (v == '.')
                continue;
            unsigned long c = dib.Idx2Col(StarColorIdx(colourSet, v - '0', spectral));
            hdc->SetPixel(x + col - off, y + row - off, 0x02000000u | static_cast<plat::Colour>(c));
        }
}
