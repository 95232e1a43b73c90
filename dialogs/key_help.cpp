#include "dialogs/key_help.h"

#include "controls/framelabel.h"
#include "controls/shape.h"
#include "dialogs/look.h"
#include "platform/qt/vkeys.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include <algorithm>

namespace {

// One command: its caption and its key caps. A range shows its two caps
// with a dash between them ("0" - "9").
struct KeyCommand {
    const char* caption;
    std::vector<const char*> caps;
    bool range = false;
};

// One group: its function key, its caption and its commands.
struct KeyGroup {
    const char* key;
    const char* caption;
    std::vector<KeyCommand> commands;
};

const std::vector<KeyGroup>& Table()
{
    static const std::vector<KeyGroup> table = {
        {"F1", "KeyHelp", {}},
        {"F2", "FullScreen", {}},
        {"F3", "Setting", {}},
        {"F4", "Navigation", {}},
        {"F5", "Clock", {{"Change", {"@U", "@D", "@L", "@R"}}, {"Now", {"Home"}}}},
        {"F6",
         "Search",
         {{"Tab", {"-", "+"}},
          {"Category", {"@L", "@R"}},
          {"Select", {"@U", "@D", "PageUp", "PageDown", "Home", "End"}},
          {"OK", {"Enter"}}}},
        {"F7", "Display", {{"Select", {"@U", "@D"}}, {"Change", {"Enter"}}}},
        {"F8", "Infomation", {}},
        {"F9",
         "Atlas",
         {{"Move", {"@U", "@D", "@L", "@R"}},
          {"Zoom", {"PageUp", "PageDown"}},
          {"Sensitivity", {"-", "+"}},
          {"Jump Set Reset", {"Insert", "Delete"}},
          {"Jump", {"0", "9"}, true},
          {"REW FF", {"Alt", "@L", "@R"}}}},
        // Printing and exporting the chart.
        {"", "Print", {{"Print", {"Ctrl", "P"}}, {"Export", {"Ctrl", "E"}}}},
    };
    return table;
}

// The panel's columns, left to right, each a stack of groups (indices into
// the table): the one-key groups, the clock and the display switches, the
// search list with printing, the atlas.
const std::vector<std::vector<int>>& Columns()
{
    static const std::vector<std::vector<int>> columns = {{0, 1, 2, 3, 7}, {4, 6}, {5, 9}, {8}};
    return columns;
}

constexpr int kPad = 4;        // inside a group's outline, and around the panel
constexpr int kGap = 4;        // between groups
constexpr int kCapH = 15;      // key cap height
constexpr int kCapMinW = 17;   // narrowest key cap (arrows and single characters)
constexpr int kCapTextPad = 8; // key cap width beyond its text
constexpr int kCapGap = 2;     // between the caps of one command
constexpr int kRangeGap = 3;   // either side of a range's dash
constexpr int kRowStep = 18;   // from one command line to the next
constexpr int kIndent = 8;     // commands stand this far in from the group's key
constexpr int kCaptionGap = 6; // between a caption and the caps that follow
constexpr int kMinW = 711, kMinH = 150;

// A widget and its place inside its group.
struct Placed {
    QWidget* w;
    int x, y;
};

struct GroupLayout {
    TShape* outline = nullptr;
    std::vector<Placed> parts;
    int w = 0, h = 0;
};

} // namespace

TfrmKeyHelp::TfrmKeyHelp(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    FormCreate();
    PlaceAtCorner();
}

void TfrmKeyHelp::PlaceAtCorner()
{
    // A position set before the window is shown goes to the window manager
    // as the program's own ("user") position, which it honours; a move
    // after the showing would come after the manager placed the window.
    const QScreen* s = screen();
    move(s ? s->geometry().topLeft() : QPoint(0, 0));
}

void TfrmKeyHelp::setVisible(bool visible)
{
    if (visible && !isVisible())
        PlaceAtCorner();
    QWidget::setVisible(visible);
}

TfrmKeyHelp::~TfrmKeyHelp() = default;

void TfrmKeyHelp::FormCreate()
{
    setWindowTitle(QStringLiteral("KeyHelp"));
    setFocusPolicy(Qt::StrongFocus);
    look::PaintRedOnBlack(*this);

    const QFont font = look::Arial(8);
    const QFontMetrics fm(font);
    const int labelDy = std::max(0, (kCapH - fm.height()) / 2);

    auto keyCap = [&](const char* cap) {
        auto* b = new TFrameLabel(this);
        const bool arrow = cap[0] == '@';
        const int textW = arrow ? 0 : fm.horizontalAdvance(QString::fromLatin1(cap));
        look::StyleButton(*b, cap, font, std::max(kCapMinW, textW + kCapTextPad), kCapH);
        parts_.push_back(b);
        captions_.emplace_back(cap);
        return b;
    };
    auto label = [&](const char* text) {
        QLabel* l = look::RedText(this, QString::fromLatin1(text), font, 0, 0);
        parts_.push_back(l);
        captions_.emplace_back(text);
        return l;
    };

    // Each group on its own: the outline first, so that it lies beneath the
    // key caps and captions; its parts placed relative to its corner.
    std::vector<GroupLayout> groups;
    for (const KeyGroup& g : Table()) {
        GroupLayout gl;
        gl.outline = new TShape(this);
        gl.outline->SetPenColor(look::kRed);
        gl.outline->SetBrushColor(-1);
        shpGroups_.push_back(gl.outline);

        int right = kPad;
        if (g.key[0] != '\0') {
            TFrameLabel* k = keyCap(g.key);
            gl.parts.push_back({k, kPad, kPad});
            right += k->width() + kCaptionGap;
        }
        QLabel* title = label(g.caption);
        gl.parts.push_back({title, right, kPad + labelDy});
        right += title->width();

        int captionW = 0;
        for (const KeyCommand& c : g.commands)
            captionW = std::max(captionW, fm.horizontalAdvance(QString::fromLatin1(c.caption)));
        int y = kPad + kCapH + (kRowStep - kCapH);
        for (const KeyCommand& c : g.commands) {
            gl.parts.push_back({label(c.caption), kPad + kIndent, y + labelDy});
            int x = kPad + kIndent + captionW + kCaptionGap;
            for (size_t i = 0; i < c.caps.size(); ++i) {
                if (i > 0 && c.range) {
                    QLabel* dash = label("-");
                    gl.parts.push_back({dash, x + kRangeGap - kCapGap, y + labelDy});
                    x += dash->width() + 2 * kRangeGap - kCapGap;
                }
                TFrameLabel* k = keyCap(c.caps[i]);
                gl.parts.push_back({k, x, y});
                x += k->width() + kCapGap;
            }
            right = std::max(right, x - kCapGap);
            y += kRowStep;
        }
        gl.w = right + kPad;
        gl.h = y - (kRowStep - kCapH) + kPad;
        groups.push_back(std::move(gl));
    }

    // Columns left to right; the groups of a column share its width.
    int x = kPad, bottom = 0;
    for (const std::vector<int>& column : Columns()) {
        int colW = 0;
        for (int gi : column)
            colW = std::max(colW, groups[static_cast<size_t>(gi)].w);
        int y = kPad;
        for (int gi : column) {
            GroupLayout& gl = groups[static_cast<size_t>(gi)];
            gl.outline->setGeometry(x, y, colW, gl.h);
            for (const Placed& p : gl.parts)
                p.w->move(x + p.x, y + p.y);
            y += gl.h + kGap;
        }
        bottom = std::max(bottom, y - kGap);
        x += colW + kGap;
    }
    setFixedSize(std::max(kMinW, x - kGap + kPad), std::max(kMinH, bottom + kPad));
}

std::vector<std::string> TfrmKeyHelp::Captions() const
{
    return captions_;
}

void TfrmKeyHelp::showEvent(QShowEvent* e)
{
    FormShow();
    QWidget::showEvent(e);
}

void TfrmKeyHelp::FormShow()
{
    PlaceAtCorner();
    // Like any window shown, the panel takes the keyboard so that Escape
    // and F1 reach it.
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void TfrmKeyHelp::keyPressEvent(QKeyEvent* e)
{
    FormKeyDown(e);
}

void TfrmKeyHelp::FormKeyDown(QKeyEvent* e)
{
    const int key = plat::VirtualKey(e);
    if (key == vk::Escape || key == vk::F1) {
        e->accept();
        close();
        // The keyboard goes back to the window the panel belongs to, also
        // where no window manager hands it on.
        if (QWidget* owner = parentWidget(); owner && owner->window()->isVisible())
            owner->window()->activateWindow();
        return;
    }
    QWidget::keyPressEvent(e);
}
