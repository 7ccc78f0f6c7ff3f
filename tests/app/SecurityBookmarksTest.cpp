/*
 * Follows a bookmark through its whole round trip: a file URL becomes the bytes of an absolute
 * path, is stored under a key, read back unchanged and resolved to the same URL. Escapes are
 * decoded on the way in and encoded on the way out, so "%20" is a space in between. A web address,
 * a relative path or an absent bookmark gives an empty result, not an error.
 */
#include "app/SecurityBookmarks.h"
#include "SupportTestFixture.h"

#include <unistd.h>

namespace {

using SecurityBookmarksTest = SupportTestFixture;

TEST_F(SecurityBookmarksTest, BookmarksAreAbsolutePathsKeptInTheDefaults) {
    const auto bookmark =
        SecurityBookmarks::getApplicationSecurityScopedBookmark("file:///home/ann/My%20Sounds/a.aif");
    ASSERT_TRUE(bookmark);
    EXPECT_EQ(std::string(bookmark->begin(), bookmark->end()), "/home/ann/My Sounds/a.aif");
    EXPECT_EQ(SecurityBookmarks::resolveSecurityScopedBookmark(bookmark),
              "file:///home/ann/My%20Sounds/a.aif");
    EXPECT_FALSE(SecurityBookmarks::getApplicationSecurityScopedBookmark("https://ostrel.app/a.aif"));
    EXPECT_FALSE(SecurityBookmarks::getApplicationSecurityScopedBookmark("relative/a.aif"));
    EXPECT_FALSE(SecurityBookmarks::resolveSecurityScopedBookmark(std::nullopt));
    // The bytes "xy" form no absolute path, so they do not resolve.
    EXPECT_FALSE(SecurityBookmarks::resolveSecurityScopedBookmark(PropertyList::Data{'x', 'y'}));

    // Archiving nothing is tried first, while the key is still unused; after the real bookmark its
    // absence could not be checked.
    SecurityBookmarks::archiveSecurityBookmark(*defaults, std::nullopt, "soundBookmark");
    EXPECT_FALSE(defaults->hasPersistentValue("soundBookmark"));
    SecurityBookmarks::archiveSecurityBookmark(*defaults, bookmark, "soundBookmark");
    EXPECT_EQ(SecurityBookmarks::unarchiveSecurityBookmarkFromUserDefaultsKey(*defaults, "soundBookmark"),
              bookmark);
    EXPECT_FALSE(SecurityBookmarks::unarchiveSecurityBookmarkFromUserDefaultsKey(*defaults, "absent"));

    EXPECT_FALSE(SecurityBookmarks::startUsingSecurityScopedBookmark("file:///home/ann"));
    EXPECT_FALSE(SecurityBookmarks::securityBookmarksAreAvailable());
    EXPECT_FALSE(SecurityBookmarks::isSandboxOn());
    EXPECT_TRUE(SecurityBookmarks::isPathAccessible(folder.string(), W_OK));
    EXPECT_FALSE(SecurityBookmarks::isPathAccessible((folder / "missing").string(), F_OK));
}

} // namespace
