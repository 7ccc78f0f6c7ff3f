#pragma once

#include <vector>

class BlackOutWindow;
class Window;

// Darkens every screen with black windows that fade in and then back out.
// The windows of a black-out stay (at opacity 0) until the next black-out.
class DimmingManager {
public:
    static DimmingManager& sharedManager();

    // Fades black windows over every screen to `alpha` in `seconds`, then back
    // to 0 over 2 s. The top 20 points of the main screen stay uncovered.
    void startBlackOutWithDuration(int seconds, float alpha);
    void animationDidStop();
    void blackOutOtherWindows();

    const std::vector<BlackOutWindow*>& windows() const { return m_windowArray; }

private:
    void reverseBlackOut();

    std::vector<BlackOutWindow*> m_windowArray;
    Window* m_otherWindowsCover = nullptr;
};
