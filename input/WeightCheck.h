#pragma once
#include "input/ProblemRecord.h"

// In weights mode the weights W(0, 0) … W(k − 1, 0) must sum to exactly 1.0:
// added in index order from 0.0, each partial sum a double, no tolerance
// (0.1 + 0.2 + 0.7 passes, 0.7 + 0.2 + 0.1 does not).
bool WeightsSumToOne(const CProblemRecord& problem);
