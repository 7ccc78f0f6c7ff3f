#pragma once

#include <QColor>
#include <QImage>

// The program's icons: the application icon (a stretching figure on a rounded
// tile, in the blue of the program or a zone colour), the tray figure's two
// masks, and the window backgrounds.
class IconPainter {
public:
    static QImage applicationIcon(int size, QColor top, QColor bottom);
    // The sidebar icons of the preferences pages: one white sign on the
    // application icon's blue tile, all alike in size and style.
    enum class PreferencesSign { General, Adaptation, Breaks, Sounds, Shortcuts };
    static QImage preferencesIcon(int size, PreferencesSign sign);
    // The figure of the tray icon, opaque where the figure is.
    static QImage manMask(int size);
    // The disc behind the figure, opaque where the background is.
    static QImage baseMask(int size);
    // The tray figure composed in one colour: the figure over its background at half opacity.
    static QImage menuBarIcon(int size, const QColor& colour);
    // The backdrop of the message and activity windows.
    static QImage backdrop(int width, int height);
    // The setup assistant's background: soft shapes, mostly see-through, so that
    // the window's text stays readable in light and dark themes.
    static QImage assistantBackground(int width, int height);

    // The application icon's blue.
    static QColor tileTop() { return QColor(0x3a, 0x9b, 0xe6); }
    static QColor tileBottom() { return QColor(0x1c, 0x5a, 0xa6); }

private:
    static void paintFigure(QPainter& painter, double size, const QColor& colour, double weight);
    static void paintTile(QPainter& painter, double size, const QColor& top, const QColor& bottom);
};
