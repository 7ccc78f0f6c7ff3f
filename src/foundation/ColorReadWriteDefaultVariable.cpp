/*
 * The public constructor and the factory both end in the constructor that takes a store, which
 * settles the starting colour. After that, reads are answered from memory, and a write goes
 * through setPrivateValue before listeners or store see it.
 */
#include "foundation/ColorReadWriteDefaultVariable.h"

#include "platform/core/Defaults.h"

ColorReadWriteDefaultVariable::ColorReadWriteDefaultVariable(std::string storageKey, Color initialValue)
    : ColorReadWriteDefaultVariable(std::move(storageKey), initialValue, Defaults::standard()) {}

ColorReadWriteDefaultVariable::ColorReadWriteDefaultVariable(std::string storageKey, Color initialValue,
                                                             Defaults& store)
    : m_storageKey(std::move(storageKey))
    , m_store(store)
    , m_privateValue(initialValue) {
    if (auto stored = m_store.color(m_storageKey))
        m_privateValue = *stored;
}

std::shared_ptr<ColorReadWriteDefaultVariable> ColorReadWriteDefaultVariable::create(std::string storageKey,
                                                                                     Color initialValue) {
    return std::make_shared<ColorReadWriteDefaultVariable>(std::move(storageKey), initialValue);
}

void ColorReadWriteDefaultVariable::addHotListener(Listener<Color> listener) {
    // Appended before the call, so the listener is already registered when it receives the current
    // colour.
    m_changeListeners.append(listener);
    listener(value());
}

void ColorReadWriteDefaultVariable::addColdListener(Listener<Color> listener) {
    m_changeListeners.append(std::move(listener));
}

void ColorReadWriteDefaultVariable::setValue(Color value) {
    setPrivateValue(value);
    m_changeListeners.notify(privateValue());
    // Read again instead of reusing the argument: if a listener wrote another colour during the
    // notification, that newer colour is what gets stored.
    m_store.setColor(m_storageKey, privateValue());
}
