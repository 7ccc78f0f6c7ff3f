/*
 * Turns inotify events on the settings file and its folder into a delayed reload of the settings.
 * The waiter is given the main queue and readChanges as its callback; readChanges drains the
 * events, renews lost watches through rewatch and starts the timer that reloads. The constructor
 * also puts the saves of the settings on the main queue, and the destructor takes that hook away
 * again, so the settings must outlive the watcher.
 */
#include "platform/qt/DefaultsFileWatcher.h"

#include "platform/core/Defaults.h"
#include "platform/core/ReadinessWaiter.h"
#include "platform/qt/MainQueue.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

constexpr uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY |
                                   IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
constexpr uint32_t kFileEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
// A watch that no longer stands for its path: gone, moved away, or dropped.
constexpr uint32_t kWatchEnds = IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT;

} // namespace

DefaultsFileWatcher::DefaultsFileWatcher(Defaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults) {
    m_defaults.saveScheduler = [](std::function<void()> save) { MainQueue::async(std::move(save)); };
    QFileInfo file(QString::fromStdString(m_defaults.path()));
    // The folder has to exist before rewatch, as inotify cannot watch a missing path.
    QDir().mkpath(file.absolutePath());
    m_folder = file.absolutePath().toStdString();
    m_fileName = file.fileName().toStdString();
    m_reloadTimer.setSingleShot(true);
    m_reloadTimer.setInterval(50);
    connect(&m_reloadTimer, &QTimer::timeout, this, [this] { m_defaults.reload(); });
    m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Without inotify there is no reload on outside changes, but saves still go through the main
    // queue.
    if (m_inotify < 0)
        return;
    rewatch();
    m_waiter = std::make_unique<ReadinessWaiter>(m_inotify, MainQueue::async, [this] { readChanges(); });
}

DefaultsFileWatcher::~DefaultsFileWatcher() {
    // The waiter uses the descriptor, so it goes before the descriptor is closed.
    m_waiter.reset();
    if (m_inotify >= 0)
        ::close(m_inotify);
    m_defaults.saveScheduler = nullptr;
}

void DefaultsFileWatcher::readChanges() {
    bool changed = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = ::read(m_inotify, buffer, sizeof buffer);
        // The descriptor is non-blocking: once the queue is empty, read fails instead of waiting,
        // which ends the loop.
        if (length <= 0)
            break;
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            // Events vary in size: the 16-byte header is followed by a padded name of len bytes,
            // so a len of 16 puts the next event 32 bytes on.
            offset += ssize_t(sizeof(inotify_event) + event->len);
            // Tested first because an overflow event carries the watch number -1, which would
            // match an unset m_fileWatch. Events were lost, so a change is assumed.
            if (event->mask & IN_Q_OVERFLOW) {
                changed = true;
                continue;
            }
            const bool ends = event->mask & kWatchEnds;
            if (event->wd == m_fileWatch) {
                changed = true;
                if (ends) {
                    // After a move the watch would still follow the old file. Setting -1 makes
                    // rewatch look the path up again.
                    inotify_rm_watch(m_inotify, m_fileWatch);
                    m_fileWatch = -1;
                }
            } else if (event->wd == m_folderWatch) {
                // Other files of the folder are not ours to reload for.
                if (event->len > 0 && std::strcmp(event->name, m_fileName.c_str()) == 0)
                    changed = true;
                if (ends) {
                    changed = true;
                    inotify_rm_watch(m_inotify, m_folderWatch);
                    m_folderWatch = -1;
                }
            }
        }
    }
    if (!changed)
        return;
    rewatch();
    // Starting a running timer begins its wait anew: events handled at 0, 20 and 40 ms give one
    // reload at about 90 ms.
    m_reloadTimer.start();
}

// A failed add leaves -1, so the next change tries again. While the file is missing, the folder
// watch reports its creation.
void DefaultsFileWatcher::rewatch() {
    if (m_folderWatch < 0)
        m_folderWatch = inotify_add_watch(m_inotify, m_folder.c_str(), kFolderEvents);
    // A rename over the file leaves the watch on the old one: watch the new one.
    if (m_fileWatch < 0) {
        const std::string file = m_folder + "/" + m_fileName;
        m_fileWatch = inotify_add_watch(m_inotify, file.c_str(), kFileEvents);
    }
}
