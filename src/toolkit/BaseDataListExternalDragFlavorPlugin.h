#pragma once

#include "foundation/ReadWriteVariableType.h"

#include <optional>
#include <vector>

class QMimeData;

// Turns an item dropped onto a data list from outside into a new element.
// Subclasses override `transform` (and `accept`); the base makes nothing.
template<class T>
class BaseDataListExternalDragFlavorPlugin {
public:
    virtual ~BaseDataListExternalDragFlavorPlugin() = default;

    // The element a dropped pasteboard item becomes at `row`, or none.
    virtual std::optional<T> transform(const QMimeData&, int) { return std::nullopt; }
    // Whether the element made by `transform` is inserted at `row`; it sees the list's variable.
    virtual bool accept(const T&, int, ReadWriteVariableType<std::vector<T>>&) { return true; }
};
