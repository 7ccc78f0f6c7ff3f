#pragma once

#include "platform/core/Color.h"

#include <optional>
#include <string>
#include <vector>

// UTF-8 text with coloured runs. Runs cover the whole text in order, adjacent
// runs of the same colour are merged; start and length count Unicode characters.
class AttributedString {
public:
    struct Run {
        size_t start{0};
        size_t length{0};
        std::optional<Color> color;

        bool operator==(const Run&) const = default;
    };

    AttributedString() = default;
    explicit AttributedString(std::string text);

    // Colours the characters [start, start + length), clipped to the text.
    void setColor(size_t start, size_t length, const Color& color);
    void append(const AttributedString& other);

    const std::string& string() const { return m_string; }
    const std::vector<Run>& runs() const { return m_runs; }
    // The number of Unicode characters.
    size_t length() const { return m_length; }

    bool operator==(const AttributedString&) const = default;

private:
    void merge();

    std::string m_string;
    size_t m_length{0};
    std::vector<Run> m_runs;
};
