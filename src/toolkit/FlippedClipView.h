#pragma once

#include "platform/layout/ClipView.h"

// A clip view whose coordinate system is flipped (y counts down from the top).
class FlippedClipView : public ClipView {
    Q_OBJECT
public:
    explicit FlippedClipView(QWidget* parent = nullptr);
};
