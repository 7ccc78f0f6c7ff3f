#pragma once

#include "shortcuts/HotKeyService.h"
#include "shortcuts/KeyCombo.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

// A hot-key service that keeps its registrations in a list, refuses the
// combinations it is told to, and delivers pressed and released events to the
// installed handler.
class RecordingHotKeyService : public HotKeyService {
public:
    struct Registration {
        KeyCombo combo;
        HotKeyID id;
        Reference reference;
    };

    std::vector<Registration> registrations;
    std::set<std::pair<uint32_t, uint32_t>> refused;
    int installCount = 0;
    int32_t installStatus = kNoErr;
    Handler handler;

    int32_t registerEventHotKey(uint32_t keyCode, uint32_t modifiers, HotKeyID id,
                                std::optional<Reference>& reference) override {
        if (refused.count({keyCode, modifiers}))
            return kEventHotKeyExistsErr;
        reference = m_nextReference++;
        registrations.push_back({KeyCombo(keyCode, modifiers), id, *reference});
        return kNoErr;
    }

    int32_t unregisterEventHotKey(std::optional<Reference> reference) override {
        auto found = std::find_if(registrations.begin(), registrations.end(), [&](const Registration& r) {
            return reference && r.reference == *reference;
        });
        if (found == registrations.end())
            return kEventParameterNotFoundErr;
        registrations.erase(found);
        return kNoErr;
    }

    int32_t installEventHandler(Handler installed) override {
        ++installCount;
        if (installStatus == kNoErr)
            handler = std::move(installed);
        return installStatus;
    }

    std::vector<KeyCombo> combos() const {
        std::vector<KeyCombo> list;
        for (const Registration& r : registrations)
            list.push_back(r.combo);
        return list;
    }

    // What the handler answers for an event of `kind` on the registration of
    // `combo`; kEventParameterNotFoundErr when nothing holds it.
    int32_t deliver(const KeyCombo& combo, uint32_t kind = kEventHotKeyPressed) {
        for (const Registration& r : registrations) {
            if (r.combo == combo)
                return deliver(Event{r.id, kind});
        }
        return kEventParameterNotFoundErr;
    }

    int32_t deliver(const Event& event) { return handler ? handler(event) : kEventInternalErr; }

private:
    Reference m_nextReference = 1;
};
