#include "platform/qt/ModalGate.h"

#include <QMenu>
#include <QTimer>
#include <memory>

namespace {

constexpr int kNativeMenuGrace = 1000; // milliseconds

} // namespace

ModalGate& ModalGate::shared() {
    static ModalGate gate;
    return gate;
}

void ModalGate::enter() {
    if (m_depth++ == 0)
        tell(false);
}

void ModalGate::leave() {
    if (m_depth == 0)
        return;
    if (--m_depth > 0)
        return;
    tell(true);
    if (m_waiting.empty())
        return;
    std::vector<std::function<void()>> waiting;
    waiting.swap(m_waiting);
    for (auto& work : waiting)
        QTimer::singleShot(0, [this, work = std::move(work)]() mutable { whenOpen(std::move(work)); });
}

ObserverId ModalGate::addListener(Listener listener) {
    return m_listeners.add(std::move(listener));
}

void ModalGate::removeListener(ObserverId id) {
    m_listeners.remove(id);
}

void ModalGate::tell(bool open) {
    m_listeners.notify(open);
}

void ModalGate::whenOpen(std::function<void()> work) {
    if (!work)
        return;
    if (isOpen())
        work();
    else
        m_waiting.push_back(std::move(work));
}

void ModalGate::watch(QMenu* menu) {
    // Tracks whether this menu holds the gate, so a hide without a show (or a
    // menu destroyed while shown) never unbalances it.
    auto shown = std::make_shared<bool>(false);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this, shown, menu] {
        if (*shown)
            return;
        *shown = true;
        enter();
        // A menu drawn by another process (a tray's D-Bus menu) is never a
        // visible widget here and may never report its closing; such a menu
        // gives the gate back rather than stopping the heartbeat for good.
        QTimer::singleShot(kNativeMenuGrace, menu, [this, shown, menu] {
            if (*shown && !menu->isVisible()) {
                *shown = false;
                leave();
            }
        });
    });
    QObject::connect(menu, &QMenu::aboutToHide, menu, [this, shown] {
        if (!*shown)
            return;
        *shown = false;
        leave();
    });
    QObject::connect(menu, &QObject::destroyed, [this, shown] {
        if (*shown)
            leave();
        *shown = false;
    });
}
