#include "match/rules/DiceSteering.h"

#include "engine/Random.h"

namespace {

constexpr int kSixIndex = 5;
constexpr int kForcedSixCount = 5;
constexpr int kLikelySixCount = 4;
// Out of 25 draws, 0 to 4 keep their face and the other 20 become a six.
constexpr int kLikelySixDraws = 25;
constexpr int kBoxRolls = 2;

int DrawPreferred(engine::Random& random, const FaceList& faces) {
    return faces[random.Range(0, faces.Count())] - 1;
}

}  // namespace

DiceSteering::Rule DiceSteering::NextRule(bool hasTokenAtHome) const {
    if (hasTokenAtHome) {
        if (notSixCount >= kForcedSixCount) return Rule::ForcedSix;
        if (notSixCount == kLikelySixCount) return Rule::LikelySix;
        return notSixCount <= 0 ? Rule::NoSix : Rule::Free;
    }
    // The count stands still without a token at home, so only an earlier run of two or more frees
    // the six here.
    return notSixCount <= 1 ? Rule::NoSix : Rule::Free;
}

int DiceSteering::Roll(engine::Random& random, bool hasTokenAtHome, const FaceList& preferred) {
    const Rule rule = NextRule(hasTokenAtHome);
    // Counted after the rule is chosen: following a six, roll 1 sees 0, roll 5 sees 4 and roll 6
    // sees 5, the forced six. The cap prevents int8_t overflow.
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

bool DiceSteering::CountBoxRoll() {
    if (++BoxCount < kBoxRolls) return false;
    BoxCount = 0;
    return true;
}

int DiceSteering::RollFair(engine::Random& random) {
    return random.Range(1, 7);
}
