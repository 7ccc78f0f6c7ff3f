#pragma once

#include <QMainWindow>

// The main window of the Dock mode: it carries the main menu bar and is the
// application's taskbar entry. Closing it minimises it, so the entry stays.
class DockWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit DockWindow(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
};
