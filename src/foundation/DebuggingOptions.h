#pragma once

#include <map>
#include <string>

// The shared debug switches, looked up by key. Every switch reads as off.
struct DebuggingOptions {
    bool debuggingIsOn = false;
    std::map<std::string, bool> optionsDictionary;

    static const DebuggingOptions& sharedInstance();

    // Off for every flag: neither field is consulted.
    bool isDebugFlagSet(const std::string& flag) const;
};
