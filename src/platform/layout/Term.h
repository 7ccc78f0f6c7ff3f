#pragma once

#include "platform/layout/Variable.h"

// A variable times a coefficient: one summand of a linear expression.
struct Term {
    Variable variable;
    double coefficient = 1.0;

    Term(Variable variable, double coefficient = 1.0)
        : variable(std::move(variable))
        , coefficient(coefficient) {}
    double value() const { return variable.value() * coefficient; }
};
