#include "foundation/LocalEventMonitor.h"

#include "platform/core/TickPath.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace {

class EventMonitorFilter;

// The running monitors; touched on the main thread only (widgets live there).
std::vector<EventMonitorFilter*>& runningFilters() {
    static std::vector<EventMonitorFilter*> filters;
    return filters;
}
std::atomic<int> g_runningFilterCount{0};

// The installed monitor: an application-wide event filter that hands each
// matching event to the callback once, at its first delivery.
//
// Qt offers an event to the filter again at each step up the parent chain
// (the same event for keys, a copy for mouse events), and reuses the memory of
// one event for the next, so neither the address nor the content tells a new
// event from a passed-on one. What does: the first delivery of an event from
// the window system (or the test library) is marked spontaneous, a mark Qt
// clears before passing it on; and every event sent by the program starts a
// dispatch of its own, announced before its first delivery to the widget it
// is sent to. Deliveries neither spontaneous nor announced are passed-on ones.
class EventMonitorFilter : public QObject {
public:
    EventMonitorFilter(EventTypeMask events, LocalEventMonitor::Callback callback)
        : m_events(events)
        , m_callback(std::move(callback)) {
        runningFilters().push_back(this);
        ++g_runningFilterCount;
    }
    ~EventMonitorFilter() override {
        std::erase(runningFilters(), this);
        --g_runningFilterCount;
    }

    // A dispatch of `event` to `receiver` begins.
    void announce(QObject* receiver, QEvent* event) {
        if (event == m_replacement || !watches(event))
            return;
        if (m_announced.size() == kRememberedAnnouncements)
            m_announced.erase(m_announced.begin());
        m_announced.push_back({receiver, event});
    }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event == m_replacement || !receiver->isWidgetType() || !watches(event))
            return false;
        const bool announced = takeAnnouncement(receiver, event);
        if (!announced && !event->spontaneous())
            return false;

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
    struct Announcement {
        QObject* receiver;
        QEvent* event;
    };
    // Dispatches begun and not yet delivered: the ones nested in a delivery,
    // and those another filter swallowed before this one saw them.
    static constexpr size_t kRememberedAnnouncements = 16;

    bool watches(const QEvent* event) const {
        const int type = EventTypeMask::typeOf(event);
        return type != 0 && m_events.contains(EventTypeMask::Type(type));
    }

    bool takeAnnouncement(QObject* receiver, QEvent* event) {
        auto found =
            std::find_if(m_announced.rbegin(), m_announced.rend(), [&](const Announcement& announcement) {
                return announcement.receiver == receiver && announcement.event == event;
            });
        if (found == m_announced.rend())
            return false;
        m_announced.erase(std::next(found).base());
        return true;
    }

    const EventTypeMask m_events;
    const LocalEventMonitor::Callback m_callback;
    const QEvent* m_replacement = nullptr;
    std::vector<Announcement> m_announced;
};

// Called by Qt as every dispatch of an event begins, on the thread that sends it.
OSTREL_TICK_PATH bool announceDispatch(void** data) {
    if (g_runningFilterCount.load(std::memory_order_relaxed) == 0)
        return false;
    auto* receiver = static_cast<QObject*>(data[0]);
    if (!receiver || !receiver->isWidgetType())
        return false;
    auto* event = static_cast<QEvent*>(data[1]);
    for (EventMonitorFilter* filter : runningFilters())
        filter->announce(receiver, event);
    // Qt goes on with the dispatch as usual.
    return false;
}

// Registered while the program starts, before any other thread can dispatch
// events, and kept: Qt's list of these callbacks is not guarded against change
// while other threads read it.
[[maybe_unused]] const bool g_announcing =
    QInternal::registerCallback(QInternal::EventNotifyCallback, announceDispatch);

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
