#pragma once
// Two solver results compared bit for bit over what their counts reach: a
// solve clears and writes only that much (SolverResult::Clear), and beyond
// it a result holds whatever its memory held.
#include <algorithm>
#include <cstring>

#include "solver/SolverRecords.h"

namespace vadro_test {

template <typename T>
bool SameBitsOf(const T* a, const T* b, int count)
{
    return count <= 0 || std::memcmp(a, b, sizeof(T) * static_cast<std::size_t>(count)) == 0;
}

// The counts, statuses, ranges, lambda and objective values; the dObjX row
// of every objective; x with lambda's slot; the constraint values the report
// shows.
inline bool SameResultBits(const SolverResult& a, const SolverResult& b)
{
    if (a.nVarCount != b.nVarCount || a.nObjCount != b.nObjCount || a.nConCount != b.nConCount)
        return false;
    const int objectives = std::clamp(a.nObjCount, 0, kSolverObjectives);
    const int columns = SolverResult::ObjXColumns(a.nVarCount, a.nConCount);
    bool sameObjX = true;
    for (int l = 0; l < objectives; ++l)
        sameObjX = sameObjX && SameBitsOf(a.dObjX[l], b.dObjX[l], columns);
    return SameBitsOf(a.nStatus, b.nStatus, kSolverObjectives + 1) && sameObjX &&
           SameBitsOf(a.range, b.range, kSolverObjectives) &&
           SameBitsOf(&a.dSatisfaction, &b.dSatisfaction, 1) &&
           SameBitsOf(a.dX, b.dX, std::clamp(a.nVarCount + 1, 0, kResultCols)) &&
           SameBitsOf(a.dZ, b.dZ, kSolverObjectives) &&
           SameBitsOf(a.dConValue, b.dConValue, std::clamp(a.nConCount, 0, kSolverRows));
}

} // namespace vadro_test
