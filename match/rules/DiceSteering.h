#pragma once

#include <cstdint>

#include "engine/Random.h"
#include "match/rules/FaceList.h"

/// A seat's steered die: a six is withheld right after a six and forced after a run without one
/// while the seat has tokens at home, and otherwise the face is drawn from the preferred faces.
/// Also counts the local player's rolls towards the treasure box. Inline, as every roll of a match
/// goes through it.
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

    Rule NextRule(bool hasTokenAtHome) const {
        if (hasTokenAtHome) {
            if (notSixCount >= kForcedSixCount) return Rule::ForcedSix;
            if (notSixCount == kLikelySixCount) return Rule::LikelySix;
            return notSixCount <= 0 ? Rule::NoSix : Rule::Free;
        }
        return notSixCount <= 1 ? Rule::NoSix : Rule::Free;
    }
    /// Whether the next roll looks at the preferred faces (they need only be computed then).
    static bool NeedsPreferredFaces(Rule rule) { return rule == Rule::NoSix || rule == Rule::Free; }

    /// Rolls the die, updating `notSixCount`; returns the face 1 to 6. `preferred` is read only when
    /// the rule needs it.
    int Roll(engine::Random& random, bool hasTokenAtHome, const FaceList& preferred) {
        const Rule rule = NextRule(hasTokenAtHome);
        if (hasTokenAtHome && notSixCount < INT8_MAX) ++notSixCount;
        int r = 0;
        switch (rule) {
            case Rule::ForcedSix:
                r = kSixIndex;
                break;
            case Rule::LikelySix: {
                const int draw = random.Range(0, kLikelySixDraws);
                r = draw < kSixIndex ? draw : kSixIndex;
                break;
            }
            case Rule::NoSix: {
                const FaceList noSix = preferred.WithoutSix();
                r = noSix.Empty() ? random.Range(0, kSixIndex) : DrawPreferred(random, noSix);
                break;
            }
            case Rule::Free:
                r = preferred.Empty() ? random.Range(0, 6) : DrawPreferred(random, preferred);
                break;
        }
        if (r == kSixIndex) notSixCount = 0;
        return r + 1;
    }

    /// A fair roll: every face 1 to 6 alike, no steering.
    static int RollFair(engine::Random& random) { return random.Range(1, 7); }

    /// Counts one roll of the local player; true when a treasure box falls due with it (every second roll).
    bool CountBoxRoll() {
        if (++BoxCount < kBoxRolls) return false;
        BoxCount = 0;
        return true;
    }

    void Reset() {
        notSixCount = 0;
        BoxCount = 0;
    }

    bool operator==(const DiceSteering&) const = default;

private:
    static constexpr int kSixIndex = 5;
    static constexpr int kForcedSixCount = 5;
    static constexpr int kLikelySixCount = 4;
    // Out of 25 draws, 0 to 4 keep their face and the other 20 become a six.
    static constexpr int kLikelySixDraws = 25;
    static constexpr int kBoxRolls = 2;

    static int DrawPreferred(engine::Random& random, const FaceList& faces) {
        return faces[random.Range(0, faces.Count())] - 1;
    }
};
