#pragma once

#include <optional>
#include <string>
#include <vector>

// The pasteboard (MIME) types of a data list: rows dragged inside the list
// travel under the internal type; the external types are further types the
// list accepts from outside.
struct DataListDragAndDropConfig {
    std::string internalPasteboardType;
    std::optional<std::vector<std::string>> externalPasteboardTypes;
};
