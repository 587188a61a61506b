/*
 * Adds the committed weights in order; with no objectives, false results.
 */
#include "input/WeightCheck.h"

bool WeightsSumToOne(const CProblemRecord& problem)
{
    double sum = 0.0;
    for (int k = 0; k < problem.m_nObjCount; ++k)
        sum += problem.m_matW(k, 0);
    return sum == 1.0;
}
