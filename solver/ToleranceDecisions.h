#pragma once
// Decisions the engine takes within its tolerances rather than exactly:
//   - an artificial column driven out of the basis at a level that is not
//     exactly 0 (its row counted as holding though it misses by up to 1e-9
//     of its scale), and
//   - a row dropped as a combination of the others (its entries left below
//     1e-9, not necessarily 0).
// Each is counted on the thread that solves, so that whoever solved a
// problem can ask whether its answer rests on one (Conditioning.h). The count
// costs one increment per such decision and nothing on any other path.
namespace vadro {

void NoteToleranceDecision();
// Decisions noted on this thread since the last reset.
int ToleranceDecisions();
void ResetToleranceDecisions();

} // namespace vadro
