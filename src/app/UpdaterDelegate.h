#pragma once

#include "app/UpdateFeedItem.h"

#include <optional>
#include <string>
#include <vector>

// What the updater asks of the application: the best release of the feed for
// this system, and how two version strings compare (-1 older, 0 same, 1 newer).
class UpdaterDelegate {
public:
    virtual ~UpdaterDelegate() = default;

    virtual std::optional<UpdateFeedItem> bestValidUpdate(const std::vector<UpdateFeedItem>& feed) = 0;
    virtual int compareVersion(const std::string& a, const std::string& b) = 0;
};
