#pragma once

#include <optional>
#include <string>
#include <vector>

// One release announced by the update feed: an RSS <item> with a <title>, the
// <link> of the release's page, a <version> and an optional
// <minimumSystemVersion> (elements matched by local name, any namespace).
struct UpdateFeedItem {
    std::string title;
    std::string version;
    std::string minimumSystemVersion;
    std::string link;

    // The items of an RSS feed in feed order; items without a version are
    // skipped. None (and `error` set) for text that is not a well-formed feed.
    static std::optional<std::vector<UpdateFeedItem>> parseFeed(const std::string& bytes, std::string* error);
};
