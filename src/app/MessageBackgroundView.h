#pragma once

#include "app/BackgroundView.h"

#include <QRectF>
#include <QSizeF>
#include <string>

class MessageWindowController;

// Draws the current message: white 12-point text on a rounded dark box,
// centred in the 600 × 500 area of the message window.
class MessageBackgroundView : public BackgroundView {
    Q_OBJECT
public:
    explicit MessageBackgroundView(QWidget* parent = nullptr);

    MessageWindowController* controller = nullptr;

    void updateMessageText() { update(); }

    // The text's laid-out rectangle (height × 1.05) and the box around it.
    struct Geometry {
        QRectF box;
        QRectF text;
    };
    static Geometry geometryFor(const std::string& message);

protected:
    void paintEvent(QPaintEvent*) override;
};
