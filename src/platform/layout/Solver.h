#pragma once

#include "platform/layout/Constraint.h"
#include "platform/layout/Row.h"
#include "platform/layout/Symbol.h"
#include "platform/layout/Variable.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// An incremental constraint solver over linear equalities and inequalities with strengths, by the
// dual simplex method of Cassowary: required constraints hold exactly; optional ones are met as well
// as their weights allow. Constraints are added and removed one by one without a full re-solve;
// edit variables take suggested values and are re-solved by dual optimisation, which is what makes
// resizing a window cheap. Every choice breaks ties by creation order: the same calls give the same
// solution.
class Solver {
public:
    enum class Result {
        ok,
        duplicate,     // the constraint (edit variable) is already there
        unsatisfiable, // a required constraint that contradicts the required ones before it
        unknown,       // the constraint (edit variable) is not there
        badStrength,   // an edit variable may not be required
    };

    Solver();
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    // Adds the constraint and re-optimises. An unsatisfiable required constraint is not added.
    Result addConstraint(const Constraint& constraint);
    Result removeConstraint(const Constraint& constraint);
    bool hasConstraint(const Constraint& constraint) const;

    // An edit variable takes suggested values with the given (optional) strength.
    Result addEditVariable(const Variable& variable, double strength);
    Result removeEditVariable(const Variable& variable);
    bool hasEditVariable(const Variable& variable) const;
    Result suggestValue(const Variable& variable, double value);

    // Writes the solution into the variables (all known to the solver).
    void updateVariables();
    // The current solution for one variable (0 for one the solver does not know).
    double valueOf(const Variable& variable) const;

    // Forgets everything.
    void reset();

    size_t constraintCount() const { return constraints_.size(); }
    size_t rowCount() const { return rows_.size(); }
    // The tableau in text, for debugging.
    std::string dump() const;

private:
    struct Tag {
        Symbol marker;
        Symbol other;
    };
    struct ConstraintInfo {
        Constraint constraint;
        Tag tag;
    };
    struct EditInfo {
        Variable variable;
        Constraint constraint;
        Tag tag;
        double constant = 0.0;
    };
    struct VariableInfo {
        Variable variable;
        Symbol symbol;
    };
    struct BasicRow {
        Symbol symbol;
        Row row;
    };

    Symbol newSymbol(Symbol::Type type);
    Symbol symbolFor(const Variable& variable);
    Row createRow(const Constraint& constraint, Tag& tag);
    Symbol chooseSubject(const Row& row, const Tag& tag) const;
    bool addWithArtificialVariable(const Row& row);
    void substitute(const Symbol& symbol, const Row& row);
    void optimize(Row& objective);
    void dualOptimize();
    Symbol enteringSymbol(const Row& objective) const;
    Symbol dualEnteringSymbol(const Row& row) const;
    Symbol leavingSymbol(const Symbol& entering);
    Symbol markerLeavingSymbol(const Symbol& marker);
    void removeMarkerEffects(const Symbol& marker, double strength);
    void pivot(const Symbol& leaving, const Symbol& entering);
    static bool allDummies(const Row& row);

    // The basic rows live in one dense array (walked in every pivot) with an index by symbol id.
    Row* findRow(const Symbol& symbol);
    const Row* findRow(const Symbol& symbol) const;
    void insertRow(const Symbol& symbol, Row row);
    Row takeRow(const Symbol& symbol);
    void eraseRow(const Symbol& symbol);
    // Calls visit(basic, row, coefficient) for each basic row that holds the symbol. The column
    // index may name more (rows that lost the symbol or left the tableau; they are dropped from it
    // here); when it names most rows, one pass over all rows is faster. visit may change the row's
    // cells and constant but adds and removes no rows.
    template<class Visit>
    void forEachRowHolding(const Symbol& symbol, Visit visit);

    std::unordered_map<const void*, ConstraintInfo> constraints_;
    std::vector<VariableInfo> variables_;
    std::unordered_map<uint64_t, size_t> variableIndex_;
    std::unordered_map<uint64_t, EditInfo> edits_;
    std::vector<BasicRow> rows_;
    std::vector<int32_t> rowIndex_;
    // By symbol id: the ids of the basic symbols whose rows took that symbol in, so that a pivot
    // visits only the rows it changes.
    std::vector<std::vector<uint64_t>> columns_;
    std::vector<uint32_t> seen_;
    uint32_t generation_ = 0;
    std::vector<Symbol> added_;
    std::vector<Symbol> infeasible_;
    Row objective_;
    std::unique_ptr<Row> artificial_;
    uint64_t nextSymbolId_ = 1;
};
