#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Defaults;

// The common base of the stretch and tip collections: knows which entries the
// user has excluded, chooses the next entry at random without repeating the
// recent choices, and keeps a history so the user can step back and forward.
class WebPageCollectionManager : public Object {
public:
    explicit WebPageCollectionManager(Defaults* defaults = nullptr);
    ~WebPageCollectionManager() override = default;

    // The user-defaults key of the dictionary of excluded entry names.
    virtual std::string getDefaultsKey() const;

    bool isIndexActive(int32_t entry);
    void setIndexActive(int32_t entry, bool active);
    // The number of active entries. When none is active, the first ten entries
    // are made active again and this call answers 0.
    int32_t activeCount();

    // The entry to show next or previously; none when the collection is empty
    // (or, for previousIndex, before the first choice).
    std::optional<int32_t> nextIndex();
    std::optional<int32_t> previousIndex();

    // The address of the next or previous item. The base has none to give.
    virtual std::optional<std::string> nextItem();
    virtual std::optional<std::string> previousItem();

    int32_t count() const { return static_cast<int32_t>(index.size()); }
    const std::vector<std::string>& entries() const { return index; }
    const std::vector<int32_t>& history() const { return indexHistory; }
    int32_t currentHistoryPosition() const { return currentIndexInHistory; }

    // The random draw; the C library's generator, seeded at launch.
    std::function<int()> random = [] { return std::rand(); };

protected:
    Defaults& defaults() const;
    int32_t drawCandidate();

    std::vector<std::string> index;
    std::vector<int32_t> indexHistory;
    int32_t currentIndexInHistory = -1;

private:
    Defaults* m_defaults = nullptr;
};
