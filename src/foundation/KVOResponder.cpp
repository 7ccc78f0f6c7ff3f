#include "foundation/KVOResponder.h"

#include "platform/core/Defaults.h"

KVOResponder::KVOResponder(std::string keyPath, Defaults& object, bool hot, ReactingFunc reactingFunc)
    : m_endOfLifeBag(std::make_unique<EndOfLifeBag>()) {
    m_keyPath = std::move(keyPath);
    m_observedObject = &object;
    m_reactingFunc = std::move(reactingFunc);

    m_observerId = object.observe(*m_keyPath, [this] { observeValue(*m_keyPath, m_observedObject); });

    // The ending step: the bag lives inside the responder, so the responder is
    // alive whenever the step runs.
    m_endOfLifeBag->add([this] {
        if (m_observerId && m_observedObject)
            m_observedObject->removeObserver(*m_observerId);
        m_observerId.reset();
    });

    if (hot)
        m_reactingFunc(m_observedObject, *m_keyPath);
}

KVOResponder::~KVOResponder() {
    // Runs the ending step while the fields are still there.
    m_endOfLifeBag.reset();
    if (m_observerId && m_observedObject)
        m_observedObject->removeObserver(*m_observerId);
}

void KVOResponder::setEndOfLifeBag(std::unique_ptr<EndOfLifeBag> bag) {
    if (!bag)
        bag = std::make_unique<EndOfLifeBag>();
    auto old = std::move(m_endOfLifeBag);
    m_endOfLifeBag = std::move(bag);
    old.reset();
}

void KVOResponder::observeValue(const std::string& keyPath, Defaults* object) {
    if (m_keyPath && object && m_reactingFunc)
        m_reactingFunc(object, keyPath);
}
