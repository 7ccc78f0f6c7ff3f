#pragma once

#include "platform/core/PropertyList.h"

#include <optional>
#include <string>

// Reads and writes property lists (XML or binary in, XML out). Integers are
// read exactly (one beyond 64 bits makes the list unreadable) and dates over
// their whole range; XML keeps dates to the whole second. Lists nested more
// than 512 deep, and lists with a string or a key holding U+0000 (which XML
// cannot hold), are refused before any tree is built.
class PropertyListSerialization {
public:
    // A missing file, an unreadable file and malformed contents all give nullopt
    // with a message in *error.
    static std::optional<PropertyList> readXml(const std::string& path, std::string* error = nullptr);
    static std::optional<PropertyList> parse(const std::string& bytes, std::string* error = nullptr);

    // Nothing (with a message in *error) for a date beyond the range of dates.
    static std::optional<std::string> toXml(const PropertyList& list, std::string* error = nullptr);
    // Atomic: a temporary file in the same folder (path + ".XXXXXX", locked
    // while it is written), flushed to disk, then renamed over the target, and
    // the folder flushed, so a reader sees either the old or the new file, also
    // after a power cut.
    static bool writeXml(const PropertyList& list, const std::string& path, std::string* error = nullptr);

    // Removes the temporaries that writes to `path` of processes now gone left
    // behind (killed half-way); one a live process is writing is kept.
    static void removeAbandonedTemporaries(const std::string& path);
};
