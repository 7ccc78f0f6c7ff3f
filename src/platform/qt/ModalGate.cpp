#include "platform/qt/ModalGate.h"

#include <QMenu>
#include <memory>

ModalGate& ModalGate::shared() {
    static ModalGate gate;
    return gate;
}

void ModalGate::watch(QMenu* menu) {
    // Tracks whether this menu holds the gate, so a hide without a show (or a
    // menu destroyed while shown) never unbalances it.
    auto shown = std::make_shared<bool>(false);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this, shown] {
        if (*shown)
            return;
        *shown = true;
        enter();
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
