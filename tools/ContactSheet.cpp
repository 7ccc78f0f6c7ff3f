/*
 * Keeps the cards in the order they were added and places them row by row on a grid. The first
 * card alone sets the cell size, so the layout relies on the cards sharing one size.
 */
#include "ContactSheet.h"

#include <QFont>
#include <QPainter>
#include <cmath>

void ContactSheet::add(const QString& entry, const QImage& card) {
    m_cards.append({entry, card});
}

QImage ContactSheet::render() const {
    if (m_cards.isEmpty())
        return {};
    // The extra 16 is the gap to the next column; the extra 34 holds the 22 pixel caption and the
    // gap below it.
    const QSize cell(int(std::ceil(m_cards.first().second.width() * scale)) + 16,
                     int(std::ceil(m_cards.first().second.height() * scale)) + 34);
    // Rounds up, so 9 cards in 4 columns take 3 rows.
    const int rows = int((m_cards.size() + columns - 1) / columns);
    QImage sheet(cell.width() * columns + 16, cell.height() * rows + 16, QImage::Format_RGB32);
    // The grey of the break screen behind the content.
    sheet.fill(QColor(51, 51, 51));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font("DejaVu Sans");
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(QColor(230, 230, 230));
    for (int i = 0; i < m_cards.size(); ++i) {
        const QPoint origin(16 + (i % columns) * cell.width(), 16 + (i / columns) * cell.height());
        const QImage& card = m_cards[i].second;
        painter.drawImage(QRectF(origin, QSizeF(card.width() * scale, card.height() * scale)), card);
        painter.drawText(QRectF(origin.x(), origin.y() + card.height() * scale + 2, cell.width() - 16, 22),
                         Qt::AlignLeft | Qt::AlignVCenter, QString("home%1").arg(m_cards[i].first));
    }
    return sheet;
}
