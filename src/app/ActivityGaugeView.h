#pragma once

#include "app/BackgroundView.h"
#include "platform/core/ObserverId.h"

class Defaults;
class ValueDictionary;

// The activity window's content: the working state's activity level (0 to
// 30) as a bar coloured by zone: green below 20, yellow to 25, red above.
class ActivityGaugeView : public BackgroundView {
    Q_OBJECT
public:
    explicit ActivityGaugeView(QWidget* parent = nullptr, Defaults* defaults = nullptr);
    ~ActivityGaugeView() override;

    // The working state's parameters; "computedActivityValue" holds the level.
    void setWorkingState(ValueDictionary* parameters);
    double level() const;

    static constexpr double maximumLevel = 30;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Defaults* m_defaults = nullptr;
    ValueDictionary* m_workingState = nullptr;
    ObserverId m_observer = 0;
};
