#pragma once

#include "platform/layout/Expression.h"
#include "platform/layout/Strength.h"

#include <memory>

// How a solver constraint's expression relates to zero.
enum class RelationalOperator { lessOrEqual, equal, greaterOrEqual };

// A solver constraint: `expression op 0` with a strength: Strength::required, or an optional
// strength, which ranks it strictly above every weaker one (see Strength). A shared handle: copies
// are the same constraint for the solver.
class Constraint {
public:
    Constraint() = default;
    Constraint(const Expression& expression, RelationalOperator op, double strength = Strength::required);
    // left op right.
    Constraint(const Expression& left, RelationalOperator op, const Expression& right,
               double strength = Strength::required);

    bool isNull() const { return !data_; }
    const Expression& expression() const { return data_->expression; }
    RelationalOperator op() const { return data_->op; }
    double strength() const { return data_->strength; }
    bool isRequired() const { return Strength::isRequired(data_->strength); }

    // Whether the current variable values satisfy the constraint (within a small tolerance).
    bool isSatisfied() const;

    const void* id() const { return data_.get(); }
    bool operator==(const Constraint& other) const { return data_ == other.data_; }

private:
    struct Data {
        Expression expression;
        RelationalOperator op = RelationalOperator::equal;
        double strength = Strength::required;
    };
    std::shared_ptr<const Data> data_;
};

Constraint operator==(const Expression& left, const Expression& right);
Constraint operator<=(const Expression& left, const Expression& right);
Constraint operator>=(const Expression& left, const Expression& right);
// The same relation with another strength.
Constraint operator|(const Constraint& constraint, double strength);
