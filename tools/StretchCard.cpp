#include "StretchCard.h"

#include "FacePainter.h"
#include "FigurePainter.h"
#include "HandsPainter.h"
#include "Palette.h"

#include <QFont>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace {

QFont font(double pixels, bool bold = false) {
    QFont f("DejaVu Sans");
    f.setPixelSize(int(pixels));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// Lays `text` out in lines of at most `width`; returns the height used.
double drawWrapped(QPainter& painter, const QString& text, const QFont& f, QPointF origin, double width,
                   double lineSpacing, bool draw = true) {
    QTextLayout layout(text, f);
    layout.beginLayout();
    double y = 0;
    const QFontMetricsF metrics(f);
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += metrics.height() * lineSpacing;
    }
    layout.endLayout();
    if (draw)
        layout.draw(&painter, origin);
    return y;
}

} // namespace

QImage StretchCard::render() const {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QRectF card(0.5, 0.5, width - 1, height - 1);
    painter.setPen(QPen(Palette::cardBorder(), 1));
    painter.setBrush(Palette::card());
    painter.drawRoundedRect(card, 18, 18);

    // Body area and name.
    painter.setPen(Palette::area());
    painter.setFont(font(13, true));
    painter.drawText(QRectF(26, 16, 400, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     m_stretch.value("area").toString().toUpper());
    painter.setPen(Palette::title());
    painter.setFont(font(25, true));
    painter.drawText(QRectF(26, 36, 530, 34), Qt::AlignLeft | Qt::AlignVCenter,
                     m_stretch.value("name").toString());

    // The illustration.
    const QRectF panel(18, 80, 264, 325);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::panel());
    painter.drawRoundedRect(panel, 14, 14);
    const QJsonObject figure = m_stretch.value("figure").toObject();
    if (figure.value("view").toString() == "hands")
        HandsPainter(figure).paint(painter, panel.adjusted(6, 6, -6, -6));
    else if (figure.value("view").toString() == "face")
        FacePainter(figure).paint(painter, panel.adjusted(6, 6, -6, -6));
    else
        FigurePainter(figure).paint(painter, panel.adjusted(6, 6, -6, -6));

    // Steps, then the caution at the foot of the column.
    const double left = 300, columnWidth = 258, top = 84, bottom = 405;
    const QFont stepFont = font(15.5);
    const QFont numberFont = font(13, true);
    double y = top;
    int number = 1;
    for (const QJsonValue& value : m_stretch.value("steps").toArray()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::highlight());
        painter.drawEllipse(QPointF(left + 11, y + 11), 11, 11);
        painter.setPen(Palette::ink());
        painter.setFont(numberFont);
        painter.drawText(QRectF(left, y, 22, 22), Qt::AlignCenter, QString::number(number++));
        painter.setPen(Palette::text());
        y += drawWrapped(painter, value.toString(), stepFont, QPointF(left + 32, y + 1), columnWidth - 32,
                         1.18);
        y += 10;
    }
    const QString caution = m_stretch.value("caution").toString();
    double cautionTop = bottom;
    if (!caution.isEmpty()) {
        const QFont cautionFont = font(13.5);
        const double textHeight =
            drawWrapped(painter, caution, cautionFont, QPointF(), columnWidth - 32, 1.15, false);
        cautionTop = bottom - textHeight - 4;
        painter.setPen(QPen(Palette::caution(), 1.2));
        painter.drawLine(QPointF(left, cautionTop - 9), QPointF(left + columnWidth, cautionTop - 9));
        QPainterPath triangle;
        triangle.moveTo(left + 11, cautionTop + 1);
        triangle.lineTo(left + 22, cautionTop + 20);
        triangle.lineTo(left, cautionTop + 20);
        triangle.closeSubpath();
        painter.fillPath(triangle, Palette::caution());
        painter.setPen(Palette::ink());
        painter.setFont(font(12, true));
        painter.drawText(QRectF(left, cautionTop + 5, 22, 16), Qt::AlignCenter, "!");
        painter.setPen(Palette::caution());
        drawWrapped(painter, caution, cautionFont, QPointF(left + 32, cautionTop + 2), columnWidth - 32,
                    1.15);
    }
    m_textFits = y <= cautionTop - 12;
    return image;
}
