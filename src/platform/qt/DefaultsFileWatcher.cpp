#include "platform/qt/DefaultsFileWatcher.h"

#include "platform/core/Defaults.h"
#include "platform/qt/MainQueue.h"

#include <QDir>
#include <QFileInfo>

DefaultsFileWatcher::DefaultsFileWatcher(Defaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults) {
    m_defaults.saveScheduler = [](std::function<void()> save) { MainQueue::async(std::move(save)); };
    QFileInfo file(QString::fromStdString(m_defaults.path()));
    QDir().mkpath(file.absolutePath());
    m_reloadTimer.setSingleShot(true);
    m_reloadTimer.setInterval(50);
    connect(&m_reloadTimer, &QTimer::timeout, this, [this] { m_defaults.reload(); });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &DefaultsFileWatcher::changed);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &DefaultsFileWatcher::changed);
    rewatch();
}

DefaultsFileWatcher::~DefaultsFileWatcher() {
    m_defaults.saveScheduler = nullptr;
}

void DefaultsFileWatcher::changed() {
    rewatch();
    m_reloadTimer.start();
}

void DefaultsFileWatcher::rewatch() {
    QFileInfo file(QString::fromStdString(m_defaults.path()));
    if (!m_watcher.directories().contains(file.absolutePath()) && file.absoluteDir().exists())
        m_watcher.addPath(file.absolutePath());
    // A rename over the file drops it from the watch list: add the new one again.
    if (!m_watcher.files().contains(file.absoluteFilePath()) && file.exists())
        m_watcher.addPath(file.absoluteFilePath());
}
