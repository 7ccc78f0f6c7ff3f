#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>

#include <optional>
#include <string>

class QPainter;

// Draws the key-combination recorder: the rounded box with its centred title
// (regular and small, light and dark) and the glyphs of its two small buttons,
// "clear" (an X) and "undo" (a curved arrow), also as shared 18 × 20 point
// images. Painters use Qt's y-down coordinates; the glyphs are laid out on an
// 18 × 20 canvas whose y grows upwards.
class KeyboardShortcutsStyleKit {
public:
    // How a drawing of its own size is placed into a target rectangle.
    enum class ResizingBehavior {
        fitInside = 0,
        coverTarget = 1,
        fillEachAxis = 2,
        unscaled = 3,
    };
    // None for a raw value outside 0 to 3.
    static std::optional<ResizingBehavior> resizingBehavior(int rawValue);
    // `rect` scaled by the behaviour and centred in `target`; `rect` itself
    // when the two are equal or the target is the zero rectangle.
    static QRectF apply(ResizingBehavior behavior, const QRectF& rect, const QRectF& target);

    static QColor grey(double value) { return QColor::fromRgbF(value, value, value, 1.0); }

    static void drawBox(QPainter& painter, const QRectF& frame, const QColor& disabledBorderColor,
                        const QColor& textColor, const std::string& title, double textFieldWidth,
                        bool isEnabled);
    static void drawSmallBox(QPainter& painter, const QRectF& frame, const QColor& disabledBorderColor,
                             const QColor& textColor, const std::string& title, double textFieldWidth,
                             bool isEnabled);
    static void drawBoxDarkMode(QPainter& painter, const QRectF& frame,
                                const QColor& disabledBorderDarkModeColor, const QColor& textColor,
                                const std::string& title, double textFieldWidth, bool isEnabled);
    static void drawSmallBoxDarkMode(QPainter& painter, const QRectF& frame,
                                     const QColor& disabledBorderDarkModeColor, const QColor& textColor,
                                     const std::string& title, double textFieldWidth, bool isEnabled);
    // The disabled border colours the recorder passes: grey 0.85 and, dark, 0.29.
    static QColor defaultDisabledBorderColor() { return grey(0.85); }
    static QColor defaultDisabledBorderDarkModeColor() { return grey(0.29); }

    static void drawClear(QPainter& painter, const QRectF& frame,
                          ResizingBehavior resizing = ResizingBehavior::fitInside);
    static void drawUndo(QPainter& painter, const QRectF& frame,
                         ResizingBehavior resizing = ResizingBehavior::fitInside);

    // Made on first use and the same image ever after: 18 × 20 points, drawn
    // at twice the resolution.
    static const QImage& imageOfClear();
    static const QImage& imageOfUndo();

    static constexpr double kCanvasWidth = 18;
    static constexpr double kCanvasHeight = 20;
};
