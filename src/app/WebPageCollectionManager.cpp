/*
 * Picks entries at random and keeps the picks in a history that the user can walk both ways.
 * Exclusions live in the settings as a dictionary keyed by entry name, so they do not depend on
 * the order of `index`. nextIndex() first replays history ahead of the current position and draws
 * only at its end. Each draw must be active and absent from a window of earlier picks.
 */
#include "app/WebPageCollectionManager.h"

#include "platform/core/Defaults.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"

#include <algorithm>

WebPageCollectionManager::WebPageCollectionManager(Defaults* defaults)
    : m_defaults(defaults) {}

Defaults& WebPageCollectionManager::defaults() const {
    return m_defaults ? *m_defaults : Defaults::standard();
}

std::string WebPageCollectionManager::getDefaultsKey() const {
    return "webPageCollectionDisabledKeysDictionaryKey";
}

bool WebPageCollectionManager::isIndexActive(int32_t entry) {
    if (entry < 0 || entry >= count())
        return false;
    Defaults& store = defaults();
    store.synchronize();
    PropertyList excluded = store.object(getDefaultsKey());
    // No dictionary stored means nothing is excluded.
    if (excluded.kind() != PropertyList::Kind::Dictionary)
        return true;
    // Only the presence of the name counts, not the value stored under it.
    return !excluded.dictionaryValue().contains(index[static_cast<size_t>(entry)]);
}

void WebPageCollectionManager::setIndexActive(int32_t entry, bool active) {
    if (entry < 0 || entry >= count())
        return;
    Defaults& store = defaults();
    store.synchronize();
    // The whole dictionary is read, changed and written back, so the names of other entries in it
    // are kept.
    PropertyList stored = store.object(getDefaultsKey());
    std::map<std::string, PropertyList> excluded;
    if (stored.kind() == PropertyList::Kind::Dictionary)
        excluded = stored.dictionaryValue();
    const std::string& name = index[static_cast<size_t>(entry)];
    if (active)
        excluded.erase(name);
    else
        excluded[name] = PropertyList(true);
    store.setObject(getDefaultsKey(), PropertyList(excluded));
    store.synchronize();
}

int32_t WebPageCollectionManager::activeCount() {
    int32_t active = 0;
    for (int32_t entry = 0; entry < count(); ++entry) {
        if (isIndexActive(entry))
            ++active;
    }
    if (active == 0) {
        // With fewer than ten entries all come back. `active` is not recounted, so the caller sees
        // 0 once and a second call gives the new number.
        int32_t reactivated = std::min<int32_t>(10, count());
        for (int32_t entry = 0; entry < reactivated; ++entry)
            setIndexActive(entry, true);
    }
    return active;
}

int32_t WebPageCollectionManager::drawCandidate() {
    // Scaled in single precision by 2^-31, as the collections always drew.
    float fraction = static_cast<float>(random()) * 4.656613e-10f;
    // With 40 entries, a draw of 1073741824 gives the fraction 0.5 and entry 20. The largest
    // 31-bit value rounds up to 1.0 in single precision and would give 40, so the clamp brings it
    // to 39. The collection must not be empty.
    auto candidate = static_cast<int32_t>(static_cast<float>(count()) * fraction);
    return std::clamp<int32_t>(candidate, 0, count() - 1);
}

std::optional<int32_t> WebPageCollectionManager::nextIndex() {
    if (index.empty())
        return std::nullopt;
    int32_t position = currentIndexInHistory + 1;
    // After stepping back, going forward repeats the recorded choices, even ones excluded since.
    if (position < static_cast<int32_t>(indexHistory.size())) {
        currentIndexInHistory = position;
        return indexHistory[static_cast<size_t>(position)];
    }

    // Excluding every entry brings the first ten back before any draw, so the
    // draw below always has an active entry to land on.
    int32_t active = activeCount();
    // The first call may have just reactivated entries while answering 0; this one counts them.
    if (active == 0)
        active = activeCount();
    if (active == 0)
        return std::nullopt;

    int32_t windowStart = std::max(position - 7, 0);
    // The window holds at most active - 1 picks, so at least one active entry is always left and
    // the loop can end. With a single active entry the window is empty and that entry may repeat.
    int32_t windowLength = active > 7 ? 7 : active - 1;
    // At position 10 with more than seven active entries, slots 3 to 9 are compared. At position 2
    // the end is capped at 2, the number of picks so far.
    int32_t windowEnd = std::min(windowStart + windowLength, position);
    for (;;) {
        int32_t candidate = drawCandidate();
        if (!isIndexActive(candidate))
            continue;
        auto first = indexHistory.begin() + windowStart;
        auto last = indexHistory.begin() + std::max(windowStart, windowEnd);
        if (std::find(first, last, candidate) != last)
            continue;
        indexHistory.push_back(candidate);
        break;
    }
    currentIndexInHistory = position;
    return indexHistory[static_cast<size_t>(position)];
}

std::optional<int32_t> WebPageCollectionManager::previousIndex() {
    if (indexHistory.empty() || currentIndexInHistory < 0)
        return std::nullopt;
    // At the first choice the position stays put, and that choice is returned again.
    if (currentIndexInHistory > 0)
        --currentIndexInHistory;
    return indexHistory[static_cast<size_t>(currentIndexInHistory)];
}

std::optional<std::string> WebPageCollectionManager::nextItem() {
    OSTREL_ASSERT(false, "unimplemented nextItem method in current web page collection manager");
    return std::nullopt;
}

std::optional<std::string> WebPageCollectionManager::previousItem() {
    OSTREL_ASSERT(false, "unimplemented previousItem method in current web page collection manager");
    return std::nullopt;
}
