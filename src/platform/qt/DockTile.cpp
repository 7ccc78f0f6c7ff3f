#include "platform/qt/DockTile.h"

#include "platform/qt/DockWindow.h"
#include "platform/qt/ImageRenderer.h"

#include <QApplication>
#include <QMenuBar>

bool DockTile::shouldUseDockMode(bool docklessSetting, bool systemTrayAvailable) {
    return !docklessSetting || !systemTrayAvailable;
}

DockTile::DockTile(bool dockMode) {
    if (dockMode) {
        m_window = std::make_unique<DockWindow>();
        m_window->menuBar()->setNativeMenuBar(false);
        m_window->resize(480, 1);
    }
}

DockTile::~DockTile() = default;

QMenuBar* DockTile::menuBar() const {
    return m_window ? m_window->menuBar() : nullptr;
}

void DockTile::show(const std::string& title) {
    if (!m_window)
        return;
    m_window->setWindowTitle(QString::fromStdString(title));
    m_window->adjustSize();
    m_window->show();
}

void DockTile::setImage(const Image& image) {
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
