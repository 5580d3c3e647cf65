#pragma once

#include <array>
#include <cstdint>

#include "match/rules/CellId.h"

/// One reward group: the outer cells on which a single reward token may lie.
struct RewardGroup {
    std::array<CellId, 4> cells{};
    int8_t count = 0;
};

/// The board: a 52-cell outer track shared by all seats and a six-cell home column per seat,
/// the mapping of a seat's step count onto cells, the special cells and the reward groups.
/// Safe cells are the four start cells, the four star cells (eight cells after each start)
/// and every home-column cell, which no other seat can reach.
class BoardModel {
public:
    static constexpr int kSeatCount = 4;
    static constexpr int kOuterCellCount = 52;
    static constexpr int kCellCount = 2 * kOuterCellCount;
    static constexpr int kStepsPerSeat = 13;
    static constexpr int kLastOuterStep = 50;
    static constexpr int kStopStep = 51;
    static constexpr int kEndStep = 56;
    static constexpr int kStarOffset = 8;
    static constexpr int kRewardGroupSize = 4;
    static constexpr int kRewardGroupCount = 12;

    static constexpr CellId OuterCell(int key) { return static_cast<CellId>(Mod52(key)); }
    static constexpr CellId HomeColumnCell(int key) {
        return static_cast<CellId>(kOuterCellCount + Mod52(key));
    }
    static constexpr bool IsOuter(CellId cell) { return cell >= 0 && cell < kOuterCellCount; }
    /// The cell's bit in a set of outer cells (bit = outer key); 0 for any other cell or none.
    static constexpr uint64_t OuterBit(CellId cell) { return kTables.outerBit[static_cast<uint8_t>(cell)]; }
    static constexpr bool IsHomeColumn(CellId cell) { return cell >= kOuterCellCount && cell < kCellCount; }
    /// The cell's key in its own table (`gridIndex`); -1 for no cell.
    static constexpr int GridIndex(CellId cell) { return cell < 0 ? -1 : cell % kOuterCellCount; }

    /// 13 × seat: the outer key of the seat's start cell.
    static constexpr int DefaultStep(int seat) { return kStepsPerSeat * seat; }
    static constexpr CellId StartCell(int seat) { return OuterCell(DefaultStep(seat)); }
    /// The first home-column cell of the seat, which shows the closed-column marker.
    static constexpr CellId StopCell(int seat) { return HomeColumnCell(DefaultStep(seat) + kStopStep); }
    static constexpr CellId EndCell(int seat) { return HomeColumnCell(DefaultStep(seat) + kEndStep); }

    /// The cell of step 0 to 56 of a seat: steps up to 50 on the outer track, 51 to 56 in the home column.
    static constexpr CellId StepCell(int seat, int step) {
        if (seat >= 0 && seat < kSeatCount && step >= 0 && step <= kEndStep)
            return kTables.stepCell[seat][step];
        return ComputeStepCell(seat, step);
    }
    /// The step after `step` during a move; with the home column closed the count wraps at 52,
    /// so the token goes on around the outer track.
    static constexpr int NextMoveStep(int step, bool isStop) {
        return isStop ? (step + 1) % kOuterCellCount : step + 1;
    }
    /// The cell a moving token stands on at `step`; a closed home column keeps it on the outer track.
    static constexpr CellId MoveStepCell(int seat, int step, bool isStop) {
        return isStop && step > kLastOuterStep ? OuterCell(DefaultStep(seat) + step) : StepCell(seat, step);
    }
    /// Where a move of `steps` takes a token: a token at home leaves onto its start cell whatever the
    /// roll; a token out goes `steps` steps on, round the outer track again while its home column is
    /// closed. The move itself and every plan of the machine use this one landing.
    static constexpr CellId LandingCell(int seat, bool isOutHome, int curStep, int steps, bool isStop) {
        // From the tables wherever a move can start (every plan of every token asks this): one load in
        // place of the step arithmetic and its two modulos.
        const bool tabled = static_cast<unsigned>(seat) < kSeatCount;
        if (!isOutHome) return tabled ? kTables.startCell[seat] : StartCell(seat);
        if (tabled && static_cast<unsigned>(curStep) <= kEndStep && static_cast<unsigned>(steps) <= kMaxRoll)
            return kTables.landing[seat][isStop][curStep][steps];
        return ComputeLandingCell(seat, curStep, steps, isStop);
    }
    /// The cells a move hops through, the last one being where it ends; returns how many were written.
    static int HopPath(int seat, int fromStep, int steps, bool isStop, CellId* out);
    /// The step a move of `steps` from `fromStep` ends on.
    static constexpr int MoveTargetStep(int fromStep, int steps, bool isStop) {
        if (steps <= 0) return fromStep;
        return isStop ? (fromStep + steps) % kOuterCellCount : fromStep + steps;
    }

    /// What a cell is, as bits (CellFlag) of one table read by the cell's byte: no cell and any value off the
    /// board have none, so the reads need no range check.
    enum CellFlag : uint8_t {
        kSafeFlag = 1,
        kEndFlag = 2,
        kStarFlag = 4,
        /// A cell that is not safe (any value but no cell): a token standing here can be captured.
        kExposedFlag = 8,
    };
    static constexpr unsigned Flags(CellId cell) { return kTables.flags[static_cast<uint8_t>(cell)]; }
    /// Safe cell (`isHomeBase`): a token landing here captures nobody.
    static constexpr bool IsHomeBase(CellId cell) { return Flags(cell) & kSafeFlag; }
    /// Star cell (`isStar`): never receives a reward token.
    static constexpr bool IsStar(CellId cell) { return Flags(cell) & kStarFlag; }
    /// The last cell of a home column (`isEnd`).
    static constexpr bool IsEnd(CellId cell) { return Flags(cell) & kEndFlag; }
    /// The reward group of the cell (`TokenIndex`), or -1.
    static constexpr int TokenIndex(CellId cell) { return InRange(cell) ? kTables.tokenIndex[cell] : -1; }
    static constexpr const RewardGroup& Group(int index) { return kTables.groups[index]; }

private:
    /// The longest move a die gives.
    static constexpr int kMaxRoll = 6;

    struct Tables {
        /// CellFlag bits by the cell's byte.
        std::array<uint8_t, 256> flags{};
        std::array<int8_t, kCellCount> tokenIndex{};
        std::array<RewardGroup, kRewardGroupCount> groups{};
        /// OuterBit by the cell's byte (no cell included): one load where the token sets are built.
        std::array<uint64_t, 256> outerBit{};
        /// StepCell of every seat and step 0 to 56, so that the hot paths skip the modulo.
        std::array<std::array<CellId, kEndStep + 1>, kSeatCount> stepCell{};
        std::array<CellId, kSeatCount> startCell{};
        /// LandingCell of a token out, by seat, closed column, step 0 to 56 and a move of 0 to 6 steps; the
        /// rows are padded to powers of two so that the index takes shifts, not multiplications.
        std::array<std::array<std::array<std::array<CellId, 8>, 64>, 2>, kSeatCount> landing{};
    };

    /// MoveStepCell of the move's target step, without the tables it fills.
    static constexpr CellId ComputeLandingCell(int seat, int curStep, int steps, bool isStop) {
        const int step = MoveTargetStep(curStep, steps, isStop);
        return isStop && step > kLastOuterStep ? OuterCell(DefaultStep(seat) + step)
                                               : ComputeStepCell(seat, step);
    }

    static constexpr CellId ComputeStepCell(int seat, int step) {
        return step <= kLastOuterStep ? OuterCell(DefaultStep(seat) + step)
                                      : HomeColumnCell(DefaultStep(seat) + step);
    }

    static constexpr int Mod52(int key) {
        return ((key % kOuterCellCount) + kOuterCellCount) % kOuterCellCount;
    }
    static constexpr bool InRange(CellId cell) { return cell >= 0 && cell < kCellCount; }
    static constexpr Tables Build();

    static const Tables kTables;
};

constexpr BoardModel::Tables BoardModel::Build() {
    Tables t{};
    for (int cell = 0; cell < kCellCount; ++cell) t.tokenIndex[cell] = -1;
    for (int cell = 0; cell < kOuterCellCount; ++cell) t.outerBit[cell] = uint64_t{1} << cell;
    for (int seat = 0; seat < kSeatCount; ++seat)
        for (int step = 0; step <= kEndStep; ++step) t.stepCell[seat][step] = ComputeStepCell(seat, step);
    for (int seat = 0; seat < kSeatCount; ++seat) {
        t.startCell[seat] = StartCell(seat);
        for (int stop = 0; stop < 2; ++stop)
            for (int step = 0; step <= kEndStep; ++step)
                for (int steps = 0; steps <= kMaxRoll; ++steps)
                    t.landing[seat][stop][step][steps] = ComputeLandingCell(seat, step, steps, stop != 0);
    }
    for (int byte = 0; byte < 256; ++byte)
        if (byte != static_cast<uint8_t>(kNoCell)) t.flags[byte] = kExposedFlag;
    const auto makeSafe = [&t](CellId cell) { t.flags[cell] = (t.flags[cell] | kSafeFlag) & ~kExposedFlag; };
    for (int seat = 0; seat < kSeatCount; ++seat) {
        makeSafe(StartCell(seat));
        const CellId star = OuterCell(DefaultStep(seat) + kStarOffset);
        makeSafe(star);
        t.flags[star] |= kStarFlag;
        for (int step = kStopStep; step <= kEndStep; ++step) makeSafe(ComputeStepCell(seat, step));
        t.flags[EndCell(seat)] |= kEndFlag;
    }
    // Groups of four consecutive keys, start cells skipped; star cells count towards the four
    // but join no group. The last outer key before seat 0's start belongs to no group.
    int counted = 0;
    int groupCount = 0;
    for (int key = 0; key <= kOuterCellCount - 2; ++key) {
        if (key % kStepsPerSeat == 0) continue;
        if (counted % kRewardGroupSize == 0) ++groupCount;
        if (!(t.flags[key] & kStarFlag)) {
            RewardGroup& g = t.groups[groupCount - 1];
            t.tokenIndex[key] = static_cast<int8_t>(groupCount - 1);
            g.cells[g.count++] = static_cast<CellId>(key);
        }
        ++counted;
    }
    return t;
}

inline constexpr BoardModel::Tables BoardModel::kTables = BoardModel::Build();
