#pragma once

// The answer of an alert: which button (0 = the first) and the state of the
// suppression check box. firstButtonReturn + index gives the framework's
// numbering (1000 for the first button).
struct AlertResponse {
    static constexpr int firstButtonReturn = 1000;

    int buttonIndex = 0;
    bool suppressionChecked = false;

    int modalResponse() const { return firstButtonReturn + buttonIndex; }
    bool operator==(const AlertResponse&) const = default;
};
