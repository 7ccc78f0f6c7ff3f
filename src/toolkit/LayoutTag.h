#pragma once

#include <functional>
#include <memory>
#include <string>

// A name for a view (or a layout guide) that code can look up later in a view
// tree. Searches below an anchor compare tags by identity (the very same
// object); tables keyed by tag compare them by their descriptions.
class LayoutTag {
public:
    explicit LayoutTag(std::string description)
        : m_description(std::move(description)) {}

    const std::string& description() const { return m_description; }
    void setDescription(std::string description) { m_description = std::move(description); }

    size_t hash() const { return std::hash<std::string>{}(m_description); }

    bool operator==(const LayoutTag& other) const { return m_description == other.m_description; }
    auto operator<=>(const LayoutTag& other) const { return m_description <=> other.m_description; }

private:
    std::string m_description;
};

using LayoutTagPointer = std::shared_ptr<LayoutTag>;

template<>
struct std::hash<LayoutTag> {
    size_t operator()(const LayoutTag& tag) const { return tag.hash(); }
};
