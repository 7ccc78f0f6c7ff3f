#pragma once

#include "engine/PersistableDefaults.h"
#include "platform/core/AttributedString.h"
#include "platform/core/Image.h"
#include "platform/core/Responder.h"
#include "platform/core/ValueDictionary.h"

#include <cstdint>
#include <optional>
#include <string>

struct EngineContext;
class StateMachine;

// The root of every state and sub-state. A state keeps its settings and
// counters in a parameter dictionary addressed by key; tick handlers copy them
// into typed mirror fields (prepareParameters), work on the fields and write
// them back (updateParameters). Keyed writes notify the observers of the key
// written and of "userDescription"; observe a key through parameters().
//
// Construction has two steps: the constructor, then init(context), which
// fills the dictionary from the class's defaultParameters().
class BaseState : public Responder, public PersistableDefaults {
public:
    // The second construction step.
    void init(EngineContext& context);

    virtual Image getApplicationIcon();
    std::string persistenceId() const override = 0;
    virtual void sleepingTicks(int32_t ticks);
    ValueDictionary currentDefaults() const override { return parameterList(); }
    void setCurrentDefaults(const ValueDictionary& stored) override { setParameterList(stored); }
    virtual void activate(Object* sender);
    void incrementParamActiveTicks() { ++paramActiveTicks; }
    virtual ValueDictionary defaultParameters() const { return {}; }
    virtual void activeTick();
    virtual void passiveTick();
    // None for a state that keeps no such count (the break state).
    virtual std::optional<int32_t> getActiveTicks() const { return paramActiveTicks; }
    virtual void prepareParameters();
    virtual void updateParameters();

    std::string getParamString(const std::string& key) const;
    // A copy of the parameters.
    ValueDictionary parameterList() const { return dic; }
    // Merges the given entries: stored values replace the current ones, keys
    // not given stay; every key is notified afterwards.
    void setParameterList(const ValueDictionary& stored);
    // The keyed write. A none value clears the entry: a string becomes "", a
    // number 0; an absent entry stays absent. A subclass that handles one key
    // itself overrides the first form.
    virtual void setValue(const DictionaryKey& key, const Value& value);
    void setValue(const std::string& key, const Value& value) { setValue(DictionaryKey(key), value); }
    Value valueForKey(const std::string& key) const { return dic.get(key); }

    // Observes every key now in the dictionary.
    void registerObserverForAllValues(const ValueDictionary::Observer& observer);

    int32_t getParamInt(const std::string& key, int32_t fallback) const;
    bool getParamBool(const std::string& key, bool fallback) const;
    double getParamDouble(const std::string& key, double fallback) const;
    // The same reads by a key resolved once, for the parameter passes of a tick.
    int32_t getParamInt(const DictionaryKey& key, int32_t fallback) const;
    bool getParamBool(const DictionaryKey& key, bool fallback) const;
    double getParamDouble(const DictionaryKey& key, double fallback) const;
    std::string getParamString(const DictionaryKey& key) const;

    // None for no text.
    virtual std::optional<AttributedString> getMenuItemText();
    virtual Image getMenuItemImage();
    // Whether the three getters of the status item's appearance (the text,
    // the image, the application icon) may now give other answers than when
    // this was last asked; asking remembers what they depend on for the next
    // time. Asked before the getters on each redraw, so a redraw can be left
    // out when nothing it would show has changed. A state that cannot tell
    // answers true.
    virtual bool mayAppearDifferently() { return true; }
    virtual bool isDisabled() const { return false; }

    // The dictionary itself, for observers of parameter keys.
    ValueDictionary& parameters() { return dic; }

    // Connections made by the engine builder.
    StateMachine* stateMachine{nullptr};
    BaseState* superState{nullptr};

protected:
    EngineContext& context() const { return *m_context; }
    // A keyed write of the key only, with its notifications.
    void writeKeyed(const DictionaryKey& key, const Value& value);

    int32_t paramActiveTicks{0};
    ValueDictionary dic;

private:
    EngineContext* m_context{nullptr};
};
