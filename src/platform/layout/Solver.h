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
// dual simplex method of Cassowary: required constraints hold exactly; optional ones are met in strict
// order of strength. The objective is lexicographic, one row per strength in use: the violations
// (summed) of the strongest optional constraints are made as small as the required ones allow, then
// those of the next strength as small as that leaves possible, and so on. Constraints are added and
// removed one by one without a full re-solve; edit variables take suggested values and are re-solved
// by dual optimisation, which is what makes resizing a window cheap. Every choice breaks ties by
// symbol id: the same calls give the same solution.
//
// Each constraint becomes one row of the tableau, tagged by a marker symbol: an inequality gets a
// slack, a required equality a dummy (which never enters the basis, so the equality holds exactly),
// and an optional constraint errors that may grow at a cost in the objective row of its strength.
// That is the required/optional split: a required constraint has no error to give, so it either
// holds or is refused as unsatisfiable (when its row has no subject and an artificial variable
// cannot be minimised to zero), leaving the solver as it was. Which refused constraint to try again,
// and when, is the caller's choice (the layout engine retries them after a removal). An optional
// constraint is never refused: its errors take up what cannot be met.
//
// Removing a constraint pivots its marker into the basis, drops that row and re-optimises, so the
// solution is one the remaining constraints alone would give; a redundant required equality that
// the removed one implied takes over its place.
//
// Memory stays bounded by what the solver holds: the symbols, columns and objective rows of removed
// constraints, and variables that no constraint names any more, are reclaimed (their ids are used
// again), so adding and removing constraints any number of times never grows the solver.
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

    // Counts the calls that may have changed the tableau (constraints and edit variables added or
    // removed, values suggested, reset), so that what was read from it can tell it is out of date.
    uint64_t revision() const { return revision_; }

    size_t constraintCount() const { return constraints_.size(); }
    size_t rowCount() const { return rows_.size(); }

    // What the solver holds, for tests and benchmarks of its memory.
    struct Statistics {
        size_t constraints = 0;
        size_t rows = 0;          // basic rows of the tableau
        size_t cells = 0;         // non-zero cells of the rows and the objective
        size_t symbols = 0;       // symbols in use
        size_t symbolIds = 0;     // ids ever handed out and not reclaimable (the tables' length)
        size_t variables = 0;     // variables named by the constraints
        size_t columnEntries = 0; // entries of the column index
        size_t levels = 0;        // objective rows, one per optional strength in use
    };
    Statistics statistics() const;
    // The tableau in text, for debugging.
    std::string dump() const;

private:
    // Reads the tableau of a solved system.
    friend class OptimalFace;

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
    // One row of the lexicographic objective: the errors of the optional constraints of one strength.
    struct Level {
        double strength = 0.0;
        Row row;
        size_t users = 0; // constraints (edits included) of this strength
    };

    Symbol newSymbol(Symbol::Type type);
    // Gives the symbol's id back for reuse, after dropping whatever still names it (its basic row,
    // cells in rows and in the objective).
    void releaseSymbol(const Symbol& symbol);
    Symbol symbolFor(const Variable& variable);
    // Counts the constraint's uses of its variables up or down; a variable no constraint names any
    // more is forgotten and its symbol released.
    void useVariables(const Constraint& constraint);
    void unuseVariables(const Constraint& constraint);
    Level& levelFor(double strength);
    void dropLevelUser(double strength);
    Row createRow(const Constraint& constraint, Tag& tag);
    // Undoes createRow for a constraint that is not added: its symbols, its errors in the objective.
    void discardRow(const Constraint& constraint, const Tag& tag);
    Symbol chooseSubject(const Row& row, const Tag& tag) const;
    bool addWithArtificialVariable(const Row& row);
    void substitute(const Symbol& symbol, const Row& row);
    // Minimises the objective rows lexicographically, the first row first.
    void optimize(const std::vector<Row*>& objective);
    void optimizeObjective();
    void dualOptimize();
    Symbol enteringSymbol(const std::vector<Row*>& objective) const;
    Symbol dualEnteringSymbol(const Row& row) const;
    Symbol leavingSymbol(const Symbol& entering);
    Symbol markerLeavingSymbol(const Symbol& marker);
    void removeMarkerEffects(const Symbol& marker, Row& objective);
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
    // Records that the basic row took the symbol in; drops the column's stale entries once they
    // outnumber the rows, so a column never grows past twice the tableau.
    void noteInColumn(const Symbol& symbol, const Symbol& basic);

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
    std::vector<uint32_t> marks_;
    uint32_t markGeneration_ = 0;
    // By symbol id: how many terms of the held constraints name the (external) symbol's variable.
    std::vector<uint32_t> uses_;
    // By symbol id: the type of the symbol in use, invalid for an id that is free.
    std::vector<Symbol::Type> types_;
    std::vector<uint64_t> freeIds_;
    std::vector<Symbol> added_;
    std::vector<Symbol> infeasible_;
    // Scratch of enteringSymbol: a position in each objective row.
    mutable std::vector<size_t> cursors_;
    // Strongest first.
    std::vector<Level> levels_;
    std::unique_ptr<Row> artificial_;
    uint64_t nextSymbolId_ = 1;
    uint64_t revision_ = 0;
};
