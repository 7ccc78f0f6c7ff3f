#pragma once

#include <functional>
#include <string>

// Opens web pages and mail addresses in the user's programs. The opening
// function can be replaced (tests record instead of launching a browser).
class UrlOpener {
public:
    static UrlOpener& shared();

    bool openUrl(const std::string& url);

    // Answers whether the URL was handed on; the default asks the desktop.
    std::function<bool(const std::string& url)> opener;

private:
    UrlOpener();
};
