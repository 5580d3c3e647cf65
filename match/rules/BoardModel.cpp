/*
 * Turns a move into cells, one per step; out needs room for steps entries.
 */
#include "match/rules/BoardModel.h"

int BoardModel::HopPath(int seat, int fromStep, int steps, bool isStop, CellId* out) {
    int step = fromStep;
    for (int i = 0; i < steps; ++i) {
        step = NextMoveStep(step, isStop);
        out[i] = MoveStepCell(seat, step, isStop);
    }
    return steps < 0 ? 0 : steps;
}
