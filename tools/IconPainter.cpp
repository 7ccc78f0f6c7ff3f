/*
 * Paints the program's icons and window backgrounds from code into fresh premultiplied images.
 * Shapes are placed as fractions of the requested size, so one set of numbers serves many
 * resolutions, with small adjustments where strokes would get too thin. Two helpers, one for the
 * figure and one for the tile, are shared by the public functions, which move the painter's origin
 * before calling the figure helper. No state is kept between calls.
 */
#include "IconPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

// The box's top left corner is the painter's origin, so callers translate first. `weight` is the
// stroke's share of s, not a width in pixels. The pen and brush are left changed on return.
void IconPainter::paintFigure(QPainter& painter, double s, const QColor& colour, double weight) {
    // A person reaching up in a V, feet apart: drawn in a unit box of size s.
    painter.setPen(QPen(colour, s * weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const QPointF neck(s * 0.5, s * 0.36);
    const QPointF hip(s * 0.5, s * 0.62);
    painter.drawLine(neck, hip);
    painter.drawLine(QPointF(s * 0.5, s * 0.40), QPointF(s * 0.22, s * 0.12));
    painter.drawLine(QPointF(s * 0.5, s * 0.40), QPointF(s * 0.78, s * 0.12));
    painter.drawLine(hip, QPointF(s * 0.32, s * 0.90));
    painter.drawLine(hip, QPointF(s * 0.68, s * 0.90));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The head spans 0.12 to 0.31 of the box. At weight 0.085 the neck's round cap begins at about
    // 0.318, leaving a sliver between them; at 0.13 it begins at 0.295 and the two join.
    painter.drawEllipse(QPointF(s * 0.5, s * 0.215), s * 0.095, s * 0.095);
}

void IconPainter::paintTile(QPainter& painter, double s, const QColor& top, const QColor& bottom) {
    // A margin of 6% is left on each side: at size 100 the tile runs from 6 to 94.
    const QRectF tile(s * 0.06, s * 0.06, s * 0.88, s * 0.88);
    QLinearGradient gradient(tile.topLeft(), tile.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(tile, s * 0.2, s * 0.2);
}

QImage IconPainter::applicationIcon(int size, QColor top, QColor bottom) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before anything translucent or
    // partial is drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    paintTile(painter, s, top, bottom);
    if (size >= 32) {
        // A ring like a timer's dial behind the figure.
        painter.setPen(QPen(QColor(255, 255, 255, 70), s * 0.035));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(s * 0.5, s * 0.52), s * 0.33, s * 0.33);
    }
    painter.translate(s * 0.14, s * 0.15);
    // Small icons drop the ring and get a heavier stroke. At size 16 the figure's box is 11.52, so
    // 0.11 gives a line of about 1.27 pixels where 0.085 would give less than one.
    paintFigure(painter, s * 0.72, Qt::white, size >= 32 ? 0.085 : 0.11);
    return image;
}

QImage IconPainter::preferencesIcon(int size, PreferencesSign sign) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    paintTile(painter, s, tileTop(), tileBottom());
    const QPen line(Qt::white, s * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(line);
    painter.setBrush(Qt::NoBrush);
    // There is no default case: a sign added to the enum shows a bare tile until it gets a case
    // here.
    switch (sign) {
    case PreferencesSign::General:
        // Three sliders with their knobs at different places.
        for (int i = 0; i < 3; ++i) {
            const double y = s * (0.32 + 0.18 * i);
            const double knob = s * (i == 1 ? 0.62 : i == 0 ? 0.38 : 0.50);
            // The knob drawn in the previous round switched the pen off, so it is set again for
            // each line.
            painter.setPen(line);
            painter.drawLine(QPointF(s * 0.24, y), QPointF(s * 0.76, y));
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            painter.drawEllipse(QPointF(knob, y), s * 0.07, s * 0.07);
        }
        break;
    case PreferencesSign::Adaptation:
        // Steps that rise, one a day.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        for (int i = 0; i < 4; ++i) {
            // The bars share a bottom edge at 0.76 and grow by 0.11 each, from 0.14 to 0.47, so
            // the top edge is found by subtracting the height.
            const double height = s * (0.14 + 0.11 * i);
            painter.drawRoundedRect(QRectF(s * (0.22 + 0.145 * i), s * 0.76 - height, s * 0.11, height),
                                    s * 0.02, s * 0.02);
        }
        break;
    case PreferencesSign::Breaks:
        // Half of the 0.6 box added to 0.2 gives 0.5, which centres the figure across the tile.
        painter.translate(s * 0.2, s * 0.19);
        paintFigure(painter, s * 0.6, Qt::white, 0.1);
        break;
    // The braces give the path its own scope; without them the later case label would jump over
    // its initialisation, which C++ forbids.
    case PreferencesSign::Sounds: {
        // A loudspeaker and two waves.
        QPainterPath speaker;
        speaker.moveTo(s * 0.22, s * 0.42);
        speaker.lineTo(s * 0.33, s * 0.42);
        speaker.lineTo(s * 0.48, s * 0.28);
        speaker.lineTo(s * 0.48, s * 0.72);
        speaker.lineTo(s * 0.33, s * 0.58);
        speaker.lineTo(s * 0.22, s * 0.58);
        speaker.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawPath(speaker);
        painter.setPen(QPen(Qt::white, s * 0.055, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // Both arcs are centred on the tile. Qt counts angles in sixteenths of a degree from three
        // o'clock, so these run from -50 to 50 degrees and open to the right.
        for (double radius : {0.12, 0.22})
            painter.drawArc(QRectF(s * (0.5 - radius), s * (0.5 - radius), s * 2 * radius, s * 2 * radius),
                            -50 * 16, 100 * 16);
        break;
    }
    case PreferencesSign::Shortcuts:
        // A keyboard: two rows of keys and a space bar.
        painter.setPen(QPen(Qt::white, s * 0.045));
        // The brush is still off from before the switch, so the case of the keyboard is an outline
        // and the tile shows through.
        painter.drawRoundedRect(QRectF(s * 0.18, s * 0.3, s * 0.64, s * 0.42), s * 0.06, s * 0.06);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        for (int row = 0; row < 2; ++row)
            for (int key = 0; key < 5; ++key)
                painter.drawRect(
                    QRectF(s * (0.25 + 0.105 * key), s * (0.37 + 0.1 * row), s * 0.065, s * 0.06));
        painter.drawRect(QRectF(s * 0.355, s * 0.58, s * 0.29, s * 0.06));
        break;
    }
    return image;
}

QImage IconPainter::manMask(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The box of 0.84 with a left margin of 0.08 is centred horizontally.
    painter.translate(size * 0.08, size * 0.06);
    paintFigure(painter, size * 0.84, Qt::black, 0.13);
    return image;
}

QImage IconPainter::baseMask(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // The half-pixel inset keeps the smoothed rim inside the image: at size 16 the disc spans 0.5
    // to 15.5.
    painter.drawEllipse(QRectF(0.5, 0.5, size - 1.0, size - 1.0));
    return image;
}

QImage IconPainter::menuBarIcon(int size, const QColor& colour) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor half = colour;
    half.setAlphaF(colour.alphaF() * 0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(half);
    // Same geometry as baseMask; change both together, or this icon's disc will no longer match
    // that mask.
    painter.drawEllipse(QRectF(0.5, 0.5, size - 1.0, size - 1.0));
    // The figure replaces the background where it lies, as the tray composes it.
    QImage figure = manMask(size);
    QPainter tint(&figure);
    // SourceIn keeps the mask's alpha and takes the colour from the fill, so the black figure is
    // recoloured with its smooth edges intact.
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(figure.rect(), colour);
    // Finishes painting on the mask before it is read as a source below.
    tint.end();
    painter.drawImage(0, 0, figure);
    return image;
}

QImage IconPainter::backdrop(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, QColor(0x2a, 0x34, 0x3e));
    gradient.setColorAt(1, QColor(0x12, 0x17, 0x1c));
    // This opaque fill covers the whole image, which is why no clearing is needed first.
    painter.fillRect(image.rect(), gradient);
    QRadialGradient glow(QPointF(width * 0.2, 0), width * 0.7);
    glow.setColorAt(0, QColor(0x57, 0xc7, 0xff, 40));
    // Same colour with zero alpha, so the glow fades out without a visible rim. At width 1000 it
    // is centred at x = 200 and ends 700 away.
    glow.setColorAt(1, QColor(0x57, 0xc7, 0xff, 0));
    painter.fillRect(image.rect(), glow);
    return image;
}

QImage IconPainter::assistantBackground(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const struct {
        double x, y, r;
        QColor colour;
    } circles[] = {
        {0.92, 0.10, 0.32, QColor(0x2f, 0x8f, 0xd8, 34)},
        {0.04, 0.96, 0.38, QColor(0x3d, 0xbe, 0x6a, 30)},
        {0.78, 0.88, 0.20, QColor(0x57, 0xc7, 0xff, 26)},
    };
    for (const auto& c : circles) {
        // The radius follows the width alone, so the shapes stay round whatever the window's
        // proportions; parts beyond the image are cut off.
        QRadialGradient gradient(QPointF(c.x * width, c.y * height), c.r * width);
        gradient.setColorAt(0, c.colour);
        QColor edge = c.colour;
        edge.setAlpha(0);
        gradient.setColorAt(1, edge);
        painter.setBrush(gradient);
        painter.drawEllipse(QPointF(c.x * width, c.y * height), c.r * width, c.r * width);
    }
    // A faint figure in the corner, the program's mark.
    painter.translate(width * 0.80, height * 0.62);
    // The figure is sized by height but placed by width. Its right hand reaches 0.80 of the width
    // plus about 0.246 of the height, so it fits while the width is at least 1.23 times the
    // height.
    paintFigure(painter, height * 0.3, QColor(0x2f, 0x8f, 0xd8, 40), 0.08);
    return image;
}
