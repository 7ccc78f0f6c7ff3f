#pragma once

// What a data list's table allows. The defaults are those of a list made
// without a configuration.
struct DataListTableControllerConfiguration {
    // No row can be selected and the table never takes keyboard focus.
    bool disallowsSelection = true;
    bool allowsEmptySelection = true;
    bool supportsMultipleSelection = true;
    // The last element may be deleted.
    bool allowsEmptyList = false;
};
