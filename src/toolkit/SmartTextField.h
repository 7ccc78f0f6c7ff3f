#pragma once

#include "toolkit/BrickType.h"

#include "foundation/TextField.h"
#include "platform/core/Color.h"

#include <functional>
#include <optional>
#include <string>

// The toolkit's editable single-line text field: selectable, with a plain
// border of its own and no bezel.
class SmartTextField : public TextField, public BrickType {
    Q_OBJECT
public:
    explicit SmartTextField(QWidget* parent = nullptr);

    // When present, the field strokes a border of this colour and width.
    std::optional<Color> borderColor;
    double borderWidth = 1.0;

    std::function<void(const std::string&)> textChangedAction;
    std::function<void()> returnKeyActionFunction;
    std::function<bool()> backTabBehaviour;
    std::function<bool()> upArrowBehaviour;
    std::function<bool()> downArrowBehaviour;
    std::function<bool()> tabBehaviour;
    bool callsReturnKeyFunctionOnResigningFirstResponder = false;
    bool callsReturnKeyFunctionOnTextHasChanged = false;

    // The control size, then the system font of that size.
    SmartTextField& small() override;
    SmartTextField& mini() override;
};
