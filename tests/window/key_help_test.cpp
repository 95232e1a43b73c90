// The window's key help: the texts of its key table group by group, a
// layout in which every text can be read, and its red-on-black look.
#include "window_fixture.h"

#include "dialogs/key_help.h"

#include "controls/framelabel.h"
#include "controls/shape.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// The texts of each group, as the panel shows them: key, caption, then each
// command's caption and caps.
const std::vector<Texts>& ExpectedGroups()
{
    static const std::vector<Texts> groups = {
        {"F1", "KeyHelp"},
        {"F2", "FullScreen"},
        {"F3", "Setting"},
        {"F4", "Navigation"},
        {"F10", "Eyepiece"},
        {"F5", "Clock", "Change", "@U", "@D", "@L", "@R", "Now", "Home", "Type", "Ctrl", "T"},
        {"F6", "Search", "Tab", "-", "+", "Category", "@L", "@R", "Select", "@U", "@D", "PageUp",
         "PageDown", "Home", "End", "OK", "Enter", "Find", "Ctrl", "F", "/"},
        {"F7", "Display", "Select", "@U", "@D", "Change", "Enter"},
        {"F8", "Infomation"},
        {"F9", "Atlas", "Move", "@U", "@D", "@L", "@R", "Zoom", "PageUp", "PageDown", "Sensitivity",
         "-", "+", "Jump Set Reset", "Insert", "Delete", "Jump", "0", "-", "9", "Circles", "C",
         "REW FF", "Alt", "@L", "@R"},
        {"Print", "Print", "Ctrl", "P", "Export", "Ctrl", "E"},
    };
    return groups;
}

// The text a part shows, and whether it is a key cap.
std::string TextOf(QWidget* w, bool* isCap = nullptr)
{
    if (auto* k = dynamic_cast<TFrameLabel*>(w)) {
        if (isCap)
            *isCap = true;
        return k->GetCap();
    }
    if (isCap)
        *isCap = false;
    if (auto* l = dynamic_cast<QLabel*>(w))
        return l->text().toStdString();
    return "?";
}

bool ShowActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

// The panel made from the window's key table (the window is not shown).
class KeyHelp : public mwtest::WindowTest {};

TEST_F(KeyHelp, ShowsEveryGroupWithItsCaptionsAndKeyCapsInOrder)
{
    TfrmKeyHelp help(win->Keys());
    Texts want;
    for (const Texts& g : ExpectedGroups())
        want.insert(want.end(), g.begin(), g.end());
    EXPECT_EQ(help.Captions(), want);

    // What the panel reports is what its widgets show.
    ASSERT_EQ(help.Parts().size(), want.size());
    Texts shown;
    for (QWidget* w : help.Parts())
        shown.push_back(TextOf(w));
    EXPECT_EQ(shown, want);
    EXPECT_EQ(help.Groups().size(), ExpectedGroups().size());
}

TEST_F(KeyHelp, EveryTextIsReadableInsideItsOwnRedOutline)
{
    TfrmKeyHelp help(win->Keys());
    ASSERT_TRUE(ShowActive(help));
    const QRect panel = help.rect();
    EXPECT_GE(panel.width(), 711);
    EXPECT_GE(panel.height(), 150);

    // Groups lie inside the panel and apart from each other.
    const auto& groups = help.Groups();
    for (size_t i = 0; i < groups.size(); ++i) {
        EXPECT_TRUE(panel.contains(groups[i]->geometry())) << "group " << i;
        EXPECT_EQ(groups[i]->GetPenColor(), 0x0000FF) << "group " << i;
        for (size_t j = i + 1; j < groups.size(); ++j)
            EXPECT_FALSE(groups[i]->geometry().intersects(groups[j]->geometry()))
                << "groups " << i << " and " << j;
    }

    // Each part stands inside its group's outline, clear of the line, and
    // wide enough for its text; no two parts overlap.
    const auto& parts = help.Parts();
    size_t p = 0;
    for (size_t g = 0; g < ExpectedGroups().size(); ++g) {
        const QRect inner = groups[g]->geometry().adjusted(1, 1, -1, -1);
        for (size_t n = 0; n < ExpectedGroups()[g].size(); ++n, ++p) {
            ASSERT_LT(p, parts.size());
            QWidget* w = parts[p];
            bool cap = false;
            const std::string text = TextOf(w, &cap);
            EXPECT_TRUE(w->isVisible()) << text;
            EXPECT_TRUE(inner.contains(w->geometry())) << text << " in group " << g;
            const QFontInfo fi(w->font());
            EXPECT_TRUE(fi.family() == "Arial" || fi.family() == "Liberation Sans") << text;
            EXPECT_EQ(fi.pixelSize(), 11) << text << ": 8 pt";
            const int textW = cap && text[0] == '@'
                                  ? 11 // the arrow glyph
                                  : QFontMetrics(w->font()).horizontalAdvance(
                                        QString::fromStdString(text));
            EXPECT_GE(w->width(), textW + (cap ? 4 : 0)) << text;
            EXPECT_GE(w->height(), QFontMetrics(w->font()).height()) << text;
        }
    }
    EXPECT_EQ(p, parts.size());
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(parts[i]->geometry().intersects(parts[j]->geometry()))
                << TextOf(parts[i]) << " and " << TextOf(parts[j]);
}

TEST_F(KeyHelp, IsRedOnBlackWithArrowCaps)
{
    TfrmKeyHelp help(win->Keys());
    ASSERT_TRUE(ShowActive(help));
    const QImage shot = help.grab().toImage().convertToFormat(QImage::Format_RGB32);
    shot.save(QStringLiteral(ORV_TEST_OUT "/key_help.png"));
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.pixel(1, 1), qRgb(0, 0, 0)) << "black panel";
    for (TShape* g : help.Groups()) {
        const QRect r = g->geometry();
        EXPECT_EQ(shot.pixel(r.topLeft()), qRgb(255, 0, 0));
        EXPECT_EQ(shot.pixel(r.bottomRight()), qRgb(255, 0, 0));
        EXPECT_EQ(shot.pixel(r.left() + 1, r.bottom() - 1), qRgb(0, 0, 0)) << "clear inside";
    }
    // An "up" cap draws its shaft in red down the middle of its body.
    for (QWidget* w : help.Parts()) {
        if (TextOf(w) != "@U")
            continue;
        const QRect r = w->geometry();
        const int x0 = r.left() + r.width() / 2 - 5, y0 = r.top() + r.height() / 2 - 5;
        for (int y = y0; y < y0 + 10; ++y)
            EXPECT_EQ(shot.pixel(x0 + 5, y), qRgb(255, 0, 0)) << "shaft at y " << y - y0;
        EXPECT_EQ(shot.pixel(x0 + 3, y0 + 5), qRgb(0x40, 0, 0)) << "dark red body beside it";
        break;
    }
    // Text is drawn: the caption "Atlas" has red pixels.
    bool red = false;
    for (size_t i = 0; i < help.Parts().size(); ++i) {
        if (help.Captions()[i] != "Atlas")
            continue;
        const QRect r = help.Parts()[i]->geometry();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                red = red || qRed(shot.pixel(x, y)) > 128;
    }
    EXPECT_TRUE(red);
}

} // namespace
