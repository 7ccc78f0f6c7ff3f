/*
 * Reads a bundle property list into a vector of strings, all or nothing.
 */
#include "app/CollectionIndex.h"

#include "platform/core/Bundle.h"
#include "platform/core/PropertyList.h"

std::optional<std::vector<std::string>> CollectionIndex::read(const Bundle& bundle, const std::string& name) {
    auto list = bundle.propertyList(name);
    if (!list || list->kind() != PropertyList::Kind::Array)
        return std::nullopt;
    std::vector<std::string> entries;
    for (const PropertyList& item : list->arrayValue()) {
        // One entry of another kind rejects the whole list, including the strings already read. An
        // empty array is valid and gives an empty vector, not nullopt.
        if (item.kind() != PropertyList::Kind::String)
            return std::nullopt;
        entries.push_back(item.stringValue());
    }
    return entries;
}
