/*
 * Answers key codes from a table that is filled on first use and can be extended while the program
 * runs. Lookups and additions both go through tables(), so the built-in names are in place before
 * either touches the maps, and an added name can replace a built-in one.
 */
#include "app/KeyCodeConverter.h"

#include <map>

namespace {

// Both maps have the same names as keys; whoever writes one must write the other.
struct Tables {
    std::map<std::string, uint16_t> stringToKeyCodeMap;
    std::map<std::string, bool> stringToAllowableWithoutModifier;
};

void fill(Tables& tables) {
    auto add = [&tables](const char* name, uint16_t code, bool allowed) {
        tables.stringToKeyCodeMap[name] = code;
        tables.stringToAllowableWithoutModifier[name] = allowed;
    };
    // Characters are stored as not allowed without a modifier. The code 0 of "A" is a real code,
    // so it cannot stand for a missing key.
    const std::pair<const char*, uint16_t> characters[] = {
        {"0", 29}, {"1", 18}, {"2", 19}, {"3", 20}, {"4", 21}, {"5", 23}, {"6", 22}, {"7", 26}, {"8", 28},
        {"9", 25}, {"A", 0},  {"S", 1},  {"D", 2},  {"F", 3},  {"H", 4},  {"G", 5},  {"Z", 6},  {"X", 7},
        {"C", 8},  {"V", 9},  {"B", 11}, {"Q", 12}, {"W", 13}, {"E", 14}, {"R", 15}, {"Y", 16}, {"T", 17},
        {"O", 31}, {"U", 32}, {"I", 34}, {"P", 35}, {"L", 37}, {"J", 38}, {"K", 40}, {"N", 45}, {"M", 46}};
    for (const auto& [name, code] : characters)
        add(name, code, false);

    // Here the permission is given key by key. Names are unique but codes are not: "INSERT" and
    // "HELP" both give 114, so a code cannot be turned back into one name.
    const std::tuple<const char*, uint16_t, bool> keys[] = {
        {"F1", 122, true},          {"F2", 120, true},
        {"F3", 99, true},           {"F4", 118, true},
        {"F5", 96, true},           {"F6", 97, true},
        {"F7", 98, true},           {"F8", 100, true},
        {"F9", 101, true},          {"F10", 109, true},
        {"F11", 103, true},         {"F12", 111, true},
        {"F13", 105, true},         {"INSERT", 114, true},
        {"F16", 106, true},         {"DELETE", 117, false},
        {"ESCAPE", 53, false},      {"TAB", 48, false},
        {"UP ARROW", 126, false},   {"DOWN ARROW", 125, false},
        {"LEFT ARROW", 123, false}, {"RIGHT ARROW", 124, false},
        {"HOME", 115, false},       {"END", 119, false},
        {"HELP", 114, true}};
    for (const auto& [name, code, allowed] : keys)
        add(name, code, allowed);
}

Tables& tables() {
    // A local static is built once, at the first call, so the table is ready even for a caller
    // that runs during static initialization.
    static Tables instance = [] {
        Tables made;
        fill(made);
        return made;
    }();
    return instance;
}

} // namespace

void KeyCodeConverter::addCharacter(const std::string& name, uint16_t keyCode, bool allowedWithoutModifier) {
    tables().stringToKeyCodeMap[name] = keyCode;
    tables().stringToAllowableWithoutModifier[name] = allowedWithoutModifier;
}

std::optional<uint16_t> KeyCodeConverter::keyCodeOfString(const std::string& name) {
    const auto& map = tables().stringToKeyCodeMap;
    if (auto it = map.find(name); it != map.end())
        return it->second;
    return std::nullopt;
}
