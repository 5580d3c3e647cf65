#pragma once

#include <cstdint>

#include "match/rules/FaceList.h"

namespace engine {
class Random;
}

/// A seat's steered die: a six is withheld right after a six and forced after a run without one
/// while the seat has tokens at home, and otherwise the face is drawn from the preferred faces.
/// Also counts the local player's rolls towards the treasure box.
class DiceSteering {
public:
    /// Which row of the steering table the next roll follows.
    enum class Rule : int8_t {
        ForcedSix,  ///< a six for certain
        LikelySix,  ///< a six with 20 chances in 25, each other face 1 in 25
        NoSix,      ///< a preferred face other than six, else faces 1 to 5 evenly
        Free,       ///< a preferred face, else any face evenly
    };

    /// Rolls since the last six, counted only while the seat has a token at home.
    int8_t notSixCount = 0;
    /// The local player's rolls since the last treasure box (0 or 1 between rolls).
    int8_t BoxCount = 0;

    Rule NextRule(bool hasTokenAtHome) const;
    /// Whether the next roll looks at the preferred faces (they need only be computed then).
    static bool NeedsPreferredFaces(Rule rule) { return rule == Rule::NoSix || rule == Rule::Free; }

    /// Rolls the die, updating `notSixCount`; returns the face 1 to 6. `preferred` is read only when
    /// the rule needs it.
    int Roll(engine::Random& random, bool hasTokenAtHome, const FaceList& preferred);

    /// A fair roll: every face 1 to 6 alike, no steering.
    static int RollFair(engine::Random& random);

    /// Counts one roll of the local player; true when a treasure box falls due with it (every second roll).
    bool CountBoxRoll();

    void Reset() {
        notSixCount = 0;
        BoxCount = 0;
    }

    bool operator==(const DiceSteering&) const = default;
};
