#pragma once

#include "platform/core/Color.h"
#include "platform/layout/StackView.h"

#include <QRectF>

#include <functional>
#include <optional>

class FragmentWall;
class QPainter;

// A vertical stack of fragments: walls that stay arranged views and are
// hidden or shown by their visibility priority, so that the views around
// them close the gap and open it again. Left aligned, constraint driven.
class FragmentStackView : public StackView {
    Q_OBJECT
public:
    explicit FragmentStackView(QWidget* parent = nullptr);

    // Stacks are made in code only: this stops the program.
    [[noreturn]] static void initWithCoder();

    // Draws the background, given the painter (y down) and the bounds; takes
    // the place of the colour fill.
    std::function<void(QPainter& painter, const QRectF& bounds)> backgroundDrawingFunc;
    std::optional<Color> backgroundColor;

    bool inheritsFlipped() const { return m_inheritsFlipped; }
    void setInheritsFlipped(bool value);
    bool isFlipped() const { return inheritsFlipped(); }

    // The stack holds its content tightly in the vertical orientation (750).
    void hugContent();

    // Add the fragment as arranged view (at the end, at the top, or before the
    // next to last: with A, B, C arranged it goes between A and B), then let
    // it install itself in this stack.
    void addFragment(FragmentWall* fragment);
    void insertFragmentAtTop(FragmentWall* fragment);
    void insertFragmentAsSecondLast(FragmentWall* fragment);

    // Visibility priority 0 (not visible) or 1000 (must hold); the fragment
    // stays an arranged view.
    void hideFragment(QWidget* fragment);
    void showFragment(QWidget* fragment);

    // Background: the drawing closure with the bounds, else the colour fill.
    virtual void draw(QPainter& painter, const QRectF& dirtyRect);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_inheritsFlipped = false;
};
