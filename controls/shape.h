#pragma once
// TShape: a frame drawn over what its parent paints beneath it (a chart, the
// planisphere, a picture): an outline of a rectangle, a rounded rectangle
// or a circle, with an optional filled body. It reports the mouse to its
// owner with positions in its own coordinates.
#include <QWidget>

#include <functional>

class TShape : public QWidget {
public:
    enum TShapeType { stRectangle = 0, stRoundRect = 1, stCircle = 2 };

    using MouseEvent = std::function<void(QWidget* sender, Qt::MouseButton button,
                                          Qt::KeyboardModifiers shift, int x, int y)>;
    using MouseMoveEvent = std::function<void(QWidget* sender, Qt::MouseButtons held,
                                              Qt::KeyboardModifiers shift, int x, int y)>;

    explicit TShape(QWidget* parent = nullptr);
    ~TShape() override;

    MouseEvent OnMouseDown, OnMouseUp;
    MouseMoveEvent OnMouseMove;

    TShapeType GetShape() const { return shape_; }
    void SetShape(TShapeType s) { shape_ = s; update(); }
    // Colours are 0x00BBGGRR; a body colour below 0 leaves the body clear.
    int GetPenColor() const { return penColor_; }
    void SetPenColor(int c) { penColor_ = c; update(); }
    int GetPenWidth() const { return penWidth_; }
    void SetPenWidth(int w) { penWidth_ = w; update(); }
    int GetBrushColor() const { return brushColor_; }
    void SetBrushColor(int c) { brushColor_ = c; update(); }
    // Four corner brackets inside the outline in this colour (the symbol of
    // a full-screen button); below 0 none.
    int GetCornerColor() const { return cornerColor_; }
    void SetCornerColor(int c) { cornerColor_ = c; update(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    TShapeType shape_ = stRectangle;
    int penColor_ = 0x000080;
    int penWidth_ = 1;
    int brushColor_ = -1;
    int cornerColor_ = -1;
};

// A fixed picture that reports mouse presses (the Moon's phase).
class TImageBox : public QWidget {
public:
    using MouseEvent = TShape::MouseEvent;

    explicit TImageBox(QWidget* parent = nullptr);
    ~TImageBox() override;

    MouseEvent OnMouseDown;

    void SetImage(const QImage& img);
    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QImage image_;
};
