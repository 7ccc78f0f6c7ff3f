/*
 * Runs a block from a QTimer, with a wrapper that owns itself while running. `wrapTimer` stores a
 * shared pointer to the wrapper inside it, each timeout goes through `fired` to the block, and
 * `stop` breaks that cycle.
 */
#include "foundation/SmartTimerWrapper.h"

#include <QTimer>

#include <cmath>

SmartTimerWrapper::SmartTimerWrapper(Block block)
    : m_block(std::move(block)) {}

SmartTimerWrapper::~SmartTimerWrapper() = default;

std::shared_ptr<SmartTimerWrapper> SmartTimerWrapper::wrapTimer(double interval, bool repeats, Block block) {
    std::shared_ptr<SmartTimerWrapper> wrapper(new SmartTimerWrapper(std::move(block)));
    wrapper->m_timer = std::make_unique<QTimer>();
    wrapper->m_timer->setTimerType(Qt::PreciseTimer);
    wrapper->m_timer->setSingleShot(!repeats);
    // Seconds become whole milliseconds, so 0.25 gives 250; a negative interval counts as 0.
    wrapper->m_timer->setInterval(int(std::lround(std::max(0.0, interval) * 1000.0)));
    QObject::connect(wrapper->m_timer.get(), &QTimer::timeout, [raw = wrapper.get()] { raw->fired(); });
    wrapper->m_repeats = repeats;
    wrapper->m_valid = true;
    wrapper->m_keepAlive = wrapper;
    wrapper->m_timer->start();
    return wrapper;
}

bool SmartTimerWrapper::active() const {
    return m_timer && m_valid;
}

void SmartTimerWrapper::stop() {
    m_valid = false;
    if (m_timer)
        m_timer->stop();
    // The run loop lets go of the timer; the wrapper lives on with its holders.
    auto self = std::move(m_keepAlive);
}

void SmartTimerWrapper::execute() {
    if (m_block)
        m_block(*this);
}

void SmartTimerWrapper::fired() {
    // Holds the wrapper through the block, which may call `stop` and so drop `m_keepAlive`,
    // possibly the last reference; `m_repeats` is still read afterwards.
    auto self = m_keepAlive;
    if (!m_valid)
        return;
    execute();
    if (!m_repeats)
        stop();
}
