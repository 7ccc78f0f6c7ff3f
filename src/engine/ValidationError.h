#pragma once

#include <string>

// Why a proposed parameter value was refused: domain "OST5", code 0, a
// localised title and a localised recovery suggestion.
struct ValidationError {
    std::string domain{"OST5"};
    int code{0};
    std::string localizedDescription;
    std::string localizedRecoverySuggestion;
};
