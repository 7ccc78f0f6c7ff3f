/*
 * Shares one immutable set of options, built on first use.
 */
#include "foundation/DebuggingOptions.h"

const DebuggingOptions& DebuggingOptions::sharedInstance() {
    static const DebuggingOptions options;
    return options;
}

bool DebuggingOptions::isDebugFlagSet(const std::string&) const {
    return false;
}
