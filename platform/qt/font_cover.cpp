/*
 * Answers whether the installed fonts can draw a text. The raw fonts of the installed families, or
 * only the test's families, are loaded on first need. Each character's answer, yes or no, is kept,
 * so a character is looked up in the fonts once. UseFontFamiliesForTest empties all of this, and
 * the next question loads the fonts again.
 */
#include "platform/qt/font_cover.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <vector>

namespace plat {

namespace {

struct sCover {
    bool loaded = false;
    QStringList only; // the families of a test; empty: every installed one
    std::vector<QRawFont> fonts;
    QHash<char32_t, bool> known;
};

sCover& Cover()
{
    static sCover c;
    return c;
}

const std::vector<QRawFont>& Fonts()
{
    sCover& c = Cover();
    if (!c.loaded) {
        c.loaded = true;
        const QStringList installed = QFontDatabase::families();
        for (const QString& family : c.only.isEmpty() ? installed : c.only) {
            if (!installed.contains(family))
                continue; // a missing family would be answered by a stand-in
            QRawFont raw = QRawFont::fromFont(QFont(family));
            if (raw.isValid())
                c.fonts.push_back(raw);
        }
    }
    return c.fonts;
}

// Characters of these categories draw no glyph of their own, so their absence from every font
// never makes a text undrawable.
bool NeedsNoGlyph(char32_t ch)
{
    switch (QChar::category(ch)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
        return true;
    default:
        return false;
    }
}

bool Drawn(char32_t ch)
{
    sCover& c = Cover();
    const auto it = c.known.constFind(ch);
    if (it != c.known.constEnd())
        return *it;
    bool drawn = false;
    // The first font with the character ends the search; with no fonts loaded the answer is false.
    for (const QRawFont& f : Fonts())
        if ((drawn = f.supportsCharacter(static_cast<uint>(ch))))
            break;
    c.known.insert(ch, drawn);
    return drawn;
}

} // namespace

// An empty text gives true.
bool FontsDraw(const QString& text)
{
    for (const char32_t ch : text.toUcs4())
        if (!NeedsNoGlyph(ch) && !Drawn(ch))
            return false;
    return true;
}

void UseFontFamiliesForTest(const QStringList& families)
{
    sCover& c = Cover();
    c = sCover();
    c.only = families;
}

} // namespace plat
