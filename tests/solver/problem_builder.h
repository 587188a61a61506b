/*
 * Turns a problem written as nested braces into a CProblemRecord and runs it, either through a
 * whole CSolve or through the simplex engine alone. FillRecord is the common way in: SolveSpec and
 * the ProblemData overload of SolveObjectiveAlone both fill a local record first. The engine path
 * copies the record into a SolverInput by hand, builds the tableau for one objective and reads x
 * back from the basis.
 */
#pragma once
// Builds problem records for the solver tests from a compact description.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "input/ProblemRecord.h"
#include "solver/solve.h"

namespace vadro_test {

enum Sense { kMin = 0, kMax = 1 };
// The numbers matter: they go into the record as they are, and CrispLp uses them directly as LpRow
// types.
enum Relation { kLe = 0, kApprox = 1, kGe = 2 };
enum Mode { kWeights = 1, kObjStretch = 2, kDefault = 3 };

struct ObjectiveSpec {
    int sense;
    std::vector<double> c;
    double weight = 0.0;     // read in weights mode
    double objStretch = 0.0; // read in objective stretch mode
};

// Tests fill this by position, so the order of the members is fixed. d is how far b may give way:
// "<=" 10 with d 1 relaxes to 11, "≈" 3 with d 1 to the range 2 to 4.
struct ConstraintSpec {
    std::vector<double> a;
    int relation;
    double b;
    double d = 0.0;
};

struct ProblemData {
    std::vector<ObjectiveSpec> objectives;
    std::vector<ConstraintSpec> constraints;
    int mode = kDefault;
};

inline void FillRecord(const ProblemData& problem, CProblemRecord& record)
{
    const int k = static_cast<int>(problem.objectives.size());
    const int m = static_cast<int>(problem.constraints.size());
    // The first objective sets n. at() throws if there is no objective or a row is shorter than n;
    // entries beyond n are dropped silently.
    const int n = static_cast<int>(problem.objectives.at(0).c.size());
    record.m_nObjCount = record.m_nObjectives = k;
    record.m_nVarCount = record.m_nVariables = n;
    record.m_nConCount = record.m_nConstraints = m;
    record.m_nMode = problem.mode;
    record.m_matC.Resize(k, n);
    record.m_matA.Resize(m, n);
    record.m_matB.Resize(m, 1);
    record.m_matD.Resize(m, 1);
    record.m_matW.Resize(k, 1);
    record.m_matOD.Resize(k, 1);
    for (int l = 0; l < k; ++l) {
        // Unlike the matrices, m_nSense and m_nRelation are not resized here, so k and m have to
        // fit them.
        record.m_nSense[l] = problem.objectives[l].sense;
        for (int j = 0; j < n; ++j)
            record.m_matC(l, j) = problem.objectives[l].c.at(j);
        record.m_matW(l, 0) = problem.objectives[l].weight;
        record.m_matOD(l, 0) = problem.objectives[l].objStretch;
    }
    for (int i = 0; i < m; ++i) {
        const ConstraintSpec& con = problem.constraints[i];
        record.m_nRelation[i] = con.relation;
        for (int j = 0; j < n; ++j)
            record.m_matA(i, j) = con.a.at(j);
        record.m_matB(i, 0) = con.b;
        record.m_matD(i, 0) = con.d;
    }
}

// A CSolve is large (its blocks are fixed-size), so tests keep it on the heap.
inline std::unique_ptr<CSolve> SolveSpec(const ProblemData& problem)
{
    CProblemRecord record;
    FillRecord(problem, record);
    // The constructor does the solving, so m_nReturn and m_result can be read at once.
    return std::make_unique<CSolve>(record);
}

// Objective 0 of problem alone on its crisp constraints, through the engine only.
struct EngineRun {
    int status;
    std::vector<double> x; // the variables' values read from the final tableau
    std::unique_ptr<LpTableau> tableau;
};

inline EngineRun SolveObjectiveAlone(const CProblemRecord& record)
{
    auto input = std::make_unique<SolverInput>();
    input->Clear(record.m_nConCount, record.m_nVarCount);
    input->nObjCount = record.m_nObjCount;
    input->nVarCount = record.m_nVarCount;
    input->nConCount = record.m_nConCount;
    // Only objective 0 is copied, and neither the mode nor its weights or stretch values.
    input->nSense[0] = record.m_nSense[0];
    for (int j = 0; j < input->nVarCount; ++j)
        input->dC[0][j] = record.m_matC(0, j);
    for (int i = 0; i < input->nConCount; ++i) {
        for (int j = 0; j < input->nVarCount; ++j)
            input->dA[i][j] = record.m_matA(i, j);
        input->bound[i] = {record.m_matB(i, 0), record.m_matD(i, 0)};
        input->nRelation[i] = record.m_nRelation[i];
    }
    EngineRun run{0, std::vector<double>(input->nVarCount, 0.0), std::make_unique<LpTableau>()};
    CSolve::BuildTableau(*input, *run.tableau, 0, 0);
    run.status = CSolve::TwoPhaseSolve(*run.tableau);
    const LpTableau& t = *run.tableau;
    // A variable outside the basis is 0, which x already holds. Basis entries from nVarCount on
    // are not variables of the problem: with 3 variables, nBasis {4, 1} and dB {2, 5} give x = (0,
    // 5, 0). This is read whatever the status, so check that first.
    for (int i = 0; i < t.nRows; ++i)
        if (t.nBasis[i] < input->nVarCount)
            run.x[t.nBasis[i]] = t.dB[i];
    return run;
}

inline EngineRun SolveObjectiveAlone(const ProblemData& problem)
{
    CProblemRecord record;
    FillRecord(problem, record);
    return SolveObjectiveAlone(record);
}

// The problem in a few lines, every number to 17 digits, for a failure message.
inline std::string Describe(const ProblemData& p)
{
    std::ostringstream out;
    // 17 significant digits identify a double exactly, so a failing problem can be rebuilt from
    // the message.
    out.precision(17);
    out << "mode " << p.mode << "\n";
    for (const ObjectiveSpec& o : p.objectives) {
        out << (o.sense == kMax ? "max" : "min");
        for (double c : o.c)
            out << ' ' << c;
        out << "  (W " << o.weight << ", OD " << o.objStretch << ")\n";
    }
    for (const ConstraintSpec& con : p.constraints) {
        for (double a : con.a)
            out << a << ' ';
        out << (con.relation == kLe ? "<=" : con.relation == kGe ? ">=" : "~=") << ' ' << con.b << ' ' << con.d
            << "\n";
    }
    return out.str();
}

} // namespace vadro_test
