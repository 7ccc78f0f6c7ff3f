/*
 * Builds constraints in the form `expression op 0` and tests them against the variables' current
 * values. The comparison operators make required constraints, and | derives one of another
 * strength, so `(a >= b) | s` yields an optional or required constraint in one expression.
 */
#include "platform/layout/Constraint.h"

#include <cmath>

Constraint::Constraint(const Expression& expression, RelationalOperator op, double strength) {
    auto data = std::make_shared<Data>();
    data->expression = expression.reduced();
    data->op = op;
    data->strength = strength;
    data_ = std::move(data);
}

// Moves everything to the left side: width >= 20 is kept as width - 20 >= 0.
Constraint::Constraint(const Expression& left, RelationalOperator op, const Expression& right,
                       double strength)
    : Constraint(left - right, op, strength) {}

bool Constraint::isSatisfied() const {
    const double value = data_->expression.value();
    // Absorbs rounding in the solved values: 5e-7 still satisfies all three relations.
    constexpr double tolerance = 1e-6;
    switch (data_->op) {
    case RelationalOperator::lessOrEqual:
        return value <= tolerance;
    case RelationalOperator::greaterOrEqual:
        return value >= -tolerance;
    case RelationalOperator::equal:
        break;
    }
    return std::abs(value) <= tolerance;
}

Constraint operator==(const Expression& left, const Expression& right) {
    return Constraint(left, RelationalOperator::equal, right);
}
Constraint operator<=(const Expression& left, const Expression& right) {
    return Constraint(left, RelationalOperator::lessOrEqual, right);
}
Constraint operator>=(const Expression& left, const Expression& right) {
    return Constraint(left, RelationalOperator::greaterOrEqual, right);
}
// The result has data of its own, so it is not equal to the constraint passed in, which must not
// be null.
Constraint operator|(const Constraint& constraint, double strength) {
    return Constraint(constraint.expression(), constraint.op(), strength);
}
