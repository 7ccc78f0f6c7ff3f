#pragma once

#include <cstdint>
#include <string>
#include <variant>

// When a launch action is due.
struct LaunchTrigger {
    // On the launch day exactly `days` whole days after the first launch.
    struct AfterDays {
        int64_t days;
    };
    // When the number of earlier launches equals `launches`.
    struct AfterLaunches {
        int64_t launches;
    };
    // While the store has no value under the key; running it sets the key.
    struct UntilDefaultsKeyIsSet {
        std::string defaultsKey;
    };
    struct FirstLaunch {};
    struct EveryTime {};

    std::variant<AfterDays, AfterLaunches, UntilDefaultsKeyIsSet, FirstLaunch, EveryTime> kind;

    static LaunchTrigger afterDays(int64_t days) { return {AfterDays{days}}; }
    static LaunchTrigger afterLaunches(int64_t launches) { return {AfterLaunches{launches}}; }
    static LaunchTrigger untilDefaultsKeyIsSet(std::string key) {
        return {UntilDefaultsKeyIsSet{std::move(key)}};
    }
    static LaunchTrigger firstLaunch() { return {FirstLaunch{}}; }
    static LaunchTrigger everyTime() { return {EveryTime{}}; }
};
