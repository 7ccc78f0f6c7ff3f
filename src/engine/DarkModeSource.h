#pragma once

// Whether the desktop shows its dark appearance right now.
class DarkModeSource {
public:
    virtual ~DarkModeSource() = default;

    virtual bool isDarkMode() = 0;
};
