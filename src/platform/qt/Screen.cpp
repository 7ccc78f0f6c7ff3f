/*
 * Wraps QScreen and flips its rectangles between Qt's y-down coordinates and y-up frames. Both
 * conversions measure from primaryBottom(), read afresh on each call, so a frame is only
 * meaningful for the primary screen's geometry at that time. A Screen without a QScreen yields
 * empty frames, scale 1 and an empty name.
 */
#include "platform/qt/Screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

// The y-down coordinate of the primary screen's bottom edge: y-up zero.
int primaryBottom() {
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return 0;
    const QRect g = primary->geometry();
    // Not QRect::bottom(), which is one less than y plus height.
    return g.y() + g.height();
}

} // namespace

std::vector<Screen> Screen::screens() {
    std::vector<Screen> result;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        result.emplace_back(primary);
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            result.emplace_back(screen);
    return result;
}

Screen Screen::mainScreen() {
    return Screen(QGuiApplication::primaryScreen());
}

Rect Screen::frame() const {
    return m_screen ? fromQt(m_screen->geometry()) : Rect{};
}

Rect Screen::visibleFrame() const {
    return m_screen ? fromQt(m_screen->availableGeometry()) : Rect{};
}

double Screen::backingScaleFactor() const {
    return m_screen ? m_screen->devicePixelRatio() : 1.0;
}

std::string Screen::name() const {
    return m_screen ? m_screen->name().toStdString() : std::string();
}

Rect Screen::fromQt(const QRect& geometry) {
    // The lower edge becomes the origin: with a primary bottom of 1080, a rectangle at y 50 of
    // height 300 gets y 1080 - 350 = 730.
    return {double(geometry.x()), double(primaryBottom() - (geometry.y() + geometry.height())),
            double(geometry.width()), double(geometry.height())};
}

QRect Screen::toQt(const Rect& frame) {
    const int width = int(std::lround(frame.width));
    const int height = int(std::lround(frame.height));
    const int x = int(std::lround(frame.x));
    // The same flip inverted: y 730 and height 300 give 1080 - 1030 = 50.
    const int y = int(std::lround(primaryBottom() - (frame.y + frame.height)));
    return QRect(x, y, width, height);
}
