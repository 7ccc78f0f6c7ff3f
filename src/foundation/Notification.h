#pragma once

#include <string>

// A lifecycle message of the application object, by name.
struct Notification {
    std::string name;
};
