/*
 * Sets a re-enable time on entry and hands over to the working state once it has passed or the
 * command arrives. workingState and stateMachine must be connected before either can happen.
 */
#include "engine/AbstractDisabledState.h"

#include "engine/EngineContext.h"
#include "engine/MacOSXVersion.h"
#include "engine/SettingKeys.h"
#include "engine/StateMachine.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"

AbstractDisabledState::AbstractDisabledState() {
    addCommand(Selector("reenableOstrel:"), [this](Object* sender) { reenableOstrel(sender); });
}

TimeInterval AbstractDisabledState::now() const {
    return context().clock->now();
}

TimeInterval AbstractDisabledState::enableAt() {
    // The base gives no waiting time; a derived state overrides this to set the length of its
    // period.
    return now();
}

void AbstractDisabledState::activate(Object*) {
    // Set before the state machine switches, so that a tick arriving in this state never sees the
    // previous period's time.
    paramReactivateAt = enableAt();
    stateMachine->activateMe(this);
}

void AbstractDisabledState::passiveTick() {
    // Strictly past: with a time of 1000, a tick at 1000 stays disabled and one at 1000.25
    // re-enables.
    if (paramReactivateAt - now() < 0.0)
        workingState->activate(this);
}

void AbstractDisabledState::reenableOstrel(Object*) {
    workingState->activate(this);
}

std::optional<AttributedString> AbstractDisabledState::getMenuItemText() {
    return AttributedString("");
}

Image AbstractDisabledState::getMenuItemImage() {
    if (context().defaults->boolean(SettingKeys::bigSurCompatibilityMode)) {
        Image image = Image::miniIconForTransparency(0.2);
        image.isTemplate = true;
        return image;
    }
    return Image::miniIconForColor(MacOSXVersion::isDarkMode() ? Color::lightGrayColor()
                                                               : Color::darkGrayColor());
}
