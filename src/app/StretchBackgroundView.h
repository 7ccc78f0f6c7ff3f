#pragma once

#include "platform/core/ObserverId.h"

#include <QWidget>
#include <cstdint>
#include <string>

class Defaults;
class ValueDictionary;

// The break content's backdrop: the remaining break time in very large, faint
// digits, centred. Redraws whenever the break state's remaining time changes.
class StretchBackgroundView : public QWidget {
    Q_OBJECT
public:
    explicit StretchBackgroundView(QWidget* parent = nullptr);
    ~StretchBackgroundView() override;

    // The break state's parameters; "computedRemainingTime" holds ticks.
    void setBreakState(ValueDictionary* parameters);
    // Starts the observations (the remaining time and "breakWindowAlphaFront").
    void awakeFromNib(Defaults* defaults = nullptr);

    int tag() const { return 1; }
    bool acceptsFirstMouse() const { return false; }

    // "MM:SS" of a tick count (0.25 s each), truncating.
    static std::string remainingTimeText(int32_t ticks);
    // HelveticaNeue at 180 pixels, or the system font at that size without it.
    static QFont digitsFont();
    // The family at the pixel size when it is installed, else the system font at that size.
    static QFont fontOrSystemFont(const QString& family, int pixelSize);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ValueDictionary* m_breakState = nullptr;
    Defaults* m_defaults = nullptr;
    ObserverId m_remainingObserver = 0;
    ObserverId m_alphaObserver = 0;
};
