/*
 * Forwards both calls straight to the main controller and keeps no state besides the reference to
 * it.
 */
#include "app/DesktopActivityWindowControl.h"

#include "app/MainController.h"
#include "platform/core/TickPath.h"

void DesktopActivityWindowControl::showActivityWindow() {
    m_controller.showActivityWindow();
}

OSTREL_TICK_PATH void DesktopActivityWindowControl::hideActivityWindow() {
    m_controller.hideActivityWindow();
}
