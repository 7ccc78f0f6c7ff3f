/*
 * Refuses the close event and minimises instead, so closing never hides the window.
 */
#include "platform/qt/DockWindow.h"

#include <QCloseEvent>

DockWindow::DockWindow(QWidget* parent)
    : QMainWindow(parent) {
    setAttribute(Qt::WA_QuitOnClose, false);
}

void DockWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    showMinimized();
}
