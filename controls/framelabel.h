#pragma once
// TFrameLabel: the program's button. A caption in a one-pixel frame over a
// filled body, with margins, horizontal and vertical alignment and a locked
// state with its own colours (a locked label ignores the mouse). A caption
// beginning with "@" shows an 11 x 11 arrow glyph instead of text: "@L",
// "@R", "@U", "@D". Owners act in OnMouseDown: the buttons work on press.
//
// The caption is a byte string in code page 1252.
#include <QWidget>

#include <functional>
#include <string>

class TFrameLabel : public QWidget {
public:
    enum TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

    using MouseEvent = std::function<void(QWidget* sender, Qt::MouseButton button,
                                          Qt::KeyboardModifiers shift, int x, int y)>;
    using MouseMoveEvent = std::function<void(QWidget* sender, Qt::MouseButtons held,
                                              Qt::KeyboardModifiers shift, int x, int y)>;

    explicit TFrameLabel(QWidget* parent = nullptr);
    ~TFrameLabel() override;

    MouseEvent OnMouseDown, OnMouseUp;
    MouseMoveEvent OnMouseMove;

    const std::string& GetCap() const { return caption_; }
    void SetCap(const std::string& cap);
    int GetAV() const { return alignmentV_; }
    void SetAV(int v) { alignmentV_ = v; }
    int GetML() const { return mgnLeft_; }
    void SetML(int v);
    int GetMR() const { return mgnRight_; }
    void SetMR(int v);
    int GetMT() const { return mgnTop_; }
    void SetMT(int v);
    int GetMB() const { return mgnBottom_; }
    void SetMB(int v);
    bool GetLK() const { return lock_; }
    void SetLK(bool v) { lock_ = v; update(); }
    int GetCF() const { return colorFrame_; }
    void SetCF(int c) { colorFrame_ = c; update(); }
    int GetCB() const { return colorBody_; }
    void SetCB(int c) { colorBody_ = c; update(); }
    int GetCFLk() const { return colorFrameLk_; }
    void SetCFLk(int c) { colorFrameLk_ = c; update(); }
    int GetCBLk() const { return colorBodyLk_; }
    void SetCBLk(int c) { colorBodyLk_ = c; update(); }
    int GetCTLk() const { return colorTextLk_; }
    void SetCTLk(int c) { colorTextLk_ = c; update(); }
    Qt::BrushStyle GetSYLB() const { return bodyStyle_; }
    void SetSYLB(Qt::BrushStyle s) { bodyStyle_ = s; update(); }

    // The platform label's own properties: horizontal alignment, the font's
    // colour (the font itself is QWidget::font()) and AutoSize.
    TAlignment GetAlignment() const { return alignment_; }
    void SetAlignment(TAlignment a) { alignment_ = a; update(); }
    int GetFontColor() const { return fontColor_; }
    void SetFontColor(int c) { fontColor_ = c; update(); }
    bool GetAutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);

    // Width and height of the caption in the current font.
    QSize TextExtent() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void AdjustBounds();
    QString CaptionText() const;

    std::string caption_;
    int alignmentV_ = 0;
    int mgnLeft_ = 0, mgnRight_ = 0, mgnTop_ = 0, mgnBottom_ = 0;
    bool lock_ = false;
    int colorFrame_ = 0xFFFFFF;
    int colorBody_ = 0x000000;
    int colorFrameLk_ = 0x000000;
    int colorBodyLk_ = 0x000000;
    int colorTextLk_ = 0x000000;
    Qt::BrushStyle bodyStyle_ = Qt::SolidPattern;
    TAlignment alignment_ = taLeftJustify;
    int fontColor_ = 0x000000;
    bool autoSize_ = true;
};
