#pragma once

#include "platform/core/PropertyList.h"

#include <optional>
#include <string>

// Reads and writes property lists (XML or binary in, XML out). XML keeps
// dates to the whole second.
class PropertyListSerialization {
public:
    // A missing file, an unreadable file and malformed contents all give nullopt
    // with a message in *error.
    static std::optional<PropertyList> readXml(const std::string& path, std::string* error = nullptr);
    static std::optional<PropertyList> parse(const std::string& bytes, std::string* error = nullptr);

    static std::string toXml(const PropertyList& list);
    // Atomic: a temporary file in the same folder, flushed to disk, then renamed
    // over the target, so a reader sees either the old or the new file.
    static bool writeXml(const PropertyList& list, const std::string& path, std::string* error = nullptr);
};
