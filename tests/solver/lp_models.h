#pragma once
// The LPs that the fuzzy procedure solves, written out as plain linear
// programs, and GLPK's simplex on them: the peer in the agreement test and in
// the benchmarks.
#include <glpk.h>

#include <cmath>
#include <vector>

#include "problem_builder.h"

namespace vadro_test {

struct LpRow {
    std::vector<double> a;
    int type; // 0 "<=", 1 "=", 2 ">="
    double b;
};

struct LinearProgram {
    bool maximise = true;
    std::vector<double> cost;
    std::vector<LpRow> rows;
};

// Objective k alone on the crisp constraints ("≈" as "=").
inline LinearProgram CrispLp(const ProblemData& p, int k)
{
    LinearProgram lp{p.objectives[k].sense == kMax, p.objectives[k].c, {}};
    for (const ConstraintSpec& con : p.constraints)
        lp.rows.push_back({con.a, con.relation, con.b});
    return lp;
}

// Objective 0 on the constraints relaxed by their stretch values.
inline LinearProgram RelaxedLp(const ProblemData& p)
{
    LinearProgram lp{p.objectives[0].sense == kMax, p.objectives[0].c, {}};
    for (const ConstraintSpec& con : p.constraints) {
        if (con.relation != kGe)
            lp.rows.push_back({con.a, kLe, con.b + con.d});
        if (con.relation != kLe)
            lp.rows.push_back({con.a, kGe, con.b - con.d});
    }
    return lp;
}

// Maximise lambda (the last column) with the worst values and stretch factors
// of `result`: constraints relaxed by D (1 - lambda), objectives improving on
// their worst values by s lambda.
inline LinearProgram CombinedLp(const ProblemData& p, const SolverResult& result)
{
    const size_t n = p.objectives[0].c.size();
    LinearProgram lp{true, std::vector<double>(n + 1, 0.0), {}};
    lp.cost[n] = 1.0;
    auto withLambda = [n](const std::vector<double>& a, double lambda) {
        std::vector<double> row(a);
        row.resize(n + 1);
        row[n] = lambda;
        return row;
    };
    for (const ConstraintSpec& con : p.constraints) {
        if (con.relation != kGe)
            lp.rows.push_back({withLambda(con.a, con.d), kLe, con.b + con.d});
        if (con.relation != kLe)
            lp.rows.push_back({withLambda(con.a, -con.d), kGe, con.b - con.d});
    }
    const int k = static_cast<int>(p.objectives.size());
    for (int l = 0; l < k; ++l) {
        const bool isMax = p.objectives[l].sense == kMax;
        double lambda = isMax ? -result.range[l].dStretch : result.range[l].dStretch;
        if (p.mode == kWeights)
            lambda *= k * p.objectives[l].weight;
        lp.rows.push_back({withLambda(p.objectives[l].c, lambda), isMax ? kGe : kLe, result.range[l].dWorst});
    }
    return lp;
}

struct GlpkOutcome {
    int status = -1; // 0 optimum, 1 no feasible point, 2 unbounded, -1 GLPK failed
    double value = 0.0;
    std::vector<double> x;
    bool unique = false; // no nonbasic reduced cost near zero: the optimal x is unique
};

inline glp_prob* LoadIntoGlpk(const LinearProgram& lp)
{
    glp_prob* prob = glp_create_prob();
    glp_set_obj_dir(prob, lp.maximise ? GLP_MAX : GLP_MIN);
    const int n = static_cast<int>(lp.cost.size());
    const int m = static_cast<int>(lp.rows.size());
    glp_add_cols(prob, n);
    for (int j = 0; j < n; ++j) {
        glp_set_col_bnds(prob, j + 1, GLP_LO, 0.0, 0.0);
        glp_set_obj_coef(prob, j + 1, lp.cost[j]);
    }
    glp_add_rows(prob, m);
    std::vector<int> ia{0}, ja{0};
    std::vector<double> ar{0.0};
    for (int i = 0; i < m; ++i) {
        const LpRow& row = lp.rows[i];
        const int kind = row.type == 0 ? GLP_UP : row.type == 2 ? GLP_LO : GLP_FX;
        glp_set_row_bnds(prob, i + 1, kind, row.b, row.b);
        for (int j = 0; j < n; ++j)
            if (row.a[j] != 0.0) {
                ia.push_back(i + 1);
                ja.push_back(j + 1);
                ar.push_back(row.a[j]);
            }
    }
    glp_load_matrix(prob, static_cast<int>(ar.size()) - 1, ia.data(), ja.data(), ar.data());
    return prob;
}

inline bool HasNearZeroNonbasicDual(glp_prob* prob)
{
    for (int j = 1; j <= glp_get_num_cols(prob); ++j)
        if (glp_get_col_stat(prob, j) != GLP_BS && std::fabs(glp_get_col_dual(prob, j)) < 1e-6)
            return true;
    for (int i = 1; i <= glp_get_num_rows(prob); ++i)
        if (glp_get_row_stat(prob, i) != GLP_BS && std::fabs(glp_get_row_dual(prob, i)) < 1e-6)
            return true;
    return false;
}

// GLPK's simplex as the tests use it (primal, no scaling); with dual, its
// dual simplex on the problem scaled by glp_scale_prob, the way GLPK's own
// solver program runs it by default.
inline GlpkOutcome SolveWithGlpk(const LinearProgram& lp, bool dual = false)
{
    glp_term_out(GLP_OFF);
    glp_prob* prob = LoadIntoGlpk(lp);
    glp_smcp parm;
    glp_init_smcp(&parm);
    parm.msg_lev = GLP_MSG_OFF;
    if (dual) {
        glp_scale_prob(prob, GLP_SF_AUTO);
        parm.meth = GLP_DUALP;
    }
    GlpkOutcome out;
    if (glp_simplex(prob, &parm) == 0) {
        switch (glp_get_status(prob)) {
        case GLP_OPT: out.status = 0; break;
        case GLP_NOFEAS: out.status = 1; break;
        case GLP_UNBND: out.status = 2; break;
        default: break;
        }
    }
    if (out.status == 0) {
        out.value = glp_get_obj_val(prob);
        for (int j = 1; j <= glp_get_num_cols(prob); ++j)
            out.x.push_back(glp_get_col_prim(prob, j));
        out.unique = !HasNearZeroNonbasicDual(prob);
    }
    glp_delete_prob(prob);
    return out;
}

} // namespace vadro_test
