// The fuzzy multi-objective procedure in exact rational arithmetic (see
// ExactSolve.h). The LPs are those of fuzzy.cpp:
//   objective k alone: A_i x (<=, =, >=) B_i, maximise +-C_k x;
//   relaxed (one objective): A_i x <= B_i + D_i / A_i x >= B_i - D_i, a "≈"
//     row as both, the ">=" half appended after the entered rows;
//   combined: the relaxed rows with +D_i lambda ("<=") or -D_i lambda (">="),
//     then C_l x - s_l lambda >= w_l (max) or C_l x + s_l lambda <= w_l (min),
//     s_l scaled by nObjCount x W_l in weights mode; maximise lambda.
#include "check/ExactSolve.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "solver/SolveControl.h"

namespace {

using Q = mpq_class;
using Clock = std::chrono::steady_clock;

constexpr int kTimeUp = -1;

// Degenerate pivots in a row after which a phase turns to Bland's rule for
// the rest of its passes. The double engine's rule (smallest reduced cost)
// can cycle; Bland's cannot. A cycle is made of degenerate pivots only, so
// every cycle ends in the switch, and a problem that does not cycle keeps
// the double engine's path, and so its optimum among several.
constexpr int kDegeneratePivotsBeforeBland = 50;

class Deadline {
public:
    explicit Deadline(std::chrono::milliseconds limit) : m_end(Clock::now() + limit) {}
    // Asked once a pass: where a cancel is polled too.
    bool Passed() const
    {
        vadro::PollSolveCancel();
        return Clock::now() >= m_end;
    }

private:
    Clock::time_point m_end;
};

// One LP as stated: maximise cost . x subject to the rows, x >= 0.
struct ExactLp {
    int cols = 0;
    std::vector<Q> cost;               // [cols]
    std::vector<std::vector<Q>> a;     // [rows][cols]
    std::vector<Q> b;                  // [rows]
    std::vector<int> rowType;          // [rows]: 0 "<=", 1 "=", 2 ">="

    int Rows() const { return static_cast<int>(a.size()); }
    void AddRow(std::vector<Q> coefficients, int type, const Q& rhs)
    {
        a.push_back(std::move(coefficients));
        rowType.push_back(type);
        b.push_back(rhs);
    }
};

// An LP in standard form as its solve leaves it. Columns: the stated ones,
// one slack or surplus column per "<="/">=" row, then the artificial ones.
struct ExactTableau {
    int rows = 0;
    int cols = 0;                      // every column, the artificial ones included
    int kept = 0;                      // every column but the artificial ones
    std::vector<std::vector<Q>> a;     // [rows][cols]
    std::vector<Q> b;                  // [rows]: value of the basic column of row i
    std::vector<int> basis;            // [rows]
    std::vector<Q> cost;               // [cols]: the cost row of the phase being solved
    std::vector<int> artificialFlag;   // [rows]: 1 when row i received an artificial column
};

// Non-negative right-hand sides, slack and surplus columns, and the starting
// basis: the lowest unit column of each row, else a new artificial column
// (cost -1, the phase-1 objective).
ExactTableau StandardForm(const ExactLp& lp)
{
    ExactTableau t;
    t.rows = lp.Rows();
    t.a = lp.a;
    t.b = lp.b;
    std::vector<int> type = lp.rowType;
    for (int i = 0; i < t.rows; ++i) {
        if (sgn(t.b[i]) >= 0)
            continue;
        t.b[i] = -t.b[i];
        for (Q& v : t.a[i])
            v = -v;
        if (type[i] != 1)
            type[i] = 2 - type[i];
    }
    t.cols = lp.cols;
    t.cost.assign(t.cols, Q(0));
    auto appendUnitColumn = [&t](int row, int value, int cost) {
        for (int i = 0; i < t.rows; ++i)
            t.a[i].push_back(Q(i == row ? value : 0));
        t.cost.push_back(Q(cost));
        return t.cols++;
    };
    for (int i = 0; i < t.rows; ++i)
        if (type[i] != 1)
            appendUnitColumn(i, type[i] == 0 ? 1 : -1, 0);
    t.kept = t.cols;
    std::vector<int> unitRow(t.kept, -1);
    for (int j = 0; j < t.kept; ++j) {
        int nonZero = 0;
        for (int i = 0; i < t.rows && nonZero < 2; ++i)
            if (sgn(t.a[i][j]) != 0) {
                ++nonZero;
                unitRow[j] = t.a[i][j] == 1 ? i : -1;
            }
        if (nonZero != 1)
            unitRow[j] = -1;
    }
    t.basis.assign(t.rows, -1);
    t.artificialFlag.assign(t.rows, 0);
    for (int i = 0; i < t.rows; ++i) {
        const auto found = std::find(unitRow.begin(), unitRow.end(), i);
        if (found != unitRow.end()) {
            t.basis[i] = static_cast<int>(found - unitRow.begin());
        } else {
            t.basis[i] = appendUnitColumn(i, 1, -1);
            t.artificialFlag[i] = 1;
        }
    }
    return t;
}

// z_j = sum_i cost[basis[i]] a_ij - cost_j for j < columns.
std::vector<Q> ReducedCosts(const ExactTableau& t, int columns)
{
    std::vector<Q> z(columns);
    for (int j = 0; j < columns; ++j)
        z[j] = -t.cost[j];
    for (int i = 0; i < t.rows; ++i) {
        const Q& c = t.cost[t.basis[i]];
        if (sgn(c) == 0)
            continue;
        for (int j = 0; j < columns; ++j)
            if (sgn(t.a[i][j]) != 0)
                z[j] += c * t.a[i][j];
    }
    return z;
}

// Pivots on row p and column q over the first columns columns, keeping the
// reduced costs z up to date.
void Pivot(ExactTableau& t, int p, int q, int columns, std::vector<Q>& z)
{
    std::vector<Q>& pivotRow = t.a[p];
    const Q pivot = pivotRow[q];
    std::vector<int> nonZero;
    for (int j = 0; j < columns; ++j)
        if (sgn(pivotRow[j]) != 0) {
            pivotRow[j] /= pivot;
            nonZero.push_back(j);
        }
    t.b[p] /= pivot;
    Q f;
    Q product; // one temporary for every update, so that no update allocates
    auto subtractMultiple = [&](Q& target, const Q& value) {
        mpq_mul(product.get_mpq_t(), f.get_mpq_t(), value.get_mpq_t());
        mpq_sub(target.get_mpq_t(), target.get_mpq_t(), product.get_mpq_t());
    };
    for (int i = 0; i < t.rows; ++i) {
        if (i == p || sgn(t.a[i][q]) == 0)
            continue;
        f = t.a[i][q];
        for (int j : nonZero)
            subtractMultiple(t.a[i][j], pivotRow[j]);
        subtractMultiple(t.b[i], t.b[p]);
    }
    if (sgn(z[q]) != 0) {
        f = z[q];
        for (int j : nonZero)
            subtractMultiple(z[j], pivotRow[j]);
    }
    t.basis[p] = q;
}

int RowOfBasicColumn(const ExactTableau& t, int column)
{
    for (int i = 0; i < t.rows; ++i)
        if (t.basis[i] == column)
            return i;
    return -1;
}

// One phase (1 or 2) over the first columns columns, with the double
// engine's choices.
class Phase {
public:
    Phase(ExactTableau& t, int phase, int columns)
        : m_t(t), m_phase(phase), m_columns(columns), m_startBasis(t.basis), m_flags(t.artificialFlag),
          m_keptColumns(phase == 1 ? t.kept : columns), m_z(ReducedCosts(t, columns))
    {
    }

    // kStatusOptimal, kStatusInfeasible (phase 1), kStatusUnbounded (phase 2)
    // or kTimeUp.
    int Run(const Deadline& deadline);

private:
    int BasicArtificialRow() const;
    bool Infeasible() const;
    void DriveOut(int r);
    int EndPhaseOne();
    int EnteringColumn(int enteringColumns, bool bland) const;
    int PivotRow(int q, bool bland, Q& best) const;

    ExactTableau& m_t;
    const int m_phase;
    const int m_columns;
    const std::vector<int> m_startBasis;
    std::vector<int> m_flags; // 2 once the row is dropped as dependent
    const int m_keptColumns;
    std::vector<Q> m_z;
};

int Phase::BasicArtificialRow() const
{
    for (int r = 0; r < m_t.rows; ++r)
        if (m_flags[r] == 1 && RowOfBasicColumn(m_t, m_startBasis[r]) >= 0)
            return r;
    return -1;
}

bool Phase::Infeasible() const
{
    for (int r = 0; r < m_t.rows; ++r) {
        if (m_flags[r] != 1)
            continue;
        const int s = RowOfBasicColumn(m_t, m_startBasis[r]);
        if (s >= 0 && sgn(m_t.b[s]) > 0)
            return true;
    }
    return false;
}

// The artificial of row r is basic at level zero: pivot it out on the
// kept column with the largest |entry| (the lowest on a tie), or, when
// its row has no such entry, drop the row as a combination of the others.
void Phase::DriveOut(int r)
{
    const int s = RowOfBasicColumn(m_t, m_startBasis[r]);
    int k = -1;
    Q largest = 0;
    for (int j = 0; j < m_keptColumns; ++j) {
        const Q size = abs(m_t.a[s][j]);
        if (sgn(size) != 0 && size > largest) {
            k = j;
            largest = size;
        }
    }
    if (k >= 0) {
        Pivot(m_t, s, k, m_columns, m_z);
        return;
    }
    for (int j = 0; j < m_columns; ++j)
        m_t.a[s][j] = 0;
    m_t.a[s][m_t.basis[s]] = 1;
    m_t.b[s] = 0;
    m_flags[r] = 2;
    m_z = ReducedCosts(m_t, m_columns);
}

int Phase::EndPhaseOne()
{
    if (Infeasible())
        return static_cast<int>(kStatusInfeasible);
    for (int r; (r = BasicArtificialRow()) >= 0;)
        DriveOut(r);
    return static_cast<int>(kStatusOptimal);
}

// The lowest column with the smallest reduced cost below 0 (under Bland's
// rule the lowest with any); -1 if none.
int Phase::EnteringColumn(int enteringColumns, bool bland) const
{
    int q = -1;
    for (int j = 0; j < enteringColumns; ++j) {
        if (sgn(m_z[j]) >= 0)
            continue;
        if (q < 0 || (!bland && m_z[j] < m_z[q]))
            q = j;
        if (bland)
            break;
    }
    return q;
}

// The row with the smallest ratio for column q (the lowest on a tie, under
// Bland's rule the lowest basic column), its ratio in best; -1 if none.
int Phase::PivotRow(int q, bool bland, Q& best) const
{
    int p = -1;
    for (int i = 0; i < m_t.rows; ++i) {
        if (sgn(m_t.a[i][q]) <= 0)
            continue;
        const Q ratio = m_t.b[i] / m_t.a[i][q];
        if (p < 0 || ratio < best || (bland && ratio == best && m_t.basis[i] < m_t.basis[p])) {
            p = i;
            best = ratio;
        }
    }
    return p;
}

int Phase::Run(const Deadline& deadline)
{
    int enteringColumns = m_columns;
    bool bland = false;
    int degenerateRun = 0;
    for (;;) {
        if (deadline.Passed())
            return kTimeUp;
        const int q = EnteringColumn(enteringColumns, bland);
        if (q < 0) {
            if (m_phase != 1)
                return kStatusOptimal;
            if (Infeasible())
                return kStatusInfeasible;
            const int r = BasicArtificialRow();
            if (r < 0)
                return kStatusOptimal;
            DriveOut(r);
            enteringColumns = m_keptColumns;
            continue;
        }
        Q best;
        const int p = PivotRow(q, bland, best);
        if (p < 0)
            return m_phase == 1 ? EndPhaseOne() : kStatusUnbounded;
        degenerateRun = sgn(best) == 0 ? degenerateRun + 1 : 0;
        if (degenerateRun > kDegeneratePivotsBeforeBland)
            bland = true;
        Pivot(m_t, p, q, m_columns, m_z);
    }
}

// One phase: kStatusOptimal, kStatusInfeasible (phase 1), kStatusUnbounded
// (phase 2) or kTimeUp.
int Iterate(ExactTableau& t, int phase, int columns, const Deadline& deadline)
{
    return Phase(t, phase, columns).Run(deadline);
}

// Both phases: kStatusOptimal, kStatusInfeasible, kStatusUnbounded or
// kTimeUp; t is the final tableau.
int SolveLp(const ExactLp& lp, ExactTableau& t, const Deadline& deadline)
{
    t = StandardForm(lp);
    const int phase1 = Iterate(t, 1, t.cols, deadline);
    if (phase1 != kStatusOptimal)
        return phase1;
    std::fill(t.cost.begin(), t.cost.end(), Q(0));
    std::copy(lp.cost.begin(), lp.cost.end(), t.cost.begin());
    return Iterate(t, 2, t.kept, deadline);
}

// The value of every kept column of a finished tableau.
std::vector<Q> ColumnValues(const ExactTableau& t)
{
    std::vector<Q> x(t.kept);
    for (int i = 0; i < t.rows; ++i)
        if (t.basis[i] < t.kept)
            x[t.basis[i]] = t.b[i];
    return x;
}

Q Dot(const std::vector<Q>& a, const std::vector<Q>& b, int count)
{
    Q sum = 0;
    for (int j = 0; j < count; ++j)
        sum += a[j] * b[j];
    return sum;
}

// The number the user typed for v: the shortest decimal that reads back as
// v, as a rational. The double 44.21 is 44.21 to the user, not the binary
// fraction nearest it; with binary fractions a set of "≈" rows that holds
// in decimals (a row that is the sum of two others) has no exact solution.
Q EnteredValue(double v)
{
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text - 1, v);
    if (error != std::errc() || !std::isfinite(v))
        return Q(0);
    *end = '\0'; // to_chars does not terminate; the exponent is read up to here
    std::string digits;
    int exponent = 0;
    bool negative = false;
    bool afterPoint = false;
    for (const char* c = text; c < end; ++c) {
        if (*c == '-') {
            negative = true;
        } else if (*c == '.') {
            afterPoint = true;
        } else if (*c == 'e') {
            exponent += std::atoi(c + 1);
            break;
        } else {
            digits += *c;
            if (afterPoint)
                --exponent;
        }
    }
    mpz_class mantissa(digits, 10);
    if (negative)
        mantissa = -mantissa;
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    Q value = exponent < 0 ? Q(mantissa, power) : Q(mantissa * power);
    value.canonicalize();
    return value;
}

// The problem as entered, every number as the decimal the user typed (or,
// read as kDoubles, as the double it is).
struct ExactProblem {
    int objectives = 0;
    int variables = 0;
    int constraints = 0;
    int mode = 3;
    std::vector<int> sense;
    std::vector<std::vector<Q>> c;
    std::vector<std::vector<Q>> a;
    std::vector<Q> b;
    std::vector<Q> d;
    std::vector<int> relation;
    std::vector<Q> weight;
    std::vector<Q> objStretch;

    ExactProblem(const CProblemRecord& p, NumberReading reading)
        : objectives(p.m_nObjCount), variables(p.m_nVarCount), constraints(p.m_nConCount), mode(p.m_nMode)
    {
        const auto read = [reading](double v) {
            return reading == NumberReading::kTyped || !std::isfinite(v) ? EnteredValue(v) : Q(v);
        };
        for (int l = 0; l < objectives; ++l) {
            sense.push_back(p.m_nSense[l]);
            c.emplace_back();
            for (int j = 0; j < variables; ++j)
                c[l].push_back(read(p.m_matC(l, j)));
            weight.push_back(read(mode == 1 ? p.m_matW(l, 0) : 0.0));
            objStretch.push_back(read(mode == 2 ? p.m_matOD(l, 0) : 0.0));
        }
        for (int i = 0; i < constraints; ++i) {
            a.emplace_back();
            for (int j = 0; j < variables; ++j)
                a[i].push_back(read(p.m_matA(i, j)));
            b.push_back(read(p.m_matB(i, 0)));
            d.push_back(read(p.m_matD(i, 0)));
            relation.push_back(p.m_nRelation[i]);
        }
    }

    // The objective's coefficients as the engine maximises them.
    std::vector<Q> MaximisedCost(int l) const
    {
        std::vector<Q> cost = c[l];
        if (sense[l] != 1)
            for (Q& v : cost)
                v = -v;
        return cost;
    }
};

// A relaxed constraint row: A_i x (type) rhs, and lambda's coefficient in
// the combined problem (+D on "<=", -D on ">=").
struct RelaxedRow {
    int constraint;
    int type;
    Q rhs;
    Q lambda;
};

// The entered rows relaxed, then the ">=" halves of the "≈" rows in order.
std::vector<RelaxedRow> RelaxedRows(const ExactProblem& p)
{
    std::vector<RelaxedRow> rows;
    std::vector<RelaxedRow> split;
    for (int i = 0; i < p.constraints; ++i) {
        const RelaxedRow below{i, 0, p.b[i] + p.d[i], p.d[i]};
        const RelaxedRow above{i, 2, p.b[i] - p.d[i], -p.d[i]};
        if (p.relation[i] == 0) {
            rows.push_back(below);
        } else if (p.relation[i] == 2) {
            rows.push_back(above);
        } else {
            rows.push_back(below);
            split.push_back(above);
        }
    }
    rows.insert(rows.end(), split.begin(), split.end());
    return rows;
}

struct Range {
    Q worst;
    Q stretch;
};

// The double procedure's rule for a stretch factor that is rounding: below
// 1e-12 of max(|best|, |worst|, 1) it is 0. Exact arithmetic has no
// rounding, but a stretch that small is no range the report could print, and
// both paths must agree on which objectives hold lambda down.
Q ZeroIfRounding(const Q& stretch, const Q& best, const Q& worst)
{
    const Q size = std::max({Q(abs(best)), Q(abs(worst)), Q(1)});
    const Q noise(1, mpz_class("1000000000000"));
    return abs(stretch) < noise * size ? Q(0) : stretch;
}

class ExactProcedure {
public:
    ExactProcedure(const ExactProblem& problem, const Deadline& deadline) : m_p(problem), m_deadline(deadline) {}

    // Solve's steps; false when the time ran out.
    bool Run(SolverResult& result, int& procedureReturn);

private:
    using Table = std::vector<std::vector<Q>>;

    // Each objective alone on the crisp constraints: alone[l] its optimum;
    // allOptimal false when some objective has none.
    bool SolveEachAlone(SolverResult& result, Table& alone, bool& allOptimal) const;
    // payoff[l][o] = C_l x of objective o's optimum; with a single objective,
    // its own optimum and that of the relaxed problem (relaxedStatus).
    bool FillPayoff(const std::vector<RelaxedRow>& relaxed, const Table& alone, Table& payoff,
                    int& relaxedStatus) const;
    // Each objective's worst value and stretch factor.
    std::vector<Range> Ranges(const Table& payoff, SolverResult& result) const;
    // The combined problem: maximise lambda over the relaxed rows and one row
    // per objective.
    ExactLp CombinedLp(const std::vector<RelaxedRow>& relaxed, const std::vector<Range>& range) const;
    // The values, read from the combined problem's final tableau whatever its status.
    void ReadAnswer(const ExactTableau& t, SolverResult& result) const;

    const ExactProblem& m_p;
    const Deadline& m_deadline;
};

bool ExactProcedure::Run(SolverResult& result, int& procedureReturn)
{
    const int k = m_p.objectives, n = m_p.variables;
    result.nVarCount = n;
    result.nObjCount = k;

    Table alone(k);
    bool allOptimal = true;
    if (!SolveEachAlone(result, alone, allOptimal))
        return false;
    if (!allOptimal) {
        procedureReturn = 1;
        return true;
    }

    const std::vector<RelaxedRow> relaxed = RelaxedRows(m_p);
    Table payoff(k, std::vector<Q>(std::max(k, 2)));
    int relaxedStatus = kStatusOptimal;
    if (!FillPayoff(relaxed, alone, payoff, relaxedStatus))
        return false;
    const std::vector<Range> range = Ranges(payoff, result);

    ExactTableau t;
    int combinedStatus = SolveLp(CombinedLp(relaxed, range), t, m_deadline);
    if (combinedStatus == kTimeUp)
        return false;
    if (combinedStatus == kStatusOptimal && relaxedStatus != kStatusOptimal)
        combinedStatus = relaxedStatus;
    result.nStatus[k] = combinedStatus;
    ReadAnswer(t, result);
    procedureReturn = 0;
    return true;
}

bool ExactProcedure::SolveEachAlone(SolverResult& result, Table& alone, bool& allOptimal) const
{
    const int k = m_p.objectives, n = m_p.variables;
    for (int l = 0; l < k; ++l) {
        ExactLp lp;
        lp.cols = n;
        lp.cost = m_p.MaximisedCost(l);
        for (int i = 0; i < m_p.constraints; ++i)
            lp.AddRow(m_p.a[i], m_p.relation[i], m_p.b[i]);
        ExactTableau t;
        const int status = SolveLp(lp, t, m_deadline);
        if (status == kTimeUp)
            return false;
        result.nStatus[l] = status;
        if (status == kStatusOptimal) {
            alone[l] = ColumnValues(t);
            for (int j = 0; j < t.kept; ++j)
                result.dObjX[l][j] = RoundToDouble(alone[l][j]);
        } else {
            allOptimal = false;
        }
    }
    return true;
}

bool ExactProcedure::FillPayoff(const std::vector<RelaxedRow>& relaxed, const Table& alone, Table& payoff,
                                int& relaxedStatus) const
{
    const int k = m_p.objectives, n = m_p.variables;
    if (k == 1) {
        payoff[0][0] = Dot(m_p.c[0], alone[0], n);
        ExactLp lp;
        lp.cols = n;
        lp.cost = m_p.MaximisedCost(0);
        for (const RelaxedRow& row : relaxed)
            lp.AddRow(m_p.a[row.constraint], row.type, row.rhs);
        ExactTableau t;
        relaxedStatus = SolveLp(lp, t, m_deadline);
        if (relaxedStatus == kTimeUp)
            return false;
        // Read from the tableau whatever its status, as the double procedure does.
        for (int i = 0; i < t.rows; ++i)
            if (t.basis[i] < n)
                payoff[0][1] += m_p.c[0][t.basis[i]] * t.b[i];
    } else {
        for (int l = 0; l < k; ++l)
            for (int o = 0; o < k; ++o)
                payoff[l][o] = Dot(m_p.c[l], alone[o], n);
    }
    return true;
}

std::vector<Range> ExactProcedure::Ranges(const Table& payoff, SolverResult& result) const
{
    const int k = m_p.objectives;
    std::vector<Range> range(k);
    for (int l = 0; l < k; ++l) {
        int lo = 0, hi = 0;
        for (int o = 0; o < k; ++o) {
            if (payoff[l][o] < payoff[l][lo])
                lo = o;
            if (payoff[l][o] > payoff[l][hi])
                hi = o;
        }
        range[l].worst = m_p.sense[l] == 1 ? payoff[l][lo] : payoff[l][hi];
        range[l].stretch = ZeroIfRounding(payoff[l][hi] - payoff[l][lo], payoff[l][hi], payoff[l][lo]);
    }
    if (k == 1) {
        range[0].worst = payoff[0][0];
        range[0].stretch = ZeroIfRounding(abs(payoff[0][0] - payoff[0][1]), payoff[0][1], payoff[0][0]);
    }
    if (m_p.mode == 2)
        for (int l = 0; l < k; ++l)
            range[l].stretch = m_p.objStretch[l];
    for (int l = 0; l < k; ++l) {
        result.range[l].dWorst = RoundToDouble(range[l].worst);
        result.range[l].dStretch = RoundToDouble(range[l].stretch);
    }
    return range;
}

ExactLp ExactProcedure::CombinedLp(const std::vector<RelaxedRow>& relaxed, const std::vector<Range>& range) const
{
    const int k = m_p.objectives, n = m_p.variables;
    ExactLp combined;
    combined.cols = n + 1;
    combined.cost.assign(n + 1, Q(0));
    combined.cost[n] = 1;
    for (const RelaxedRow& row : relaxed) {
        std::vector<Q> coefficients = m_p.a[row.constraint];
        coefficients.push_back(row.lambda);
        combined.AddRow(std::move(coefficients), row.type, row.rhs);
    }
    for (int l = 0; l < k; ++l) {
        std::vector<Q> coefficients = m_p.c[l];
        const bool isMax = m_p.sense[l] == 1;
        Q lambdaEntry = isMax ? Q(-range[l].stretch) : range[l].stretch;
        if (m_p.mode == 1)
            lambdaEntry *= k * m_p.weight[l];
        coefficients.push_back(lambdaEntry);
        combined.AddRow(std::move(coefficients), isMax ? 2 : 0, range[l].worst);
    }
    return combined;
}

void ExactProcedure::ReadAnswer(const ExactTableau& t, SolverResult& result) const
{
    const int k = m_p.objectives, n = m_p.variables;
    std::vector<Q> x(n);
    Q satisfaction = 0;
    for (int i = 0; i < t.rows; ++i) {
        if (t.basis[i] < n)
            x[t.basis[i]] = t.b[i];
        else if (t.basis[i] == n)
            satisfaction += t.b[i];
    }
    for (int j = 0; j < n; ++j)
        result.dX[j] = RoundToDouble(x[j]);
    result.dSatisfaction = RoundToDouble(satisfaction);
    for (int l = 0; l < k; ++l)
        result.dZ[l] = RoundToDouble(Dot(m_p.c[l], x, n));
    result.nConCount = m_p.constraints;
    for (int i = 0; i < m_p.constraints; ++i)
        result.dConValue[i] = RoundToDouble(Dot(m_p.a[i], x, n));
}

void ClearResult(SolverResult& result, const CProblemRecord& problem)
{
    std::memset(static_cast<void*>(&result), 0, sizeof result);
    result.nObjCount = std::clamp(problem.m_nObjCount, 0, kSolverObjectives);
    result.nVarCount = std::clamp(problem.m_nVarCount, 0, kMaxVariables);
}

} // namespace

namespace {
thread_local std::chrono::milliseconds t_fallbackLimit = kExactSolveTimeLimit;
} // namespace

std::chrono::milliseconds ExactFallbackTimeLimit()
{
    return t_fallbackLimit;
}

void SetExactFallbackTimeLimitForTest(std::chrono::milliseconds limit)
{
    t_fallbackLimit = limit.count() < 0 ? kExactSolveTimeLimit : limit;
}

double RoundToDouble(const mpq_class& q)
{
    const double toward = q.get_d(); // GMP truncates towards zero
    const int sign = sgn(q);
    if (sign == 0 || !std::isfinite(toward))
        return toward;
    const double away = std::nextafter(toward, sign > 0 ? std::numeric_limits<double>::infinity()
                                                          : -std::numeric_limits<double>::infinity());
    if (!std::isfinite(away))
        return toward;
    const Q towardError = abs(q - Q(toward));
    const Q awayError = abs(Q(away) - q);
    if (towardError != awayError)
        return towardError < awayError ? toward : away;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &toward, sizeof bits);
    return (bits & 1U) == 0 ? toward : away;
}

ExactLpOutcome ExactSolveLp(const LpSolution& stated, const std::vector<double>* point,
                            std::chrono::milliseconds limit)
{
    ExactLpOutcome outcome;
    // A number that is not finite has no rational value: no exact solve.
    const auto finite = [](const std::vector<double>& values) {
        return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
    };
    if (!finite(stated.cost) || !finite(stated.a) || !finite(stated.b) || (point && !finite(*point)))
        return outcome;
    const Deadline deadline(limit);
    ExactLp lp;
    lp.cols = stated.cols;
    for (int j = 0; j < stated.cols; ++j)
        lp.cost.emplace_back(stated.cost[j]);
    for (int i = 0; i < stated.rows; ++i) {
        std::vector<Q> row;
        for (int j = 0; j < stated.cols; ++j)
            row.emplace_back(stated.A(i, j));
        Q rhs(stated.b[i]);
        if (point && static_cast<int>(point->size()) == stated.cols) {
            Q atPoint = 0;
            for (int j = 0; j < stated.cols; ++j)
                atPoint += row[j] * Q((*point)[j]);
            const int type = stated.rowType[i];
            if ((type == 0 && atPoint > rhs) || (type == 2 && atPoint < rhs) || type == 1)
                rhs = atPoint;
        }
        lp.AddRow(std::move(row), stated.rowType[i], rhs);
    }
    ExactTableau t;
    const int status = SolveLp(lp, t, deadline);
    if (status == kTimeUp)
        return outcome;
    outcome.status = status;
    if (status == kStatusOptimal) {
        const std::vector<Q> x = ColumnValues(t);
        for (int j = 0; j < stated.cols; ++j)
            outcome.x.push_back(RoundToDouble(x[j]));
    }
    return outcome;
}

ExactSolveOutcome ExactSolve(const CProblemRecord& problem, SolverResult& result, std::chrono::milliseconds limit,
                             NumberReading reading)
{
    ExactSolveOutcome outcome;
    ClearResult(result, problem);
    if (!RecordFitsSolver(problem))
        return outcome;
    const Deadline deadline(limit);
    const ExactProblem exact(problem, reading);
    ExactProcedure procedure(exact, deadline);
    if (!procedure.Run(result, outcome.procedureReturn)) {
        ClearResult(result, problem);
        return outcome;
    }
    outcome.finished = true;
    return outcome;
}

mpq_class EnteredRational(double v)
{
    return EnteredValue(v);
}
