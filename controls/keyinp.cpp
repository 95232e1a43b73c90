/*
 * Runs a numeric entry field fed one key at a time. init starts an entry: it derives the integer
 * and decimal capacities from Length and Decimal, counts the characters of the current text on
 * each side of the point, and saves text and counts for Cancel. Key routes digits, Backspace,
 * minus and point through BeginKey to the edit steps, which keep intCnt_ and decCnt_ in step with
 * text_. fin then completes the number: point and trailing zeros, the zero rule, the Min and Max
 * limits, leading zeros and a plus sign. Gaining focus from another control begins an entry, and
 * losing it to one finishes it.
 */
#include "controls/keyinp.h"

#include "platform/qt/vkeys.h"
#include "platform/textparts.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

QColor ToQColor(int c)
{
    // The int holds red in the low byte, then green, then blue.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

bool IsControlFocusChange(const QFocusEvent* e)
{
    // Only focus moves between controls count; window activation and popups do not.
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

bool Blank(char c)
{
    // Control bytes count as blanks; the unsigned cast keeps bytes 0x80 and up out.
    return static_cast<unsigned char>(c) <= ' ';
}

std::string Trim(const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && Blank(s[a]))
        ++a;
    while (b > a && Blank(s[b - 1]))
        --b;
    return s.substr(a, b - a);
}

bool Has(const std::string& s, char c)
{
    return s.find(c) != std::string::npos;
}

// Value of an entry text; 0 for an empty, blank or incomplete text ("-", ".").
// Independent of the process locale.
double Value(const std::string& text)
{
    std::string t = Trim(text);
    // from_chars accepts no leading plus sign, so it is removed first.
    if (!t.empty() && t[0] == '+')
        t.erase(0, 1);
    double v = 0;
    // Fixed format reads no exponent; only the leading number is parsed, so characters after it
    // are ignored, and a failed parse gives 0.
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
    if (r.ec != std::errc())
        return 0;
    return v;
}

// A limit in the pattern "#" or "#.000": the given number of decimals and no
// digit for a zero integer part (0 -> "", 0.5 -> ".5", -0.5 -> "-.5").
std::string FormatPattern(double v, int decimals)
{
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    // If the digits do not fit the buffer, the result is an empty text.
    if (r.ec != std::errc())
        return {};
    std::string s(buf, r.ptr);
    bool allZero = true;
    for (char c : s)
        if (c >= '1' && c <= '9')
            allZero = false;
    if (allZero && !s.empty() && s[0] == '-')
        s.erase(0, 1); // a value that rounds to zero carries no sign
    const size_t digit = (!s.empty() && s[0] == '-') ? 1 : 0;
    // Drops a lone leading zero before the point or at the end: 0.500 becomes .500, and -0.5 with
    // one decimal becomes -.5.
    if (s.size() > digit && s[digit] == '0' && (s.size() == digit + 1 || s[digit + 1] == '.'))
        s.erase(digit, 1);
    return s;
}

// The entry's widths are kept to what a field can show.
constexpr int kMaxLength = 64;

} // namespace

TKeyInp::TKeyInp(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent); // the paint fills everything; no background erase
}

std::string TKeyInp::Right(const std::string& text, int n)
{
    return plat::RightPart(text, n);
}

std::string TKeyInp::String(int n, const std::string& text)
{
    std::string r;
    // A count of zero or less gives an empty text.
    for (int i = 0; i < n; ++i)
        r += text;
    return r;
}

std::string TKeyInp::LTrim(const std::string& text)
{
    size_t a = 0;
    while (a < text.size() && Blank(text[a]))
        ++a;
    return text.substr(a);
}

double TKeyInp::GetValue() const
{
    return Value(text_);
}

void TKeyInp::SetTx(const std::string& t)
{
    text_ = t;
    update();
}

void TKeyInp::init()
{
    // With AutoSelect the entry starts unstarted, so its first key clears the shown value.
    started_ = !autoSelect_;
    const int length = std::clamp(length_, 0, kMaxLength);
    const int decimal = std::clamp(decimal_, 0, kMaxLength);
    if (decimal > 0) {
        // The point takes one decimal place: Length 8 and Decimal 2 give room for 5 integer
        // characters, sign position included, and 3 on the decimal side.
        intCap_ = length - decimal - 1;
        decCap_ = decimal + 1;
    } else {
        intCap_ = length;
        decCap_ = 0;
    }
    text_ = Trim(text_);
    // A lone 0 counts as nothing typed, so the first digit replaces it.
    if (text_.empty() || text_ == "0") {
        intCnt_ = 0;
        decCnt_ = 0;
    } else {
        const size_t p = text_.find('.');
        if (p == std::string::npos) {
            intCnt_ = static_cast<int>(text_.size());
            decCnt_ = 0;
        } else {
            // Counts include the sign or its blank in the integer part and the point in the
            // decimal part: "-12.5" gives 3 and 2.
            intCnt_ = static_cast<int>(p);
            decCnt_ = static_cast<int>(text_.size() - p);
        }
    }
    // Saved for Cancel.
    saveInt_ = intCnt_;
    saveDec_ = decCnt_;
    saveText_ = text_;
    update();
}

namespace {

// What a key does to the entry; `digit` receives the digit of a digit key.
enum class eKeyRole { Ignore, Digit, Erase, Sign, Point };

eKeyRole KeyRole(int key, int* digit)
{
    // Relies on the digit codes of each row being consecutive.
    if (key >= vk::Key0 && key <= vk::Key9) {
        *digit = key - vk::Key0;
        return eKeyRole::Digit;
    }
    if (key >= vk::Numpad0 && key <= vk::Numpad9) {
        *digit = key - vk::Numpad0;
        return eKeyRole::Digit;
    }
    if (key == vk::Back)
        return eKeyRole::Erase;
    if (key == vk::Subtract || key == vk::OemMinus)
        return eKeyRole::Sign;
    if (key == vk::Decimal || key == vk::OemPeriod)
        return eKeyRole::Point;
    return eKeyRole::Ignore;
}

} // namespace

void TKeyInp::Key(int key)
{
    int d = 0;
    const eKeyRole role = KeyRole(key, &d);
    if (role != eKeyRole::Ignore) {
        BeginKey();
        switch (role) {
        case eKeyRole::Erase: EraseKey(); break;
        case eKeyRole::Digit: DigitKey(d); break;
        case eKeyRole::Sign: SignKey(); break;
        case eKeyRole::Point: PointKey(); break;
        default: break;
        }
    }
    // Repaints for ignored keys too.
    update();
}

void TKeyInp::BeginKey()
{
    // The first key of an entry replaces the shown value.
    if (!started_) {
        text_.clear();
        intCnt_ = decCnt_ = 0;
        started_ = true;
    }
    // A shown plus sign is not part of what is typed.
    if (Has(text_, '+')) {
        // fin places the plus sign first, so the first character is erased; it was counted in the
        // integer part, so the count drops by one, and a remaining 0 counts as nothing.
        text_.erase(0, 1);
        --intCnt_;
        if (text_ == "0")
            intCnt_ = 0;
    }
}

void TKeyInp::EraseKey()
{
    // With no integer characters counted, nothing typed is left to erase, so the text is cleared.
    if (intCnt_ == 0) {
        text_.clear();
    } else if (text_ == "0." || text_ == " 0." || text_ == " ") {
        text_.clear();
        intCnt_ = decCnt_ = 0;
    } else if (text_ == "-0.") {
        text_ = "-";
        intCnt_ = 1;
        decCnt_ = 0;
    } else {
        if (!text_.empty())
            text_.pop_back();
        // Decimal characters, the point included, are removed before integer ones.
        if (decCnt_ >= 1)
            --decCnt_;
        else
            --intCnt_;
        // A sign blank left alone means nothing is typed.
        if (text_ == " ") {
            text_.clear();
            intCnt_ = decCnt_ = 0;
        }
    }
}

void TKeyInp::DigitKey(int d)
{
    if (decCnt_ >= 1) {
        // Example with Decimal 2: right after the point decCnt_ is 1 and decCap_ 3, so two more
        // digits fit.
        if (decCnt_ < decCap_) {
            text_ += static_cast<char>('0' + d);
            ++decCnt_;
        }
        return;
    }
    // The integer capacity includes the sign position.
    if (intCnt_ >= intCap_)
        return;
    if (text_ == "-0") {
        text_ = "-";
        intCnt_ = 1;
    }
    // A zero as first digit is shown but not counted, so the next digit replaces it.
    if (d == 0 && intCnt_ == 0) {
        text_ = minus_ ? " 0" : "0"; // leading zeros are not counted
        return;
    }
    // When negatives are allowed, the first integer character is a blank holding the sign's place.
    if (minus_ && intCnt_ == 0) {
        text_ = " "; // the sign position
        intCnt_ = 1;
    }
    // Keeping only the counted characters drops a shown leading zero.
    text_ = Right(text_, intCnt_ + decCnt_) + static_cast<char>('0' + d);
    ++intCnt_;
}

void TKeyInp::SignKey()
{
    // A minus sign is taken only before anything is typed and only when negatives are allowed; it
    // counts as one integer character.
    if (minus_ && intCnt_ == 0) {
        text_ = "-";
        intCnt_ = 1;
    }
}

void TKeyInp::PointKey()
{
    // A second point, or any point in a field without decimals, is ignored; the point itself is
    // decCnt_ 1.
    if (decCnt_ != 0 || decimal_ <= 0)
        return;
    decCnt_ = 1;
    if (intCnt_ != 0) {
        if (text_ == "-") {
            text_ = "-0.";
            intCnt_ = 2;
        } else {
            text_ += '.';
        }
    } else if (minus_) {
        // An entry that starts at the point gets a zero before it, plus the sign blank when
        // negatives are allowed, both counted.
        text_ = " 0.";
        intCnt_ = 2;
    } else {
        text_ = "0.";
        intCnt_ = 1;
    }
}

bool TKeyInp::fin()
{
    // Returns false and changes nothing outside an edit.
    if (!editing_)
        return false;
    if (Has(text_, '+'))
        text_.erase(0, 1);
    const int length = std::clamp(length_, 0, kMaxLength);
    const int decimal = std::clamp(decimal_, 0, kMaxLength);

    // Makes sure a decimal field has its point and an integer field has a digit, turning an empty
    // text or a bare sign into 0 or -0.
    if (decimal > 0) {
        if (text_.empty() || text_ == "0") {
            text_ = "0.";
            intCnt_ = 1;
            decCnt_ = 1;
        } else if (text_ == "-" || text_ == "-0") {
            text_ = "-0.";
            intCnt_ = 2;
            decCnt_ = 1;
        } else if (!Has(text_, '.')) {
            text_ += '.';
            decCnt_ = 1;
        }
    } else {
        if (text_.empty()) {
            text_ = "0";
            intCnt_ = 1;
            decCnt_ = 0;
        } else if (text_ == "-") {
            text_ = "-0";
            intCnt_ = 2;
            decCnt_ = 0;
        }
    }
    // Pads the decimal side to its capacity. Example with Decimal 2: "12" gets its point, decCnt_
    // 1, then 3 - 1 = 2 zeros, giving "12.00".
    if (decCap_ > decCnt_)
        text_ += std::string(static_cast<size_t>(decCap_ - decCnt_), '0');

    // Without Zero, a zero value is shown as an empty field.
    if (Value(text_) == 0 && !zero_)
        text_.clear();

    const double v = Value(text_);
    // Out-of-range values become the limit in the "#.00" form; an empty field counts as 0 here, so
    // it too is raised to a positive Min. Example: Min 0.5 with Decimal 2 turns "0.20" into ".50".
    if (v < min_)
        text_ = FormatPattern(min_, decimal);
    else if (v > max_)
        text_ = FormatPattern(max_, decimal);

    // With leading zeros and negatives allowed, the first of the Length positions is the sign or a
    // blank, and the rest are filled with zeros from the left.
    if (topZero_) {
        const std::string zeros(static_cast<size_t>(length), '0');
        if (minus_) {
            text_ = Trim(text_);
            if (!Has(text_, '-'))
                text_ = " " + Right(zeros + text_, length - 1);
            else
                text_ = "-" + Right(zeros + text_.substr(1), length - 1);
        } else {
            text_ = Right(zeros + text_, length);
        }
    }
    // When both signs are shown, a value without a minus gets "+" in place of its leading blanks.
    if (minus_ && plus_ && !Has(text_, '-'))
        text_ = "+" + LTrim(text_);
    update();
    return true;
}

bool TKeyInp::Finish()
{
    if (!fin())
        return false;
    // Finishing restarts the entry at once: init saves the finished text for Cancel and the field
    // stays in edit mode.
    init();
    editing_ = true;
    return true;
}

void TKeyInp::EndEdit()
{
    if (!fin())
        return;
    editing_ = false;
    update();
}

void TKeyInp::Cancel()
{
    // Restores the text and counts saved by init and formats them again; outside an edit fin does
    // nothing, so the restored text stays as saved.
    text_ = saveText_;
    intCnt_ = saveInt_;
    decCnt_ = saveDec_;
    fin();
}

void TKeyInp::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    const QColor fg = ToQColor(editing_ ? colorInText_ : fontColor_);
    const QColor bg = ToQColor(editing_ ? colorInBack_ : colorBack_);
    // The whole widget is filled, as the opaque-paint attribute requires.
    p.fillRect(rect(), bg);
    // The text bytes are read as Latin-1.
    const QString s = QString::fromLatin1(text_.data(), static_cast<qsizetype>(text_.size()));
    const QFontMetrics fm(font());
    const int tw = fm.horizontalAdvance(s);
    p.setPen(fg);
    // Right-aligned one pixel from the right edge, with the text's top at 0.
    p.drawText(width() - tw - 1, fm.ascent(), s);
}

void TKeyInp::keyPressEvent(QKeyEvent* e)
{
    e->accept();
    int key = plat::VirtualKey(e);
    // OnKeyDown runs before the key changes the text.
    if (OnKeyDown)
        OnKeyDown(this, key, e->modifiers());
    Key(key);
}

void TKeyInp::mousePressEvent(QMouseEvent* e)
{
    QWidget::mousePressEvent(e);
    e->accept();
    // OnMouseDown runs before setFocus, so before the focus-in handling.
    if (OnMouseDown)
        OnMouseDown(this);
    setFocus(Qt::MouseFocusReason);
}

void TKeyInp::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    // Coming back from another window continues the running edit.
    if (editing_ && !IsControlFocusChange(e))
        return;
    // OnEnter runs before init reads the text and settings for the new entry.
    if (OnEnter)
        OnEnter(this);
    init();
    editing_ = true;
    update();
}

void TKeyInp::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    // Switching to another window or opening a popup is no exit from the field.
    if (!editing_ || !IsControlFocusChange(e))
        return;
    // OnExit runs before fin, on the text as typed.
    if (OnExit)
        OnExit(this);
    fin();
    editing_ = false;
    update();
}
