/*
 * Turns a file URL or absolute path into bytes that Defaults can store, and those bytes back into
 * an encoded file URL. Failure travels as nullopt: archiving and resolving both accept it, so a
 * result can be passed on without a check in between. The class keeps no state of its own.
 */
#include "app/SecurityBookmarks.h"

#include "platform/core/Defaults.h"

#include <QUrl>

#include <unistd.h>

void SecurityBookmarks::archiveSecurityBookmark(Defaults& defaults,
                                                const std::optional<PropertyList::Data>& bookmark,
                                                const std::string& key) {
    // Without a bookmark the key is left untouched, so a value stored earlier stays.
    if (bookmark)
        defaults.setData(key, *bookmark);
}

std::optional<PropertyList::Data>
SecurityBookmarks::unarchiveSecurityBookmarkFromUserDefaultsKey(const Defaults& defaults,
                                                                const std::string& key) {
    const PropertyList object = defaults.object(key);
    if (object.kind() != PropertyList::Kind::Data)
        return std::nullopt;
    return object.dataValue();
}

std::optional<PropertyList::Data>
SecurityBookmarks::getApplicationSecurityScopedBookmark(const std::string& fileUrl) {
    // A plain path must not be parsed as a URL: in "/a%20b" the percent sign belongs to the file
    // name and would be decoded.
    const QUrl url = fileUrl.starts_with("/") ? QUrl::fromLocalFile(QString::fromStdString(fileUrl))
                                              : QUrl(QString::fromStdString(fileUrl), QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile() || url.toLocalFile().isEmpty())
        return std::nullopt;
    const std::string path = url.toLocalFile().toStdString();
    if (!path.starts_with("/"))
        return std::nullopt;
    return PropertyList::Data(path.begin(), path.end());
}

std::optional<std::string>
SecurityBookmarks::resolveSecurityScopedBookmark(const std::optional<PropertyList::Data>& bookmark) {
    if (!bookmark || bookmark->empty() || (*bookmark)[0] != '/')
        return std::nullopt;
    const std::string path(bookmark->begin(), bookmark->end());
    // C file calls stop at a NUL and would see a shorter path, so such data is refused.
    if (path.find('\0') != std::string::npos)
        return std::nullopt;
    return QUrl::fromLocalFile(QString::fromStdString(path)).toEncoded().toStdString();
}

bool SecurityBookmarks::startUsingSecurityScopedBookmark(const std::optional<std::string>&) {
    return false;
}

bool SecurityBookmarks::stopUsingSecurityScopedBookmark(const std::optional<std::string>&) {
    return false;
}

bool SecurityBookmarks::isPathAccessible(const std::string& path, int mode) {
    return access(path.c_str(), mode) == 0;
}
