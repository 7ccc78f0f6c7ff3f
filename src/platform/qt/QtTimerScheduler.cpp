#include "platform/qt/QtTimerScheduler.h"

#include "platform/qt/ModalGate.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// A default-mode timer behind the gate. While the gate is closed its QTimer
// stands still, so a modal dialog or menu that stays open costs no wake-ups;
// when the gate opens it fires again at the next time of its own rhythm, the
// skipped firings not made up.
struct GatedTimer {
    QPointer<QTimer> timer;
    int interval{0};
    // When it was due when the gate closed.
    QDeadlineTimer due;
    // Started for the rest of an interval; goes back to the full one on firing.
    bool resuming{false};

    void gateChanged(bool open) {
        if (!timer)
            return;
        if (!open) {
            const int remaining = timer->isActive() ? timer->remainingTime() : interval;
            due = QDeadlineTimer(std::max(remaining, 0));
            timer->stop();
            return;
        }
        qint64 next = due.deadline();
        const qint64 now = QDeadlineTimer::current().deadline();
        if (next < now)
            next += (now - next + interval - 1) / interval * interval;
        resuming = true;
        timer->start(int(next - now));
    }
};

class QtTimerHandle : public TimerHandle {
public:
    QtTimerHandle(QTimer* timer, ModalGate* gate = nullptr, ObserverId listener = 0)
        : m_timer(timer)
        , m_gate(gate)
        , m_listener(listener) {}
    ~QtTimerHandle() override { invalidate(); }

    void invalidate() override {
        if (m_gate) {
            m_gate->removeListener(m_listener);
            m_gate = nullptr;
        }
        if (!m_timer)
            return;
        m_timer->stop();
        // Deleted later: the timer may be invalidated from inside its own callback.
        m_timer->deleteLater();
        m_timer = nullptr;
    }

private:
    QPointer<QTimer> m_timer;
    ModalGate* m_gate;
    ObserverId m_listener;
};

} // namespace

QtTimerScheduler& QtTimerScheduler::shared() {
    static QtTimerScheduler scheduler(ModalGate::shared());
    return scheduler;
}

QtTimerScheduler::QtTimerScheduler(ModalGate& gate)
    : m_gate(gate) {}

std::unique_ptr<TimerHandle> QtTimerScheduler::scheduleRepeating(TimeInterval interval,
                                                                 TimeInterval tolerance, RunLoopMode mode,
                                                                 std::function<void()> action) {
    auto* timer = new QTimer(QCoreApplication::instance());
    const int milliseconds = static_cast<int>(std::clamp(std::round(interval * 1000), 1.0, 2147483647.0));
    timer->setInterval(milliseconds);
    // A tolerance lets the system group wake-ups; none asks for the nearest millisecond.
    timer->setTimerType(tolerance > 0 ? Qt::CoarseTimer : Qt::PreciseTimer);
    if (mode == RunLoopMode::Common) {
        QObject::connect(timer, &QTimer::timeout, timer, std::move(action));
        timer->start();
        return std::make_unique<QtTimerHandle>(timer);
    }

    auto gated = std::make_shared<GatedTimer>();
    gated->timer = timer;
    gated->interval = milliseconds;
    ModalGate* gate = &m_gate;
    QObject::connect(timer, &QTimer::timeout, timer, [gate, gated, action = std::move(action)] {
        if (gated->resuming) {
            gated->resuming = false;
            gated->timer->setInterval(gated->interval);
        }
        if (gate->isOpen())
            action();
    });
    const ObserverId listener = m_gate.addListener([gated](bool open) { gated->gateChanged(open); });
    if (m_gate.isOpen()) {
        timer->start();
    } else {
        gated->due = QDeadlineTimer(milliseconds);
    }
    return std::make_unique<QtTimerHandle>(timer, &m_gate, listener);
}
