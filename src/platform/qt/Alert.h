#pragma once

#include <string>
#include <vector>

// What an alert panel says and offers; every text is shown as written. Buttons
// are given in order; the first is the default (Return). Escape chooses the button named by
// escapeButtonIndex, or the one titled "Cancel" when none is named; with neither, Escape does nothing.
struct Alert {
    enum class Style { Warning, Informational, Critical };

    // The panel's window title; none when empty.
    std::string windowTitle;
    std::string messageText;
    std::string informativeText;
    std::vector<std::string> buttons;
    Style style = Style::Warning;
    bool showsSuppressionButton = false;
    std::string suppressionButtonTitle = "Do not show this message again";
    int escapeButtonIndex = -1;

    // The index that Escape answers with, or -1.
    int effectiveEscapeButton() const;
};
