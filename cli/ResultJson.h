#pragma once
// The results of one solve as a JSON object (vadro-solve --json). Built with
// nlohmann::ordered_json, so members keep the order in which they are added;
// callers may add members of their own to the object returned.
//
// Numbers are doubles written in the shortest form that reads back to the
// same value; a value that is not finite (inf, nan) is written as null.
#include <nlohmann/json.hpp>

#include "input/ProblemRecord.h"

struct SolverResult;
struct SolveCertificate;

namespace vadro::cli {

using Json = nlohmann::ordered_json;

// "optimal", "infeasible", "unbounded", "redundant" for the codes 0-3.
const char* StatusName(int status);
// "weights", "stretch", "default" for the modes 1-3.
const char* ModeName(int mode);

// The problem as read: objectives (sense and coefficients), constraints
// (coefficients, relation, b, d) and, in weights or stretch mode, "weights"
// or "stretch".
Json ProblemJson(const CProblemRecord& problem);

// Counts, mode, every status, λ, the objectives' values, worst values and
// stretch factors, x, the constraints' values and "problem" (ProblemJson).
// result is the solve of problem. When an objective alone has no optimum the
// solver stops early: "stopped_early" is true and the combined problem's
// status and every value (λ, value, worst, stretch, x, constraint values) are null.
Json ResultJson(const CProblemRecord& problem, const SolverResult& result);

// {"verified": bool, "primal_residual": number, "dual_residual": number,
// "gap": number}: the check of every optimum the solve found against its LP
// as stated, the worst measure over those LPs (0 when there was none).
Json CertificateJson(const SolveCertificate& certificate);

} // namespace vadro::cli
