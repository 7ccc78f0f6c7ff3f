#pragma once

#include "toolkit/BrickType.h"

#include <QPushButton>

#include <functional>
#include <memory>
#include <optional>
#include <string>

// A momentary push button with the rounded bezel that calls a closure on every press.
class PushButtonBrick : public QPushButton, public BrickType {
    Q_OBJECT
public:
    // The original platform's button type and bezel style of a push button.
    static constexpr int momentaryPushInButtonType = 7;
    static constexpr int roundedBezelStyle = 1;
    // The key equivalents of an OK and a Cancel button: carriage return and escape.
    static constexpr const char* returnKeyEquivalent = "\r";
    static constexpr const char* escapeKeyEquivalent = "\x1b";

    // A button with the zero frame, the title when one is given, the action,
    // the regular control size and the regular system font.
    PushButtonBrick(const std::optional<std::string>& title, std::function<void()> action);

    // Makes a `Brick` (this class or a subclass) fully constructed first, then
    // gives it the title and action and sends it `regular()`, so that a
    // subclass's own constructor and its `regular()` both take effect.
    template<class Brick = PushButtonBrick, class... Arguments>
    static Brick* create(const std::optional<std::string>& title, std::function<void()> action,
                         Arguments&&... arguments) {
        auto* brick = new Brick(std::forward<Arguments>(arguments)...);
        brick->buttonPressFunction = std::move(action);
        if (title)
            brick->setText(QString::fromStdString(*title));
        brick->regular();
        return brick;
    }

    // Push button bricks are made in code only: this stops the program.
    [[noreturn]] static void initWithCoder();

    std::function<void()> buttonPressFunction;
    // Whether keyboard navigation may stop at the button.
    bool internalCanBecomeKeyView() const { return m_internalCanBecomeKeyView; }
    void setInternalCanBecomeKeyView(bool value);
    bool canBecomeKeyView() const { return internalCanBecomeKeyView(); }
    // Keyboard navigation passes the button over from now on.
    void setCannotBecomeKeyView();

    int buttonType() const { return m_buttonType; }
    void setButtonType(int type) { m_buttonType = type; }
    int bezelStyle() const { return m_bezelStyle; }
    void setBezelStyle(int style) { m_bezelStyle = style; }

    // The regular (small, mini) control size and the system font of that size.
    virtual PushButtonBrick& regular();
    PushButtonBrick& small() override;
    PushButtonBrick& mini() override;

    // The key that presses the button anywhere in its window; empty for none.
    const std::string& keyEquivalent() const { return m_keyEquivalent; }
    void setKeyEquivalent(const std::string& key);
    // Return presses the button.
    PushButtonBrick& makeOkButton();
    // Escape presses the button.
    PushButtonBrick& makeCancelButton();

    // Connects the press to `buttonPressedCallBack` again (once).
    void updateAfterChangingButtonCellSubClass();
    // The press: calls `buttonPressFunction` when one is set; the sender is not used.
    void buttonPressedCallBack(QAbstractButton* sender);

protected:
    // Catches the key equivalent on its way to any widget of the button's window.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The button with no title or action (the zero frame); the base of `create`.
    PushButtonBrick();

private:
    void setUp();

    int m_buttonType = momentaryPushInButtonType;
    int m_bezelStyle = roundedBezelStyle;
    bool m_internalCanBecomeKeyView = true;
    std::string m_keyEquivalent;
    int m_keyEquivalentKey = 0;
    QMetaObject::Connection m_pressConnection;
};
