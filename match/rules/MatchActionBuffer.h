#pragma once

#include <array>
#include <span>

#include "match/rules/MatchAction.h"

/// The actions one engine input produces, in a fixed buffer reused from input to input.
class MatchActionBuffer {
public:
    /// More than any single input produces (a capture of every token of three seats, a chain of seats
    /// leaving, the reward tokens of a whole board).
    static constexpr int kCapacity = 96;

    void Clear() { _count = 0; }
    /// Keeps only the actions of the types in `types` (MatchActionBit); the others are filled in and
    /// dropped. All are kept unless told otherwise.
    void KeepOnly(uint32_t types) { _kept = types; }
    /// Appends an action of the type; when full, the action is dropped and an error logged.
    MatchAction& Emit(MatchActionType type, int seat = -1) {
        // A dropped action is written into the spare and never read, so the spare needs no reset.
        if ((_kept & MatchActionBit(type)) == 0) return _spare;
        MatchAction& a = _count < kCapacity ? _items[_count++] : Overflow();
        a = MatchAction{};
        a.type = type;
        a.seat = static_cast<int8_t>(seat);
        return a;
    }
    std::span<const MatchAction> View() const { return {_items.data(), static_cast<size_t>(_count)}; }
    int Count() const { return _count; }

private:
    MatchAction& Overflow();

    std::array<MatchAction, kCapacity> _items;
    /// Where a dropped action is filled in, so that the code emitting it needs no check.
    MatchAction _spare;
    int _count = 0;
    uint32_t _kept = kAllMatchActionTypes;
};
