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
