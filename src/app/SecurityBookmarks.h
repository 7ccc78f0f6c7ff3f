#pragma once

#include "platform/core/PropertyList.h"

#include <optional>
#include <string>

class Defaults;

// Keeping hold of user-chosen files across launches. Linux has no sandbox
// and no security scope: a bookmark is the file's absolute path, it resolves
// back to that path, and there is no scoped access to start or stop.
class SecurityBookmarks {
public:
    // Stores the data under the key; none stores nothing.
    static void archiveSecurityBookmark(Defaults& defaults, const std::optional<PropertyList::Data>& bookmark,
                                        const std::string& key);
    static std::optional<PropertyList::Data>
    unarchiveSecurityBookmarkFromUserDefaultsKey(const Defaults& defaults, const std::string& key);

    // For a file:// URL (or an absolute path): its absolute path as bytes; none otherwise.
    static std::optional<PropertyList::Data> getApplicationSecurityScopedBookmark(const std::string& fileUrl);
    // The file:// URL of a bookmark; none for no data or data that is not an absolute path.
    static std::optional<std::string>
    resolveSecurityScopedBookmark(const std::optional<PropertyList::Data>& bookmark);

    // No URL here has a security-scoped resource: both answer false.
    static bool startUsingSecurityScopedBookmark(const std::optional<std::string>& url);
    static bool stopUsingSecurityScopedBookmark(const std::optional<std::string>& url);
    static bool securityBookmarksAreAvailable() { return false; }

    // Whether access(2) grants `mode` (R_OK, W_OK, X_OK, F_OK) for the path.
    static bool isPathAccessible(const std::string& path, int mode);
    static bool isSandboxOn() { return false; }

    SecurityBookmarks() = delete;
};
