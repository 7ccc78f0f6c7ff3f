#pragma once

#include <cstdint>
#include <memory>
#include <string>

// An unknown of the constraint solver. A variable is a shared handle: copies name the same unknown,
// and the solver writes the solved value into it (updateVariables). Compared and ordered by identity,
// in creation order, which keeps every solve deterministic.
class Variable {
public:
    Variable();
    explicit Variable(std::string name);

    const std::string& name() const { return data_->name; }
    void setName(std::string name) { data_->name = std::move(name); }

    double value() const { return data_->value; }
    void setValue(double value) { data_->value = value; }

    uint64_t id() const { return data_->id; }

    bool operator==(const Variable& other) const { return data_ == other.data_; }
    bool operator!=(const Variable& other) const { return data_ != other.data_; }
    bool operator<(const Variable& other) const { return data_->id < other.data_->id; }

private:
    struct Data {
        std::string name;
        double value = 0.0;
        uint64_t id = 0;
    };
    std::shared_ptr<Data> data_;
};
