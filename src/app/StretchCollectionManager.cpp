/*
 * Loads the list of stretch names from a bundle index and turns the positions picked by the base
 * class into image names. The index has to be read during construction, because the later lookups
 * work on that list.
 */
#include "app/StretchCollectionManager.h"

#include "app/CollectionIndex.h"
#include "platform/core/Bundle.h"
#include "platform/core/Log.h"

StretchCollectionManager::StretchCollectionManager(Defaults* defaults, const Bundle* bundle)
    : WebPageCollectionManager(defaults) {
    auto entries = CollectionIndex::read(bundle ? *bundle : Bundle::main(), "StretchCollectionManager");
    OSTREL_ASSERT(entries.has_value(), "could not read in the stretch collection manager index");
    index = std::move(*entries);
}

std::string StretchCollectionManager::getDefaultsKey() const {
    return "StretchWebPageCollectionDisabledKeysDictionaryKey";
}

std::string StretchCollectionManager::urlAtIndex(int32_t entry) const {
    // The range is checked before the cast, since a negative position would turn into a huge
    // size_t. An entry out of range gives an empty name.
    if (entry < 0 || entry >= count())
        return {};
    return "home" + index[static_cast<size_t>(entry)];
}

std::optional<std::string> StretchCollectionManager::nextItem() {
    auto entry = nextIndex();
    if (!entry)
        return std::nullopt;
    return urlAtIndex(*entry);
}

std::optional<std::string> StretchCollectionManager::previousItem() {
    auto entry = previousIndex();
    if (!entry)
        return std::nullopt;
    return urlAtIndex(*entry);
}
