#pragma once

#include <QObject>
#include <QTimer>

#include <memory>
#include <string>

class Defaults;
class ReadinessWaiter;

// Watches the settings file (and its folder, since saving replaces the file by
// a rename) and reloads the settings when another program changes them. Also
// routes the coalesced saves of the settings through the main queue.
//
// The changes come from inotify, waited for off the main loop: another
// program edits the settings a few times a year, and the main loop's four
// wake-ups a second need not look at the descriptor each time.
class DefaultsFileWatcher : public QObject {
    Q_OBJECT
public:
    explicit DefaultsFileWatcher(Defaults& defaults, QObject* parent = nullptr);
    ~DefaultsFileWatcher() override;

private:
    void readChanges();
    void rewatch();

    Defaults& m_defaults;
    std::string m_folder;
    std::string m_fileName;
    int m_inotify{-1};
    int m_folderWatch{-1};
    // Follows the file itself, also through a symbolic link to elsewhere.
    int m_fileWatch{-1};
    std::unique_ptr<ReadinessWaiter> m_waiter;
    // Bursts of change events (write, rename, folder change) give one reload.
    QTimer m_reloadTimer;
};
