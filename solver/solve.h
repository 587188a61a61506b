#pragma once
// CSolve: the solver object. Constructing it solves the problem.
//
// The constructor copies a problem record into SolverInput by the rules of its
// combination mode and runs Solve, the fuzzy multi-objective procedure, which
// fills SolverResult. Every LP is solved by the dense two-phase simplex engine
// below (BuildTableau, MakeStandardForm, FindBasicArtificial, SimplexIterate,
// TwoPhaseSolve).
//
// Status codes, the same for every entry of SolverResult::nStatus:
//   0 optimum found, 1 no solution, 2 unbounded, 3 redundant conditions.
//
// Capacities. Every problem the record accepts fits: 500 constraints all "≈"
// split into 1000 rows plus 5 objective rows give kSolverRows = 1005; 500
// variables plus the satisfaction column, one slack or surplus column per
// row and at most one artificial column per row give 501 + 2 x 1005 = 2511
// columns. These are upper bounds only: a tableau and the input block's
// coefficients are stored as rows of the size the problem needs (TableauRows.h),
// in storage kept per thread and grown when a larger problem comes.
//
// A record outside those bounds (counts outside 1..5 objectives, 2..500
// variables, 1..500 constraints, a sense other than 0/1, a relation other than
// 0/1/2, a mode other than 1/2/3, or a matrix smaller than its counts) is
// refused, never clamped: FitsCapacity says why, and the constructor then
// solves nothing. It leaves m_result cleared as for a solve
// (SolverResult::Clear) except for the counts (clamped into the arrays) and
// every entry of nStatus set to 3, and sets m_nReturn to 1, so nothing is
// ever read or written outside an array.
#include <cstddef>
#include <vector>

#include "input/ProblemRecord.h"
#include "check/LpCertificate.h"
#include "check/LpSolution.h"
#include "solver/SolverRecords.h"

// A fault injected on purpose, so that a test can watch the certificate catch
// a wrong answer: on this thread, after pivotsBefore more pivots, the next
// pivot changes the basis entry but not the tableau. -1 turns it off.
void SkipPivotForTest(int pivotsBefore);

// Whether a solve checks its answer. Every answer the program shows is
// certified (LpCertificate.h, ModelCheck.h) and, failing that, re-solved
// exactly. kCertified reads each optimum's dual values from its final
// tableau where every row has a slack or surplus, else solves them over the
// structural basic columns only (DualSolve::kFinalTableau,
// kStructuralBasis), and tries the other ways only where those fail a
// check; kCertifiedWithPrintedDuals solves them over every row first, for
// callers that print what the dual values give (the marginal values, the
// certificate's measures), so that those keep their bits. kUnchecked takes the engine's answer as it comes, to measure
// what the checks cost; its m_certificate is never verified, so that an
// unchecked answer cannot pass for a checked one, and m_combined stays
// unrecorded.
enum class AnswerChecks { kCertified, kCertifiedWithPrintedDuals, kUnchecked };

class CSolve {
public:
    // Copies the record into m_input and solves it (see the capacity note above).
    explicit CSolve(const CProblemRecord& problem, AnswerChecks checks = AnswerChecks::kCertified);
    virtual ~CSolve();

    // Whether the record's counts, codes and matrix shapes lie within what the
    // solver accepts; on false, *why (if given) names what is wrong.
    static bool FitsCapacity(const CProblemRecord& problem, const char** why = nullptr);

    // ---- The engine (solver/simplex.cpp). These use no member data, so
    // they are static: a test can run one LP without solving a problem. ----

    // Fills t with input's constraints and the cost row of one objective
    // (negated for "min"); relax = 1 applies the stretch values and splits
    // every "≈" row into a "≤" row and an appended "≥" row, in t and in input.
    static void BuildTableau(SolverInput& input, LpTableau& t, int objective, int relax);
    // The combined problem: the first splitRows rows of input relaxed ("≈"
    // rows already split), a satisfaction column with +D ("≤") or -D ("≥"),
    // then one row per objective, C_l x -+ s_l lambda >=/<= w_l, with s_l and
    // w_l from ranges. With levels, objective l's right-hand side moves by
    // s_l (1 - levels[l]); a level of exactly 1 leaves the row bit for bit.
    static void BuildCombinedTableau(SolverInput& input, int splitRows, const SolverResult& ranges, LpTableau& t,
                                     const double* levels = nullptr);
    // The combined problem's x, lambda, objective and constraint values, read
    // from its tableau whatever its status.
    static void ReadCombinedResult(const SolverInput& input, const LpTableau& t, SolverResult& result);
    // Non-negative right-hand sides, slack/surplus columns, the phase-1 cost
    // row and the starting basis (a unit column, else a new artificial column).
    // artificialFlag[i] = 1 when row i received an artificial column.
    static void MakeStandardForm(LpTableau& t, int artificialFlag[kSolverRows], int& artificialCount);
    // The lowest flagged row whose starting artificial column is still basic; -1 if none.
    static int FindBasicArtificial(const int startBasis[], const int basis[], int rows, const int artificialFlag[]);
    // One phase (1 or 2) of at most PassLimit(rows, columns) passes.
    // Phase 1 ends where no pivot makes progress (no entering column, no
    // pivot row, or the pass limit) and decides from its own objective:
    // kStatusInfeasible when an artificial column stays basic above 1e-9 of
    // its row's scale in stated (the LP as stated); otherwise every
    // artificial left basic at level zero is driven out, or, when no column
    // can replace it, its row is a combination of the others and is dropped
    // (the tableau row holding it is zeroed but for the artificial, which
    // stays basic at level 0, and stated->dependent marks the artificial's
    // own row), and the result is kStatusOptimal. After a level-zero drive-out no artificial
    // column enters again.
    // Phase 2: kStatusOptimal, kStatusUnbounded (no pivot row) or
    // kStatusRedundant (pass limit). Either phase: kStatusRedundant when a
    // pivot leaves a negative right-hand side.
    static int SimplexIterate(double cost[kSolverCols], TableauRows matrix,
                              double rhs[kSolverRows], int basis[kSolverRows], int columns, int rows, int phase,
                              const int artificialFlag[], LpSolution* stated);
    // Both phases: 0 optimum, 1 no solution, 2 unbounded, 3 neither of
    // these (a pass limit, or a pivot that left a negative right-hand side).
    // With status 0, a row dropped as dependent keeps an artificial column
    // (index >= nCols) basic at level 0.
    static int TwoPhaseSolve(LpTableau& t);
    // The same, and with solution given: records the LP as t states it on
    // entry, its status, for status 0 its values, dual values and final
    // basis, for status 2 its ray and for status 1 its Farkas multipliers
    // (LpSolution.h).
    static int TwoPhaseSolve(LpTableau& t, LpSolution* solution);

private:
    static int SolveStatedLp(LpTableau& t, LpSolution& stated);
    // The double engine's answer stands when every optimum passed its
    // certificate and the check in the model's units (ModelCheck.h) and no
    // LP ended in status 3, which is no outcome of an exact solve. Status 2
    // stands when the engine's ray holds (RayHolds), status 1 when its
    // Farkas multipliers do (FarkasHolds).
    bool SomeLpGaveUp() const;
    // Whether the combined optimum (status 0) is shown optimal to 1e-9 of a
    // degree of lambda (GapWithin), by its dual values or else by those
    // found one of the other ways (DualSolve).
    bool LambdaShownOptimal(const CProblemRecord& problem);
    static bool LambdaGapWithin(const CProblemRecord& problem, const LpSolution& combined);
    // Replaces the answer with the exact re-solve's (ExactSolve.h); when
    // that does not finish in time, the answer stays, and is unverified
    // unless checksPassed.
    void AnswerExactly(const CProblemRecord& problem, bool checksPassed);

public:

    // ---- The fuzzy multi-objective procedure (solver/fuzzy.cpp). ----
    // 0 ran to the end (the combined problem's outcome is in
    // nStatus[nObjCount]); 1 stopped early because an objective solved alone
    // has a status other than 0. Splits input's "≈" rows.
    int Solve(SolverInput& input, SolverResult& result);

    int m_nReturn;
    AnswerChecks m_checks;
    SolverInput m_input;   // cleared within the counts before the copy (SolverInput::Clear)
    SolverResult m_result; // cleared within the counts before solving, so an early stop leaves zeros
    // The combined problem (maximise lambda) as stated to the engine and its
    // answer: x (the variables, then lambda in column nVarCount), the dual
    // values y of its rows and the final basis. Its rows are the entered
    // constraints ("≈" as "≤ B + D"), then the "≥ B - D" rows split off the
    // "≈" constraints in order, then one row per objective; so y_i is
    // d(lambda*) / d(rhs_i). status is -1 when the procedure stopped before it.
    LpSolution m_combined;
    // The check of every LP the procedure solved to status 0 (each objective
    // alone, the relaxed one, the combined one) against the LP as stated
    // (LpCertificate.h). Not verified: some answer may be wrong, and the
    // report comes with its warning.
    SolveCertificate m_certificate;
};
