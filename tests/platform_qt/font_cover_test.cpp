// Which names the fonts can draw: judged with the families the program
// ships with (Liberation Sans for Latin, Greek and Cyrillic, Droid Sans
// Fallback for Chinese and Japanese; neither has Hangul).
#include "platform/qt/font_cover.h"

#include <gtest/gtest.h>

#include <QFontDatabase>

namespace {

class FontCover : public ::testing::Test {
protected:
    void TearDown() override { plat::UseFontFamiliesForTest({}); }
    static void Use(const QStringList& families)
    {
        for (const QString& f : families)
            if (!QFontDatabase::hasFamily(f))
                GTEST_SKIP() << "the font " << f.toStdString() << " is not installed";
        plat::UseFontFamiliesForTest(families);
    }
};

TEST_F(FontCover, TheShippedFontsDrawEveryScriptButHangul)
{
    Use({"Liberation Sans", "Droid Sans Fallback"});
    const struct {
        const char* text;
        bool drawn;
    } cases[] = {
        {"Alpheratz", true},
        {"", true},
        {"N\xc3\xa9" "buleuse d'Orion", true},                  // Nébuleuse
        {"\xce\x91\xce\xbb\xcf\x86\xce\xb5\xcf\x81\xce\xac\xcf\x84\xce\xb6", true}, // Αλφεράτζ
        {"\xd0\x90\xd0\xbb\xd1\x8c\xd1\x84\xd0\xb5\xd1\x80\xd0\xb0\xd1\x86", true}, // Альферац
        {"\xe3\x82\xa2\xe3\x83\xab\xe3\x83\x95\xe3\x82\xa7\xe3\x83\xa9\xe3\x83\x83\xe3\x83\x84", true}, // アルフェラッツ
        {"\xe5\xa3\x81\xe5\xae\xbf\xe4\xba\x8c", true},           // 壁宿二
        {"Vega\xe2\x80\x8e", true},                                // a direction mark needs no glyph
        {"e\xcc\x81", true},                                        // a combining accent
        {"\xec\x95\x8c\xed\x8e\x98\xeb\x9d\xbc\xec\xb8\xa0", false}, // 알페라츠
        {"Alpheratz \xec\x95\x8c", false},                        // one Hangul syllable is enough
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::FontsDraw(QString::fromUtf8(c.text)), c.drawn) << c.text;
}

TEST_F(FontCover, OnlyTheFamiliesGivenAreAsked)
{
    Use({"Liberation Sans"});
    EXPECT_TRUE(plat::FontsDraw(QStringLiteral("Alpheratz")));
    EXPECT_FALSE(plat::FontsDraw(QString::fromUtf8("\xe5\xa3\x81\xe5\xae\xbf\xe4\xba\x8c"))); // 壁宿二
    Use({"Liberation Sans", "Droid Sans Fallback"});
    EXPECT_TRUE(plat::FontsDraw(QString::fromUtf8("\xe5\xa3\x81\xe5\xae\xbf\xe4\xba\x8c")));
}

} // namespace
