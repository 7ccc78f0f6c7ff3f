#include "platform/qt/QtTimerScheduler.h"

#include "platform/core/TickPath.h"
#include "platform/qt/ModalGate.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>

namespace {

// A repeating timer of the main thread's event loop that runs its action from
// its own timer event. (A QTimer would emit a signal, and the connection would
// call the action through a slot object: more of Qt's code on every firing,
// and the slot object's code among the cold code, a page of its own for the
// program's tick to touch.)
//
// A default-mode timer sits behind the gate. While the gate is closed it
// stands still, so a modal dialog or menu that stays open costs no wake-ups;
// when the gate opens it fires again at the next time of its own rhythm, the
// skipped firings not made up.
class EventLoopTimer : public QObject {
public:
    EventLoopTimer(int interval, Qt::TimerType type, ModalGate* gate, std::function<void()> action)
        : QObject(QCoreApplication::instance())
        , m_interval(interval)
        , m_type(type)
        , m_gate(gate)
        , m_action(std::move(action)) {
        if (!gate || gate->isOpen())
            start(interval);
        else
            m_due = QDeadlineTimer(interval);
    }

    void gateChanged(bool open) {
        if (!open) {
            const int remaining =
                m_id ? QAbstractEventDispatcher::instance()->remainingTime(m_id) : m_interval;
            m_due = QDeadlineTimer(std::max(remaining, 0));
            stop();
            return;
        }
        qint64 next = m_due.deadline();
        const qint64 now = QDeadlineTimer::current().deadline();
        if (next < now)
            next += (now - next + m_interval - 1) / m_interval * m_interval;
        // Started for the rest of an interval; back to the full one on firing.
        m_resuming = true;
        start(int(next - now));
    }

    void stop() {
        if (m_id)
            killTimer(m_id);
        m_id = 0;
    }

protected:
    OSTREL_TICK_PATH void timerEvent(QTimerEvent* event) override {
        if (event->timerId() != m_id)
            return;
        if (m_resuming) {
            m_resuming = false;
            start(m_interval);
        }
        if (!m_gate || m_gate->isOpen())
            m_action();
    }

private:
    // Fires after `milliseconds`, then every `milliseconds`.
    void start(int milliseconds) {
        stop();
        m_id = startTimer(milliseconds, m_type);
    }

    const int m_interval;
    const Qt::TimerType m_type;
    ModalGate* const m_gate;
    const std::function<void()> m_action;
    int m_id{0};
    // When it was due when the gate closed.
    QDeadlineTimer m_due;
    bool m_resuming{false};
};

class QtTimerHandle : public TimerHandle {
public:
    QtTimerHandle(EventLoopTimer* timer, ModalGate* gate = nullptr, ObserverId listener = 0)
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
    QPointer<EventLoopTimer> m_timer;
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
    const int milliseconds = static_cast<int>(std::clamp(std::round(interval * 1000), 1.0, 2147483647.0));
    // A tolerance lets the system group wake-ups; none asks for the nearest millisecond.
    const Qt::TimerType type = tolerance > 0 ? Qt::CoarseTimer : Qt::PreciseTimer;
    if (mode == RunLoopMode::Common)
        return std::make_unique<QtTimerHandle>(
            new EventLoopTimer(milliseconds, type, nullptr, std::move(action)));

    auto* timer = new EventLoopTimer(milliseconds, type, &m_gate, std::move(action));
    QPointer<EventLoopTimer> guarded(timer);
    const ObserverId listener = m_gate.addListener([guarded](bool open) {
        if (guarded)
            guarded->gateChanged(open);
    });
    return std::make_unique<QtTimerHandle>(timer, &m_gate, listener);
}
