#pragma once

#include "platform/core/TimerScheduler.h"

class ModalGate;

// Repeating timers of the main thread's event loop. A default-mode timer whose
// time comes while the modal gate is closed skips that firing (it is not
// queued): it stands still until the gate opens and then keeps its rhythm.
// Common-mode timers ignore the gate.
class QtTimerScheduler : public TimerScheduler {
public:
    static QtTimerScheduler& shared();

    explicit QtTimerScheduler(ModalGate& gate);

    std::unique_ptr<TimerHandle> scheduleRepeating(TimeInterval interval, TimeInterval tolerance,
                                                   RunLoopMode mode, std::function<void()> action) override;

private:
    ModalGate& m_gate;
};
