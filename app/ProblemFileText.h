#pragma once
// What the problem-file reader found wrong, in the desktop program's
// language: "第3行: 关系之后应有B和D, 却只有1个数". vadro-solve keeps the
// reader's English wording.
#include <QString>
#include <QStringList>

#include "problemfile/ProblemFile.h"

// The fault alone, e.g. "关系之后应有B和D, 却只有1个数".
QString ChineseProblemMessage(const vadro::ProblemFileError& error);

// "第<line>行: " and the fault, or the fault alone when the whole file is meant.
QString ChineseProblemError(const vadro::ProblemFileError& error);
