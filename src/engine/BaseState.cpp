/*
 * Implements the parameter dictionary that the states share, with empty tick handlers and a
 * default menu appearance for subclasses to override. A tick copies entries into fields, changes
 * the fields and writes them back, so prepareParameters has to run before updateParameters, or
 * stale fields overwrite the entries. Keyed writes go through writeKeyed, which stores and then
 * notifies, while updateParameters here stores activeTicks without calling notify.
 */
#include "engine/BaseState.h"

#include "platform/core/Color.h"
#include "platform/core/TickPath.h"

namespace {

const DictionaryKey kActiveTicks("activeTicks");
const DictionaryKey kUserDescription("userDescription");

} // namespace

void BaseState::init(EngineContext& context) {
    m_context = &context;
    // defaultParameters is virtual, so this cannot move into the constructor, where a subclass's
    // version is not yet reached.
    dic = defaultParameters();
    // Clears superState, so that connection has to be made after init.
    superState = nullptr;
    paramActiveTicks = 0;
}

Image BaseState::getApplicationIcon() {
    return Image::named("Icon");
}

void BaseState::sleepingTicks(int32_t) {}

void BaseState::activate(Object*) {}

void BaseState::activeTick() {}

void BaseState::passiveTick() {}

OSTREL_TICK_PATH void BaseState::prepareParameters() {
    paramActiveTicks = getParamInt(kActiveTicks, 0);
}

OSTREL_TICK_PATH void BaseState::updateParameters() {
    dic.set(kActiveTicks, paramActiveTicks);
}

std::string BaseState::getParamString(const std::string& key) const {
    if (!dic.contains(key))
        return "";
    return dic.get(key).stringValue();
}

void BaseState::setParameterList(const ValueDictionary& stored) {
    // All entries are stored before the first notify call, so an observer that reads other keys
    // finds the merged set.
    for (const auto& [key, value] : stored)
        dic.set(key, value);
    for (const auto& key : dic.keys())
        dic.notify(key);
}

OSTREL_TICK_PATH void BaseState::setValue(const DictionaryKey& key, const Value& value) {
    writeKeyed(key, value);
}

OSTREL_TICK_PATH void BaseState::writeKeyed(const DictionaryKey& key, const Value& value) {
    if (!value.isNone()) {
        dic.set(key, value);
    } else if (const Value* current = dic.find(key)) {
        // Entries of another kind keep their value; the notifications below are sent all the same.
        if (current->kind() == Value::Kind::String)
            dic.set(key, Value(""));
        else if (current->isNumber())
            dic.set(key, Value(int32_t(0)));
    }
    dic.notify(key);
    dic.notify(kUserDescription);
}

void BaseState::registerObserverForAllValues(const ValueDictionary::Observer& observer) {
    for (const auto& key : dic.keys())
        dic.observe(key, observer);
}

int32_t BaseState::getParamInt(const std::string& key, int32_t fallback) const {
    return dic.contains(key) ? dic.get(key).intValue() : fallback;
}

bool BaseState::getParamBool(const std::string& key, bool fallback) const {
    return dic.contains(key) ? dic.get(key).boolValue() : fallback;
}

double BaseState::getParamDouble(const std::string& key, double fallback) const {
    return dic.contains(key) ? dic.get(key).doubleValue() : fallback;
}

OSTREL_TICK_PATH int32_t BaseState::getParamInt(const DictionaryKey& key, int32_t fallback) const {
    // One find serves both the presence test and the read; the fallback applies only when the key
    // is absent.
    const Value* value = dic.find(key);
    return value ? value->intValue() : fallback;
}

OSTREL_TICK_PATH bool BaseState::getParamBool(const DictionaryKey& key, bool fallback) const {
    const Value* value = dic.find(key);
    return value ? value->boolValue() : fallback;
}

OSTREL_TICK_PATH double BaseState::getParamDouble(const DictionaryKey& key, double fallback) const {
    const Value* value = dic.find(key);
    return value ? value->doubleValue() : fallback;
}

std::string BaseState::getParamString(const DictionaryKey& key) const {
    const Value* value = dic.find(key);
    return value ? value->stringValue() : "";
}

std::optional<AttributedString> BaseState::getMenuItemText() {
    AttributedString text("Ostrel 5");
    // Only the first three characters, "Ost", turn red.
    text.setColor(0, 3, Color::systemRed());
    return text;
}

Image BaseState::getMenuItemImage() {
    return Image::miniIconForTransparency(1.0);
}
