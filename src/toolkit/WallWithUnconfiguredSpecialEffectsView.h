#pragma once

#include "toolkit/WallWithSpecialEffectsView.h"

// A special-effect wall whose effect view keeps the platform's settings.
class WallWithUnconfiguredSpecialEffectsView : public WallWithSpecialEffectsView {
    Q_OBJECT
public:
    explicit WallWithUnconfiguredSpecialEffectsView(QWidget* parent = nullptr)
        : WallWithSpecialEffectsView(false, parent) {}
};
