/*
 * Gives the application its taskbar entry, in Dock mode a window holding only the menu bar, and
 * sets the Dock image as the window icon in either mode.
 */
#include "platform/qt/DockTile.h"

#include "platform/qt/DockWindow.h"
#include "platform/qt/ImageRenderer.h"

#include <QApplication>
#include <QMenuBar>

#include <algorithm>

bool DockTile::shouldUseDockMode(bool docklessSetting, bool systemTrayAvailable) {
    // The setting alone is not enough: dockless chosen (true) without a tray (false) still gives
    // Dock mode.
    return !docklessSetting || !systemTrayAvailable;
}

DockTile::DockTile(bool dockMode) {
    if (dockMode) {
        m_window = std::make_unique<DockWindow>();
        // A native menu bar may move into the desktop's global menu, which would leave this window
        // empty.
        m_window->menuBar()->setNativeMenuBar(false);
    }
}

// Defined here because deleting the window needs the complete DockWindow type.
DockTile::~DockTile() = default;

QMenuBar* DockTile::menuBar() const {
    return m_window ? m_window->menuBar() : nullptr;
}

void DockTile::show(const std::string& title) {
    if (!m_window)
        return;
    m_window->setWindowTitle(QString::fromStdString(title));
    // The window is the menu bar and nothing else: as high as the bar, wide
    // enough for its menus.
    const QSize bar = m_window->menuBar()->sizeHint();
    m_window->setFixedHeight(bar.height());
    m_window->resize(std::max(bar.width(), 360), bar.height());
    m_window->show();
}

void DockTile::setImage(const Image& image) {
    // m_imageSet lets the first image through even when it equals the default-made m_image.
    if (m_imageSet && image == m_image)
        return;
    m_imageSet = true;
    m_image = image;
    ++m_imageUpdates;
    const QIcon icon = ImageRenderer::shared().icon(image);
    if (icon.isNull())
        return;
    QApplication::setWindowIcon(icon);
    if (m_window)
        m_window->setWindowIcon(icon);
}
