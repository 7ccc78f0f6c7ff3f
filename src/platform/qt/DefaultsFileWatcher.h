#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

class Defaults;

// Watches the settings file (and its folder, since saving replaces the file by
// a rename) and reloads the settings when another program changes them. Also
// routes the coalesced saves of the settings through the main queue.
class DefaultsFileWatcher : public QObject {
    Q_OBJECT
public:
    explicit DefaultsFileWatcher(Defaults& defaults, QObject* parent = nullptr);
    ~DefaultsFileWatcher() override;

private:
    void changed();
    void rewatch();

    Defaults& m_defaults;
    QFileSystemWatcher m_watcher;
    // Bursts of change events (write, rename, folder change) give one reload.
    QTimer m_reloadTimer;
};
