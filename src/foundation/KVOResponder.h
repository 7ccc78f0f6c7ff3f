#pragma once

#include "foundation/EndOfLifeBag.h"

#include "platform/core/Object.h"
#include "platform/core/ObserverId.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class Defaults;

// Watches one key of a settings store and calls a closure with the store and
// the key on every change (new values only: nothing at registration unless
// `hot`). The step that ends the observation sits in the responder's end-of-life
// bag: the observation lasts until that bag is released, by replacing it or by
// destroying the responder.
class KVOResponder : public Object {
public:
    using ReactingFunc = std::function<void(Defaults* object, const std::string& keyPath)>;

    KVOResponder(std::string keyPath, Defaults& object, bool hot, ReactingFunc reactingFunc);
    KVOResponder(std::string keyPath, Defaults& object, ReactingFunc reactingFunc)
        : KVOResponder(std::move(keyPath), object, false, std::move(reactingFunc)) {}
    ~KVOResponder() override;

    KVOResponder(const KVOResponder&) = delete;
    KVOResponder& operator=(const KVOResponder&) = delete;

    const std::optional<std::string>& keyPath() const { return m_keyPath; }
    Defaults* observedObject() const { return m_observedObject; }
    const ReactingFunc& reactingFunc() const { return m_reactingFunc; }

    EndOfLifeBag& endOfLifeBag() const { return *m_endOfLifeBag; }
    // Releases the old bag (which runs its steps) and keeps the new one.
    void setEndOfLifeBag(std::unique_ptr<EndOfLifeBag> bag);

    // Whether the responder is still registered with its object.
    bool isObserving() const { return m_observerId.has_value(); }

protected:
    // The store's change report.
    virtual void observeValue(const std::string& keyPath, Defaults* object);

private:
    std::optional<std::string> m_keyPath;
    Defaults* m_observedObject = nullptr;
    std::unique_ptr<EndOfLifeBag> m_endOfLifeBag;
    ReactingFunc m_reactingFunc;
    std::optional<ObserverId> m_observerId;
};
