#pragma once

#include <optional>
#include <string>
#include <vector>

class Bundle;

// Reads a collection's index file: a bundle property list whose root is an
// array of strings.
class CollectionIndex {
public:
    // The entries of "<name>.plist"; none when the file is missing, unreadable
    // or not an array of strings.
    static std::optional<std::vector<std::string>> read(const Bundle& bundle, const std::string& name);
};
