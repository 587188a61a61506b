#include "cli/ProblemFile.h"
