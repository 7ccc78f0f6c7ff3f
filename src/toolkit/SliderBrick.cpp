/*
 * Maps a floating-point range onto the integer positions of a QSlider and back. Movements by the
 * user arrive through valueChanged at actionMethod(), which asks the closure and may write its
 * answer back with setFloatValue(). That write emits the same signal, so a flag shared by the two
 * methods stops the closure from being called again.
 */
#include "toolkit/SliderBrick.h"

#include "toolkit/ControlSize.h"

#include "platform/core/Log.h"
#include "platform/layout/LayoutView.h"

#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>

SliderBrick::SliderBrick(std::function<float(float)> action)
    : QSlider(Qt::Horizontal)
    , sliderValueChangedFunc(std::move(action)) {
    setGeometry(0, 0, 0, 0);
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The continuous range is carried by a fine integer scale.
    setRange(0, kSteps);
    // An arrow key moves by 1000 steps, one hundredth of the range, and a page step by a tenth.
    setSingleStep(kSteps / 100);
    setPageStep(kSteps / 10);
    connect(this, &QSlider::valueChanged, this, &SliderBrick::actionMethod);
}

void SliderBrick::initWithCoder() {
    fatal("");
}

// The value is read under the old limits and set again under the new ones, so the handle moves and
// the value stays, or is clamped. With 0.5 in the range 0 to 1, a new maximum of 2 moves the
// handle from step 50000 to 25000.
void SliderBrick::setMinValue(double value) {
    const float current = floatValue();
    m_minValue = value;
    setFloatValue(current);
}

void SliderBrick::setMaxValue(double value) {
    const float current = floatValue();
    m_maxValue = value;
    setFloatValue(current);
}

float SliderBrick::floatValue() const {
    const double fraction = static_cast<double>(value()) / kSteps;
    return static_cast<float>(m_minValue + fraction * (m_maxValue - m_minValue));
}

void SliderBrick::setFloatValue(float newValue) {
    const double span = m_maxValue - m_minValue;
    // An empty or reversed range would divide by zero or flip the scale, so the handle goes to the
    // minimum.
    const double fraction = span > 0 ? std::clamp((newValue - m_minValue) / span, 0.0, 1.0) : 0.0;
    // A value set in code is not a change by the user: the closure is not called.
    const bool wasSetting = m_settingValue;
    // setValue() emits valueChanged before it returns, so the flag must be up around it. The
    // earlier state is put back, not false, so that a nested call does not lower the flag too
    // soon.
    m_settingValue = true;
    setValue(static_cast<int>(std::lround(fraction * kSteps)));
    m_settingValue = wasSetting;
}

void SliderBrick::actionMethod() {
    if (m_settingValue || !sliderValueChangedFunc)
        return;
    const float current = floatValue();
    const float answer = sliderValueChangedFunc(current);
    // An answer that is not a number cannot be shown: the user's value stays.
    if (std::isnan(answer))
        return;
    // The slider is read again because the closure may have moved it or changed its limits.
    if (answer != floatValue())
        setFloatValue(answer);
}

void SliderBrick::setNumberOfTickMarks(int count) {
    m_numberOfTickMarks = std::max(0, count);
    if (m_numberOfTickMarks > 1) {
        setTickPosition(QSlider::TicksBelow);
        // Marks stand at both ends, so 5 marks leave 4 gaps of 25000 steps.
        setTickInterval(kSteps / (m_numberOfTickMarks - 1));
    } else {
        setTickPosition(QSlider::NoTicks);
    }
}

QRectF SliderBrick::rectOfTickMarkAtIndex(int index) const {
    if (returnZeroRectForTickMarks || index < 0 || index >= m_numberOfTickMarks)
        return QRectF();
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const int value = m_numberOfTickMarks > 1 ? index * kSteps / (m_numberOfTickMarks - 1) : 0;
    // The handle's centre travels the groove's width less one handle. With a groove of 200, a
    // handle of 20 and the middle of 5 marks, the span is 180, the position 90, and x lies 90 + 10
    // = 100 from the groove's left.
    const int span = std::max(0, groove.width() - handle.width());
    const int position = QStyle::sliderPositionFromValue(0, kSteps, value, span);
    const double x = groove.x() + position + handle.width() / 2.0;
    // QRect::bottom() is the last row inside the groove, so adding 1 starts the mark just beneath
    // it.
    return QRectF(x - 0.5, groove.bottom() + 1, 1, 4);
}

SliderBrick& SliderBrick::small() {
    setControlSize(this, ControlSize::small);
    return *this;
}

SliderBrick& SliderBrick::mini() {
    setControlSize(this, ControlSize::mini);
    return *this;
}
