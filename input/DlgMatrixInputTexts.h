#pragma once
// The texts that the input dialog shows: chooser entries, prompt labels, the
// non-negativity label and the lines of the three summary lists. Numbers are
// written in the C conventions whatever the user's locale.
#include <QString>

class CMatrix;

namespace vadro::input {

// printf "%.Nf": fixed point with `decimals` digits after the point, large
// values written out in full.
QString FormatFixed(double value, int decimals);

// A numbered chooser entry: prefix and the 1-based number ("C" and 3 give "C3").
QString NumberedEntry(const char* prefix, int number);

// Label 1043 for n variables: "X1,X2,...,Xn ≥ 0", broken after "X20," when n > 20.
QString NonNegativityText(int variables);

// Prompt labels for element (i, j) or i, 0-based.
QString CostPrompt(int i, int j);
QString TechPrompt(int i, int j);
QString RhsPrompt(int i);
QString StretchPrompt(int i);
QString WeightPrompt(int i);
QString ObjStretchPrompt(int i);

// Summary lines for objective or constraint i over n variables (0-based i).
QString ObjectiveLine(int i, int sense, const CMatrix& c, int variables);
QString ConstraintLine(int i, int relation, const CMatrix& a, double b, double d, int variables);
QString WeightLine(int i, double weight);
QString ObjStretchLine(int i, double coefficient);

} // namespace vadro::input
