/*
 * Gives the resource tests one shared bundle and simple readers for its indexes and images, which
 * answer a missing resource with an empty result that callers must check.
 */
#pragma once

#include "platform/core/Bundle.h"

#include <QImage>
#include <string>
#include <vector>

// The bundle generated into the build tree, and the entries of its indexes.
inline Bundle& generatedBundle() {
    static Bundle bundle(OSTREL_BINARY_DIR "/resources");
    return bundle;
}

inline std::vector<std::string> indexEntries(const std::string& name) {
    std::vector<std::string> entries;
    auto list = generatedBundle().propertyList(name);
    if (!list || list->kind() != PropertyList::Kind::Array)
        return entries;
    // An item of another kind stays in the list as an empty name, so the count is kept and the
    // name check fails.
    for (const PropertyList& item : list->arrayValue())
        entries.push_back(item.kind() == PropertyList::Kind::String ? item.stringValue() : std::string());
    return entries;
}

inline QImage bundleImage(const std::string& name) {
    auto path = generatedBundle().imagePath(name);
    return path ? QImage(QString::fromStdString(*path)) : QImage();
}
