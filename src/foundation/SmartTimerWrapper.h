#pragma once

#include <functional>
#include <memory>

class QTimer;

// A timer on the main thread that fires also while a menu is open or a modal
// dialog runs. A running timer keeps its wrapper alive (releasing the client's
// reference does not stop it) until it is stopped or, for a one-shot timer,
// until it has fired.
class SmartTimerWrapper {
public:
    using Block = std::function<void(SmartTimerWrapper& timer)>;

    ~SmartTimerWrapper();

    // Starts a timer that fires after `interval` seconds (again and again when
    // `repeats`) and calls `block` with the wrapper.
    static std::shared_ptr<SmartTimerWrapper> wrapTimer(double interval, bool repeats, Block block);

    // Whether the timer can still fire.
    bool active() const;
    void stop();
    // Runs the work (at each firing; a client may also run it at once).
    void execute();

private:
    explicit SmartTimerWrapper(Block block);
    void fired();

    const Block m_block;
    std::unique_ptr<QTimer> m_timer;
    bool m_valid = false;
    bool m_repeats = false;
    std::shared_ptr<SmartTimerWrapper> m_keepAlive;
};
