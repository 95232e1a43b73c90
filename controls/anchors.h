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

private:
    struct Item {
        QWidget* widget;
        QRect design;
        int anchors;
    };
    QSize design_;
    QSize current_ = design_;
    std::vector<Item> items_;
};
