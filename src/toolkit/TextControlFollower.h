#pragma once

#include "foundation/AnyReadWriteVariable.h"

#include <QPointer>

#include <memory>
#include <string>

// Keeps a text control (a text field or a combo box) showing a string
// variable. The listener lives in the variable, so it holds the variable
// weakly; an equal text is left alone, since rewriting it would only move
// the cursor of an edit under way. A control that has gone is skipped.
struct TextControlFollower {
    template<class Control>
    static void follow(QPointer<Control> control,
                       const std::shared_ptr<AnyReadWriteVariable<std::string>>& variable) {
        std::weak_ptr<AnyReadWriteVariable<std::string>> weakVariable = variable;
        variable->addHotListener([control, weakVariable](const std::string&) {
            auto variable = weakVariable.lock();
            if (!variable)
                return;
            const std::string value = variable->value();
            if (control && control->stringValue() != value)
                control->setStringValue(value);
        });
    }
};
