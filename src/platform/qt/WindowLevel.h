#pragma once

// Window levels in the numbering the rest of the system speaks. Level 0 is an
// ordinary window; anything above it stays on top of ordinary windows, and the
// status level and above also cover panels and docks.
struct WindowLevel {
    static constexpr int normal = 0;
    static constexpr int floating = 3;
    static constexpr int modalPanel = 8;
    static constexpr int mainMenu = 24;
    static constexpr int status = 25;
    static constexpr int popUpMenu = 101;
    static constexpr int screenSaver = 1000;
};
