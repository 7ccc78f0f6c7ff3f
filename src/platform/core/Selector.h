#pragma once

#include <cstddef>
#include <functional>
#include <string>

// The name of a command, as it travels along the responder chain ("takeBreakNow:").
class Selector {
public:
    explicit Selector(std::string name)
        : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }

    bool operator==(const Selector& other) const { return m_name == other.m_name; }
    bool operator<(const Selector& other) const { return m_name < other.m_name; }

private:
    std::string m_name;
};

template<>
struct std::hash<Selector> {
    std::size_t operator()(const Selector& selector) const noexcept {
        return std::hash<std::string>()(selector.name());
    }
};
