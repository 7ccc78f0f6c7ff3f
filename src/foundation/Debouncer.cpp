#include "foundation/Debouncer.h"

#include "platform/qt/MainQueue.h"

void Debouncer::run(std::function<void()> action) {
    // Cancelling an item that already ran changes nothing.
    m_workItem.cancel();
    m_workItem = MainQueue::after(m_delay, std::move(action));
}
