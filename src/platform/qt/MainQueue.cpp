/*
 * Hands work to the application object's thread through Qt's event loop: queued for async(),
 * blocking for sync(), by a single-shot timer for after(). Each needs the QCoreApplication to
 * exist.
 */
#include "platform/qt/MainQueue.h"

#include "platform/core/Log.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>

void MainQueue::async(std::function<void()> work) {
    QCoreApplication* application = QCoreApplication::instance();
    OSTREL_ASSERT(application, "the main queue needs the application object");
    QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
}

void MainQueue::sync(const std::function<void()>& work) {
    QCoreApplication* application = QCoreApplication::instance();
    OSTREL_ASSERT(application, "the main queue needs the application object");
    // A blocking queued call to the caller's own thread would deadlock, so the work runs directly.
    if (QThread::currentThread() == application->thread()) {
        work();
        return;
    }
    // Capturing by reference is enough because the caller is blocked until the work has run.
    QMetaObject::invokeMethod(
        application, [&work] { work(); }, Qt::BlockingQueuedConnection);
}

WorkItem MainQueue::after(double seconds, std::function<void()> work) {
    WorkItem item(std::move(work));
    after(seconds, item);
    return item;
}

void MainQueue::after(double seconds, const WorkItem& item) {
    QCoreApplication* application = QCoreApplication::instance();
    OSTREL_ASSERT(application, "the main queue needs the application object");
    // Clamped to the range of int: 0.25 gives 250 ms, while a negative, infinite or NaN delay
    // gives 0.
    double milliseconds =
        std::isfinite(seconds) ? std::clamp(std::round(seconds * 1000), 0.0, 2147483647.0) : 0.0;
    QTimer::singleShot(static_cast<int>(milliseconds), Qt::PreciseTimer, application,
                       [item] { item.perform(); });
}
