// Text for the drawing context: face names resolved to the fonts this
// system ships, bytes decoded by the font's character set, glyphs rendered
// by Qt without antialiasing and kept as one-bit masks.
#include "platform/qt/dc.h"
#include "platform/qt/dc_qt.h"
#include "platform/usertext.h"

#include "platform/textconv.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace plat {

namespace {

// Lowers bytes one at a time through unsigned char, so bytes above 127 never reach tolower as
// negative values; only the ASCII names compared in Font's constructor need lowering.
std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Latin letters of the "Symbol" face stand for these Greek letters.
const char16_t kSymbolLower[26] = {
    u'α', u'β', u'χ', u'δ', u'ε', u'φ', u'γ', u'η', u'ι', u'ϕ', u'κ', u'λ', u'μ',
    u'ν', u'ο', u'π', u'θ', u'ρ', u'σ', u'τ', u'υ', u'ϖ', u'ω', u'ξ', u'ψ', u'ζ'};
const char16_t kSymbolUpper[26] = {
    u'Α', u'Β', u'Χ', u'Δ', u'Ε', u'Φ', u'Γ', u'Η', u'Ι', u'ϑ', u'Κ', u'Λ', u'Μ',
    u'Ν', u'Ο', u'Π', u'Θ', u'Ρ', u'Σ', u'Τ', u'Υ', u'ς', u'Ω', u'Ξ', u'Ψ', u'Ζ'};

} // namespace

// A Symbol font maps each ASCII letter through the two tables above (for example 'p' becomes π and
// 'D' becomes Δ) and sends every other byte alone through code page 1252. Other fonts decode the
// whole string in the code page of their character set.
QString DecodeText(const Font& font, const std::string& bytes)
{
    if (font.IsSymbol()) {
        QString s;
        for (unsigned char c : bytes) {
            if (c >= 'a' && c <= 'z')
                s.append(QChar(kSymbolLower[c - 'a']));
            else if (c >= 'A' && c <= 'Z')
                s.append(QChar(kSymbolUpper[c - 'A']));
            else
                s.append(QString::fromStdString(Cp1252ToUtf8(std::string(1, static_cast<char>(c)))));
        }
        return s;
    }
    // Texts the user wrote (option-file labels) may be UTF-8 where the code
    // page cannot hold them; such bytes never form valid UTF-8 in the code
    // pages, so the rule is safe for every other text.
    if (plat::IsUtf8WithNonAscii(bytes))
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return QString::fromStdString(ToUtf8(bytes, CodePageFromCharset(font.Desc().charset)));
}

FontRender MakeFontRender(const Font& f)
{
    FontRender r;
    const FontSpec& s = f.Desc();
    QFont q(QString::fromStdString(f.Family()));
    // DejaVu Sans is listed second so that Qt can draw characters the chosen family lacks.
    q.setFamilies({QString::fromStdString(f.Family()), QStringLiteral("DejaVu Sans")});
    // Antialiasing is off so glyphs come out in the two values that the one-bit masks keep.
    q.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    q.setHintingPreference(QFont::PreferFullHinting);
    // A negative height is the em size in pixels, a positive one is the cell height, and zero
    // keeps 12 pixels. For a cell height the font is measured at 100 pixels and scaled: if its
    // cell there is 116 pixels, a height of 20 gives 20 * 100 / 116 = 17 pixels.
    int px = 12;
    if (s.height < 0) {
        px = -s.height;
    } else if (s.height > 0) {
        // Cell height: find the em size whose cell fits it.
        QFont probe = q;
        probe.setPixelSize(100);
        int cell = QFontMetrics(probe).height();
        px = cell > 0 ? std::max(1, s.height * 100 / cell) : s.height;
    }
    q.setPixelSize(std::clamp(px, 1, 2000));
    if (s.weight > 0)
        q.setWeight(static_cast<QFont::Weight>(std::clamp(s.weight, 100, 900)));
    q.setItalic(s.italic);
    q.setUnderline(s.underline);
    q.setStrikeOut(s.strikeOut);
    q.setKerning(false);
    // The cell height is ascent plus descent, without the font's leading.
    QFontMetrics fm(q);
    r.font = q;
    r.ascent = fm.ascent();
    r.cellHeight = fm.ascent() + fm.descent();
    return r;
}

namespace {

// Masks by font key, then by text. A chart writes many texts in one font in
// a row, so the last font's table is kept at hand.
using TextTable = std::unordered_map<std::string, TextMask>;
struct TextCache {
    std::unordered_map<std::string, FontRender> fonts;
    std::unordered_map<std::string, TextTable> texts;
    std::size_t count = 0;
    std::uint64_t generation = 0;
    std::string lastKey;
    TextTable* last = nullptr;
};

TextCache& Cache()
{
    static TextCache c;
    return c;
}

} // namespace

// Maps face names onto families: the common ones go to Liberation or Noto CJK families, Symbol
// goes to Liberation Sans with Greek decoding, and any other name is kept as written. The key
// joins every field that changes rendering, so fonts with equal keys share cached renders and
// masks.
Font::Font(const FontSpec& desc) : desc_(desc)
{
    std::string named = ToUtf8(desc.face, CodePageFromCharset(desc.charset));
    std::string face = Lower(named);
    if (face.empty() || face == "arial" || face == "ms sans serif" || face == "system")
        family_ = "Liberation Sans";
    else if (face == "times new roman")
        family_ = "Liberation Serif";
    else if (face == "courier new")
        family_ = "Liberation Mono";
    else if (face == "symbol") {
        family_ = "Liberation Sans";
        symbol_ = true;
    } else if (named == "ＭＳ ゴシック" || named == "ＭＳ Ｐゴシック" || face == "ms gothic")
        family_ = "Noto Sans CJK JP";
    else
        family_ = named;
    key_ = family_ + '|' + std::to_string(desc.height) + '|' + std::to_string(desc.weight) + '|' +
           (desc.italic ? 'i' : '-') + (desc.underline ? 'u' : '-') + (desc.strikeOut ? 's' : '-') +
           (symbol_ ? 'S' : '-') + std::to_string(desc.charset);
}

Font::~Font() = default;

std::uint64_t TextCacheGeneration()
{
    return Cache().generation;
}

// Returns the cached mask when the font's table holds the text; otherwise it renders the text once
// and keeps it. The reference stays valid until the cache is cleared after more than 20000 masks,
// which also bumps the generation that TextCacheGeneration reports.
const TextMask& RenderText(const Font& font, const std::string& text)
{
    static const TextMask empty;
    // Without a QGuiApplication, Qt cannot measure or paint text, so every text gets the shared
    // empty mask.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return empty;
    TextCache& c = Cache();
    // References to unordered_map elements survive the insertion of other keys, so c.last can be
    // kept between calls until the clear below.
    if (!c.last || c.lastKey != font.Key()) {
        c.last = &c.texts[font.Key()];
        c.lastKey = font.Key();
    }
    auto hit = c.last->find(text);
    if (hit != c.last->end())
        return hit->second;
    if (c.count > 20000) {
        c.texts.clear();
        c.count = 0;
        ++c.generation;
        // clear() dropped the table that c.last pointed at, so the table is fetched again for this
        // font.
        c.last = &c.texts[font.Key()];
    }

    auto fit = c.fonts.find(font.Key());
    if (fit == c.fonts.end())
        fit = c.fonts.emplace(font.Key(), MakeFontRender(font)).first;
    const FontRender& fr = fit->second;

    TextMask m;
    m.cellHeight = fr.cellHeight;
    QString s = DecodeText(font, text);
    QFontMetrics fm(fr.font);
    m.advance = fm.horizontalAdvance(s);
    if (!s.isEmpty()) {
        QRect ink = fm.boundingRect(s);
        // originX leaves room for ink left of the pen start, plus one pixel. The width covers the
        // advance or the ink's right edge, whichever is wider, plus one pixel. For ink from -2 to
        // 41 and an advance of 40: originX = 3 and width = max(40, 42) + 3 + 1 = 46.
        m.originX = std::max(0, -ink.left()) + 1;
        m.width = std::max(m.advance, ink.right() + 1) + m.originX + 1;
        m.height = std::max(fr.cellHeight, 1);
        QImage img(m.width, m.height, QImage::Format_RGB32);
        img.fill(Qt::black);
        {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setRenderHint(QPainter::TextAntialiasing, false);
            p.setFont(fr.font);
            p.setPen(Qt::white);
            // White on black means any channel shows the ink; below, red over 127 counts as set.
            p.drawText(m.originX, fr.ascent, s);
        }
        ClearVectorState(); // after Qt's painting, before our own arithmetic
        m.bits.assign(static_cast<std::size_t>(m.width) * m.height, 0);
        for (int y = 0; y < m.height; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < m.width; ++x)
                m.bits[static_cast<std::size_t>(y) * m.width + x] = qRed(row[x]) > 127 ? 1 : 0;
            const std::uint8_t* mask = m.bits.data() + static_cast<std::size_t>(y) * m.width;
            // Runs are each row's spans [x, e) of set pixels, added in row order, so the first and
            // last runs give the first and last rows with ink.
            for (int x = 0; x < m.width;) {
                if (!mask[x]) {
                    ++x;
                    continue;
                }
                int e = x;
                while (e < m.width && mask[e])
                    ++e;
                m.runs.push_back({y, x, e});
                x = e;
            }
        }
        // The same pixels as bytes of 0xFF, in rows of wordsPerRow 8-byte words: one byte per
        // pixel, padded to a multiple of 8.
        m.wordsPerRow = (m.width + 7) / 8;
        m.words.assign(static_cast<std::size_t>(m.wordsPerRow) * m.height, 0);
        auto* bytes = reinterpret_cast<std::uint8_t*>(m.words.data());
        for (const TextMask::Run& r : m.runs)
            std::memset(bytes + static_cast<std::size_t>(r.y) * m.wordsPerRow * 8 + r.x0, 0xFF,
                        static_cast<std::size_t>(r.x1 - r.x0));
        m.ink.Reset(m.width, m.height);
        for (const TextMask::Run& r : m.runs)
            for (int x = r.x0; x < r.x1; ++x)
                m.ink.Set(x, r.y);
        if (!m.runs.empty()) {
            m.firstRow = m.runs.front().y;
            m.lastRow = m.runs.back().y + 1;
            m.ink.firstRow = m.firstRow;
            m.ink.lastRow = m.lastRow;
        }
    }
    // count covers masks of every font, and it alone decides when the whole cache is cleared.
    ++c.count;
    return c.last->emplace(text, std::move(m)).first->second;
}

} // namespace plat
