/*
 * Does the arithmetic on linear expressions. The compound operators change the left side in place
 * by appending or scaling terms and leave repeated variables unmerged; the free operators take an
 * operand by value and return it through them. Bringing the terms of one variable together is left
 * to reduced().
 */
#include "platform/layout/Expression.h"

#include <algorithm>
#include <map>

double Expression::value() const {
    double result = constant_;
    for (const auto& term : terms_)
        result += term.value();
    return result;
}

Expression Expression::reduced() const {
    std::map<Variable, double> sums;
    for (const auto& term : terms_)
        sums[term.variable] += term.coefficient;
    std::vector<Term> terms;
    terms.reserve(sums.size());
    for (const auto& [variable, coefficient] : sums) {
        // Terms that cancel are left out, so 2x + 3 - 2x becomes the bare constant 3. The test is
        // for exact zero, so a tiny rounding remainder stays as a term.
        if (coefficient != 0.0)
            terms.emplace_back(variable, coefficient);
    }
    return Expression(std::move(terms), constant_);
}

Expression& Expression::operator+=(const Expression& other) {
    terms_.insert(terms_.end(), other.terms_.begin(), other.terms_.end());
    constant_ += other.constant_;
    return *this;
}

Expression& Expression::operator-=(const Expression& other) {
    for (const auto& term : other.terms_)
        terms_.emplace_back(term.variable, -term.coefficient);
    constant_ -= other.constant_;
    return *this;
}

Expression& Expression::operator*=(double factor) {
    for (auto& term : terms_)
        term.coefficient *= factor;
    constant_ *= factor;
    return *this;
}

Expression operator+(Expression left, const Expression& right) {
    return left += right;
}
Expression operator-(Expression left, const Expression& right) {
    return left -= right;
}
Expression operator*(Expression expression, double factor) {
    return expression *= factor;
}
Expression operator*(double factor, Expression expression) {
    return expression *= factor;
}
Expression operator-(Expression expression) {
    return expression *= -1.0;
}
