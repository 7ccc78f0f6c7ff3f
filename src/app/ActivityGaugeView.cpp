/*
 * Paints one activity level as a horizontal bar whose length and colour both come from level().
 * setWorkingState ties the view to a dictionary by observing a single key; a change there only
 * asks for a repaint, and the value is read afresh while painting. The view does not own the
 * dictionary, which must stay alive until another one is set or the view is gone.
 */
#include "app/ActivityGaugeView.h"

#include "platform/core/Defaults.h"
#include "platform/core/ValueDictionary.h"
#include "platform/qt/ColorConversion.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

ActivityGaugeView::ActivityGaugeView(QWidget* parent, Defaults* defaults)
    : BackgroundView(parent)
    , m_defaults(defaults ? defaults : &Defaults::standard()) {}

ActivityGaugeView::~ActivityGaugeView() {
    // The observer's callback captures this view, so it must not outlive it.
    if (m_workingState && m_observer)
        m_workingState->removeObserver(m_observer);
}

void ActivityGaugeView::setWorkingState(ValueDictionary* parameters) {
    if (m_workingState && m_observer)
        m_workingState->removeObserver(m_observer);
    m_workingState = parameters;
    m_observer = 0;
    if (m_workingState)
        m_observer =
            m_workingState->observe("computedActivityValue", [this](const std::string&) { update(); });
    update();
}

double ActivityGaugeView::level() const {
    if (!m_workingState)
        return 0;
    // Values outside the scale are clamped so that the bar stays within its track: 42 paints as a
    // full bar.
    return std::clamp(m_workingState->get("computedActivityValue").doubleValue(), 0.0, maximumLevel);
}

void ActivityGaugeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath backdrop;
    backdrop.addRoundedRect(QRectF(rect()), 6, 6);
    painter.fillPath(backdrop, QColor::fromRgbF(0, 0, 0, 0.6f));

    const double value = level();
    // Exactly 20 and exactly 25 both belong to the warning zone. The stored colour is looked up at
    // each paint, and the fallback below has to use the same borders as the key.
    const char* key = value > 25 ? "dangerColor" : value >= 20 ? "warningColor" : "safeColor";
    const Color fallback = value > 25    ? Color::redColor()
                           : value >= 20 ? Color::yellowColor()
                                         : Color::greenColor();
    const QColor zone = toQColor(m_defaults->color(key).value_or(fallback));

    // A strip 16 pixels high, centred vertically: in a view 60 high it runs from 22 to 38.
    const QRectF track = QRectF(rect()).adjusted(12, height() / 2.0 - 8, -12, -(height() / 2.0 - 8));
    painter.fillRect(track, QColor(255, 255, 255, 40));
    QRectF bar = track;
    bar.setWidth(track.width() * value / maximumLevel);
    painter.fillRect(bar, zone);
    // Marks at the zone borders.
    painter.setPen(QColor(255, 255, 255, 120));
    for (double border : {20.0, 25.0}) {
        const double x = track.left() + track.width() * border / maximumLevel;
        painter.drawLine(QPointF(x, track.top() - 3), QPointF(x, track.bottom() + 3));
    }
}
