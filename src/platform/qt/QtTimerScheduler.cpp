#include "platform/qt/QtTimerScheduler.h"

#include "platform/qt/ModalGate.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

class QtTimerHandle : public TimerHandle {
public:
    explicit QtTimerHandle(QTimer* timer)
        : m_timer(timer) {}
    ~QtTimerHandle() override { invalidate(); }

    void invalidate() override {
        if (!m_timer)
            return;
        m_timer->stop();
        // Deleted later: the timer may be invalidated from inside its own callback.
        m_timer->deleteLater();
        m_timer = nullptr;
    }

private:
    QPointer<QTimer> m_timer;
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
    timer->setInterval(static_cast<int>(std::clamp(std::round(interval * 1000), 1.0, 2147483647.0)));
    // A tolerance lets the system group wake-ups; none asks for the nearest millisecond.
    timer->setTimerType(tolerance > 0 ? Qt::CoarseTimer : Qt::PreciseTimer);
    ModalGate* gate = &m_gate;
    QObject::connect(timer, &QTimer::timeout, timer, [gate, mode, action = std::move(action)] {
        if (mode == RunLoopMode::Default && !gate->isOpen())
            return;
        action();
    });
    timer->start();
    return std::make_unique<QtTimerHandle>(timer);
}
