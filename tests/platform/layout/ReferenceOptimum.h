#pragma once

// An independent reference for the solver's answers: an exact (rational) two-phase simplex over a
// dense tableau, solved from scratch for every question. It knows nothing of the solver's tableau,
// symbols or pivoting rules, only the constraints: the variables are free, required constraints
// must hold, and the optional ones are minimised level by level (the summed violations of the
// strongest strength first, then those of the next one with the stronger levels held at their
// optimum). Meant for tiny systems with integer coefficients.

#include "platform/layout/Constraint.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace reference {

// A fraction of two integers, kept in lowest terms. Numbers that outgrow 62 bits throw, so that
// the reference never answers from an overflowed value.
class Rational {
public:
    Rational(long long numerator = 0)
        : n_(numerator)
        , d_(1) {}
    Rational(__int128 numerator, __int128 denominator)
        : n_(numerator)
        , d_(denominator) {
        normalize();
    }
    static Rational fromInteger(double value) {
        if (value != std::floor(value) || std::abs(value) > 1e12)
            throw std::invalid_argument("the reference takes integer data only");
        return Rational(static_cast<long long>(value));
    }

    int sign() const { return n_ > 0 ? 1 : (n_ < 0 ? -1 : 0); }
    double toDouble() const { return double(n_) / double(d_); }

    friend Rational operator+(const Rational& a, const Rational& b) {
        return Rational(a.n_ * b.d_ + b.n_ * a.d_, a.d_ * b.d_);
    }
    friend Rational operator-(const Rational& a, const Rational& b) {
        return Rational(a.n_ * b.d_ - b.n_ * a.d_, a.d_ * b.d_);
    }
    friend Rational operator*(const Rational& a, const Rational& b) {
        return Rational(a.n_ * b.n_, a.d_ * b.d_);
    }
    friend Rational operator/(const Rational& a, const Rational& b) {
        if (b.n_ == 0)
            throw std::domain_error("division by zero in the reference");
        return Rational(a.n_ * b.d_, a.d_ * b.n_);
    }
    Rational operator-() const { return Rational(-n_, d_); }
    friend bool operator<(const Rational& a, const Rational& b) { return (a - b).sign() < 0; }
    friend bool operator==(const Rational& a, const Rational& b) { return a.n_ == b.n_ && a.d_ == b.d_; }

private:
    static __int128 gcd(__int128 a, __int128 b) {
        if (a < 0)
            a = -a;
        if (b < 0)
            b = -b;
        while (b != 0) {
            const __int128 t = a % b;
            a = b;
            b = t;
        }
        return a;
    }
    void normalize() {
        if (d_ == 0)
            throw std::domain_error("zero denominator in the reference");
        if (d_ < 0) {
            n_ = -n_;
            d_ = -d_;
        }
        const __int128 g = gcd(n_, d_);
        if (g > 1) {
            n_ /= g;
            d_ /= g;
        }
        constexpr __int128 limit = __int128(1) << 62;
        if (n_ >= limit || n_ <= -limit || d_ >= limit)
            throw std::overflow_error("the reference's numbers outgrew their range");
    }

    __int128 n_;
    __int128 d_;
};

// minimise cost · z subject to rows · z = rhs, z >= 0, by the two-phase simplex with Bland's rule.
// Answers the optimum, or nothing when the rows have no solution.
inline std::optional<Rational> minimise(std::vector<std::vector<Rational>> rows, std::vector<Rational> rhs,
                                        const std::vector<Rational>& cost) {
    const size_t n = cost.size();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rhs[i].sign() < 0) {
            for (auto& value : rows[i])
                value = -value;
            rhs[i] = -rhs[i];
        }
    }
    // Columns n … n+m-1 are the artificials of phase 1, basic at first.
    const size_t m = rows.size();
    for (size_t i = 0; i < m; ++i) {
        rows[i].resize(n + m);
        rows[i][n + i] = 1;
    }
    std::vector<size_t> basis(m);
    for (size_t i = 0; i < m; ++i)
        basis[i] = n + i;

    auto pivot = [&](size_t row, size_t column) {
        const Rational factor = rows[row][column];
        for (auto& value : rows[row])
            value = value / factor;
        rhs[row] = rhs[row] / factor;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i == row || rows[i][column].sign() == 0)
                continue;
            const Rational times = rows[i][column];
            for (size_t j = 0; j < rows[i].size(); ++j)
                rows[i][j] = rows[i][j] - times * rows[row][j];
            rhs[i] = rhs[i] - times * rhs[row];
        }
        basis[row] = column;
    };
    auto run = [&](const std::vector<Rational>& costs, size_t allowed) {
        for (;;) {
            size_t entering = allowed;
            for (size_t j = 0; j < allowed && entering == allowed; ++j) {
                Rational reduced = costs[j];
                for (size_t i = 0; i < rows.size(); ++i)
                    reduced = reduced - costs[basis[i]] * rows[i][j];
                if (reduced.sign() < 0)
                    entering = j;
            }
            if (entering == allowed)
                return;
            std::optional<size_t> leaving;
            Rational best;
            for (size_t i = 0; i < rows.size(); ++i) {
                if (rows[i][entering].sign() <= 0)
                    continue;
                const Rational ratio = rhs[i] / rows[i][entering];
                if (!leaving || ratio < best || (ratio == best && basis[i] < basis[*leaving])) {
                    leaving = i;
                    best = ratio;
                }
            }
            if (!leaving)
                throw std::logic_error("unbounded objective in the reference");
            pivot(*leaving, entering);
        }
    };

    std::vector<Rational> phaseOne(n + m, 0);
    for (size_t i = 0; i < m; ++i)
        phaseOne[n + i] = 1;
    run(phaseOne, n + m);
    Rational infeasibility;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (basis[i] >= n)
            infeasibility = infeasibility + rhs[i];
    }
    if (infeasibility.sign() > 0)
        return std::nullopt;
    // Artificials left in the basis (at zero) leave it, or their rows are redundant.
    for (size_t i = rows.size(); i-- > 0;) {
        if (basis[i] < n)
            continue;
        size_t column = n;
        for (size_t j = 0; j < n && column == n; ++j) {
            if (rows[i][j].sign() != 0)
                column = j;
        }
        if (column < n) {
            pivot(i, column);
        } else {
            rows.erase(rows.begin() + long(i));
            rhs.erase(rhs.begin() + long(i));
            basis.erase(basis.begin() + long(i));
        }
    }
    std::vector<Rational> phaseTwo(cost);
    phaseTwo.resize(n + m, 0);
    run(phaseTwo, n);
    Rational optimum;
    for (size_t i = 0; i < rows.size(); ++i)
        optimum = optimum + phaseTwo[basis[i]] * rhs[i];
    return optimum;
}

// The lexicographic optimum of the constraints over the given variables: for each optional
// strength (keyed by strength), the least total violation its constraints can have; nothing when
// the required constraints contradict each other.
inline std::optional<std::map<double, Rational>>
lexicographicOptimum(const std::vector<Variable>& variables, const std::vector<Constraint>& constraints) {
    // Columns: each free variable as plus − minus, then per constraint its slack and errors.
    std::vector<std::vector<Rational>> rows;
    std::vector<Rational> rhs;
    std::vector<double> columnStrength(2 * variables.size(), 0.0); // 0: no cost
    std::vector<bool> costed(2 * variables.size(), false);
    auto newColumn = [&](double strength, bool cost) {
        columnStrength.push_back(strength);
        costed.push_back(cost);
        for (auto& row : rows)
            row.resize(columnStrength.size());
        return columnStrength.size() - 1;
    };
    for (const auto& constraint : constraints) {
        std::vector<Rational> row(columnStrength.size());
        for (const auto& term : constraint.expression().terms()) {
            const auto it = std::find(variables.begin(), variables.end(), term.variable);
            if (it == variables.end())
                throw std::invalid_argument("a constraint names a variable the reference was not given");
            const size_t index = size_t(it - variables.begin());
            const Rational coefficient = Rational::fromInteger(term.coefficient);
            row[2 * index] = row[2 * index] + coefficient;
            row[2 * index + 1] = row[2 * index + 1] - coefficient;
        }
        rows.push_back(row);
        rhs.push_back(-Rational::fromInteger(constraint.expression().constant()));
        const bool required = constraint.isRequired();
        switch (constraint.op()) {
        case RelationalOperator::lessOrEqual:
        case RelationalOperator::greaterOrEqual: {
            // expression + slack = 0 (<=) or expression − slack = 0 (>=); an error moves it across.
            const long long sign = constraint.op() == RelationalOperator::lessOrEqual ? 1 : -1;
            const size_t slack = newColumn(0.0, false);
            rows.back()[slack] = Rational(sign);
            if (!required) {
                const size_t error = newColumn(constraint.strength(), true);
                rows.back()[error] = Rational(-sign);
            }
            break;
        }
        case RelationalOperator::equal:
            if (!required) {
                const size_t plus = newColumn(constraint.strength(), true);
                const size_t minus = newColumn(constraint.strength(), true);
                rows.back()[plus] = Rational(-1);
                rows.back()[minus] = Rational(1);
            }
            break;
        }
    }
    for (auto& row : rows)
        row.resize(columnStrength.size());

    std::vector<double> strengths;
    for (size_t j = 0; j < columnStrength.size(); ++j) {
        if (costed[j] && std::find(strengths.begin(), strengths.end(), columnStrength[j]) == strengths.end())
            strengths.push_back(columnStrength[j]);
    }
    std::sort(strengths.rbegin(), strengths.rend());

    std::map<double, Rational> optimum;
    if (strengths.empty()) {
        if (!minimise(rows, rhs, std::vector<Rational>(columnStrength.size(), 0)))
            return std::nullopt;
        return optimum;
    }
    for (double strength : strengths) {
        std::vector<Rational> cost(columnStrength.size(), 0);
        for (size_t j = 0; j < cost.size(); ++j) {
            if (costed[j] && columnStrength[j] == strength)
                cost[j] = 1;
        }
        const auto value = minimise(rows, rhs, cost);
        if (!value)
            return std::nullopt;
        optimum[strength] = *value;
        // The level keeps its optimum while the weaker ones are minimised.
        rows.push_back(cost);
        rhs.push_back(*value);
    }
    return optimum;
}

} // namespace reference
