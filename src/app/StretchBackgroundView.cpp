/*
 * Paints the remaining break time as large, half-transparent grey digits in the middle of the
 * widget. setBreakState supplies the parameters and awakeFromNib then subscribes to them, so a new
 * break state is followed only after both calls in that order. The observers merely schedule a
 * repaint; paintEvent reads the tick count afresh each time.
 */
#include "app/StretchBackgroundView.h"

#include "platform/core/Defaults.h"
#include "platform/core/ValueDictionary.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <cstdio>

StretchBackgroundView::StretchBackgroundView(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

StretchBackgroundView::~StretchBackgroundView() {
    // An id of zero means no observer is registered. The callbacks capture this, so they have to
    // be withdrawn before the view is gone.
    if (m_breakState && m_remainingObserver)
        m_breakState->removeObserver(m_remainingObserver);
    if (m_defaults && m_alphaObserver)
        m_defaults->removeObserver(m_alphaObserver);
}

void StretchBackgroundView::setBreakState(ValueDictionary* parameters) {
    if (m_breakState && m_remainingObserver)
        m_breakState->removeObserver(m_remainingObserver);
    m_breakState = parameters;
    // Clearing the id lets the next awakeFromNib subscribe to the new parameters, while its check
    // for zero keeps repeated calls from subscribing twice.
    m_remainingObserver = 0;
}

void StretchBackgroundView::awakeFromNib(Defaults* defaults) {
    if (m_breakState && !m_remainingObserver)
        m_remainingObserver =
            m_breakState->observe("computedRemainingTime", [this](const std::string&) { update(); });
    if (!m_alphaObserver) {
        m_defaults = defaults ? defaults : &Defaults::standard();
        m_alphaObserver = m_defaults->observe("breakWindowAlphaFront", [this] { update(); });
    }
}

std::string StretchBackgroundView::remainingTimeText(int32_t ticks) {
    const int32_t minutes = ticks / 240;
    // Whole seconds past the minute: 1000 ticks are 250 seconds, less 60 * 4, so the text is
    // "04:10".
    const int32_t seconds = (ticks / 4) - 60 * ((ticks / 4) / 60);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

QFont StretchBackgroundView::digitsFont() {
    return fontOrSystemFont(QStringLiteral("HelveticaNeue"), 180);
}

QFont StretchBackgroundView::fontOrSystemFont(const QString& family, int pixelSize) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    // QFontInfo reports the font Qt resolved, so a different family means the requested one was
    // substituted.
    if (QFontInfo(font).family() != font.family()) {
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPixelSize(pixelSize);
    }
    return font;
}

void StretchBackgroundView::paintEvent(QPaintEvent*) {
    const int32_t ticks = m_breakState ? m_breakState->get("computedRemainingTime").intValue() : 0;
    const QString text = QString::fromStdString(remainingTimeText(ticks));
    const QFont font = digitsFont();
    QFontMetricsF metrics(font);
    QRectF used = metrics.boundingRect(QRectF(0, 0, 580, 423), Qt::AlignLeft | Qt::AlignTop, text);
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Only the position of the measured box changes: in a view 600 wide, text 400 wide starts at
    // (599 - 400) / 2 = 99.5.
    used.moveTopLeft(
        QPointF(float((bounds.width() - used.width()) / 2), float((bounds.height() - used.height()) / 2)));

    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.5f));
    painter.drawText(used, Qt::AlignLeft | Qt::AlignTop, text);
}
