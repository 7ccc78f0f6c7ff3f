/*
 * Loads the list of tip names from a bundle index and turns the positions picked by the base class
 * into file addresses of bundled pages. Pages are looked up when asked for, not at construction,
 * so a listed tip may still have no page.
 */
#include "app/TipCollectionManager.h"

#include "app/CollectionIndex.h"
#include "platform/core/Bundle.h"
#include "platform/core/Log.h"

TipCollectionManager::TipCollectionManager(Defaults* defaults, const Bundle* bundle)
    : WebPageCollectionManager(defaults)
    , m_bundle(bundle) {
    // The initializer list has already set m_bundle, which bundle() needs here.
    auto entries = CollectionIndex::read(this->bundle(), "TipCollectionManager");
    OSTREL_ASSERT(entries.has_value(), "could not read in the tip collection manager index");
    index = std::move(*entries);
}

const Bundle& TipCollectionManager::bundle() const {
    // The bundle is not owned; one passed in has to outlive this object, because urlAtIndex uses
    // it later.
    return m_bundle ? *m_bundle : Bundle::main();
}

std::string TipCollectionManager::getDefaultsKey() const {
    return "StretchWebPageCollectionDisabledKeysDictionaryKey";
}

std::optional<std::string> TipCollectionManager::urlAtIndex(int32_t entry) const {
    if (entry < 0 || entry >= count())
        return std::nullopt;
    auto path = bundle().pathForResource(index[static_cast<size_t>(entry)], "html", "tips");
    if (!path)
        return std::nullopt;
    return "file://" + *path;
}

std::optional<std::string> TipCollectionManager::nextItem() {
    auto entry = nextIndex();
    if (!entry)
        return std::nullopt;
    // No item can mean that no position was found or that the page is missing;
    // StretchWindowController keeps the present tip in both cases.
    return urlAtIndex(*entry);
}

std::optional<std::string> TipCollectionManager::previousItem() {
    auto entry = previousIndex();
    if (!entry)
        return std::nullopt;
    return urlAtIndex(*entry);
}
