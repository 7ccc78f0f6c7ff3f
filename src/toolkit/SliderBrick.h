#pragma once

#include "toolkit/BrickType.h"

#include <QRectF>
#include <QSlider>

#include <functional>

// A horizontal slider over a continuous range (0 to 1 by default) that hands
// each new value to a closure, which may answer a corrected value.
class SliderBrick : public QSlider, public BrickType {
    Q_OBJECT
public:
    explicit SliderBrick(std::function<float(float)> action = {});

    // Sliders are made in code only: this stops the program.
    [[noreturn]] static void initWithCoder();

    // Receives the value on every change by the user; a different answer becomes the value.
    std::function<float(float)> sliderValueChangedFunc;
    // While true every tick mark's rectangle is the zero rectangle.
    bool returnZeroRectForTickMarks = true;

    double minValue() const { return m_minValue; }
    void setMinValue(double value);
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double value);
    float floatValue() const;
    void setFloatValue(float value);

    int numberOfTickMarks() const { return m_numberOfTickMarks; }
    void setNumberOfTickMarks(int count);
    // The rectangle of a tick mark in the slider's coordinates (zero while
    // returnZeroRectForTickMarks is set).
    QRectF rectOfTickMarkAtIndex(int index) const;

    // The slider's action: the closure sees the value; a different answer
    // (a number) becomes the value. Without a closure nothing happens.
    void actionMethod();

    // Control size only.
    SliderBrick& small() override;
    SliderBrick& mini() override;

private:
    static constexpr int kSteps = 100000;

    double m_minValue = 0.0;
    double m_maxValue = 1.0;
    int m_numberOfTickMarks = 0;
    bool m_settingValue = false;
};
