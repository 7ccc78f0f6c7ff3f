/*
 * Converts a key combination to and from its two stored forms and builds its two texts. The
 * property list form names its entries "keyCode" and "modifiers" and answers bad input with none;
 * the JSON form uses "carbonKeyCode" and "carbonModifiers" and throws.
 */
#include "shortcuts/KeyCombo.h"

namespace {

// A negative or too large value counts as absent, because the cast would wrap it: -1 would become
// 4294967295.
std::optional<uint32_t> unsignedEntry(const PropertyList::Dictionary& dictionary, const std::string& name) {
    auto found = dictionary.find(name);
    if (found == dictionary.end() || found->second.kind() != PropertyList::Kind::Integer)
        return std::nullopt;
    const int64_t value = found->second.integerValue();
    if (value < 0 || value > int64_t(UINT32_MAX))
        return std::nullopt;
    return uint32_t(value);
}

// A missing member makes at() throw out_of_range; a string, a negative number or one too large
// ends in the type_error below.
uint32_t unsignedMember(const nlohmann::json& json, const char* name) {
    const nlohmann::json& value = json.at(name);
    if (value.is_number_unsigned() && value.get<uint64_t>() <= UINT32_MAX)
        return value.get<uint32_t>();
    // A whole number written with a fraction part (11.0) is still that number.
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // The range is tested before the cast, which is undefined for a double outside it. 11.5
        // casts to 11, differs from it and is refused.
        if (number >= 0 && number <= double(UINT32_MAX) && number == double(uint32_t(number)))
            return uint32_t(number);
    }
    throw nlohmann::json::type_error::create(302, std::string(name) + " is not an unsigned 32-bit number",
                                             &json);
}

} // namespace

std::optional<KeyCombo> KeyCombo::fromDictionary(const PropertyList::Dictionary& dictionary) {
    auto keyCode = unsignedEntry(dictionary, "keyCode");
    auto modifiers = unsignedEntry(dictionary, "modifiers");
    if (!keyCode || !modifiers)
        return std::nullopt;
    return KeyCombo(*keyCode, *modifiers);
}

PropertyList::Dictionary KeyCombo::dictionary() const {
    return {{"keyCode", PropertyList(int64_t(carbonKeyCode))},
            {"modifiers", PropertyList(int64_t(carbonModifiers))}};
}

std::string KeyCombo::description() const {
    std::string text = modifiers().description();
    if (auto named = key())
        text += named->description();
    return text;
}

std::string KeyCombo::displayText() const {
    std::string text = modifiers().displayText();
    if (auto named = key())
        text += (text.empty() ? "" : "+") + named->displayText();
    return text;
}

void to_json(nlohmann::ordered_json& json, const KeyCombo& combo) {
    json = nlohmann::ordered_json{{"carbonKeyCode", combo.carbonKeyCode},
                                  {"carbonModifiers", combo.carbonModifiers}};
}

void from_json(const nlohmann::json& json, KeyCombo& combo) {
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "a key combination is a JSON object", &json);
    // Both members are read before combo is assigned, so a throw leaves it unchanged.
    const uint32_t keyCode = unsignedMember(json, "carbonKeyCode");
    const uint32_t modifiers = unsignedMember(json, "carbonModifiers");
    combo = KeyCombo(keyCode, modifiers);
}
