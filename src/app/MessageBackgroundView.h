#pragma once

#include "app/BackgroundView.h"

#include <QPoint>
#include <QRectF>
#include <QSizeF>
#include <string>

class MessageWindowController;

// Draws the current message: white 12-point text on a rounded dark box,
// centred in a 600 × 500 message area. The view shows the area from
// areaOrigin() on, so a view that covers only the box still draws it whole.
class MessageBackgroundView : public BackgroundView {
    Q_OBJECT
public:
    static constexpr QSizeF areaSize{600, 500};
    static constexpr double cornerRadius = 3;

    explicit MessageBackgroundView(QWidget* parent = nullptr);

    MessageWindowController* controller = nullptr;

    void updateMessageText() { update(); }

    // The point of the message area at the view's top-left corner.
    QPoint areaOrigin() const { return m_areaOrigin; }
    void setAreaOrigin(const QPoint& origin);

    // The text's laid-out rectangle (height × 1.05) and the box around it, in
    // the message area's coordinates.
    struct Geometry {
        QRectF box;
        QRectF text;
    };
    static Geometry geometryFor(const std::string& message);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPoint m_areaOrigin;
};
