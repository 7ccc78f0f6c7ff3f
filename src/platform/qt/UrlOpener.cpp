/*
 * Passes a URL to the replaceable opener function of one shared instance; an empty URL or an unset
 * function gives false.
 */
#include "platform/qt/UrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

UrlOpener& UrlOpener::shared() {
    static UrlOpener instance;
    return instance;
}

UrlOpener::UrlOpener()
    : opener([](const std::string& url) {
        return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
    }) {}

bool UrlOpener::openUrl(const std::string& url) {
    if (url.empty() || !opener)
        return false;
    return opener(url);
}
