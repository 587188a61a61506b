#pragma once
// One LP as it was stated to the engine, and what its finished solve says
// about it: the primal values, the dual values and the final basis.
//
// The LP as stated (before the standard form turns rows and adds columns):
//   maximise  cost . x
//   subject to  a_i . x  (<=, =, >=)  b_i   for every row i < rows
//               x >= 0                      (cols columns)
// A minimisation reaches the engine with its cost row negated, so its duals
// are those of maximising the negated objective.
//
// Dual values, one per stated row: y_i is the rate at which the optimum
// cost . x grows with b_i, y_i = d(optimum) / d(b_i). At an optimum
//   y_i >= 0 on a "<=" row, y_i <= 0 on a ">=" row, any sign on an "=" row;
//   sum_i y_i a_ij >= cost_j for every column j (equality where x_j is basic);
//   b . y = cost . x (no duality gap).
// They are the simplex multipliers of the final basis, y^T = c_B^T B^-1,
// with B the basic columns of the stated rows (a slack column is +e_i on a
// "<=" row, a surplus column -e_i on a ">=" row) and c_B their costs. A row
// the engine dropped as a combination of the others (a dependent row) has
// y_i = 0: its multiplier is carried by the rows it depends on.
//
// Final basis, one entry per row of the final tableau (as many as stated
// rows): j < cols is the stated column j; cols + i is the slack (on a "<="
// row) or surplus (on a ">=" row) column of stated row i; -1 where the
// tableau row holds the artificial column of a dependent row. The basic
// columns (those >= 0) form the basis of the stated rows that are not
// dependent.
#include <cstddef>
#include <vector>

struct LpTableau;

// How an optimum's dual values are found. All three give y^T = c_B^T B^-1,
// the same y up to rounding; any y that passes the certificate proves the
// optimum, whichever way it was found.
enum class DualSolve {
    // Over every stated row that was not dropped: the bits the marginal
    // values and the certificate's measures have always been printed with.
    kAllRows,
    // A row whose slack or surplus column is basic has y_i = 0 (its
    // equation in B^T y = c_B is +-y_i = 0), so only the structural basic
    // columns over the remaining rows are solved: a system a quarter to a
    // half the size, an eighth of the work or less.
    kStructuralBasis,
    // Read from the final tableau, which holds B^-1 in its slack and
    // surplus columns: y_i = s_i sum_k c_B[k] T[k][slack of row i], with
    // s_i = +1 on a "<=" row and -1 on a ">=" row (a surplus column is
    // -e_i), whatever sign the standard form gave the row. No system is
    // solved; it needs every stated row to have its slack or surplus (no
    // "=" row, none dropped). Where one does not, y is solved as
    // kStructuralBasis instead, and dualSolve says so.
    kFinalTableau,
};

struct LpSolution {
    int status = -1; // the engine's status (0..3); the fields below the LP are filled only for 0
    // The LP as stated.
    int rows = 0;
    int cols = 0;
    std::vector<double> cost;  // [cols]
    std::vector<double> a;     // [rows x cols], row i at a[i * cols]
    std::vector<double> b;     // [rows]
    std::vector<int> rowType;  // [rows]: 0 "<=", 1 "=", 2 ">="
    // [rows]: 1 where the engine dropped the stated row as a combination of
    // the others (set during the solve, so also known without an optimum).
    std::vector<char> dependent;
    // The answer, when status is 0.
    std::vector<double> x;      // [cols]: value of each stated column
    std::vector<double> y;      // [rows]: dual value of each stated row (sign convention above)
    std::vector<int> basis;     // [rows]: basic column of each tableau row (numbering above)
    double objective = 0.0;     // cost . x
    bool dualsKnown = false;    // false when the final basis matrix could not be factorised
    // How y is solved; set by the owner, kept when the solution is recorded again.
    DualSolve dualSolve = DualSolve::kAllRows;
    // y as read from the final tableau (DualSolve::kFinalTableau), whenever
    // that can be done, whichever way y itself was asked for: a check that
    // fails with one way tries the others, and the tableau is gone by then.
    std::vector<double> tableauY; // [rows]
    bool tableauDualsKnown = false;
    // When status is 2: the engine column that entered with no row to stop
    // it, and the ray the engine took for unbounded, over the stated columns
    // (see ReadLpRay).
    int rayColumn = -1;
    std::vector<double> ray;    // [cols]
    // The starting basic column of each tableau row (the standard form's
    // unit or artificial column), and, when status is 1, the multipliers
    // of the stated rows that phase 1 ended with (see ReadLpFarkas).
    std::vector<int> startBasis; // [rows]
    std::vector<double> farkas;  // [rows]

    // The answer's fields as a fresh LpSolution has them, their vectors'
    // storage kept for the next LP.
    void ForgetAnswer();
    // Every field as a fresh LpSolution has it, the LP as stated too, the
    // vectors' storage kept.
    void Forget();

    double A(int i, int j) const { return a[static_cast<std::size_t>(i) * cols + j]; }
    bool Dependent(int i) const { return dependent[i] != 0; }
    // Entry of basic column `column` (numbering above) in stated row i.
    double BasisEntry(int column, int i) const;
};

// Solves the m x m system M z = r (M row-major, r replaced by z) by Gaussian
// elimination with partial pivoting; false when M is singular. M is used up.
bool SolveSquareSystem(std::vector<double>& M, std::vector<double>& r, int m);

// Copies the LP t holds into solution (status -1, answer cleared). Call it
// before TwoPhaseSolve rewrites t.
void RecordStatedLp(const LpTableau& t, LpSolution& solution);

// Fills solution's answer from t as TwoPhaseSolve left it with status 0:
// x from the basic values, the basis in stated numbering, tableauY where
// it can be read, and y as solution.dualSolve asks.
void ReadLpAnswer(const LpTableau& t, LpSolution& solution);

// Finds solution's dual values again the way how says and sets dualSolve
// to it (to kStructuralBasis where kFinalTableau is asked for and
// tableauDualsKnown is false); for status 0.
void SolveDuals(LpSolution& solution, DualSolve how);

// The ways of finding the dual values other than how, in the order a check
// that failed tries them: the structural basis first, the cheaper solve.
struct OtherDualSolves {
    DualSolve way[2];
};
constexpr OtherDualSolves OtherDualSolvesThan(DualSolve how)
{
    switch (how) {
    case DualSolve::kAllRows:
        return {{DualSolve::kStructuralBasis, DualSolve::kFinalTableau}};
    case DualSolve::kStructuralBasis:
        return {{DualSolve::kAllRows, DualSolve::kFinalTableau}};
    case DualSolve::kFinalTableau:
        break;
    }
    return {{DualSolve::kStructuralBasis, DualSolve::kAllRows}};
}

// Fills solution's ray from t as TwoPhaseSolve left it with status 2: the
// direction along which the engine found the objective to grow without
// bound, as the engine saw it. The entering column moves by 1 and each basic
// column by minus its entry in the entering column; an entry the ratio test
// treated as no pivot (below 1e-9 of the column's largest, or of 1.0) moves
// its basic column by 0. So the ray ignores exactly what the engine ignored,
// and its check against the LP as stated (LpCertificate.h) finds a row the
// engine wrongly took as no bound.
void ReadLpRay(const LpTableau& t, LpSolution& solution);

// Fills solution's farkas from t as TwoPhaseSolve left it with status 1:
// the simplex multipliers of phase 1's final basis, y^T = c_B^T B^-1 with
// the phase-1 costs (-1 on every artificial column), read from the
// starting basic columns (unit columns, so B^-1's columns), and turned back
// to the stated rows' signs (a row whose right-hand side was negative was
// negated). If phase 1 ended where no solution exists, u = farkas has
// u_i >= 0 on "<=", u_i <= 0 on ">=", u . a_j >= 0 for every column j and
// u . b < 0, which no x >= 0 can meet (LpCertificate.h).
void ReadLpFarkas(const LpTableau& t, LpSolution& solution);
