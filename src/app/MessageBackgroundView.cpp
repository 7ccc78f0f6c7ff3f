/*
 * Measures a message, lays out its box and paints both in message-area coordinates. The measuring
 * needs no view, so the window controller uses it to size the window; painting repeats the same
 * computation, and the two agree because they share one font and one set of flags.
 */
#include "app/MessageBackgroundView.h"

#include "app/MessageWindowController.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

QFont messageFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(12);
    return font;
}

constexpr int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

} // namespace

MessageBackgroundView::MessageBackgroundView(QWidget* parent)
    : BackgroundView(parent) {}

void MessageBackgroundView::setAreaOrigin(const QPoint& origin) {
    if (origin == m_areaOrigin)
        return;
    m_areaOrigin = origin;
    update();
}

// Wraps the text at 550 pixels, then centres it and a box that extends 30 pixels beyond it on each
// side. Text measured as 200 × 40 becomes 200 × 42 at (200, 229), in a 260 × 102 box at (170,
// 199).
MessageBackgroundView::Geometry MessageBackgroundView::geometryFor(const std::string& message) {
    QFontMetricsF metrics(messageFont());
    QRectF used = metrics.boundingRect(QRectF(0, 0, 550, 480), textFlags, QString::fromStdString(message));
    used.setHeight(used.height() * 1.05);
    used.moveTopLeft(QPointF(0, 0));

    Geometry geometry;
    QSizeF boxSize(used.width() + 60, used.height() + 60);
    const double areaWidth = areaSize.width();
    const double areaHeight = areaSize.height();
    geometry.box =
        QRectF(QPointF(float((areaWidth - boxSize.width()) / 2), float((areaHeight - boxSize.height()) / 2)),
               boxSize);
    geometry.text = QRectF(
        QPointF(float((areaWidth - used.width()) / 2), float((areaHeight - used.height()) / 2)), used.size());
    return geometry;
}

void MessageBackgroundView::paintEvent(QPaintEvent*) {
    if (!controller || controller->message().empty())
        return;
    const std::string& message = controller->message();
    Geometry geometry = geometryFor(message);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Turns area coordinates into view coordinates: with the origin at (170, 199), a box starting
    // there lands on the view's corner.
    painter.translate(-m_areaOrigin);
    QPainterPath box;
    box.addRoundedRect(geometry.box, cornerRadius, cornerRadius);
    painter.fillPath(box, QColor::fromRgbF(0, 0, 0, 0.6f));
    painter.setPen(Qt::white);
    painter.setFont(messageFont());
    // Laid out a little taller than measured, so descenders never clip.
    painter.drawText(geometry.text, textFlags, QString::fromStdString(message));
}
