#pragma once

#include <string>

// What an application tells its shell about itself. The shell reads only
// `hasStandardMenus` (whether the main menu has the standard menus).
struct AppDescription {
    std::string productName;
    std::string websiteURL;
    bool hasStandardMenus = false;
};
