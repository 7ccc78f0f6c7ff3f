#pragma once

#include "platform/qt/Rect.h"

#include <QRect>
#include <string>
#include <vector>

class QScreen;

// One display. Frames are y-up rectangles whose origin is the lower-left corner
// of the primary screen; Qt's y-down geometry is converted here and nowhere else.
class Screen {
public:
    // Every attached display, the primary one first, the others in Qt's order.
    static std::vector<Screen> screens();
    // The primary display; an empty screen when none is attached.
    static Screen mainScreen();

    explicit Screen(QScreen* screen)
        : m_screen(screen) {}

    Rect frame() const;
    Rect visibleFrame() const;
    double backingScaleFactor() const;
    std::string name() const;
    QScreen* qscreen() const { return m_screen; }
    bool isValid() const { return m_screen != nullptr; }

    // Conversions between y-up frames and Qt's global y-down geometry.
    static Rect fromQt(const QRect& geometry);
    static QRect toQt(const Rect& frame);

    bool operator==(const Screen& other) const { return m_screen == other.m_screen; }

private:
    QScreen* m_screen = nullptr;
};
