#pragma once

#include "toolkit/Wall.h"

class VisualEffectView;

// A wall lined with a dark, vibrant effect view that fills it; the wall's
// factory puts new bricks into the effect view, so they lie above the effect.
class WallWithSpecialEffectsView : public Wall {
    Q_OBJECT
public:
    explicit WallWithSpecialEffectsView(QWidget* parent = nullptr);

    // Made in code only: this stops the program.
    [[noreturn]] static void initWithCoder();

    VisualEffectView* effectView() const { return m_effectView; }

protected:
    // The effect view left at the platform's settings when `configured` is false.
    WallWithSpecialEffectsView(bool configured, QWidget* parent);

private:
    VisualEffectView* m_effectView;
};
