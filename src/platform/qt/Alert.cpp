/*
 * Resolves the Escape button: an index in range wins, then the first button titled exactly
 * "Cancel".
 */
#include "platform/qt/Alert.h"

int Alert::effectiveEscapeButton() const {
    if (escapeButtonIndex >= 0 && escapeButtonIndex < int(buttons.size()))
        return escapeButtonIndex;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] == "Cancel")
            return int(i);
    return -1;
}
