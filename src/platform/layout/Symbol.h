#pragma once

#include <cstdint>
#include <functional>

// An unknown inside the solver's tableau: an external (user) variable, a slack of an inequality,
// an error of an optional constraint, or a dummy that marks a required equality. Ids grow in
// creation order and break every tie, so a solve never depends on container order.
class Symbol {
public:
    enum class Type : uint8_t { invalid, external, slack, error, dummy };

    Symbol() = default;
    Symbol(uint64_t id, Type type)
        : id_(id)
        , type_(type) {}

    uint64_t id() const { return id_; }
    Type type() const { return type_; }
    bool isValid() const { return type_ != Type::invalid; }
    bool isExternal() const { return type_ == Type::external; }
    bool isDummy() const { return type_ == Type::dummy; }
    // Slack and error symbols may enter the basis; external ones are unrestricted.
    bool isPivotable() const { return type_ == Type::slack || type_ == Type::error; }
    bool isRestricted() const { return type_ != Type::external; }

    bool operator==(const Symbol& other) const { return id_ == other.id_; }
    bool operator!=(const Symbol& other) const { return id_ != other.id_; }
    bool operator<(const Symbol& other) const { return id_ < other.id_; }

private:
    uint64_t id_ = 0;
    Type type_ = Type::invalid;
};

template<>
struct std::hash<Symbol> {
    size_t operator()(const Symbol& symbol) const noexcept { return std::hash<uint64_t>()(symbol.id()); }
};
