#pragma once

#include "platform/core/Image.h"

#include <memory>
#include <string>

class DockWindow;
class QMenuBar;

// The application's taskbar presence. In Dock mode a main window with the main
// menu bar is the taskbar entry and its window icon is the Dock image; dockless,
// there is no main window and the image is only the application's window icon.
class DockTile {
public:
    // Dock mode unless the user chose dockless; without a system tray dockless
    // would leave nothing to click, so the Dock mode is used then as well.
    static bool shouldUseDockMode(bool docklessSetting, bool systemTrayAvailable);

    explicit DockTile(bool dockMode);
    ~DockTile();

    bool isDockMode() const { return m_window != nullptr; }
    DockWindow* mainWindow() const { return m_window.get(); }
    // The main menu bar in Dock mode; null when dockless.
    QMenuBar* menuBar() const;

    // Shows the main window (Dock mode only).
    void show(const std::string& title);

    Image image() const { return m_image; }
    // Sets the Dock image; nothing happens when it is the one shown already.
    void setImage(const Image& image);
    int imageUpdateCount() const { return m_imageUpdates; }

private:
    std::unique_ptr<DockWindow> m_window;
    Image m_image;
    bool m_imageSet = false;
    int m_imageUpdates = 0;
};
