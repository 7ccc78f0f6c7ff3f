#pragma once

#include "toolkit/BrickType.h"

#include <QPushButton>

#include <functional>
#include <optional>
#include <string>

// A momentary push button with the rounded bezel that calls a closure on every press.
class PushButtonBrick : public QPushButton, public BrickType {
    Q_OBJECT
public:
    // The original platform's button type and bezel style of a push button.
    static constexpr int momentaryPushInButtonType = 7;
    static constexpr int roundedBezelStyle = 1;

    PushButtonBrick(const std::optional<std::string>& title, std::function<void()> action);

    std::function<void()> buttonPressFunction;

    int buttonType() const { return m_buttonType; }
    void setButtonType(int type) { m_buttonType = type; }
    int bezelStyle() const { return m_bezelStyle; }
    void setBezelStyle(int style) { m_bezelStyle = style; }

    // The regular (small, mini) control size and the system font of that size.
    PushButtonBrick& regular();
    PushButtonBrick& small() override;
    PushButtonBrick& mini() override;

private:
    void pressed();

    int m_buttonType = momentaryPushInButtonType;
    int m_bezelStyle = roundedBezelStyle;
};
