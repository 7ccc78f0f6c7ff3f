/*
 * Builds a JSON document in one pass: nlohmann's SAX parser reports events to a builder that grows
 * the tree in place, and a number reported as floating point goes through integerOf with its raw
 * text before it is stored. integerOf works on decimal digits and a power of ten, not on a double,
 * so rounding cannot make a fraction look whole. Malformed text and the library's exceptions both
 * end as nullopt, and the half-built tree is dropped.
 */
#include "foundation/ExactJsonParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <vector>

namespace {

// Builds the document from the parser's events, as nlohmann's own reader
// does, but gives the raw text of floating-point numbers a second look.
class DocumentBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit DocumentBuilder(nlohmann::json& root)
        : m_root(root) {}

    bool null() override { return add(nullptr); }
    bool boolean(bool value) override { return add(value); }
    bool number_integer(number_integer_t value) override { return add(value); }
    bool number_unsigned(number_unsigned_t value) override { return add(value); }
    // Integers written out in full but too long for 64 bits arrive here too; integerOf turns them
    // down and the double is kept.
    bool number_float(number_float_t value, const string_t& text) override {
        if (auto integer = ExactJsonParser::integerOf(text))
            return add(std::move(*integer));
        return add(value);
    }
    bool string(string_t& value) override { return add(std::move(value)); }
    bool binary(binary_t& value) override { return add(nlohmann::json::binary(std::move(value))); }

    bool start_object(std::size_t) override {
        // The stored pointer stays valid while the object is open: its parent receives no further
        // member or element until this one is closed, so the parent's storage does not move.
        m_open.push_back(place(nlohmann::json::object()));
        return true;
    }
    bool key(string_t& name) override {
        // One key is enough for nested objects: the outer member is already placed under its name
        // when an inner key overwrites this.
        m_key = std::move(name);
        return true;
    }
    bool end_object() override {
        m_open.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        m_open.push_back(place(nlohmann::json::array()));
        return true;
    }
    bool end_array() override {
        m_open.pop_back();
        return true;
    }

    // Returning false makes sax_parse return false instead of throwing. A number too large for a
    // double, such as 1e999, ends here as well.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool add(nlohmann::json value) {
        place(std::move(value));
        return true;
    }

    // Puts the value where the document is at: the root, the next element of
    // the open array or the member under the last key of the open object.
    nlohmann::json* place(nlohmann::json value) {
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        nlohmann::json& container = *m_open.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        // A repeated name finds the member already there, so the last value wins.
        nlohmann::json& member = container[m_key];
        member = std::move(value);
        return &member;
    }

    nlohmann::json& m_root;
    std::vector<nlohmann::json*> m_open;
    std::string m_key;
};

} // namespace

std::optional<nlohmann::json> ExactJsonParser::parse(const std::string& text) {
    nlohmann::json root;
    DocumentBuilder builder(root);
    try {
        // By default sax_parse also rejects anything but whitespace after the first value.
        if (!nlohmann::json::sax_parse(text, &builder))
            return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return root;
}

std::optional<nlohmann::json> ExactJsonParser::integerOf(const std::string& numberText) {
    // JSON number: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    size_t at = 0;
    const bool negative = at < numberText.size() && numberText[at] == '-';
    if (negative)
        ++at;
    std::string digits;
    // The number equals digits times ten to the power of scale. "1.5e3" gives digits "15" and
    // scale -1 + 3 = 2, which is 1500.
    long long scale = 0;
    while (at < numberText.size() && std::isdigit(static_cast<unsigned char>(numberText[at])))
        digits += numberText[at++];
    if (at < numberText.size() && numberText[at] == '.') {
        ++at;
        while (at < numberText.size() && std::isdigit(static_cast<unsigned char>(numberText[at]))) {
            digits += numberText[at++];
            --scale;
        }
    }
    if (at < numberText.size() && (numberText[at] == 'e' || numberText[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < numberText.size() && (numberText[at] == '+' || numberText[at] == '-'))
            negativeExponent = numberText[at++] == '-';
        long long exponent = 0;
        while (at < numberText.size() && std::isdigit(static_cast<unsigned char>(numberText[at]))) {
            // Far beyond any 64-bit integer either way; no need to count on.
            if (exponent < 100000)
                exponent = exponent * 10 + (numberText[at] - '0');
            ++at;
        }
        scale += negativeExponent ? -exponent : exponent;
    }
    // Unread characters, as in "12x", or a lone "-" mean the text is not a number.
    if (at != numberText.size() || digits.empty())
        return std::nullopt;

    // For all zeros the search returns npos; min turns that into the length, so "0.00" leaves no
    // digits.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    // Moving trailing zeros into the scale shows whether a fraction is real: "11.0" goes from
    // "110" and -1 to "11" and 0, while "1.5" stays at -1.
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++scale;
    }
    if (digits.empty())
        return nlohmann::json(uint64_t(0));
    // A fraction is left, or more digits than any 64-bit integer has.
    if (scale < 0 || (long long)digits.size() + scale > 20)
        return std::nullopt;
    // At least one digit is left, so at most 19 zeros are added.
    digits.append(size_t(scale), '0');
    uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    // Twenty digits can still be too many: 18446744073709551616 is reported as out of range here.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    if (!negative)
        return nlohmann::json(magnitude);
    if (magnitude > uint64_t(INT64_MAX) + 1)
        return std::nullopt;
    // The lowest value is chosen by name because its magnitude, 9223372036854775808, has no
    // positive int64_t to negate.
    return nlohmann::json(magnitude == uint64_t(INT64_MAX) + 1 ? INT64_MIN : -int64_t(magnitude));
}
