// A solve within the input dialog's limits (and a little beyond: 40 x 40)
// allocates nothing once its thread has solved a problem of the size: its
// tableaux, the LPs as stated, the checks' arrays and the combined
// problem's record are kept per thread. (On a tableau larger than the
// dialog's, the refinement of the basic values factorises its basis in
// storage of its own, a trifle beside that factorisation's work.)
// Allocations are counted by a replacement of the global operator new,
// which is why this is a program of its own.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "../problem_builder.h"
#include "../random_problems.h"

namespace {
thread_local long t_allocations = 0;
} // namespace

void* operator new(std::size_t size)
{
    ++t_allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

using namespace vadro_test;

namespace {

// The allocations of one solve of record, certified as the report's is, in
// storage of its own (a CSolve is too large for the stack of a test).
long AllocationsOfOneSolve(const CProblemRecord& record, bool& verified)
{
    alignas(CSolve) static unsigned char storage[sizeof(CSolve)];
    const long before = t_allocations;
    CSolve* solve = new (storage) CSolve(record);
    verified = solve->m_certificate.verified && !solve->m_certificate.exact;
    solve->~CSolve();
    return t_allocations - before;
}

struct Case {
    std::string name;
    ProblemData problem;
};

std::vector<Case> Cases()
{
    ProblemGenerator g(20261218);
    std::vector<Case> cases = {
        {"two objectives",
         {{{kMax, {1, 2}}, {kMin, {2, -1}}},
          {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}, {{0, 1}, kLe, 5, 1}}}},
        {"one objective, relaxed too", {{{kMax, {3, 2}}}, {{{1, 1}, kLe, 4, 1}, {{1, 3}, kApprox, 6, 2}}}},
        {"unbounded objective", {{{kMax, {1, 1}}, {kMin, {1, 0}}}, {{{1, -1}, kLe, 1, 1}}}},
        {"no solution", {{{kMax, {1, 1}}, {kMin, {1, 0}}}, {{{1, 1}, kLe, 1, 0}, {{1, 1}, kGe, 3, 0}}}},
    };
    for (int mode = 1; mode <= 3; ++mode)
        cases.push_back({"largest, mode " + std::to_string(mode), LargestProblem(g, mode)});
    cases.push_back({"mixed 5 x 30 x 30", MixedProblem(g, 5, 30, 30)});
    cases.push_back({"mixed 5 x 40 x 40", MixedProblem(g, 5, 40, 40)});
    return cases;
}

TEST(WarmSolve, AllocatesNothing)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        CProblemRecord record;
        FillRecord(c.problem, record);
        bool verified = false;
        AllocationsOfOneSolve(record, verified); // the thread's first solve of the size
        EXPECT_EQ(AllocationsOfOneSolve(record, verified), 0);
        EXPECT_TRUE(verified);
    }
}

} // namespace
