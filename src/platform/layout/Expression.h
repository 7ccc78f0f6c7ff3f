#pragma once

#include "platform/layout/Term.h"
#include "platform/layout/Variable.h"

#include <vector>

// A linear expression: a sum of terms plus a constant.
class Expression {
public:
    Expression(double constant = 0.0)
        : constant_(constant) {}
    Expression(const Variable& variable)
        : terms_{Term(variable)} {}
    Expression(Term term)
        : terms_{std::move(term)} {}
    Expression(std::vector<Term> terms, double constant = 0.0)
        : terms_(std::move(terms))
        , constant_(constant) {}

    const std::vector<Term>& terms() const { return terms_; }
    double constant() const { return constant_; }

    // The expression's value with the variables' current values.
    double value() const;

    // The same expression with the terms of each variable summed into one and zero terms dropped,
    // in the variables' creation order.
    Expression reduced() const;

    Expression& operator+=(const Expression& other);
    Expression& operator-=(const Expression& other);
    Expression& operator*=(double factor);

private:
    std::vector<Term> terms_;
    double constant_ = 0.0;
};

Expression operator+(Expression left, const Expression& right);
Expression operator-(Expression left, const Expression& right);
Expression operator*(Expression expression, double factor);
Expression operator*(double factor, Expression expression);
Expression operator-(Expression expression);
