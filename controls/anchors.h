#pragma once
// Anchoring of child controls: each control keeps its distance to the
// window edges it is anchored to, measured at the design size. Anchored to
// both left and right (or top and bottom) it stretches; to neither it keeps
// its place relative to the centre.
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

enum TAnchor : int { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
constexpr int akLeftTop = akLeft | akTop;
constexpr int akAll = akLeft | akTop | akRight | akBottom;

class TAnchorLayout {
public:
    explicit TAnchorLayout(QSize design) : design_(design) {}

    // Places the control at its design bounds and remembers its anchors.
    void Add(QWidget* w, const QRect& designBounds, int anchors);
    // The bounds a control gets in a client area of `size`.
    static QRect Place(const QRect& design, int anchors, QSize designSize, QSize size);
    // Moves every control for a client area of `size`, by the change since
    // the last size, so a control the owner moved or resized since (a tab
    // grown by a pixel, a focus arrow on another row) keeps that.
    void Apply(QSize size);
    QRect DesignBounds(const QWidget* w) const;

    // The user's scale: every control is placed anew at its design bounds
    // times `scale` (edges rounded to whole pixels) in a design area times
    // `scale`, then anchored to a client area of `size`. Changes the owner
    // made to a control since it was added are dropped.
    void SetScale(double scale, QSize size);
    double Scale() const { return scale_; }
    // A design rectangle at a scale, its edges rounded to whole pixels.
    static QRect Scaled(const QRect& design, double scale);

private:
    struct Item {
        QWidget* widget;
        QRect design;
        int anchors;
    };
    QSize design_;
    QSize current_ = design_;
    double scale_ = 1;
    std::vector<Item> items_;
};
