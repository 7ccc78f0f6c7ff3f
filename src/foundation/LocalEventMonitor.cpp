#include "foundation/LocalEventMonitor.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <memory>

namespace {

// The installed monitor: an application-wide event filter. Qt offers an event
// to the filter again at each step up the parent chain; those repeats are not
// new events and are let through untouched.
class EventMonitorFilter : public QObject {
public:
    EventMonitorFilter(EventTypeMask events, LocalEventMonitor::Callback callback)
        : m_events(events)
        , m_callback(std::move(callback)) {}

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event == m_replacement || !receiver->isWidgetType())
            return false;
        const int type = EventTypeMask::typeOf(event);
        if (type == 0 || !m_events.contains(EventTypeMask::Type(type)))
            return false;
        auto* widget = static_cast<QWidget*>(receiver);
        if (event == m_lastEvent && m_lastReceiver && m_lastReceiver != widget &&
            widget->isAncestorOf(m_lastReceiver))
            return false;
        m_lastEvent = event;
        m_lastReceiver = widget;

        QEvent* answer = m_callback(event);
        if (answer == event)
            return false;
        if (answer) {
            // The replacement goes to the receiver, past this monitor.
            std::unique_ptr<QEvent> replacement(answer);
            m_replacement = replacement.get();
            QCoreApplication::sendEvent(receiver, replacement.get());
            m_replacement = nullptr;
        }
        return true;
    }

private:
    const EventTypeMask m_events;
    const LocalEventMonitor::Callback m_callback;
    const QEvent* m_lastEvent = nullptr;
    const QEvent* m_replacement = nullptr;
    QPointer<QWidget> m_lastReceiver;
};

} // namespace

LocalEventMonitor::LocalEventMonitor(EventTypeMask events, Callback callback)
    : m_events(events)
    , m_callback(std::move(callback)) {}

LocalEventMonitor::~LocalEventMonitor() {
    stop();
}

LocalEventMonitor& LocalEventMonitor::start() {
    auto* application = QCoreApplication::instance();
    if (!application)
        return *this;
    auto* filter = new EventMonitorFilter(m_events, m_callback);
    filter->setParent(application);
    application->installEventFilter(filter);
    m_monitor = filter;
    return *this;
}

void LocalEventMonitor::stop() {
    if (!m_monitor)
        return;
    if (auto* application = QCoreApplication::instance())
        application->removeEventFilter(m_monitor);
    delete m_monitor.data();
    m_monitor = nullptr;
}
