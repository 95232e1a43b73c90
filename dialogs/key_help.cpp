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

// One key cap of a command; the second cap of a run has a dash before it
// ("0" - "9").
struct KeyCap {
    std::string text;
    bool dashBefore = false;
};

// One command: its caption and its key caps.
struct KeyCommand {
    std::string caption;
    std::vector<KeyCap> caps;
    // What the command shows already: each row's modifiers and caps, and the
    // modifiers of the last row shown.
    std::vector<std::string> shown;
    unsigned held = 0;
};

// One group: its own key (none for printing), its caption, its column and
// its commands.
struct KeyGroup {
    std::string key;
    std::string caption;
    int column = 0;
    std::vector<KeyCommand> commands;
};

// A row's caps in its command: the held modifiers unless the row before
// held the same, then its key or the first and last of its run. A row that
// shows what the command shows already (the main row's and the numeric
// pad's "+") adds nothing.
void AddRowCaps(KeyCommand& c, const sKeyRow& r)
{
    std::vector<KeyCap> caps{{KeyCapText(r.key.first)}};
    if (r.key.last != r.key.first)
        caps.push_back({KeyCapText(r.key.last), true});
    std::string shown = std::to_string(r.mods.held);
    for (const KeyCap& k : caps)
        shown += " " + k.text;
    if (std::find(c.shown.begin(), c.shown.end(), shown) != c.shown.end())
        return;
    if (c.shown.empty() || r.mods.held != c.held)
        for (const std::string& m : KeyModCaps(r.mods.held))
            c.caps.push_back({m});
    c.caps.insert(c.caps.end(), caps.begin(), caps.end());
    c.shown.push_back(shown);
    c.held = r.mods.held;
}

// The panel's groups from the rows, in the order of KeyGroups().
std::vector<KeyGroup> GroupsOf(const std::vector<sKeyRow>& rows)
{
    std::vector<KeyGroup> groups;
    for (const sKeyGroup& g : KeyGroups()) {
        KeyGroup kg{"", g.caption, g.column, {}};
        bool any = false;
        for (const sKeyRow& r : rows) {
            if (r.group != g.id)
                continue;
            any = true;
            if (r.caption[0] == '\0') {
                kg.key = KeyCapText(r.key.first);
                continue;
            }
            auto c = std::find_if(kg.commands.begin(), kg.commands.end(),
                                  [&](const KeyCommand& k) { return k.caption == r.caption; });
            if (c == kg.commands.end())
                c = kg.commands.insert(c, KeyCommand{r.caption, {}, {}, 0});
            AddRowCaps(*c, r);
        }
        if (any)
            groups.push_back(std::move(kg));
    }
    return groups;
}

// A cap as plain text: the arrows as arrow characters.
std::string CapAsText(const std::string& cap)
{
    if (cap == "@U")
        return "\u2191";
    if (cap == "@D")
        return "\u2193";
    if (cap == "@L")
        return "\u2190";
    if (cap == "@R")
        return "\u2192";
    return cap;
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

using ui::Px;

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

TfrmKeyHelp::TfrmKeyHelp(const std::vector<sKeyRow>& rows, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), rows_(rows)
{
    FormCreate(rows);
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
    if (visible && !isVisible()) {
        // Made at another user scale: made anew at this one.
        if (builtPercent_ != ui::Percent()) {
            look::DeleteChildWidgets(*this);
            captions_.clear();
            shpGroups_.clear();
            parts_.clear();
            FormCreate(rows_);
        }
        PlaceAtCorner();
    }
    QWidget::setVisible(visible);
}

TfrmKeyHelp::~TfrmKeyHelp() = default;

void TfrmKeyHelp::FormCreate(const std::vector<sKeyRow>& rows)
{
    setWindowTitle(QStringLiteral("KeyHelp"));
    setFocusPolicy(Qt::StrongFocus);
    look::PaintRedOnBlack(*this);
    builtPercent_ = ui::Percent();
    // The panel's measures at the user scale.
    const int pad = Px(kPad), gap = Px(kGap), capH = Px(kCapH), capMinW = Px(kCapMinW);
    const int capTextPad = Px(kCapTextPad), capGap = Px(kCapGap), rangeGap = Px(kRangeGap);
    const int rowStep = Px(kRowStep), indent = Px(kIndent), captionGap = Px(kCaptionGap);
    const int minW = Px(kMinW), minH = Px(kMinH);

    const QFont font = look::Arial(8);
    const QFontMetrics fm(font);
    const int labelDy = std::max(0, (capH - fm.height()) / 2);

    auto keyCap = [&](const std::string& cap) {
        auto* b = new TFrameLabel(this);
        const bool arrow = cap[0] == '@';
        const int textW = arrow ? 0 : fm.horizontalAdvance(QString::fromStdString(cap));
        look::StyleButton(*b, cap.c_str(), font, std::max(capMinW, textW + capTextPad), capH);
        parts_.push_back(b);
        captions_.emplace_back(cap);
        return b;
    };
    auto label = [&](const std::string& text) {
        QLabel* l = look::RedText(this, QString::fromStdString(text), font, 0, 0);
        parts_.push_back(l);
        captions_.emplace_back(text);
        return l;
    };

    // Each group on its own: the outline first, so that it lies beneath the
    // key caps and captions; its parts placed relative to its corner.
    const std::vector<KeyGroup> table = GroupsOf(rows);
    std::vector<GroupLayout> groups;
    for (const KeyGroup& g : table) {
        GroupLayout gl;
        gl.outline = new TShape(this);
        gl.outline->SetPenColor(look::kRed);
        gl.outline->SetBrushColor(-1);
        shpGroups_.push_back(gl.outline);

        int right = pad;
        if (!g.key.empty()) {
            TFrameLabel* k = keyCap(g.key);
            gl.parts.push_back({k, pad, pad});
            right += k->width() + captionGap;
        }
        QLabel* title = label(g.caption);
        gl.parts.push_back({title, right, pad + labelDy});
        right += title->width();

        int captionW = 0;
        for (const KeyCommand& c : g.commands)
            captionW = std::max(captionW, fm.horizontalAdvance(QString::fromStdString(c.caption)));
        int y = pad + capH + (rowStep - capH);
        for (const KeyCommand& c : g.commands) {
            gl.parts.push_back({label(c.caption), pad + indent, y + labelDy});
            int x = pad + indent + captionW + captionGap;
            for (const KeyCap& cap : c.caps) {
                if (cap.dashBefore) {
                    QLabel* dash = label("-");
                    gl.parts.push_back({dash, x + rangeGap - capGap, y + labelDy});
                    x += dash->width() + 2 * rangeGap - capGap;
                }
                TFrameLabel* k = keyCap(cap.text);
                gl.parts.push_back({k, x, y});
                x += k->width() + capGap;
            }
            right = std::max(right, x - capGap);
            y += rowStep;
        }
        gl.w = right + pad;
        gl.h = y - (rowStep - capH) + pad;
        groups.push_back(std::move(gl));
    }

    // Columns left to right; the groups of a column share its width.
    int columns = 0;
    for (const KeyGroup& g : table)
        columns = std::max(columns, g.column + 1);
    int x = pad, bottom = 0;
    for (int col = 0; col < columns; ++col) {
        std::vector<size_t> column;
        for (size_t gi = 0; gi < table.size(); ++gi)
            if (table[gi].column == col)
                column.push_back(gi);
        if (column.empty())
            continue;
        int colW = 0;
        for (size_t gi : column)
            colW = std::max(colW, groups[gi].w);
        int y = pad;
        for (size_t gi : column) {
            GroupLayout& gl = groups[gi];
            gl.outline->setGeometry(x, y, colW, gl.h);
            for (const Placed& p : gl.parts)
                p.w->move(x + p.x, y + p.y);
            y += gl.h + gap;
        }
        bottom = std::max(bottom, y - gap);
        x += colW + gap;
    }
    setFixedSize(std::max(minW, x - gap + pad), std::max(minH, bottom + pad));
}

std::string KeysText(const std::vector<sKeyRow>& rows, eKeyGroup group, const std::string& caption,
                     int key)
{
    KeyCommand c;
    for (const sKeyRow& r : rows) {
        if (r.group != group || caption != r.caption || (key != 0 && !r.key.Has(key)))
            continue;
        // One key of a run shows as itself.
        sKeyRow one{r.areas, key != 0 ? sKeySpan(key) : r.key, r.mods, r.group, r.caption, {}};
        AddRowCaps(c, one);
    }
    const std::vector<std::string> mods = KeyModCaps(kModCtrl | kModAlt | kModShift);
    std::string text;
    bool joined = true; // the next cap follows a modifier or a dash
    for (const KeyCap& k : c.caps) {
        if (k.dashBefore)
            text += "-";
        else if (!joined)
            text += ", ";
        text += CapAsText(k.text);
        joined = std::find(mods.begin(), mods.end(), k.text) != mods.end();
        if (joined)
            text += "+";
    }
    return text;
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
