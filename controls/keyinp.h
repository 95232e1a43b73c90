#pragma once
// TKeyInp: the numeric entry field. It is not a text editor: the number is
// built key by key from digits, one minus sign and one decimal point; keys
// that do not fit the layout are ignored. A commit normalises the text
// (decimals filled with zeros, optional zero padding and "+" sign) and
// holds the value within Min..Max.
#include <QWidget>

#include <functional>
#include <string>

class TKeyInp : public QWidget {
public:
    using NotifyEvent = std::function<void(QWidget* sender)>;
    using KeyEvent = std::function<void(QWidget* sender, int& key, Qt::KeyboardModifiers shift)>;

    explicit TKeyInp(QWidget* parent = nullptr);

    NotifyEvent OnExit, OnEnter, OnMouseDown;
    KeyEvent OnKeyDown;

    // Commits the pending entry and, when it did, starts a new edit.
    bool Finish();
    // Restores the text of the start of the edit and commits it.
    void Cancel();
    // Ends a running edit as leaving the field does (commit, plain colours),
    // for an owner whose window closed while the field held the focus: a
    // window that only lost the activation keeps the edit running.
    void EndEdit();
    // The commit step; does nothing (false) unless an edit is running.
    bool fin();
    // The start-of-edit step.
    void init();

    static std::string Right(const std::string& text, int n);
    static std::string String(int n, const std::string& text);
    static std::string LTrim(const std::string& text);

    // Properties. Texts are byte strings (digits, sign, point, blanks).
    const std::string& GetTx() const { return text_; }
    // The number the text shows: 0 for an empty, blank or unfinished text
    // ("-", "."), so callers that Finish first read the committed value.
    double GetValue() const;
    void SetTx(const std::string& t);
    int GetCB() const { return colorBack_; }
    void SetCB(int c) { colorBack_ = c; update(); }
    int GetCIB() const { return colorInBack_; }
    void SetCIB(int c) { colorInBack_ = c; update(); }
    int GetCIT() const { return colorInText_; }
    void SetCIT(int c) { colorInText_ = c; update(); }
    int GetKeta() const { return length_; }
    void SetKeta(int v) { length_ = v; }
    int GetSho() const { return decimal_; }
    void SetSho(int v) { decimal_ = v; }
    double GetMax() const { return max_; }
    void SetMax(double v) { max_ = v; }
    double GetMin() const { return min_; }
    void SetMin(double v) { min_ = v; }
    bool GetZ() const { return zero_; }
    void SetZ(bool v) { zero_ = v; }
    bool GetTZ() const { return topZero_; }
    void SetTZ(bool v) { topZero_ = v; }
    bool GetMn() const { return minus_; }
    void SetMn(bool v) { minus_ = v; }
    bool GetPs() const { return plus_; }
    void SetPs(bool v) { plus_ = v; }
    bool GetAS() const { return autoSelect_; }
    void SetAS(bool v) { autoSelect_ = v; }

    // The font colour (text colour when not editing), 0x00BBGGRR.
    int GetFontColor() const { return fontColor_; }
    void SetFontColor(int c) { fontColor_ = c; update(); }

    // Edit state, for the owner and for tests.
    bool Editing() const { return editing_; }
    int IntCount() const { return intCnt_; }
    int DecCount() const { return decCnt_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // One key of an entry: digits, erase, minus sign and decimal point edit
    // the text; other keys only repaint.
    void Key(int key);
    void BeginKey();
    void EraseKey();
    void DigitKey(int d);
    void SignKey();
    void PointKey();

    std::string text_;
    int length_ = 0;
    int saveInt_ = 0, saveDec_ = 0;
    bool started_ = false;
    int intCap_ = 0, decCap_ = 0;
    int intCnt_ = 0, decCnt_ = 0;
    int decimal_ = 0;
    double max_ = 0, min_ = 0;
    bool zero_ = false, topZero_ = false, autoSelect_ = false, minus_ = false, plus_ = false;
    bool editing_ = false;
    std::string saveText_;
    int colorBack_ = 0, colorInBack_ = 0, colorInText_ = 0;
    int fontColor_ = 0;
};
