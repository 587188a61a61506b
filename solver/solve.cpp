// Placeholder: the engine and the fuzzy procedure are being written.
#include "solver/solve.h"

#include <cstring>

CSolve::CSolve(const CProblemRecord&) : m_nReturn(0), m_input{}, m_result{} {}
CSolve::~CSolve() = default;
bool CSolve::FitsCapacity(const CProblemRecord&, const char**) { return true; }
void CSolve::BuildTableau(SolverInput&, LpTableau&, int, int) {}
void CSolve::MakeStandardForm(LpTableau&, int[kSolverRows], int&) {}
int CSolve::FindBasicArtificial(const int[], const int[], int, const int[]) { return -1; }
int CSolve::SimplexIterate(double[kSolverCols], double[kSolverRows][kSolverCols], double[kSolverRows],
                           int[kSolverRows], int, int, int, const int[]) { return 0; }
int CSolve::TwoPhaseSolve(LpTableau&) { return 0; }
int CSolve::Solve(SolverInput&, SolverResult&) { return 0; }
